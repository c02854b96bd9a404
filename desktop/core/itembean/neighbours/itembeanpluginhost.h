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
    // An action instance arrived on a page its device shows.
    virtual void actionAdded(QSharedPointer<ItemBeanProfile> item) = 0;
};
