#pragma once

#include "countly.h"

#include <pendingwrites.h>

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <map>
#include <string>

namespace cly {

struct UserInfo
{
    UserInfo() = default;
    UserInfo(std::string name, std::string email, std::string phone, std::string uid)
        : name(std::move(name)), email(std::move(email)), phone(std::move(phone)),
          uid(std::move(uid))
    {
    }
    std::string name;
    std::string email;
    std::string phone;
    std::string uid;
};

struct AppInfo
{
    std::string deviceId;
    std::string osName;
    std::string osVersion;
    std::string deviceType;
    std::string screenResolution;
    std::string appVersion;
    std::string localeCode;
    std::string country;
};

enum MarketplaceDownloadType { Plugin = 0, Profile = 1, Icon = 2 };

// Usage analytics of the application. Every call that may block on the client library runs on
// one private worker thread, in the order the calls were made; with analytics switched off
// nothing is stored or sent.
class Analytics
{
public:
    static Analytics &getInstance();

    // An analytics object over the given client (the process-wide one is over
    // Countly::getInstance()).
    explicit Analytics(Countly &sdk);
    ~Analytics();
    Analytics(const Analytics &) = delete;
    Analytics &operator=(const Analytics &) = delete;

    void init(const std::string &appVersion, bool enabled);
    void enterApp();
    void loadAccount();
    void setUserInfo(const std::string &name, const std::string &email, const std::string &phone,
                     const std::string &uid);
    void recordDeviceCount();
    void recordDeviceBind(const std::string &serial, const std::string &deviceType);
    void recordMarketplaceDownload(int productId, const std::string &serial,
                                   MarketplaceDownloadType type);
    void recordProfileUse(const std::string &profileName);
    void recordSmallWindowSettings(int mode);
    void recordActionRingStatus(const QString &serial, bool on);
    void recordActionSet(const std::string &actionId, const std::string &action,
                         const std::string &param);
    void recordActionCall(const std::string &actionId, const std::string &action,
                          const std::string &param);
    void recordCrashReport(const QString &appId, const QString &reportId);
    void destroy();
    bool checkRequiredFields() const;

    // The country code of a locale name: the part after the one "_" (or "-") of a two-part
    // name, otherwise the whole name.
    static std::string countryCodeFromLocaleName(const QString &name);
    // The serials reported by "device_count": empty entries and the placeholder deck removed,
    // repeats dropped, order kept.
    static QStringList countedDeviceSerials(const QStringList &devices);
    // The crash-report reference address for a report.
    static QString crashReportAddress(const QString &webSite, const QString &appId,
                                      const QString &reportId);
    // "t-cly.db" in the application data root.
    static QString databasePath();

private:
    void addCommonProperties(Event &event) const;
    void asyncStart();
    void asyncStop();
    void asyncAddEvent(Event &event);
    void asyncSetUser(std::map<std::string, std::string> &user);
    // What was handed to the worker is in the local store before the program ends, however it
    // ends: posting ends, and the worker is waited for within kEndWaitMs.
    void writeHandedRecords();

    // The most the program's end waits for the worker's records.
    static constexpr int kEndWaitMs = 1000;

    Countly &m_countly;
    mutable QMutex m_userMutex;
    UserInfo m_userInfo;
    std::atomic<bool> m_enabled{false};
    AppInfo m_appInfo;
    QThreadPool m_threadPool;
    // Last, so that it goes first.
    PendingWrites::Registration m_atEnd;
};

} // namespace cly
