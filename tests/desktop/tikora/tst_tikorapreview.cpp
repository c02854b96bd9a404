/*
 * Checks a display of 52 by 16 cells from the bottom up. Glyph tables come first, then single
 * layers drawn into a bare matrix, then a canvas that owns a scene and moves it on by a timer, and
 * last the QML page that scales the canvas and covers it with pictures, GIFs or a veil. Lower
 * stages compare cells exactly, so page tests can lean on known facts such as "CONNECT" lighting
 * columns 1 to 50. Tests build their own matrix, canvas or view, while generated glyphs are cached
 * and the app factory is a single instance, both shared by the whole run.
 */
#include <gifreadwriter.h>
#include <tikoraappdata.h>
#include <tikoracanvas.h>
#include <tikoradeviceview.h>
#include <tikoradevicewindow.h>
#include <tikorafontmanager.h>
#include <tikoramatrix.h>

#include <QBuffer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The desk clock's display preview: glyphs, the cell matrix, the canvas and the view, the last
// read back from the rendered page.
class tst_TikoraPreview : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in order of declaration. A slot whose name ends in _data is
    // not a test: it fills the table for the slot of the same name without the suffix, which then
    // runs once per row.
    void glyphColumns_data();
    void glyphColumns();
    void glyphWidths();
    void fontChoice_data();
    void fontChoice();
    void generatedGlyphs();

    // These draw single layers into a bare TikoraMatrix, with no canvas, timer or event loop
    // involved.
    void connectLayerFitsWithoutScrolling();
    void textPlacement_data();
    void textPlacement();
    void boxesAndIcons();

    // These use a TikoraCanvas that sits in no window, and read its matrix instead of rendered
    // pixels.
    void sceneWithoutLayersAndBadIndexes();
    void marqueeClippedToLayer();
    void marqueeOverDisplayRestartsAtRightEdge();
    void clockText();
    void pictures();
    void gifPlaysLoopsAndStops();
    void iconLayers();

    // From here on the QML page is loaded through a TikoraDeviceView, so the resources and a
    // platform able to show windows are needed.
    void viewRendersCanvasCells();
    void viewCovers_data();
    void viewCovers();
    void viewDiyPictures();
    void viewLocalIpAndWorldTime();
    void canvasTicksOnlyWhileSomethingMovesInSight();
    void viewOfflineVeil();
    void pageOverlays();
    void pageCoverKinds_data();
    void pageCoverKinds();
    void pagePixelsOfCoverGifAndVeil();
    void controlPanelPage();
    void viewUnchangedRatioResizesNothing();
    void previewWindow();
};

