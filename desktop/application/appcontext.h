#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <appversion.h>
#include <shellcontext.h>

#include <functional>
#include <memory>

// The process-wide context of the desktop application: identity, analytics switch, shared
// interface preferences, language, remembered values and the account store. Reached through
// Common::getAppContext(); the subsystems below the shell see it as a ShellContext.
class AppContext : public QObject, public ShellContext
{
    Q_OBJECT
public:
    static constexpr const char *kAppVersion = kTaveloAppVersion;

    // Table of data paths below the data root; a base class of the main window.
    class AppStringCollection
    {
    public:
        void init();
        QString getTaveloFeedbackUrl() const;

        QString m_sendZipFile;
        QString m_screenFilesZip;
        QString m_screenFilesDir;
        QString m_tempFilesDir;
        QString m_dataRoot;
        QString m_hwBinZip;
        QString m_hwBinDir;
        QString m_swAppDir;
        QString m_jsDir;
        QString m_defaultProfileZip;
        QString m_sendZipDir;
        QString m_profilesV1Dir;
        QString m_firmwareZip;
        QString m_firmwareVersionFile;
        QString m_fixed01;
        QString m_uiFile;
        QString m_logDir;
        QString m_language;
        QString m_globalSettingsFile;
        QString m_accountFile;
    };

    struct ActionRingConfig
    {
        QString version;
        QList<QPair<QString, int>> deviceStatusList;

        static ActionRingConfig fromJson(QJsonObject object);
        QJsonObject toJson();
    };

    struct KnobTriggerSmallWindowConfig
    {
        QHash<QString, int> open;

        void fromJson(QJsonObject object);
        QJsonObject toJson() const;
    };

    AppContext();
    ~AppContext() override;

    void init();

    QString getCrashReportID();
    void setCrashReportID(const QString &id);

    int getActionRingStatus(const QString &device);
    void setActionRingConfig(const QString &device, int status);

    int getKnobTriggerSmallWindowOpenStatus(const QString &device) override;
    void setKnobTriggerSmallWindowOpenStatus(const QString &device, int open);

    bool getPopupSwitchProfile() const;
    void setPopupSwitchProfile(bool on);
    bool trayMenuIsShow();
    void setTrayMenuShow(bool on);

    QString getLanguageCode() override;
    void setLanguageCode(const QString &code);

    QString getProfileDefaultDir();
    void setProfileDefaultDir(const QString &dir);

    int getNewProductNoticeID();
    void setNewProductNoticeID(int id);

    QStringList getRecentImagePaths() override;
    void addRecentImagePath(const QString &path) override;
    void removeRecentImagePath(const QString &path) override;

    // Account store (the account file of the string collection).
    bool loadAccount(QString &account, QString &sessionToken, QString *password) override;
    QJsonObject loadAccount() override;
    bool saveAccount(const QString &account, const QString &sessionToken, const QString &uid,
                     const QString &username) override;
    QString applicationId() override { return m_appId; }
    QString feedbackUrl() override { return m_strings ? m_strings->getTaveloFeedbackUrl() : QString(); }
    static QByteArray encryptData(const QByteArray &data);
    static QByteArray decryptData(const QByteArray &data);

    // Maps a language tag ("zh-Hant-TW", "fr-FR", "") onto one of the eight interface locales.
    static QString mapLocale(const QString &language);
    static bool isInterfaceLocale(const QString &code);

    // The system's first preferred language tag; replaceable so tests can feed it.
    void setSystemLanguageProvider(std::function<QString()> provider);

    // Store names (organisation, application).
    static QString contextOrganization() { return QStringLiteral("TaveloWorks"); }
    static QString preferenceOrganization() { return QStringLiteral("Tavelo"); }
    static QString storeApplication() { return QStringLiteral("TaveloDeck"); }

    AppStringCollection *m_strings = nullptr;
    std::unique_ptr<ActionRingConfig> m_actionRingConfig;
    KnobTriggerSmallWindowConfig m_knobTriggerConfig;
    QString m_appId;
    QString m_runtimeId;
    bool m_useCountly = true;
    bool m_popupSwitchProfile = true;
    bool m_trayMenuShow = true;

private:
    void initPopupSwitchProfile();
    void initKnobTriggerSmallWindowConfig(class QSettings &store);
    void getTrayMenuShow(class QSettings &store);
    bool readAccountObject(QJsonObject &object, bool strict, bool &exists) const;

    QString m_profileDefaultDir;
    std::function<QString()> m_systemLanguage;
};

Q_DECLARE_METATYPE(AppContext *)
