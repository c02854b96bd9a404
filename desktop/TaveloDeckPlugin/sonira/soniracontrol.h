#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class WebSocketClient;

enum ActionType : int { Input = 1, Output = 2 };

namespace {
const QString soniraInput = QStringLiteral("com.tavelo.tavelodeck.sonira.input");
const QString soniraOutput = QStringLiteral("com.tavelo.tavelodeck.sonira.output");
// Fade times in seconds, indexed by SoniraActionParam::time; 0 means no fade.
const double times[] = {0, 0.5, 1, 1.5, 2, 2.5, 3};
}  // namespace

// The parameters of one audio action.
struct SoniraActionParam
{
    QString id;
    int index = 1;   // 1 monitor mix, 2 stream mix, 3 both
    int type = 1;    // 1 set volume, 2 step volume, 4 mute, 8 switch the monitor line
    int time = 0;    // index into times
    int volume = 50;
    int step = 5;    // -25..-1 or 1..25
    int source = 0;  // an ActionType, 0 none

    static SoniraActionParam fromJson(const QJsonObject& param, const QString& actionId);
    void normalizeForAction(const QString& actionId);
    QJsonObject toJson() const;
};

// The audio plug-in's link to the audio companion: its inputs and outputs with volumes and
// mutes, the commands of the audio actions, and the level images of their keys.
class SoniraControl : public QObject
{
    Q_OBJECT
public:
    struct DeviceData
    {
        int index = 0;
        bool mute[2] = {false, false};
        int volume[2] = {0, 0};
        QString id;
    };

    Q_INVOKABLE explicit SoniraControl(QObject* parent = nullptr);
    ~SoniraControl() override;

    bool isConnected() const;
    void deviceList();
    void sendMessageBySocketClient(int cmd, const QString& subCmd, const QJsonObject& param);
    QStringList inputDevices() const;
    QString getOutoutID(int index) const;

    void run(const QString& actionId, const SoniraActionParam& param);
    void run(const QJsonObject& message);
    void keyEvent(int type, int status, const QString& actionId, const SoniraActionParam& param);
    void keyEvent(int type, int status, const QJsonObject& message);

    void volume(const SoniraActionParam& param, ActionType side);
    void volumeStep(const SoniraActionParam& param, ActionType side);
    void mute(const SoniraActionParam& param, ActionType side);
    void switchMonitor(ActionType side);
    void volume(const QJsonObject& param, ActionType side);
    void volumeStep(const QJsonObject& param, ActionType side);
    void mute(const QJsonObject& param, ActionType side);

    void clear();
    void clear(int side);

    // The key image of an action: its template with the level text, in Base64; empty for none.
    QString getDeviceSvgData64(const SoniraActionParam& param);
    QString getDeviceSvgData64(const QJsonObject& param);
    static QString svgToBase64(const QString& path, const QList<int>& levels);

    QString pluginFolder() const { return m_pluginFolder; }
    void setPluginFolder(const QString& folder) { m_pluginFolder = folder; }

public slots:
    void receiveMessage(const QString& text);

signals:
    void deviceChanged(ActionType side);
    void deviceVolumeChanged(ActionType side, const QString& id);
    void connected(bool up);

private:
    void addEntry(ActionType side, const QJsonValue& element);

    QHash<int, QHash<QString, DeviceData>> m_devices;
    std::unique_ptr<WebSocketClient> m_client;
    QString m_pluginFolder;
};

Q_DECLARE_METATYPE(ActionType)