namespace {

// QFETCH needs the exact type QList<quint16> in the table, and a bare braced list cannot be
// streamed into a row, hence this wrapper.
QList<quint16> words(std::initializer_list<quint16> list)
{
    return QList<quint16>(list);
}

// Everything not passed in keeps the default of TikoraLayer. Tests set font type, gravity, marquee
// and colours afterwards when they depend on them.
TikoraLayer textLayer(const QString& text, int x, int y, int width, int height)
{
    TikoraLayer layer;
    layer.text = text;
    layer.x = x;
    layer.y = y;
    layer.width = width;
    layer.height = height;
    return layer;
}

// Columns of the matrix holding at least one cell of the colour.
QList<int> litColumns(const TikoraMatrix& matrix, const QColor& color)
{
    // The break lists each column once and in rising order, so first() and last() of the result
    // are the edges of what was drawn. The comparison is exact, alpha included. Without a match
    // the list is empty, and first() or last() must not be called on it.
    QList<int> columns;
    for (int x = 0; x < matrix.columns(); ++x) {
        for (int y = 0; y < matrix.rows(); ++y) {
            if (matrix.getPixel(x, y) == color) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// The same scan with the axes swapped: rows in rising order, each once, giving the top and bottom
// edge of the drawing.
QList<int> litRows(const TikoraMatrix& matrix, const QColor& color)
{
    QList<int> rows;
    for (int y = 0; y < matrix.rows(); ++y) {
        for (int x = 0; x < matrix.columns(); ++x) {
            if (matrix.getPixel(x, y) == color) {
                rows << y;
                break;
            }
        }
    }
    return rows;
}

// Encodes through an in-memory PNG, which is lossless, so colours can be compared exactly after
// decoding. The scheme is a parameter so that a test can write it in capitals.
QString pngDataUrl(const QImage& image, const char* scheme = "data")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("%1:image/png;base64,%2").arg(QLatin1String(scheme), QString::fromLatin1(bytes.toBase64()));
}

// RGB32 has no transparency, so every pixel of the picture is opaque and of the one colour.
QImage filled(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Each frame is a single flat colour, so after any scaling a cell inside the picture shows which
// frame is current. The 8 x 4 size differs from the display's proportions on purpose for the page
// test, where it leaves bare edges.
QByteArray twoFrameGif(const QColor& first, const QColor& second)
{
    return GifReadWriter::encodeGifFrames({filled(8, 4, first), filled(8, 4, second)}, {5, 5}, 8, 4);
}

// Runs one timer step at once, without waiting for the event loop, so a loop of calls gives an
// exact number of steps. A failing QVERIFY in here only leaves this helper: the failure is
// recorded, but the calling test goes on.
void tick(TikoraCanvas& canvas)
{
    QVERIFY(QMetaObject::invokeMethod(&canvas, "onTimerTimeout", Qt::DirectConnection));
}

// Where the page puts the canvas: 488 x 150 at (20, 38) of the 524 x 208 page.
QPoint cellCentre(int x, int y)
{
    // A cell is 488 / 52 = 9.38 pixels wide and 150 / 16 = 9.375 high; adding a half aims at its
    // middle, away from blended edges. Cell (1, 3) gives (20 + 14, 38 + 32) = (34, 70). This holds
    // only while the view has the page's own size, so tests that read pixels first resize it to
    // 524 x 208.
    return QPoint(20 + int((x + 0.5) * 488.0 / 52), 38 + int((y + 0.5) * 150.0 / 16));
}

// Finds an item of the page by its objectName and returns null if there is none. The page must
// have loaded, since the root object is dereferenced.
QQuickItem* pageItem(TikoraDeviceView& view, const char* name)
{
    return view.quickWidget()->rootObject()->findChild<QQuickItem*>(QLatin1String(name));
}

} // namespace

void tst_TikoraPreview::glyphColumns_data()
{
    QTest::addColumn<QChar>("ch");
    QTest::addColumn<int>("fontType");
    QTest::addColumn<QList<quint16>>("columns");
    // One word per column, left to right, with bit 0 as the bottom row. The small 1 reads 0x009 =
    // 01001, the flag in the second row and the foot in the bottom one, then 0x01F, the full stem,
    // then 0x001, the rest of the foot.
    QTest::newRow("small 0") << QChar('0') << 1 << words({0x01F, 0x011, 0x01F});
    QTest::newRow("small 1") << QChar('1') << 1 << words({0x009, 0x01F, 0x001});
    QTest::newRow("small 7") << QChar('7') << 1 << words({0x010, 0x010, 0x01F});
    QTest::newRow("small M") << QChar('M') << 1 << words({0x01F, 0x008, 0x004, 0x008, 0x01F});
    QTest::newRow("small :") << QChar(':') << 1 << words({0x00A});
    QTest::newRow("small %") << QChar('%') << 1 << words({0x001, 0x012, 0x004, 0x009, 0x010});
    QTest::newRow("small .") << QChar('.') << 1 << words({0x001});
    QTest::newRow("small space") << QChar(' ') << 1 << words({0x000});
    // Large glyphs use ten bits, bit 9 on top, and strokes two cells thick: 0x3FF is a full column
    // and 0x303 the top and bottom pairs of rows.
    QTest::newRow("large 0") << QChar('0') << 2 << words({0x3FF, 0x3FF, 0x303, 0x303, 0x3FF, 0x3FF});
    QTest::newRow("large 1") << QChar('1') << 2 << words({0x083, 0x183, 0x3FF, 0x3FF, 0x003, 0x003});
    QTest::newRow("large 7") << QChar('7') << 2 << words({0x300, 0x300, 0x300, 0x300, 0x3FF, 0x3FF});
    QTest::newRow("large M") << QChar('M') << 2
                             << words({0x3FF, 0x3FF, 0x1C0, 0x060, 0x060, 0x1C0, 0x3FF, 0x3FF});
    QTest::newRow("large :") << QChar(':') << 2 << words({0x0CC, 0x0CC});
    QTest::newRow("large %") << QChar('%') << 2 << words({0x183, 0x18F, 0x03C, 0x0F0, 0x3C3, 0x303});
    QTest::newRow("large .") << QChar('.') << 2 << words({0x003, 0x003});
    QTest::newRow("large space") << QChar(' ') << 2 << words({0x000});
}

void tst_TikoraPreview::glyphColumns()
{
    QFETCH(QChar, ch);
    QFETCH(int, fontType);
    QFETCH(QList<quint16>, columns);
    // The font is named outright here, so the layer height of 16 has no say: the small font still
    // comes back 5 high and the large one 10.
    const TikoraCharData glyph = TikoraFontManager::getCharData(ch, 16, TikoraFontType(fontType));
    QCOMPARE(glyph.columns, columns);
    QCOMPARE(int(glyph.width), int(columns.size()));
    QCOMPARE(int(glyph.height), fontType == 1 ? 5 : 10);
}

void tst_TikoraPreview::glyphWidths()
{
    // Each pair is a width and the characters that have it. A glyph moved to another width needs
    // its character moved here too.
    const QList<std::pair<int, QString>> small = {
        {1, "il:|. "}, {3, "0123456789ABCDEFILOPQSTUVabcdefghjknopqrstuvz"}, {4, "GHJKNRZ"}, {5, "MWXYmwxy%/"}};
    const QList<std::pair<int, QString>> large = {
        {1, " "}, {2, "il:|."}, {6, "0123456789ABCDEFGHIJKLOPQRSTUVYZabcdefghjknopqrstuvxyz%/"}, {7, "N"},
        {8, "MWXmw"}};
    // Only characters of the small font are counted: 6 + 45 + 7 + 10 = 68. The total catches a
    // character dropped from or added to these strings by accident.
    int keys = 0;
    for (const auto& [width, chars] : small) {
        for (const QChar ch : chars) {
            const TikoraCharData glyph = TikoraFontManager::getCharData(ch, 5, TikoraFontType::Small);
            QVERIFY2(glyph.width == width && glyph.height == 5 && glyph.columns.size() == width, qPrintable(QString(ch)));
            // Built-in glyphs never light a row above the font's height.
            for (quint16 word : glyph.columns)
                QVERIFY2(word < (1u << 5), qPrintable(QString(ch)));
            ++keys;
        }
    }
    QCOMPARE(keys, 68);
    for (const auto& [width, chars] : large) {
        for (const QChar ch : chars) {
            const TikoraCharData glyph = TikoraFontManager::getCharData(ch, 10, TikoraFontType::Large);
            QVERIFY2(glyph.width == width && glyph.height == 10 && glyph.columns.size() == width, qPrintable(QString(ch)));
            // Ten rows need bits 0 to 9, so a word must stay below 1 << 10 = 1024.
            for (quint16 word : glyph.columns)
                QVERIFY2(word < (1u << 10), qPrintable(QString(ch)));
            // Every visible sign lights something.
            if (ch != QLatin1Char(' '))
                QVERIFY2(std::any_of(glyph.columns.begin(), glyph.columns.end(), [](quint16 w) { return w != 0; }),
                         qPrintable(QString(ch)));
        }
    }
    // Some small letters have no shape of their own and share the capital's, as c and f do, while
    // a differs from A.
    const auto shape = [](char ch) { return TikoraFontManager::getCharData(QChar(ch), 5, TikoraFontType::Small).columns; };
    QCOMPARE(shape('c'), shape('C'));
    QCOMPARE(shape('f'), shape('F'));
    QVERIFY(shape('a') != shape('A'));
}

void tst_TikoraPreview::fontChoice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fontType");
    QTest::addColumn<int>("width");
    // A text is as wide as its glyphs plus one empty column between neighbours, none after the
    // last. Large 12:30 is 6 + 6 + 2 + 6 + 6 = 26 plus 4 gaps = 30; small it is 3 + 3 + 1 + 3 + 3
    // = 13 plus 4 = 17. Font type 0 leaves the choice to the layer height.
    QTest::newRow("12:30 large by height") << "12:30" << 10 << 0 << 30;
    QTest::newRow("12:30 small by height") << "12:30" << 5 << 0 << 17;
    // This row and the next pin the automatic switch: up to 8 rows the small font is used, from 9
    // the large one, although that is 10 high.
    QTest::newRow("height 8 is small") << "0" << 8 << 0 << 3;
    QTest::newRow("height 9 is large") << "0" << 9 << 0 << 6;
    // A type outside the known ones counts as large, even on a layer of 5 rows where the automatic
    // choice would be small.
    QTest::newRow("type 5 is large") << "0" << 5 << 5 << 6;
    QTest::newRow("small on a tall layer") << "0" << 16 << 1 << 3;
    QTest::newRow("space") << " " << 10 << 0 << 1;
    QTest::newRow("empty") << "" << 10 << 0 << 0;
    // These two widths carry the marquee tests. CONNECT is 44 + 6 gaps = 50 and just fits a layer
    // 50 wide; the address is ten digits of 6, three dots of 2 and 12 gaps = 78 and does not.
    QTest::newRow("CONNECT") << "CONNECT" << 10 << 0 << 50;
    QTest::newRow("address") << "192.168.1.100" << 10 << 0 << 78;
}

void tst_TikoraPreview::fontChoice()
{
    QFETCH(QString, text);
    QFETCH(int, height);
    QFETCH(int, fontType);
    TikoraLayer layer = textLayer(text, 0, 0, 52, height);
    layer.fontType = fontType;
    // QTEST compares with the column of that name in the current row, so the expected width needs
    // no QFETCH.
    QTEST(TikoraMatrix::textWidth(layer), "width");
}

void tst_TikoraPreview::generatedGlyphs()
{
    // Characters outside the tables are rendered from a system font, once per cache.
    const QChar han(0x4E2D);
    // On 5 rows the automatic choice is the small font, which gives a square of 5. The 12 row
    // layer after it gets a separate large glyph, so the two fonts do not share a cached one.
    TikoraCharData glyph = TikoraFontManager::getCharData(han, 5, TikoraFontType::Auto);
    QCOMPARE(int(glyph.width), 5);
    QCOMPARE(int(glyph.height), 5);
    glyph = TikoraFontManager::getCharData(han, 12, TikoraFontType::Auto);
    QCOMPARE(int(glyph.width), 10);
    QCOMPARE(int(glyph.height), 10);
    // The order of these calls matters. A taller layer still gets the 10 wide glyph that the 12
    // row layer generated, whereas '#', first asked for at 14 rows, comes out 12 wide: the call
    // that generates a large glyph fixes its size.
    glyph = TikoraFontManager::getCharData(han, 16, TikoraFontType::Auto);
    QCOMPARE(int(glyph.width), 10);

    // A sign any monospaced fallback draws lights cells inside its square.
    glyph = TikoraFontManager::getCharData(QChar('#'), 14, TikoraFontType::Large);
    QCOMPARE(int(glyph.width), 12);
    QCOMPARE(glyph.columns.size(), 12);
    QVERIFY(std::any_of(glyph.columns.begin(), glyph.columns.end(), [](quint16 w) { return w != 0; }));

    // Too low for a generated glyph: an empty one, and a text made of it only advances the pen.
    QCOMPARE(int(TikoraFontManager::getCharData(QChar(0x4E00), 2, TikoraFontType::Large).width), 0);
    // U+4E00 is not used before this test step, so the low request ahead of it found nothing in
    // the cache. This one generates the glyph, and the next low request must not pick it up.
    QCOMPARE(int(TikoraFontManager::getCharData(QChar(0x4E00), 12, TikoraFontType::Large).width), 10);
    // ... also once a taller layer has generated the character.
    QCOMPARE(int(TikoraFontManager::getCharData(QChar(0x4E00), 2, TikoraFontType::Large).width), 0);
    // A negative size has to end in a glyph without columns.
    QVERIFY(TikoraFontManager::createCharDataFromBitmap(QChar('@'), -3).columns.isEmpty());
}

void tst_TikoraPreview::connectLayerFitsWithoutScrolling()
{
    // applyLayer takes the layer by reference and writes the marquee flag back into it, which is
    // why the test reads the flag from its own layer after drawing.
    TikoraMatrix matrix;
    TikoraLayer layer = textLayer("CONNECT", 1, 3, 50, 10);
    layer.gravity = 1;
    layer.autoMarquee = true;
    layer.marqueeMode = 1;
    layer.color = "#FFFFFF";
    matrix.applyLayer(layer, Qt::white);
    // 50 columns in a width of 50 is a fit; scrolling begins only when the text is wider than the
    // layer.
    QVERIFY(!layer.marquee);
    const QList<int> columns = litColumns(matrix, Qt::white);
    // Centred, the text starts at 1 + (50 - 50) / 2 = 1. Ten rows in a layer of ten rows starting
    // at row 3 end at row 12.
    QCOMPARE(columns.first(), 1);
    QCOMPARE(columns.last(), 50);
    QCOMPARE(litRows(matrix, Qt::white).first(), 3);
    QCOMPARE(litRows(matrix, Qt::white).last(), 12);

    layer.text = "192.168.1.100";
    // Drawing a layer does not erase what an earlier text left behind, so the old cells are
    // cleared first.
    matrix.clear(Qt::black);
    matrix.applyLayer(layer, Qt::white);
    QVERIFY(layer.marquee);
    // Shorter again: the flag follows the text.
    layer.text = "1";
    // With autoMarquee the flag is worked out anew on every drawing. If it were only ever set, a
    // short text following a long one would keep scrolling.
    matrix.applyLayer(layer, Qt::white);
    QVERIFY(!layer.marquee);
}

void tst_TikoraPreview::textPlacement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fontType");
    QTest::addColumn<int>("gravity");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    // Text is centred vertically in its layer: (16 - 10) / 2 = 3 puts the large font on rows 3 to
    // 12, and in the next row 3 + (10 - 5) / 2 = 5 puts the small one on rows 5 to 9.
    QTest::newRow("large on 16 rows") << "0" << 0 << 0 << 52 << 16 << 0 << 0 << 0 << 5 << 3 << 12;
    QTest::newRow("small on 10 rows") << "0" << 4 << 3 << 20 << 10 << 1 << 0 << 4 << 6 << 5 << 9;
    // Gravity 0 starts at the left edge, 1 centres and 2 aligns right: 52 - 6 = 46 here. The next
    // row centres with a remainder, (11 - 6) / 2 = 2, so the spare column goes to the right.
    QTest::newRow("right aligned") << "0" << 0 << 0 << 52 << 10 << 0 << 2 << 46 << 51 << 0 << 9;
    QTest::newRow("centred odd") << "0" << 0 << 0 << 11 << 10 << 0 << 1 << 2 << 7 << 0 << 9;
    // 60 columns centred on 50 at column 1 begin at -4: the display's edges clip it.
    QTest::newRow("too wide centred") << "0000000M:" << 1 << 3 << 50 << 10 << 0 << 1 << 0 << 51 << 3 << 12;
    // The centring offset may be negative: (4 - 10) / 2 = -3 lifts the text to row 2, and it is
    // not cut to the layer. Below the display it is cut, as the last row shows: rows 12 to 21 keep
    // only 12 to 15.
    QTest::newRow("taller than layer") << "0" << 0 << 5 << 52 << 4 << 2 << 0 << 0 << 5 << 2 << 11;
    QTest::newRow("below display") << "0" << 0 << 12 << 52 << 10 << 0 << 0 << 0 << 5 << 12 << 15;
}

void tst_TikoraPreview::textPlacement()
{
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fontType);
    QFETCH(int, gravity);
    TikoraMatrix matrix;
    TikoraLayer layer = textLayer(text, x, y, width, height);
    layer.fontType = fontType;
    layer.gravity = gravity;
    // The text gets a colour of its own, unlike both the background and the white fallback, so the
    // scan finds only cells that were drawn with the layer's colour.
    layer.color = "#00FFE6";
    matrix.applyLayer(layer, Qt::white);
    const QColor colour("#00FFE6");
    const QList<int> columns = litColumns(matrix, colour);
    const QList<int> rows = litRows(matrix, colour);
    // This check has to come before first() and last(), which require a list with at least one
    // element.
    QVERIFY(!columns.isEmpty());
    QTEST(columns.first(), "firstColumn");
    QTEST(columns.last(), "lastColumn");
    QTEST(rows.first(), "firstRow");
    QTEST(rows.last(), "lastRow");
}

