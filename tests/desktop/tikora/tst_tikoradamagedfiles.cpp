// The desk clock store's damaged and oversized data files: a FIFO is never opened, a damaged file
// is read as far as it can be and kept as a copy, copies are few and named apart, a file too
// large is moved aside and a save too large refused, reads stop at their bound, and what is set
// aside is told.
#include "clockstorefixture.h"

class tst_TikoraDamagedFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fifosAreNotOpened_data();
    void fifosAreNotOpened();
    void damagedFilesAreReadAndKept_data();
    void damagedFilesAreReadAndKept();
    void damagedCopiesKeepTheNewestThree();
    void theDamagedCopyJustMadeStays_data();
    void theDamagedCopyJustMadeStays();
    void oversizedDataFileIsMovedAside();
    void damagedCopyNamesStayReadable_data();
    void damagedCopyNamesStayReadable();
    void damagedCopiesOfStartsAtOnceDoNotMeet();
    void aSaveTooLargeToReadIsRefused();
    void aReadStopsAtTheBound();
    void whatIsSetAsideIsTold_data();
    void whatIsSetAsideIsTold();
};

void tst_TikoraDamagedFiles::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TikoraDamagedFiles::fifosAreNotOpened_data()
{
    QTest::addColumn<bool>("atDataFile");
    QTest::newRow("a FIFO at the data file") << true;
    QTest::newRow("a FIFO at a picture's file") << false;
}

// A FIFO at the data file's name or at a picture's is never opened, so the start does not wait for
// a writer that never comes. A data file that is not a regular file is one that cannot be read:
// nothing is written over it and the user is told; a picture's keeps its name.
void tst_TikoraDamagedFiles::fifosAreNotOpened()
{
    QFETCH(bool, atDataFile);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1"};
    const QString path = storeTwoClocks(dir.path(), &secrets, pictures);
    const QString fifo = atDataFile ? path : dir.path() + "/config/pictures/" + pictureName(pictures.at(0));
    QVERIFY(QFile::remove(fifo));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(atDataFile
                                                ? "The clock data file could not be read and is not written over: .*"
                                                  "data.json \\(not a regular file\\)"
                                                : "A DIY picture of the clock data could not be read"));
    // The start as the window makes it, in a thread of its own so that a wait in the FIFO's open
    // is seen; a writer coming and going then lets that open end.
    QSemaphore done;
    std::thread start([&] {
        store.ensureFileRead();
        done.release();
    });
    const bool waited = !done.tryAcquire(1, 20000);
    if (waited)
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
    start.join();
    QVERIFY2(!waited, "the start waited in the open of a FIFO");

    store.addDevice("SN");
    store.setAboutData("SN", AboutData("5.5.5.5", "", "SN", "", ""));
    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    if (atDataFile) {
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        return;
    }
    QCOMPARE(notSaved.size(), 0);
    QCOMPARE(namedPictures(path, "SN"), QStringList{pictureName(pictures.at(0))});
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("5.5.5.5"));
}

void tst_TikoraDamagedFiles::damagedFilesAreReadAndKept_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("one trailing NUL") << "nul" << QStringList{"A", "B", "C"};
    QTest::newRow("trailing NULs and blanks") << "padding" << QStringList{"A", "B", "C"};
    QTest::newRow("last 3 bytes cut") << "cut3" << QStringList{"A", "B", "C"};
    QTest::newRow("cut inside the last entry") << "cutEntry" << QStringList{"A", "B"};
    QTest::newRow("cut inside a value") << "cutValue" << QStringList{"A", "B"};
    QTest::newRow("zeros only") << "zeros" << QStringList{};
    QTest::newRow("not JSON") << "garbage" << QStringList{};
}

