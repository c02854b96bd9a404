/*
 * Tests the screen-saver picture editor: the overlay that draws the frame and key outlines, and
 * the label that fits, zooms, pans and crops a picture. Both get the same device layout, whose
 * 1220 × 708 screen is shown as a 500 × 290 frame. The crop tests write real files under a
 * temporary data folder, so the environment variable set in initTestCase must be in place before a
 * label works out its paths. They then read the files back to check name, format, size and
 * colours.
 */
#include "imagelabel.h"
#include "transparencywidget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {
// Layout shared by the tests. The grid has 3 × 5 = 15 cells, but the last key is two cells wide,
// so 14 outlines are expected.
ScreenSaverParam q310()
{
    ScreenSaverParam p;
    p.layoutType = 1;
    p.screenWidth = 1220;
    p.screenHeight = 708;
    p.keySpacingX = 60;
    p.keySpacingY = 60;
    p.keyWidth = 196;
    p.keyHeight = 196;
    p.rows = 3;
    p.columns = 5;
    return p;
}

void wheel(QWidget *target, int delta)
{
    // A delta of 120 is one notch of a usual mouse wheel, and its sign gives the direction. The
    // pixel delta stays empty, as with a plain wheel.
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the event can live on the stack and the caller can
    // check the zoom right away.
    QCoreApplication::sendEvent(target, &event);
}

const char kSvg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='116'>"
                    "<rect width='200' height='116' fill='#ff0000'/></svg>";
}

class tst_ScreenSaver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void overlayDrawSizeIsFixedOnce();
    void overlayKeyOutlines();
    void fittedSizeAndZoom();
    void cropsAreKeptPerDevice();
    void cropNamesAndFormats_data();
    void cropNamesAndFormats();
    void pictureOutsideFrameCropsToBackground();

private:
    // Writes a one-colour test picture and returns its path, or an empty string on failure. The
    // suffix of the name picks the file format.
    QString picture(const QString &name, const QSize &size, Qt::GlobalColor color = Qt::blue);
    // The expected crop root is spelled out here rather than asked of the label, so a change of
    // location makes the tests fail.
    QString screenFiles() const { return m_data.path() + QStringLiteral("/share/Tavelo/TaveloDeck/ScreenFiles"); }
    // A shown label of 600 × 400 with the Q310 frame (500 × 290).
    struct Stage
    {
        // Declared before the label so that it exists when the label is created with it as parent.
        // It also owns the label, so Stage needs no destructor.
        QWidget parent;
        ImageLabel *label;
        Stage()
            : label(new ImageLabel(&parent))
        {
            label->setScreenSaverParam(q310());
            parent.resize(600, 400);
            label->setGeometry(0, 0, 600, 400);
            parent.show();
        }
    };

    QTemporaryDir m_data;
    QTemporaryDir m_pictures;
};

void tst_ScreenSaver::initTestCase()
{
    // Every later test writes into these two folders, so a failure here stops the run early.
    QVERIFY(m_data.isValid() && m_pictures.isValid());
    // The data root follows the application-data location, which follows XDG_DATA_HOME.
    qputenv("XDG_DATA_HOME", (m_data.path() + QStringLiteral("/share")).toLocal8Bit());
}

QString tst_ScreenSaver::picture(const QString &name, const QSize &size, Qt::GlobalColor color)
{
    const QString path = m_pictures.path() + QLatin1Char('/') + name;
    // An SVG always gets the fixed content of kSvg. The size and colour arguments are ignored for
    // it.
    if (name.endsWith(QLatin1String(".svg"))) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(kSvg) < 0)
            return QString();
        return path;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // The format is passed explicitly, so the data doesn't depend on how Qt reads the suffix.
    // Names other than .jpeg, in any case, get PNG data.
    const QByteArray format = name.endsWith(QLatin1String(".JPEG"), Qt::CaseInsensitive) ? "jpg" : "png";
    return image.save(path, format) ? path : QString();
}

void tst_ScreenSaver::overlayDrawSizeIsFixedOnce()
{
    QWidget host;
    auto *overlay = new TransparencyWidget(&host);
    overlay->setScreenSaverParam(q310());
    overlay->resize(0, 0);
    host.show();
    QTRY_VERIFY(host.isVisible());
    // Without any area the frame size stays undetermined, shown as (-1, -1).
    QCOMPARE(overlay->getDrawRectSize(), QSize(-1, -1));
    overlay->resize(700, 400);
    QTRY_COMPARE(overlay->getDrawRectSize(), QSize(500, 290));
    // 300 px is narrower than the 500 px frame, yet the size fixed by the first real resize must
    // stay.
    overlay->resize(300, 300);
    QTRY_COMPARE(overlay->size(), QSize(300, 300));
    QCOMPARE(overlay->getDrawRectSize(), QSize(500, 290));
}