void tst_TikoraPreview::boxesAndIcons()
{
    TikoraMatrix matrix;
    TikoraLayer box;
    box.x = -3;
    box.y = 2;
    box.width = 5;
    box.height = 2;
    box.backgroundColor = "#FF0000";
    // Type 7 is neither a text nor an icon layer, so only the background box is drawn. Columns -3
    // to 1 are covered and the display keeps 0 and 1.
    box.type = 7;
    matrix.applyLayer(box, Qt::white);
    QCOMPARE(litColumns(matrix, Qt::red), QList<int>({0, 1}));
    QCOMPARE(litRows(matrix, Qt::red), QList<int>({2, 3}));

    box.x = 10;
    box.backgroundColor = "transparent";
    matrix.applyLayer(box, Qt::white);
    // A transparent box replaces the cell with a fully transparent one instead of leaving what was
    // there. Column 9, just left of the box, shows the untouched background.
    QCOMPARE(matrix.getPixel(10, 2).alpha(), 0);
    QCOMPARE(matrix.getPixel(9, 2), QColor(Qt::black));
    // A colour that cannot be parsed draws no box at all, in contrast to "transparent", which is a
    // valid colour.
    box.backgroundColor = "not a colour";
    box.x = 20;
    matrix.applyLayer(box, Qt::white);
    QCOMPARE(matrix.getPixel(20, 2), QColor(Qt::black));

    // An invisible text layer still draws its box; an invalid text colour falls back.
    TikoraLayer hidden = textLayer("0", 30, 0, 6, 10);
    hidden.backgroundColor = "#0000FF";
    hidden.visible = false;
    matrix.applyLayer(hidden, Qt::white);
    // The large 0 would light its top left cell (30, 0), so blue there proves that the text was
    // left out. Once visible, the same cell takes the text colour.
    QCOMPARE(matrix.getPixel(30, 0), QColor(Qt::blue));
    hidden.visible = true;
    hidden.color = "bogus";
    matrix.applyLayer(hidden, QColor("#123456"));
    QCOMPARE(matrix.getPixel(30, 0), QColor("#123456"));

    QImage icon(3, 1, QImage::Format_ARGB32);
    // The alpha threshold lies between 10 and 11: the first pixel is skipped and the red
    // background stays, the second is copied with its alpha of 11 and is not blended with the red.
    icon.setPixel(0, 0, qRgba(0, 255, 0, 10));
    icon.setPixel(1, 0, qRgba(0, 255, 0, 11));
    icon.setPixel(2, 0, qRgba(0, 0, 255, 255));
    TikoraLayer iconLayer;
    iconLayer.type = 1;
    iconLayer.x = 40;
    iconLayer.y = 15;
    iconLayer.width = 3;
    iconLayer.height = 1;
    iconLayer.icon = icon;
    // Red makes a skipped icon pixel, and the black returned for a position outside the matrix,
    // distinguishable from the normal background.
    matrix.clear(Qt::red);
    matrix.applyLayer(iconLayer, Qt::white);
    QCOMPARE(matrix.getPixel(40, 15), QColor(Qt::red));
    QCOMPARE(matrix.getPixel(41, 15), QColor::fromRgba(qRgba(0, 255, 0, 11)));
    QCOMPARE(matrix.getPixel(42, 15), QColor(Qt::blue));
    QCOMPARE(matrix.getPixel(-1, 0), QColor(Qt::black));
}

