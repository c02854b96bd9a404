// The desk clock module's root: what it builds and relays, a clock registered and loaded from the
// loopback clock, the automatic firmware check against the loopback cloud, and the city data start.
#include <windowlanguage.h>
#include "privatehome.h"
#include "clocksimulator.h"
#include "cloudserver.h"
#include "logcapture.h"

#include <citydatamanager.h>
#include <citydataupdatecontroller.h>
#include <configpanel.h>
#include <customtreeview.h>
#include <deviceinfowidget.h>
#include <devicesyncservice.h>
#include <tikora.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <toastdialogimpl.h>
#include <tvpushbutton.h>

#include <QStandardItemModel>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <translatorresources.h>

#include <QTest>
#include <QTranslator>

#include <atomic>
namespace {

const char kCheckPath[] = "/api/tikora/firmware/checkUpdate";

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

ApiService* api()
{
    return &TikoraLocale::instance()->m_apiService;
}

void giveAbout(const QString& sn, const QString& mcu = QStringLiteral("V1.0.8"), const QString& app = QStringLiteral("v2.1.0"))
{
    store()->addDevice(sn);
    store()->setAboutData(sn, AboutData(QStringLiteral("127.0.0.1"), QString(), sn, app, mcu));
}

// Counts the module's "Starting automatic firmware check" lines (its debug lines are turned on
// for the count's lifetime, whatever the run's logging rules). The module decides whether to
// check while the clock's data or the target is being set, so once that call (or the load that
// stores the data) has returned the count is final: no wait is needed to see that a check was
// not started.
class CheckStarts
{
public:
    CheckStarts()
    {
        s_count = 0;
        s_previous = qInstallMessageHandler(&CheckStarts::handle);
        // installFilter runs the new filter over every category before it returns the old one,
        // so the old one is fetched first.
        s_previousFilter = QLoggingCategory::installFilter(nullptr);
        QLoggingCategory::installFilter(&CheckStarts::filter);
    }
    ~CheckStarts()
    {
        QLoggingCategory::installFilter(s_previousFilter);
        qInstallMessageHandler(s_previous);
    }
    int count() const { return s_count; }

private:
    static void filter(QLoggingCategory* category)
    {
        s_previousFilter(category);
        if (qstrcmp(category->categoryName(), "tavelo.tikora") == 0)
            category->setEnabled(QtDebugMsg, true);
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith(QLatin1String("[Tikora] Starting automatic firmware check:")))
            ++s_count;
        s_previous(type, context, message);
    }
    static inline std::atomic<int> s_count{0};
    static inline QtMessageHandler s_previous = nullptr;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
};

} // namespace

class tst_TikoraModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cityDataStartsOncePerRun();
    void normalizedVersion_data();
    void normalizedVersion();
    void buildsAndRelays();
    void clockIsRegisteredAndLoaded();
    void automaticCheckOncePerClock();
    void loadedClockIsCheckedOnce();
    void waitingTargetStartsWhenDataArrives();
    void lateAndFailedAnswers();
    void automaticCheckFailureIsToldOnTheClocksPage_data();
    void automaticCheckFailureIsToldOnTheClocksPage();
    void automaticCheckFailureIsLoggedBoundedWithoutSecrets();
    void aRefusedCheckIsToldWithItsCode_data();
    void aRefusedCheckIsToldWithItsCode();

private:
    int checks() const;
    CloudServer m_cloud;
    QTemporaryDir m_plugins;
};

void tst_TikoraModule::initTestCase()
{
    usePrivateHome();
    QVERIFY(m_cloud.start());
    QVERIFY(api()->setBaseUrl(m_cloud.apiBase()));
    m_cloud.script("GET", kCheckPath, R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0"}})");
}

// The clock store and the model table are the program's, not a module's: what a function gave
// them would let the next function's module, or the same function run again, find a clock ready
// to check before the function gives it anything.
void tst_TikoraModule::cleanup()
{
    QHash<QString, QString>& models = TikoraLocale::instance()->m_deviceModels;
    for (auto it = models.cbegin(); it != models.cend(); ++it)
        store()->removeDevice(it.key());
    models.clear();
}

