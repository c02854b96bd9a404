// The desk clock store's controller: the store in a worker thread of its own, calls queued to it
// or made in the caller's thread, racing updates, and the queued writes run at quit or at an end
// without it.
#include "clockstorefixture.h"

#include <pendingwrites.h>

class tst_TikoraStoreController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void controllerModes();
    void controllerStopQueuesCalls();
    void racingUpdatesLeaveParsableFiles();
    void queuedWritesRunAtTheEnd_data();
    void queuedWritesRunAtTheEnd();
    void quitReturnsOnceTheWorkerHasEnded();
};

void tst_TikoraStoreController::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TikoraStoreController::controllerModes()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    QVERIFY(controller.isRunning());
    controller.addDevice("SN");

    // Synchronously the signal comes before the call returns, with the same list.
    QList<AppPtr> announced;
    auto connection = connect(&controller, &TikoraDataManagerController::appDataByCategoryReceived, this,
                              [&](const QString&, TikoraAppCategory, const QList<AppPtr>& list) { announced = list; });
    const QList<AppPtr> returned = controller.getAppDataByCategory("SN", CategorySchedule);
    QCOMPARE(returned.size(), 6);
    QCOMPARE(announced.size(), 6);
    QCOMPARE(announced.first()->toJson(), returned.first()->toJson());
    disconnect(connection);

    // Asynchronously an empty answer at once, the real one by signal.
    controller.setAboutData("SN", AboutData("9.9.9.9", "", "SN", "", ""));
    QSignalSpy about(&controller, &TikoraDataManagerController::aboutDataReceived);
    QCOMPARE(controller.getAboutData("SN", true).ip, QString());
    QTRY_COMPARE(about.size(), 1);
    QCOMPARE(about.first().at(1).value<AboutData>().ip, QString("9.9.9.9"));

    // A queued update carries the record as it was at the call.
    auto weibo = make<SocialData>(AppWeibo);
    weibo->userId = "at-call";
    QSignalSpy changed(&controller, &TikoraDataManagerController::appDataChanged);
    controller.updateAppData("SN", weibo, true);
    weibo->userId = "later";
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(controller.getAppData("SN", AppWeibo))->userId, QString("at-call"));

    // saveDataToFile() queues; saveDataToFile(false) saves before it returns.
    QSignalSpy saved(&controller, &TikoraDataManagerController::dataSaved);
    QTRY_VERIFY(saved.size() >= 1 || QFile::exists(dir.path() + "/config/data.json"));
    saved.clear();
    QFile::remove(dir.path() + "/config/data.json");
    controller.saveDataToFile(false);
    QVERIFY(QFile::exists(dir.path() + "/config/data.json"));
}

void tst_TikoraStoreController::controllerStopQueuesCalls()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    controller.addDevice("SN");
    controller.stop();
    QVERIFY(!controller.isRunning());
    controller.stop();
    QVERIFY(!controller.isRunning());
    QSignalSpy settingsChanged(&controller, &TikoraDataManagerController::settingsChanged);
    GeneralSettingsData settings;
    settings.volume = 7;
    controller.setGeneralSettings("SN", settings, true);
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(controller.getGeneralSettings("SN").volume, 3);
    QCOMPARE(settingsChanged.size(), 0);
    controller.start();
    QVERIFY(controller.isRunning());
    QTRY_COMPARE(settingsChanged.size(), 1);
    QCOMPARE(controller.getGeneralSettings("SN").volume, 7);
}

