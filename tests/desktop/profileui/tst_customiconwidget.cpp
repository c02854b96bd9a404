// The icon editor, its cropping view and slider, the preset name dialog and the corner overlay.
#include "customiconwidget.h"
#include "edittextdialog.h"
#include "roundwidget.h"
#include "tvimagelabel.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString writePng(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}
} // namespace

class tst_CustomIconWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fittingZoomAndPanLimits();
    void zoomClampAndSignals();
    void disabledInteractionPassesEvents();
    void sliderJumpsToClick();
    void squareSaveIsRoundedPng();
    void wideSaveKeepsGrabSize();
    void cannotSaveWithoutPicture();
    void gifModeAndProcessing();
    void sizeBounds();
    void nameDialogLengthTable_data();
    void nameDialogLengthTable();
    void cornerOverlay();

private:
    QTemporaryDir m_root;
};

void tst_CustomIconWidget::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
}

void tst_CustomIconWidget::fittingZoomAndPanLimits()
{
    TvImageLabel label;
    label.setFixedSize(288, 288);
    QPixmap wide(400, 200);
    wide.fill(Qt::red);
    label.setImage(wide);
    QCOMPARE(label.fitSize(), QSize(288, 144));
    label.setZoomValue(2.0);
    label.show();
    // Drag far down-right: offsets stop at half the growth over the fitted size.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&label, QPoint(280, 280));
    QCOMPARE(label.offset(), QPoint(144, 72));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(280, 280));

    QSignalSpy grabs(&label, &TvImageLabel::sigCurrentImage);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&label, QPoint(100, 300));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(100, 300));
    QTRY_VERIFY(!grabs.isEmpty());
    const QImage view = grabs.last().first().value<QPixmap>().toImage();
    QCOMPARE(label.offset().y(), 72);
    QCOMPARE(view.pixelColor(144, 40).alpha(), 0); // the top 72 rows stay transparent
    QCOMPARE(view.pixelColor(144, 150), QColor(Qt::red));

    // At zoom 1 any drag forces the offsets back to 0.
    label.setZoomValue(1.0);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&label, QPoint(150, 150));
    QCOMPARE(label.offset(), QPoint(0, 0));
}

void tst_CustomIconWidget::zoomClampAndSignals()
{
    TvImageLabel label;
    label.setFixedSize(100, 100);
    QPixmap square(50, 50);
    square.fill(Qt::blue);
    label.setImage(square);
    QSignalSpy zoom(&label, &TvImageLabel::sigCurrentZoomValue);
    QSignalSpy grabs(&label, &TvImageLabel::sigCurrentImage);
    QTRY_COMPARE(grabs.count(), 1);
    label.setZoomValue(0.5);
    QCOMPARE(label.zoom(), 1.0);
    QCOMPARE(zoom.count(), 0); // unchanged: no signal, no grab
    label.setZoom(25);
    QCOMPARE(label.zoom(), 2.5);
    QCOMPARE(zoom.last().first().toDouble(), 25.0);
    label.setZoomValue(12);
    QCOMPARE(label.zoom(), 10.0);
    QTRY_COMPARE(grabs.count(), 3);
    // A wheel step without a vertical delta zooms out.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&label, &wheel);
    QVERIFY(qAbs(label.zoom() - 9.9) < 1e-9);

    TvImageLabel empty;
    empty.resize(0, 10);
    QSignalSpy none(&empty, &TvImageLabel::sigCurrentImage);
    empty.grabCurrentView();
    QCOMPARE(none.count(), 0);
}

void tst_CustomIconWidget::disabledInteractionPassesEvents()
{
    TvImageLabel label;
    label.setFixedSize(100, 100);
    label.setInteractionEnabled(false);
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&label, &wheel);
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(label.zoom(), 1.0);
}

void tst_CustomIconWidget::sliderJumpsToClick()
{
    TvSlider slider(Qt::Horizontal);
    slider.setRange(10, 100);
    slider.setValue(10);
    slider.setFixedSize(290, 24);
    slider.show();
    QSignalSpy moved(&slider, &QSlider::sliderMoved);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(145, 12));
    QCOMPARE(slider.value(), 55);
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().first().toInt(), 55);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(145, 12));
    slider.adjustHandleToStartPosition();
    QCOMPARE(slider.value(), 10);
}

void tst_CustomIconWidget::squareSaveIsRoundedPng()
{
    CustomIconWidget editor;
    const QString file = writePng(m_root.filePath(QStringLiteral("square.png")), QSize(300, 300), Qt::green);
    editor.setImage(file);
    QTRY_VERIFY(!editor.previewLabel()->pixmap().isNull());
    QSignalSpy saved(&editor, &CustomIconWidget::sigSaveImage);
    editor.saveButton()->click();
    QCOMPARE(saved.count(), 1);
    const QString path = saved.first().first().toString();
    QCOMPARE(path, CustomIconWidget::saveFilePath());
    QVERIFY(path.startsWith(m_root.filePath(QStringLiteral("data"))));
    const QImage png(path);
    QCOMPARE(png.size(), QSize(196, 196));
    QVERIFY(png.hasAlphaChannel());
    QCOMPARE(png.pixelColor(0, 0).alpha(), 0);         // rounded corner
    QCOMPARE(png.pixelColor(98, 98), QColor(Qt::green)); // the picture
    QCOMPARE(png.pixelColor(98, 1).alpha(), 255);

    // A second save replaces the same file.
    const QString other = writePng(m_root.filePath(QStringLiteral("red.png")), QSize(300, 300), Qt::red);
    editor.setImage(other);
    QTRY_COMPARE(editor.previewLabel()->pixmap().toImage().pixelColor(144, 144), QColor(Qt::red));
    editor.saveButton()->click();
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.last().first().toString(), path);
    QCOMPARE(QImage(path).pixelColor(98, 98), QColor(Qt::red));
}