void tst_ScreenSaver::overlayKeyOutlines()
{
    QWidget host;
    auto *overlay = new TransparencyWidget(&host);
    overlay->setScreenSaverParam(q310());
    host.show();
    overlay->resize(700, 400);
    QTRY_COMPARE(overlay->getDrawRectSize(), QSize(500, 290));
    const QList<QRect> keys = overlay->keyRects();
    QCOMPARE(keys.size(), 14);
    // The frame scale is about 500 / 1220 = 0.41, so a 196 px key becomes 80 px.
    QCOMPARE(keys.first().size(), QSize(80, 80));
    // The distance between two keys is 80 px for the key plus 24 px for the scaled spacing of 60.
    QCOMPARE(keys.at(1).left() - keys.at(0).left(), 104);
    // The wide key is scaled as a whole: (196 + 60 + 196) * 0.41 gives 185, not 80 + 24 + 80 =
    // 184.
    QCOMPARE(keys.last().size(), QSize(185, 80));
    // In a 700 × 400 overlay the margins are (700 - 500) / 2 = 100 and (400 - 290) / 2 = 55.
    QCOMPARE(keys.first().topLeft(), QPoint(100, 55)); // the frame is centred

    ScreenSaverParam oneRow = q310();
    oneRow.rows = 1;
    overlay->setScreenSaverParam(oneRow);
    QCOMPARE(overlay->keyRects().size(), 4); // three keys and the wide key
}

void tst_ScreenSaver::fittedSizeAndZoom()
{
    Stage stage;
    const QString path = picture(QStringLiteral("wide.png"), QSize(2440, 1416));
    QVERIFY(!path.isEmpty());
    QSignalSpy zoom(stage.label, &ImageLabel::sigZoomValueChanged);
    QTRY_VERIFY(stage.label->width() == 600);
    stage.label->setImage(path);
    QCOMPARE(stage.label->clipSize(), QSize(500, 290));
    // The height limits the fit: 290 * 2440 / 1416 is 499.7, cut to 499, one pixel less than the
    // frame.
    QCOMPARE(stage.label->fittedSize(), QSize(499, 290));
    QCOMPARE(zoom.count(), 1);

    // More notches than needed, so that the zoom runs into its upper limit of 3.0. The loop below
    // does the same for the lower limit.
    for (int i = 0; i < 60; ++i)
        wheel(stage.label, 120);
    QCOMPARE(stage.label->zoom(), 3.0);
    QCOMPARE(zoom.last().at(0).toDouble(), 3.0);
    for (int i = 0; i < 80; ++i)
        wheel(stage.label, -120);
    // Repeated steps add rounding errors, so the lower limit is compared with a tolerance.
    QVERIFY(qAbs(stage.label->zoom() - 0.05) < 1e-9);

    zoom.clear();
    // The slot takes percent, so 150 means 1.5. The new value comes from outside and is not
    // signalled back, unlike the reset by slotAlignWidth below.
    stage.label->slotValueChanged(150);
    QCOMPARE(stage.label->zoom(), 1.5);
    QCOMPARE(zoom.count(), 0);
    stage.label->slotAlignWidth();
    QCOMPARE(stage.label->zoom(), 1.0);
    QCOMPARE(zoom.count(), 1);
}

