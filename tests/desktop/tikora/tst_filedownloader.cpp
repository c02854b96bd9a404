/*
 * Runs FileDownloader, and the FileDownloadController that drives it from a second thread, against
 * a scripted local HTTP server, and checks both the reported DownloaderData and what stays on
 * disk. Setup points the stored service addresses at that server once, and the download folder is
 * wiped before each row. A typical test scripts the replies first, passes a link through run(),
 * then compares the result and calls leftovers(). Images are expected in memory and other files on
 * disk, so a test that receives a file must remove it before expecting an empty folder.
 */
#include "cloudserver.h"
#include "redirectingservice.h"

#include <filedownloader.h>
#include <settingsstore.h>

#include <QDir>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_FileDownloader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void directLinks_data();
    void directLinks();
    void incompleteDownloadsLeaveNothing_data();
    void incompleteDownloadsLeaveNothing();
    void contentViewLinks_data();
    void contentViewLinks();
    void resourceInfoRedirectsFollowTheAddressRule_data();
    void resourceInfoRedirectsFollowTheAddressRule();
    void zipResources_data();
    void zipResources();
    void redirectsAndSize_data();
    void redirectsAndSize();
    void joinedHeadersOfTheFinalResponse_data();
    void joinedHeadersOfTheFinalResponse();
    void stopAndRestart();
    void controllerDropsStoppedResults();

private:
    DownloaderData run(FileDownloader& downloader, const QUrl& url);
    QStringList leftovers() const;

    // Holds the settings written in initTestCase(), so it has to live as long as the whole test
    // object.
    QTemporaryDir m_config;
    // Parent of the download folder. Keeping one level above m_dir under the test's control lets
    // zipResources() look for files that escaped from it.
    QTemporaryDir m_root;
    QString m_dir;
    CloudServer m_server;
};

void tst_FileDownloader::initTestCase()
{
    // Set before the store is opened, so that settings located through this variable land in the
    // temporary folder instead of the user's own configuration.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    QVERIFY(m_server.start());
    const auto store = SettingsStore::open("Tavelo", "TaveloDeck");
    store->setValue("Tikora/apiBaseUrl", m_server.apiBase());
    // Resource paths under /cdn are expected below this base: /cdn/res/a.png is served by the test
    // server as /c/res/a.png.
    store->setValue("Tikora/cdnBaseUrl", m_server.base() + "/c");
    // Content-view links name a host below the content domain: 127 below 0.0.1:<port>.
    store->setValue("Tikora/contentDomain", m_server.base().section("//", 1).section('.', 1));
    store->sync();
    // Only the path is set here; nothing creates the folder.
    m_dir = m_root.filePath("download");
}

// Qt Test calls this before every test function and every data row. directLinks() leaves its
// non-image files behind, and without the wipe they would show up in the leftovers() checks of
// later rows. A folder that does not exist yet is no error.
void tst_FileDownloader::init()
{
    QDir(m_dir).removeRecursively();
}

DownloaderData tst_FileDownloader::run(FileDownloader& downloader, const QUrl& url)
{
    // The spy has to exist before the start, or a result emitted inside startDownload() would be
    // missed.
    QSignalSpy spy(&downloader, &FileDownloader::downloadFinished);
    downloader.startDownload(url);
    // wait() returns true only for a signal that arrives during the wait. A result emitted inside
    // startDownload() makes it time out although the spy already holds an entry, hence the second
    // condition. With no result at all, a failed DownloaderData is returned, so the caller's
    // checks fail instead of at(0) reading an empty list.
    if (!spy.wait(30000) && spy.isEmpty())
        return DownloaderData(url, QString(), QByteArray(), false, false, "no result");
    return spy.at(0).at(0).value<DownloaderData>();
}

