// The desk clock store's DIY pictures: files of their own beside the data file, kept when they
// cannot be read, written only in the real folder, read once and no further than weighed, and
// bounded in memory per clock and in all.
#include "clockstorefixture.h"

#include <dlfcn.h>

namespace {

// A file that grows between two reads of it: while armed, the second read() of the file in this
// process first appends to it. Reads are this program's own read() below, which every caller in
// the process reaches before the C library's (an executable's definition comes first), so the
// growth comes at the same point of the store's reading on every run. The product has no switch.
struct GrowingFile
{
    static bool arm(const QString& path, qint64 growth)
    {
        struct stat status = {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return false;
        s_path = QFile::encodeName(path);
        s_growth = growth;
        s_device = status.st_dev;
        s_inode = status.st_ino;
        s_reads.store(0);
        s_grown.store(false);
        s_armed.store(true);
        return true;
    }
    static void disarm() { s_armed.store(false); }
    static bool grown() { return s_grown.load(); }

    // Called by read() before it reads from fd.
    static void beforeRead(int fd)
    {
        if (!s_armed.load())
            return;
        struct stat status = {};
        if (::fstat(fd, &status) != 0 || status.st_dev != s_device || status.st_ino != s_inode)
            return;
        if (s_reads.fetch_add(1) != 1)
            return;
        const int out = ::open(s_path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (out < 0)
            return;
        const QByteArray more(1 << 20, 'g');
        qint64 written = 0;
        while (written < s_growth && ::write(out, more.constData(), size_t(more.size())) == more.size())
            written += more.size();
        ::close(out);
        s_grown.store(written >= s_growth);
    }

    static inline std::atomic<bool> s_armed{false};
    static inline std::atomic<int> s_reads{0};
    static inline std::atomic<bool> s_grown{false};
    static inline QByteArray s_path;
    static inline qint64 s_growth = 0;
    static inline dev_t s_device = 0;
    static inline ino_t s_inode = 0;
};

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read real = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    GrowingFile::beforeRead(fd);
    return real(fd, buffer, count);
}

class tst_TikoraStorePictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesLiveBesideTheFile();
    void unreadablePicturesKeepTheirFiles_data();
    void unreadablePicturesKeepTheirFiles();
    void saveBeforeReadKeepsTheFilesPictures();
    void picturesStayInTheRealFolder_data();
    void picturesStayInTheRealFolder();
    void picturesAreReadOnceWithinTheClocksTotal_data();
    void picturesAreReadOnceWithinTheClocksTotal();
    void manyPictureSlotsAreHeldQuickly();
    void aPictureIsNeverWrittenThroughALink();
    void aPictureIsReadNoFurtherThanWeighed();
    void picturesTakeBoundedMemoryInAll();
    void aFolderSwappedDuringTheSaveKeepsTheChanges();
};

void tst_TikoraStorePictures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Pictures are kept in files of their own beside the data file; a file of an earlier version that
// holds them itself still loads and moves them out.
void tst_TikoraStorePictures::picturesLiveBesideTheFile()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString picture = "data:image/png;base64," + QString::fromLatin1(QByteArray("png-bytes-1").toBase64());
    const QString odd = QStringLiteral("data:image/png;base64,not plain base64!");
    QString path;
    {
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        path = store.getFilePath();
        const QJsonObject images{{"type", int(AppDiyImage)},
                                 {"imageList", QJsonArray{QJsonObject{{"index", 1}, {"base64", picture}},
                                                          QJsonObject{{"index", 2}, {"base64", odd}},
                                                          QJsonObject{{"index", 3}, {"base64", ""}},
                                                          QJsonObject{{"index", 4}, {"file", "../../data.json"}}}}};
        writeFile(path, QJsonDocument(QJsonObject{{"devices", QJsonArray{QJsonObject{
                                          {"devSn", "OLD"}, {"appData", QJsonObject{{"diyApps", QJsonArray{images}}}}}}}})
                            .toJson());
        QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A DIY picture of the clock data could not be read"));
        store.loadDataFromFile();
        QCOMPARE(saved.size(), 1);
        QVERIFY(!readFile(path).contains("base64,"));
        QCOMPARE(QDir(store.pictureFolder()).entryList(QDir::Files).size(), 2);
        QCOMPARE(readFile(store.pictureFolder() + "/"
                          + QString::fromLatin1(QCryptographicHash::hash("png-bytes-1", QCryptographicHash::Sha256).toHex())
                          + ".png"),
                 QByteArray("png-bytes-1"));
    }
    // The next run reads them back from their files and has nothing to move.
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    store.loadDataFromFile();
    QCOMPARE(saved.size(), 0);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("OLD", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 4);
    QCOMPARE(diy->imageList.at(0).base64, picture);
    QCOMPARE(diy->imageList.at(1).base64, odd);
    QVERIFY(diy->imageList.at(2).base64.isEmpty());
    QVERIFY(diy->imageList.at(3).base64.isEmpty());
    // A picture no record names any more goes with the next save.
    diy->imageList.removeFirst();
    store.updateAppData("OLD", diy);
    QCOMPARE(QDir(store.pictureFolder()).entryList(QDir::Files).size(), 1);
    QVERIFY(QFileInfo::exists(dir.path() + "/config/data.json"));
}

