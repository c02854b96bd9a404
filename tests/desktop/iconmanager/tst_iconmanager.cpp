/*
 * Checks IconManager from its static helpers up to GetIcon. The helpers judge names, addresses and
 * versions and fit pictures to a size; scaledImg writes converted pictures to imagesFolder under
 * names that depend on content and size; GetIcon loads files and web icons, and fetches a favicon
 * when none is stored. All tests share the folder m_files and the data folder set in initTestCase,
 * so files left by one test are there for the next.
 */
#include "loopbackhttpserver.h"

#include <iconmanager.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QMovie>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns an empty path when the picture cannot be saved, for example when Qt has no writer for
// the format; callers use this to leave out a part or try another format.
QString writeImage(const QString& path, const QSize& size, QColor colour, const char* format = nullptr)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, format) ? path : QString();
}

// A 1 x 1 GIF of one colour (Qt has no GIF writer).
bool writeGif(const QString& path, const QColor& colour)
{
    QByteArray bytes = QByteArray::fromHex("47494638396101000100800000");
    // The colour goes between two fixed pieces, so files of different colours have the same length
    // and differ in content alone.
    bytes += char(colour.red());
    bytes += char(colour.green());
    bytes += char(colour.blue());
    bytes += QByteArray::fromHex("0000002c00000000010001000002024401003b");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class tst_IconManager : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void imageFileTest();
    void urlTest();
    void fitting();
    void versions();
    void processJson();
    void shortcutFiles();
    void scaledImgKeepsRightSizedFiles();
    void scaledImgCacheNamesCarrySizeAndIdentity();
    void scaledImgCopiesGifsByContent();
    void getIconForFiles();
    void getIconForWebAddresses();
    void getIconFetchesFavicons();
    void exeIcons();
    void movie();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_files;
};

void tst_IconManager::initTestCase()
{
    QVERIFY(m_home.isValid() && m_files.isValid());
    // On Linux QStandardPaths takes the data folder from this variable. Set before the first
    // IconManager exists, it keeps such files out of the user's own folder.
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
}

// None of these files exist: the answer comes from the suffix, whatever its case.
void tst_IconManager::imageFileTest()
{
    QVERIFY(IconManager::isImageFile("/a/B.PNG"));
    QVERIFY(IconManager::isImageFile("x.webp"));
    QVERIFY(!IconManager::isImageFile("/a/noextension"));
    QVERIFY(!IconManager::isImageFile("photo.heic"));
}

void tst_IconManager::urlTest()
{
    QVERIFY(!isValidHttpHttpsUrl("ftp://example.com/x"));
    // The scheme alone is not enough, the address needs a host too.
    QVERIFY(!isValidHttpHttpsUrl("http://"));
    QVERIFY(!isValidHttpHttpsUrl("word"));
    QVERIFY(isValidHttpHttpsUrl("https://example.com/path"));
}

