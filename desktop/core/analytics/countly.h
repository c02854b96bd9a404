#pragma once

// The analytics client library the application reports to. It keeps every request in a local
// store (one JSON record per line in the database file) and, when a server address is
// configured, posts each request to that server as well.

#include <nlohmann/json.hpp>

#include <QMutex>
#include <QString>

class QNetworkReply;

#include <cstdint>
#include <map>
#include <string>

namespace cly {

// One counted event with its segmentation (text or whole-number values).
class Event
{
public:
    Event(const std::string &key, std::size_t count);

    // Setting a key that is already present replaces its value.
    void addSegmentation(const std::string &key, const std::string &value);
    void addSegmentation(const std::string &key, const char *value);
    void addSegmentation(const std::string &key, std::int64_t value);
    void addSegmentation(const std::string &key, int value);

    const std::string &key() const { return m_key; }
    std::size_t count() const { return m_count; }
    const nlohmann::json &segmentation() const { return m_segmentation; }
    nlohmann::json serialize() const;

private:
    std::string m_key;
    std::size_t m_count = 1;
    nlohmann::json m_segmentation = nlohmann::json::object();
};

class Countly;

class CrashModule
{
public:
    explicit CrashModule(Countly &owner) : m_owner(owner) {}
    void recordException(const std::string &title, const std::string &stackTrace, bool fatal,
                         const std::map<std::string, std::string> &crashMetrics,
                         const std::map<std::string, std::string> &segmentation);

private:
    Countly &m_owner;
};

class Countly
{
public:
    static Countly &getInstance();

    // One post may move nothing for this long, and ends by then however its answer trickles in.
    static constexpr int kPostTimeoutMs = 10000;

    Countly();
    ~Countly();
    Countly(const Countly &) = delete;
    Countly &operator=(const Countly &) = delete;

    void alwaysUsePost(bool value);
    void setDeviceID(const std::string &deviceId, bool sameUser);
    void setSalt(const std::string &salt);
    void enableManualSessionControl();
    void setDatabasePath(const std::string &path);
    void setEventsToRQThreshold(int threshold);
    void setAutomaticSessionUpdateInterval(unsigned short seconds);
    void setMaxRequestQueueSize(unsigned int size);
    // Applies to posts sent afterwards.
    void setPostTimeout(int ms);
    void setMaxRQProcessingBatchSize(unsigned int size);
    void setUpdateInterval(unsigned long milliseconds);
    void setMetrics(const std::string &os, const std::string &osVersion, const std::string &device,
                    const std::string &resolution, const std::string &carrier,
                    const std::string &appVersion);
    void setLocation(const std::string &countryCode, const std::string &city,
                     const std::string &gpsCoordinates, const std::string &ipAddress);

    // Opens the local store and begins accepting requests. An empty server address keeps
    // everything local. False (with the reason in error) when the store cannot be opened.
    bool start(const std::string &appKey, const std::string &serverAddress, int port,
               bool startThread, std::string *error = nullptr);
    void stop();
    bool isStarted() const;
    // From now on requests are kept in the local store only, and a post under way ends at once:
    // the program ends, and what it still records waits for no server.
    void endPosting();

    void addEvent(const Event &event);
    void setUserDetails(const std::map<std::string, std::string> &details);
    CrashModule &crash() { return m_crash; }

private:
    friend class CrashModule;
    void addRequest(const nlohmann::json &record);
    bool appendToStore(const nlohmann::json &record);
    void trimStore();
    bool post(const nlohmann::json &record);

    mutable QMutex m_mutex;
    CrashModule m_crash;
    bool m_started = false;
    bool m_postingEnded = false;
    QNetworkReply *m_posting = nullptr; // the post under way, on the thread that posts it
    bool m_usePost = false;
    bool m_manualSessions = false;
    std::string m_deviceId;
    std::string m_salt;
    std::string m_databasePath;
    std::string m_appKey;
    QString m_serverUrl;
    unsigned int m_maxQueue = 1000;
    int m_postTimeoutMs = kPostTimeoutMs;
    std::size_t m_storedRecords = 0;
    nlohmann::json m_metrics = nlohmann::json::object();
    nlohmann::json m_location = nlohmann::json::object();
};

} // namespace cly