void tst_TikoraStorePictures::unreadablePicturesKeepTheirFiles_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("larger than any picture") << "large";
    QTest::newRow("no read permission") << "mode";
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("a dangling link in its place") << "dangling";
}

// A picture whose file cannot be read while the store loads keeps its entry's name and its file
// through the saves of the run, and is back once its file can be read again.
void tst_TikoraStorePictures::unreadablePicturesKeepTheirFiles()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QByteArray lost("png-bytes-unreadable");
    const QByteArray other("png-bytes-readable");
    const QStringList names{pictureName(lost), pictureName(other)};
    QString path;
    QString picture;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        first.addDevice("SN");
        storePictures(first, "SN", {lost, other});
        picture = first.pictureFolder() + "/" + names.first();
    }
    QCOMPARE(namedPictures(path, "SN"), names);
    QVERIFY(QFile::remove(picture));
    if (failure == "large") {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(33) << 20));
    } else if (failure == "mode") {
        writeFile(picture, lost);
        QVERIFY(QFile::setPermissions(picture, QFileDevice::Permissions()));
    } else if (failure == "folder") {
        QVERIFY(QDir().mkdir(picture));
    } else {
        QVERIFY(QFile::link(dir.path() + "/nowhere.png", picture));
    }

    {
        std::optional<WithoutFileAccessOverride> asUser;
        if (failure == "mode") {
            asUser.emplace();
            QFile probe(picture);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("This user reads files without read permission");
        }
        TikoraDataManager second(fakeCredentials(&secrets));
        second.initFilePath(dir.path() + "/");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("A DIY picture of the clock data could not be read: .*" + names.first()));
        second.loadDataFromFile();
        auto diy = std::dynamic_pointer_cast<DiyImageData>(second.getAppData("SN", AppDiyImage));
        QCOMPARE(diy->imageList.size(), 2);
        QVERIFY(diy->imageList.at(0).base64.isEmpty());
        QCOMPARE(diy->imageList.at(1).base64, dataUrl(other));
        // Saves of the run: another record's change, then the picture list's own.
        QSignalSpy saved(&second, &TikoraDataManager::dataSaved);
        second.setAboutData("SN", AboutData("6.6.6.6", "", "SN", "", ""));
        diy->imageList[1].enable = false;
        second.updateAppData("SN", diy);
        QCOMPARE(saved.size(), 2);
        QVERIFY(QFileInfo::exists(picture) || QFileInfo(picture).isSymLink());
        QCOMPARE(namedPictures(path, "SN"), names);
    }

    if (failure == "mode") {
        QVERIFY(QFile::setPermissions(picture, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else {
        QVERIFY(failure == "folder" ? QDir().rmdir(picture) : QFile::remove(picture));
        writeFile(picture, lost);
    }
    TikoraDataManager third(fakeCredentials(&secrets));
    third.initFilePath(dir.path() + "/");
    third.loadDataFromFile();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(third.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 2);
    QCOMPARE(diy->imageList.at(0).base64, dataUrl(lost));
    QCOMPARE(diy->imageList.at(1).base64, dataUrl(other));
}

// A save before the file was read in this run carries the file's clocks over as they were, and
// the files of their pictures stay.
void tst_TikoraStorePictures::saveBeforeReadKeepsTheFilesPictures()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QByteArray bytes("png-bytes-carried");
    QString path;
    QString picture;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        first.addDevice("OLD");
        storePictures(first, "OLD", {bytes});
        picture = first.pictureFolder() + "/" + pictureName(bytes);
    }
    QVERIFY(QFileInfo::exists(picture));
    {
        TikoraDataManager second(fakeCredentials(&secrets));
        second.initFilePath(dir.path() + "/");
        QSignalSpy saved(&second, &TikoraDataManager::dataSaved);
        second.saveDataToFile();
        QCOMPARE(saved.size(), 1);
    }
    QCOMPARE(namedPictures(path, "OLD"), QStringList{pictureName(bytes)});
    QCOMPARE(readFile(picture), bytes);
    TikoraDataManager third(fakeCredentials(&secrets));
    third.initFilePath(dir.path() + "/");
    third.loadDataFromFile();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(third.getAppData("OLD", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 1);
    QCOMPARE(diy->imageList.at(0).base64, dataUrl(bytes));
}

void tst_TikoraStorePictures::picturesStayInTheRealFolder_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QString>("logged");
    QTest::newRow("a link in place of a picture, to a file outside")
        << "picture" << true << "A symbolic link in place of a clock picture is replaced";
    // Inside the config folder, so only a check for links on the way stops the write.
    QTest::newRow("a link in place of a picture, to the data file")
        << "toData" << true << "A symbolic link in place of a clock picture is replaced";
    QTest::newRow("the folder a link, a picture to write")
        << "folder" << true << "The clock pictures folder is a symbolic link and is not written through";
    QTest::newRow("the folder a link, nothing to write")
        << "folder" << false << "The clock pictures folder is a symbolic link; nothing is removed from it";
}

