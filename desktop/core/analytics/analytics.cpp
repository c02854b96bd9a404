#include "analytics.h"

#include "analyticslog.h"
#include "common.h"
#include "devicemanager.h"
#include "osutils.h"
#include "shellcontext.h"

#include <QJsonObject>
#include <QLocale>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcAnalytics, "tavelo.analytics")

// Deployment settings of the analytics service; empty values keep analytics local.
#ifndef TAVELO_ANALYTICS_APP_KEY
#define TAVELO_ANALYTICS_APP_KEY ""
#endif
#ifndef TAVELO_ANALYTICS_SERVER
#define TAVELO_ANALYTICS_SERVER ""
#endif
#ifndef TAVELO_ANALYTICS_SALT
#define TAVELO_ANALYTICS_SALT ""
#endif
#ifndef TAVELO_WEBSITE_URL
#define TAVELO_WEBSITE_URL ""
#endif

namespace cly {

namespace {
constexpr int kAnalyticsPort = 443;
const char kPlaceholderDeck[] = "20GBQ310";

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}
} // namespace

Analytics &Analytics::getInstance()
{
    static Analytics instance(Countly::getInstance());
    return instance;
}

Analytics::Analytics(Countly &sdk)
    : m_countly(sdk), m_atEnd(PendingWrites::Stage::Queues, [this] { writeHandedRecords(); })
{
}

Analytics::~Analytics()
{
    m_threadPool.waitForDone();
}

QString Analytics::databasePath()
{
    QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    root = root.left(root.lastIndexOf(QLatin1Char('/')) + 1);
    return root + QStringLiteral("Tavelo/TaveloDeck/t-cly.db");
}

std::string Analytics::countryCodeFromLocaleName(const QString &name)
{
    for (const QChar separator : {QLatin1Char('_'), QLatin1Char('-')}) {
        if (name.contains(separator)) {
            const QStringList parts = name.split(separator);
            return utf8(parts.size() == 2 ? parts.at(1) : name);
        }
    }
    return utf8(name);
}

QStringList Analytics::countedDeviceSerials(const QStringList &devices)
{
    QStringList serials;
    for (const QString &serial : devices) {
        if (serial.isEmpty() || serial == QLatin1String(kPlaceholderDeck) || serials.contains(serial))
            continue;
        serials.append(serial);
    }
    return serials;
}

QString Analytics::crashReportAddress(const QString &webSite, const QString &appId,
                                      const QString &reportId)
{
    QString address = QStringLiteral("%1/crashpad/query?appId=%2&reportId=%3")
                          .arg(webSite, appId, reportId);
    address.replace(QLatin1Char('{'), QStringLiteral("%7B"));
    address.replace(QLatin1Char('}'), QStringLiteral("%7D"));
    return address;
}

void Analytics::init(const std::string &appVersion, bool enabled)
{
    if (!enabled)
        return;
    m_countly.alwaysUsePost(true);
    const std::string deviceId = OSUtils::getDeviceId();
    m_countly.setDeviceID(deviceId, false);
    m_countly.setSalt(TAVELO_ANALYTICS_SALT);
    m_countly.enableManualSessionControl();
    m_countly.setDatabasePath(utf8(databasePath()));
    m_countly.setEventsToRQThreshold(200);
    m_countly.setAutomaticSessionUpdateInterval(30);
    m_countly.setMaxRequestQueueSize(500);
    m_countly.setMaxRQProcessingBatchSize(5);
    m_countly.setUpdateInterval(5000);

    m_appInfo.deviceId = deviceId;
    m_appInfo.osName = OSUtils::getOSName();
    m_appInfo.osVersion = OSUtils::getOSVersion();
    m_appInfo.deviceType = OSUtils::getDeviceType();
    m_appInfo.screenResolution = OSUtils::getScreenResolution();
    m_appInfo.appVersion = appVersion;
    m_countly.setMetrics(m_appInfo.osName, m_appInfo.osVersion, m_appInfo.deviceType,
                         m_appInfo.screenResolution, "None", appVersion);

    const QLocale locale = QLocale::system();
    m_appInfo.country = utf8(QLocale::territoryToString(locale.territory()));
    m_appInfo.localeCode = utf8(locale.name());
    const std::string countryCode = countryCodeFromLocaleName(locale.name());
    m_countly.setLocation(countryCode, m_appInfo.country, "", "");

    qCDebug(lcAnalytics).noquote()
        << QStringLiteral("Analytics::init osName:%1 osVersion:%2 deviceType:%3 deviceId:%4 "
                          "screen_resolution:%5 countryCode:%6 country:%7")
               .arg(QString::fromStdString(m_appInfo.osName),
                    QString::fromStdString(m_appInfo.osVersion),
                    QString::fromStdString(m_appInfo.deviceType),
                    QString::fromStdString(m_appInfo.deviceId),
                    QString::fromStdString(m_appInfo.screenResolution),
                    QString::fromStdString(countryCode),
                    QString::fromStdString(m_appInfo.country));

    m_threadPool.setMaxThreadCount(1);
    // Switched on before the start is handed to the worker, so a start that fails at once
    // cannot be overwritten by this thread and analytics stays off after it.
    m_enabled = true;
    asyncStart();
}