void tst_TikoraPreview::sceneWithoutLayersAndBadIndexes()
{
    TikoraCanvas canvas;
    // Ten units per cell: 52 x 10 by 16 x 10.
    QCOMPARE(canvas.implicitWidth(), 520.0);
    QCOMPARE(canvas.implicitHeight(), 160.0);
    QSignalSpy changed(&canvas, &TikoraCanvas::sceneChanged);
    TikoraScene empty;
    empty.backgroundColor = "#202020";
    canvas.updateScene(empty);
    QCOMPARE(changed.count(), 1);
    // Neither the clock nor a text has a layer to go into. Both calls must leave the list empty
    // and not create or touch a layer 0.
    canvas.showCurrentTime(true);
    canvas.setLayerText(0, "X");
    QVERIFY(canvas.scene().layers.isEmpty());
    QCOMPARE(litColumns(*canvas.matrix(), QColor("#202020")).size(), 52);
    canvas.setSceneBackgroundColor("nonsense");
    // An unreadable scene colour falls back to black and does not keep the previous #202020.
    QCOMPARE(canvas.matrix()->getPixel(0, 0), QColor(Qt::black));

    TikoraScene two;
    two.layers = {textLayer("A", 0, 0, 10, 5), textLayer("B", 10, 0, 10, 5)};
    canvas.updateScene(two);
    // Indexes past the end, negative and exactly equal to the number of layers are all ignored.
    // The valid call at the end shows that the setter works at all.
    canvas.setLayerText(3, "C");
    canvas.setLayerText(-1, "C");
    canvas.setLayerColor(2, "#FF0000");
    QCOMPARE(canvas.scene().layers.at(0).text, QString("A"));
    QCOMPARE(canvas.scene().layers.at(1).text, QString("B"));
    canvas.setLayerText(1, "C");
    QCOMPARE(canvas.scene().layers.at(1).text, QString("C"));
}

void tst_TikoraPreview::marqueeClippedToLayer()
{
    TikoraCanvas canvas;
    TikoraScene scene;
    TikoraLayer layer = textLayer("192.168.1.100", 1, 3, 50, 10);
    layer.autoMarquee = true;
    layer.marqueeMode = 1;
    layer.gravity = 1;
    scene.layers = {layer};
    canvas.updateScene(scene);
    // updateScene already draws the layers, so the flag is set in the canvas's own scene before
    // the first tick.
    QVERIFY(canvas.scene().layers.at(0).marquee);
    QSet<int> seen;
    // Nothing in this loop runs the event loop, so the canvas's own timer cannot add steps. The
    // layer covers columns 1 to 50, which makes 0 and 51 the first columns that scrolling text
    // must never reach in this mode.
    for (int i = 0; i < 200; ++i) {
        tick(canvas);
        for (int y = 0; y < 16; ++y) {
            QCOMPARE(canvas.matrix()->getPixel(0, y), QColor(Qt::black));
            QCOMPARE(canvas.matrix()->getPixel(51, y), QColor(Qt::black));
        }
        seen.insert(canvas.scene().layers.at(0).marqueeOffset);
    }
    // It really moved, and came round again.
    QVERIFY(seen.size() > 80);
    // The offset counts from the centred start, 1 + (50 - 78) / 2 = -13. The restart offset is 50
    // + 14 = 64, which puts the text at column 51, just past the layer's right edge, from where it
    // scrolls in.
    QVERIFY(seen.contains(50 - (50 - 78) / 2));
}

void tst_TikoraPreview::marqueeOverDisplayRestartsAtRightEdge()
{
    TikoraCanvas canvas;
    TikoraScene scene;
    // Ten digits of 6 and 9 gaps make 69 columns. Here the marquee is switched on directly,
    // without autoMarquee, and the default mode does not clip to the layer.
    TikoraLayer layer = textLayer("0000000000", 1, 3, 50, 10); // 69 columns
    layer.marquee = true;
    scene.layers = {layer};
    canvas.updateScene(scene);
    const int tw = 69;
    // The restart comes on the tick that puts the column after the text's last left of column 0.
    int ticks = 0;
    int previous = 0;
    forever {
        tick(canvas);
        ++ticks;
        const int offset = canvas.scene().layers.at(0).marqueeOffset;
        if (offset > previous)
            break;
        previous = offset;
        QVERIFY(ticks < 500);
        // Scrolling over the whole display: the text reaches column 0.
        if (1 + offset <= 0 && 1 + offset + 5 >= 0)
            QCOMPARE(canvas.matrix()->getPixel(0, 3), QColor(Qt::white));
    }
    // Tick n puts the first column at 1 - n and the last at 69 - n. After 70 ticks the text ends
    // at -1 and the column after it is 0; tick 71 would move that to -1 and restarts instead. 1 +
    // 69 + 1 = 71.
    QCOMPARE(ticks, 1 + tw + 1);
    // Counted from x = 1, offset 50 is column 51, the last of the display, so just the first
    // column of the first digit shows.
    QCOMPARE(canvas.scene().layers.at(0).marqueeOffset, 50);
    QCOMPARE(litColumns(*canvas.matrix(), Qt::white), QList<int>({51}));

    // Switching the marquee off puts the text back in place.
    canvas.setLayerMarquee(0, false);
    tick(canvas);
    // The offset is cleared as well as the flag; otherwise the text would stand still wherever the
    // scrolling had left it.
    QCOMPARE(canvas.scene().layers.at(0).marqueeOffset, 0);
    QCOMPARE(litColumns(*canvas.matrix(), Qt::white).first(), 1);
}

void tst_TikoraPreview::clockText()
{
    TikoraCanvas canvas;
    TikoraScene scene;
    scene.layers = {textLayer("SAVED", 1, 3, 50, 10)};
    canvas.updateScene(scene);

    // An empty format selects the default with seconds.
    canvas.setCurrentTimeFormat("");
    QCOMPARE(canvas.timeFormat(), QString("HH:mm:ss"));
    // In Qt's time formats MM is the month and mm the minute, so the device's capital notation has
    // to be translated. Without an AM/PM mark hh also runs from 0 to 23.
    canvas.setCurrentTimeFormat("HH:MM");
    QCOMPARE(canvas.timeFormat(), QString("hh:mm"));
    canvas.showCurrentTime(true);
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(canvas.scene().layers.at(0).text).hasMatch());
    // With the clock on, a new format is written into the layer at once, without a tick.
    canvas.setCurrentTimeFormat("HH:MM:SS");
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(canvas.scene().layers.at(0).text).hasMatch());
    // Switched on again while on: the text to give back is still the one from before the clock.
    canvas.showCurrentTime(true);
    canvas.showCurrentTime(false);
    QCOMPARE(canvas.scene().layers.at(0).text, QString("SAVED"));
    // The timer runs the clock on its own.
    canvas.showCurrentTime(true);
    // A text set while the clock runs is overwritten by the next tick, and it does not replace the
    // saved one either: switching the clock off still gives back SAVED.
    canvas.setLayerText(0, "stale");
    QTRY_VERIFY(canvas.scene().layers.at(0).text != QLatin1String("stale"));
    canvas.showCurrentTime(false);
    QCOMPARE(canvas.scene().layers.at(0).text, QString("SAVED"));
}