// Pictures are written and cleaned up only in the real folder beside the data file. A link at a
// picture's name, whenever it was planted, is replaced itself by the new file renamed over it
// (never written through to its target); a save
// that would have to write through the folder being a link is refused and the previous file stays.
// Nothing held is lost, and once the folder is real the next save stores everything.
void tst_TikoraStorePictures::picturesStayInTheRealFolder()
{
    QFETCH(QString, link);
    QFETCH(bool, withPicture);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString outside = dir.path() + "/outside";
    QVERIFY(QDir().mkpath(outside));
    const QByteArray bytes("png-bytes-in-the-store");
    // Someone else's files: one the planted link points at, one named like a picture.
    const QString victim = outside + "/victim";
    const QString stranger = outside + "/" + pictureName("someone else's picture");
    writeFile(victim, "not ours");
    writeFile(stranger, "not ours either");

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("SN");
    store.setAboutData("SN", AboutData("7.7.7.7", "", "SN", "", ""));
    const QByteArray before = readFile(store.getFilePath());
    QVERIFY(!before.isEmpty());
    const QString folder = store.pictureFolder();
    const QString picture = folder + "/" + pictureName(bytes);
    const bool refused = link == "folder" && withPicture;
    if (link == "folder") {
        QVERIFY(QFile::link(outside, folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(link == "picture" ? victim : store.getFilePath(), picture));
        // One that no entry names: the clean-up of unnamed pictures leaves a link alone.
        QVERIFY(QFile::link(victim, folder + "/" + pictureName("no picture of the store")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A symbolic link among the clock pictures is left alone"));
    }

    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    if (withPicture)
        storePictures(store, "SN", {bytes});
    else
        store.setAboutData("SN", AboutData("8.8.8.8", "", "SN", "", ""));
    QCOMPARE(readFile(victim), QByteArray("not ours"));
    QCOMPARE(readFile(stranger), QByteArray("not ours either"));
    QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList({pictureName("someone else's picture"), "victim"}));
    QCOMPARE(saved.size(), refused ? 0 : 1);
    QCOMPARE(notSaved.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::PicturesFolderLink);
        QCOMPARE(notSaved.first().at(1).toString(), folder);
        QCOMPARE(readFile(store.getFilePath()), before);
    }
    if (link != "folder") {
        QVERIFY(QFileInfo(folder + "/" + pictureName("no picture of the store")).isSymLink());
        QVERIFY(!QFileInfo(picture).isSymLink());
        QCOMPARE(readFile(picture), bytes);
        QCOMPARE(namedPictures(store.getFilePath(), "SN"), QStringList{pictureName(bytes)});
        return;
    }

    QVERIFY(QFile::remove(folder));
    store.setAboutData("SN", AboutData("9.9.9.9", "", "SN", "", ""));
    QCOMPARE(saved.size(), refused ? 1 : 2);
    QVERIFY(readFile(store.getFilePath()).contains("9.9.9.9"));
    if (withPicture) {
        QCOMPARE(namedPictures(store.getFilePath(), "SN"), QStringList{pictureName(bytes)});
        QVERIFY(!QFileInfo(picture).isSymLink());
        QCOMPARE(readFile(picture), bytes);
    }
    QCOMPARE(readFile(victim), QByteArray("not ours"));
    QCOMPARE(readFile(stranger), QByteArray("not ours either"));
}

void tst_TikoraStorePictures::picturesAreReadOnceWithinTheClocksTotal_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<int>("shown");
    // One file named by all eight entries: read once, shown in each.
    QTest::newRow("one file named eight times") << 1 << (qint64(1) << 20) << 8;
    // Eight files of 1,000,000 bytes, each some 2.5 MiB in memory as the text of a data URL:
    // those past the clock's 8 MiB in memory are left out, their files kept.
    QTest::newRow("pictures past what a clock's take") << 8 << qint64(1000000) << 3;
}

