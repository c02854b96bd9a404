// The changes the desk clock store holds for its data file: bounded in number and in what they
// hold, kept in the order made, a needless one left out only when a later one sets all it set, and
// made again on what the file holds to give what the store showed.
#include "clockstorefixture.h"

class tst_TikoraHeldChanges : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void heldChangesAreBounded();
    void heldChangesWeighWhatTheyHold();
    void aReplacedChangeKeepsItsPlace();
    void aLaterReadDoesNotUndoChangesNotHeld();
    void aChangeMadeAgainComesAfterWhatCameBetween();
    void aFieldSetAgainAfterAReadKeepsItsFirstValue();
    void aPartReportedAgainAndAgainIsHeldOnce();
    void replayedChangesGiveTheLiveStore();
    void aChangeMadeDuringASaveSurvivesTheNextRead();
};

void tst_TikoraHeldChanges::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// While the file cannot be read, a change of a record or field takes the place of the one before
// it: a clock that reports again and again holds one change of each, and the refusals of the
// saves are logged once. Past the bound of held changes, further ones are not kept for the file
// and the user is told, once.
void tst_TikoraHeldChanges::heldChangesAreBounded()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    g_logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    // Above the bound of held changes, whatever it is.
    constexpr int kReports = 6000;
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        store.addDevice("SN");
        for (int i = 1; i <= kReports; ++i) {
            GeneralSettingsData settings;
            settings.autoPageSpeed = 1 + i % 9;
            store.setGeneralSettings("SN", settings);
            // As the clock's report of its MQTT settings: it sets them whatever the record held.
            QVERIFY(store.editAppData("SN", AppDiyMqtt, "mqtt", [i](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyMqttData*>(&record);
                if (!app)
                    return false;
                app->addr = QString("broker-%1").arg(i);
                return true;
            }, 0, TikoraDataManager::EditKind::Sets));
        }
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        QCOMPARE(linesWith("The clock data file could not be read"), 1);
        QCOMPARE(linesWith("Too many clock changes"), 0);

        for (int i = 0; i < kReports; ++i)
            store.updateAppFields("SN", AppWeibo, QJsonObject{{QString("field-%1").arg(i), i}});
        QCOMPARE(notSaved.size(), 2);
        QCOMPARE(notSaved.last().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::TooManyChanges);
        QCOMPARE(notSaved.last().at(1).toString(), path);
        QCOMPARE(linesWith("Too many clock changes wait to be saved"), 1);
        QCOMPARE(linesWith("The clock data file could not be read"), 1);
    }
    store.saveDataToFile();
    const QJsonObject device = storedDevice(path, "SN");
    QCOMPARE(device.value("settingsData").toObject().value("generalSettings").toObject().value("autoPageSpeed").toInt(),
             1 + kReports % 9);
    QCOMPARE(storedApp(device, "diyApps", AppDiyMqtt).value("addr").toString(), QString("broker-%1").arg(kReports));
    QCOMPARE(device.value("settingsData").toObject().value("aboutData").toObject().value("ip").toString(),
             QString("1.1.1.1"));
}

// The bound of the changes held while the file cannot be read weighs what they hold: 200 clocks
// each given 1 MiB of about data and removed again reach the "too many changes" notice near the
// bound, and the store does not hold hundreds of MiB for them.
void tst_TikoraHeldChanges::heldChangesWeighWhatTheyHold()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    UnreadableFile unreadable(path, "io");
    QVERIFY(unreadable.ok);
    const qint64 resident = residentBytes();
    int toldAt = -1;
    for (int clock = 0; clock < 200; ++clock) {
        const QString sn = QString("SN-%1").arg(clock);
        store.addDevice(sn);
        // 1 MiB of about data, built anew for each clock so that none shares another's text.
        store.setAboutData(sn, AboutData(QString(512 * 1024, QChar('a' + clock % 26)), "", sn,
                                         QString(512 * 1024, QChar('A' + clock % 26)), ""));
        store.removeDevice(sn);
        if (toldAt < 0 && !notSaved.isEmpty()
            && notSaved.last().at(0).value<TikoraDataManager::SaveRefusal>() == TikoraDataManager::SaveRefusal::TooManyChanges)
            toldAt = clock;
    }
    // 32 MiB of held changes: about 16 clocks of 1 MiB of text, two bytes a character.
    QVERIFY2(toldAt >= 8 && toldAt <= 24, qPrintable(QString("told at clock %1").arg(toldAt)));
    QVERIFY2(residentBytes() - resident < (qint64(96) << 20),
             qPrintable(QString("%1 MiB held").arg((residentBytes() - resident) >> 20)));
}