// A file damaged by a crash or the disk is read as far as it can be; a copy of it as it was is
// kept beside it before the first save, and the clocks it still names stay in the new file.
void tst_TikoraDamagedFiles::damagedFilesAreReadAndKept()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    QString path;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        for (const QString sn : {"A", "B", "C"}) {
            first.addDevice(sn);
            auto weibo = make<SocialData>(AppWeibo);
            weibo->userId = "uid-" + sn;
            first.updateAppData(sn, weibo);
        }
    }
    QByteArray bytes = readFile(path);
    QVERIFY(bytes.endsWith("}}]}"));
    if (damage == "nul")
        bytes.append('\0');
    else if (damage == "padding")
        bytes.append(QByteArray("\n \0\0\0\0", 7));
    else if (damage == "cut3")
        bytes.chop(3);
    else if (damage == "cutEntry")
        bytes.truncate(bytes.lastIndexOf("\"uid-C\"") + 3);
    else if (damage == "cutValue")
        bytes.truncate(bytes.lastIndexOf("\"volume\":") + 10);
    else if (damage == "zeros")
        bytes = QByteArray(4096, '\0');
    else
        bytes = QByteArray("\x00\xff\xfe{{{\"devices\":", 19);
    writeFile(path, bytes);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: \\d+ clock entries could be read; "
                                                          "the damaged file is kept as .*data\\.json\\.damaged-"));
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    // The program's own first change: a clock is added and the clock's report saved.
    store.addDevice("D");
    store.setAboutData("D", AboutData("4.4.4.4", "", "D", "", ""));

    const QStringList copies = QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(dir.path() + "/config/" + copies.first()), bytes);
    const QByteArray saved = readFile(path);
    const QJsonDocument document = QJsonDocument::fromJson(saved);
    QVERIFY2(document.isObject(), saved.constData());
    QStringList serials;
    for (const QJsonValue& device : document.object().value("devices").toArray())
        serials << device.toObject().value("devSn").toString();
    QCOMPARE(serials, kept + QStringList{"D"});
    for (const QString& sn : kept) {
        QVERIFY2(saved.contains(("uid-" + sn).toUtf8()), qPrintable(sn));
        QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData(sn, AppWeibo))->userId, "uid-" + sn);
    }
    // Later saves of the run keep no further copies.
    store.setAboutData("D", AboutData("5.5.5.5", "", "D", "", ""));
    QCOMPARE(QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files).size(), 1);
}

// Every start that finds the file damaged keeps a copy, but only the newest three copies stay,
// also when several starts fall into one second. Files of other names beside it are not touched.
void tst_TikoraDamagedFiles::damagedCopiesKeepTheNewestThree()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    const QStringList older{"data.json.damaged-20200101_000000", "data.json.damaged-20200101_000000_1",
                            "data.json.damaged-20200101_000000_12", "data.json.damaged-20210101_000000"};
    const QStringList foreign{"data.json.damaged-by-hand", "data.json.damaged-20200101_000000_x"};
    for (const QString& name : older + foreign)
        writeFile(config + "/" + name, "older");
    // A link named like a copy, older by its name and by its target's time than every copy: it is
    // not one of the store's copies, so it neither counts nor goes, and its target stays.
    const QString target = dir.path() + "/someone-elses-file";
    const QString link = config + "/data.json.damaged-20190101_000000";
    writeFile(target, "not a copy");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2019, 1, 1), QTime(0, 0), Qt::UTC),
                                 QFileDevice::FileModificationTime));
    }
    QVERIFY(QFile::link(target, link));

    QList<QByteArray> damaged;
    for (int start = 1; start <= 5; ++start) {
        damaged << QByteArray("{\"devices\": [ damaged at start ") + QByteArray::number(start);
        writeFile(config + "/data.json", damaged.last());
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: 0 clock entries"));
        store.loadDataFromFile();
    }

    QStringList copies = QDir(config).entryList({"data.json.damaged-*"}, QDir::Files);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(copies.removeOne(QFileInfo(link).fileName()));
    QCOMPARE(readFile(target), QByteArray("not a copy"));
    for (const QString& name : foreign) {
        QVERIFY2(copies.removeOne(name), qPrintable(name));
        QCOMPARE(readFile(config + "/" + name), QByteArray("older"));
    }
    QCOMPARE(copies.size(), 3);
    QList<QByteArray> kept;
    for (const QString& name : std::as_const(copies))
        kept << readFile(config + "/" + name);
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, damaged.mid(2));
}

