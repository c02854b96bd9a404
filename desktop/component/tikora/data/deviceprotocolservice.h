#pragma once

#include "deviceprotocol.h"

#include <httpdoor.h>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <QVariant>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The client of one desk clock's local HTTP/JSON API. Every operation returns at once and reports
// through its callbacks and signals. A failed request is reported twice: first by the
// operation's own failure signal or callback, then by requestError or networkError. Every
// request has a transfer time-out; log lines never carry a password, MQTT password or token.
// Answers are handled in the order they finish. An answer above kLargeAnswerBytes is parsed, and
// its wire record made, on the global thread pool, so that the GUI thread goes on meanwhile.
class DeviceProtocolService : public QObject
{
    Q_OBJECT
public:
    using SuccessCallback = std::function<void(const QJsonObject&)>;
    using ErrorCallback = std::function<void(const DeviceProtocolError&)>;
    using BinarySuccessCallback = std::function<void(const QByteArray&, const QString&)>;
    using ResultCallback = std::function<void(bool, const QString&)>;

    // The clock answers small JSON objects within a few seconds; an image file or an upload
    // takes longer on its slow Wi-Fi. A request fails when no byte moves for its stall time
    // (kRequestTimeoutMs, kTransferTimeoutMs) and, however slowly bytes keep trickling in, when
    // its whole deadline has passed.
    static constexpr int kRequestTimeoutMs = 10000;
    static constexpr int kTransferTimeoutMs = 60000;
    static constexpr int kRequestDeadlineMs = 20000;
    static constexpr int kTransferDeadlineMs = 180000;
    struct Timing
    {
        HttpDoor::Times request = HttpDoor::Times().withStall(kRequestTimeoutMs).withDeadline(kRequestDeadlineMs);
        HttpDoor::Times transfer = HttpDoor::Times().withStall(kTransferTimeoutMs).withDeadline(kTransferDeadlineMs);
    };
    static constexpr int kDefaultPort = 8080;
    // No answer of the clock is larger (a DIY picture has a cap of its own, far lower): a longer body is
    // cut off before it fills memory, and the request fails. The reply's read buffer holds at
    // most this much and a little room, so the network thread stops reading from the socket
    // there even while the GUI thread is busy.
    static constexpr qint64 kMaxBodyBytes = qint64(20) << 20;
    static constexpr qint64 kLargeAnswerBytes = qint64(64) << 10;

    explicit DeviceProtocolService(QObject* parent = nullptr);

    void setDeviceHost(const QString& host, int port);
    // The requests' times (Timing's defaults unless set); applies to requests sent afterwards.
    void setTiming(const Timing& timing) { m_timing = timing; }
    Timing timing() const { return m_timing; }
    int devicePort() const { return m_port; }
    bool isHostSet() const { return !m_host.isEmpty(); }
    QString buildUrl(const QString& path) const;

    void getRequest(const QString& path, const QString& apiName, const SuccessCallback& onSuccess,
                    const ErrorCallback& onError);
    void getRequest(const QString& path, const QUrlQuery& query, const QString& apiName,
                    const SuccessCallback& onSuccess, const ErrorCallback& onError);
    // maxBytes: the largest answer taken; a longer one fails as too large.
    void getRequestBinary(const QString& path, const QUrlQuery& query, const QString& apiName,
                          const BinarySuccessCallback& onSuccess, const ErrorCallback& onError,
                          qint64 maxBytes = kMaxBodyBytes);
    void postRequest(const QString& path, const QJsonObject& body, const QString& apiName,
                     const QString& contentType, const SuccessCallback& onSuccess, const ErrorCallback& onError);
    void postPlainText(const QString& path, const QString& text, const QString& apiName,
                       const SuccessCallback& onSuccess, const ErrorCallback& onError);
    void postEmpty(const QString& path, const QString& apiName, const SuccessCallback& onSuccess,
                   const ErrorCallback& onError);

    static bool parseResponse(const QByteArray& body, DeviceProtocolError& error, QJsonObject& result,
                              bool requireCode);

    void probeServerReady(quint64 probeToken, int timeoutMs);
    void cancelPendingRequests();

