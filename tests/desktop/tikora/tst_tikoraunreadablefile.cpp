// The desk clock store while its data file cannot be read: the file is not written over and is
// read once, the clock it stores stays, the run's changes reach it once it can be read, and the
// user is told when they are lost.
#include "clockstorefixture.h"

class tst_TikoraUnreadableFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unreadableFileIsNotWrittenOver();
    void unreadableFileIsNotWrittenOver_data();
    void unreadableAtLoadKeepsTheStoredClock_data();
    void unreadableAtLoadKeepsTheStoredClock();
    void changesWhileUnreadableAreKept_data();
    void changesWhileUnreadableAreKept();
    void everyChangeWhileUnreadableReachesTheFile_data();
    void everyChangeWhileUnreadableReachesTheFile();
    void aLaterReadKeepsUnsavedChanges();
    void lostChangesAreToldAtQuit_data();
    void lostChangesAreToldAtQuit();
    void theFileIsReadOnceWhoeverAsksFirst();
    void addingAClockDoesNotWaitForASave();
};

void tst_TikoraUnreadableFile::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TikoraUnreadableFile::unreadableFileIsNotWrittenOver_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("fails to open: no read permission") << "mode";
    QTest::newRow("opens, then the read fails: an I/O error") << "io";
}

// A data file that exists but cannot be read (its mode or an I/O error here; too many open files
// alike) is not written over by a save, which would drop the clocks it carries; once it can be read
// again, the next save keeps them beside this run's.
void tst_TikoraUnreadableFile::unreadableFileIsNotWrittenOver()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    QString path;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        first.addDevice("OLD");
        first.saveDataToFile();
    }
    const QByteArray before = readFile(path);
    QVERIFY(before.contains("\"OLD\""));
    {
        UnreadableFile unreadable(path, failure);
        if (!unreadable.ok)
            QSKIP("This user reads files without read permission");
        TikoraDataManager second(fakeCredentials(&secrets));
        second.initFilePath(dir.path() + "/");
        QSignalSpy saved(&second, &TikoraDataManager::dataSaved);
        QSignalSpy notSaved(&second, &TikoraDataManager::dataNotSaved);
        // Once as the first clock of the run reads the file; the save's own refusal is the same.
        const QRegularExpression refused("The clock data file could not be read and is not written over: .*data.json");
        QTest::ignoreMessage(QtWarningMsg, refused);
        second.addDevice("NEW");
        second.saveDataToFile();
        QCOMPARE(saved.size(), 0);
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        QCOMPARE(notSaved.first().at(1).toString(), path);
        if (failure == "io")
            QCOMPARE(QFileInfo(path).symLinkTarget(), QString("/proc/self/mem"));
    }
    QCOMPARE(readFile(path), before);

    TikoraDataManager third(fakeCredentials(&secrets));
    third.initFilePath(dir.path() + "/");
    third.addDevice("NEW");
    third.saveDataToFile();
    const QByteArray after = readFile(path);
    QVERIFY(after.contains("\"OLD\""));
    QVERIFY(after.contains("\"NEW\""));
}

void tst_TikoraUnreadableFile::unreadableAtLoadKeepsTheStoredClock_data()
{
    unreadableFileIsNotWrittenOver_data();
}

// A file that cannot be read while the run loads it (a passing I/O error, too many open files, a
// lock) but can by the run's first save: the save reads it first and keeps what it holds under the
// run's changes, as a start that had read it would. The clock added before, with its defaults,
// replaces nothing.
void tst_TikoraUnreadableFile::unreadableAtLoadKeepsTheStoredClock()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1", "png-bytes-stored-2"};
    const QStringList names{pictureName(pictures.at(0)), pictureName(pictures.at(1))};
    const QString path = storeTwoClocks(dir.path(), &secrets, pictures);
    QCOMPARE(namedPictures(path, "SN"), names);

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    {
        UnreadableFile unreadable(path, failure);
        if (!unreadable.ok)
            QSKIP("This user reads files without read permission");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
    }
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    GeneralSettingsData settings;
    settings.volume = 9;
    store.setGeneralSettings("SN", settings);
    QCOMPARE(saved.size(), 1);

    const QJsonObject device = storedDevice(path, "SN");
    const QJsonObject stored = device.value("settingsData").toObject();
    QCOMPARE(stored.value("aboutData").toObject().value("ip").toString(), QString("1.1.1.1"));
    QCOMPARE(stored.value("generalSettings").toObject().value("volume").toInt(), 9);
    QCOMPARE(namedPictures(path, "SN"), names);
    for (const QString& name : names)
        QVERIFY2(QFileInfo::exists(store.pictureFolder() + "/" + name), qPrintable(name));
    QVERIFY(!storedDevice(path, "OTHER").isEmpty());
    QCOMPARE(store.getAboutData("SN").mac, QString("AA:BB"));
    QCOMPARE(store.getGeneralSettings("SN").volume, 9);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 2);
    QCOMPARE(diy->imageList.at(1).base64, dataUrl(pictures.at(1)));
    QCOMPARE(loaded.size(), 1);
}

