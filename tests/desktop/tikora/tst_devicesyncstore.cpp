// The desk clock synchronisation and the store: pictures and long texts kept beside the file,
// secrets out of the log, and a clock that reports its MQTT link again and again.
#include "devicesyncfixture.h"

using namespace devicesync;

class tst_DeviceSyncStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesAreBoundedAndKeptBesideTheFile_data();
    void picturesAreBoundedAndKeptBesideTheFile();
    void longTextsStayOutOfTheStore();
    void unreadPictureKeepsItsFileThroughAFailedFetch();
    void leftOutPicturesKeepTheirFilesWhenTheClockListsNone();
    void secretsStayOutOfTheLog_data();
    void secretsStayOutOfTheLog();
    void everySecretFieldOfTheRecordsIsMasked();
    void aClockReportingItsMqttAgainAndAgainHoldsOneChange();
};

void tst_DeviceSyncStore::initTestCase()
{
    // The store writes its data file; keep it out of the user's folders.
    usePrivateHome();
    store()->start();
    QVERIFY(!DeviceSyncService::instance()->isDeviceConnected("nobody"));
}

void tst_DeviceSyncStore::picturesAreBoundedAndKeptBesideTheFile_data()
{
    QTest::addColumn<int>("pictureBytes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("small pictures") << 2000 << true;
    QTest::newRow("at the limit") << int(DeviceDiyImageInfos::kMaxFileBytes) << true;
    QTest::newRow("5 MiB pictures") << (5 << 20) << false;
}

// A clock listing 40 pictures: only as many as the clock shows are fetched, a picture larger than
// the clock shows is stopped in transit and not kept, and the kept ones live in files beside the
// data file, which stays small.
void tst_DeviceSyncStore::picturesAreBoundedAndKeptBesideTheFile()
{
    QFETCH(int, pictureBytes);
    QFETCH(bool, kept);
    const QString sn = QStringLiteral("SN-PIC-%1").arg(pictureBytes); // within the 17 characters a clock takes
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    QJsonArray images;
    QJsonArray order;
    for (int index = 40; index >= 1; --index) {
        images.append(QJsonObject{{"index", index}, {"format", "png"}, {"enable", true}});
        order.append(index);
    }
    clock.setAnswer("GET /getDiyImages", 200,
                    QJsonDocument(QJsonObject{{"images", images}, {"imageOrder", order}, {"enable", true}}).toJson());
    QByteArray picture(pictureBytes, 'p');
    picture.replace(0, 8, "\x89PNG\r\n\x1a\n");
    clock.setAnswer("GET /diyFile", 200, picture, "image/png");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock lists 40 DIY pictures; the first 6 are kept"));
    // A larger picture is cut off in transit, at the picture bound, rather than fetched whole.
    if (!kept) {
        for (int i = 0; i < 6; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("answer of /diyFile exceeds 51200 bytes; aborted"));
    }
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 30000);
    QCOMPARE(clock.count("GET /diyFile"), 6);
    QCOMPARE(set(loaded.at(0).at(2)).contains(SyncModule::DiyImages), !kept);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QCOMPARE(diy->imageList.size(), 6);
    QCOMPARE(diy->imageList.first().index, 1);
    QCOMPARE(diy->imageOrder.size(), 6);
    const QString text = TikoraLocale::byteArrayToBase64(picture, "png");
    for (const ImageItemData& image : std::as_const(diy->imageList))
        QCOMPARE(image.base64, kept ? text : QString());

    // The store saves in its own thread; the last save names every kept picture by its file.
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const auto fileOf = [&path, &sn]() { return namedPictures(path, sn); };
    QTRY_COMPARE_WITH_TIMEOUT(fileOf().size(), 6, 10000);
    QTRY_COMPARE(fileOf().count(QString()), kept ? 0 : 6);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(!bytes.contains("base64,"), bytes.left(500).constData());
    QVERIFY(bytes.size() < 64 * 1024);
    if (kept) {
        const QString name = fileOf().first();
        QFile stored(QFileInfo(path).absolutePath() + "/pictures/" + name);
        QVERIFY2(stored.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(stored.readAll(), picture);
    }
}

// A clock whose time zone, weather city and user id are 18 MiB texts, each answer within the
// answer cap: the texts are refused, the rest of each answer is loaded, and the data file stays small.
void tst_DeviceSyncStore::longTextsStayOutOfTheStore()
{
    const QString sn = QStringLiteral("SN-LONG-TEXTS");
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    const QString text(18 << 20, QLatin1Char('q'));
    const auto answer = [&text](const char* layout) { return QString::fromLatin1(layout).arg(text).toUtf8(); };
    clock.setAnswer("GET /getConfig", 200, answer(R"({"timezone":"%1","volume":5,"dateFormat":"DD/MM"})"));
    clock.setAnswer("GET /getToolsConfig", 200,
                    answer(R"({"toolsInfos":{"weather":{"city":"%1","lat":"31.2","lon":"121.5","enable":true}}})"));
    clock.setAnswer("GET /getSocial", 200,
                    answer(R"({"socialInfos":{"weibo":{"uid":"%1","token":"t2","enable":true}},"socialOrder":[4,1]})"));
    for (const char* field : {"timezone", "city", "uid"}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString("field %1 of 18874368 characters refused, at most 4096")
                                                                  .arg(field)));
    }
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 60000);
    QCOMPARE(set(loaded.at(0).at(1)), allModules());

    const GeneralSettingsData settings = store()->getGeneralSettings(sn, false);
    QCOMPARE(settings.volume, 5);
    QCOMPARE(settings.dateFormat, QString("DD/MM"));
    QCOMPARE(settings.timeZone, QString("UTC+8")); // as if the clock had sent none
    auto weather = std::dynamic_pointer_cast<ToolWeatherData>(store()->getAppData(sn, AppWeather, false));
    QCOMPARE(weather->cityInfo.city, QString());
    QCOMPARE(weather->cityInfo.latitude, QString("31.2"));
    QVERIFY(weather->enabled);
    auto weibo = std::dynamic_pointer_cast<SocialData>(store()->getAppData(sn, AppWeibo, false));
    QCOMPARE(weibo->userId, QString());
    QCOMPARE(weibo->token, QString("t2"));
    QVERIFY(weibo->enabled);

    // The store saves in its own thread; its data file takes the loaded clock without the texts.
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const auto stored = [&path]() {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(stored().contains("SN-LONG-TEXTS") && stored().contains("121.5"), 20000);
    const QByteArray bytes = stored();
    QVERIFY2(bytes.size() < 1024 * 1024, qPrintable(QString::number(bytes.size())));
    QVERIFY(!bytes.contains(QByteArray(64, 'q')));
}

