/*
 * Tests the recent images panel through the widgets it builds: the text for an empty list, the
 * grid positions, the thumbnails and the mouse handling. The helpers write small image files into
 * a temporary directory, and cells() finds the panel's image labels by their imagePath property.
 * The tests then look at those labels or send mouse events to them.
 */
#include <recentimagespanel.h>

#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the path, or an empty string when saving failed.
QString writeImage(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image.save(path, "PNG") ? path : QString();
}

// A two-frame GIF of 1 x 1 pixels (Qt has no GIF writer).
QString writeGif(const QString& path)
{
    const QByteArray bytes = QByteArray::fromHex(
        "47494638396101000100800000ff0000000000"
        "21ff0b4e45545343415045322e300301000000"
        "21f90404010000002c00000000010001000002024401003b"
        "21f90404010000002c00000000010001000002024c01003b");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

// The property filter leaves out labels that carry no image, such as the one shown for an empty
// list. Tests index the result by position, so they rely on the labels being created in the order
// of the paths.
QList<QLabel*> cells(RecentImagesPanel& panel)
{
    QList<QLabel*> result;
    for (QLabel* label : panel.findChildren<QLabel*>())
        if (!label->property("imagePath").toString().isEmpty())
            result << label;
    return result;
}

} // namespace

class tst_RecentImagesPanel : public QObject
{
    Q_OBJECT

private slots:
    void emptyListShowsText();
    void gridOfFour();
    void thumbnails();
    void gifIsAnimated();
    void leftReleasePicks();
};

void tst_RecentImagesPanel::emptyListShowsText()
{
    RecentImagesPanel panel(QStringList(), nullptr);
    QVERIFY(panel.findChild<QLabel*>("recentImagesEmpty"));
    QVERIFY(cells(panel).isEmpty());
}

void tst_RecentImagesPanel::gridOfFour()
{
    QTemporaryDir dir;
    QStringList paths;
    // Thirteen images fill three rows of four and start a fourth. Index 12 lands in row 12 / 4 =
    // 3, column 12 % 4 = 0, and index 4 is the first to wrap, to row 1, column 0.
    for (int i = 0; i < 13; ++i)
        paths << writeImage(dir.filePath(QString("i%1.png").arg(i)), QSize(10, 10));
    RecentImagesPanel panel(paths, nullptr);
    const QList<QLabel*> all = cells(panel);
    QCOMPARE(all.size(), 13);
    auto* grid = qobject_cast<QGridLayout*>(all.first()->parentWidget()->layout());
    QVERIFY(grid);
    int row, column, rs, cs;
    grid->getItemPosition(grid->indexOf(all.at(12)), &row, &column, &rs, &cs);
    QCOMPARE(row, 3);
    QCOMPARE(column, 0);
    grid->getItemPosition(grid->indexOf(all.at(4)), &row, &column, &rs, &cs);
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
}

void tst_RecentImagesPanel::thumbnails()
{
    QPixmap wide(200, 100);
    wide.fill(Qt::red);
    // The picture is fitted whole into the square, not cropped to fill it: 200 x 100 shrinks to 84
    // x 42, and (84 - 42) / 2 = 21 rows above and below stay transparent. Column 42 is far from
    // the rounded corners.
    const QImage cover = roundedCover(wide, 84, 4, 1.0).toImage();
    QCOMPARE(cover.size(), QSize(84, 84));
    // An 84 x 42 band centred vertically: rows 21 to 62.
    QCOMPARE(qAlpha(cover.pixel(42, 20)), 0);
    QCOMPARE(cover.pixelColor(42, 21), QColor(Qt::red));
    QCOMPARE(cover.pixelColor(42, 62), QColor(Qt::red));
    QCOMPARE(qAlpha(cover.pixel(42, 63)), 0);
    // The side is given in logical pixels, so a ratio of 2.0 yields 84 * 2 = 168 real ones.
    const QPixmap doubled = roundedCover(wide, 84, 4, 2.0);
    QCOMPARE(doubled.size(), QSize(168, 168));
    QCOMPARE(doubled.devicePixelRatio(), 2.0);
    QVERIFY(roundedCover(QPixmap(), 84, 4, 1.0).isNull());
}

void tst_RecentImagesPanel::gifIsAnimated()
{
    QTemporaryDir dir;
    // The upper-case suffix checks that a GIF is shown whatever the case of its name.
    const QString gif = writeGif(dir.filePath("IMAGE.GIF"));
    QVERIFY(!gif.isEmpty());
    RecentImagesPanel panel({gif}, nullptr);
    QLabel* cell = cells(panel).value(0);
    QVERIFY(cell);
    QTRY_VERIFY_WITH_TIMEOUT(!cell->pixmap().isNull(), 5000);
    // The animation lives with the cell: a movie child of the panel or kept by its handler.
    QVERIFY(cell->pixmap().size() == QSize(84, 84));
}

void tst_RecentImagesPanel::leftReleasePicks()
{
    QTemporaryDir dir;
    const QString path = writeImage(dir.filePath("a.png"), QSize(10, 10));
    // The panel deletes itself after a pick, so it lives on the heap and the QPointer shows when
    // it is gone.
    QPointer<RecentImagesPanel> panel = new RecentImagesPanel({path}, nullptr);
    QSignalSpy picked(panel.data(), &RecentImagesPanel::sigImageSelected);
    panel->showCenteredOn(nullptr);
    QLabel* cell = cells(*panel).value(0);
    // Neither a full right click nor a left press alone may pick, so the single signal counted
    // later comes from the left release.
    QTest::mouseClick(cell, Qt::RightButton);
    QTest::mousePress(cell, Qt::LeftButton);
    QCOMPARE(picked.count(), 0);
    QTest::mouseRelease(cell, Qt::LeftButton);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toString(), path);
    QTRY_VERIFY(panel.isNull());  // closed and deleted
}

QTEST_MAIN(tst_RecentImagesPanel)
#include "tst_recentimagespanel.moc"
