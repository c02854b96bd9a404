#include "appcontext.h"

#include "applicationlog.h"
#include "settingsstore.h"
#include "taveloenv.h"

#include <datapaths.h>
#include <decktypes.h>
#include <pathcontainment.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

namespace {

std::unique_ptr<QSettings> contextStore()
{
    return SettingsStore::open(AppContext::contextOrganization(), AppContext::storeApplication());
}

std::unique_ptr<QSettings> preferenceStore()
{
    return SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
}

QString baseFolder()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return location.left(location.lastIndexOf(QLatin1Char('/')) + 1);
}

QJsonObject objectFromText(const QByteArray &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    return doc.isObject() ? doc.object() : QJsonObject();
}

// The profile store folder: recent key images are accepted only below it.
QString profileFolderPath()
{
    return baseFolder() + QStringLiteral("Tavelo/TaveloDeck/ProfilesV2");
}

bool isRecentImageProfilePath(const QString &path)
{
    return PathContainment::isPathInside(path, profileFolderPath());
}

QStringList removeIgnoringCase(const QStringList &list, const QString &path, bool &removed)
{
    QStringList kept;
    removed = false;
    for (const QString &entry : list) {
        if (entry.compare(path, Qt::CaseInsensitive) == 0)
            removed = true;
        else
            kept.append(entry);
    }
    return kept;
}

} // namespace

AppContext::AppContext()
{
    m_systemLanguage = [] {
        const QStringList languages = QLocale::system().uiLanguages();
        return languages.isEmpty() ? QString() : languages.first();
    };
}

AppContext::~AppContext() = default;

void AppContext::setSystemLanguageProvider(std::function<QString()> provider)
{
    m_systemLanguage = std::move(provider);
}

void AppContext::init()
{
    {
        const auto store = contextStore();
        m_appId = store->value(QStringLiteral("APP_ID")).toString();
        if (m_appId.isEmpty()) {
            m_appId = QUuid::createUuid().toString(QUuid::WithBraces);
            store->setValue(QStringLiteral("APP_ID"), m_appId);
        }
        const QUuid ns(m_appId);
        const QByteArray name = QUuid::createUuid().toByteArray(QUuid::WithBraces);
        m_runtimeId = QUuid::createUuidV5(ns, name).toString(QUuid::WithBraces);
        qCDebug(lcApp).noquote() << "AppContext::init appID " + m_appId + " runtimeID " + m_runtimeId;

        switch (TaveloEnv::Instance().m_noCount) {
        case 0:
            m_useCountly = false;
            store->setValue(QStringLiteral("USE_COUNTLY"), false);
            break;
        case 1:
            m_useCountly = true;
            store->setValue(QStringLiteral("USE_COUNTLY"), true);
            break;
        default:
            m_useCountly = store->value(QStringLiteral("USE_COUNTLY"), true).toBool();
            break;
        }
    }

    m_actionRingConfig = std::make_unique<ActionRingConfig>();
    const auto store = preferenceStore();
    const QJsonObject ring = objectFromText(store->value(QStringLiteral("ACTION_RING_CONFIG")).toByteArray());
    const ActionRingConfig loaded = ActionRingConfig::fromJson(ring);
    m_actionRingConfig->version = loaded.version;
    m_actionRingConfig->deviceStatusList = loaded.deviceStatusList;
    qCDebug(lcApp) << "AppContext::init configJObj " << ring;

    initPopupSwitchProfile();
    initKnobTriggerSmallWindowConfig(*store);
    getTrayMenuShow(*store);
}

void AppContext::initPopupSwitchProfile()
{
    m_popupSwitchProfile = preferenceStore()->value(QStringLiteral("POPUP_SWITCH_PROFILE"), true).toBool();
}

void AppContext::initKnobTriggerSmallWindowConfig(QSettings &store)
{
    m_knobTriggerConfig.fromJson(objectFromText(store.value(QStringLiteral("KNOB_TRIGGER_SMALLWINDOW")).toByteArray()));
}