// A change that takes the place of an earlier one of the same keeps the earlier one's place: the
// clock's picture list, then the picture of its slot 3, then the same list again. Made again on
// what the file holds, the list comes first and slot 3 keeps its picture, and the file holds what
// the run showed.
void tst_TikoraHeldChanges::aReplacedChangeKeepsItsPlace()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1", "png-bytes-stored-2"};
    const QString path = storeRichClock(dir.path(), &secrets, pictures);
    const QString fresh = dataUrl("png-bytes-of-slot-3");
    const auto listThree = [](TikoraAppData& record) {
        auto* app = dynamic_cast<DiyImageData*>(&record);
        if (!app)
            return false;
        QList<ImageItemData> images;
        for (int slot = 1; slot <= 3; ++slot) {
            ImageItemData image{slot, "", "PNG", true};
            for (const ImageItemData& known : std::as_const(app->imageList)) {
                if (known.index == slot) {
                    image.base64 = known.base64;
                    image.file = known.file;
                }
            }
            images << image;
        }
        app->imageList = images;
        app->imageOrder = {3, 1, 2};
        return true;
    };
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    std::shared_ptr<DiyImageData> shown;
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        QVERIFY(store.editAppData("SN", AppDiyImage, "pictures", listThree, 0));
        QVERIFY(store.editAppData(
            "SN", AppDiyImage, "picture-3",
            [fresh](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyImageData*>(&record);
                if (!app || app->imageList.size() < 3)
                    return false;
                app->imageList[2].base64 = fresh;
                return true;
            },
            TikoraDataManager::heldSize(fresh)));
        QVERIFY(store.editAppData("SN", AppDiyImage, "pictures", listThree, 0));
        shown = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
        QCOMPARE(shown->imageList.at(2).base64, fresh);
    }
    store.saveDataToFile();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 3);
    QCOMPARE(diy->imageList.at(2).base64, fresh);
    QCOMPARE(diy->imageOrder, shown->imageOrder);
    // The stored pictures of slots 1 and 2 stay, and slot 3 holds the run's.
    QCOMPARE(namedPictures(path, "SN"), (QStringList{pictureName(pictures.at(0)), pictureName(pictures.at(1)),
                                                     pictureName("png-bytes-of-slot-3")}));
    QCOMPARE(storedApp(storedDevice(path, "SN"), "diyApps", AppDiyImage).value("imageOrder").toArray(),
             (QJsonArray{3, 1, 2}));
}

