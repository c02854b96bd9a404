#pragma once

#include "protocol_types.h"
#include "updatecheckresult.h"

#include <httpdoor.h>

#include <QObject>
#include <QString>
#include <replyfailure.h>
#include <QVariantList>
#include <QVariantMap>

class HttpClient;
class QNetworkReply;

// One parsed device answer; it succeeds exactly when code is 200. message is the clock's own, empty
// when it refused without one.
struct ApiResponse
{
    int code = 200;
    QString message;
    QVariantMap data;
    QVariantList results;

    // What a signal of the answer carries: the clock's message when it took the request, else the
    // refusal in the window's words, with the clock's code and its message after it.
    QString outcome() const;
};

// Client of one desk clock's LAN HTTP API (JSON over HTTP). Users create one per task and delete
// it with deleteLater when the task ends: every request ends with requestFinished, or with one
// requestError and one networkError.
class ProtocolClient : public QObject
{
    Q_OBJECT
public:
    using ApiResponse = ::ApiResponse;
    static constexpr qint64 kMaxAnswerBytes = qint64(1) << 20;
    explicit ProtocolClient(QObject *parent = nullptr);

    // The clock's base address, "http://<ip>:<port>".
    void setDeviceIp(const QString &ip, int port);
    QString baseUrl() const { return m_baseUrl; }
    // Milliseconds a request may take before it fails.
    void setRequestTimeout(int ms);

    QString buildUrl(const QString &path) const;
    // The URL with one query item; the value is percent-encoded, so a name cannot add items or
    // change the path.
    QString buildUrlWithParam(const QString &path, const QString &key, const QString &value) const;

    void get(const QString &path);
    void post(const QString &path, const QVariantMap &data);
    void postEmpty(const QString &path);

    void setBluetooth(bool enable);
    void setWifiConfig(const QString &ssid, const QString &password);

    void getGlobalConfig();
    void setGlobalConfig(const GlobalConfig &config);
    void getSocialConfig();
    void setSocialConfig(const SocialConfig &config);
    void getCalendarConfig();
    void setCalendarConfig(const CalendarConfig &config);
    void getDIYImages();
    void uploadDIYImages(const QList<DIYImage> &images);
    void getAppOrder();
    void setAppOrder(const AppOrderConfig &config);
    void getToolsConfig();
    void setToolsConfig(const ToolsConfig &config);
    void getMQTTConfig();
    void setMQTTConfig(const MQTTConfig &config);
    void getDeviceInfo();
    void createOrUpdateCustomApp(const CustomAppConfig &config);
    void deleteCustomApp(const QString &name);
    void getCustomAppList();

    // Firmware: the request that makes the clock fetch the images the cloud's check offered
    // (the desk clock module's check, TikoraLocale::checkFirmware).
    void checkUpdate();
    // With no complete entry to send, ends with networkError and sends nothing.
    void startUpdate(const UpdateCheckResult &result);
    void startUpdate(const UpdateRequest &request);

    static ApiResponse parseResponse(const QByteArray &body);

    // What ended the request of the last networkError, for the window to tell in its language;
    // Kind::None when no reply failed (no address set, nothing to update). networkError's text
    // is the client's own, for logs.
    ReplyFailure lastFailure() const { return m_lastFailure; }

signals:
    void globalConfigReceived(const GlobalConfig &config);
    void globalConfigSaved(bool success, const QString &message);
    void socialConfigReceived(const SocialConfig &config);
    void socialConfigSaved(bool success, const QString &message);
    void calendarConfigReceived(const CalendarConfig &config);
    void calendarConfigSaved(bool success, const QString &message);
    void diyImagesReceived(const QList<DIYImage> &images);
    void diyImagesUploaded(const QList<DIYImageResult> &results, bool success, const QString &message);
    void appOrderReceived(const AppOrderConfig &config);
    void appOrderSaved(bool success, const QString &message);
    void toolsConfigReceived(const ToolsConfig &config);
    void toolsConfigSaved(bool success, const QString &message);
    void mqttConfigReceived(const MQTTConfig &config);
    void mqttConfigSaved(bool success, const QString &message);
    void deviceInfoReceived(const Device_Info &info);
    void customAppSaved(bool success, const QString &message);
    void customAppDeleted(bool success, const QString &message);
    void customAppListReceived(const QStringList &appNames, int count);
    void requestFinished(QByteArray body, int status);
    void requestError(QString message, int code);
    void networkError(QString message);
    void updateStarted(bool success, QString message);

public slots:
    void handleResponse(QNetworkReply *reply, const QByteArray &data, int statusCode);
    void handleError(const QString &message, int code);

private:
    void handleGlobalConfigResponse(const ApiResponse &response);
    void handleSocialConfigResponse(const ApiResponse &response);
    void handleCalendarConfigResponse(const ApiResponse &response);
    void handleDIYImagesResponse(const ApiResponse &response);
    void handleDIYUploadResponse(const ApiResponse &response);
    void handleAppOrderResponse(const ApiResponse &response);
    void handleToolsConfigResponse(const ApiResponse &response);
    void handleMQTTConfigResponse(const ApiResponse &response);
    void handleDeviceInfoResponse(const ApiResponse &response);
    void handleCustomAppResponse(const ApiResponse &response, const QString &appName);
    void handleCustomListResponse(const ApiResponse &response);
    void postCustomApp(const char *what, const QString &name, const QVariantMap &body);

    HttpClient *m_http = nullptr;
    QString m_baseUrl;
    ReplyFailure m_lastFailure;
};