// Hidden entries count too, so a temporary file with a leading dot is noticed. A missing folder
// gives the same empty list as an empty one, so callers need not care whether the download ever
// created it.
QStringList tst_FileDownloader::leftovers() const
{
    return QDir(m_dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The suffix column is read only for rows that are not images. Either sign is enough for an image:
// IMAGE/PNG without a suffix, or .JPG with a generic type, both regardless of case. A file without
// a suffix is expected to end in .dat.
void tst_FileDownloader::directLinks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("image by content type") << "/f/pic" << "IMAGE/PNG" << true << "";
    QTest::newRow("image by suffix in any case") << "/f/a.JPG" << "application/octet-stream" << true << "";
    // A direct link to a zip is delivered as a file; unpacking belongs to content-view links, see
    // zipResources().
    QTest::newRow("zip is never unpacked") << "/f/pack.zip" << "application/zip" << false << "zip";
    QTest::newRow("no suffix") << "/f/blob" << "application/octet-stream" << false << "dat";
}

void tst_FileDownloader::directLinks()
{
    QFETCH(QString, path);
    QFETCH(QString, contentType);
    QFETCH(bool, image);
    QFETCH(QString, suffix);
    // The body contains the path, for example "payload of /f/pic", so content from another row
    // cannot pass the comparison.
    const QByteArray body = QByteArray("payload of ") + path.toUtf8();
    m_server.script("GET", path, body, 200, contentType);
    FileDownloader downloader(nullptr, m_dir, QString(), 5000);
    const DownloaderData data = run(downloader, QUrl(m_server.base() + path));
    QVERIFY2(data.success, qPrintable(data.errorString));
    QCOMPARE(data.isImageData, image);
    QCOMPARE(data.url, QUrl(m_server.base() + path));
    // An image must arrive in memory with no file path and nothing on disk; anything else must be
    // a complete file whose name keeps the suffix.
    if (image) {
        QCOMPARE(data.data, body);
        QVERIFY(data.filePath.isEmpty());
        QVERIFY(leftovers().isEmpty());
    } else {
        QVERIFY(data.filePath.endsWith("." + suffix));
        QVERIFY(QFileInfo(data.filePath).fileName().startsWith("qt_dl_"));
        QFile file(data.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
    }
}

// An empty error column accepts any non-empty message, because every string starts with the empty
// string. The cut transfer appears twice, as .bin and .png, since files and images are delivered
// in different ways.
void tst_FileDownloader::incompleteDownloadsLeaveNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("file cut short") << "/f/cut.bin" << QJsonObject{{"cut", true}} << 200 << "";
    QTest::newRow("image cut short") << "/f/cut.png" << QJsonObject{{"cut", true}} << 200 << "";
    QTest::newRow("stalled") << "/f/stall.bin" << QJsonObject{{"hang", 20}} << 200 << "";
    QTest::newRow("HTTP 404") << "/f/missing.bin" << QJsonObject{} << 404 << "";
    QTest::newRow("empty image") << "/f/empty.png" << QJsonObject{} << 200 << "Downloaded image is empty";
    QTest::newRow("not http") << "" << QJsonObject{} << 0 << "Unsupported URL";
}

void tst_FileDownloader::incompleteDownloadsLeaveNothing()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, extra);
    QFETCH(int, status);
    QFETCH(QString, error);
    // Only /f/empty.png matches and gets a zero-byte body. All other served rows, the 404
    // included, send 65536 bytes, so there is real data that could wrongly be kept.
    const bool empty = path.contains("empty");
    if (!path.isEmpty())
        m_server.script("GET", path, empty ? QByteArray() : QByteArray(64 * 1024, 'x'), status,
                        "application/octet-stream", extra);
    FileDownloader downloader(nullptr, m_dir, QString(), 1500);
    // The row without a path scripts nothing on the server and uses a file URL, which must be
    // refused for its scheme. Its status of 0 is never sent.
    const QUrl url = path.isEmpty() ? QUrl("file:///etc/hostname") : QUrl(m_server.base() + path);
    const DownloaderData data = run(downloader, url);
    QVERIFY(!data.success);
    QVERIFY(!data.errorString.isEmpty());
    QVERIFY2(data.errorString.startsWith(error), qPrintable(data.errorString));
    QVERIFY(data.filePath.isEmpty() && data.data.isEmpty());
    QCOMPARE(leftovers(), QStringList());
}