void AppContext::getTrayMenuShow(QSettings &store)
{
    m_trayMenuShow = store.value(QStringLiteral("TRAY_MENU_SHOW"), true).toBool();
}

AppContext::ActionRingConfig AppContext::ActionRingConfig::fromJson(QJsonObject object)
{
    ActionRingConfig config;
    config.version = object.value(QStringLiteral("version")).toString();
    if (object.contains(QStringLiteral("deviceStatusList"))) {
        const QJsonArray list = object.value(QStringLiteral("deviceStatusList")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject item = value.toObject();
            if (!item.contains(QStringLiteral("device")) || !item.contains(QStringLiteral("status")))
                continue;
            config.deviceStatusList.append({item.value(QStringLiteral("device")).toString(),
                                            item.value(QStringLiteral("status")).toInt(0)});
        }
    }
    return config;
}

QJsonObject AppContext::ActionRingConfig::toJson()
{
    if (version.isEmpty())
        version = QString::fromLatin1(kAppVersion);
    QJsonArray list;
    for (const auto &pair : deviceStatusList)
        list.append(QJsonObject{{QStringLiteral("device"), pair.first}, {QStringLiteral("status"), pair.second}});
    return QJsonObject{{QStringLiteral("version"), version}, {QStringLiteral("deviceStatusList"), list}};
}

void AppContext::KnobTriggerSmallWindowConfig::fromJson(QJsonObject object)
{
    qCDebug(lcApp) << "AppContext: KnobTriggerSmallWindowConfig" << object;
    if (!object.contains(QStringLiteral("knobTriggerSmallWindowOpenArray")))
        return;
    const QJsonArray list = object.value(QStringLiteral("knobTriggerSmallWindowOpenArray")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject item = value.toObject();
        if (!item.contains(QStringLiteral("device")) || !item.contains(QStringLiteral("open")))
            continue;
        const QString device = item.value(QStringLiteral("device")).toString();
        if (device.isEmpty())
            continue;
        const QJsonValue flag = item.value(QStringLiteral("open"));
        open.insert(device, flag.isDouble() ? flag.toInt() : 1);
    }
}

QJsonObject AppContext::KnobTriggerSmallWindowConfig::toJson() const
{
    QJsonArray list;
    for (auto it = open.cbegin(); it != open.cend(); ++it)
        list.append(QJsonObject{{QStringLiteral("device"), it.key()}, {QStringLiteral("open"), it.value()}});
    return QJsonObject{{QStringLiteral("knobTriggerSmallWindowOpenArray"), list}};
}

QString AppContext::getCrashReportID()
{
    return contextStore()->value(QStringLiteral("REPORT_ID")).toString();
}

void AppContext::setCrashReportID(const QString &id)
{
    contextStore()->setValue(QStringLiteral("REPORT_ID"), id);
}

int AppContext::getActionRingStatus(const QString &device)
{
    if (m_actionRingConfig) {
        for (const auto &pair : m_actionRingConfig->deviceStatusList) {
            if (pair.first == device)
                return pair.second;
        }
    }
    return 1;
}

void AppContext::setActionRingConfig(const QString &device, int status)
{
    if (!m_actionRingConfig)
        m_actionRingConfig = std::make_unique<ActionRingConfig>();
    bool found = false;
    for (auto &pair : m_actionRingConfig->deviceStatusList) {
        if (pair.first == device) {
            pair.second = status;
            found = true;
            break;
        }
    }
    if (!found)
        m_actionRingConfig->deviceStatusList.append({device, status});
    qCDebug(lcApp) << "AppContext::set configJObj src" << device << status;
    const QJsonObject object = m_actionRingConfig->toJson();
    qCDebug(lcApp) << "AppContext::set configJObj " << object;
    preferenceStore()->setValue(QStringLiteral("ACTION_RING_CONFIG"),
                                QJsonDocument(object).toJson(QJsonDocument::Compact));
}