// The pictures of the data file are read once each however many entries name a file, and what one
// clock's pictures take in memory at a read is bounded: those past it are left out with a log
// line, their entries still naming their files, and nothing stored is deleted by the saves that
// follow.
void tst_TikoraStorePictures::picturesAreReadOnceWithinTheClocksTotal()
{
    QFETCH(int, files);
    QFETCH(qint64, fileSize);
    QFETCH(int, shown);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/config/pictures";
    QVERIFY(QDir().mkpath(folder));
    QList<QByteArray> contents;
    QStringList names;
    for (int i = 0; i < files; ++i) {
        QByteArray bytes(fileSize, '\0');
        bytes[0] = char('a' + i);
        contents << bytes;
        names << pictureName(bytes);
        writeFile(folder + "/" + names.last(), bytes);
    }
    QStringList entries;
    for (int i = 0; i < 8; ++i)
        entries << names.at(i % files);
    const QString path = dir.path() + "/config/data.json";
    writeClockNamingPictures(path, entries);

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    g_logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    const qint64 read = bytesRead();
    store.ensureFileRead();
    const qint64 readNow = bytesRead() - read;
    restoreHandler.dismiss();
    qInstallMessageHandler(previous);
    QVERIFY2(readNow < qint64(files) * fileSize + (qint64(1) << 20),
             qPrintable(QString("%1 MiB read for %2 MiB of pictures").arg(readNow >> 20).arg((files * fileSize) >> 20)));
    QCOMPARE(linesWith("A DIY picture of the clock data is left out: the clock's pictures would take more than 8 MiB "
                       "in memory"),
             8 - shown);

    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QVERIFY(diy);
    QCOMPARE(diy->imageList.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const ImageItemData& image = diy->imageList.at(i);
        QCOMPARE(image.base64.isEmpty(), i >= shown);
        if (i < shown)
            QVERIFY(image.base64 == dataUrl(contents.at(i % files)));
        else
            QCOMPARE(image.file, entries.at(i));
    }

    // A save keeps every stored picture: those left out are still named by their entries.
    store.setAboutData("SN", AboutData("4.4.4.4", "", "SN", "", ""));
    QCOMPARE(namedPictures(path, "SN"), entries);
    for (const QString& name : std::as_const(names))
        QVERIFY2(QFileInfo::exists(folder + "/" + name), qPrintable(name));
}

