/*
 * Checks the helpers of ItemBeanCommonUtils against known results: action ids are sorted into
 * kinds, storage paths are built, unique ids are made, folders are copied, and pictures and movies
 * are read from base64 text or SVG. The id checks are table-driven, with predicates_data() feeding
 * predicates() one row at a time; the others stand alone. Test mode for the standard paths is
 * switched on before any of them runs, and those that write files do so in a temporary folder that
 * goes away with the test.
 */
#include "itembeancommonutils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMovie>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_ItemBeanCommonUtils : public QObject
{
    Q_OBJECT

private slots:
    // Test mode makes QStandardPaths answer with separate test locations, so the paths asked for
    // later are not those of the user's real application data. It has to be on before paths()
    // calls writableLocation().
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void predicates_data();
    void predicates();
    void paths();
    void uuids();
    void copyDirectoryReportsFailures();
    void base64Images();
    void svgFromOutsideIsClamped();
    void svgWithEmbeddedImage();
    void movieRoundTrip();
};

void tst_ItemBeanCommonUtils::predicates_data()
{
    QTest::addColumn<QString>("id");
    // Names the predicates that must be true for the id, separated by blanks; the ones left out
    // must be false. For "random" these are multi, single, random and contain, so the other twelve
    // have to answer false.
    QTest::addColumn<QString>("truePredicates");

    QTest::newRow("routine") << "com.tavelo.tavelodeck.multiactions.routine" << "multi single routin contain";
    QTest::newRow("random") << "com.tavelo.tavelodeck.multiactions.random" << "multi single random contain";
    QTest::newRow("routine2") << "com.tavelo.tavelodeck.multiactions.routine2" << "multi routin2 contain";
    QTest::newRow("folder") << "com.tavelo.tavelodeck.page.folder" << "folder";
    QTest::newRow("combo") << "com.tavelo.tavelodeck.keylogic.combo" << "keylogic combo contain";
    QTest::newRow("trigger") << "com.tavelo.tavelodeck.keylogic.trigger" << "keylogic trigger contain";
    QTest::newRow("preset") << "com.tavelo.deck.popkey.preset" << "popkey preset contain";
    QTest::newRow("pop") << "com.tavelo.deck.popkey.pop" << "popkey contain";
    QTest::newRow("dial combo") << "com.tavelo.dial.system.combo" << "dialcombo";
    QTest::newRow("small window") << "com.tavelo.tavelodeck.smallwindow.window" << "smallwindow";
    QTest::newRow("indicator") << "com.tavelo.tavelodeck.page.indicator" << "indicator";
    QTest::newRow("switch hotkey") << "com.tavelo.tavelodeck.system.switchhotkey" << "switch";
    // The last three rows list nothing, so no predicate may accept them: ids match by exact case
    // and length, and a single blank after a known id is enough to make it unknown.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("other case") << "com.tavelo.tavelodeck.Page.Folder" << "";
    QTest::newRow("trailing text") << "com.tavelo.tavelodeck.multiactions.routine " << "";
}

void tst_ItemBeanCommonUtils::predicates()
{
    QFETCH(QString, id);
    QFETCH(QString, truePredicates);
    const QStringList want = truePredicates.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    using U = ItemBeanCommonUtils;
    const QList<QPair<QString, bool>> got = {
        {"multi", U::isMultiAction(id)},          {"single", U::isMultiActionForSingle(id)},
        {"routin", U::isMultiActionForROUTIN(id)}, {"routin2", U::isMultiActionForROUTIN2(id)},
        {"random", U::isMultiActionForRANDOM(id)}, {"folder", U::isFolderAction(id)},
        {"dialcombo", U::isDialComboAction(id)},   {"smallwindow", U::isSmallWindowAction(id)},
        {"indicator", U::isPageIndicatorAction(id)}, {"keylogic", U::isKeyLogicAction(id)},
        {"combo", U::isKeyLogicActionForCombo(id)}, {"trigger", U::isKeyLogicActionForTrigger(id)},
        {"popkey", U::isPopKeyAction(id)},          {"preset", U::isPresetPopAction(id)},
        {"contain", U::isContainFlowItem(id)},      {"switch", U::isSwitchHotkey(id)}};
    for (const auto& p : got)
        QVERIFY2(p.second == want.contains(p.first), qPrintable(p.first));
}

void tst_ItemBeanCommonUtils::paths()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Cuts off the last folder but keeps the slash: "/data/app" gives "/data/". The application's
    // own tree is therefore expected beside the folder Qt proposes, not inside it.
    const QString parent = location.left(location.lastIndexOf(QLatin1Char('/')) + 1);
    QCOMPARE(ItemBeanCommonUtils::appdataPath(), parent + "Tavelo/TaveloDeck/");
    QCOMPARE(ItemBeanCommonUtils::appdataPathEx(), parent + "Tavelo/");
    QVERIFY(ItemBeanCommonUtils::appdataImagePath().endsWith("Tavelo/TaveloDeck/Images/"));
    QVERIFY(ItemBeanCommonUtils::appdataTempFilePath().endsWith("/TempData/"));
    QVERIFY(ItemBeanCommonUtils::profileFolderPath().endsWith("TaveloDeck/ProfilesV2"));
}

void tst_ItemBeanCommonUtils::uuids()
{
    const QString a = ItemBeanCommonUtils::createUuidWithoutBraces();
    // The hyphenated form has 32 hex digits and 4 hyphens, 36 characters in all; the pair of
    // braces would make it 38.
    QCOMPARE(a.size(), 36);
    QCOMPARE(a.count(QLatin1Char('-')), 4);
    QVERIFY(!a.contains(QLatin1Char('{')));
    const QString b = ItemBeanCommonUtils::createUuidId128();
    QCOMPARE(b.size(), 32);
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(b).hasMatch());
    QVERIFY(a != ItemBeanCommonUtils::createUuidWithoutBraces());
}

