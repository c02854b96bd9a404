#include <appcontext.h>
#include <appversion.h>
#include <settingsstore.h>
#include <taveloenv.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AppContext : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void identityAndAnalytics();
    void languageCode_data();
    void languageCode();
    void storedLanguageIsMapped();
    void actionRing();
    void knobTrigger();
    void recentImages();
    void profileDir();
    void stringCollection();

private:
    QSettings *contextStore();
    QString profileFolder() const;
    QTemporaryDir m_config;
    QTemporaryDir m_home;
    std::unique_ptr<QSettings> m_store;
};

void tst_AppContext::initTestCase()
{
    QVERIFY(m_config.isValid() && m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    // init() empties the profiles folder; in a home of its own, so that the other tests' profiles
    // (test mode keeps them under ~/.qttest too) are not taken away while they run.
    qputenv("HOME", m_home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(profileFolder().startsWith(m_home.path() + "/"));
}

void tst_AppContext::init()
{
    for (const char *org : {"TaveloWorks", "Tavelo"})
        QFile::remove(SettingsStore::filePath(org, "TaveloDeck"));
    TaveloEnv::Instance().m_noCount = -1;
    QDir(profileFolder()).removeRecursively();
}

QSettings *tst_AppContext::contextStore()
{
    m_store = SettingsStore::open("TaveloWorks", "TaveloDeck");
    return m_store.get();
}

QString tst_AppContext::profileFolder() const
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return location.left(location.lastIndexOf('/') + 1) + "Tavelo/TaveloDeck/ProfilesV2";
}

void tst_AppContext::identityAndAnalytics()
{
    const QRegularExpression braced("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$");
    AppContext first;
    first.init();
    QVERIFY(braced.match(first.m_appId).hasMatch());
    QVERIFY(braced.match(first.m_runtimeId).hasMatch());
    QVERIFY(first.m_runtimeId != first.m_appId);
    QCOMPARE(contextStore()->value("APP_ID").toString(), first.m_appId);
    QVERIFY(first.m_useCountly);
    QVERIFY(!contextStore()->contains("USE_COUNTLY"));

    // The id persists; the run id changes; the analytics choice given once is kept.
    TaveloEnv::Instance().m_noCount = 0;
    AppContext second;
    second.init();
    QCOMPARE(second.m_appId, first.m_appId);
    QVERIFY(second.m_runtimeId != first.m_runtimeId);
    QVERIFY(!second.m_useCountly);

    TaveloEnv::Instance().m_noCount = -1;
    AppContext third;
    third.init();
    QVERIFY(!third.m_useCountly);

    TaveloEnv::Instance().m_noCount = 1;
    AppContext fourth;
    fourth.init();
    QVERIFY(fourth.m_useCountly);
    QCOMPARE(contextStore()->value("USE_COUNTLY").toBool(), true);
}

void tst_AppContext::languageCode_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zh-Hant-TW") << "zh-Hant-TW" << "zh_HK";
    QTest::newRow("zh-HK") << "zh-HK" << "zh_HK";
    QTest::newRow("zh-Hans-HK") << "zh-Hans-HK" << "zh_CN";
    QTest::newRow("zh-Hans-CN") << "zh-Hans-CN" << "zh_CN";
    QTest::newRow("zh-SG") << "zh-SG" << "zh_CN";
    QTest::newRow("pt-BR") << "pt-BR" << "pt_PT";
    QTest::newRow("de-AT") << "de-AT" << "de_DE";
    QTest::newRow("ko-KR") << "ko-KR" << "ko_KR";
    QTest::newRow("fr-FR") << "fr-FR" << "en_US";
    QTest::newRow("none") << "" << "en_US";
}

void tst_AppContext::languageCode()
{
    QFETCH(QString, system);
    AppContext context;
    context.setSystemLanguageProvider([system] { return system; });
    QTEST(context.getLanguageCode(), "expected");
    QTEST(contextStore()->value("Language").toString(), "expected");
}

void tst_AppContext::storedLanguageIsMapped()
{
    AppContext context;
    context.setSystemLanguageProvider([] { return QStringLiteral("de-DE"); });
    contextStore()->setValue("Language", "en");
    QCOMPARE(context.getLanguageCode(), QStringLiteral("en_US"));
    QCOMPARE(contextStore()->value("Language").toString(), QStringLiteral("en_US"));
    contextStore()->setValue("Language", "zh_HK");
    QCOMPARE(context.getLanguageCode(), QStringLiteral("zh_HK"));

    // Before the main window publishes its collection only the store changes.
    context.setLanguageCode("ja_JP");
    AppContext::AppStringCollection strings;
    strings.init();
    context.m_strings = &strings;
    context.setLanguageCode("ko_KR");
    QCOMPARE(strings.m_language, QStringLiteral("ko_KR"));
    QCOMPARE(contextStore()->value("Language").toString(), QStringLiteral("ko_KR"));
}