int tst_TikoraModule::checks() const
{
    int count = 0;
    for (const QJsonValue& entry : const_cast<CloudServer&>(m_cloud).log())
        count += entry.toObject().value("path").toString() == QLatin1String(kCheckPath);
    return count;
}

void tst_TikoraModule::cityDataStartsOncePerRun()
{
    // The start is the program run's, not a module's: the first WM415 clock of the process starts
    // it. Other functions of this binary set WM415 clocks too, so the check runs in a process of
    // its own, whatever ran before it in this one.
    if (!qEnvironmentVariableIsSet("TAVELO_CITY_DATA_RUN")) {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVELO_CITY_DATA_RUN"), QStringLiteral("1"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("cityDataStartsOncePerRun")});
        QVERIFY(run.waitForStarted());
        const bool finished = run.waitForFinished(90000);
        if (!finished)
            run.kill();
        const QByteArray output = run.readAll();
        QVERIFY2(finished, output.constData());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
        return;
    }
    Tikora tikora;
    QSignalSpy finished(api(), &ApiService::cityDatabaseUpdateFinished);
    // The model code in lower case counts; the local database is not ready, so the cloud is asked.
    QTest::ignoreMessage(QtWarningMsg, "[Tikora] Local city data preparation failed; trying remote package");
    tikora.setModel("SN-CITY", "wm415");
    QTRY_VERIFY(finished.size() >= 1);
    QTRY_VERIFY(!m_cloud.lastEntry("/api/tikora/cities").isEmpty());
    const int asked = m_cloud.log().size();
    tikora.setModel("SN-CITY2", "WM415");
    tikora.setModel("SN-OTHER", "K1");
    QTest::qWait(200);
    QCOMPARE(m_cloud.log().size(), asked);
    QCOMPARE(TikoraLocale::instance()->m_deviceModels.value("SN-OTHER"), QString("K1"));
    // One updater, made once under the cloud client.
    Tikora second;
    QCOMPARE(api()->findChildren<CityDataUpdateController*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

void tst_TikoraModule::normalizedVersion_data()
{
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << "V1.0.8" << "V2.1.0" << "1.0.8_2.1.0";
    QTest::newRow("lower v") << "v1.0.8" << "v2.1.0" << "1.0.8_2.1.0";
    QTest::newRow("no app") << "1.0.8" << "" << "1.0.8";
    QTest::newRow("no mcu") << "" << "V2.1.0" << "";
}

void tst_TikoraModule::normalizedVersion()
{
    QFETCH(QString, mcu);
    QFETCH(QString, app);
    QFETCH(QString, expected);
    QCOMPARE(AutomaticFirmwareCheckState::normalizedFirmwareVersion(mcu, app), expected);
}

void tst_TikoraModule::buildsAndRelays()
{
    Tikora tikora;
    QVERIFY(qobject_cast<ConfigPanel*>(tikora.getConfigPanel()));
    QVERIFY(tikora.getCustomTreeView());
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());

    tikora.setLocale("zh_CN");
    QCOMPARE(TikoraLocale::instance()->m_locale, QString("zh_CN"));
    // A missing plug-in folder leaves the tree empty.
    tikora.setPluginFolder(m_plugins.path() + "/none");
    tikora.loadPlugin();
    QVERIFY(!tikora.getCustomTreeView()->model() || !tikora.getCustomTreeView()->model()->hasChildren());
    tikora.loadData();
    tikora.defaultSelect();

    QSignalSpy wifi(&tikora, &Tikora::resetWifi);
    QSignalSpy result(&tikora, &Tikora::checkUpdateResult);
    QSignalSpy error(&tikora, &Tikora::checkUpdateError);
    emit TikoraLocale::instance()->resetWifi();
    emit TikoraLocale::instance()->checkUpdateResult("SN", UpdateResult());
    emit TikoraLocale::instance()->checkUpdateError("boom");
    QCOMPARE(wifi.size(), 1);
    QCOMPARE(result.size(), 1);
    QCOMPARE(error.first().first().toString(), QString("boom"));

    QSignalSpy button(TikoraLocale::instance(), &TikoraLocale::updateButtonVisible);
    tikora.setUpdateButtonVisible("SN", true);
    QCOMPARE(button.size(), 1);
    QCOMPARE(button.first().at(1).toBool(), true);

    // A clock that is not the current one is registered but not shown.
    auto* content = qobject_cast<ConfigPanel*>(tikora.getConfigPanel());
    tikora.setDevice("SN-SHOWN", true);
    tikora.setDevice("SN-BEHIND", false);
    QCOMPARE(content->device(), QString("SN-SHOWN"));
    QVERIFY(store()->deviceExists("SN-BEHIND"));
    QCOMPARE(store()->getAllAppData("SN-BEHIND").size(), 27);
    tikora.setLocale("en_US");
}

void tst_TikoraModule::clockIsRegisteredAndLoaded()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.5"), 0));
    clock.serveDeskClockContent("SN-LAN");
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    QSignalSpy loaded(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice);
    tikora.setDevice("SN-LAN", true);
    tikora.loadDataFromDevice("SN-LAN", clock.host(), clock.port());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(clock.count("GET /getBase"), 1);
    QVERIFY(clock.count("GET /getSocial") >= 1);
    QCOMPARE(store()->getAboutData("SN-LAN").devSn, QString("SN-LAN"));
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(store()->getAppData("SN-LAN", AppBilibili))->userId, QString("b-1"));

    // The meta-object's two-argument form connects on port 80.
    QVERIFY(QMetaObject::invokeMethod(&tikora, "loadDataFromDevice", Q_ARG(QString, "SN-80"),
                                      Q_ARG(QString, "127.0.0.6")));
    QVERIFY(DeviceSyncService::instance()->isDeviceConnected("SN-80"));
}

