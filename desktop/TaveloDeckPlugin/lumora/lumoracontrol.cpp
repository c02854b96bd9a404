#include "lumoracontrol.h"

#include <websocketclient.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// An integral JSON number, else the default.
int intOf(const QJsonValue& value, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < double(INT_MIN) || number > double(INT_MAX))
        return fallback;
    return int(number);
}

QString stringOf(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

bool boolOf(const QJsonValue& value, bool fallback)
{
    return value.isBool() ? value.toBool() : fallback;
}

}  // namespace

// ---- parameters ----

LumoraActionParam LumoraActionParam::fromJson(const QJsonObject& json, const QString& actionId)
{
    Q_UNUSED(actionId)
    LumoraActionParam param;
    param.id = stringOf(json.value(QStringLiteral("id")));
    param.name = stringOf(json.value(QStringLiteral("name")));
    param.color = stringOf(json.value(QStringLiteral("color")));
    param.effect = stringOf(json.value(QStringLiteral("effect")));
    param.cmd = stringOf(json.value(QStringLiteral("cmd")));
    param.isGroup = boolOf(json.value(QStringLiteral("isGroup")), false);
    param.value = json.contains(QStringLiteral("value")) ? json.value(QStringLiteral("value"))
                                                         : QJsonValue(QJsonValue::Undefined);
    param.brightness = intOf(json.value(QStringLiteral("brightness")), 0);
    param.temperature = intOf(json.value(QStringLiteral("temperature")), 0);
    param.min = intOf(json.value(QStringLiteral("min")), 0);
    param.max = intOf(json.value(QStringLiteral("max")), 100);
    param.ratio = intOf(json.value(QStringLiteral("ratio")), 1);
    // A divisor below 1 would divide by zero (or flip the sign) in the temperature panels.
    if (param.ratio < 1)
        param.ratio = 1;
    if (param.max < param.min)
        std::swap(param.min, param.max);
    return param;
}

QJsonObject LumoraActionParam::toJson() const
{
    QJsonObject json;
    if (!id.isEmpty())
        json.insert(QStringLiteral("id"), id);
    if (!name.isEmpty())
        json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("isGroup"), isGroup);
    if (!value.isUndefined())
        json.insert(QStringLiteral("value"), value);
    if (brightness != 0)
        json.insert(QStringLiteral("brightness"), brightness);
    if (temperature != 0)
        json.insert(QStringLiteral("temperature"), temperature);
    if (min != 0)
        json.insert(QStringLiteral("min"), min);
    if (max != 100)
        json.insert(QStringLiteral("max"), max);
    if (ratio != 1)
        json.insert(QStringLiteral("ratio"), ratio);
    if (!color.isEmpty())
        json.insert(QStringLiteral("color"), color);
    if (!effect.isEmpty())
        json.insert(QStringLiteral("effect"), effect);
    if (!cmd.isEmpty())
        json.insert(QStringLiteral("cmd"), cmd);
    return json;
}

QString LumoraActionParam::effectValue() const
{
    return !cmd.isEmpty() ? cmd : stringOf(value);
}

// ---- link ----

LumoraControl::LumoraControl(QObject* parent)
    : QObject(parent)
    , m_client(std::make_unique<WebSocketClient>(QStringLiteral("com.tavelo.lumora.pluginserver")))
{
    qRegisterMetaType<LumoraActionParam>();
    qRegisterMetaType<PluginActionRef>();
    connect(m_client.get(), &WebSocketClient::receiveMessage, this, &LumoraControl::receiveMessage, Qt::DirectConnection);
    connect(
        m_client.get(), &WebSocketClient::connected, this,
        [this] {
            emit connected(true);
            postDeviceList();
        },
        Qt::QueuedConnection);
    connect(
        m_client.get(), &WebSocketClient::disconnected, this,
        [this] {
            emit connected(false);
            m_devices.clear();
            emit deviceChanged();
        },
        Qt::QueuedConnection);
    m_client->open();
}

LumoraControl::~LumoraControl() = default;

bool LumoraControl::isConnected() const
{
    return m_client->isConnected();
}

QList<QPair<QString, QString>> LumoraControl::listOf(const QString& key, bool (*keep)(const DeviceData&)) const
{
    QList<QPair<QString, QString>> list;
    for (const DeviceData& device : m_devices.value(key)) {
        if (!keep || keep(device))
            list.append({device.name, device.id});
    }
    return list;
}

QList<QPair<QString, QString>> LumoraControl::groupList() const
{
    return listOf(QStringLiteral("group"), nullptr);
}

QList<QPair<QString, QString>> LumoraControl::lightList() const
{
    return listOf(QStringLiteral("light"), nullptr);
}

QList<QPair<QString, QString>> LumoraControl::lightListForColor() const
{
    return listOf(QStringLiteral("light"), [](const DeviceData& d) { return d.colorCapable; });
}