void tst_TikoraDamagedFiles::theDamagedCopyJustMadeStays_data()
{
    QTest::addColumn<QByteArrayList>("zones");
    // The copies there before, oldest first, and whether their times run against that order.
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("timesAgainstNames");
    QTest::newRow("three starts at UTC+14, then one at UTC-12")
        << QByteArrayList{"Etc/GMT-14", "Etc/GMT-14", "Etc/GMT-14", "Etc/GMT+12"} << QStringList{} << false;
    QTest::newRow("copies of an earlier version with later stamps")
        << QByteArrayList{"UTC"}
        << QStringList{"data.json.damaged-20991231_235959", "data.json.damaged-20991231_235959_1",
                       "data.json.damaged-20991231_235959_2"}
        << false;
    // Made while the clock was a year ahead: the newest by their times are the oldest copies.
    QTest::newRow("numbered copies whose times run against their numbers")
        << QByteArrayList{"UTC"}
        << QStringList{"data.json.damaged-1-20270101_000000", "data.json.damaged-2-20270101_000001",
                       "data.json.damaged-3-20270101_000002"}
        << true;
    QTest::newRow("a copy of an earlier version newer by its time than numbered ones")
        << QByteArrayList{"UTC"}
        << QStringList{"data.json.damaged-20991231_235959", "data.json.damaged-1-20200101_000000",
                       "data.json.damaged-2-20200101_000001"}
        << true;
}

// The copy a start has just made of its damaged file is never the one that goes: the copies are
// ordered by the number each start gives its copy, not by their local-time names or their times,
// which a flight, a change of time zone or a clock set wrong once turns round. Copies of an earlier
// version, without a number, are older than every numbered one.
void tst_TikoraDamagedFiles::theDamagedCopyJustMadeStays()
{
    QFETCH(QByteArrayList, zones);
    QFETCH(QStringList, present);
    QFETCH(bool, timesAgainstNames);
    const bool zoneWasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray zone = qgetenv("TZ");
    const auto restoreZone = qScopeGuard([&] {
        if (zoneWasSet)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    });
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    QList<QByteArray> earlier;
    for (const QString& name : present) {
        earlier << "copy of an earlier start: " + name.toUtf8();
        writeFile(config + "/" + name, earlier.last());
        QFile file(config + "/" + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const int step = timesAgainstNames ? 3600 * 24 * 365 - earlier.size() : -3600 + int(earlier.size());
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(step), QFileDevice::FileModificationTime));
    }

    QList<QByteArray> damaged;
    for (const QByteArray& startZone : zones) {
        qputenv("TZ", startZone);
        tzset();
        damaged << QByteArray("{\"devices\": [ damaged at start ") + QByteArray::number(damaged.size() + 1);
        writeFile(config + "/data.json", damaged.last());
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: 0 clock entries"));
        store.loadDataFromFile();
    }

    QList<QByteArray> kept;
    for (const QString& name : QDir(config).entryList({"data.json.damaged-*"}, QDir::Files))
        kept << readFile(config + "/" + name);
    QCOMPARE(kept.size(), 3);
    QVERIFY(kept.contains(damaged.last()));
    std::sort(kept.begin(), kept.end());
    // The oldest goes: the first start's copy, or the first copy that was there.
    QList<QByteArray> expected = (earlier + damaged).mid(1);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(kept, expected);
}