void tst_TikoraStoreController::racingUpdatesLeaveParsableFiles()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    controller.addDevice("SN");
    const QString path = dir.path() + "/config/data.json";
    int badFiles = 0;
    int checks = 0;
    connect(&controller, &TikoraDataManagerController::dataSaved, this, [&](const QString& filePath) {
        ++checks;
        const QJsonDocument document = QJsonDocument::fromJson(readFile(filePath));
        if (!document.isObject() || document.object().value("devices").toArray().isEmpty())
            ++badFiles;
    });
    // Queued edits in the worker, synchronous reads and saves from here, at the same time.
    for (int i = 0; i < 60; ++i) {
        auto weibo = make<SocialData>(AppWeibo);
        weibo->userId = QString::number(i);
        weibo->token = QStringLiteral("token-%1").arg(i);
        controller.updateAppData("SN", weibo, true);
        QList<AppPtr> list;
        for (auto& app : controller.getAppDataByCategory("SN", CategorySocial)) {
            app->index = (app->index + 1) % 9;
            if (app->type != AppWeibo)
                list << app;
        }
        controller.updateAppDataByCategory("SN", list, CategorySocial, true);
        if (i % 10 == 0)
            controller.saveDataToFile(false);
        QVERIFY(controller.getAppData("SN", AppWeibo));
    }
    QTRY_VERIFY(std::dynamic_pointer_cast<SocialData>(controller.getAppData("SN", AppWeibo))->userId == "59");
    QTRY_VERIFY(QJsonDocument::fromJson(readFile(path)).toJson().contains("\"59\""));
    QVERIFY(checks > 0);
    QCOMPARE(badFiles, 0);
    QVERIFY(!readFile(path).contains("token-"));
}

void tst_TikoraStoreController::queuedWritesRunAtTheEnd_data()
{
    QTest::addColumn<bool>("quit");
    QTest::newRow("aboutToQuit") << true;
    // An exit() with the application up, a session's end.
    QTest::newRow("an end without it") << false;
}

void tst_TikoraStoreController::queuedWritesRunAtTheEnd()
{
    // The controller's last act at aboutToQuit: the queued calls, a save, the store deleted in its
    // own thread; a process that ends without aboutToQuit has the queued calls run and saved first,
    // among the program's pending writes. The worker is held back by a stop so that the calls are
    // still queued.
    QFETCH(bool, quit);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    controller.addDevice("SN");
    controller.stop();
    auto weibo = make<SocialData>(AppWeibo);
    weibo->userId = "written-at-the-end";
    controller.updateAppData("SN", weibo, true);
    QVERIFY(!QFile::exists(dir.path() + "/config/data.json"));
    if (quit)
        QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    else
        PendingWrites::flushAll();
    QVERIFY(readFile(dir.path() + "/config/data.json").contains("written-at-the-end"));
    // At quit the store went with its thread, and calls after it do nothing; without it it stays.
    QCOMPARE(bool(controller.getAppData("SN", AppWeibo)), !quit);
    QVERIFY(!controller.isRunning());
}

// At quit the controller asks whether its worker runs before it queues the last save: a worker
// that runs that save and the store's deletion, and ends, before the controller looks again is not
// started once more, to wait for good; the quit returns at once with the save made. The quit runs
// in a thread of the idle class on the worker's processor, so the worker does each thing the moment
// it is queued, on every run.
void tst_TikoraStoreController::quitReturnsOnceTheWorkerHasEnded()
{
    OneProcessor processor;
    if (!processor.ok())
        QSKIP("the test's threads cannot be kept on one processor here");
    // On a memory file system where there is one: the save then never waits for a disk.
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/tst_tikoradata-XXXXXX")
                                                                       : QString());
    QVERIFY(dir.isValid());
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    QSignalSpy saved(&controller, &TikoraDataManagerController::dataSaved);
    controller.addDevice("SN");
    controller.setAboutData("SN", AboutData("3.3.3.3", "", "SN", "", ""));
    QTRY_VERIFY(saved.size() >= 1);
    bool idle = false;
    qint64 took = -1;
    std::thread quitter([&] {
        idle = OneProcessor::runAtIdle();
        QElapsedTimer timer;
        timer.start();
        controller.shutdown();
        took = timer.elapsed();
    });
    quitter.join();
    QVERIFY(idle);
    QVERIFY2(took >= 0 && took < 5000, qPrintable(QString::number(took)));
    QVERIFY(!controller.isRunning());
    QVERIFY(readFile(dir.path() + "/config/data.json").contains("3.3.3.3"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tst_TikoraStoreController test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tikorastorecontroller.moc"
