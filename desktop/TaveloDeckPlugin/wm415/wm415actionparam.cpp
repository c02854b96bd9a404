/*
 * Turns a desk-clock key's stored JSON settings into a Wm415ActionParam and back. Reading repairs
 * what it finds, so a missing or mistyped field yields a default instead of a failure. Writing
 * leaves out pluginType, so the action id has to be kept beside the JSON to read it again.
 */
#include "wm415actionparam.h"

#include <algorithm>

const QMap<QString, Wm415PluginType>& Wm415_Space::uuidTypeMap()
{
    static const QMap<QString, Wm415PluginType> map{{WM415_APPCONTROL, AppControl}, {WM415_BRIGHTNESS, Brightness}};
    return map;
}

namespace {

QString stringAt(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

}  // namespace

Wm415ActionParam Wm415ActionParam::fromJson(const QJsonObject& json, const QString& actionId)
{
    Wm415ActionParam param;
    param.devSn = stringAt(json, "devSn");
    param.ip = stringAt(json, "ip");
    param.mac = stringAt(json, "mac");
    param.name = stringAt(json, "name");
    const QJsonValue port = json.value(QStringLiteral("port"));
    const qint64 portNumber = port.isDouble() ? qint64(port.toDouble()) : 80;
    // The range is tested before narrowing: 70000 cast straight to quint16 would become 4464 and
    // pass for a port.
    param.port = (portNumber >= 1 && portNumber <= 65535) ? quint16(portNumber) : quint16(80);
    const QJsonValue value = json.value(QStringLiteral("value"));
    // toInt() also gives 0 for a fraction such as 1.5.
    param.value = value.isDouble() ? value.toInt() : 0;
    if (actionId == Wm415_Space::WM415_BRIGHTNESS) {
        param.pluginType = Brightness;
        // A stored 7 becomes 2 here and 5 for app control, which keeps it within the index ranges
        // Wm415Client accepts.
        param.value = std::clamp(param.value, 0, 2);
    } else {
        param.pluginType = AppControl;
        param.value = std::clamp(param.value, 0, 5);
    }
    return param;
}

QJsonObject Wm415ActionParam::toJson() const
{
    QJsonObject json;
    if (!devSn.isEmpty())
        json.insert(QStringLiteral("devSn"), devSn);
    if (!ip.isEmpty())
        json.insert(QStringLiteral("ip"), ip);
    if (!mac.isEmpty())
        json.insert(QStringLiteral("mac"), mac);
    if (!name.isEmpty())
        json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("port"), int(port));
    json.insert(QStringLiteral("value"), value);
    return json;
}