void Analytics::asyncStart()
{
    m_threadPool.start([this]() {
        std::string error;
        if (!m_countly.start(TAVELO_ANALYTICS_APP_KEY, TAVELO_ANALYTICS_SERVER, kAnalyticsPort,
                             false, &error)) {
            m_enabled = false;
            m_countly.stop();
            qCDebug(lcAnalytics) << "Analytics::asyncStart error:" << error.c_str();
        }
    });
}

void Analytics::asyncStop()
{
    m_threadPool.start([this]() {
        if (m_enabled)
            m_countly.stop();
    });
}

void Analytics::asyncAddEvent(Event &event)
{
    m_threadPool.start([this, copy = event]() {
        if (m_enabled)
            m_countly.addEvent(copy);
    });
}

void Analytics::asyncSetUser(std::map<std::string, std::string> &user)
{
    m_threadPool.start([this, copy = user]() {
        if (m_enabled)
            m_countly.setUserDetails(copy);
    });
}

void Analytics::addCommonProperties(Event &event) const
{
    if (!m_enabled)
        return;
    std::string uid;
    {
        QMutexLocker lock(&m_userMutex);
        uid = m_userInfo.uid;
    }
    if (!uid.empty())
        event.addSegmentation("uid", uid);
    const QString serial = DeviceManager::instance().currentDevice();
    if (!serial.isEmpty())
        event.addSegmentation("sn", utf8(serial));
}

void Analytics::enterApp()
{
    loadAccount();
    if (!m_enabled)
        return;
    Event event("enter_app", 1);
    addCommonProperties(event);
    event.addSegmentation("devId", m_appInfo.deviceId);
    event.addSegmentation("osName", m_appInfo.osName);
    event.addSegmentation("osVer", m_appInfo.osVersion);
    event.addSegmentation("devType", m_appInfo.deviceType);
    event.addSegmentation("sr", m_appInfo.screenResolution);
    event.addSegmentation("appVer", m_appInfo.appVersion);
    event.addSegmentation("localeCode", m_appInfo.localeCode);
    event.addSegmentation("country", m_appInfo.country);
    std::string uid;
    {
        QMutexLocker lock(&m_userMutex);
        uid = m_userInfo.uid;
    }
    if (!uid.empty())
        event.addSegmentation("uid", uid);
    asyncAddEvent(event);
    recordDeviceCount();
}

void Analytics::loadAccount()
{
    ShellContext *context = Common::getShellContext();
    if (!context)
        return;
    const QJsonObject account = context->loadAccount();
    const QString login = account.value(QStringLiteral("account")).toString();
    const QString email = login.contains(QLatin1Char('@')) ? login : QString();
    const QString phone = login.contains(QLatin1Char('@')) ? QString() : login;
    setUserInfo(utf8(account.value(QStringLiteral("username")).toString()), utf8(email),
                utf8(phone), utf8(account.value(QStringLiteral("uid")).toString()));
}

void Analytics::setUserInfo(const std::string &name, const std::string &email,
                            const std::string &phone, const std::string &uid)
{
    {
        QMutexLocker lock(&m_userMutex);
        m_userInfo = UserInfo(name, email, phone, uid);
    }
    if (!m_enabled)
        return;
    std::map<std::string, std::string> user{
        {"name", name}, {"email", email}, {"phone", phone}, {"uid", uid}};
    asyncSetUser(user);
}

