#include <taveloenv.h>
#include <settingsstore.h>

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

class tst_TaveloEnv : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parsing_data();
    void parsing();
    void debugLogModeTurnsLogOn();
    void caseVariantsOfStoreNameShareOneFile();
    void localTimeZonePinnedOnlyWhenUnset();

private:
    QTemporaryDir m_config;
};

namespace {
TaveloEnv parse(const QStringList &args)
{
    std::vector<QByteArray> storage;
    storage.push_back("TaveloDeck");
    for (const QString &arg : args)
        storage.push_back(arg.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &bytes : storage)
        argv.push_back(bytes.data());
    int argc = int(argv.size());
    TaveloEnv env;
    env.parsingEnv(argc, argv.data());
    return env;
}
} // namespace

void tst_TaveloEnv::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_TaveloEnv::parsing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("log");
    QTest::addColumn<int>("noCount");
    QTest::addColumn<int>("logLevel");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("publicCmd");
    QTest::addColumn<bool>("webDebug");

    const QString p = QStringLiteral("9292");
    QTest::newRow("defaults") << QStringList{} << false << -1 << 1 << p << QString() << false;
    QTest::newRow("log") << QStringList{"--log"} << true << -1 << 1 << p << QString() << false;
    QTest::newRow("log=1 is no option") << QStringList{"--log=1"} << false << -1 << 1 << p << QString() << false;
    QTest::newRow("Log other case") << QStringList{"--Log"} << false << -1 << 1 << p << QString() << false;
    QTest::newRow("NOCOUNT=1") << QStringList{"--NOCOUNT=1"} << false << 0 << 1 << p << QString() << false;
    QTest::newRow("NOCOUNT=FALSE") << QStringList{"--NOCOUNT=FALSE"} << false << 1 << 1 << p << QString() << false;
    QTest::newRow("bare NOCOUNT") << QStringList{"--NOCOUNT"} << false << 0 << 1 << p << QString() << false;
    QTest::newRow("NOCOUNT two =") << QStringList{"--NOCOUNT=false=x"} << false << 0 << 1 << p << QString() << false;
    QTest::newRow("empty port") << QStringList{"--webRemoteDebug", "--webRemotePort="} << false << -1 << 1
                                << QString("") << QString() << true;
    QTest::newRow("port two =") << QStringList{"--webRemotePort=9222=1"} << false << -1 << 1 << p << QString() << false;
    QTest::newRow("port") << QStringList{"--webRemotePort=9222"} << false << -1 << 1 << QString("9222") << QString() << false;
    QTest::newRow("publicCmd=--log") << QStringList{"--publicCmd=--log"} << false << -1 << 1 << p
                                     << QString("--log") << false;
    QTest::newRow("logLevel=error") << QStringList{"--logLevel=error"} << false << -1 << 3 << p << QString() << false;
    QTest::newRow("logLevel=info") << QStringList{"--logLevel=info"} << false << -1 << 0 << p << QString() << false;
    QTest::newRow("bare logLevel") << QStringList{"--logLevel"} << false << -1 << 1 << p << QString() << false;
    QTest::newRow("containment") << QStringList{"x--webRemoteDebug"} << false << -1 << 1 << p << QString() << true;
}

void tst_TaveloEnv::parsing()
{
    QFETCH(QStringList, args);
    const TaveloEnv env = parse(args);
    QTEST(env.m_log, "log");
    QTEST(env.m_noCount, "noCount");
    QTEST(env.m_logLevel, "logLevel");
    QTEST(env.m_webRemotePort, "port");
    QTEST(env.m_publicCmd, "publicCmd");
    QTEST(env.m_webRemoteDebug, "webDebug");
}

void tst_TaveloEnv::debugLogModeTurnsLogOn()
{
    {
        QSettings store(SettingsStore::filePath("tavelo", "TaveloDeck"), QSettings::NativeFormat);
        store.setValue("Plugin/DebugLogMode", true);
    }
    QVERIFY(TaveloEnv::isPluginDebugLogModeEnabled());
    QVERIFY(parse({}).m_log);
    {
        QSettings store(SettingsStore::filePath("Tavelo", "TaveloDeck"), QSettings::NativeFormat);
        store.setValue("Plugin/DebugLogMode", false);
    }
    QVERIFY(!parse({}).m_log);
}

void tst_TaveloEnv::caseVariantsOfStoreNameShareOneFile()
{
    QCOMPARE(SettingsStore::filePath("tavelo", "TaveloDeck"), SettingsStore::filePath("Tavelo", "TaveloDeck"));
    QCOMPARE(SettingsStore::filePath("taveloworks", "TaveloDeck"), SettingsStore::filePath("TaveloWorks", "TaveloDeck"));
    QVERIFY(SettingsStore::filePath("Tavelo", "TaveloDeck").startsWith(m_config.path()));
}

// The zone is named once so that local times stop asking the disk; a zone the user set wins.
void tst_TaveloEnv::localTimeZonePinnedOnlyWhenUnset()
{
    if (!QFileInfo::exists("/etc/localtime"))
        QSKIP("no /etc/localtime here");
    const QByteArray saved = qgetenv("TZ");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qunsetenv("TZ");
    const QString before = QDateTime::fromMSecsSinceEpoch(now).toString(Qt::ISODateWithMs);
    TaveloEnv::pinLocalTimeZone();
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(now).toString(Qt::ISODateWithMs), before);
    for (const QByteArray& zone : {QByteArray("Asia/Tokyo"), QByteArray("")}) {
        qputenv("TZ", zone);
        TaveloEnv::pinLocalTimeZone();
        QCOMPARE(qgetenv("TZ"), zone);
    }
    if (wasSet)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
}

QTEST_GUILESS_MAIN(tst_TaveloEnv)
#include "tst_taveloenv.moc"
