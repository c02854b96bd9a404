/*
 * Holds the action ids, the device, effect and parameter records, and the object through which the
 * lighting plug-in talks to the companion. Saved action JSON is turned into a LumoraActionParam,
 * which run and keyEvent take together with the action. News from the companion leaves as signals
 * that the plug-in and its panels listen to. Effects can be looked up by a light's id or by an
 * integer type.
 */
#pragma once

#include <plugindef.h>

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

// A forward declaration is enough for the unique_ptr member only because ~LumoraControl is defined
// out of line, where the type must be complete.
class WebSocketClient;

namespace {
const QString LumoraSwitch = QStringLiteral("com.tavelo.tavelodeck.lumora.switch");
const QString LumoraBrightness = QStringLiteral("com.tavelo.tavelodeck.lumora.brightness");
const QString LumoraTemperature = QStringLiteral("com.tavelo.tavelodeck.lumora.temperature");
const QString LumoraColor = QStringLiteral("com.tavelo.tavelodeck.lumora.color");
const QString LumoraEffect = QStringLiteral("com.tavelo.tavelodeck.lumora.effect");
const QString LumoraTemperatureEx = QStringLiteral("com.tavelo.tavelodeck.lumora.temperatureex");
const QString LumoraColorEx = QStringLiteral("com.tavelo.tavelodeck.lumora.colorex");
const QString LumoraEffectEx = QStringLiteral("com.tavelo.tavelodeck.lumora.effectex");
}  // namespace

// One light or light group of the lighting companion.
struct DeviceData
{
    bool switchState = false;
    bool colorCapable = false;
    bool effectCapable = false;
    int type = 0;
    int brightness = 0;
    int temperature = 0;
    int temperatureMax = 100;
    int temperatureMin = 0;
    int temperatureRatio = 1;  // never below 1
    // The companion sent a temperature object with min < max: only then are the bounds the light's.
    bool hasTemperatureBounds = false;
    QString name;
    QString id;
};

// The name is what the effect list shows and cmd is the item data saved with it; the panel
// compares both when it looks for a remembered effect.
struct EffectData
{
    QString name;
    QString cmd;
};

// The parameters of one lighting action.
struct LumoraActionParam
{
    QString id;
    QString name;
    bool isGroup = false;
    // Undefined tells "no value given" apart from a real 0 or an empty string. It is a QJsonValue
    // because the panels store numbers for brightness and temperature but strings for colour and
    // effect.
    QJsonValue value = QJsonValue(QJsonValue::Undefined);
    int brightness = 0;
    int temperature = 0;
    // The panels write the bounds in the same unit as the temperature, already multiplied by the
    // ratio, not as slider positions.
    int min = 0;
    int max = 100;
    int ratio = 1;  // at least 1
    QString color;
    QString effect;
    QString cmd;

    static LumoraActionParam fromJson(const QJsonObject& json, const QString& actionId);
    // Fields at their defaults are left out, but "isGroup" is always written.
    QJsonObject toJson() const;
    QString effectValue() const;
};

Q_DECLARE_METATYPE(LumoraActionParam)

// The lighting plug-in's link to the lighting companion: the lights, groups and effects it
// offers, its notices, and the commands of the lighting actions.
class LumoraControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCommand = 10000;
    static constexpr int kQuery = 20000;
    static constexpr int kNotice = 30000;

    explicit LumoraControl(QObject* parent = nullptr);
    ~LumoraControl() override;

    bool isConnected() const;
    // In these lists the first of each pair is the name to show and the second is the id.
    QList<QPair<QString, QString>> groupList() const;
    QList<QPair<QString, QString>> lightList() const;
    QList<QPair<QString, QString>> lightListForColor() const;
    QList<QPair<QString, QString>> lightListForEffect() const;
    // Callers have to test the result for null before they use it.
    DeviceData* findDeviceData(const QString& id);
    DeviceData* findData(const QString& id) { return findDeviceData(id); }
    bool getState(const QString& id);
    QList<EffectData> getEffects(const QString& id);
    QList<EffectData> getEffects(int type) const;
    void updateDeviceSwitch(const QString& id, bool on);
    void updateDeviceName(const QString& id, const QString& name);

    void switchLight(QString id);
    void setBrightness(const QString& id, int value);
    void setTemperature(const QString& id, int value);
    void setColor(const QString& id, const QString& value);
    void setEffect(const QString& id, const QString& value);
    void postDeviceList();
    static QJsonObject cmdJson(int cmd, const QString& subCmd, const QJsonObject& param);
    void sendMessage(const QJsonObject& message);

    void run(const PluginActionPayload& payload);
    void run(const QString& actionId, const LumoraActionParam& param);
    void keyEvent(int type, int status, const PluginActionRef& ref, const LumoraActionParam& param);

    WebSocketClient* client() const { return m_client.get(); }

signals:
    void connected(bool up);
    void deviceChanged();
    // The plug-in passes "on" through as the key state, where only 0 and 1 are sent on.
    void state(const QString& id, int on);
    void rename(const QString& id, const QString& name);
    void paramChanged(const PluginActionRef& ref, const LumoraActionParam& param);

private slots:
    void receiveMessage(const QString& text);

private:
    void getDeviceDataFromCmdParam(const QJsonObject& param);
    // A plain function pointer, so a lambda passed as the filter can't capture anything.
    QList<QPair<QString, QString>> listOf(const QString& key, bool (*keep)(const DeviceData&)) const;

    std::unique_ptr<WebSocketClient> m_client;
    QHash<QString, QList<DeviceData>> m_devices;
    QHash<int, QList<EffectData>> m_effects;
};