void Analytics::recordDeviceCount()
{
    if (!m_enabled)
        return;
    const QStringList serials = countedDeviceSerials(DeviceManager::instance().deviceList());
    nlohmann::json list = nlohmann::json::array();
    for (const QString &serial : serials)
        list.push_back(utf8(serial));
    Event event("device_count", 1);
    addCommonProperties(event);
    event.addSegmentation("device_count", static_cast<std::int64_t>(serials.size()));
    event.addSegmentation("device_sns", list.dump());
    event.addSegmentation("devId", m_appInfo.deviceId);
    event.addSegmentation("appVer", m_appInfo.appVersion);
    asyncAddEvent(event);
}

void Analytics::recordDeviceBind(const std::string &serial, const std::string &)
{
    if (!m_enabled)
        return;
    Event event("device_bind", 1);
    event.addSegmentation("devId", m_appInfo.deviceId);
    event.addSegmentation("appVer", m_appInfo.appVersion);
    addCommonProperties(event);
    event.addSegmentation("sn", serial);
    asyncAddEvent(event);
}

void Analytics::recordMarketplaceDownload(int productId, const std::string &serial,
                                          MarketplaceDownloadType type)
{
    if (!m_enabled)
        return;
    const char *typeName = nullptr;
    switch (type) {
    case Plugin: typeName = "plugin"; break;
    case Profile: typeName = "profile"; break;
    case Icon: typeName = "icon"; break;
    }
    if (!typeName)
        return;
    Event event("marketplace_download", 1);
    addCommonProperties(event);
    event.addSegmentation("devId", m_appInfo.deviceId);
    event.addSegmentation("appVer", m_appInfo.appVersion);
    event.addSegmentation("sn", serial);
    event.addSegmentation("download_type", typeName);
    event.addSegmentation("pid", std::to_string(productId));
    event.addSegmentation("product_id", std::to_string(productId));
    asyncAddEvent(event);
}

void Analytics::recordProfileUse(const std::string &profileName)
{
    if (!m_enabled)
        return;
    Event event("profile_use", 1);
    addCommonProperties(event);
    event.addSegmentation("profile_name", profileName);
    event.addSegmentation("devId", m_appInfo.deviceId);
    asyncAddEvent(event);
}

void Analytics::recordSmallWindowSettings(int mode)
{
    if (!m_enabled)
        return;
    Event event("smallwindow_mode", 1);
    addCommonProperties(event);
    event.addSegmentation("mode", mode);
    event.addSegmentation("devId", m_appInfo.deviceId);
    asyncAddEvent(event);
    qCDebug(lcAnalytics) << "[Debug] Analytics::recordSmallWindowSettings" << mode;
}

void Analytics::recordActionRingStatus(const QString &serial, bool on)
{
    if (!m_enabled)
        return;
    Event event("actionring", 1);
    addCommonProperties(event);
    event.addSegmentation("status", on ? 1 : 0);
    event.addSegmentation("sn", utf8(serial));
    event.addSegmentation("deviceSn", utf8(serial));
    event.addSegmentation("devId", m_appInfo.deviceId);
    asyncAddEvent(event);
    qCDebug(lcAnalytics) << "[Debug] Analytics::recordActionRingStatus" << on;
}

// Action use is not reported; the calls stay so callers need not change when it is.
void Analytics::recordActionSet(const std::string &, const std::string &, const std::string &) {}
void Analytics::recordActionCall(const std::string &, const std::string &, const std::string &) {}

void Analytics::recordCrashReport(const QString &appId, const QString &reportId)
{
    if (!m_enabled)
        return;
    const std::string version = m_appInfo.appVersion;
    const std::string os = m_appInfo.osName;
    m_threadPool.start([this, appId, reportId, version, os]() {
        const QString address =
            crashReportAddress(QStringLiteral(TAVELO_WEBSITE_URL), appId, reportId);
        const std::map<std::string, std::string> properties{
            {"_os", os},
            {"_app_version", version},
            {"deviceSn", utf8(DeviceManager::instance().currentDevice())}};
        qCDebug(lcAnalytics) << "[Debug] Analytics::recordCrashReport" << appId << reportId;
        if (m_enabled)
            m_countly.crash().recordException(utf8(QStringLiteral("Report:%1").arg(reportId)),
                                              utf8(address), false, properties, {});
    });
}

void Analytics::destroy()
{
    asyncStop();
}

void Analytics::writeHandedRecords()
{
    m_countly.endPosting();
    if (!m_threadPool.waitForDone(kEndWaitMs))
        qCWarning(lcAnalytics) << "Analytics records were still being written after" << kEndWaitMs
                               << "ms; the program ends without them";
}

bool Analytics::checkRequiredFields() const
{
    return m_enabled;
}

} // namespace cly
