// The desk clock module's root: what it builds and relays, a clock registered and loaded from the
// loopback clock, the automatic firmware check against the loopback cloud, and the city data start.
#include "privatehome.h"
#include "clocksimulator.h"
#include "cloudserver.h"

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

#include <QStandardItemModel>
#include <QApplication>
#include <QLabel>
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

// Counts the times a top-level widget of that name is shown, whatever becomes of it after.
class ShownCount : public QObject
{
public:
    explicit ShownCount(const char* name) : m_name(QLatin1String(name)) { qApp->installEventFilter(this); }
    ~ShownCount() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == m_name
            && static_cast<QWidget*>(watched)->isWindow())
            ++m_count;
        return false;
    }

private:
    QString m_name;
    int m_count = 0;
};

} // namespace

class tst_TikoraModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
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
    void storedClockSurvivesAFailingReload();
    void refusedSaveIsToldInTheWindow();
    void lostChangesAreToldAtQuit_data();
    void lostChangesAreToldAtQuit();
    void setAsideIsToldInTheWindow_data();
    void setAsideIsToldInTheWindow();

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

namespace {

// One run of the module as the main window starts it, against the clock at host:port: the module
// root is built, its stored data loaded, the clock set current and loaded. Once the load has
// ended the run prints what its store holds of the clock and quits, which saves the store.
int clockRun(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString sn = QString::fromLocal8Bit(argv[2]);
    Tikora tikora;
    tikora.setLocale("en_US");
    tikora.loadPlugin();
    tikora.loadData();
    tikora.defaultSelect();
    tikora.setDevice(sn, true);
    QObject::connect(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice, &app,
                     [&app, sn](const QString& loaded) {
                         if (loaded != sn)
                             return;
                         auto social = std::dynamic_pointer_cast<SocialData>(store()->getAppData(sn, AppBilibili));
                         auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage));
                         std::printf("token=%s picture=%s\n", social ? qPrintable(social->token) : "",
                                     diy && !diy->imageList.isEmpty() ? qPrintable(diy->imageList.first().base64) : "");
                         std::fflush(stdout);
                         app.quit();
                     });
    tikora.loadDataFromDevice(sn, QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
    QTimer::singleShot(30000, &app, [&app] { app.exit(3); });
    const int result = app.exec();
    delete tikora.getConfigPanel();
    delete tikora.getCustomTreeView();
    return result;
}

} // namespace

// Two runs of the module against one clock, each with the keyring of its own session bus: the
// first stores what the clock reports; in the second the clock answers its base information and
// then fails every other request. What the first run stored stays, its secret comes back from the
// keyring, and the second run's base information is written over it.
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

namespace {
QStringList g_logged;
QtMessageHandler g_previousHandler = nullptr;
void keepLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_logged << message;
    g_previousHandler(type, context, message);
}
} // namespace

// The module's own check of a clock fails: the clock's page says so in words, and the log holds
// no more than a bounded prefix of the answer, without its secrets.
void tst_TikoraModule::automaticCheckFailureIsToldOnTheClocksPage()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
    QCoreApplication::installTranslator(&translator);
    g_logged.clear();
    g_previousHandler = qInstallMessageHandler(keepLine);
    const auto restore = qScopeGuard([&] {
        qInstallMessageHandler(g_previousHandler);
        QCoreApplication::removeTranslator(&translator);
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

    const QString all = g_logged.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QLatin1String("[Tikora] Automatic firmware check failed:")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("hush-5521")), qPrintable(all));
    for (const QString& line : g_logged)
        QVERIFY2(line.size() < 1000, qPrintable(line.left(200)));
}