void tst_CustomIconWidget::wideSaveKeepsGrabSize()
{
    CustomIconWidget editor;
    editor.setType(CustomIconWidget::SmallWindowImage);
    QCOMPARE(editor.size(), QSize(932, 552));
    QCOMPARE(editor.imageLabel()->cornerRadius(), 20);
    QPixmap wide(904, 392);
    wide.fill(Qt::cyan);
    editor.setImage(wide);
    QTRY_VERIFY(!editor.previewLabel()->pixmap().isNull());
    QSignalSpy saved(&editor, &CustomIconWidget::sigSaveImage);
    editor.saveButton()->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(QImage(saved.first().first().toString()).size(), QSize(452, 196));
}

void tst_CustomIconWidget::cannotSaveWithoutPicture()
{
    CustomIconWidget editor;
    QFile::remove(CustomIconWidget::saveFilePath());
    QSignalSpy saved(&editor, &CustomIconWidget::sigSaveImage);
    editor.show();
    QVERIFY(!editor.saveButton()->isEnabled());
    // A file that cannot be decoded leaves the view empty: still nothing to save.
    const QString junk = m_root.filePath(QStringLiteral("junk.png"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    editor.setImage(junk);
    QVERIFY(!editor.saveButton()->isEnabled());
    QMetaObject::invokeMethod(&editor, "onSave");
    QCOMPARE(saved.count(), 0);
    QVERIFY(editor.isVisible());
    QVERIFY(!QFile::exists(CustomIconWidget::saveFilePath()));
}

void tst_CustomIconWidget::gifModeAndProcessing()
{
    CustomIconWidget editor;
    const QString gif = m_root.filePath(QStringLiteral("anim.GIF"));
    QFile::copy(writePng(m_root.filePath(QStringLiteral("g.png")), QSize(20, 20), Qt::red), gif);
    editor.setImage(gif);
    QVERIFY(editor.isGif());
    QVERIFY(!editor.slider()->isEnabled());
    QVERIFY(!editor.imageLabel()->interactionEnabled());
    QSignalSpy saved(&editor, &CustomIconWidget::sigSaveImage);
    QFile::remove(CustomIconWidget::saveFilePath());
    editor.saveButton()->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().first().toString(), gif); // the GIF is passed on, no PNG written
    QVERIFY(!QFile::exists(CustomIconWidget::saveFilePath()));

    const QString notGif = writePng(m_root.filePath(QStringLiteral("x.gif.png")), QSize(20, 20), Qt::red);
    editor.setImage(notGif);
    QVERIFY(!editor.isGif());

    editor.setGifProcessing(true);
    QVERIFY(!editor.saveButton()->isEnabled());
    QMetaObject::invokeMethod(&editor, "onSave");
    QCOMPARE(saved.count(), 1);
    editor.setImage(gif);
    editor.setGifProcessing(false);
    QVERIFY(editor.saveButton()->isEnabled());
    QVERIFY(!editor.slider()->isEnabled());
}

void tst_CustomIconWidget::sizeBounds()
{
    CustomIconWidget editor;
    auto fileOf = [this](qint64 size) {
        const QString path = m_root.filePath(QStringLiteral("size%1.bin").arg(size));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.resize(size);
        return path;
    };
    QVERIFY(editor.pixmapSizeIsValid(fileOf(307199)));
    QVERIFY(!editor.pixmapSizeIsValid(fileOf(307200)));
    editor.setType(CustomIconWidget::SmallWindowImage);
    QVERIFY(editor.pixmapSizeIsValid(fileOf(307200)));
    QVERIFY(!editor.pixmapSizeIsValid(fileOf(512000)));
}

void tst_CustomIconWidget::nameDialogLengthTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("20 Chinese") << QString(20, QChar(0x9884)) << true;
    QTest::newRow("21 Chinese") << QString(21, QChar(0x9884)) << false;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("spaces count") << QStringLiteral("  ") + QString(19, QLatin1Char('a')) << false;
    QTest::newRow("10 emoji") << QStringLiteral("😀").repeated(10) << true;
    QTest::newRow("11 emoji") << QStringLiteral("😀").repeated(11) << false;
}

void tst_CustomIconWidget::nameDialogLengthTable()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    EditTextDialog dialog;
    dialog.show();
    dialog.setText(text);
    QCOMPARE(dialog.tipLabel()->isVisible(), !accepted);
    QPushButton* ok = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == EditTextDialog::tr("确定"))
            ok = button;
    }
    QVERIFY(ok);
    ok->click();
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.getText(), text);
}

void tst_CustomIconWidget::cornerOverlay()
{
    RoundWidget corners(nullptr, QColor(0x25, 0x26, 0x29));
    corners.resize(40, 40);
    QSignalSpy changed(&corners, &RoundWidget::borderRadiusChanged);
    corners.setBorderRadius(8);
    QCOMPARE(changed.count(), 0);
    corners.setBorderRadius(12);
    QCOMPARE(changed.count(), 1);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    corners.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(1, 1), QColor(0x25, 0x26, 0x29));
    QCOMPARE(image.pixelColor(20, 20).alpha(), 0);

    RoundWidget plain;
    plain.resize(40, 40);
    QImage clear(40, 40, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    plain.render(&clear, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(clear.pixelColor(1, 1).alpha(), 0);
}

QTEST_MAIN(tst_CustomIconWidget)
#include "tst_customiconwidget.moc"