void tst_TikoraModule::automaticCheckOncePerClock()
{
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    QSignalSpy available(&tikora, &Tikora::automaticFirmwareUpdateAvailable);
    giveAbout("SN-A");
    giveAbout("SN-B");
    tikora.setModel("SN-A", "WM415");
    tikora.setModel("SN-B", "WM415");
    const int before = checks();
    CheckStarts starts;
    tikora.setAutomaticFirmwareCheckDevice("SN-A");
    QTRY_COMPARE(available.size(), 1);
    QCOMPARE(available.first().first().toString(), QString("SN-A"));
    QCOMPARE(available.first().at(1).value<UpdateResult>().version, QString("2.2.0"));
    const QJsonObject entry = m_cloud.lastEntry(kCheckPath);
    QVERIFY2(entry.value("query").toString().contains("deviceSn=SN-A&pid=WM415&ver=1.0.8_2.1.0&software=3.4.16"),
             qPrintable(entry.value("query").toString()));
    QCOMPARE(checks(), before + 1);

    // The same target again runs nothing; A, B and A again asks for B only.
    tikora.setAutomaticFirmwareCheckDevice("SN-A");
    tikora.setAutomaticFirmwareCheckDevice("SN-B");
    QTRY_COMPARE(available.size(), 2);
    tikora.setAutomaticFirmwareCheckDevice("SN-A");
    store()->setAboutData("SN-A", AboutData("127.0.0.1", "", "SN-A", "2.1.0", "1.0.9"));
    QCOMPARE(starts.count(), 2);
    QCOMPARE(checks(), before + 2);
    QCOMPARE(available.size(), 2);
}

void tst_TikoraModule::loadedClockIsCheckedOnce()
{
    // As the window does it for its current clock found on the LAN: the target first, then the
    // loads. Each load stores the base information and the settings (two settings changes, each
    // asking for the about data again while the check is due), and a second load follows.
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.7"), 0));
    clock.serveDeskClockContent("SN-ONCE");
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    QSignalSpy available(&tikora, &Tikora::automaticFirmwareUpdateAvailable);
    QSignalSpy loaded(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice);
    const int before = checks();
    CheckStarts starts;
    tikora.setDevice("SN-ONCE", true);
    tikora.setModel("SN-ONCE", "WM415");
    tikora.setAutomaticFirmwareCheckDevice("SN-ONCE");
    tikora.loadDataFromDevice("SN-ONCE", clock.host(), clock.port());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QTRY_COMPARE(available.size(), 1);
    QCOMPARE(available.first().first().toString(), QString("SN-ONCE"));
    tikora.loadDataFromDevice("SN-ONCE", clock.host(), clock.port());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 15000);
    QCOMPARE(clock.count("GET /getBase"), 2);
    // The second load stored the clock's data again, and a second check would have started then.
    QCOMPARE(starts.count(), 1);
    QCOMPARE(checks(), before + 1);
    QCOMPARE(available.size(), 1);
    DeviceSyncService::instance()->disconnectDevice("SN-ONCE");
}