void tst_TikoraModule::storedClockSurvivesAFailingReload()
{
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    const QString keyring = QStandardPaths::findExecutable("gnome-keyring-daemon");
    if (session.isEmpty() || keyring.isEmpty())
        QSKIP("dbus-run-session or gnome-keyring-daemon is not installed");
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath("run"));
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString sn = QStringLiteral("SN-TWO-RUNS");
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.9"), 0));
    clock.serveDeskClockContent(sn, "V2.1.0", "V1.0.8");
    clock.setAnswer("GET /getSocial", 200,
                    R"({"socialInfos":{"bilibili":{"uid":"b-1","token":"tok-b-1","enable":true}},"socialOrder":[1]})");
    clock.setAnswer("GET /getDiyImages", 200, R"({"images":[{"index":1,"format":"png","enable":true}],"imageOrder":[1],"enable":true})");
    clock.setAnswer("GET /diyFile", 200, "picture-bytes-of-run-1", "image/png");

    // The run's exit code; its output and error text are in output.
    const auto run = [&](QByteArray* output) -> int {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
        env.remove("XDG_DATA_HOME");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        child.setProcessEnvironment(env);
        child.start(session, {"--", "sh", "-c",
                              "printf 'tavelo-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 "
                              "|| exit 77; exec \"$0\" --clock-run \"$1\" \"$2\" \"$3\"",
                              QCoreApplication::applicationFilePath(), sn, clock.host(), QString::number(clock.port())});
        // The clock answers from this event loop while the run goes on.
        QDeadlineTimer deadline(60000);
        while (child.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
            return -1;
        }
        *output = child.readAllStandardOutput() + "\n" + child.readAllStandardError().right(3000);
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    };

    QByteArray first;
    int code = run(&first);
    if (code == 77)
        QSKIP("the keyring daemon could not start");
    QVERIFY2(code == 0, first.constData());
    QVERIFY2(first.contains("token=tok-b-1 "), first.constData());

    // The second run: the clock answers its base information (a newer firmware), then fails.
    clock.setAnswer("GET /getBase", 200,
                    QStringLiteral(R"({"devSn":"%1","mac":"AA:BB:CC:DD:EE:FF","ip":"%2","appVer":"V2.2.0","mcuVer":"V1.0.9"})")
                        .arg(sn, clock.host()).toUtf8());
    for (const char* path : {"GET /getConfig", "GET /getSocial", "GET /getCalendar", "GET /getToolsConfig",
                             "GET /getMqttConfig", "GET /getDiyImages", "GET /diyFile"})
        clock.setAnswer(path, 503, R"({"code":503,"message":"busy"})");
    QByteArray second;
    code = run(&second);
    QVERIFY2(code == 0, second.constData());
    // The secret is read back from the keyring, the picture from the store's files.
    QVERIFY2(second.contains("token=tok-b-1 "), second.constData());
    QVERIFY2(second.contains("picture=data:image/png;base64," + QByteArray("picture-bytes-of-run-1").toBase64()),
             second.constData());

    QString dataFile;
    QDirIterator files(home.path(), {"data.json"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith("/Tikora/config/data.json"))
            dataFile = path;
    }
    QVERIFY2(!dataFile.isEmpty(), first + second);
    QFile file(dataFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.contains("tok-b-1"));
    QJsonObject device;
    for (const QJsonValue& value : QJsonDocument::fromJson(bytes).object().value("devices").toArray()) {
        if (value.toObject().value("devSn").toString() == sn)
            device = value.toObject();
    }
    QVERIFY2(!device.isEmpty(), bytes.constData());
    const QJsonObject settings = device.value("settingsData").toObject();
    QCOMPARE(settings.value("aboutData").toObject().value("mcuVer").toString(), QString("V1.0.9"));
    QCOMPARE(settings.value("generalSettings").toObject().value("volume").toInt(), 4);
    QString userId;
    for (const QJsonValue& app : device.value("appData").toObject().value("socialMediaApps").toArray()) {
        if (app.toObject().value("type").toInt() == AppBilibili)
            userId = app.toObject().value("userId").toString();
    }
    QCOMPARE(userId, QString("b-1"));
    const QJsonArray diy = device.value("appData").toObject().value("diyApps").toArray();
    QString picture;
    for (const QJsonValue& app : diy) {
        if (app.toObject().value("type").toInt() == AppDiyImage)
            picture = app.toObject().value("imageList").toArray().at(0).toObject().value("file").toString();
    }
    QVERIFY2(!picture.isEmpty(), bytes.constData());
    QVERIFY(QFileInfo::exists(QFileInfo(dataFile).absolutePath() + "/pictures/" + picture));
}

