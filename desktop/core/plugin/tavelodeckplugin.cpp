#include "tavelodeckplugin.h"

#include "taveloobsplugin.h"

#include <QMetaObject>

TaveloDeckPlugin::TaveloDeckPlugin()
{
    registerPluginClass<TaveloOBSPlugin>("com.tavelo.tavelodeck.obsstudio");
    // The other built-in plug-ins ("com.tavelo.tavelodeck.lumora", "com.tavelo.tavelodeck.wm415")
    // register their classes here as their libraries join the application; until then their
    // folders are skipped with a warning.
}

TaveloDeckPlugin::~TaveloDeckPlugin() = default;

DeclareInterface* TaveloDeckPlugin::getDeclareInterface(const QString& pluginUuid) const
{
    const QByteArray name = pluginUuid.toUtf8();
    // Only the exact id names a plug-in: no normalising of blanks or spelling.
    if (name.isEmpty() || QMetaObject::normalizedType(name.constData()) != name)
        return nullptr;
    const QMetaType type = QMetaType::fromName(name);
    if (!type.isValid() || !(type.flags() & QMetaType::PointerToQObject))
        return nullptr;
    const QMetaObject* metaObject = type.metaObject();
    if (!metaObject)
        return nullptr;
    QObject* object = metaObject->newInstance(Q_ARG(QObject*, nullptr));
    if (!object)
        return nullptr;
    auto* plugin = qobject_cast<DeclareInterface*>(object);
    if (!plugin)
        delete object;
    return plugin;
}
