#include "fuzzsupport.h"

#include <actionmanifesttree.h>
#include <plugindef.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// A plug-in folder's "manifest.json" and its localisation file, as an installed plug-in brings
// them: the input up to the first NUL byte is the manifest, the rest the localisation. Every
// action read is asked every catalogue question, and a "layout" object read as an encoder layout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir* dir = [] {
        FuzzSupport::init(FuzzSupport::App::Widgets);
        return new QTemporaryDir;
    }();
    static ActionManifestTree* tree = [] {
        auto* tree = new ActionManifestTree;
        tree->setLayoutLoader([](const QString&, const QString&, const QString&) {});
        return tree;
    }();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray manifest = split < 0 ? input : input.left(split);
    const QByteArray local = split < 0 ? QByteArray() : input.mid(split + 1);
    const QString folder = dir->filePath(QStringLiteral("Plugins/com.fuzz.taveloPlugin")) + QLatin1Char('/');
    QDir().mkpath(folder);
    if (!writeFile(folder + QStringLiteral("manifest.json"), manifest) || !writeFile(folder + QStringLiteral("en.json"), local))
        abort();

    const QStringList actions = tree->LoadPlugin(false, folder, QStringLiteral("en"));
    for (const QString& id : actions) {
        tree->containsAction(id);
        tree->actionSvgIcon(id);
        tree->isSupportEx(id, true, QStringLiteral("293V3"), false);
        for (int form = 0; form < 3; ++form)
            tree->actionViewParam(id, form);
        tree->actionTranslatedStates(id);
        tree->pluginPath(id);
        tree->actionName(id);
        tree->actionGroup(id);
        tree->actionType(id);
        tree->uiPath(id);
        tree->isLinkTitle(id);
        tree->pluginInfo(id);
        tree->isActionSupportedInMultiActions(id);
        tree->isActionSupportedInKeyLogicActions(id);
        tree->isActionSupportedInPopKeyActions(id);
    }
    tree->multiUnavailableActions();
    tree->unloadPlugin(folder);
    if (!tree->pluginFolders().isEmpty())
        abort();  // the folder's plug-in is forgotten again

    const QJsonObject object = QJsonDocument::fromJson(manifest).object();
    PluginLayout::fromJson(object.value(QStringLiteral("layout")).toObject(), folder);
    return 0;
}