void tst_AppContext::actionRing()
{
    AppContext context;
    context.init();
    QCOMPARE(context.getActionRingStatus("SN1"), 1);
    context.setActionRingConfig("SN1", 0);
    context.setActionRingConfig("SN1", 0);
    context.setActionRingConfig("sn1", 1);
    QCOMPARE(context.getActionRingStatus("SN1"), 0);
    QCOMPARE(context.getActionRingStatus("sn1"), 1);

    const auto prefs = SettingsStore::open("tavelo", "TaveloDeck");
    const QJsonObject stored = QJsonDocument::fromJson(prefs->value("ACTION_RING_CONFIG").toByteArray()).object();
    QCOMPARE(stored.value("version").toString(), QLatin1String(kTaveloAppVersion));
    QCOMPARE(stored.value("deviceStatusList").toArray().size(), 2);

    // Read back at the next start; damaged text reads as no devices.
    AppContext next;
    next.init();
    QCOMPARE(next.getActionRingStatus("SN1"), 0);
    prefs->setValue("ACTION_RING_CONFIG", QByteArray("{broken"));
    prefs->sync();
    AppContext damaged;
    damaged.init();
    QCOMPARE(damaged.getActionRingStatus("SN1"), 1);
}

void tst_AppContext::knobTrigger()
{
    AppContext::KnobTriggerSmallWindowConfig config;
    config.fromJson(QJsonDocument::fromJson(R"({"knobTriggerSmallWindowOpenArray":[
        {"device":"A","open":0},{"device":"B","open":true},{"device":"","open":0},{"open":0},
        {"device":"A","open":5}]})").object());
    QCOMPARE(config.open.size(), 2);
    QCOMPARE(config.open.value("A"), 5);
    QCOMPARE(config.open.value("B"), 1);

    AppContext context;
    context.init();
    QCOMPARE(context.getKnobTriggerSmallWindowOpenStatus("X"), 1);
    context.setKnobTriggerSmallWindowOpenStatus("", 0);
    QVERIFY(!SettingsStore::open("Tavelo", "TaveloDeck")->contains("KNOB_TRIGGER_SMALLWINDOW"));
    context.setKnobTriggerSmallWindowOpenStatus("X", 0);
    AppContext next;
    next.init();
    QCOMPARE(next.getKnobTriggerSmallWindowOpenStatus("X"), 0);
}

void tst_AppContext::recentImages()
{
    const QString folder = profileFolder() + "/p1.taveloProfile/Images";
    QVERIFY(QDir().mkpath(folder));
    const QString a = folder + "/a.png";
    const QString b = folder + "/b.png";
    for (const QString &path : {a, b}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    AppContext context;
    const auto stored = [] { return SettingsStore::open("Tavelo", "TaveloDeck")->value("RecentImages").toStringList(); };
    context.addRecentImagePath(a);
    context.addRecentImagePath(b);
    context.addRecentImagePath(a);
    context.addRecentImagePath("/elsewhere/c.png");
    context.addRecentImagePath(profileFolder() + "x/d.png"); // a sibling folder, not below
    QCOMPARE(context.getRecentImagePaths(), QStringList({a, b}));

    // Entries differing only in case are one entry.
    const QString upper = folder + "/B.PNG";
    context.addRecentImagePath(upper);
    QCOMPARE(stored(), QStringList({upper, a}));
    context.removeRecentImagePath(b);
    QCOMPARE(stored(), QStringList({a}));

    // A deleted file leaves the list, and the store is rewritten.
    context.addRecentImagePath(b);
    QFile::remove(b);
    QCOMPARE(context.getRecentImagePaths(), QStringList({a}));
    QCOMPARE(stored(), QStringList({a}));
}

void tst_AppContext::profileDir()
{
    AppContext context;
    QCOMPARE(context.getProfileDefaultDir(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    context.setProfileDefaultDir("");
    QCOMPARE(context.getProfileDefaultDir(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    context.setProfileDefaultDir("/tmp/exports");
    AppContext next;
    QCOMPARE(next.getProfileDefaultDir(), QStringLiteral("/tmp/exports"));
}

void tst_AppContext::stringCollection()
{
    AppContext::AppStringCollection strings;
    strings.init();
    QVERIFY(strings.m_dataRoot.endsWith("/Tavelo/TaveloDeck/"));
    QCOMPARE(strings.m_accountFile, strings.m_dataRoot + "Marketplace/user.json");
    QCOMPARE(strings.m_logDir, strings.m_dataRoot + "logs");
    QCOMPARE(strings.m_profilesV1Dir, strings.m_dataRoot + "ProfilesV1");
    QVERIFY(strings.m_language.isEmpty());
    const QString english = strings.getTaveloFeedbackUrl();
    strings.m_language = "zh_HK";
    QCOMPARE(strings.getTaveloFeedbackUrl(), english);
    strings.m_language = "de_DE";
    QVERIFY(strings.getTaveloFeedbackUrl() != english);
    QVERIFY(strings.getTaveloFeedbackUrl().startsWith("https://"));
}

QTEST_GUILESS_MAIN(tst_AppContext)
#include "tst_appcontext.moc"