void tst_TikoraModule::waitingTargetStartsWhenDataArrives()
{
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    QSignalSpy available(&tikora, &Tikora::automaticFirmwareUpdateAvailable);
    const int before = checks();
    CheckStarts starts;
    // The target comes first; no about data, then no model: it waits.
    store()->addDevice("SN-W");
    tikora.setAutomaticFirmwareCheckDevice("SN-W");
    giveAbout("SN-W", "", "V2.0.0");
    giveAbout("SN-W");
    QCOMPARE(starts.count(), 0);
    QCOMPARE(checks(), before);
    // About data of another clock changes nothing.
    giveAbout("SN-X");
    // The model arrives last and starts it.
    tikora.setModel("SN-W", "WM415");
    QTRY_COMPARE(available.size(), 1);
    QCOMPARE(checks(), before + 1);
}

void tst_TikoraModule::lateAndFailedAnswers()
{
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    QSignalSpy available(&tikora, &Tikora::automaticFirmwareUpdateAvailable);
    QSignalSpy answered(api(), &ApiService::updateEventsReceived);
    QSignalSpy failedAnswers(api(), &ApiService::updateEventsFetchFailed);

    // An answer that comes after the target moved (answers come through the event loop, the move
    // comes at once) is ignored, even with an update in it.
    giveAbout("SN-LATE");
    tikora.setModel("SN-LATE", "WM415");
    tikora.setAutomaticFirmwareCheckDevice("SN-LATE");
    tikora.setAutomaticFirmwareCheckDevice("SN-ELSEWHERE");
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, 10000);
    QCOMPARE(available.size(), 0);

    // A failure is logged and not repeated in this run.
    m_cloud.script("GET", kCheckPath, R"({"code":500,"msg":"down"})", 500);
    giveAbout("SN-FAIL");
    tikora.setModel("SN-FAIL", "WM415");
    const int before = checks();
    CheckStarts starts;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Tikora\\] Automatic firmware check failed: \"SN-FAIL\""));
    tikora.setAutomaticFirmwareCheckDevice("SN-FAIL");
    QTRY_COMPARE_WITH_TIMEOUT(failedAnswers.size(), 1, 10000);
    tikora.setAutomaticFirmwareCheckDevice("");
    tikora.setAutomaticFirmwareCheckDevice("SN-FAIL");
    QCOMPARE(starts.count(), 1);
    QCOMPARE(checks(), before + 1);
    m_cloud.script("GET", kCheckPath, R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0"}})");
}

void tst_TikoraModule::automaticCheckFailureIsToldOnTheClocksPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    QTest::newRow("en") << "en"
                        << "Could not check for new firmware. The request to the Tavelo cloud service failed: The "
                           "server answered with an error (HTTP 500). Try again later.";
    QTest::newRow("de") << "de"
                        << "Neue Firmware konnte nicht gesucht werden. Die Anfrage an den Tavelo-Clouddienst ist "
                           "fehlgeschlagen: Der Server antwortete mit einem Fehler (HTTP 500). Versuchen Sie es "
                           "später erneut.";
}