// A picture whose stored file could not be read, listed by the clock again and not fetched,
// keeps naming its file, so the store's clean-up leaves the file.
void tst_DeviceSyncStore::unreadPictureKeepsItsFileThroughAFailedFetch()
{
    const QString sn = QStringLiteral("SN-UNREAD");
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    clock.setAnswer("GET /getDiyImages", 200, R"({"images":[{"index":1,"format":"png"}],"imageOrder":[1],"enable":true})");
    clock.setAnswer("GET /diyFile", 404, R"({"code":4,"message":"no file"})");

    store()->addDevice(sn, false);
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const QString name = QString(64, 'a') + ".png";
    const QString picture = QFileInfo(path).absolutePath() + "/pictures/" + name;
    // The record as the store holds it after its file could not be read: no bytes, the name kept.
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    ImageItemData unread(1, QString(), "PNG", true);
    unread.file = name;
    diy->imageList = {unread};
    diy->imageOrder = {1};
    store()->updateAppData(sn, diy, false);
    // After every save of the store that could still be running without the name.
    store()->saveDataToFile(false);
    QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()));
    {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png-bytes-on-disk");
    }

    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QVERIFY(set(loaded.at(0).at(2)).contains(SyncModule::DiyImages));
    store()->saveDataToFile(false);
    QVERIFY(QFileInfo::exists(picture));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(("\"file\":\"" + name + "\"").toUtf8()));
    diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QCOMPARE(diy->imageList.size(), 1);
    QCOMPARE(diy->imageList.at(0).file, name);
}