void tst_TikoraUnreadableFile::changesWhileUnreadableAreKept_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("readAtStart");
    QTest::newRow("unreadable from the start, no read permission") << "mode" << false;
    QTest::newRow("unreadable from the start, an I/O error") << "io" << false;
    QTest::newRow("unreadable after the start, an I/O error") << "io" << true;
}

// Changes made while the file cannot be read stay held, and the next save that can writes them,
// beside what the file holds. The refusal is reported once, not at every save.
void tst_TikoraUnreadableFile::changesWhileUnreadableAreKept()
{
    QFETCH(QString, failure);
    QFETCH(bool, readAtStart);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString path = storeTwoClocks(dir.path(), &secrets, {"png-bytes-stored-1"});

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    if (readAtStart)
        store.addDevice("SN");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    {
        UnreadableFile unreadable(path, failure);
        if (!unreadable.ok)
            QSKIP("This user reads files without read permission");
        // One line for the run of refusals, not one for each save.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("The clock data file could not be read and is not written over"));
        if (!readAtStart)
            store.addDevice("SN");
        GeneralSettingsData settings;
        settings.volume = 7;
        store.setGeneralSettings("SN", settings);
        auto weibo = make<SocialData>(AppWeibo);
        weibo->userId = "uid-of-this-run";
        store.updateAppData("SN", weibo);
        store.updateAppFields("SN", AppWeibo, QJsonObject{{"enabled", true}});
        QCOMPARE(saved.size(), 0);
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
    }
    // Readable again: the next save writes them all.
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);
    const QJsonObject device = storedDevice(path, "SN");
    const QJsonObject settings = device.value("settingsData").toObject();
    QCOMPARE(settings.value("generalSettings").toObject().value("volume").toInt(), 7);
    QCOMPARE(settings.value("aboutData").toObject().value("ip").toString(), QString("1.1.1.1"));
    QJsonObject weibo;
    for (const QJsonValue& app : device.value("appData").toObject().value("socialMediaApps").toArray()) {
        if (app.toObject().value("type").toInt() == AppWeibo)
            weibo = app.toObject();
    }
    QCOMPARE(weibo.value("userId").toString(), QString("uid-of-this-run"));
    QCOMPARE(weibo.value("enabled").toBool(), true);
    QCOMPARE(namedPictures(path, "SN").size(), 1);
    QCOMPARE(storedDevice(path, "OTHER").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("2.2.2.2"));
    QCOMPARE(notSaved.size(), 1);
}

void tst_TikoraUnreadableFile::everyChangeWhileUnreadableReachesTheFile_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change :
         {"addDevice", "removeDevice", "setGeneralSettings", "setAboutData", "addAppData", "updateAppData",
          "updateAppFields", "updateAppDataByCategory", "removeAppData", "editAppData: the clock's picture list",
          "editAppData: the clock's picture list, then a picture's file", "editAppData: the clock's MQTT broker"})
        QTest::newRow(change) << QString(change);
}