void tst_ScreenSaver::cropsAreKeptPerDevice()
{
    Stage stage;
    QTRY_VERIFY(stage.label->width() == 600);

    stage.label->setDeviceSerial(QStringLiteral("DECK-A"));
    stage.label->setImage(picture(QStringLiteral("first.png"), QSize(1220, 708)));
    const QString firstA = stage.label->clipImage();
    QCOMPARE(firstA, screenFiles() + QStringLiteral("/DECK-A/first.png"));

    stage.label->setDeviceSerial(QStringLiteral("DECK-B"));
    stage.label->setImage(picture(QStringLiteral("other.png"), QSize(800, 600), Qt::green));
    const QString fileB = stage.label->clipImage();
    QCOMPARE(fileB, screenFiles() + QStringLiteral("/DECK-B/other.png"));
    QVERIFY(QFile::exists(firstA)); // cropping for B leaves A's picture

    // A new crop for A replaces A's earlier one only.
    stage.label->setDeviceSerial(QStringLiteral("DECK-A"));
    stage.label->setImage(picture(QStringLiteral("second.png"), QSize(1220, 708), Qt::red));
    // Aligning also changes the output: the crop of second.png is written as second.jpg.
    stage.label->slotAlignHeight();
    const QString secondA = stage.label->clipImage();
    QCOMPARE(secondA, screenFiles() + QStringLiteral("/DECK-A/second.jpg"));
    // The folder listing proves that first.png is gone, not just that the new file was added.
    QCOMPARE(QDir(screenFiles() + QStringLiteral("/DECK-A")).entryList(QDir::Files),
             QStringList{QStringLiteral("second.jpg")});
    QVERIFY(QFile::exists(fileB));

    const QImage written(secondA);
    QCOMPARE(written.size(), QSize(1220, 708));
    // JPEG is lossy, so the centre only has to be clearly red, not exactly red.
    const QColor centre = written.pixelColor(610, 354);
    QVERIFY2(centre.red() > 200 && centre.green() < 60, qPrintable(centre.name()));

    // A serial is one folder name, never a path.
    stage.label->setDeviceSerial(QStringLiteral("../../evil"));
    QVERIFY(stage.label->screenFilesFolder().startsWith(screenFiles() + QLatin1Char('/')));
    // The + 1 skips the slash after the root. The rest must be a single folder name.
    QVERIFY(!stage.label->screenFilesFolder().mid(screenFiles().size() + 1).contains(QLatin1Char('/')));
}

void tst_ScreenSaver::cropNamesAndFormats_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("align");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("JPEG suffix") << "photo.JPEG" << false << "photo.jpg" << QByteArray("jpeg");
    QTest::newRow("own name kept") << "a.b.png" << false << "a.b.png" << QByteArray("png");
    // In align mode the name is cut at the first dot, so a.b.png becomes a.jpg rather than
    // a.b.jpg.
    QTest::newRow("align mode") << "a.b.png" << true << "a.jpg" << QByteArray("jpeg");
    QTest::newRow("format Qt cannot write") << "logo.svg" << false << "logo.jpg" << QByteArray("jpeg");
}

void tst_ScreenSaver::cropNamesAndFormats()
{
    QFETCH(QString, source);
    QFETCH(bool, align);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    Stage stage;
    QTRY_VERIFY(stage.label->width() == 600);
    stage.label->setDeviceSerial(QStringLiteral("names"));
    const QString path = picture(source, QSize(640, 480));
    QVERIFY(!path.isEmpty());
    stage.label->setImage(path);
    if (align)
        stage.label->slotAlignWidth();
    const QString result = stage.label->clipImage();
    QCOMPARE(result, screenFiles() + QStringLiteral("/names/") + written);
    QImageReader reader(result);
    // The reader reports "jpeg" for JPEG data, which is why the format column differs from the
    // .jpg suffix.
    QCOMPARE(reader.format(), format);
    // Whatever the source size, here 640 × 480 or the SVG's 200 × 116, the crop has the full
    // screen size.
    QCOMPARE(reader.size(), QSize(1220, 708));
}

void tst_ScreenSaver::pictureOutsideFrameCropsToBackground()
{
    Stage stage;
    QTRY_VERIFY(stage.label->width() == 600);
    stage.label->setDeviceSerial(QStringLiteral("outside"));
    stage.label->setImage(picture(QStringLiteral("away.png"), QSize(400, 300), Qt::white));
    // The button is released before the check below, so the pan must outlast the drag that made
    // it.
    QTest::mousePress(stage.label, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(stage.label, QPoint(599, 399));
    QTest::mouseRelease(stage.label, Qt::LeftButton, {}, QPoint(599, 399));
    stage.label->setGeometry(0, 0, 600, 400);
    QVERIFY(stage.label->panOffset() != QPoint());
    // Drag on until the picture has left the frame entirely.
    for (int i = 0; i < 3; ++i) {
        // Each round drags by (599, 399), more than the 500 × 290 frame in both directions.
        QTest::mousePress(stage.label, Qt::LeftButton, {}, QPoint(0, 0));
        QTest::mouseMove(stage.label, QPoint(599, 399));
        QTest::mouseRelease(stage.label, Qt::LeftButton, {}, QPoint(599, 399));
    }
    const QImage out(stage.label->clipImage());
    QCOMPARE(out.size(), QSize(1220, 708));
    // Two opposite corners and the centre show the background colour, so no part of the white
    // picture is left there.
    QCOMPARE(out.pixelColor(0, 0), QColor(QStringLiteral("#303030")));
    QCOMPARE(out.pixelColor(610, 354), QColor(QStringLiteral("#303030")));
    QCOMPARE(out.pixelColor(1219, 707), QColor(QStringLiteral("#303030")));
}

QTEST_MAIN(tst_ScreenSaver)
#include "tst_screensaver.moc"
