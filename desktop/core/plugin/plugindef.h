#pragma once

#include "decktypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

struct ImageStruct;

// One placed action: an action instance on a key or knob. Every request to a plug-in and every
// update from one starts with it.
struct PluginActionRef
{
    QString uuid;      // the action uuid: the plug-in uuid, ".", the action's own name
    QString actionid;  // the instance id of this placement
    QString key;       // the position key of the control that holds it
    // The plug-in that sent an update, as the host knows it from the connection or the loader,
    // never from the message; listeners apply an update only to that plug-in's actions. Not part
    // of the JSON form.
    QString pluginId;

    // The plug-in uuid of the action: the uuid up to its last "."; the whole uuid when it has no
    // "." or only a leading one.
    QString pluginUuid() const;
    QJsonObject toJson() const;
};

// What the action editor is editing: mode 1 for a step of an executable multi-action, else 0.
struct PluginEditorContext
{
    int mode = 0;
};

// ---- requests, host to plug-in ----

struct PluginActionPayload
{
    PluginActionRef ref;
    QJsonObject param;
    QString state;

    // The ref's members, "param", and "state" only when it is not empty.
    QJsonObject toJson() const;
};

struct PluginKeyEventRequest
{
    PluginActionRef ref;
    QJsonObject param;
    DeckKeyEvent event{KEY_TYPE_KEY, KEY_STATUS_RELEASED, false};
    int overrideState = -1;
    QString state;

    // The ref's members, "param", "state" when not empty and "OverrideState" when 0 or more;
    // the key event itself is not written.
    QJsonObject toJson() const;
};

struct PluginActiveRequest
{
    PluginActionRef ref;
    QJsonObject param;
    bool active = false;
};

struct PluginWidgetRequest
{
    PluginActionRef ref;
    PluginEditorContext context;
};

struct PluginClearRequest
{
    QList<PluginActionRef> refs;
};

// ---- updates, plug-in to host to listeners ----

struct PluginParamUpdate
{
    PluginActionRef ref;
    QJsonObject param;
    int source = 0;  // passed through unchanged

    QJsonObject toJson() const;
};

struct PluginStateUpdate
{
    PluginActionRef ref;
    int state = 0;

    QJsonObject toJson() const;
};

struct PluginTitleUpdate
{
    PluginActionRef ref;
    QString text;

    QJsonObject toJson() const;
};

struct PluginViewParamUpdate
{
    PluginActionRef ref;
    QJsonArray param;  // one object per state

    QJsonObject toJson() const;
};

struct PluginRuntimeIconUpdate
{
    PluginActionRef ref;
    bool isDefault = false;
    QJsonValue icons;

    QJsonObject toJson() const;
};

struct PluginUnavailableUpdate
{
    PluginActionRef ref;
    int progress = 0;

    // "type" is always 1000, the code of an unavailable report.
    QJsonObject toJson() const;
};

// ---- feedback layouts of knob screens ----

// One layer of a feedback layout: a text, picture or bar with its rectangle in device pixels.
struct PluginLayoutItem
{
    enum Type { Unknown = 0, Text = 1, Pixmap = 2, Bar = 3 };

    // Device pixels to the on-screen renderer, and to the device form.
    static const float TRANS_PAINT_RATIO;
    static const float TRANS_DEVICE_RATIO;

    static int transInteger(int value);
    static int transDeviceInteger(int value);
    static QRect transPaintRect(const QRect& rect);
    static QRect transDeviceRect(const QRect& rect);

    // The local form (with "zOrder", rectangle as stored) or the device form.
    QJsonObject toJson(bool forDevice) const;
    static PluginLayoutItem fromJson(const QJsonObject& object);
    // Applies one layer update as a plug-in sends it; keys absent from the update stay.
    void applyUpdate(const QJsonObject& update);

    QString key;
    int type = Unknown;
    bool enabled = false;
    QRect rect;
    QString background;
    int zOrder = 0;
    QString alignment;
    QString color;
    int fontSize = 0;
    QString text;
    QString value;                       // picture reference: path, relative path or "data:" URL
    std::shared_ptr<ImageStruct> image;  // run-time picture; never serialised
    QString barBgColor;
    QString barBorderColor;
    QString barFillColor;
    int borderWidth = 0;
    bool hasRange = false;
    int min = 0;
    int max = 0;
    int subtype = 0;
    int barValue = 0;
};

// One feedback layout; an empty id marks it as absent.
struct PluginLayout
{
    static PluginLayout fromJson(const QJsonObject& object, const QString& path);
    // {"items": [...]}: layers by ascending zOrder (ties by key), pictures without a value left
    // out, each with its "key".
    QJsonObject toDeviceJson() const;

    void updateTitle(const QString& title);
    void updateIcon(const QString& icon);
    void updateImage(std::shared_ptr<ImageStruct> image);
    void updateItem(const QString& key, const QJsonObject& update);

    bool hasTitle() const { return items.contains(QStringLiteral("title")); }
    bool hasIcon() const { return items.contains(QStringLiteral("icon")); }
    PluginLayoutItem getTitle() const { return items.value(QStringLiteral("title")); }
    PluginLayoutItem getIcon() const { return items.value(QStringLiteral("icon")); }
    void modifyTitle(const std::function<void(PluginLayoutItem&)>& fn);

    QString id;
    QString path;
    QMap<QString, PluginLayoutItem> items;
};

// Registers the update records under their own names, so they cross threads in queued signals.
void registerPluginUpdateMetaTypes();

Q_DECLARE_METATYPE(PluginActionRef)
Q_DECLARE_METATYPE(PluginParamUpdate)
Q_DECLARE_METATYPE(PluginStateUpdate)
Q_DECLARE_METATYPE(PluginTitleUpdate)
Q_DECLARE_METATYPE(PluginViewParamUpdate)
Q_DECLARE_METATYPE(PluginRuntimeIconUpdate)
Q_DECLARE_METATYPE(PluginUnavailableUpdate)