void tst_FileDownloader::contentViewLinks_data()
{
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<QString>("filePath"); // where the file is served, empty for none
    QTest::addColumn<QString>("error");
    QTest::newRow("cdn path") << QByteArray(R"({"code":200,"tResources":{"files":"/cdn/res/a.png"}})") << "/c/res/a.png" << "";
    // The path begins with the letters /cdn but its first segment is cdnx, so it must resolve
    // against the API base, not the CDN base.
    QTest::newRow("cdn only as a whole segment") << QByteArray(R"({"code":200,"tResources":{"files":"/cdnx/a.png"}})")
                                                 << "/api/cdnx/a.png" << "";
    QTest::newRow("code 500 without msg") << QByteArray(R"({"code":500})") << ""
                                          << "Failed to fetch resource info: API error code: 500";
    // A reply without a code is treated like code 0, which is an error as well: only 200 appears
    // in the successful rows.
    QTest::newRow("no code") << QByteArray(R"({})") << "" << "Failed to fetch resource info: API error code: 0";
    QTest::newRow("no files") << QByteArray(R"({"code":200,"tResources":{}})") << ""
                              << "Failed to fetch resource info: Files field not found in response";
    // The scheme starts with "http" without being http or https, so a plain prefix comparison
    // would let it through.
    QTest::newRow("not a web link") << QByteArray(R"({"code":200,"tResources":{"files":"httpx:/a"}})") << ""
                                    << "Failed to fetch resource info: File URL is not http(s)";
}

void tst_FileDownloader::contentViewLinks()
{
    QFETCH(QByteArray, resource);
    QFETCH(QString, filePath);
    QFETCH(QString, error);
    m_server.script("GET", "/api/resources", resource);
    if (!filePath.isEmpty())
        m_server.script("GET", filePath, "PNGDATA", 200, "application/octet-stream");
    FileDownloader downloader(nullptr, m_dir, m_server.apiBase(), 5000);
    // The link carries its own query to show that only the last path segment becomes the id: the
    // service must receive id=abc123 and no trace of x=1.
    const QUrl link(m_server.base() + "/contentView/abc123?x=1");
    const DownloaderData data = run(downloader, link);
    QCOMPARE(m_server.lastEntry("/api/resources").value("query").toString(), QString("id=abc123"));
    if (error.isEmpty()) {
        QVERIFY2(data.success, qPrintable(data.errorString));
        QVERIFY(data.isImageData);
        QCOMPARE(data.data, QByteArray("PNGDATA"));
        // On success the result names the resolved file address, while a failure reports the
        // content-view link that was asked for. Zip resources differ: they keep the link in both
        // cases.
        QCOMPARE(data.url, QUrl(m_server.base() + filePath));
    } else {
        QCOMPARE(data.errorString, error);
        QCOMPARE(data.url, link);
    }
}

void tst_FileDownloader::resourceInfoRedirectsFollowTheAddressRule_data()
{
    RedirectingService::addRows();
}