// A save the store refuses, while the data file cannot be read, is told to the user over the
// module's window by the module the program builds: once, however many saves are refused (every
// notice shown is counted, also one closed before the count is looked at). The
// changes of that time reach the file at the next save that can write it.
void tst_TikoraModule::refusedSaveIsToldInTheWindow()
{
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    panel->resize(900, 600);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const QString sn = QStringLiteral("SN-NOT-SAVED");
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    QSignalSpy saved(store(), &TikoraDataManagerController::dataSaved);
    store()->addDevice(sn);
    store()->setAboutData(sn, AboutData("127.0.0.1", QString(), sn, "v2.1.0", "V1.0.8"), true);
    QTRY_VERIFY(saved.size() >= 1);
    QVERIFY(QFileInfo::exists(path));

    // The file opens, but its read fails with an I/O error.
    QVERIFY(QFile::rename(path, path + ".aside"));
    QVERIFY(QFile::link("/proc/self/mem", path));
    // Readable again for the tests after this one, also when this one fails.
    auto restore = qScopeGuard([&path] {
        QFile::remove(path);
        QFile::rename(path + ".aside", path);
    });
    // Every notice shown counts, also one that has closed (or gone) by the time of a look.
    ShownCount shown("clockDataNotSavedToast");
    const auto toasts = [] {
        QList<ToastDialogImpl*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* toast = qobject_cast<ToastDialogImpl*>(widget);
            if (toast && toast->objectName() == QLatin1String("clockDataNotSavedToast") && toast->isVisible())
                found << toast;
        }
        return found;
    };
    GeneralSettingsData settings;
    settings.volume = 6;
    store()->setGeneralSettings(sn, settings, true);
    settings.showWeek = false;
    store()->setGeneralSettings(sn, settings, true);
    // Behind the two saves in the store's thread, and their reports behind it in this one.
    QSignalSpy exists(store(), &TikoraDataManagerController::deviceExistsResult);
    store()->deviceExists(sn, true);
    QTRY_COMPARE(exists.size(), 1);
    QTRY_COMPARE(shown.count(), 1);
    QTRY_COMPARE(toasts().size(), 1);
    ToastDialogImpl* toast = toasts().first();
    const QLabel* text = nullptr;
    for (const QLabel* label : toast->findChildren<QLabel*>()) {
        if (label->text().contains(QDir::toNativeSeparators(QDir::cleanPath(path))))
            text = label;
    }
    QVERIFY2(text, "the notice names the file");
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    const QRect window = panel->window()->frameGeometry();
    QVERIFY(window.contains(toast->frameGeometry().center()));
    QVERIFY(toast->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("tst_tikoramodule-notsaved.png")));

    restore.dismiss();
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(path + ".aside", path));
    const int before = saved.size();
    store()->saveDataToFile(true);
    QTRY_VERIFY(saved.size() > before);
    // Told once for both refused saves.
    QCOMPARE(shown.count(), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray devices = QJsonDocument::fromJson(file.readAll()).object().value("devices").toArray();
    QJsonObject general;
    for (const QJsonValue& device : devices) {
        if (device.toObject().value("devSn").toString() == sn)
            general = device.toObject().value("settingsData").toObject().value("generalSettings").toObject();
    }
    QCOMPARE(general.value("volume").toInt(), 6);
    QCOMPARE(general.value("showWeek").toBool(true), false);
    if (!toasts().isEmpty())
        toasts().first()->close();
}

namespace {

// One run of the module that quits while its data file cannot be read, as the program quits: the
// last save at quit cannot write the run's change, and the notice of it shows over the module's
// window. answer "confirm": the user confirms it; "none": nobody does, and it closes itself after
// its time. The run prints what it saw: "text=<the notice's text naming the file>", "centred=1"
// when it stood over the window, "closed=user", "closed=itself" (the quit went on without the
// user) or "closed=watchdog" (the notice still stood long after its time).
int quitRun(int argc, char** argv)
{
    usePrivateHome();
    QApplication app(argc, argv);
    const QString answer = QString::fromLocal8Bit(argv[2]);
    if (!api()->setBaseUrl(QString::fromLocal8Bit(argv[3])))
        return 2;
    constexpr int kNoticeMs = 500;
    Tikora tikora;
    tikora.setChangesLostNoticeTime(kNoticeMs);
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    panel->resize(900, 600);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()))
        return 2;
    const QString sn = QStringLiteral("SN-LOST-AT-QUIT");
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    QSignalSpy saved(store(), &TikoraDataManagerController::dataSaved);
    store()->addDevice(sn);
    store()->setAboutData(sn, AboutData("127.0.0.1", QString(), sn, "v2.1.0", "V1.0.8"), true);
    if (!QTest::qWaitFor([&] { return saved.size() >= 1; }, 10000))
        return 2;
    // The file opens, but its read fails with an I/O error.
    if (!QFile::rename(path, path + ".aside") || !QFile::link("/proc/self/mem", path))
        return 2;
    GeneralSettingsData settings;
    settings.volume = 5;
    store()->setGeneralSettings(sn, settings);

    // The notice waits for the user: it is looked at (and confirmed) from the event loop it runs.
    QString text;
    bool centred = false;
    bool confirmed = false;
    bool watchdog = false;
    QElapsedTimer shownFor;
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, &app, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* notice = qobject_cast<QDialog*>(widget);
            if (!notice || notice->objectName() != QLatin1String("clockChangesLostNotice") || !notice->isVisible())
                continue;
            if (!shownFor.isValid()) {
                shownFor.start();
                for (const QLabel* label : notice->findChildren<QLabel*>()) {
                    if (label->text().contains(QDir::toNativeSeparators(QDir::cleanPath(path))))
                        text = label->text();
                }
                centred = panel->window()->frameGeometry().contains(notice->frameGeometry().center());
                notice->grab().save(
                    QDir(QCoreApplication::applicationDirPath()).filePath("tst_tikoramodule-lostatquit.png"));
            }
            if (answer == QLatin1String("confirm")) {
                confirmed = true;
                notice->accept();
            } else if (shownFor.elapsed() > 40 * kNoticeMs) {
                watchdog = true;
                notice->accept();
            }
        }
    });
    look.start();
    store()->shutdown();
    QFile::remove(path);
    QFile::rename(path + ".aside", path);
    std::printf("text=%s\ncentred=%d\nclosed=%s\n", qPrintable(text.simplified()), int(centred),
                watchdog ? "watchdog" : confirmed ? "user" : "itself");
    std::fflush(stdout);
    return 0;
}

} // namespace