// Every change of the store made while the data file cannot be read reaches the file once it can:
// it is made again on what the file holds, so what it does not touch stays as stored. A clock
// connecting meanwhile adds itself with defaults; a sync's edit of its picture list keeps the
// stored pictures, their files and the URL.
void tst_TikoraUnreadableFile::everyChangeWhileUnreadableReachesTheFile()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1", "png-bytes-stored-2"};
    const QString path = storeRichClock(dir.path(), &secrets, pictures);
    const QByteArray fresh("png-bytes-of-this-run");
    const bool listed = change.startsWith("editAppData: the clock's picture list");
    const bool filled = change.endsWith("a picture's file");

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        auto weibo = make<SocialData>(AppWeibo);
        if (change == "addDevice") {
            store.addDevice("NEW");
        } else if (change == "removeDevice") {
            store.addDevice("OTHER");
            store.removeDevice("OTHER");
        } else if (change == "setGeneralSettings") {
            GeneralSettingsData settings;
            settings.volume = 9;
            store.setGeneralSettings("SN", settings);
        } else if (change == "setAboutData") {
            store.setAboutData("SN", AboutData("9.9.9.9", "", "SN", "", ""));
        } else if (change == "addAppData") {
            store.removeAppData("SN", AppWeibo);
            weibo->userId = "added-uid";
            store.addAppData("SN", weibo);
        } else if (change == "updateAppData") {
            weibo->userId = "updated-uid";
            store.updateAppData("SN", weibo);
        } else if (change == "updateAppFields") {
            store.updateAppFields("SN", AppWeibo, QJsonObject{{"userId", "field-uid"}});
        } else if (change == "updateAppDataByCategory") {
            weibo->userId = "category-uid";
            store.updateAppDataByCategory("SN", {weibo}, CategorySocial);
        } else if (change == "removeAppData") {
            store.removeAppData("SN", AppWeibo);
        } else if (listed) {
            QVERIFY(store.editAppData("SN", AppDiyImage, "pictures", listPictures, 0));
            if (filled) {
                const QString text = dataUrl(fresh);
                QVERIFY(store.editAppData("SN", AppDiyImage, "picture-2", [text](TikoraAppData& record) {
                    auto* app = dynamic_cast<DiyImageData*>(&record);
                    if (!app || app->imageList.size() < 2)
                        return false;
                    app->imageList[1].base64 = text;
                    return true;
                }, TikoraDataManager::heldSize(text)));
            }
        } else {
            QVERIFY(store.editAppData("SN", AppDiyMqtt, "mqtt", [](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyMqttData*>(&record);
                if (!app)
                    return false;
                app->addr = "run-broker";
                return true;
            }, 0));
        }
        QCOMPARE(saved.size(), 0);
    }
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);

    const QJsonObject device = storedDevice(path, "SN");
    const QJsonObject settings = device.value("settingsData").toObject();
    QCOMPARE(settings.value("aboutData").toObject().value("ip").toString(),
             change == "setAboutData" ? QString("9.9.9.9") : QString("1.1.1.1"));
    QCOMPARE(settings.value("generalSettings").toObject().value("volume").toInt(),
             change == "setGeneralSettings" ? 9 : GeneralSettingsData().volume);
    QCOMPARE(storedDevice(path, "OTHER").isEmpty(), change == "removeDevice");
    QCOMPARE(storedDevice(path, "NEW").isEmpty(), change != "addDevice");

    const QJsonObject diy = storedApp(device, "diyApps", AppDiyImage);
    QCOMPARE(diy.value("url").toString(), QString("https://works.example/stored"));
    const QStringList names{pictureName(pictures.at(0)), pictureName(filled ? fresh : pictures.at(1))};
    QCOMPARE(namedPictures(path, "SN"), names);
    for (const QString& name : names)
        QVERIFY2(QFileInfo::exists(store.pictureFolder() + "/" + name), qPrintable(name));
    QCOMPARE(diy.value("imageOrder").toArray(), (listed ? QJsonArray{2, 1} : QJsonArray{1, 2}));
    QCOMPARE(diy.value("imageList").toArray().at(0).toObject().value("enable").toBool(), !listed);

    const QJsonObject mqtt = storedApp(device, "diyApps", AppDiyMqtt);
    QCOMPARE(mqtt.value("addr").toString(), change.contains("MQTT") ? QString("run-broker") : QString("stored-broker"));
    QCOMPARE(mqtt.value("prefix").toString(), QString("stored-prefix"));

    const QHash<QString, QString> uids{{"addAppData", "added-uid"},
                                       {"updateAppData", "updated-uid"},
                                       {"updateAppFields", "field-uid"},
                                       {"updateAppDataByCategory", "category-uid"}};
    const QJsonObject stored = storedApp(device, "socialMediaApps", AppWeibo);
    QCOMPARE(stored.isEmpty(), change == "removeAppData");
    if (!stored.isEmpty())
        QCOMPARE(stored.value("userId").toString(), uids.value(change, "stored-uid"));
}

// A read of the file after the run's first one (the window's read at start coming after a save
// that already made it, or a caller's load) takes the file's clocks with the changes of the run
// that no save has written made on them again: the file's older state does not go over them.
void tst_TikoraUnreadableFile::aLaterReadKeepsUnsavedChanges()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    store.addDevice("SN");
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    // Saves that cannot write: the pictures folder is a link for a while.
    const QString folder = store.pictureFolder();
    QVERIFY(QFile::rename(folder, folder + ".aside"));
    QVERIFY(QFile::link(folder + ".aside", folder));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock pictures folder is a symbolic link"));
    const QByteArray fresh("png-bytes-of-this-run");
    storePictures(store, "SN", {fresh});
    GeneralSettingsData settings;
    settings.volume = 8;
    store.setGeneralSettings("SN", settings);
    QCOMPARE(saved.size(), 0);

    store.loadDataFromFile();
    QCOMPARE(loaded.size(), 1);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 1);
    QCOMPARE(diy->imageList.at(0).base64, dataUrl(fresh));
    QCOMPARE(store.getGeneralSettings("SN").volume, 8);
    QCOMPARE(store.getAboutData("SN").ip, QString("1.1.1.1"));

    QVERIFY(QFile::remove(folder));
    QVERIFY(QFile::rename(folder + ".aside", folder));
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(namedPictures(path, "SN"), QStringList{pictureName(fresh)});
    const QJsonObject stored = storedDevice(path, "SN").value("settingsData").toObject();
    QCOMPARE(stored.value("generalSettings").toObject().value("volume"), QJsonValue(8));
    QCOMPARE(stored.value("aboutData").toObject().value("ip"), QJsonValue("1.1.1.1"));
}