// A data file far larger than any store (one of 1 GiB, sparse) is not read: the start stays quick
// and small, the file is moved aside whole under a damaged copy's name (the same file, its size
// intact, not a copy of its bytes), the user is told, and the store goes on without it.
void tst_TikoraDamagedFiles::oversizedDataFileIsMovedAside()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/config"));
    const QString path = dir.path() + "/config/data.json";
    constexpr qint64 kSize = qint64(1) << 30;
    writeSparseFile(path, kSize, '{');
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("The clock data file is damaged: 1073741824 bytes, larger than any clock "
                                            "data; it is moved aside as .*data\\.json\\.damaged-1-\\d{8}_\\d{6}"));
    const qint64 resident = residentBytes();
    QElapsedTimer timer;
    timer.start();
    store.ensureFileRead();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString("the start took %1 ms").arg(timer.elapsed())));
    QVERIFY2(residentBytes() - resident < (qint64(64) << 20),
             qPrintable(QString("the start took %1 MiB").arg((residentBytes() - resident) >> 20)));

    const QStringList copies = QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    struct stat moved = {};
    QCOMPARE(::stat(QFile::encodeName(dir.path() + "/config/" + copies.first()).constData(), &moved), 0);
    QCOMPARE(qint64(moved.st_size), kSize);
    QCOMPARE(moved.st_ino, before.st_ino);
    QVERIFY(!QFileInfo::exists(path));

    store.addDevice("SN");
    store.setAboutData("SN", AboutData("3.3.3.3", "", "SN", "", ""));
    QVERIFY(QFileInfo(path).size() < 64 * 1024);
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("3.3.3.3"));
    QCOMPARE(QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files), copies);
}

void tst_TikoraDamagedFiles::damagedCopyNamesStayReadable_data()
{
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QString>("firstNumber");
    QTest::newRow("a copy at the last number of 18 digits")
        << QStringList{"data.json.damaged-999999999999999999-20200101_000000"} << "1";
    QTest::newRow("names that do not parse")
        << QStringList{"data.json.damaged-12345678901234567890-20200101_000000", "data.json.damaged-7x-20200101_000000",
                       "data.json.damaged-07-20200101_000000"}
        << "1";
    QTest::newRow("numbered copies before") << QStringList{"data.json.damaged-41-20200101_000000"} << "42";
}

// Damaged copies are numbered within the 18 digits a copy's name is read back with, whatever names
// stand beside them: each start that finds a damaged file keeps its own copy under a name the
// store reads back, and no save is refused for want of a name.
void tst_TikoraDamagedFiles::damagedCopyNamesStayReadable()
{
    QFETCH(QStringList, planted);
    QFETCH(QString, firstNumber);
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    for (const QString& name : std::as_const(planted))
        writeFile(config + "/" + name, "planted");
    const QRegularExpression readable("^data\\.json\\.damaged-[1-9][0-9]{0,17}-\\d{8}_\\d{6}$");
    QStringList made;
    for (int start = 1; start <= 3; ++start) {
        writeFile(config + "/data.json", QByteArray("{\"devices\": [ damaged at start ") + QByteArray::number(start));
        QHash<QString, QString> secrets;
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: 0 clock entries"));
        store.addDevice("SN");
        store.setAboutData("SN", AboutData("1.1.1.1", "", "SN", "", ""));
        QCOMPARE(notSaved.size(), 0);
        QStringList now = QDir(config).entryList({"data.json.damaged-*"}, QDir::Files);
        for (const QString& name : std::as_const(planted))
            now.removeAll(name);
        for (const QString& name : std::as_const(made))
            now.removeAll(name);
        QCOMPARE(now.size(), 1);
        QVERIFY2(readable.match(now.first()).hasMatch(), qPrintable(now.first()));
        if (start == 1)
            QCOMPARE(now.first().section('-', 1, 1), firstNumber);
        made << now.first();
    }
}