// The module's own check of a clock fails: the clock's page says so in words, and the log holds
// no more than a bounded prefix of the answer, without its secrets.
void tst_TikoraModule::automaticCheckFailureIsToldOnTheClocksPage()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    LogCapture log;
    const auto restore = qScopeGuard([&] {
        m_cloud.script("GET", kCheckPath, R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0"}})");
    });
    const QByteArray detail(6000, 'd');
    m_cloud.script("GET", kCheckPath, R"({"code":500,"token":"hush-5521","error":")" + detail + R"("})", 500);
    const QString sn = QStringLiteral("SN-TOLD-") + language;

    Tikora tikora;
    DeviceInfoWidget page;
    page.resize(760, 560);
    page.setDeviceConnectState(sn, true);
    page.show();
    QSignalSpy failedAnswers(api(), &ApiService::updateEventsFetchFailed);
    giveAbout(sn);
    tikora.setModel(sn, "WM415");
    tikora.setAutomaticFirmwareCheckDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(failedAnswers.size(), 1, 10000);
    QCOMPARE(page.firmwareCheckFailure(), told);
    auto* status = page.findChild<QLabel*>("firmwareCheckStatus");
    QVERIFY(status);
    QVERIFY(status->isVisible());
    // The whole line shows on the page, once its layout has followed it.
    QTRY_VERIFY(status->height() >= status->heightForWidth(status->width()));
    const QRect shown(status->mapTo(&page, QPoint(0, 0)), status->size());
    QVERIFY2(page.rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y())
                                                         .arg(shown.width()).arg(shown.height())));
    QVERIFY(page.grab().save(QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("tst_tikoramodule-firmware-check-%1.png").arg(language))));

    const QStringList logged = log.lines();
    const QString all = logged.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QLatin1String("[Tikora] Automatic firmware check failed:")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("hush-5521")), qPrintable(all));
    for (const QString& line : logged)
        QVERIFY2(line.size() < 1000, qPrintable(line.left(200)));
}

// The service's refusal of the module's own check carries a long message that repeats what it
// was sent, secrets included: the module's line of the failure holds a bounded prefix of it, with
// the secrets masked.
void tst_TikoraModule::automaticCheckFailureIsLoggedBoundedWithoutSecrets()
{
    LogCapture log;
    const auto restore = qScopeGuard([&] {
        m_cloud.script("GET", kCheckPath, R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0"}})");
    });
    const QByteArray detail(6000, 'd');
    m_cloud.script("GET", kCheckPath,
                   R"({"code":500,"message":"refused {\"token\":\"hush-5521\",\"apiKey\":\"hush-7730\"} )" + detail
                       + R"("})",
                   500);
    const QString sn = QStringLiteral("SN-LOGGED");

    Tikora tikora;
    QSignalSpy failedAnswers(api(), &ApiService::updateEventsFetchFailed);
    giveAbout(sn);
    tikora.setModel(sn, "WM415");
    tikora.setAutomaticFirmwareCheckDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(failedAnswers.size(), 1, 10000);
    QVERIFY(failedAnswers.at(0).at(1).value<ApiError>().message.contains(QLatin1String("hush-5521")));

    const QStringList logged = log.lines();
    const QStringList lines = logged.filter(QLatin1String("[Tikora] Automatic firmware check failed:"));
    QCOMPARE(lines.size(), 1);
    const QString& line = lines.first();
    QVERIFY2(line.contains(QLatin1String(R"("SN-LOGGED" [Server|500] refused {"token":"***","apiKey":"***"} ddd)")),
             qPrintable(line.left(300)));
    QVERIFY2(line.size() < 1000, qPrintable(QString::number(line.size())));
    for (const QString& other : logged)
        QVERIFY2(!other.contains(QLatin1String("hush-")), qPrintable(other.left(300)));
}

void tst_TikoraModule::aRefusedCheckIsToldWithItsCode_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("told");
    const QString en = QStringLiteral("Could not check for new firmware. ");
    const QString de = QStringLiteral("Neue Firmware konnte nicht gesucht werden. ");
    QTest::newRow("a code and a message, en")
        << "en" << QByteArray(R"({"code":4001,"message":"Device not registered"})")
        << en + "The update service refused the check (code 4001): Device not registered";
    QTest::newRow("a code and a message, de")
        << "de" << QByteArray(R"({"code":4001,"message":"Device not registered"})")
        << de + "Der Aktualisierungsdienst hat die Prüfung abgelehnt (Code 4001): Device not registered";
    QTest::newRow("a code alone, en") << "en" << QByteArray(R"({"code":500})")
                                      << en + "The update service refused the check (code 500)";
    QTest::newRow("a code alone, de") << "de" << QByteArray(R"({"code":500})")
                                      << de + "Der Aktualisierungsdienst hat die Prüfung abgelehnt (Code 500)";
    QTest::newRow("a message without a code, en")
        << "en" << QByteArray(R"({"message":"Device not registered"})")
        << en + "The update service refused the check: Device not registered";
    QTest::newRow("neither, de") << "de" << QByteArray(R"({"succ":false})")
                                 << de + "Der Aktualisierungsdienst hat die Prüfung abgelehnt. Versuchen Sie es später erneut.";
}