void tst_TikoraUnreadableFile::lostChangesAreToldAtQuit_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("every change saved") << true;
    QTest::newRow("the file unreadable at quit") << false;
}

// Nothing keeps changes past the run: when the last save at quit cannot write them, the controller
// tells so, in the quitting thread, with why; when everything is saved it says nothing.
void tst_TikoraUnreadableFile::lostChangesAreToldAtQuit()
{
    QFETCH(bool, readable);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    QSignalSpy saved(&controller, &TikoraDataManagerController::dataSaved);
    QSignalSpy lost(&controller, &TikoraDataManagerController::changesLostAtQuit);
    controller.addDevice("SN");
    controller.setAboutData("SN", AboutData("1.1.1.1", "", "SN", "", ""));
    QTRY_COMPARE(saved.size(), 1);
    const QString path = dir.path() + "/config/data.json";
    std::optional<UnreadableFile> unreadable;
    if (!readable) {
        unreadable.emplace(path, "io");
        QVERIFY(unreadable->ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock changes of this run could not be saved"));
    }
    GeneralSettingsData settings;
    settings.volume = 4;
    controller.setGeneralSettings("SN", settings);
    controller.shutdown();
    QCOMPARE(lost.size(), readable ? 0 : 1);
    if (!readable) {
        QCOMPARE(lost.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        QCOMPARE(lost.first().at(1).toString(), path);
        return;
    }
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("generalSettings").toObject().value("volume"),
             QJsonValue(4));
}

// The first read of a run is made once, whether the start's read or a save that comes first
// makes it: a start whose read waits behind a save that has read the file does not read it again.
// Which of the two goes first is the threads' to decide in the end; either way one read is told.
void tst_TikoraUnreadableFile::theFileIsReadOnceWhoeverAsksFirst()
{
    for (int round = 0; round < 20; ++round) {
        StoreWithHeldSecretWrite fixture;
        TikoraDataManager& store = fixture.store;
        QSemaphore& entered = fixture.entered;
        QSemaphore& release = fixture.release;
        std::atomic<int> loads{0};
        connect(&store, &TikoraDataManager::dataLoaded, &store, [&loads] { ++loads; }, Qt::DirectConnection);
        // A save made before the start holds the store's save in its secret's write.
        std::thread holder([&store] { store.saveDataToFile(); });
        QVERIFY(entered.tryAcquire(1, 10000));
        // A save waits behind it, then the start's read: the save, let go first, finds the read
        // of the run asked for and makes it. Each is seen asleep in its wait before the next goes.
        std::atomic<qint64> saving{0};
        std::atomic<qint64> starting{0};
        std::thread save([&store, &saving] {
            saving = threadId();
            store.saveDataToFile();
        });
        const bool saveWaits = waitUntilAsleep(saving);
        std::thread start([&store, &starting] {
            starting = threadId();
            store.ensureFileRead();
        });
        const bool startWaits = waitUntilAsleep(starting);
        release.release();
        holder.join();
        start.join();
        save.join();
        QVERIFY2(saveWaits && startWaits, "a thread did not come to wait for the save");
        QCOMPARE(loads.load(), 1);
        QVERIFY(store.deviceExists("OLD"));
    }
}

// Adding a clock does not wait for a save in another thread once the run's read has been made:
// the store reads its file once per run, so a later clock needs no read and no save's turn.
void tst_TikoraUnreadableFile::addingAClockDoesNotWaitForASave()
{
    StoreWithHeldSecretWrite fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSemaphore& entered = fixture.entered;
    QSemaphore& release = fixture.release;
    // The first read is made, but the file cannot be read, so every save reads it first; the
    // first that can holds the save in its secret's write.
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.ensureFileRead();
    }
    std::thread holder([&store] { store.saveDataToFile(); });
    const auto letGo = qScopeGuard([&] {
        release.release();
        holder.join();
    });
    QVERIFY(entered.tryAcquire(1, 10000));
    QSemaphore added;
    std::thread adder([&] {
        store.addDevice("NEW");
        added.release();
    });
    const bool quick = added.tryAcquire(1, 10000);
    if (!quick)
        release.release();
    adder.join();
    QVERIFY2(quick, "adding a clock waited for the save");
    QVERIFY(store.deviceExists("NEW"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tst_TikoraUnreadableFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tikoraunreadablefile.moc"
