#pragma once

#include <QJsonObject>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// What the action model tells the plug-in run-times and the sound engine when action instances
// come and go. The desktop program installs one; without it nobody is told.
class ItemBeanPluginHost
{
public:
    virtual ~ItemBeanPluginHost() = default;

    virtual bool containsExternalPlugin(const QString& pluginId) const = 0;
    virtual void clearExternal(const QString& action, const QString& actionId, const QString& key,
                               const QJsonObject& param) = 0;
    virtual bool containsNativePlugin(const QString& pluginId) const = 0;
    virtual void clearNative(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual void removeSoundPlayer(const QString& actionId) = 0;
    // A script plug-in is told of an instance on a key ("add"); force sends it again even when
    // the instance was announced before. Nothing is sent while the plug-in is not connected.
    virtual void addExternal(QSharedPointer<ItemBeanProfile> item, bool force) = 0;
    // "setactive" to the script plug-in that owns the action.
    virtual void setActiveExternal(const QString& action, const QString& actionId, const QString& key,
                                   const QJsonObject& param, bool active) = 0;
    virtual void addNative(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual void setActiveNative(QSharedPointer<ItemBeanProfile> item, bool active) = 0;
};