QList<QPair<QString, QString>> LumoraControl::lightListForEffect() const
{
    return listOf(QStringLiteral("light"), [](const DeviceData& d) { return d.effectCapable; });
}

DeviceData* LumoraControl::findDeviceData(const QString& id)
{
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        for (DeviceData& device : it.value()) {
            if (device.id == id)
                return &device;
        }
    }
    return nullptr;
}

bool LumoraControl::getState(const QString& id)
{
    if (!isConnected())
        return false;
    const DeviceData* device = findDeviceData(id);
    return device && device->switchState;
}

QList<EffectData> LumoraControl::getEffects(const QString& id)
{
    const DeviceData* device = findDeviceData(id);
    return device ? m_effects.value(device->type) : QList<EffectData>();
}

QList<EffectData> LumoraControl::getEffects(int type) const
{
    return m_effects.value(type);
}

void LumoraControl::updateDeviceSwitch(const QString& id, bool on)
{
    if (DeviceData* device = findDeviceData(id)) {
        device->switchState = on;
        emit state(id, on ? 1 : 0);
    }
}

void LumoraControl::updateDeviceName(const QString& id, const QString& name)
{
    if (DeviceData* device = findDeviceData(id)) {
        device->name = name;
        emit rename(id, name);
    }
}

QJsonObject LumoraControl::cmdJson(int cmd, const QString& subCmd, const QJsonObject& param)
{
    QJsonObject envelope;
    envelope.insert(QStringLiteral("cmd"), cmd);
    envelope.insert(QStringLiteral("subCmd"), subCmd);
    envelope.insert(QStringLiteral("param"), param);
    return envelope;
}

void LumoraControl::sendMessage(const QJsonObject& message)
{
    m_client->sendMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Indented)));
}

void LumoraControl::switchLight(QString id)
{
    sendMessage(cmdJson(kCommand, QStringLiteral("switch"), QJsonObject{{QStringLiteral("id"), id}}));
}

void LumoraControl::setBrightness(const QString& id, int value)
{
    sendMessage(cmdJson(kCommand, QStringLiteral("brightness"), QJsonObject{{"id", id}, {"value", value}}));
}

void LumoraControl::setTemperature(const QString& id, int value)
{
    sendMessage(cmdJson(kCommand, QStringLiteral("temperature"), QJsonObject{{"id", id}, {"value", value}}));
}

void LumoraControl::setColor(const QString& id, const QString& value)
{
    sendMessage(cmdJson(kCommand, QStringLiteral("color"), QJsonObject{{"id", id}, {"value", value}}));
}

void LumoraControl::setEffect(const QString& id, const QString& value)
{
    sendMessage(cmdJson(kCommand, QStringLiteral("effect"), QJsonObject{{"id", id}, {"value", value}}));
}

void LumoraControl::postDeviceList()
{
    sendMessage(cmdJson(kQuery, QStringLiteral("listdevice"), QJsonObject()));
}

void LumoraControl::receiveMessage(const QString& text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.isEmpty() || !message.contains(QStringLiteral("cmd")) || !message.contains(QStringLiteral("subCmd"))
        || !message.contains(QStringLiteral("param")))
        return;
    const int cmd = intOf(message.value(QStringLiteral("cmd")), 0);
    const QString subCmd = stringOf(message.value(QStringLiteral("subCmd")));
    const QJsonObject param = message.value(QStringLiteral("param")).toObject();
    if (cmd == kQuery) {
        if (subCmd == QLatin1String("listdevice"))
            getDeviceDataFromCmdParam(param);
        return;
    }
    if (cmd != kNotice)
        return;
    if (subCmd == QLatin1String("switch")) {
        updateDeviceSwitch(stringOf(param.value(QStringLiteral("id"))), boolOf(param.value(QStringLiteral("value")), false));
    } else if (subCmd == QLatin1String("rename")) {
        updateDeviceName(stringOf(param.value(QStringLiteral("id"))), stringOf(param.value(QStringLiteral("value"))));
    } else if (subCmd == QLatin1String("listdevice")) {
        getDeviceDataFromCmdParam(param);
    }
}