void tst_TikoraPreview::pictures()
{
    TikoraCanvas canvas;
    TikoraScene scene;
    scene.layers = {textLayer("0", 0, 0, 52, 16)};
    canvas.updateScene(scene);

    // A data URL in capitals, a 104 x 32 picture with four quadrants.
    QImage quadrants(104, 32, QImage::Format_RGB32);
    // Red remains in the upper left; the loop paints the upper right blue and everything from row
    // 16 down green. The cells read below check that neither axis is swapped or flipped.
    quadrants.fill(Qt::red);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 104; ++x) {
            if (x >= 52 && y < 16)
                quadrants.setPixel(x, y, qRgb(0, 0, 255));
            else if (y >= 16)
                quadrants.setPixel(x, y, qRgb(0, 255, 0));
        }
    }
    // The scheme of a URL is case insensitive, so the capitals must not make this look like a file
    // name.
    canvas.setImage(pngDataUrl(quadrants, "DATA"));
    QVERIFY(canvas.isImageMode());
    QCOMPARE(canvas.matrix()->getPixel(0, 0), QColor(Qt::red));
    QCOMPARE(canvas.matrix()->getPixel(51, 0), QColor(Qt::blue));
    QCOMPARE(canvas.matrix()->getPixel(20, 15), QColor(Qt::green));
    // Layers change underneath but stay hidden while the picture shows.
    canvas.setLayerText(0, "1");
    QCOMPARE(canvas.matrix()->getPixel(0, 0), QColor(Qt::red));

    // A 10 x 10 picture from a file is stretched over the whole display.
    QTemporaryDir dir;
    const QString small = dir.filePath("small.png");
    QVERIFY(filled(10, 10, QColor("#808000")).save(small));
    canvas.setImage(small);
    QCOMPARE(litColumns(*canvas.matrix(), QColor("#808000")).size(), 52);
    QCOMPARE(litRows(*canvas.matrix(), QColor("#808000")).size(), 16);

    // Nothing usable: image mode ends, the cells keep the picture until the next redraw.
    for (const QString& bad : {QString("data:image/png;base64"), QString("data:image/png;base64,@@@@"),
                               dir.filePath("missing.png"), QString()}) {
        // The good picture is loaded again in each round, so each bad source has an image mode to
        // end and is not judged by the round before.
        canvas.setImage(small);
        canvas.setImage(bad);
        QVERIFY2(!canvas.isImageMode(), qPrintable(bad));
        QCOMPARE(canvas.matrix()->getPixel(0, 0), QColor("#808000"));
    }
    // Setting a layer's text redraws the cells. The large 0 begins at row 3, (16 - 10) / 2, and
    // nothing lights column 51, so both the text and the cleared background are checked.
    canvas.setLayerText(0, "0");
    QCOMPARE(canvas.matrix()->getPixel(0, 3), QColor(Qt::white));
    QCOMPARE(canvas.matrix()->getPixel(51, 0), QColor(Qt::black));
}

void tst_TikoraPreview::gifPlaysLoopsAndStops()
{
    TikoraCanvas canvas;
    TikoraScene scene;
    scene.layers = {textLayer("0", 0, 0, 52, 16)};
    canvas.updateScene(scene);
    const QByteArray gif = twoFrameGif(Qt::red, Qt::blue);
    QVERIFY(!gif.isEmpty());
    QTemporaryDir dir;
    // The suffix is in capitals, so recognising a GIF by name must ignore case.
    QFile file(dir.filePath("ANIM.GIF"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gif);
    file.close();

    canvas.setImage(file.fileName());
    QVERIFY(canvas.isImageMode());
    // Both frames come, and again after the end: the movie loops.
    for (int round = 0; round < 2; ++round) {
        QTRY_COMPARE(canvas.matrix()->getPixel(10, 5), QColor(Qt::red));
        QTRY_COMPARE(canvas.matrix()->getPixel(10, 5), QColor(Qt::blue));
    }
    // The tick leaves the picture alone.
    tick(canvas);
    canvas.setImage(QString());
    QVERIFY(!canvas.isImageMode());
    // A movie that was still running would change the colour during the wait, so the cell is read
    // once before and once after it.
    const QColor last = canvas.matrix()->getPixel(10, 5);
    QTest::qWait(300);
    QCOMPARE(canvas.matrix()->getPixel(10, 5), last);

    // A GIF data URL plays too; updateScene ends it and shows the layers.
    canvas.setImage(QStringLiteral("data:image/gif;base64,") + QString::fromLatin1(gif.toBase64()));
    QVERIFY(canvas.isImageMode());
    QTRY_COMPARE(canvas.matrix()->getPixel(10, 5), QColor(Qt::blue));
    canvas.updateScene(scene);
    QVERIFY(!canvas.isImageMode());
    QCOMPARE(canvas.matrix()->getPixel(0, 3), QColor(Qt::white));
    // Waits for a late frame: a movie that updateScene had not stopped would paint over the layers
    // again.
    QTest::qWait(200);
    QCOMPARE(canvas.matrix()->getPixel(0, 3), QColor(Qt::white));
}

void tst_TikoraPreview::iconLayers()
{
    QTemporaryDir dir;
    QImage picture(13, 16, QImage::Format_ARGB32);
    picture.fill(QColor("#FFAA00"));
    const QString path = dir.filePath("icon.png");
    QVERIFY(picture.save(path));

    TikoraCanvas canvas;
    TikoraScene scene;
    TikoraLayer icon;
    icon.type = 1;
    icon.iconPath = QStringLiteral("file://") + path;
    scene.layers = {textLayer("1", 2, 3, 30, 10), icon};
    canvas.updateScene(scene);
    QCOMPARE(canvas.scene().layers.at(1).width, 13);
    QCOMPARE(canvas.scene().layers.at(1).height, 16);
    QCOMPARE(litColumns(*canvas.matrix(), QColor("#FFAA00")).size(), 13);

    canvas.setIconVisible(true);
    // Showing the icon makes room for it by moving the text right by the icon's width, 2 + 13 =
    // 15. Hiding it brings back the 2, so repeated switching must not add up.
    QCOMPARE(canvas.scene().layers.at(0).x, 15);
    QVERIFY(canvas.scene().layers.at(1).visible);
    canvas.setIconVisible(false);
    QCOMPARE(canvas.scene().layers.at(0).x, 2);
    QVERIFY(!canvas.scene().layers.at(1).visible);
    QVERIFY(litColumns(*canvas.matrix(), QColor("#FFAA00")).isEmpty());

    // A new picture for every icon layer, scaled to the layer's height; a bad path keeps the old.
    canvas.setIconVisible(true);
    QImage wide(32, 32, QImage::Format_ARGB32);
    wide.fill(QColor("#00AAFF"));
    const QString widePath = dir.filePath("wide.png");
    QVERIFY(wide.save(widePath));
    // The index does not select a layer: 99 is out of range here and the icon layer still changes.
    // 32 x 32 brought to a height of 16 becomes 16 x 16.
    canvas.setLayerIcon(99, widePath);
    QCOMPARE(canvas.scene().layers.at(1).icon.size(), QSize(16, 16));
    canvas.setLayerIcon(0, dir.filePath("missing.png"));
    QCOMPARE(canvas.scene().layers.at(1).icon.size(), QSize(16, 16));
}

void tst_TikoraPreview::viewRendersCanvasCells()
{
    TikoraDeviceView view;
    // At the page's own size the page is shown unscaled, as cellCentre() requires.
    view.resize(524, 208);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The page must have loaded without errors before any item in it can be looked up.
    QCOMPARE(view.quickWidget()->status(), QQuickWidget::Ready);
    TikoraCanvas* canvas = view.getCanvas();
    QVERIFY(canvas);
    QCOMPARE(canvas->objectName(), QString("tikoraCanvas"));
    QCOMPARE(canvas->scene().layers.at(0).text, QString("CONNECT"));

    // "CONNECT" in white on #101010, from column 1 to 50, rows 3 to 12.
    QImage frame = view.quickWidget()->grabFramebuffer();
    // One framebuffer pixel per unit of the page; with another pixel ratio the points below would
    // hit the wrong cells.
    QCOMPARE(frame.size(), QSize(524, 208));
    // The six points surround the text: its two outer columns are lit on the top row, and the
    // cells beside, above and below it show the background.
    QCOMPARE(QColor(frame.pixel(cellCentre(1, 3))), QColor(Qt::white));
    QCOMPARE(QColor(frame.pixel(cellCentre(50, 3))), QColor(Qt::white));
    QCOMPARE(QColor(frame.pixel(cellCentre(0, 3))), QColor("#101010"));
    QCOMPARE(QColor(frame.pixel(cellCentre(51, 3))), QColor("#101010"));
    QCOMPARE(QColor(frame.pixel(cellCentre(1, 2))), QColor("#101010"));
    QCOMPARE(QColor(frame.pixel(cellCentre(1, 13))), QColor("#101010"));

    // A DIY picture fills the cells.
    ImageItemData item;
    item.index = 1;
    item.base64 = pngDataUrl(filled(52, 16, QColor("#FF00FF")));
    view.onImageDataUpdate(item);
    QTRY_COMPARE(QColor(view.quickWidget()->grabFramebuffer().pixel(cellCentre(30, 8))), QColor("#FF00FF"));
    frame = view.quickWidget()->grabFramebuffer();
    QCOMPARE(QColor(frame.pixel(cellCentre(0, 0))), QColor("#FF00FF"));
    QCOMPARE(QColor(frame.pixel(cellCentre(51, 15))), QColor("#FF00FF"));
}

void tst_TikoraPreview::viewCovers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cover");
    // An empty cover means that the app is drawn on the canvas itself. The last row uses a number
    // without an app and expects the general device picture.
    QTest::newRow("weibo") << int(AppWeibo) << "qrc:/images/social_weibo.png";
    QTest::newRow("tiktok shares douyin") << int(AppTiktok) << "qrc:/images/social_douyin.png";
    QTest::newRow("outlook") << int(AppOutlook) << "qrc:/images/cal_ms.png";
    QTest::newRow("mqtt") << int(AppDiyMqtt) << "qrc:/images/diy_default.png";
    QTest::newRow("pomodoro") << int(AppTomatoClock) << "qrc:/images/tool_tomatotimer.png";
    QTest::newRow("alarm") << int(AppAlarm) << "qrc:/images/tool_alarm.png";
    QTest::newRow("world time") << int(AppWorldClock) << "";
    QTest::newRow("local ip") << int(AppLocalIp) << "";
    QTest::newRow("unknown") << 999 << "qrc:/images/tikoradevice.png";
}