// Once the file has been read, changes left out by the bound of held changes are held by the
// store alone: a later read of the file is not made then, so the file's older state does not
// go over them.
void tst_TikoraHeldChanges::aLaterReadDoesNotUndoChangesNotHeld()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    store.addDevice("SN");
    // Saves that cannot write: the pictures folder is a link for a while.
    const QString folder = store.pictureFolder();
    QVERIFY(QFile::rename(folder, folder + ".aside"));
    QVERIFY(QFile::link(folder + ".aside", folder));
    const auto restore = qScopeGuard([&folder] {
        QFile::remove(folder);
        QFile::rename(folder + ".aside", folder);
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock pictures folder is a symbolic link"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Too many clock changes wait to be saved"));
    storePictures(store, "SN", {"png-bytes-of-this-run"});
    // About data larger than the bound of held changes: the store holds it, no held change does.
    const QString large(17 << 20, QChar('x'));
    store.setAboutData("SN", AboutData(large, "", "SN", "", ""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is not read again"));
    store.loadDataFromFile();
    QVERIFY(store.getAboutData("SN").ip == large);
}

// A change made again after others of its record comes after them, not in the place of the one it
// makes needless: the DIY images switch turned on (a field), the whole record put with it off (as
// the clock reported it), the switch turned on again. Made again on what the file holds once it
// reads, the switch is on in the store and in the file, as the run showed it.
void tst_TikoraHeldChanges::aChangeMadeAgainComesAfterWhatCameBetween()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    {
        UnreadableFile unreadable(fixture.path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", true}});
        auto reported = store.getAppData("SN", AppDiyImage);
        reported->enabled = false;
        store.updateAppData("SN", reported);
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", true}});
        QVERIFY(store.getAppData("SN", AppDiyImage)->enabled);
    }
    store.saveDataToFile();
    QVERIFY(store.getAppData("SN", AppDiyImage)->enabled);
    QCOMPARE(storedApp(storedDevice(fixture.path, "SN"), "diyApps", AppDiyImage).value("enabled"), QJsonValue(true));
}

// A change that reads the record between two changes of one field keeps the first of them: the
// DIY images switch turned on, an edit that derives the record's link from the switch, the switch
// turned off. Made again on what the file holds once it reads, the link is the one derived from
// the switch on, in the store and in the file, as the run showed it.
void tst_TikoraHeldChanges::aFieldSetAgainAfterAReadKeepsItsFirstValue()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const auto linkBySwitch = [](TikoraAppData& record) {
        auto* app = dynamic_cast<DiyImageData*>(&record);
        if (!app)
            return false;
        const QString link = app->enabled ? "https://works.example/on" : "https://works.example/off";
        if (app->url == link)
            return false;
        app->url = link;
        return true;
    };
    {
        UnreadableFile unreadable(fixture.path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", true}});
        QVERIFY(store.editAppData("SN", AppDiyImage, "link", linkBySwitch, 64));
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", false}});
    }
    const auto shown = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(shown->url, QString("https://works.example/on"));
    QVERIFY(!shown->enabled);
    store.saveDataToFile();
    QCOMPARE(std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage))->url,
             QString("https://works.example/on"));
    const QJsonObject stored = storedApp(storedDevice(fixture.path, "SN"), "diyApps", AppDiyImage);
    QCOMPARE(stored.value("url"), QJsonValue("https://works.example/on"));
    QCOMPARE(stored.value("enabled"), QJsonValue(false));
}

// An edit that sets its part whatever the record holds reads nothing of it: a clock reporting its
// MQTT link again and again while the data file cannot be read holds one such change, so more
// reports than the bound of held changes lose none, and the last one reaches the file.
void tst_TikoraHeldChanges::aPartReportedAgainAndAgainIsHeldOnce()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    constexpr int kReports = 4200; // past the 4096 changes held for the file
    {
        UnreadableFile unreadable(fixture.path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        for (int report = 1; report <= kReports; ++report) {
            const QString prefix = QString::number(report);
            const auto reported = [prefix](TikoraAppData& record) {
                auto* mqtt = dynamic_cast<DiyMqttData*>(&record);
                if (!mqtt)
                    return false;
                mqtt->prefix = prefix;
                return true;
            };
            QVERIFY(store.editAppData("SN", AppDiyMqtt, "mqtt", reported, 64, TikoraDataManager::EditKind::Sets));
        }
    }
    store.saveDataToFile();
    QVERIFY(!store.unsavedChanges());
    for (const QList<QVariant>& told : std::as_const(notSaved))
        QVERIFY(told.at(0).value<TikoraDataManager::SaveRefusal>() != TikoraDataManager::SaveRefusal::TooManyChanges);
    QCOMPARE(storedApp(storedDevice(fixture.path, "SN"), "diyApps", AppDiyMqtt).value("prefix"),
             QJsonValue(QString::number(kReports)));
}