// Many picture slots filled while the file cannot be read are held quickly: an edit is not
// written out to weigh it, so the time does not grow with the square of the slots.
void tst_TikoraStorePictures::manyPictureSlotsAreHeldQuickly()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    constexpr int kSlots = 200;
    QList<QString> texts;
    for (int slot = 1; slot <= kSlots; ++slot) {
        QByteArray bytes(48 * 1024, char(slot));
        bytes.prepend(QByteArray::number(slot));
        texts << dataUrl(bytes);
    }
    QElapsedTimer timer;
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        timer.start();
        QVERIFY(store.editAppData(
            "SN", AppDiyImage, "pictures",
            [](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyImageData*>(&record);
                if (!app)
                    return false;
                app->imageList.clear();
                for (int slot = 1; slot <= kSlots; ++slot)
                    app->imageList << ImageItemData{slot, "", "PNG", true};
                return true;
            },
            kSlots * 64));
        for (int slot = 1; slot <= kSlots; ++slot) {
            const QString text = texts.at(slot - 1);
            QVERIFY(store.editAppData(
                "SN", AppDiyImage, QString("picture-%1").arg(slot),
                [slot, text](TikoraAppData& record) {
                    auto* app = dynamic_cast<DiyImageData*>(&record);
                    if (!app || app->imageList.size() < slot)
                        return false;
                    app->imageList[slot - 1].base64 = text;
                    return true;
                },
                TikoraDataManager::heldSize(text)));
        }
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString("%1 ms for %2 slots").arg(timer.elapsed()).arg(kSlots)));
        QCOMPARE(saved.size(), 0);
    }
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(notSaved.size(), 1); // the unreadable file only; every slot was held
    const QStringList names = namedPictures(path, "SN");
    QCOMPARE(names.size(), kSlots);
    for (int slot = 1; slot <= kSlots; ++slot)
        QCOMPARE(names.at(slot - 1), pictureName(QByteArray::fromBase64(texts.at(slot - 1).section(',', 1).toLatin1())));
}

// A picture's temporary file is made anew: a link planted at its name is replaced, never written
// through, and the file it points to stays as it was.
void tst_TikoraStorePictures::aPictureIsNeverWrittenThroughALink()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/pictures";
    QVERIFY(QDir().mkpath(folder));
    const QString victim = dir.path() + "/victim";
    writeFile(victim, "not the store's");
    const QByteArray bytes("png-bytes-through-a-link");
    const QString name = pictureName(bytes);
    // The temporary names a write of this process may take, each a link to the victim.
    constexpr int kPlanted = 20000;
    for (int n = 1; n <= kPlanted; ++n)
        QVERIFY(QFile::link(victim, QString("%1/%2.%3-%4.part").arg(folder, name).arg(::getpid()).arg(n)));
    QVERIFY(StoreFiles::replaceFile(folder, name, bytes));
    QCOMPARE(readFile(victim), QByteArray("not the store's"));
    QCOMPARE(readFile(folder + "/" + name), bytes);
    QVERIFY(!QFileInfo(folder + "/" + name).isSymLink());
    // The write met one of the links, and took it away rather than follow it.
    QCOMPARE(QDir(folder).entryList(QDir::System | QDir::Files).size(), kPlanted);
}

// A picture is read no further than the size it was weighed with and one byte, which tells whether
// the file holds more: one that grows while the store reads it (by 8 MiB the moment the store's
// first read of it has returned, before its next read) is not taken as the picture weighed, and
// costs the read one byte more. The growth is made by this program's read() (below), so it comes
// between the store's reads of the file on every run, whatever the scheduler does.
void tst_TikoraStorePictures::aPictureIsReadNoFurtherThanWeighed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QHash<QString, QString> secrets;
    const QByteArray bytes(512 * 1024, 'w');
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        first.addDevice("SN");
        storePictures(first, "SN", {bytes});
    }
    const QString picture = dir.path() + "/config/pictures/" + pictureName(bytes);
    QCOMPARE(readFile(picture), bytes);
    QVERIFY(GrowingFile::arm(picture, 8 << 20));
    const auto disarm = qScopeGuard([] { GrowingFile::disarm(); });

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A DIY picture of the clock data could not be read"));
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    const qint64 before = threadReadBytes();
    store.ensureFileRead();
    const qint64 read = threadReadBytes() - before;
    GrowingFile::disarm();
    QVERIFY(store.deviceExists("SN"));
    QVERIFY2(GrowingFile::grown(), "the store read the picture in one read: it did not grow between two");
    QCOMPARE(QFileInfo(picture).size(), bytes.size() + (8 << 20));
    QVERIFY2(read >= bytes.size() && read < bytes.size() + (qint64(1) << 20), qPrintable(QString::number(read)));
}