void tst_TikoraPreview::viewCovers()
{
    QFETCH(int, type);
    QFETCH(QString, cover);
    TikoraDeviceView view;
    view.resize(524, 208);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem* still = pageItem(view, "staticOverlay");
    QQuickItem* gif = pageItem(view, "gifOverlay");
    QVERIFY(still && gif);
    // Without an app type the page starts with both overlays hidden and the canvas in view.
    QVERIFY(!still->isVisible() && !gif->isVisible());
    QVERIFY(view.getCanvas()->isVisible());

    view.setAppType(type);
    QCOMPARE(still->property("source").toUrl(), QUrl(cover));
    QCOMPARE(still->isVisible(), !cover.isEmpty());
    QCOMPARE(view.getCanvas()->isVisible(), cover.isEmpty());
    // All the default covers are still pictures, so the GIF overlay stays out of it for each type.
    QVERIFY(!gif->isVisible());
    if (!cover.isEmpty()) {
        // Every cover is in the resources, and the page shows it in place of the canvas.
        QVERIFY(QFile::exists(QUrl(cover).toString().mid(3)));
        QTRY_COMPARE(still->property("status").toInt(), 1 /* Image.Ready */);
        const QImage frame = view.quickWidget()->grabFramebuffer();
        QVERIFY(QColor(frame.pixel(cellCentre(1, 3))) != QColor(Qt::white)
                || QColor(frame.pixel(cellCentre(0, 3))) != QColor("#101010"));
    }

    // Category 7 has no default cover: nothing changes.
    view.setDefaultAppCover(TikoraAppCategory(7));
    QCOMPARE(still->property("source").toUrl(), QUrl(cover));
    view.setDefaultAppCover(CategorySchedule);
    QCOMPARE(still->property("source").toUrl(), QUrl("qrc:/images/calenda_default.png"));
    // Without app data there is no type to go by, and the cover falls back to that of the
    // category.
    view.setAppData(CategorySocial, nullptr);
    QCOMPARE(still->property("source").toUrl(), QUrl("qrc:/images/social_default.png"));
}

void tst_TikoraPreview::viewDiyPictures()
{
    TikoraDeviceView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem* still = pageItem(view, "staticOverlay");
    TikoraCanvas* canvas = view.getCanvas();

    auto diy = std::dynamic_pointer_cast<DiyImageData>(TikoraAppFactory::instance().createApp(AppDiyImage));
    QVERIFY(diy);
    ImageItemData jpeg;
    // The item's index is one more than its place in the list. selectedIndex below is the place,
    // so 0 selects this picture.
    jpeg.index = 1;
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        filled(52, 16, QColor("#00C000")).save(&buffer, "JPEG", 100);
        jpeg.base64 = QString::fromLatin1(bytes.toBase64()); // bare Base64
    }
    // Blanks and capitals in the format must not keep the bytes from being shown.
    jpeg.format = "  JPEG ";
    ImageItemData unfetched;
    unfetched.index = 2;
    diy->imageList = {jpeg, unfetched};

    // One value before the list and one just past its two entries: both count as no selection and
    // give the default cover.
    for (int selected : {-1, 2}) {
        diy->selectedIndex = selected;
        view.setAppData(CategoryDiy, diy);
        QCOMPARE(still->property("source").toUrl(), QUrl("qrc:/images/diy_default.png"));
        QVERIFY(still->isVisible());
    }
    diy->selectedIndex = 0;
    view.setAppData(CategoryDiy, diy);
    QVERIFY(!still->isVisible());
    QVERIFY(canvas->isVisible());
    QVERIFY(canvas->isImageMode());
    const QColor green = canvas->matrix()->getPixel(25, 8);
    // JPEG is lossy, so the colour is checked by ranges and not for equality.
    QVERIFY2(green.green() > 150 && green.red() < 60 && green.blue() < 60, qPrintable(green.name()));

    // A picture whose bytes were never fetched leaves the display as it was.
    diy->selectedIndex = 1;
    view.setAppData(CategoryDiy, diy);
    QVERIFY(canvas->isImageMode());
    QCOMPARE(canvas->matrix()->getPixel(25, 8), green);

    // A GIF picture plays on the canvas; another app ends it and the layers come back.
    ImageItemData gif;
    gif.index = 3;
    gif.format = "gif";
    gif.base64 = QString::fromLatin1(twoFrameGif(Qt::red, Qt::blue).toBase64());
    view.onImageDataUpdate(gif);
    QTRY_COMPARE(canvas->matrix()->getPixel(10, 5), QColor(Qt::red));
    QTRY_COMPARE(canvas->matrix()->getPixel(10, 5), QColor(Qt::blue));
    view.setAppData(CategoryTools, TikoraAppFactory::instance().createApp(AppLocalIp));
    QVERIFY(!canvas->isImageMode());
    // CONNECT is back, with its C lit at the top left cell, column 1 and row 3.
    QCOMPARE(canvas->matrix()->getPixel(1, 3), QColor(Qt::white));

    // Another class under the DIY type changes nothing more than the cover.
    view.setAppData(CategoryDiy, TikoraAppFactory::instance().createApp(AppWeather));
}

// The canvas's tick wakes the program ten times a second: it runs only while a text scrolls or
// the clock shows, on a canvas someone can see.
void tst_TikoraPreview::canvasTicksOnlyWhileSomethingMovesInSight()
{
    TikoraDeviceView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    TikoraCanvas* canvas = view.getCanvas();
    // The timer is found as a child object of the canvas, so the test can watch it without an
    // accessor.
    QTimer* tick = canvas->findChild<QTimer*>();
    QVERIFY(tick);
    const TikoraAppFactory& factory = TikoraAppFactory::instance();

    view.setAppData(CategoryTools, factory.createApp(AppLocalIp));
    // CONNECT is 50 columns wide and fits, so there is nothing to move. The address set next takes
    // 78 and must start the timer.
    QVERIFY(!canvas->scene().layers.at(0).marquee);
    QVERIFY(!tick->isActive());
    AboutData about;
    about.ip = "192.168.1.100";
    view.onIpUpdate(about);
    QVERIFY(tick->isActive());

    // Hidden (its window in the tray, another page in front) and shown again.
    view.hide();
    QTRY_VERIFY(!tick->isActive());
    view.show();
    QTRY_VERIFY(tick->isActive());
    // An active timer alone does not prove movement, so the offset has to change as well.
    const int offset = canvas->scene().layers.at(0).marqueeOffset;
    QTRY_VERIFY(canvas->scene().layers.at(0).marqueeOffset != offset);

    // A cover in front of the canvas, and a picture in place of the layers.
    view.setAppData(CategoryTools, factory.createApp(AppWeather));
    // The scrolling text is still in the scene under the cover; being out of sight is enough to
    // stop the timer.
    QVERIFY(!canvas->isVisible());
    QVERIFY(!tick->isActive());
    view.setAppData(CategoryTools, factory.createApp(AppWorldClock));
    QVERIFY(canvas->isVisible());
    QVERIFY(tick->isActive());
    QTemporaryDir dir;
    QImage picture(52, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir.filePath("p.png")));
    canvas->setImage(dir.filePath("p.png"));
    QVERIFY(canvas->isImageMode());
    QVERIFY(!tick->isActive());
    // Ending the picture must start the timer again, since the world clock was on throughout and
    // would otherwise stand still.
    canvas->setImage(QString());
    QVERIFY(tick->isActive());
}