// Six stored pictures of 1 MiB, more than a clock's pictures may take in memory: the store reads
// two and leaves four out. The clock, on the LAN, lists no pictures, and the store follows it:
// the two it read go with their files, while the four it never read keep theirs, as the notice
// told; no list they were never weighed against removes them.
void tst_DeviceSyncStore::leftOutPicturesKeepTheirFilesWhenTheClockListsNone()
{
    const QString sn = QStringLiteral("SN-LEFT-OUT");
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const QString folder = QFileInfo(path).absolutePath() + "/pictures/";
    QVERIFY(QDir().mkpath(folder));
    store()->addDevice(sn, false);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QStringList files;
    diy->imageList.clear();
    diy->imageOrder.clear();
    // Pictures of their own in each run of the function: the store held the two an earlier run
    // read, and a save drops the files of pictures it held that no entry names by their content,
    // as these entries (which name only the file written behind the store's back) do not.
    static int runs = 0;
    ++runs;
    for (int index = 1; index <= 6; ++index) {
        QByteArray bytes(1 << 20, char('a' + index));
        bytes.replace(0, 8, "\x89PNG\r\n\x1a\n");
        bytes.replace(8, 4, QByteArray::number(runs).rightJustified(4, '0'));
        const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + ".png";
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        files << name;
        ImageItemData image(index, QString(), "PNG", true);
        image.file = name;
        diy->imageList << image;
        diy->imageOrder << index;
    }
    store()->updateAppData(sn, diy, false);
    store()->saveDataToFile(false);
    QTRY_COMPARE(namedPictures(path, sn), files);
    // Read back as a start reads it: the first two fit, the others are left out.
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A DIY picture of the clock data is left out: the clock's"
                                                              " pictures would take more than 8 MiB in memory"));
    store()->loadDataFromFile(false);
    diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QCOMPARE(diy->imageList.size(), 6);
    QVERIFY(!diy->imageList.at(1).base64.isEmpty());
    QVERIFY(diy->imageList.at(2).base64.isEmpty());

    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    clock.setAnswer("GET /getDiyImages", 200, R"({"images":[],"imageOrder":[],"enable":true})");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(set(loaded.at(0).at(1)), allModules());
    // After every save the load made.
    store()->saveDataToFile(false);
    diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QVERIFY(diy->imageList.isEmpty());
    QCOMPARE(namedPictures(path, sn), QStringList());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(QFileInfo::exists(folder + files.at(i)) == (i >= 2), qPrintable(QString::number(i)));
}

void tst_DeviceSyncStore::secretsStayOutOfTheLog_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("post");
    QTest::addColumn<QByteArray>("get");
    QTest::newRow("social token") << int(AppBilibili) << QByteArray("/setSocial") << QByteArray("/getSocial");
    QTest::newRow("calendar password") << int(AppICloudCalendar) << QByteArray("/setCalendar") << QByteArray("/getCalendar");
    QTest::newRow("weather key") << int(AppWeather) << QByteArray("/setToolsConfig") << QByteArray("/getToolsConfig");
    QTest::newRow("MQTT password") << int(AppDiyMqtt) << QByteArray("/setMqttConfig") << QByteArray("/getMqttConfig");
}

// A secret of an app goes to the clock whole and comes back whole in its answer, and no line of
// the program's log, at its most talkative, carries it on the way there or back.
void tst_DeviceSyncStore::secretsStayOutOfTheLog()
{
    QFETCH(int, type);
    QFETCH(QByteArray, post);
    QFETCH(QByteArray, get);
    const QString sn = QStringLiteral("SN-SECRET-%1").arg(type);
    const QString secret = QStringLiteral("s3cret value %1").arg(type);
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    clock.linkPushToRead(post, get);
    LogCapture log("tavelo");
    DeviceSyncService sync;
    QSignalSpy saved(&sync, &DeviceSyncService::appSaveResult);
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());

    auto app = TikoraAppFactory::instance().createApp(TikoraAppType(type));
    app->enabled = true;
    if (auto* social = dynamic_cast<SocialData*>(app.get())) {
        social->userId = "uid-1";
        social->token = secret;
    }
    if (auto* calendar = dynamic_cast<ScheduleGenericData*>(app.get())) {
        calendar->serverAddress = "https://dav.example";
        calendar->username = "me";
        calendar->password = secret;
    }
    if (auto* weather = dynamic_cast<ToolWeatherData*>(app.get()))
        weather->apiKey = secret;
    if (auto* mqtt = dynamic_cast<DiyMqttData*>(app.get())) {
        mqtt->addr = "broker";
        mqtt->password = secret;
    }
    sync.pushAppDataToDevice(sn, app, MsgSaved);
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
    QVERIFY(saved.at(0).at(3).toBool());
    QVERIFY(QString::fromUtf8(clock.requests("POST " + post).at(0).body).contains(secret));
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    const QJsonObject stored = store()->getAppData(sn, TikoraAppType(type), false)->toJson();
    QVERIFY2(QString::fromUtf8(QJsonDocument(stored).toJson()).contains(secret), "the secret came back from the clock");

    const QStringList lines = log.lines();
    QVERIFY(lines.size() > 10);
    QVERIFY2(!lines.filter(QStringLiteral("postRequest body")).isEmpty(), qPrintable(lines.join('\n')));
    for (const QString& line : lines)
        QVERIFY2(!line.contains(QStringLiteral("s3cret")), qPrintable(line));
}