// The resource service sits at the cloud's address: its redirect is followed only where the
// address rule allows, and a refused hop is never asked.
void tst_FileDownloader::resourceInfoRedirectsFollowTheAddressRule()
{
    QFETCH(bool, allowed);
    RedirectingService service(allowed, R"({"code":200,"tResources":{"files":"/cdn/res/r.png"}})");
    // The image is available in every row, so a failure in a refused row cannot come from a
    // missing file.
    m_server.script("GET", "/c/res/r.png", "PNGDATA", 200, "application/octet-stream");
    FileDownloader downloader(nullptr, m_dir, service.origin().toString() + "/api", 5000);
    // The link itself is on m_server, but the resource request goes to the service given as API
    // base; only the file comes from m_server again.
    const DownloaderData data = run(downloader, QUrl(m_server.base() + "/contentView/r1"));
    QCOMPARE(data.success, allowed);
    QCOMPARE(service.redirects(), 1);
    // Counting connections at the target tells a hop that was refused from one that was followed
    // and then failed. The single redirect above proves that the service was asked in either case.
    QCOMPARE(service.targetConnections(), allowed ? 1 : 0);
}

void tst_FileDownloader::zipResources_data()
{
    // Not a decodable picture. The test compares bytes only, so the downloader has to hand them
    // over as they are.
    const QByteArray gif = "GIF89a-bytes";
    QTest::addColumn<QJsonArray>("entries");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("error");
    // The JSON sits in a subfolder, the base64 text has a data URL prefix that must be stripped,
    // and the second, empty image object must not disturb the first.
    QTest::newRow("data URL inside")
        << QJsonArray{QJsonObject{{"name", "work/info.json"},
                                  {"text", QString(R"({"images":[{"base64":"data:image/gif;base64,%1"},{}]})")
                                               .arg(QString::fromLatin1(gif.toBase64()))}}}
        << gif << "";
    QTest::newRow("no json") << QJsonArray{QJsonObject{{"name", "a.txt"}, {"text", "x"}}} << QByteArray()
                             << "JSON file not found in zip";
    QTest::newRow("empty images") << QJsonArray{QJsonObject{{"name", "a.json"}, {"text", R"({"images":[]})"}}}
                                  << QByteArray() << "base64 data not found or empty";
    // The JSON is valid and its base64 decodes to "A", so the entry's path is the only reason for
    // this row to fail.
    QTest::newRow("entry climbing out")
        << QJsonArray{QJsonObject{{"name", "../../evil.json"}, {"text", R"({"images":[{"base64":"QQ=="}]})"}}}
        << QByteArray() << "Failed to extract zip file: ";
    QTest::newRow("absolute entry")
        << QJsonArray{QJsonObject{{"name", "/tmp/evil-tikora.json"}, {"text", "{}"}}} << QByteArray()
        << "Failed to extract zip file: ";
}

void tst_FileDownloader::zipResources()
{
    QFETCH(QJsonArray, entries);
    QFETCH(QByteArray, image);
    QFETCH(QString, error);
    m_server.zip("/c/packs/p.zip", entries);
    m_server.script("GET", "/api/resources", R"({"code":200,"tResources":{"files":"/cdn/packs/p.zip"}})");
    FileDownloader downloader(nullptr, m_dir, m_server.apiBase(), 5000);
    const QUrl link(m_server.base() + "/contentView/pack1");
    const DownloaderData data = run(downloader, link);
    QCOMPARE(data.url, link);
    if (error.isEmpty()) {
        QVERIFY2(data.success, qPrintable(data.errorString));
        QVERIFY(data.isImageData);
        QCOMPARE(data.data, image);
    } else {
        QVERIFY(!data.success);
        // Only the beginning is compared, since the extraction message goes on with details after
        // the colon.
        QVERIFY2(data.errorString.startsWith(error), qPrintable(data.errorString));
    }
    // The zip, the extraction folder and anything an entry aimed outside are gone or never made.
    QCOMPARE(leftovers(), QStringList());
    // Where ../../evil.json would land depends on the depth of the extraction folder: from a
    // folder inside m_dir it reaches m_root, from m_dir itself the parent of m_root. Both places
    // are checked.
    QVERIFY(!QFile::exists(m_root.filePath("evil.json")));
    QVERIFY(!QFile::exists(QDir(m_root.path()).filePath("../evil.json")));
    QVERIFY(!QFile::exists("/tmp/evil-tikora.json"));
}