void tst_IconManager::fitting()
{
    QImage wide(300, 100, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    const QImage fitted = IconManager::scaleAndFitToSize(wide, QSize(196, 196));
    QCOMPARE(fitted.size(), QSize(196, 196));
    // 300 x 100 shrinks to 196 x 65, which leaves about 65 transparent rows above and below. Row
    // 30 lies in that margin, row 98 in the picture.
    QCOMPARE(qAlpha(fitted.pixel(98, 30)), 0);
    QCOMPARE(fitted.pixelColor(98, 98), QColor(Qt::red));
    // This function keeps the proportions but adds no margin: 100 * 196 / 300 is 65.3, so the
    // height is 65.
    QCOMPARE(IconManager::convertToPngAndResize(wide, 196, 196).size(), QSize(196, 65));

    QImage favicon(16, 16, QImage::Format_ARGB32);
    favicon.fill(Qt::blue);
    const QImage adjusted = IconManager::adjustWebsiteIcon(favicon, QSize(92, 92), QSize(196, 196));
    QCOMPARE(adjusted.size(), QSize(196, 196));
    // The 92 pixels of the icon start at (196 - 92) / 2 = 52 and end at 143, so 51 and 144 are the
    // nearest transparent pixels on the diagonal.
    QCOMPARE(qAlpha(adjusted.pixel(51, 51)), 0);
    QCOMPARE(adjusted.pixelColor(52, 52), QColor(Qt::blue));
    QCOMPARE(adjusted.pixelColor(143, 143), QColor(Qt::blue));
    QCOMPARE(qAlpha(adjusted.pixel(144, 144)), 0);
}

void tst_IconManager::versions()
{
    // Parts are compared as numbers, not as text: 10 is more than 2, so the second version is the
    // newer one.
    QVERIFY(IconManager::shouldUpdate("1.2", "1.10"));
    QVERIFY(!IconManager::shouldUpdate("2", "1.9.9"));
    // A part that is not a number gives no update, and neither does a version that differs only by
    // an added zero.
    QVERIFY(!IconManager::shouldUpdate("1.a", "1.0"));
    QVERIFY(!IconManager::shouldUpdate("1.0", "1.0.0"));
}

// The object is changed in place. Entry a, with State 3 and numbers as parameters, comes back with
// an empty list and State 0; b keeps its single text; c loses the first of its two.
void tst_IconManager::processJson()
{
    QJsonObject object{{"a", QJsonObject{{"State", 3}, {"ViewParam", QJsonArray{1, 2}}}},
                       {"b", QJsonObject{{"State", 1}, {"ViewParam", QJsonArray{"x"}}}},
                       {"c", QJsonObject{{"State", 1}, {"ViewParam", QJsonArray{"x", "y"}}}}};
    IconManager::processJson(object);
    QCOMPARE(object["a"].toObject()["ViewParam"].toArray().size(), 0);
    QCOMPARE(object["a"].toObject()["State"].toInt(), 0);
    QCOMPARE(object["b"].toObject()["ViewParam"].toArray(), QJsonArray{"x"});
    QCOMPARE(object["c"].toObject()["ViewParam"].toArray(), QJsonArray{"y"});
}

void tst_IconManager::shortcutFiles()
{
    const QString path = m_files.filePath("site.URL");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[InternetShortcut]\nURL=https://example.com/\nIconFile=/no/such/icon.png  \nIconFile=second\n");
    file.close();
    IconManager manager;
    // The first IconFile line counts, and the spaces at its end are kept as written.
    QCOMPARE(manager.parseUrlFiletoImg(path), QStringLiteral("/no/such/icon.png  "));
    QCOMPARE(manager.parseUrlFileToUrl(path), QUrl("https://example.com/"));
    // The icon file names nothing loadable: no picture, no result.
    QVERIFY(manager.saveIcoImg(path).isEmpty());
    QVERIFY(manager.saveIcoImg(m_files.filePath("site.txt")).isEmpty());
}

void tst_IconManager::scaledImgKeepsRightSizedFiles()
{
    IconManager manager;
    const QString right = writeImage(m_files.filePath("right.png"), QSize(196, 196), Qt::green);
    // A picture that already has the wanted size is not converted: its own path comes back.
    QCOMPARE(manager.scaledImg(right, 196, 196, false), right);
    const QString webp = writeImage(m_files.filePath("right.webp"), QSize(196, 196), Qt::green, "webp");
    // Qt may lack a WebP writer, and then this part is left out. Where it runs, right.webp is
    // converted despite its size, while the same file with the suffix in capitals is handed back
    // as it is.
    if (!webp.isEmpty()) {
        QVERIFY(manager.scaledImg(webp, 196, 196, false) != webp);
        // Left by an earlier run of this function, which a copy does not overwrite.
        QFile::remove(m_files.filePath("upper.WEBP"));
        QVERIFY(QFile::copy(webp, m_files.filePath("upper.WEBP")));
        QCOMPARE(manager.scaledImg(m_files.filePath("upper.WEBP"), 196, 196, false), m_files.filePath("upper.WEBP"));
    }
    QVERIFY(manager.scaledImg(m_files.filePath("missing.png"), 196, 196, true).isEmpty());
    QVERIFY(manager.scaledImg(m_files.filePath("doc.txt"), 196, 196, true).isEmpty());
}

void tst_IconManager::scaledImgCacheNamesCarrySizeAndIdentity()
{
    IconManager manager;
    // Two files with the same first mebibyte but a different end: a digest of the head alone
    // gave both the same cache file, so the second showed the first's picture.
    const int side = 1200;
    QImage a(side, side, QImage::Format_RGB32);
    a.fill(Qt::white);
    QImage b = a;
    b.setPixelColor(side - 1, side - 1, Qt::black);
    const QString pathA = m_files.filePath("a.bmp");
    const QString pathB = m_files.filePath("b.bmp");
    QVERIFY(a.save(pathA, "BMP") && b.save(pathB, "BMP"));
    QVERIFY(QFileInfo(pathA).size() > 1048576);

    // Three calls for two files and two sizes must give three different cache files, so both the
    // size and the content have to go into the name.
    const QString square = manager.scaledImg(pathA, 196, 196, false);
    const QString wide = manager.scaledImg(pathA, 458, 196, true);
    const QString other = manager.scaledImg(pathB, 196, 196, false);
    QVERIFY(!square.isEmpty() && !wide.isEmpty() && !other.isEmpty());
    QVERIFY(square.startsWith(IconManager::imagesFolder()));
    QVERIFY(square != wide);
    QVERIFY(square != other);
    QCOMPARE(QImage(square).size(), QSize(196, 196));
    QCOMPARE(QImage(wide).size(), QSize(458, 196));
    // The same file asked for again finds its converted picture.
    QCOMPARE(manager.scaledImg(pathA, 196, 196, true), square);
}

void tst_IconManager::scaledImgCopiesGifsByContent()
{
    IconManager manager;
    const QString gif = m_files.filePath("anim.gif");
    QVERIFY(writeGif(gif, QColor(Qt::red)));
    const QString copy = manager.scaledImg(gif, 196, 196, false);
    // A GIF is copied and stays a GIF, although it measures 1 x 1 and 196 x 196 was asked for; a
    // conversion to a still picture would lose its animation.
    QVERIFY(copy.endsWith(".gif"));
    QVERIFY(QFileInfo::exists(copy));
    QCOMPARE(manager.scaledImg(gif, 196, 196, false), copy);

    // Another picture at the same path is another file: it gets its own copy.
    QVERIFY(writeGif(gif, QColor(Qt::blue)));
    const QString second = manager.scaledImg(gif, 196, 196, false);
    QVERIFY(second != copy);
    QCOMPARE(QImage(second).pixelColor(0, 0), QColor(Qt::blue));

    // A copy that cannot be made is not handed back as if it had been.
    QFile::remove(second);
    QDir(IconManager::imagesFolder()).mkpath(".");
    // A folder without the write right accepts no new files, so the copy fails.
    QFile(IconManager::imagesFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString failed = manager.scaledImg(gif, 196, 196, false);
    // Restored before the checks below, which can leave the method; later tests write to the same
    // folder.
    QFile(IconManager::imagesFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner);
    // Some users, such as root, can write in spite of the folder's mode. The copy then succeeds
    // and there is nothing to check.
    if (QFileInfo(IconManager::imagesFolder()).isWritable() && !failed.isEmpty() && QFileInfo::exists(failed))
        QSKIP("running with rights that ignore folder permissions");
    QVERIFY(failed.isEmpty());
}

void tst_IconManager::getIconForFiles()
{
    IconManager manager;
    const QString wide = writeImage(m_files.filePath("wide.png"), QSize(300, 100), Qt::red);
    const QIcon& icon = manager.GetIcon("r", wide, 196, 196);
    QCOMPARE(icon.availableSizes().value(0), QSize(196, 196));
    QVERIFY(manager.contains(wide));
    // The addresses are compared: a second call returns the stored icon itself and loads nothing
    // new.
    QCOMPARE(&manager.GetIcon("r", wide, 196, 196), &icon);

    const QString other = writeImage(m_files.filePath("other.png"), QSize(300, 100), Qt::red);
    // Asked for at 64 x 64, the picture keeps its own 300 x 100; it is not fitted as it was for
    // 196 x 196.
    QCOMPARE(manager.GetIcon("r", other, 64, 64).availableSizes().value(0), QSize(300, 100));

    QVERIFY(manager.GetIcon("r", m_files.filePath("nothing.png"), 196, 196).isNull());
    QVERIFY(manager.GetIcon("r", manager.getIconWebsitDefPath(), 196, 196).isNull());

    const QString site = writeImage(m_files.filePath("website.png"), QSize(20, 20), Qt::red);
    manager.GetIcon("r", site, 196, 196);
    // The default website icon is there once a file named website.png has been loaded through
    // GetIcon.
    QVERIFY(!manager.getIconWebsiteDef().isNull());
    manager.removeIcon(wide);
    QVERIFY(!manager.contains(wide));
}

void tst_IconManager::getIconForWebAddresses()
{
    IconManager manager;
    QVERIFY(manager.GetIcon("r", "https://", 196, 196).isNull());          // the (null) default icon
    // httpx is not a web scheme, so the caller gets a reference to the default icon and no fetch
    // starts.
    QCOMPARE(&manager.GetIcon("r", "httpx://example.com", 196, 196), &manager.getIconWebsiteDef());

    // Only an .ico under the address's name: converted to the .png and used, with no fetch.
    const QString url = "https://example.com/page";
    QDir().mkpath(IconManager::imagesFolder());
    // Qt may have no ICO writer. The second attempt then saves PNG data under the same .ico name.
    QVERIFY(!writeImage(manager.getWebsiteIconPath(url) + ".ico", QSize(32, 32), Qt::red, "ico").isEmpty()
            || !writeImage(manager.getWebsiteIconPath(url) + ".ico", QSize(32, 32), Qt::red, "png").isEmpty());
    // The icon is there on the first call, without waiting for the network.
    QVERIFY(!manager.GetIcon("r", url, 196, 196).isNull());
    QVERIFY(QFileInfo::exists(manager.getWebsiteIconPath(url) + ".png"));
}

void tst_IconManager::getIconFetchesFavicons()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.set("/site", {200, "text/html", "<link rel=\"icon\" href=\"/i.png\">", {}, false});
    server.set("/i.png", {200, "image/png", png, {}, false});
    server.set("/slow", {200, {}, {}, {}, true});

    IconManager manager;
    QSignalSpy fetched(&manager, &IconManager::faviconFetched);
    const QString slow = server.url("/slow").toString();
    const QString site = server.url("/site").toString();
    // GetIcon does not wait: it starts the fetch and returns a null icon, and faviconFetched tells
    // the requester when to ask again.
    QVERIFY(manager.GetIcon("editor", slow, 196, 196).isNull());
    // The same requester asks for another address: the first fetch is abandoned.
    QVERIFY(manager.GetIcon("editor", site, 196, 196).isNull());
    QVERIFY(manager.GetIcon("editor", site, 196, 196).isNull());  // no second fetch
    // One signal for three calls: the fetch of /slow was dropped and the repeated call joined the
    // running one.
    QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 1, 30000);
    QCOMPARE(fetched.first().at(0).toString(), QStringLiteral("editor"));
    QCOMPARE(fetched.first().at(1).toString(), site);
    QVERIFY(QFileInfo::exists(manager.getWebsiteIconPath(site) + ".png"));
    // Another requester is served from what is already stored, which the single hit on /i.png
    // below confirms.
    QVERIFY(!manager.GetIcon("other", site, 196, 196).isNull());
    QTest::qWait(500);
    QCOMPARE(fetched.count(), 1);
    QCOMPARE(server.hits("/i.png"), 1);
}

void tst_IconManager::exeIcons()
{
    IconManager manager;
    const QString plain = m_files.filePath("plain.txt");
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty text file has no icon to extract. The two save functions answer with an empty path
    // and GetExeIcon with a null icon.
    QVERIFY(manager.saveExeImg(plain).isEmpty());
    QVERIFY(manager.GetExeIcon(plain).isNull());
    QVERIFY(manager.saveExeImgEx(plain).isEmpty());
}

void tst_IconManager::movie()
{
    IconManager manager;
    QString missing = m_files.filePath("none.gif");
    // A path with no file behind it gives no movie.
    QVERIFY(!manager.getMovieForGifPath(missing));
}

QTEST_MAIN(tst_IconManager)
#include "tst_iconmanager.moc"