// Two starts that find the file damaged at once never take one name: each copy is made where no
// entry is, the later one under the next number.
void tst_TikoraDamagedFiles::damagedCopiesOfStartsAtOnceDoNotMeet()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/data.json";
    constexpr int kStarts = 8;
    for (int round = 0; round < 20; ++round) {
        for (const QString& name : QDir(dir.path()).entryList({"data.json.damaged-*"}, QDir::Files))
            QVERIFY(QFile::remove(dir.path() + "/" + name));
        QSemaphore ready;
        QSemaphore go;
        QList<QString> names(kStarts);
        std::vector<std::thread> starts;
        for (int i = 0; i < kStarts; ++i) {
            starts.emplace_back([&, i] {
                ready.release();
                go.acquire();
                names[i] = StoreFiles::keepDamagedCopy(path, "20270101_000000", false,
                                                       QByteArray("damaged bytes of start ") + QByteArray::number(i));
            });
        }
        ready.acquire(kStarts);
        go.release(kStarts);
        for (std::thread& start : starts)
            start.join();
        QSet<QByteArray> kept;
        for (int i = 0; i < kStarts; ++i) {
            QVERIFY2(!names.at(i).isEmpty(), "a start kept no copy");
            kept.insert(readFile(dir.path() + "/" + names.at(i)));
        }
        QCOMPARE(kept.size(), kStarts);
        QCOMPARE(QDir(dir.path()).entryList({"data.json.damaged-*"}, QDir::Files).size(), kStarts);
    }
}

// A save whose file would pass the bound a read of it takes is refused, and told as any refused
// save: the previous file stays, so the next start reads it rather than move it aside with every
// clock in it; the change waits, unsaved, and a later save that fits writes it.
void tst_TikoraDamagedFiles::aSaveTooLargeToReadIsRefused()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    store.addDevice("SN");
    // Two clocks' about data of 9 MiB each: the first fits, the second would not.
    store.setAboutData("SN", AboutData(QString(9 << 20, QChar('x')), "", "SN", "", ""));
    const QByteArray before = readFile(path);
    QVERIFY(before.size() > (9 << 20));
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data is not saved: it would take \\d+ bytes, more "
                                                          "than the 16777216 a read of the file takes; the previous "
                                                          "file stays: .*data\\.json"));
    store.setAboutData("OTHER", AboutData(QString(9 << 20, QChar('y')), "", "OTHER", "", ""));
    QCOMPARE(saved.size(), 0);
    QCOMPARE(notSaved.size(), 1);
    QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(), TikoraDataManager::SaveRefusal::FileTooLarge);
    QCOMPARE(notSaved.first().at(1).toString(), path);
    QVERIFY(readFile(path) == before);
    const auto unsaved = store.unsavedChanges();
    QVERIFY(unsaved);
    QCOMPARE(unsaved->reason, TikoraDataManager::SaveRefusal::FileTooLarge);

    TikoraDataManager next(fakeCredentials(&fixture.secrets));
    next.initFilePath(fixture.dir.path() + "/");
    next.ensureFileRead();
    QCOMPARE(next.getAboutData("SN").ip.size(), 9 << 20);
    QCOMPARE(next.getAboutData("OTHER").ip, QString("2.2.2.2"));
    QCOMPARE(QDir(fixture.dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::AllEntries | QDir::System),
             QStringList());

    store.setAboutData("SN", AboutData("6.6.6.6", "", "SN", "", ""));
    QCOMPARE(saved.size(), 1);
    QVERIFY(!store.unsavedChanges());
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("6.6.6.6"));
    QCOMPARE(storedDevice(path, "OTHER").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue(QString(9 << 20, QChar('y'))));
}

