// The desk clock module and its store across runs, and what the store tells the user over the
// module's window: a clock kept through a failing reload, refused saves, changes lost at quit,
// what a read set aside, and notices that wait for their window.
#include <windowlanguage.h>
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

// The toasts of that name showing now.
QList<ToastDialogImpl*> visibleToasts(const char* name)
{
    QList<ToastDialogImpl*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* toast = qobject_cast<ToastDialogImpl*>(widget);
        if (toast && toast->objectName() == QLatin1String(name) && toast->isVisible())
            found << toast;
    }
    return found;
}

} // namespace

class tst_TikoraStoreNotices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void storedClockSurvivesAFailingReload();
    void refusedSaveIsToldInTheWindow();
    void lostChangesAreToldAtQuit_data();
    void lostChangesAreToldAtQuit();
    void setAsideIsToldInTheWindow_data();
    void setAsideIsToldInTheWindow();
    void storeNoticesWaitForTheirWindow();

private:
    CloudServer m_cloud;
};

void tst_TikoraStoreNotices::initTestCase()
{
    usePrivateHome();
    QVERIFY(m_cloud.start());
    QVERIFY(api()->setBaseUrl(m_cloud.apiBase()));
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
void tst_TikoraStoreNotices::storedClockSurvivesAFailingReload()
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
void tst_TikoraStoreNotices::refusedSaveIsToldInTheWindow()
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
    const auto toasts = [] { return visibleToasts("clockDataNotSavedToast"); };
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

void tst_TikoraStoreNotices::lostChangesAreToldAtQuit_data()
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
void tst_TikoraStoreNotices::lostChangesAreToldAtQuit()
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
void tst_TikoraStoreNotices::setAsideIsToldInTheWindow_data()
{
    QTest::addColumn<QString>("language");  // of the window; empty for the source language
    QTest::addColumn<QString>("told");      // the notice's opening words
    QTest::newRow("source") << QString() << QStringLiteral("时钟数据文件已损坏");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("The clock data file was damaged");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Die Uhrdatendatei war beschädigt");
}

void tst_TikoraStoreNotices::setAsideIsToldInTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    Tikora tikora;
    std::unique_ptr<QWidget> panel(tikora.getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora.getCustomTreeView());
    panel->resize(900, 600);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // A clock of its own each time, in each run of the function too: the same damaged content is
    // set aside once.
    static int runs = 0;
    const QString sn = QStringLiteral("SN-SET-ASIDE%1-%2").arg(language).arg(++runs);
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
    const auto toasts = [] { return visibleToasts("clockDataSetAsideToast"); };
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

// The store tells what it set aside while the program starts, before the window that shows the
// module is up: its notices wait for that window, come over it (a window of its own, centred on
// it) once it is on the screen, one at a time, and stay for a reader's time.
void tst_TikoraStoreNotices::storeNoticesWaitForTheirWindow()
{
    QWidget window;
    window.resize(900, 600);
    auto* tikora = new Tikora(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(tikora->getConfigPanel());
    std::unique_ptr<QWidget> tree(tikora->getCustomTreeView());
    const auto shown = [&window] {
        QList<ToastDialogImpl*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* toast = qobject_cast<ToastDialogImpl*>(widget);
            if (toast && toast->objectName() == QLatin1String("clockDataSetAsideToast") && toast->isVisible())
                found << toast;
        }
        return found;
    };
    const QString first = QStringLiteral("/nowhere/config/data.json.damaged-1-20260101_000000");
    const QString second = QStringLiteral("/nowhere/config/pictures");
    emit store()->dataSetAside(TikoraDataManager::SetAside::DamagedFileKept, first);
    emit store()->dataSetAside(TikoraDataManager::SetAside::PicturesLeftOut, second);
    // The queued notices have reached the module; its window is not up yet.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(shown().isEmpty());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(shown().size(), 1);
    ToastDialogImpl* toast = shown().first();
    QCOMPARE(toast->parentWidget(), &window);
    QVERIFY(toast->windowHandle());
    QCOMPARE(toast->windowHandle()->transientParent(), window.windowHandle());
    QVERIFY2((toast->frameGeometry().center() - window.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 on %3,%4")
                            .arg(toast->frameGeometry().center().x())
                            .arg(toast->frameGeometry().center().y())
                            .arg(window.frameGeometry().center().x())
                            .arg(window.frameGeometry().center().y())));
    QVERIFY(toast->autoCloseTimer()->isActive());
    QVERIFY2(toast->autoCloseTimer()->interval() >= 15000, qPrintable(QString::number(toast->autoCloseTimer()->interval())));
    const auto names = [](ToastDialogImpl* notice, const QString& path) {
        for (const QLabel* label : notice->findChildren<QLabel*>()) {
            if (label->text().contains(QDir::toNativeSeparators(path)))
                return true;
        }
        return false;
    };
    QVERIFY(names(toast, first));
    // The second once the first is read.
    toast->close();
    QTRY_COMPARE(shown().size(), 1);
    QVERIFY(names(shown().first(), second));
    shown().first()->close();
}

int main(int argc, char** argv)
{
    if (argc > 4 && qstrcmp(argv[1], "--clock-run") == 0)
        return clockRun(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], "--quit-run") == 0)
        return quitRun(argc, argv);
    QApplication app(argc, argv);
    tst_TikoraStoreNotices test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tikorastorenotices.moc"