void tst_FileDownloader::redirectsAndSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("success");
    QTest::newRow("redirect followed") << "/r/one" << true;
    QTest::newRow("redirect loop") << "/r/loop" << false;
    QTest::newRow("redirect to a local file") << "/r/file" << false;
    QTest::newRow("image above 20 MiB") << "/f/huge.png" << false;
    // A picture link that is no image by its type still ends up read whole: the same bound.
    QTest::newRow("endless body of another type") << "/f/endless.bin" << false;
}

void tst_FileDownloader::redirectsAndSize()
{
    QFETCH(QString, path);
    QFETCH(bool, success);
    // The redirect replies are scripted for every row, though each row requests just one of them.
    // /r/loop points at itself, and /r/file tries to lead from http to a local file.
    m_server.script("GET", "/r/one", QByteArray(), 302, "text/plain", QJsonObject{{"redirect", m_server.base() + "/f/target.bin"}});
    m_server.script("GET", "/f/target.bin", "target", 200, "application/octet-stream");
    m_server.script("GET", "/r/loop", QByteArray(), 302, "text/plain", QJsonObject{{"redirect", m_server.base() + "/r/loop"}});
    m_server.script("GET", "/r/file", QByteArray(), 302, "text/plain", QJsonObject{{"redirect", "file:///etc/hostname"}});
    // Sized 1024 bytes above the in-memory limit, and built only for its own row because the body
    // is so large.
    if (path == "/f/huge.png")
        m_server.script("GET", path, QByteArray(FileDownloader::kMaxMemoryBytes + 1024, 'x'), 200, "image/png");
    if (path == "/f/endless.bin")
        m_server.script("GET", path, QByteArray(), 200, "application/octet-stream", QJsonObject{{"endless", true}});
    FileDownloader downloader(nullptr, m_dir, QString(), 10000);
    const DownloaderData data = run(downloader, QUrl(m_server.base() + path));
    QVERIFY2(data.success == success, qPrintable(data.errorString));
    if (success) {
        // The result keeps the address that was requested, not the one the redirect led to.
        QCOMPARE(data.url, QUrl(m_server.base() + path));
        QFile file(data.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("target"));
        // Removed here so that the check for an empty folder below holds for successful rows too.
        file.remove();
    } else {
        QVERIFY(data.data.isEmpty());
    }
    QCOMPARE(leftovers(), QStringList());
}

// One row ends on disk and one in memory. The second has no suffix, so the image can be recognised
// only from the joined content type.
void tst_FileDownloader::joinedHeadersOfTheFinalResponse_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<bool>("image");
    QTest::newRow("file") << "/f/joined.bin" << "application/octet-stream" << false;
    QTest::newRow("image by its type") << "/f/joined" << "image/png" << true;
}

// After a followed redirect Qt may present the final response's length as "0, 6" (its own
// header() saying 0) and its type as "application/json, image/png": the peer sends that form.
void tst_FileDownloader::joinedHeadersOfTheFinalResponse()
{
    QFETCH(QString, path);
    QFETCH(QString, contentType);
    QFETCH(bool, image);
    m_server.script("GET", "/r/joined", QByteArray(), 302, "text/plain", QJsonObject{{"redirect", m_server.base() + path}});
    m_server.script("GET", path, "target", 200, contentType, QJsonObject{{"joined", true}});
    FileDownloader downloader(nullptr, m_dir, QString(), 10000);
    const DownloaderData data = run(downloader, QUrl(m_server.base() + "/r/joined"));
    QVERIFY2(data.success, qPrintable(data.errorString));
    QCOMPARE(data.isImageData, image);
    if (image) {
        // "target" has 6 bytes. Taking the first number of "0, 6" as the length would suggest an
        // empty image, so the full body shows that the last value counts.
        QCOMPARE(data.data, QByteArray("target"));
    } else {
        QFile file(data.filePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("target"));
        file.remove();
    }
    QCOMPARE(leftovers(), QStringList());
}

