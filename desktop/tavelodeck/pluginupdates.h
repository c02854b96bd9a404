#pragma once

#include "decktypes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

// One placed plug-in action as the plug-in host names it in its updates. pluginId is the
// plug-in that sent the update, as the host knows it from its connection or its loader, never
// from the message; the presenter applies an update only to actions of that plug-in.
struct PluginActionRef
{
    QString uuid;      // the action
    QString actionid;  // the action instance id
    QString key;       // position text
    QString pluginId;  // sender
};

struct PluginStateUpdate : PluginActionRef
{
    int state = 0;
};

struct PluginTitleUpdate : PluginActionRef
{
    QString text;
};

struct PluginRuntimeIconUpdate : PluginActionRef
{
    bool isDefault = false;
    QJsonValue icons;
};

struct PluginUnavailableUpdate : PluginActionRef
{
    int progress = 0;
};

// A key event handed to a native plug-in.
struct PluginKeyEventRequest
{
    PluginActionRef ref;
    QJsonObject params;
    DeckKeyEvent event;
    int overrideState = -1;
    QString state;
};

Q_DECLARE_METATYPE(PluginActionRef)
Q_DECLARE_METATYPE(PluginStateUpdate)
Q_DECLARE_METATYPE(PluginTitleUpdate)
Q_DECLARE_METATYPE(PluginRuntimeIconUpdate)
Q_DECLARE_METATYPE(PluginUnavailableUpdate)