// The program has one firmware check of a clock, the module's at start and the About Device page's
// alike. The service refuses it (in an answer of its own, not an error status): the module's check
// at start leaves its refusal, with the service's code, for the clock's page, which tells it once
// the user opens it; the page's own check, refused the same way, tells the same words.
void tst_TikoraModule::aRefusedCheckIsToldWithItsCode()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, answer);
    QFETCH(QString, told);
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    const auto restore = qScopeGuard([&] {
        m_cloud.script("GET", kCheckPath, R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0"}})");
    });
    m_cloud.script("GET", kCheckPath, answer);
    // A clock of its own in each row: what a check of it left is the clock's.
    static int rows = 0;
    const QString sn = QStringLiteral("SN-CODE-%1").arg(++rows);

    // At start: the module checks the current clock while no page of it is open.
    Tikora tikora;
    QSignalSpy failedAnswers(api(), &ApiService::updateEventsFetchFailed);
    // This row's clock's refusals only: a check of an earlier row's clock may still be answered,
    // by this row's script.
    const auto refusedOfThisClock = [&failedAnswers, sn] {
        QList<std::shared_ptr<FirmwareCheckRequest>> refused;
        for (const QList<QVariant>& failure : failedAnswers) {
            const auto request = failure.at(0).value<std::shared_ptr<FirmwareCheckRequest>>();
            if (request && request->deviceSn == sn)
                refused.append(request);
        }
        return refused;
    };
    giveAbout(sn);
    tikora.setModel(sn, "WM415");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Tikora\\] Automatic firmware check failed: \""));
    tikora.setAutomaticFirmwareCheckDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(refusedOfThisClock().size(), 1, 10000);

    // Later the user opens the clock's About Device page: the refusal is there at once.
    DeviceInfoWidget page;
    page.resize(760, 560);
    page.setDeviceConnectState(sn, true);
    page.show();
    page.refreshData(sn, store()->getAboutData(sn, false));
    QCOMPARE(page.firmwareCheckFailure(), told);
    // The page's own check, the same one, is refused alike and tells the same.
    QVERIFY(page.pendingRequest());
    QTRY_COMPARE_WITH_TIMEOUT(refusedOfThisClock().size(), 2, 10000);
    QCOMPARE(refusedOfThisClock().at(1), page.pendingRequest());
    QCOMPARE(page.firmwareCheckFailure(), told);
    QVERIFY(!page.updateButton()->isVisible());
    QVERIFY(page.grab().save(QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("tst_tikoramodule-firmware-refused-%1.png")
                                               .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"))))));

    // The page opened again once the service answers: its check, being the program's one check
    // of the clock, ends the refusal on the page and in what the program keeps of the clock, so
    // a page opened later tells none.
    m_cloud.script("GET", kCheckPath, R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0"}})");
    QSignalSpy answered(api(), &ApiService::updateEventsReceived);
    page.refreshData(sn, store()->getAboutData(sn, false));
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, 10000);
    QCOMPARE(answered.at(0).at(0).value<std::shared_ptr<FirmwareCheckRequest>>(), page.pendingRequest());
    QCOMPARE(page.firmwareCheckFailure(), QString());
    QVERIFY(page.updateButton()->isVisible());
    QCOMPARE(TikoraLocale::instance()->firmwareCheckFailure(sn), QString());
    DeviceInfoWidget later;
    later.setDeviceConnectState(sn, true);
    later.refreshData(sn, store()->getAboutData(sn, false));
    QCOMPARE(later.firmwareCheckFailure(), QString());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_TikoraModule test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tikoramodule.moc"