void tst_FileDownloader::stopAndRestart()
{
    m_server.script("GET", "/f/slow.bin", QByteArray(), 200, "application/octet-stream", QJsonObject{{"hang", 10}});
    m_server.script("GET", "/f/fast.bin", "fast", 200, "application/octet-stream");
    FileDownloader downloader(nullptr, m_dir, QString(), 20000);
    // One spy watches all three starts, so a signal from the cancelled or the stopped download
    // would raise its count above 1.
    QSignalSpy spy(&downloader, &FileDownloader::downloadFinished);
    downloader.startDownload(QUrl(m_server.base() + "/f/slow.bin"));
    downloader.startDownload(QUrl(m_server.base() + "/f/fast.bin")); // cancels the first silently
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 10000);
    const auto data = spy.at(0).at(0).value<DownloaderData>();
    QVERIFY(data.filePath.endsWith(".bin"));
    // The finished file belongs to the receiver; once it is removed, the last check sees only what
    // the stopped download left.
    QFile::remove(data.filePath);

    downloader.startDownload(QUrl(m_server.base() + "/f/slow.bin"));
    QTRY_VERIFY_WITH_TIMEOUT(m_server.log().size() > 0 && m_server.lastEntry("/f/slow.bin").size() > 0, 5000);
    downloader.stop();
    // Runs the event loop for a while so that a late signal has the chance to arrive; without it
    // the unchanged count would prove little.
    QTest::qWait(300);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(leftovers(), QStringList());
}

void tst_FileDownloader::controllerDropsStoppedResults()
{
    {
        // A thread never started still takes its downloader with it.
        auto* unused = new FileDownloader(nullptr, m_dir, QString(), 5000);
        // QPointer turns null when its object is destroyed, which makes the deletion by the
        // controller visible without touching the dead object.
        QPointer<FileDownloader> watch(unused);
        { FileDownloadController never(unused, nullptr); }
        QVERIFY(watch.isNull());
    }

    m_server.script("GET", "/f/quick.bin", "quick", 200, "application/octet-stream");
    auto* downloader = new FileDownloader(nullptr, m_dir, QString(), 5000);
    // Written by the worker thread and read by this one, hence atomic. It is declared before the
    // controller and so destroyed after it, which keeps the reference in the lambda valid while
    // the controller lives.
    std::atomic<bool> workerDone{false};
    // A direct connection runs the lambda in the thread that emits, so the flag changes even
    // though this thread processes no events.
    connect(downloader, &FileDownloader::downloadFinished, downloader, [&workerDone] { workerDone = true; },
            Qt::DirectConnection);
    FileDownloadController controller(downloader, nullptr);
    QSignalSpy spy(&controller, &FileDownloadController::downloadFinished);
    controller.start(QUrl(m_server.base() + "/f/quick.bin"));
    // The worker has finished, its result is queued to this thread: stop() now must drop it.
    // Wait without running this thread's events, so the result stays queued.
    QElapsedTimer timer;
    timer.start();
    // The 10 second limit turns a download that never ends into a failed check instead of a hang.
    while (!workerDone && timer.elapsed() < 10000)
        QThread::msleep(10);
    QVERIFY(workerDone);
    controller.stop();
    // Now the events run: a result that stop() had not dropped would be delivered here.
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    // The dropped result was a finished file whose path nobody received, so dropping it has to
    // include deleting the file.
    QCOMPARE(leftovers(), QStringList());

    // Stopping must not disable the controller: the same object has to deliver the next download.
    // Its file stays in m_dir and goes away with m_root.
    controller.start(QUrl(m_server.base() + "/f/quick.bin"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 10000);
    QVERIFY(spy.at(0).at(0).value<DownloaderData>().success);
}

QTEST_MAIN(tst_FileDownloader)
#include "tst_filedownloader.moc"