void tst_TikoraModule::lostChangesAreToldAtQuit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("closed");
    QTest::newRow("the user confirms the notice") << "confirm" << "user";
    QTest::newRow("nobody answers: the notice closes itself") << "none" << "itself";
}

// Nothing keeps the clock's changes past a quit: when the last save at quit cannot write them, the
// user is told over the module's window before the program goes, with the file that stopped it. A
// quit nobody watches still ends: the notice closes itself after its time. Quitting ends the
// store, so each quit is a run of its own.
void tst_TikoraModule::lostChangesAreToldAtQuit()
{
    QFETCH(QString, answer);
    QFETCH(QString, closed);
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {"--quit-run", answer, m_cloud.apiBase()});
    QVERIFY(run.waitForStarted());
    const bool finished = run.waitForFinished(90000);
    if (!finished)
        run.kill();
    QVERIFY2(finished, "the quit did not end");
    QCOMPARE(run.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
    QVERIFY2(output.contains(QRegularExpression("text=.*config/data\\.json")), qPrintable(output));
    QVERIFY2(output.contains("centred=1"), qPrintable(output));
    QVERIFY2(output.contains("closed=" + closed), qPrintable(output));
}

// What a read of the store's file sets aside of what earlier runs stored is told to the user over
// the module's window by the module the program builds, naming where it went: here a data file cut
// short, kept as a copy beside it when the store reads it again.
void tst_TikoraModule::setAsideIsToldInTheWindow_data()
{
    QTest::addColumn<QString>("language");  // of the window; empty for the source language
    QTest::addColumn<QString>("told");      // the notice's opening words
    QTest::newRow("source") << QString() << QStringLiteral("时钟数据文件已损坏");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("The clock data file was damaged");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Die Uhrdatendatei war beschädigt");
}

void tst_TikoraModule::setAsideIsToldInTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
        QCoreApplication::installTranslator(&translator);
    }
    auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    panel->resize(900, 600);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // A clock of its own each time: the same damaged content is set aside once.
    const QString sn = QStringLiteral("SN-SET-ASIDE") + language;
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    QSignalSpy saved(store(), &TikoraDataManagerController::dataSaved);
    store()->addDevice(sn);
    store()->setAboutData(sn, AboutData("127.0.0.1", QString(), sn, "v2.1.0", "V1.0.8"), true);
    QTRY_VERIFY(saved.size() >= 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    QVERIFY(file.resize(bytes.size() - 5));
    file.close();

    ShownCount shown("clockDataSetAsideToast");
    const auto toasts = [] {
        QList<ToastDialogImpl*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* toast = qobject_cast<ToastDialogImpl*>(widget);
            if (toast && toast->objectName() == QLatin1String("clockDataSetAsideToast") && toast->isVisible())
                found << toast;
        }
        return found;
    };
    QSignalSpy setAside(store(), &TikoraDataManagerController::dataSetAside);
    store()->loadDataFromFile(true);
    QTRY_COMPARE(setAside.size(), 1);
    const QString copy = setAside.first().at(1).toString();
    QVERIFY2(copy.contains(QRegularExpression("config/data\\.json\\.damaged-\\d+-\\d{8}_\\d{6}$")), qPrintable(copy));
    QTRY_COMPARE(shown.count(), 1);
    QTRY_COMPARE(toasts().size(), 1);
    ToastDialogImpl* toast = toasts().first();
    const QLabel* text = nullptr;
    for (const QLabel* label : toast->findChildren<QLabel*>()) {
        if (label->text().contains(QDir::toNativeSeparators(QDir::cleanPath(copy))))
            text = label;
    }
    QVERIFY2(text, "the notice names the copy");
    QVERIFY2(text->text().contains(told), qPrintable(text->text()));
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    QVERIFY(panel->window()->frameGeometry().contains(toast->frameGeometry().center()));
    QVERIFY(toast->grab().save(QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("tst_tikoramodule-setaside%1.png")
                                                 .arg(language.isEmpty() ? QString() : QLatin1Char('-') + language))));
    toast->close();
    QVERIFY(store()->deviceExists(sn));
}

int main(int argc, char** argv)
{
    if (argc > 4 && qstrcmp(argv[1], "--clock-run") == 0)
        return clockRun(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], "--quit-run") == 0)
        return quitRun(argc, argv);
    QApplication app(argc, argv);
    tst_TikoraModule test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tikoramodule.moc"
