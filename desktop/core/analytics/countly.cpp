#include "countly.h"

#include "analyticslog.h"

#include <httpdoor.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

#include <deque>

namespace cly {

namespace {
// The server's answer is not read, only its status: a short JSON word is all it sends.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}
} // namespace

Event::Event(const std::string &key, std::size_t count) : m_key(key), m_count(count) {}

void Event::addSegmentation(const std::string &key, const std::string &value)
{
    m_segmentation[key] = value;
}

void Event::addSegmentation(const std::string &key, const char *value)
{
    m_segmentation[key] = std::string(value ? value : "");
}

void Event::addSegmentation(const std::string &key, std::int64_t value)
{
    m_segmentation[key] = value;
}

void Event::addSegmentation(const std::string &key, int value)
{
    m_segmentation[key] = static_cast<std::int64_t>(value);
}

nlohmann::json Event::serialize() const
{
    nlohmann::json object = {{"key", m_key}, {"count", m_count}};
    if (!m_segmentation.empty())
        object["segmentation"] = m_segmentation;
    return object;
}

void CrashModule::recordException(const std::string &title, const std::string &stackTrace,
                                  bool fatal,
                                  const std::map<std::string, std::string> &crashMetrics,
                                  const std::map<std::string, std::string> &segmentation)
{
    nlohmann::json crash = {{"_name", title},
                            {"_error", stackTrace},
                            {"_nonfatal", !fatal},
                            {"_custom", segmentation}};
    for (const auto &entry : crashMetrics)
        crash[entry.first] = entry.second;
    m_owner.addRequest({{"kind", "crash"}, {"crash", crash}});
}

Countly &Countly::getInstance()
{
    static Countly instance;
    return instance;
}

Countly::Countly() : m_crash(*this) {}

Countly::~Countly() = default;

void Countly::alwaysUsePost(bool value)
{
    QMutexLocker lock(&m_mutex);
    m_usePost = value;
}

void Countly::setDeviceID(const std::string &deviceId, bool)
{
    QMutexLocker lock(&m_mutex);
    m_deviceId = deviceId;
}

void Countly::setSalt(const std::string &salt)
{
    QMutexLocker lock(&m_mutex);
    m_salt = salt;
}

void Countly::enableManualSessionControl()
{
    QMutexLocker lock(&m_mutex);
    m_manualSessions = true;
}

void Countly::setDatabasePath(const std::string &path)
{
    QMutexLocker lock(&m_mutex);
    m_databasePath = path;
}

// Events are written one request each; batching thresholds and timers have nothing to tune.
void Countly::setEventsToRQThreshold(int) {}
void Countly::setAutomaticSessionUpdateInterval(unsigned short) {}
void Countly::setMaxRQProcessingBatchSize(unsigned int) {}
void Countly::setUpdateInterval(unsigned long) {}

void Countly::setPostTimeout(int ms)
{
    QMutexLocker lock(&m_mutex);
    // A post without a time would wait for ever.
    m_postTimeoutMs = ms > 0 ? ms : kPostTimeoutMs;
}

void Countly::setMaxRequestQueueSize(unsigned int size)
{
    QMutexLocker lock(&m_mutex);
    m_maxQueue = size > 0 ? size : 1;
}

void Countly::setMetrics(const std::string &os, const std::string &osVersion,
                         const std::string &device, const std::string &resolution,
                         const std::string &carrier, const std::string &appVersion)
{
    QMutexLocker lock(&m_mutex);
    m_metrics = {{"_os", os},          {"_os_version", osVersion}, {"_device", device},
                 {"_resolution", resolution}, {"_carrier", carrier}, {"_app_version", appVersion}};
}

void Countly::setLocation(const std::string &countryCode, const std::string &city,
                          const std::string &gpsCoordinates, const std::string &ipAddress)
{
    QMutexLocker lock(&m_mutex);
    m_location = {{"country_code", countryCode},
                  {"city", city},
                  {"location", gpsCoordinates},
                  {"ip_address", ipAddress}};
}

bool Countly::start(const std::string &appKey, const std::string &serverAddress, int port, bool,
                    std::string *error)
{
    QMutexLocker lock(&m_mutex);
    if (m_started)
        return true;
    if (!m_databasePath.empty()) {
        const QString path = QString::fromStdString(m_databasePath);
        const QFileInfo info(path);
        QFile file(path);
        if (!QDir().mkpath(info.absolutePath()) || !file.open(QIODevice::Append)) {
            if (error)
                *error = "cannot open the event store " + m_databasePath;
            return false;
        }
        file.close();
        m_storedRecords = 0;
        if (file.open(QIODevice::ReadOnly)) {
            while (!file.atEnd()) {
                if (!file.readLine().trimmed().isEmpty())
                    ++m_storedRecords;
            }
        }
    }
    m_serverUrl.clear();
    if (!serverAddress.empty()) {
        QUrl url(QString::fromStdString(serverAddress));
        if (!url.isValid() || (url.scheme() != QLatin1String("https")
                               && url.scheme() != QLatin1String("http"))) {
            if (error)
                *error = "invalid server address " + serverAddress;
            return false;
        }
        if (port > 0)
            url.setPort(port);
        url.setPath(url.path() + QStringLiteral("/i"));
        m_serverUrl = url.toString();
    }
    m_appKey = appKey;
    m_started = true;
    return true;
}

void Countly::stop()
{
    QMutexLocker lock(&m_mutex);
    m_started = false;
}

void Countly::endPosting()
{
    QMutexLocker lock(&m_mutex);
    m_postingEnded = true;
    // Told on its own thread, which waits for it in a loop; it is not deleted before it is let go
    // here, under the lock.
    if (m_posting)
        QMetaObject::invokeMethod(m_posting, &QNetworkReply::abort, Qt::QueuedConnection);
}

bool Countly::isStarted() const
{
    QMutexLocker lock(&m_mutex);
    return m_started;
}

void Countly::addEvent(const Event &event)
{
    addRequest({{"kind", "event"}, {"events", nlohmann::json::array({event.serialize()})}});
}

void Countly::setUserDetails(const std::map<std::string, std::string> &details)
{
    addRequest({{"kind", "user_details"}, {"user_details", details}});
}

void Countly::addRequest(const nlohmann::json &request)
{
    nlohmann::json record = request;
    QString server;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_started)
            return;
        record["timestamp"] = nowMs();
        record["device_id"] = m_deviceId;
        appendToStore(record);
        server = m_postingEnded ? QString() : m_serverUrl;
    }
    if (!server.isEmpty())
        post(record);
}

