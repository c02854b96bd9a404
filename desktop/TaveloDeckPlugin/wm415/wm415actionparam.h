#pragma once

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QString>

enum Wm415PluginType : int { AppControl = 0, Brightness = 1 };

namespace Wm415_Space {
inline const QString WM415_BRIGHTNESS = QStringLiteral("com.tavelo.tavelodeck.wm415.brightness");
inline const QString WM415_APPCONTROL = QStringLiteral("com.tavelo.tavelodeck.wm415.appcontrol");
// The two desk-clock action ids and their kinds; other ids have no entry.
const QMap<QString, Wm415PluginType>& uuidTypeMap();
}  // namespace Wm415_Space

// What a desk-clock key action stores: one clock (serial, address, port, MAC, name) and the
// command value (a brightness level 0-2, or an app-control index 0-5).
struct Wm415ActionParam
{
    QString devSn;
    QString ip;
    quint16 port = 80;
    QString mac;
    QString name;
    int value = 0;
    Wm415PluginType pluginType = AppControl;

    // Normalising: the port falls back to 80 outside 1..65535 (or when not a number), the value
    // is clamped to the kind's range; an id other than brightness reads as app control.
    static Wm415ActionParam fromJson(const QJsonObject& json, const QString& actionId);
    // Empty strings are left out; "port" and "value" are always written.
    QJsonObject toJson() const;
};

Q_DECLARE_METATYPE(Wm415PluginType)