// What a read takes of the data file is bounded by what it reads, not by the size the file told
// when opened: a file that holds more by then (one that grows after the check; here a file of the
// system that tells no size and holds far more than any store) is read to the bound and one byte,
// and moved aside whole as too large to be the store's. The start runs in a child whose memory
// has room for a read to the bound, not for one to the end.
void tst_TikoraDamagedFiles::aReadStopsAtTheBound()
{
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    const QString path = config + "/data.json";
    QVERIFY(QFile::link("/proc/self/pagemap", path));
    QFile probe(path);
    QVERIFY(probe.open(QIODevice::ReadOnly));
    QCOMPARE(probe.size(), 0);
    QVERIFY(probe.read(17 << 20).size() > (16 << 20));
    probe.close();

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--bounded-read-child", dir.path()});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    const QByteArray errors = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             "the start did not stop reading at the bound: " + output + errors);
    QVERIFY2(errors.contains("The clock data file is damaged: more than 16777216 bytes, larger than any clock data; it "
                             "is moved aside as "),
             errors.constData());
    QCOMPARE(output.trimmed(), QByteArray("told=1"));
    QVERIFY(!QFileInfo(path).isSymLink() && !QFileInfo::exists(path));
    const QStringList copies = QDir(config).entryList({"data.json.damaged-*"}, QDir::AllEntries | QDir::System);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(QFileInfo(config + "/" + copies.first()).symLinkTarget(), QString("/proc/self/pagemap"));
}

void tst_TikoraDamagedFiles::whatIsSetAsideIsTold_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<TikoraDataManager::SetAside>("what");
    QTest::newRow("a damaged file, kept as a copy") << "damaged" << TikoraDataManager::SetAside::DamagedFileKept;
    QTest::newRow("a file too large, moved aside") << "oversized" << TikoraDataManager::SetAside::OversizedFileMoved;
    QTest::newRow("pictures past a clock's bound") << "pictures" << TikoraDataManager::SetAside::PicturesLeftOut;
}

// What the start sets aside of what earlier runs stored is told to the user, not only logged (the
// window shows the notice): a damaged file, kept as a copy beside it; a file too large to be the
// store's, moved aside; pictures left out at a bound of what they take in memory. Each once: a
// later read of the same again tells nothing.
void tst_TikoraDamagedFiles::whatIsSetAsideIsTold()
{
    QFETCH(QString, stored);
    QFETCH(TikoraDataManager::SetAside, what);
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    const QString path = config + "/data.json";
    QVERIFY(QDir().mkpath(config + "/pictures"));
    if (stored == "damaged")
        writeFile(path, "{\"devices\": [ damaged");
    else if (stored == "oversized")
        writeSparseFile(path, qint64(20) << 20, '{');
    else
        writeClockNamingPictures(path, writePictureFiles(config + "/pictures", 4, 1000000, 'a'));

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy setAside(&store, &TikoraDataManager::dataSetAside);
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    store.ensureFileRead();
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(setAside.first().at(0).value<TikoraDataManager::SetAside>(), what);
    const QString where = setAside.first().at(1).toString();
    if (stored == "pictures") {
        QCOMPARE(where, store.pictureFolder());
    } else {
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(config) + "/data\\.json\\.damaged-1-\\d{8}_\\d{6}$")
                     .match(where)
                     .hasMatch(),
                 qPrintable(where));
        QVERIFY(QFileInfo::exists(where));
    }
    if (stored == "damaged")
        writeFile(path, "{\"devices\": [ damaged");
    store.loadDataFromFile();
    QCOMPARE(setAside.size(), 1);
}

// A start over the data folder argv[2] in memory bounded to a little more than the program
// takes: room for a read of the data file to its bound, not for one to the end of a file that
// holds far more. Prints "told=<n>", the notices of what the start set aside.
static int boundedReadChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    qint64 data = 0;
    for (const QByteArray& line : readFile("/proc/self/status").split('\n')) {
        if (line.startsWith("VmData:"))
            data = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    struct rlimit limit = {};
    if (data <= 0 || ::getrlimit(RLIMIT_DATA, &limit) != 0)
        return 2;
    limit.rlim_cur = rlim_t(data + (qint64(256) << 20));
    if (::setrlimit(RLIMIT_DATA, &limit) != 0)
        return 2;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(folder + "/");
    int told = 0;
    QObject::connect(&store, &TikoraDataManager::dataSetAside, [&told] { ++told; });
    store.ensureFileRead();
    std::printf("told=%d\n", told);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--bounded-read-child") == 0)
        return boundedReadChild(1, argv);
    QCoreApplication app(argc, argv);
    tst_TikoraDamagedFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tikoradamagedfiles.moc"
