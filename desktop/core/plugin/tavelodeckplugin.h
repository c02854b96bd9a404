#pragma once

#include "declareinterface.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <type_traits>

// The factory of native plug-ins: a plug-in id names, as a meta-type alias, a pointer to the
// plug-in's class, and every creation goes through that class's invokable constructor. The
// registrations stay for the life of the process.
class TaveloDeckPlugin
{
public:
    // Registers the built-in plug-in classes under their ids.
    TaveloDeckPlugin();
    ~TaveloDeckPlugin();

    // A new object of the class registered under the id (exact, case-sensitive), owned by the
    // caller and without parent; null when no class is registered under it or creation fails.
    DeclareInterface* getDeclareInterface(const QString& pluginUuid) const;

    // Makes pluginUuid name T*. T derives from DeclareInterface and has a Q_INVOKABLE
    // constructor taking one QObject* parent.
    template <typename T> static void registerPluginClass(const char* pluginUuid)
    {
        static_assert(std::is_base_of_v<DeclareInterface, T>, "native plug-ins derive from DeclareInterface");
        qRegisterMetaType<T*>(pluginUuid);
    }
};