bool Countly::appendToStore(const nlohmann::json &record)
{
    if (m_databasePath.empty())
        return true;
    QFile file(QString::fromStdString(m_databasePath));
    if (!file.open(QIODevice::Append)) {
        qCWarning(lcAnalytics) << "Cannot write the event store" << file.fileName();
        return false;
    }
    const std::string line = record.dump() + "\n";
    file.write(line.data(), qint64(line.size()));
    file.close();
    if (++m_storedRecords > m_maxQueue)
        trimStore();
    return true;
}

// Keeps the newest records when the store grows past the queue limit.
void Countly::trimStore()
{
    const QString path = QString::fromStdString(m_databasePath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::deque<QByteArray> lines;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.trimmed().isEmpty())
            continue;
        lines.push_back(line);
        if (lines.size() > m_maxQueue)
            lines.pop_front();
    }
    file.close();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &line : lines)
        out.write(line);
    if (out.commit())
        m_storedRecords = lines.size();
}

bool Countly::post(const nlohmann::json &record)
{
    std::string appKey, salt, deviceId;
    QString server;
    nlohmann::json metrics, location;
    int timeoutMs = 0;
    {
        QMutexLocker lock(&m_mutex);
        timeoutMs = m_postTimeoutMs;
        appKey = m_appKey;
        salt = m_salt;
        deviceId = m_deviceId;
        server = m_serverUrl;
        metrics = m_metrics;
        location = m_location;
    }
    // Form encoding: every byte outside the unreserved set is escaped, so a "+" or "&" inside
    // a value (an e-mail address, a profile name) reaches the server as written.
    QByteArray body;
    const auto addField = [&body](const char *name, const std::string &value) {
        if (!body.isEmpty())
            body += '&';
        body += name;
        body += '=';
        body += QUrl::toPercentEncoding(QString::fromStdString(value));
    };
    addField("app_key", appKey);
    addField("device_id", deviceId);
    addField("timestamp", std::to_string(record.value("timestamp", qint64(0))));
    addField("metrics", metrics.dump());
    for (const char *field : {"events", "user_details", "crash"}) {
        if (record.contains(field))
            addField(field, record[field].dump());
    }
    if (location.contains("country_code"))
        addField("country_code", location["country_code"].get<std::string>());
    if (!salt.empty()) {
        const QByteArray sum = QCryptographicHash::hash(body + QByteArray::fromStdString(salt),
                                                        QCryptographicHash::Sha256)
                                   .toHex();
        body += "&checksum256=" + sum;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(server)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // The door ends the post by its time, however the server answers: the post's time is both its
    // stall time and its deadline.
    const HttpDoor::Times times = HttpDoor::Times().withStall(timeoutMs).withDeadline(timeoutMs);
    QNetworkReply *reply = HttpDoor::post(&manager, request, body, HttpDoor::serviceAnswer(kMaxAnswerBytes, times));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    bool ended = false;
    {
        QMutexLocker lock(&m_mutex);
        ended = m_postingEnded;
        if (!ended)
            m_posting = reply;
    }
    if (ended)
        reply->abort();
    if (!reply->isFinished())
        loop.exec();
    {
        QMutexLocker lock(&m_mutex);
        m_posting = nullptr;
    }
    bool ok = false;
    if (HttpDoor::isStalled(reply) || HttpDoor::isPastDeadline(reply)) {
        qCWarning(lcAnalytics) << "Analytics request timed out" << server;
    } else if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcAnalytics) << "Analytics request failed" << reply->errorString();
    } else {
        ok = true;
    }
    delete reply;
    return ok;
}

} // namespace cly