// Whatever the order of the changes made while the data file cannot be read, making the held ones
// again on what the file holds gives what the store showed: random sequences of field, record,
// picture list, picture slot and MQTT changes of two clocks stored at their defaults, each
// compared with what the file holds after the save (read back by a store of its own). A failing
// sequence tells its seed; TIKORA_REPLAY_SEED=<seed> plays that one alone.
void tst_TikoraHeldChanges::replayedChangesGiveTheLiveStore()
{
    QByteArray stored;
    {
        QTemporaryDir dir;
        QHash<QString, QString> secrets;
        TikoraDataManager earlier(fakeCredentials(&secrets));
        earlier.initFilePath(dir.path() + "/");
        for (const QString sn : {"A", "B", "OTHER"})
            earlier.addDevice(sn);
        earlier.setAboutData("OTHER", AboutData("2.2.2.2", "", "OTHER", "", ""));
        stored = readFile(earlier.getFilePath());
    }
    QVERIFY(stored.contains("\"OTHER\""));
    QList<quint32> seeds;
    bool given = false;
    const quint32 only = qEnvironmentVariable("TIKORA_REPLAY_SEED").toUInt(&given);
    if (given) {
        seeds << only;
    } else {
        const quint32 first = QRandomGenerator::global()->generate();
        for (quint32 i = 0; i < 200; ++i)
            seeds << first + i;
    }
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    const QStringList clocks{"A", "B"};
    for (quint32 seed : std::as_const(seeds)) {
        g_logLines.clear();
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/config"));
        const QString path = dir.path() + "/config/data.json";
        writeFile(path, stored);
        QHash<QString, QString> secrets;
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QStringList done;
        QJsonObject shown;
        {
            UnreadableFile unreadable(path, "io");
            QVERIFY(unreadable.ok);
            for (const QString& sn : clocks)
                store.addDevice(sn);
            playRandomChanges(store, seed, &done);
            shown = clocksShown(store, clocks);
        }
        store.saveDataToFile();
        TikoraDataManager reader(fakeCredentials(&secrets));
        reader.initFilePath(dir.path() + "/");
        reader.ensureFileRead();
        const QJsonObject inFile = clocksShown(reader, clocks);
        const QString failure = QString("the sequence of seed %1 (TIKORA_REPLAY_SEED=%1 plays it again):\n  %2\n%3")
                                    .arg(seed)
                                    .arg(done.join("\n  "), firstDifference(shown, inFile));
        if (shown != inFile) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            QFAIL(qPrintable(failure));
        }
        QVERIFY2(clocksShown(store, clocks) == shown, qPrintable(failure));
        QVERIFY(reader.deviceExists("OTHER"));
    }
}

// A change that makes a held one needless while a save is held after taking its copy of the store
// (here in its secret's write) stays held when that save ends, though the save wrote the one it
// made needless: a read of the file then makes it again, and the newer value stays.
void tst_TikoraHeldChanges::aChangeMadeDuringASaveSurvivesTheNextRead()
{
    StoreWithHeldSecretWrite fixture("SN/");
    TikoraDataManager& store = fixture.store;
    store.addDevice("SN");
    std::thread holder([&] {
        auto weibo = make<SocialData>(AppWeibo);
        weibo->token = "token-of-this-run";
        store.updateAppData("SN", weibo);
        GeneralSettingsData settings;
        settings.volume = 2;
        store.setGeneralSettings("SN", settings);
        store.saveDataToFile();
    });
    auto letGo = qScopeGuard([&] {
        fixture.release.release();
        holder.join();
    });
    QVERIFY(fixture.entered.tryAcquire(1, 10000));
    std::thread changer([&store] {
        GeneralSettingsData settings;
        settings.volume = 5;
        store.setGeneralSettings("SN", settings);
    });
    changer.join();
    letGo.dismiss();
    fixture.release.release();
    holder.join();
    const auto volume = [&fixture] {
        return storedDevice(fixture.path, "SN").value("settingsData").toObject().value("generalSettings").toObject().value(
            "volume");
    };
    QCOMPARE(volume(), QJsonValue(2));
    store.loadDataFromFile();
    QCOMPARE(store.getGeneralSettings("SN").volume, 5);
    // The saves the changes queued write it.
    QTRY_COMPARE(volume(), QJsonValue(5));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tst_TikoraHeldChanges test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tikoraheldchanges.moc"