// Every secret field a record holds, under the name its JSON form gives it, is one the log's
// redaction masks: a record's secrets never reach a log line whatever prints the record.
void tst_DeviceSyncStore::everySecretFieldOfTheRecordsIsMasked()
{
    int secrets = 0;
    for (int type = 0; type < 400; ++type) {
        auto app = TikoraAppFactory::instance().createApp(TikoraAppType(type));
        if (!app)
            continue;
        QJsonObject json = app->toJson();
        for (const QString& field : TikoraDataManager::secretFields(TikoraAppType(type))) {
            QVERIFY2(LogRedaction::isSecretName(field), qPrintable(field));
            json.insert(field, QStringLiteral("s3cret-%1").arg(type));
            ++secrets;
        }
        app->fromJson(json);
        const QString logged = LogRedaction::redact(app->toJson());
        QVERIFY2(!logged.contains(QStringLiteral("s3cret")), qPrintable(logged));
    }
    QVERIFY(secrets >= 15);
}

namespace {

// One run of the store and the synchronisation as the program starts them, over a data file that
// cannot be read (a link to a file whose read fails): the clock argv[2] reports its MQTT link
// argv[3] times, as the clock's service hands each answer on; then the file can be read again and
// the store saves. Prints "tooMany=<times the store told that changes were not kept>
// prefix=<the prefix the file holds>".
int mqttReportsRun(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    usePrivateHome();
    const QString sn = QString::fromLocal8Bit(argv[2]);
    const int reports = QByteArray(argv[3]).toInt();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/../Tavelo/Tikora/config";
    if (!QDir().mkpath(folder) || !QFile::link("/proc/self/mem", folder + "/data.json"))
        return 2;
    std::atomic<int> tooMany{0};
    QObject::connect(store(), &TikoraDataManagerController::dataNotSaved, store(),
                     [&tooMany](TikoraDataManager::SaveRefusal reason) {
                         tooMany += reason == TikoraDataManager::SaveRefusal::TooManyChanges;
                     }, Qt::DirectConnection);
    store()->start();
    DeviceSyncService sync;
    // Never asked: the reports come as the service hands them on.
    sync.connectDevice(sn, QStringLiteral("127.0.0.3"), 9);
    DeviceProtocolService* service = sync.protocolService(sn);
    for (int report = 1; report <= reports; ++report) {
        DeviceMqttConfig config;
        config.isMqtt = true;
        config.ip = QStringLiteral("broker");
        config.mqtt_prefix = QString::number(report);
        emit service->mqttConfigReceived(config);
    }
    store()->saveDataToFile(false);
    QFile::remove(folder + "/data.json");
    store()->saveDataToFile(false);
    store()->shutdown();
    // The store's notices reach the controller's signal through this thread's loop.
    QCoreApplication::processEvents();
    QFile file(folder + "/data.json");
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    QString prefix;
    for (const QJsonValue& device : QJsonDocument::fromJson(file.readAll()).object().value("devices").toArray()) {
        if (device.toObject().value("devSn").toString() != sn)
            continue;
        const QJsonObject apps = device.toObject().value("appData").toObject();
        for (const QJsonValue& entry : apps.value("diyApps").toArray()) {
            if (entry.toObject().value("type").toInt() == AppDiyMqtt)
                prefix = entry.toObject().value("prefix").toString();
        }
    }
    std::printf("tooMany=%d prefix=%s\n", tooMany.load(), qPrintable(prefix));
    return 0;
}

} // namespace

// The clock's MQTT link, reported again and again while the data file cannot be read, sets the
// record whatever it held: the store holds one change of it, so more reports than the store holds
// changes for the file lose none, and the last one reaches the file once it can be read. The
// store is the program's one, so the run is a process of its own.
void tst_DeviceSyncStore::aClockReportingItsMqttAgainAndAgainHoldsOneChange()
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LOGGING_RULES", "tavelo.*.debug=false");
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {"--mqtt-reports", "SN-AGAIN", "4200"});
    QVERIFY(run.waitForStarted());
    const bool finished = run.waitForFinished(60000);
    if (!finished)
        run.kill();
    const QByteArray output = run.readAll();
    QVERIFY2(finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
    const QList<QByteArray> lines = output.trimmed().split('\n');
    QCOMPARE(lines.last().trimmed(), QByteArray("tooMany=0 prefix=4200"));
}

int main(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--mqtt-reports") == 0)
        return mqttReportsRun(argc, argv);
    QTEST_MAIN_SETUP()
    tst_DeviceSyncStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_devicesyncstore.moc"