void tst_TikoraPreview::viewLocalIpAndWorldTime()
{
    TikoraDeviceView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    TikoraCanvas* canvas = view.getCanvas();
    const TikoraAppFactory& factory = TikoraAppFactory::instance();
    // Reads the text anew on each call, as the canvas rewrites layer 0 while the test runs.
    const auto layerText = [canvas] { return canvas->scene().layers.at(0).text; };

    auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(factory.createApp(AppWorldClock));
    clock->format = "HH:MM:SS";
    view.setAppData(CategoryTools, clock);
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(layerText()).hasMatch());
    // The same object is passed in again after a change, so the view has to read the format each
    // time and not only when the app changes.
    clock->format = "HH:MM";
    view.setAppData(CategoryTools, clock);
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(layerText()).hasMatch());

    // From the world time to the local address: the clock's text is given back first.
    view.setAppData(CategoryTools, factory.createApp(AppLocalIp));
    QCOMPARE(layerText(), QString("CONNECT"));
    QVERIFY(!canvas->scene().layers.at(0).marquee);
    // At ten ticks a second this wait spans at least two of them; a clock left running would have
    // overwritten CONNECT.
    QTest::qWait(250);
    QCOMPARE(layerText(), QString("CONNECT"));

    AboutData about;
    about.ip = "192.168.1.100";
    view.onIpUpdate(about);
    QCOMPARE(layerText(), QString("192.168.1.100"));
    QVERIFY(canvas->scene().layers.at(0).marquee);
    const int offset = canvas->scene().layers.at(0).marqueeOffset;
    QTRY_VERIFY(canvas->scene().layers.at(0).marqueeOffset != offset);

    // Known while the weather shows: kept, shown once the local IP app is chosen.
    view.setAppData(CategoryTools, factory.createApp(AppWeather));
    // The text under the cover must not change when an address arrives. The view has to remember
    // the address separately, which choosing the local IP app then proves.
    const QString underCover = layerText();
    about.ip = "10.0.0.7";
    view.onIpUpdate(about);
    QCOMPARE(layerText(), underCover);
    QVERIFY(pageItem(view, "staticOverlay")->isVisible());
    QVERIFY(!canvas->isVisible());
    view.setAppData(CategoryTools, factory.createApp(AppLocalIp));
    QCOMPARE(layerText(), QString("10.0.0.7"));
    // An empty address means not connected and brings the placeholder back.
    about.ip.clear();
    view.onIpUpdate(about);
    QCOMPARE(layerText(), QString("CONNECT"));
}

void tst_TikoraPreview::viewOfflineVeil()
{
    TikoraDeviceView view;
    view.resize(524, 208);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem* veil = pageItem(view, "offlineVeil");
    QVERIFY(veil);
    QVERIFY(!veil->isVisible());
    const QPoint lit = cellCentre(1, 3);
    QCOMPARE(QColor(view.quickWidget()->grabFramebuffer().pixel(lit)), QColor(Qt::white));

    view.setOffline(true);
    QVERIFY(veil->isVisible());
    // The veil lies over the canvas: white mixes with 40 % of #1E1F22.
    const QColor veiled(view.quickWidget()->grabFramebuffer().pixel(lit));
    // The mix is (255 x 6 + 30 x 4) / 10 = 165; 3 either way allows for rounding in the renderer.
    QVERIFY2(qAbs(veiled.red() - (255 * 6 + 0x1E * 4) / 10) <= 3, qPrintable(veiled.name()));
    // Also over a cover.
    view.setAppType(AppWeather);
    QVERIFY(veil->isVisible());
    // Siblings of equal z are painted in child order, so the veil has to be the last child as well
    // as not lower in z. Otherwise a cover would hide it.
    QVERIFY(veil->z() >= pageItem(view, "staticOverlay")->z());
    QCOMPARE(view.quickWidget()->rootObject()->childItems().last(), veil);

    view.setOffline(false);
    QVERIFY(!veil->isVisible());
}

