#pragma once

#include "apierror.h"
#include "cloudrecords.h"
#include "tikorarequestprotocol.h"

#include <citydatabasepackageinfo.h>
#include <httpdoor.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The desk clock module's client of the cloud API. Every operation returns at once; its outcome
// arrives as exactly one signal (check and sealing failures before the call returns). Requests
// are independent: nothing is queued, cached or retried. Neither headers nor bodies are logged.
class ApiService : public QObject
{
    Q_OBJECT
public:
    using Headers = QMap<QString, QString>;
    using ObjectCallback = std::function<void(const QJsonObject&)>;
    using ArrayCallback = std::function<void(const QJsonArray&)>;
    using StringCallback = std::function<void(const QString&)>;
    using ErrorCallback = std::function<void(const ApiError&)>;

    // A request with no byte for the stall time, or not whole by the deadline however its bytes
    // trickle in, fails as a network error. The cloud answers at once or not at all: its stall
    // time is half a web service's.
    static constexpr HttpDoor::Times kTransferTimes = HttpDoor::kServiceTimes.withStall(15000);
    static constexpr int kTransferTimeoutMs = kTransferTimes.stallMs;
    static constexpr int kTransferDeadlineMs = kTransferTimes.deadlineMs;
    void setTransferTimes(const HttpDoor::Times& times) { m_times = times; }
    static constexpr qint64 kMaxBodyBytes = qint64(20) << 20;

    explicit ApiService(QObject* parent = nullptr);

    // The cloud API base ("…/api"); from the settings unless set. A base that is not https (or
    // http on a loopback host) is refused and the current one kept.
    QString baseUrl() const { return m_baseUrl; }
    bool setBaseUrl(const QString& baseUrl);

    void get(const QString& url, const Headers& headers, const ObjectCallback& onSuccess, const ErrorCallback& onError);
    void get(const QString& url, const ObjectCallback& onSuccess, const ErrorCallback& onError);
    void post(const QString& url, const Headers& headers, const QByteArray& body, const ObjectCallback& onSuccess,
              const ErrorCallback& onError);
    void postArray(const QString& url, const Headers& headers, const QByteArray& body, const ArrayCallback& onSuccess,
                   const ErrorCallback& onError);
    void getStringData(const QString& url, const StringCallback& onSuccess, const ErrorCallback& onError);

    static Headers buildSignHeaders(const QString& version, const QString& deviceSn);
    static QString generateSignToken(const QString& version, const QString& timestamp, const QString& deviceSn);

    void fetchWeiboTokenInfo(const QString& token, const QString& version, const QString& deviceSn);
    void fetchWeiboAuthorizeUrl();
    void fetchFollowerInfo(const FollowerRequest& req, const QString& version, const QString& deviceSn);
    void fetchWeatherInfo(const WeatherRequest& req, const QString& version, const QString& deviceSn);
    void fetchCalDavEvents(const CalDavRequest& req, const QString& version, const QString& deviceSn);
    void fetchWebCalEvents(const WebCalRequest& req, const QString& version, const QString& deviceSn);
    void fetchFirmwareUpdateEvents(const std::shared_ptr<FirmwareCheckRequest>& req);
    void checkCityDatabaseUpdate();

    static QList<CalendarEvent> parseCalendarEvents(const QJsonArray& array);
    static ApiError buildEncryptionError();

signals:
    void weiboTokenInfoReceived(const QString& token, const TokenRemoteInfo& info);
    void weiboTokenInfoFetchFailed(const QString& token, const QString& errorMsg);
    void weiboAuthorizeUrlReceived(const QString& url);
    void weiboAuthorizeUrlFetchFailed(const ApiError& error);
    void followerInfoReceived(const FollowerRequest& req, const FollowerInfo& info);
    void followerInfoFetchFailed(const FollowerRequest& req, const ApiError& error);
    void weatherInfoReceived(const WeatherRequest& req, const WeatherInfo& info);
    void weatherInfoFetchFailed(const WeatherRequest& req, const ApiError& error);
    void calDavEventsReceived(const CalDavRequest& req, const QList<CalendarEvent>& events);
    void calDavEventsFetchFailed(const CalDavRequest& req, const ApiError& error);
    void webCalEventsReceived(const WebCalRequest& req, const QList<CalendarEvent>& events);
    void webCalEventsFetchFailed(const WebCalRequest& req, const ApiError& error);
    void updateEventsReceived(const std::shared_ptr<FirmwareCheckRequest>& req, const UpdateResult& events);
    void updateEventsFetchFailed(const std::shared_ptr<FirmwareCheckRequest>& req, const ApiError& error);
    void cityDatabasePackageReceived(const CityDatabasePackageInfo& packageInfo);
    void cityDatabaseUpdateFinished(bool updated);
    void requestError(const QString& apiName, const QString& errorMsg);

private:
    enum class DataKind { Object, Array, String };
    struct Handlers
    {
        ObjectCallback onObject;
        ArrayCallback onArray;
        StringCallback onString;
        ErrorCallback onError;
    };
    void send(const QString& url, const Headers& headers, const QByteArray* body, DataKind kind, Handlers handlers);
    static void handleReply(QNetworkReply* reply, DataKind kind, const Handlers& handlers);
    static ApiError buildApiError(QNetworkReply* reply);
    static QString errorMessageFromRoot(const QJsonObject& root);

    // Sign, seal and post; the sealing failure goes to onError before this returns.
    template <typename Request>
    void postSealed(const Request& request, const QString& version, const QString& deviceSn, bool array,
                    const ObjectCallback& onObject, const ArrayCallback& onArray, const ErrorCallback& onError);

    QNetworkAccessManager* m_manager = nullptr;
    HttpDoor::Times m_times = kTransferTimes;
    QString m_baseUrl;
};