void tst_ItemBeanCommonUtils::copyDirectoryReportsFailures()
{
    QTemporaryDir dir;
    const QString from = dir.path() + "/from";
    QDir().mkpath(from + "/sub");
    for (const QString& name : {QStringLiteral("/a.txt"), QStringLiteral("/sub/b.txt")}) {
        QFile f(from + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(ItemBeanCommonUtils::copyDirectory(from, dir.path() + "/to"));
    QVERIFY(QFile::exists(dir.path() + "/to/sub/b.txt"));

    // An existing file in a sub-folder of the target is a failed copy, reported to the caller.
    const QString clash = dir.path() + "/clash";
    QDir().mkpath(clash + "/sub");
    QFile(clash + "/sub/b.txt").open(QIODevice::WriteOnly);
    QVERIFY(!ItemBeanCommonUtils::copyDirectory(from + "/sub", clash + "/sub"));
    // Here the clash lies one level down: a.txt has a free place, and the failure comes from
    // sub/b.txt. The result of the nested copy has to reach the outer call, whereas the line
    // before meets the clash directly in the folder it copies.
    QVERIFY(!ItemBeanCommonUtils::copyDirectory(from, clash));
}

void tst_ItemBeanCommonUtils::base64Images()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString plain = QString::fromLatin1(png.toBase64());
    QCOMPARE(ItemBeanCommonUtils::stringToPixmap(plain).size(), QSize(4, 3));
    QCOMPARE(ItemBeanCommonUtils::stringToPixmap("data:image/png;base64," + plain).size(), QSize(4, 3));
    // No character of this payload belongs to the base64 alphabet, so there is no picture to
    // decode and the result must be a null pixmap.
    QVERIFY(ItemBeanCommonUtils::stringToPixmap("data:image/png;base64,!!!").isNull());
}

void tst_ItemBeanCommonUtils::svgFromOutsideIsClamped()
{
    // A plug-in SVG that declares an enormous canvas is rasterised at a bounded size.
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"50000\" "
                           "viewBox=\"0 0 100000 50000\"><rect width=\"100000\" height=\"50000\" fill=\"red\"/></svg>";
    const QPixmap pixmap = ItemBeanCommonUtils::stringToPixmap("data:image/svg+xml;base64," + QString::fromLatin1(svg.toBase64()));
    QVERIFY(!pixmap.isNull());
    // At four bytes per pixel the declared 100000 by 50000 would need about 20 GB, so both sides
    // are held to a limit. The red pixel in the middle shows that the drawing was rendered and not
    // just an empty pixmap made.
    QVERIFY(pixmap.width() <= ItemBeanCommonUtils::kMaxSvgRenderSide);
    QVERIFY(pixmap.height() <= ItemBeanCommonUtils::kMaxSvgRenderSide);
    QCOMPARE(pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2), QColor(Qt::red));

    QTemporaryDir dir;
    QFile file(dir.path() + "/zero.svg");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"></svg>");
    file.close();
    // The expected warning has to be announced before the call that prints it, and the test fails
    // if it does not come. As the file declares a size of zero, the requested 196 by 196 is used
    // instead.
    QTest::ignoreMessage(QtWarningMsg, "SVG default size is empty, using target size as fallback.");
    QCOMPARE(ItemBeanCommonUtils::loadPixmapFromPath(file.fileName(), 196, 196).size(), QSize(196, 196));
}

void tst_ItemBeanCommonUtils::svgWithEmbeddedImage()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "width=\"20\" height=\"20\" viewBox=\"0 0 20 20\"><image x=\"0\" y=\"0\" width=\"20\" "
                           "height=\"20\" xlink:href=\"data:image/png;base64," + png.toBase64() + "\"/></svg>";
    // The 2 by 2 picture is stretched over the 20 by 20 canvas. It has a single colour, so the
    // pixel at 10,10 is green wherever the scaling puts the borders, provided the embedded PNG is
    // drawn at all.
    const QPixmap pixmap = ItemBeanCommonUtils::loadSvgItemByItem(svg);
    QCOMPARE(pixmap.size(), QSize(20, 20));
    QCOMPARE(pixmap.toImage().pixelColor(10, 10), QColor(Qt::green));
    QVERIFY(ItemBeanCommonUtils::loadSvgItemByItem("not svg").isNull());
}

void tst_ItemBeanCommonUtils::movieRoundTrip()
{
    QTemporaryDir dir;
    // These 17 bytes start like a GIF but hold no frames. What is compared is the file content, so
    // neither stringToMovie() nor movieSave() may depend on the movie being playable.
    const QByteArray bytes = "GIF89a-not-really";
    const QString target = dir.path() + "/out.gif";
    auto movie = ItemBeanCommonUtils::stringToMovie(QString::fromLatin1(bytes.toBase64()), target);
    QVERIFY(movie);
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), bytes);
    ItemBeanCommonUtils::movieSave(movie, dir.path() + "/copy.gif");
    QFile copy(dir.path() + "/copy.gif");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), bytes);
    QVERIFY(!ItemBeanCommonUtils::getMovie(dir.path() + "/missing.gif"));
}

QTEST_MAIN(tst_ItemBeanCommonUtils)
#include "tst_itembeancommonutils.moc"