void tst_TikoraPreview::pageOverlays()
{
    TikoraDeviceView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem* root = view.quickWidget()->rootObject();
    QQuickItem* still = pageItem(view, "staticOverlay");
    QQuickItem* gif = pageItem(view, "gifOverlay");
    // Calls the function of the QML page directly, whose untyped parameters are passed as
    // QVariant. This reaches paths for which no app type exists.
    const auto show = [root](const QString& path) {
        QVERIFY(QMetaObject::invokeMethod(root, "setAppType", Q_ARG(QVariant, 5), Q_ARG(QVariant, path)));
    };
    // A GIF, named in any case, plays in place of the canvas.
    QTemporaryDir dir;
    QFile file(dir.filePath("ANIM.GIF"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(twoFrameGif(Qt::red, Qt::blue));
    file.close();
    show(QUrl::fromLocalFile(file.fileName()).toString());
    QVERIFY(gif->isVisible());
    QVERIFY(gif->property("playing").toBool());
    QVERIFY(!still->isVisible());
    QVERIFY(!view.getCanvas()->isVisible());
    // The frame count is known only once the file has been loaded, hence the waiting check.
    QTRY_COMPARE(gif->property("frameCount").toInt(), 2);
    show(QStringLiteral("qrc:/images/tool_BUSY.png"));
    QVERIFY(still->isVisible());
    QVERIFY(!gif->isVisible());
    QVERIFY(!gif->property("playing").toBool());
    show(QString());
    // An empty path is the way back to the canvas. Both sources are emptied too, so no picture
    // stays loaded behind it.
    QVERIFY(!still->isVisible() && !gif->isVisible());
    QVERIFY(still->property("source").toUrl().isEmpty());
    QVERIFY(gif->property("source").toUrl().isEmpty());
    QVERIFY(view.getCanvas()->isVisible());
}

void tst_TikoraPreview::pageCoverKinds_data()
{
    QTest::addColumn<QVariant>("path");
    QTest::addColumn<QString>("shown"); // "gif", "still" or "canvas"
    QTest::newRow("data URL, header in capitals") << QVariant("DATA:Image/GIF;base64,R0lGODlhAQABAAAAACw=") << "gif";
    // ".gif" anywhere in the name selects the animated overlay, not just at the end. The row with
    // gifts.png shows that the dot is part of the match.
    QTest::newRow(".gif before another suffix") << QVariant("qrc:/images/anim.gif.png") << "gif";
    QTest::newRow("png") << QVariant("qrc:/images/tool_BUSY.png") << "still";
    QTest::newRow("gif-like word, no dot") << QVariant("qrc:/images/gifts.png") << "still";
    QTest::newRow("empty") << QVariant(QString()) << "canvas";
    // An invalid QVariant arrives in QML as undefined and must be treated like an empty path.
    QTest::newRow("undefined") << QVariant() << "canvas";
}

void tst_TikoraPreview::pageCoverKinds()
{
    QFETCH(QVariant, path);
    QFETCH(QString, shown);
    TikoraDeviceView view;
    QQuickItem* root = view.quickWidget()->rootObject();
    QQuickItem* still = pageItem(view, "staticOverlay");
    QQuickItem* gif = pageItem(view, "gifOverlay");
    // Start from a cover of the other kind, so every switch is seen.
    QVERIFY(QMetaObject::invokeMethod(root, "setAppType", Q_ARG(QVariant, 0),
                                      Q_ARG(QVariant, shown == "gif" ? "qrc:/images/tool_weather.png" : "x.gif")));
    QVERIFY(QMetaObject::invokeMethod(root, "setAppType", Q_ARG(QVariant, 0), Q_ARG(QVariant, path)));
    QCOMPARE(gif->isVisible(), shown == "gif");
    QCOMPARE(gif->property("playing").toBool(), shown == "gif");
    QCOMPARE(still->isVisible(), shown == "still");
    QCOMPARE(view.getCanvas()->isVisible(), shown == "canvas");
    if (shown == "canvas") {
        QVERIFY(still->property("source").toUrl().isEmpty());
        QVERIFY(gif->property("source").toUrl().isEmpty());
    } else {
        QQuickItem* used = shown == "gif" ? gif : still;
        // (the URL scheme reads back in lower case)
        QCOMPARE(used->property("source").toString().toLower(), path.toString().toLower());
        // clearOverlay empties the sources and leaves the visibility.
        QVERIFY(QMetaObject::invokeMethod(root, "clearOverlay"));
        QVERIFY(used->property("source").toUrl().isEmpty());
        // This lets the sources be emptied without the canvas coming into view; showing it again
        // is left to setAppType.
        QVERIFY(used->isVisible());
    }
}

void tst_TikoraPreview::pagePixelsOfCoverGifAndVeil()
{
    TikoraDeviceView view;
    view.resize(524, 208);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem* root = view.quickWidget()->rootObject();
    QQuickItem* gif = pageItem(view, "gifOverlay");
    const QPoint centre(20 + 244, 38 + 75);
    // Grabs a new frame on each call. Two calls can therefore see different GIF frames, so a check
    // that looks at several channels keeps one result.
    const auto pixel = [&view](const QPoint& p) { return QColor(view.quickWidget()->grabFramebuffer().pixel(p)); };
    const auto show = [root](const QString& path) {
        QVERIFY(QMetaObject::invokeMethod(root, "setAppType", Q_ARG(QVariant, 1), Q_ARG(QVariant, path)));
    };

    // A still cover fills the screen area in place of the canvas.
    QTemporaryDir dir;
    const QString png = dir.filePath("cover.png");
    QVERIFY(filled(488, 150, QColor("#00FF00")).save(png));
    show(QUrl::fromLocalFile(png).toString());
    QTRY_COMPARE(pixel(centre), QColor("#00FF00"));
    QCOMPARE(pixel(cellCentre(1, 3)), QColor("#00FF00")); // where the canvas drew white

    // A GIF, centred in the screen area, plays its frames.
    QFile file(dir.filePath("anim.gif"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(twoFrameGif(Qt::red, Qt::blue));
    file.close();
    // The picture keeps its proportions: 488 / 8 = 61 and 150 / 4 = 37.5, and the smaller factor
    // wins. It is 300 x 150 and spans x = 114 to 414, while the point tested for bare edges is at
    // x = 80.
    show(QUrl::fromLocalFile(file.fileName()).toString());
    QTRY_COMPARE(pixel(centre), QColor(Qt::red));
    QTRY_COMPARE(pixel(centre), QColor(Qt::blue));
    // 8 x 4 scaled into 488 x 150 is 300 wide, centred: the edges of the screen area stay bare.
    QVERIFY(pixel(QPoint(20 + 60, 38 + 75)) != QColor(Qt::blue) && pixel(QPoint(20 + 60, 38 + 75)) != QColor(Qt::red));

    // Offline: the veil lies over the GIF, which keeps playing under it.
    view.setOffline(true);
    QVERIFY(gif->property("playing").toBool());
    const int frame = gif->property("currentFrame").toInt();
    // The frame number must go on changing, which shows that the animation really advances and
    // that playing is not merely still set.
    QTRY_VERIFY(gif->property("currentFrame").toInt() != frame);
    QTRY_VERIFY([&] {
        // One grab serves all channels, for the reason given at the helper. The mix is 165 again,
        // while the veil adds only about 12 to green, so a low green rules out the canvas's white
        // and the green cover.
        const QColor c = pixel(centre);
        // red or blue at 60 % under 40 % of #1E1F22
        const int mixed = (255 * 6 + 0x1E * 4) / 10;
        return (qAbs(c.red() - mixed) <= 3 && c.green() < 40) || (qAbs(c.blue() - mixed) <= 3 && c.green() < 40);
    }());
    view.setOffline(false);

    // From the GIF to a still cover: the animation stops before it is hidden.
    show(QUrl::fromLocalFile(png).toString());
    QVERIFY(!gif->property("playing").toBool());
    QTRY_COMPARE(pixel(centre), QColor("#00FF00"));

    // A path that cannot be loaded leaves the screen area empty, the canvas hidden.
    show(QStringLiteral("qrc:/images/no-such-cover.png"));
    // A failed cover does not bring the canvas back: the choice depends on the path alone, not on
    // whether it loads.
    QVERIFY(!view.getCanvas()->isVisible());
    QTRY_VERIFY(pixel(cellCentre(1, 3)) != QColor(Qt::white) && pixel(centre) != QColor("#00FF00"));
}

void tst_TikoraPreview::controlPanelPage()
{
    // The panel for trying the canvas by hand: it loads, and its fields reach the canvas.
    TikoraDeviceView registersTheCanvas;
    QQuickWidget panel;
    panel.setResizeMode(QQuickWidget::SizeRootObjectToView);
    panel.setSource(QUrl(QStringLiteral("qrc:/qml/TikoraView.qml")));
    QVERIFY2(panel.status() == QQuickWidget::Ready, qPrintable(QDebug::toString(panel.errors())));
    QQuickItem* root = panel.rootObject();
    QCOMPARE(root->size(), QSizeF(600, 500));
    auto* canvas = root->findChild<TikoraCanvas*>(QStringLiteral("tikoraCanvas"));
    QVERIFY(canvas);
    TikoraScene scene;
    scene.layers = {textLayer("A", 1, 3, 50, 10)};
    canvas->updateScene(scene);
    QObject* text = root->findChild<QObject*>(QStringLiteral("layerTextField"));
    QVERIFY(text);
    // Setting the property does not emit editingFinished, which normally comes with the Return key
    // or the loss of focus. The test therefore emits it itself to run the page's handler.
    text->setProperty("text", "PANEL");
    QVERIFY(QMetaObject::invokeMethod(text, "editingFinished"));
    QCOMPARE(canvas->scene().layers.at(0).text, QString("PANEL"));
    QObject* appType = root->findChild<QObject*>(QStringLiteral("appTypeBox"));
    QVERIFY(appType);
    // Emits the signal a user's choice would send, with 6 as the chosen index, so no popup has to
    // be opened.
    QVERIFY(QMetaObject::invokeMethod(appType, "activated", Q_ARG(int, 6)));
    QQuickItem* still = root->findChild<QQuickItem*>(QStringLiteral("staticOverlay"));
    QCOMPARE(still->property("source").toUrl(), QUrl("qrc:/images/tool_weather.png"));
    QVERIFY(!canvas->isVisible());
}

void tst_TikoraPreview::viewUnchangedRatioResizesNothing()
{
    TikoraDeviceView view;
    view.resize(600, 260);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Lets resize events left over from showing the view pass before the counter is installed.
    QCoreApplication::processEvents();

    struct ResizeCounter : QObject
    {
        int resizes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize)
                ++resizes;
            // Returning false passes the event on, so the widget under test behaves as it does
            // without the counter.
            return false;
        }
    } counter;
    view.quickWidget()->installEventFilter(&counter);
    for (int i = 0; i < 3; ++i) {
        QEvent screenChange(QEvent::ScreenChangeInternal);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QCoreApplication::sendEvent(&view, &screenChange);
    }
    // Work that the view may have posted in reply, possibly in two steps, has to run before the
    // count means anything.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(counter.resizes, 0);
    QCOMPARE(view.quickWidget()->size(), QSize(600, 260));
}

void tst_TikoraPreview::previewWindow()
{
    TikoraDeviceWindow window;
    // Nothing is shown or chosen first: the constructor alone sets the title and the size and
    // selects the world clock, whose time is already in the layer.
    QCOMPARE(window.windowTitle(), QString("Tikora Device Preview"));
    QCOMPARE(window.size(), QSize(524, 210));
    TikoraCanvas* canvas = window.view()->getCanvas();
    QVERIFY(canvas);
    // The factory's world time format is hours and minutes.
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(canvas->scene().layers.at(0).text).hasMatch());
}

// Creates the application object and runs the slots. The moc output is included after it because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_TikoraPreview)
#include "tst_tikorapreview.moc"
