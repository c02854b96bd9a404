/*
 * Checks how FileIconLoader turns a file path into an icon picture kept in a folder under a key.
 * The static extractToDirectory does the work in the calling thread and returns a result; request
 * hands it to a worker thread and answers with a number, and the result comes later through
 * finished. The tests of request pass in their own extraction function, so they depend on no real
 * icons.
 */
#include <fileiconloader.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QSemaphore>
#include <QThreadPool>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_FileIconLoader : public QObject
{
    Q_OBJECT

private slots:
    void emptyPathKeyAndMiss();
    void shortcutsAreRefused();
    void cacheHitAndChangedSource();
    void requestsGetNumbersAndOneResultEach();
    void deletedLoaderEmitsNothing();
    void command();
};

void tst_FileIconLoader::emptyPathKeyAndMiss()
{
    // The text that gets hashed: a version line, then one line for each of the three paths, with a
    // marker for an empty one. A change of this format changes the names of all cached pictures.
    const QByteArray input = "icon-extractor-v4\n<empty>\n<empty>\n<empty>";
    QCOMPARE(FileIconLoader::cacheKeyForFiles({}, {}, {}),
             QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex()));
    QTemporaryDir dir;
    const IconExtractionResult result = FileIconLoader::extractToDirectory(7, QString(), dir.path());
    QCOMPARE(result.requestId, quint64(7));
    QVERIFY(!result.success);
    QCOMPARE(result.errorMessage, QStringLiteral("Unable to extract application icon"));
}

void tst_FileIconLoader::shortcutsAreRefused()
{
    QTemporaryDir dir;
    const IconExtractionResult result = FileIconLoader::extractToDirectory(1, dir.filePath("app.lnk"), dir.path());
    QCOMPARE(result.errorMessage, QStringLiteral("Shortcut parsing is only supported on Windows"));
    QVERIFY(result.targetPath.isEmpty());
    QVERIFY(!result.exists && !result.executable);

    // The suffix is compared with its case. app.LNK is handled as an ordinary file, gets itself as
    // target and fails with the general message.
    const IconExtractionResult upper = FileIconLoader::extractToDirectory(2, dir.filePath("app.LNK"), dir.path());
    QCOMPARE(upper.targetPath, dir.filePath("app.LNK"));
    QCOMPARE(upper.errorMessage, QStringLiteral("Unable to extract application icon"));
}

void tst_FileIconLoader::cacheHitAndChangedSource()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("tool.sh");
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));

    // Taken after the file is written, since the key depends on its modification time. For a plain
    // file the same path fills all three places.
    const QString key = FileIconLoader::cacheKeyForFiles(source, source, source);
    // The picture is put under the key by hand, so a success below can only come from the cache;
    // the script itself yields no icon, as the last check shows.
    QImage picture(196, 196, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString cached = dir.filePath(key + ".png");
    QVERIFY(picture.save(cached));

    IconExtractionResult hit = FileIconLoader::extractToDirectory(3, source, dir.path());
    QVERIFY(hit.success && hit.fromCache);
    QCOMPARE(hit.iconPath, cached);
    QVERIFY(hit.exists && hit.executable);

    // A new modification time gives a new key: the old picture no longer answers.
    QFile touched(source);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    // A whole minute ahead, so the time differs even on a file system that stores it coarsely.
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    QVERIFY(FileIconLoader::cacheKeyForFiles(source, source, source) != key);
    QVERIFY(!FileIconLoader::extractToDirectory(4, source, dir.path()).success);
}

void tst_FileIconLoader::requestsGetNumbersAndOneResultEach()
{
    FileIconLoader loader(nullptr, [](quint64 id, const QString& path) {
        IconExtractionResult result;
        result.requestId = id;
        result.sourcePath = path;
        return result;
    });
    QSignalSpy spy(&loader, &FileIconLoader::finished);
    // Numbers start at 1, and a second request for the same path is not merged with the first.
    QCOMPARE(loader.request("/x"), quint64(1));
    QCOMPARE(loader.request("/x"), quint64(2));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 10000);
    // The two jobs may finish in either order, so the numbers are compared as a set.
    QSet<quint64> ids;
    for (const auto& args : spy)
        ids.insert(args.at(0).value<IconExtractionResult>().requestId);
    QCOMPARE(ids, (QSet<quint64>{1, 2}));
}

void tst_FileIconLoader::deletedLoaderEmitsNothing()
{
    // The job signals entered when it runs and then blocks on release, so the loader is deleted in
    // the middle of it. The job uses both by reference, so it must end before this method returns.
    QSemaphore entered, release;
    auto* loader = new FileIconLoader(nullptr, [&](quint64 id, const QString&) {
        entered.release();
        release.acquire();
        IconExtractionResult result;
        result.requestId = id;
        return result;
    });
    int received = 0;
    connect(loader, &FileIconLoader::finished, this, [&] { ++received; });
    loader->request("/slow");
    QVERIFY(entered.tryAcquire(1, 10000));
    delete loader;
    release.release();
    QThreadPool::globalInstance()->waitForDone(10000);
    // A result posted by the worker would wait in the event queue; without this call it would go
    // unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(received, 0);
}

void tst_FileIconLoader::command()
{
    IconExtractionResult result;
    result.sourcePath = "/src";
    QCOMPARE(result.command(), QStringLiteral("/src"));
    result.targetPath = "/bin/tool";
    result.exists = true;
    // Arguments are trimmed and joined to the target with one space. Without a target, as above,
    // the command is the source path.
    result.arguments = "  word  ";
    QCOMPARE(result.command(), QStringLiteral("/bin/tool word"));
}

QTEST_GUILESS_MAIN(tst_FileIconLoader)
#include "tst_fileiconloader.moc"