void LumoraControl::getDeviceDataFromCmdParam(const QJsonObject& param)
{
    m_devices.clear();
    m_effects.clear();
    for (auto it = param.begin(); it != param.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("group") || key == QLatin1String("light")) {
            QList<DeviceData> list;
            for (const QJsonValue& element : it.value().toArray()) {
                const QJsonObject entry = element.toObject();
                if (entry.isEmpty())
                    continue;
                DeviceData device;
                device.type = intOf(entry.value(QStringLiteral("type")), device.type);
                device.id = stringOf(entry.value(QStringLiteral("id")));
                device.name = stringOf(entry.value(QStringLiteral("name")));
                device.switchState = boolOf(entry.value(QStringLiteral("switch")), false);
                device.brightness = intOf(entry.value(QStringLiteral("brightness")), 0);
                const QJsonValue temperature = entry.value(QStringLiteral("temperature"));
                if (temperature.isObject()) {
                    const QJsonObject t = temperature.toObject();
                    device.temperature = intOf(t.value(QStringLiteral("value")), device.temperature);
                    device.temperatureMax = intOf(t.value(QStringLiteral("max")), device.temperatureMax);
                    device.temperatureMin = intOf(t.value(QStringLiteral("min")), device.temperatureMin);
                    device.temperatureRatio = std::max(1, intOf(t.value(QStringLiteral("ratio")), 1));
                    device.hasTemperatureBounds = t.value(QStringLiteral("min")).isDouble()
                                                  && t.value(QStringLiteral("max")).isDouble()
                                                  && device.temperatureMin < device.temperatureMax;
                } else if (temperature.isDouble()) {
                    device.temperature = intOf(temperature, device.temperature);
                }
                device.colorCapable = boolOf(entry.value(QStringLiteral("isEnableColor")), false);
                device.effectCapable = boolOf(entry.value(QStringLiteral("isEnableEffect")), false);
                list.append(device);
            }
            if (!list.isEmpty())
                m_devices.insert(key, list);
        } else if (key == QLatin1String("effect")) {
            const QJsonObject effects = it.value().toObject();
            for (auto e = effects.begin(); e != effects.end(); ++e) {
                QList<EffectData> list;
                for (const QJsonValue& element : e.value().toArray()) {
                    const EffectData effect{stringOf(element.toObject().value(QStringLiteral("name"))),
                                            stringOf(element.toObject().value(QStringLiteral("cmd")))};
                    if (!effect.name.isEmpty() && !effect.cmd.isEmpty())
                        list.append(effect);
                }
                if (!list.isEmpty())
                    m_effects.insert(e.key().toInt(), list);
            }
        }
    }
    emit deviceChanged();
}

// ---- actions ----

void LumoraControl::run(const PluginActionPayload& payload)
{
    run(payload.ref.uuid, LumoraActionParam::fromJson(payload.param, payload.ref.uuid));
}

void LumoraControl::run(const QString& actionId, const LumoraActionParam& param)
{
    const QString id = param.id;
    const QString color = !param.color.isEmpty() ? param.color : stringOf(param.value);
    if (actionId == LumoraSwitch) {
        switchLight(id);
    } else if (actionId == LumoraBrightness) {
        setBrightness(id, intOf(param.value, 0));
    } else if (actionId == LumoraTemperature) {
        setTemperature(id, intOf(param.value, 0));
    } else if (actionId == LumoraTemperatureEx || actionId == LumoraColorEx || actionId == LumoraEffectEx) {
        // The companion takes the brightness first and the second value a moment later.
        QTimer::singleShot(0, this, [this, id, param] { setBrightness(id, param.brightness); });
        QTimer::singleShot(200, this, [this, actionId, id, param, color] {
            if (actionId == LumoraTemperatureEx)
                setTemperature(id, param.temperature);
            else if (actionId == LumoraColorEx)
                setColor(id, color);
            else
                setEffect(id, param.effectValue());
        });
    } else if (actionId == LumoraColor) {
        setColor(id, color);
    } else if (actionId == LumoraEffect) {
        setEffect(id, param.effectValue());
    }
}

void LumoraControl::keyEvent(int type, int status, const PluginActionRef& ref, const LumoraActionParam& param)
{
    if (status == KEY_STATUS_RELEASED)
        return;
    if (type == KEY_TYPE_KEY || type == KEY_TYPE_KNOB_PRESS) {
        run(ref.uuid, param);
        return;
    }
    const DeviceData* device = findDeviceData(param.id);
    if (!device)
        return;
    int step = 0;
    if (type == KEY_TYPE_KNOB_LEFT || type == KEY_TYPE_KNOB_HOLD_LEFT)
        step = -1;
    else if (type == KEY_TYPE_KNOB_RIGHT || type == KEY_TYPE_KNOB_HOLD_RIGHT)
        step = 1;
    else
        return;
    const int value = intOf(param.value, 0);
    int next = 0;
    if (ref.uuid == LumoraBrightness) {
        if ((step < 0 && value == 0) || (step > 0 && value == 100))
            return;
        next = std::clamp(value + step, 0, 100);
        setBrightness(param.id, next);
    } else if (ref.uuid == LumoraTemperature) {
        // The light's own bounds when the companion gave usable ones; else those saved with the action.
        const int low = device->hasTemperatureBounds ? device->temperatureMin : param.min;
        const int high = device->hasTemperatureBounds ? device->temperatureMax : param.max;
        if ((step < 0 && value == low) || (step > 0 && value == high))
            return;
        next = std::min(std::max(value + step * 100, low), high);
        setTemperature(param.id, next);
    } else {
        return;
    }
    LumoraActionParam copy = param;
    copy.value = next;
    emit paramChanged(ref, copy);
}