// What the pictures of all clocks take in memory at a read is bounded too: eight clocks, each with
// three pictures of its own within its own bound, have theirs shown up to the bound of all; the
// others are left out with a log line, keep their files by name through the saves, and the user
// is told once.
void tst_TikoraStorePictures::picturesTakeBoundedMemoryInAll()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/config/pictures";
    QVERIFY(QDir().mkpath(folder));
    QList<QPair<QString, QStringList>> clocks;
    for (int clock = 0; clock < 8; ++clock)
        clocks.append({QString("SN-%1").arg(clock), writePictureFiles(folder, 3, 1000000, char('a' + 3 * clock))});
    const QString path = dir.path() + "/config/data.json";
    writeClocksNamingPictures(path, clocks);

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy setAside(&store, &TikoraDataManager::dataSetAside);
    g_logLines.clear();
    {
        const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
        const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        store.ensureFileRead();
    }
    // About 2.5 MiB each in memory: twelve within the 32 MiB of all clocks.
    int shown = 0;
    for (const auto& [sn, names] : std::as_const(clocks)) {
        auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData(sn, AppDiyImage));
        QVERIFY(diy);
        QCOMPARE(diy->imageList.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const ImageItemData& image = diy->imageList.at(i);
            if (!image.base64.isEmpty())
                ++shown;
            else
                QCOMPARE(image.file, names.at(i));
        }
    }
    QCOMPARE(shown, 12);
    QCOMPARE(linesWith("A DIY picture of the clock data is left out: the pictures of all clocks would take more than "
                       "32 MiB in memory; its file stays"),
             12);
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(setAside.first().at(0).value<TikoraDataManager::SetAside>(), TikoraDataManager::SetAside::PicturesLeftOut);
    QCOMPARE(setAside.first().at(1).toString(), store.pictureFolder());

    store.setAboutData("SN-0", AboutData("4.4.4.4", "", "SN-0", "", ""));
    for (const auto& [sn, names] : std::as_const(clocks)) {
        QCOMPARE(namedPictures(path, sn), names);
        for (const QString& name : names)
            QVERIFY2(QFileInfo::exists(folder + "/" + name), qPrintable(name));
    }
}

// A pictures folder put aside and replaced by a link while a save writes the pictures (the save
// held here in its secret's write, which comes after them): the save is refused and told, and the
// changes stay unsaved, to be told at quit, rather than a file written that names pictures the
// next start does not find. Once the folder is the real one again, the next save writes them and
// the next run reads the picture back.
void tst_TikoraStorePictures::aFolderSwappedDuringTheSaveKeepsTheChanges()
{
    StoreWithHeldSecretWrite fixture("SN/");
    TikoraDataManager& store = fixture.store;
    store.addDevice("SN");
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    const QByteArray bytes("png-bytes-of-the-held-save");
    // From a thread other than the store's, whose own saves are queued behind this one.
    std::thread holder([&] {
        auto weibo = make<SocialData>(AppWeibo);
        weibo->token = "token-of-this-run";
        store.updateAppData("SN", weibo);
        storePictures(store, "SN", {bytes});
        store.saveDataToFile();
    });
    auto letGo = qScopeGuard([&] {
        fixture.release.release();
        holder.join();
    });
    QVERIFY(fixture.entered.tryAcquire(1, 10000));
    const QString folder = store.pictureFolder();
    QVERIFY(QFileInfo::exists(folder + "/" + pictureName(bytes)));
    const QString elsewhere = fixture.dir.path() + "/elsewhere";
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::rename(folder, folder + ".aside"));
    QVERIFY(QFile::link(elsewhere, folder));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("The clock pictures folder is a symbolic link and is not written through"));
    letGo.dismiss();
    fixture.release.release();
    holder.join();

    QCOMPARE(notSaved.size(), 1);
    QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
             TikoraDataManager::SaveRefusal::PicturesFolderLink);
    QVERIFY(storedDevice(fixture.path, "SN").isEmpty());
    auto unsaved = store.unsavedChanges();
    QVERIFY(unsaved);
    QCOMPARE(unsaved->reason, TikoraDataManager::SaveRefusal::PicturesFolderLink);
    // The saves queued behind it are refused as well, and the changes still wait.
    QCoreApplication::processEvents();
    QVERIFY(store.unsavedChanges());

    QVERIFY(QFile::remove(folder));
    QVERIFY(QFile::rename(folder + ".aside", folder));
    store.saveDataToFile();
    QVERIFY(!store.unsavedChanges());
    TikoraDataManager next(fakeCredentials(&fixture.secrets));
    next.initFilePath(fixture.dir.path() + "/");
    next.ensureFileRead();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(next.getAppData("SN", AppDiyImage));
    QVERIFY(diy);
    QCOMPARE(diy->imageList.size(), 1);
    QVERIFY(diy->imageList.at(0).base64 == dataUrl(bytes));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tst_TikoraStorePictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tikorastorepictures.moc"