    void getBaseInfo();
    void setSn(const QString& sn);
    void getConfig();
    void setConfig(const DeviceGlobalConfig& config, ResultCallback callback = {});
    void getSettingsInfo();
    void setWifiConfig(const DeviceWifiConfig& config);
    void getSocial();
    void setSocial(const DeviceSocialConfig& config, ResultCallback callback = {});
    void setSocial(const QJsonObject& body, ResultCallback callback = {});
    void getCalendar();
    void setCalendar(const DeviceCalendarConfig& config, ResultCallback callback = {});
    void setCalendar(const QJsonObject& body, ResultCallback callback = {});
    void getToolsConfig();
    void setToolsConfig(const DeviceToolsConfig& config, ResultCallback callback = {});
    void setToolsConfig(const QJsonObject& body, ResultCallback callback = {});
    void getDiyImages();
    void getDiyFile(int index);
    // The callback, when given, learns the outcome after diyImagesSetResult.
    void setDiyImages(const QList<DeviceDiyImageItem>& images, const QList<int>& imageOrder,
                      ResultCallback callback = {});
    void setDiyImages(const QList<DeviceDiyImageItem>& images) { setDiyImages(images, {}); }
    void deleteDiyImages(const QList<int>& indices, const QList<int>& imageOrder);
    void deleteDiyImages(const QList<int>& indices) { deleteDiyImages(indices, {}); }
    void setDiyImageEnable(const QList<std::pair<int, bool>>& items, const QList<int>& imageOrder);
    void setDiyImageEnable(const QList<std::pair<int, bool>>& items) { setDiyImageEnable(items, {}); }
    void setDiyImageEnable(bool enable);
    void setDiyImageOrder(const QList<int>& imageOrder);
    void switchApp(const QString& type, int index);
    void getMqttConfig();
    void setMqttConfig(const DeviceMqttConfig& config, ResultCallback callback = {});
    void setBluetooth(bool enable);
    void checkUpdate();
    void startUpdate(const QString& downloadUrl, const QString& md5, int size);
    void resetConfig();

signals:
    void requestError(const QString& apiName, const DeviceProtocolError& error);
    void networkError(const QString& apiName, const QString& errorMsg);
    void serverProbeSucceeded(quint64 probeToken, const DeviceBaseInfo& baseInfo);
    void serverProbeFailed(quint64 probeToken, const QString& error);
    void baseInfoReceived(const DeviceBaseInfo& info);
    void snSetResult(bool success, const QString& sn, const QString& message);
    void configReceived(const DeviceGlobalConfig& config);
    void configSetResult(bool success, const QString& message);
    void settingsInfoReceived(const QJsonObject& info);
    void wifiConfigSetResult(bool success, const QString& message);
    void socialReceived(const DeviceSocialConfig& config);
    void socialSetResult(bool success, const QString& message);
    void calendarReceived(const DeviceCalendarConfig& config);
    void calendarSetResult(bool success, const QString& message);
    void diyImagesReceived(const DeviceDiyImageInfos& imgInfos);
    void diyImagesSetResult(bool success, const QString& message, const QList<DeviceDiyImageResult>& results);
    void diyFileReceived(int index, const QByteArray& data, const QString& format);
    // The "/diyFile" request of that index failed (before requestError names it).
    void diyFileFailed(int index, const DeviceProtocolError& error);
    void toolsConfigReceived(const DeviceToolsConfig& config);
    void toolsConfigSetResult(bool success, const QString& message);
    void switchAppResult(bool success, const QString& message);
    void mqttConfigReceived(const DeviceMqttConfig& config);
    void mqttConfigSetResult(bool success, const QString& message);
    void bluetoothSetResult(bool success, const QString& message);
    void firmwareUpdateInfoReceived(const DeviceFirmwareInfo& info);
    void updateStarted(bool success, const QString& message);
    void resetConfigResult(bool success, const QString& message);

private:
    // What a finished answer's body became: made on any thread, handed over on the service's.
    struct ParsedAnswer
    {
        bool ok = false;
        DeviceProtocolError error;
        QJsonObject object;
        // The wire record made from the object, when the request asked for one.
        QVariant record;
    };
    // Makes a wire record from an answer's object; runs on any thread.
    using Convert = std::function<QVariant(const QJsonObject&)>;
    using Parse = std::function<ParsedAnswer(const QByteArray&)>;
    using AnswerCallback = std::function<void(const ParsedAnswer&)>;
    struct Delivery
    {
        quint64 id = 0;
        bool ready = false;
        std::function<void()> deliver;
    };

    // A GET whose answer becomes a wire record; a failure is reported as requestError.
    void getRecord(const QString& path, const QString& apiName, const Convert& convert,
                   const std::function<void(const QVariant&)>& onRecord);
    void getJson(const QString& path, const QString& apiName, const Convert& convert, const AnswerCallback& onAnswer,
                 const ErrorCallback& onError);
    // Queues the handling of one finished answer behind those that finished before it. The body
    // is parsed here, or on the thread pool when it is large; deliver runs on this thread.
    void deliverInOrder(const QByteArray& body, const Parse& parse, const AnswerCallback& deliver);
    void deliverInOrder(const std::function<void()>& deliver);
    void settle(quint64 id, std::function<void()> deliver);
    QNetworkReply* send(const QString& path, const QUrlQuery* query, const QByteArray* body,
                        const QString& contentType, const HttpDoor::Times& times, qint64 maxBytes = kMaxBodyBytes);
    bool refuseWithoutHost(const QString& apiName, const ErrorCallback& onError);
    // The failure text of a reply that failed, or an empty text.
    static QString failure(QNetworkReply* reply);
    // The same in the window's words.
    static QString shownFailure(QNetworkReply* reply);
    void finishJson(QNetworkReply* reply, bool requireCode, const QString& apiName, const Convert& convert,
                    const AnswerCallback& onSuccess, const ErrorCallback& onError);
    void finishBinary(QNetworkReply* reply, const QString& apiName, const BinarySuccessCallback& onSuccess,
                      const ErrorCallback& onError);
    void postDiyImages(const QJsonObject& body, const ResultCallback& callback = {});
    // A set operation's common handlers: result signal with the reply's message or the default,
    // then the callback.
    void postWithResult(const QString& path, const QJsonObject& body, const QString& apiName,
                        const QString& defaultMessage, void (DeviceProtocolService::*signal)(bool, const QString&),
                        const ResultCallback& callback);

    QNetworkAccessManager* m_networkManager = nullptr;
    Timing m_timing;
    QString m_host;
    int m_port = kDefaultPort;
    QList<Delivery> m_deliveries;
    quint64 m_lastDelivery = 0;
};