int AppContext::getKnobTriggerSmallWindowOpenStatus(const QString &device)
{
    return m_knobTriggerConfig.open.value(device, 1);
}

void AppContext::setKnobTriggerSmallWindowOpenStatus(const QString &device, int open)
{
    if (device.isEmpty())
        return;
    m_knobTriggerConfig.open.insert(device, open);
    const QJsonObject object = m_knobTriggerConfig.toJson();
    qCDebug(lcApp) << "AppContext::set KnobTriggerSmallWindowConfig " << object;
    preferenceStore()->setValue(QStringLiteral("KNOB_TRIGGER_SMALLWINDOW"),
                                QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool AppContext::getPopupSwitchProfile() const
{
    return m_popupSwitchProfile;
}

void AppContext::setPopupSwitchProfile(bool on)
{
    m_popupSwitchProfile = on;
    preferenceStore()->setValue(QStringLiteral("POPUP_SWITCH_PROFILE"), on);
}

bool AppContext::trayMenuIsShow()
{
    return m_trayMenuShow;
}

void AppContext::setTrayMenuShow(bool on)
{
    m_trayMenuShow = on;
    preferenceStore()->setValue(QStringLiteral("TRAY_MENU_SHOW"), on);
}

bool AppContext::isInterfaceLocale(const QString &code)
{
    return LOCALE_FORMAT_MAP.contains(code);
}

QString AppContext::mapLocale(const QString &text)
{
    if (text.startsWith(QLatin1String("zh"))) {
        if (text.contains(QLatin1String("Hans")) || text.endsWith(QLatin1String("CN")) || text.endsWith(QLatin1String("SG")))
            return QStringLiteral("zh_CN");
        return QStringLiteral("zh_HK");
    }
    if (text.startsWith(QLatin1String("de")))
        return QStringLiteral("de_DE");
    if (text.startsWith(QLatin1String("ja")))
        return QStringLiteral("ja_JP");
    if (text.startsWith(QLatin1String("pt")))
        return QStringLiteral("pt_PT");
    if (text.startsWith(QLatin1String("es")))
        return QStringLiteral("es_ES");
    if (text.startsWith(QLatin1String("ko")))
        return QStringLiteral("ko_KR");
    return QStringLiteral("en_US");
}

QString AppContext::getLanguageCode()
{
    const auto store = contextStore();
    QString code = store->value(QStringLiteral("Language")).toString();
    if (!code.isEmpty()) {
        qCDebug(lcApp) << "settings language code:" << code;
        if (!isInterfaceLocale(code)) {
            code = mapLocale(code);
            store->setValue(QStringLiteral("Language"), code);
        }
    } else {
        const QString system = m_systemLanguage ? m_systemLanguage() : QString();
        qCDebug(lcApp) << "System language code:" << system;
        code = mapLocale(system);
        store->setValue(QStringLiteral("Language"), code);
    }
    qCDebug(lcApp) << "Selected language:" << code;
    return code;
}

void AppContext::setLanguageCode(const QString &code)
{
    contextStore()->setValue(QStringLiteral("Language"), code);
    if (m_strings)
        m_strings->m_language = code;
}

QString AppContext::getProfileDefaultDir()
{
    if (m_profileDefaultDir.isEmpty()) {
        m_profileDefaultDir = preferenceStore()
                                  ->value(QStringLiteral("profile_dir"),
                                          QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
                                  .toString();
    }
    return m_profileDefaultDir;
}

void AppContext::setProfileDefaultDir(const QString &dir)
{
    if (dir.isEmpty() || dir == m_profileDefaultDir)
        return;
    m_profileDefaultDir = dir;
    preferenceStore()->setValue(QStringLiteral("profile_dir"), dir);
}

int AppContext::getNewProductNoticeID()
{
    return preferenceStore()->value(QStringLiteral("PRODUCT_NOTICE_ID"), 0).toInt();
}

void AppContext::setNewProductNoticeID(int id)
{
    preferenceStore()->setValue(QStringLiteral("PRODUCT_NOTICE_ID"), id);
}

QStringList AppContext::getRecentImagePaths()
{
    const auto store = preferenceStore();
    const QStringList list = store->value(QStringLiteral("RecentImages")).toStringList();
    QStringList kept;
    for (const QString &path : list) {
        if (QFileInfo::exists(path) && isRecentImageProfilePath(path))
            kept.append(path);
    }
    if (kept.size() != list.size())
        store->setValue(QStringLiteral("RecentImages"), kept);
    return kept;
}

void AppContext::addRecentImagePath(const QString &path)
{
    if (!isRecentImageProfilePath(path))
        return;
    const auto store = preferenceStore();
    bool removed = false;
    QStringList list = removeIgnoringCase(store->value(QStringLiteral("RecentImages")).toStringList(), path, removed);
    list.prepend(path);
    store->setValue(QStringLiteral("RecentImages"), list);
}

void AppContext::removeRecentImagePath(const QString &path)
{
    if (path.isEmpty())
        return;
    const auto store = preferenceStore();
    bool removed = false;
    const QStringList list = removeIgnoringCase(store->value(QStringLiteral("RecentImages")).toStringList(), path, removed);
    if (removed)
        store->setValue(QStringLiteral("RecentImages"), list);
}

void AppContext::AppStringCollection::init()
{
    m_fixed01 = QStringLiteral("01");
    const QString base = baseFolder();
    m_dataRoot = base + QStringLiteral("Tavelo/TaveloDeck/");
    m_logDir = base + QStringLiteral("Tavelo/TaveloDeck/logs");
    m_globalSettingsFile = m_dataRoot + QStringLiteral("Config/global_settings.json");
    m_sendZipFile = m_dataRoot + QStringLiteral("SendZip/TempFiles.zip");
    m_screenFilesZip = m_dataRoot + QStringLiteral("ScreenFiles.zip");
    m_screenFilesDir = m_dataRoot + QStringLiteral("ScreenFiles");
    m_tempFilesDir = m_dataRoot + QStringLiteral("TempFiles/");
    m_hwBinDir = m_dataRoot + QStringLiteral("Version/hw_bin");
    m_swAppDir = m_dataRoot + QStringLiteral("Version/sw_app");
    m_jsDir = m_dataRoot + QStringLiteral("Version/js");
    m_sendZipDir = m_dataRoot + QStringLiteral("SendZip");
    m_uiFile = m_dataRoot + QStringLiteral("ui.txt");
    m_hwBinZip = m_dataRoot + QStringLiteral("HwBinFiles.zip");
    m_defaultProfileZip = m_dataRoot + QStringLiteral("defProfile/Default Profile.zip");
    m_firmwareZip = m_dataRoot + QStringLiteral("defProfile/bin/bin.zip");
    m_firmwareVersionFile = m_dataRoot + QStringLiteral("defProfile/bin/binversion");
    m_profilesV1Dir = m_dataRoot + QLatin1String(DataPaths::kProfilesV1Folder);
    m_accountFile = baseFolder() + QStringLiteral("Tavelo/TaveloDeck/Marketplace/user.json");
}

QString AppContext::AppStringCollection::getTaveloFeedbackUrl() const
{
    // Addresses of the feedback forms, one per interface language group.
    static const char kBase[] = "https://feedback.tavelo.com/forms/";
    QString form = QStringLiteral("en");
    if (m_language == QLatin1String("zh_CN"))
        form = QStringLiteral("zh-cn");
    else if (m_language == QLatin1String("ja_JP"))
        form = QStringLiteral("ja");
    else if (m_language.startsWith(QLatin1String("de")))
        form = QStringLiteral("de");
    else if (m_language.startsWith(QLatin1String("ko")))
        form = QStringLiteral("ko");
    else if (m_language.startsWith(QLatin1String("pt")))
        form = QStringLiteral("pt");
    else if (m_language.startsWith(QLatin1String("es")))
        form = QStringLiteral("es");
    return QString::fromLatin1(kBase) + form;
}
