#include "pluginslotwidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

// The accessory control's action tile: elided title, tinted icon, centred background.
class tst_PluginSlotWidget : public QObject
{
    Q_OBJECT

private slots:
    void textElidesAndComesBack();
    void iconTint();
    void backgroundCentred();
    void pressesReachTheTarget();
};

namespace {
QPixmap solid(const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

class PressRecorder : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};
} // namespace

void tst_PluginSlotWidget::textElidesAndComesBack()
{
    PluginSlotWidget tile;
    tile.resize(156, 48);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    const QString longText = QStringLiteral("A rather long action title that cannot fit");
    tile.setText(longText);
    QCOMPARE(tile.text(), longText);
    QVERIFY(tile.shownText().endsWith(QChar(0x2026)));
    tile.resize(900, 48);
    QTRY_COMPARE(tile.shownText(), longText);
    tile.resize(156, 48);
    QTRY_VERIFY(tile.shownText().endsWith(QChar(0x2026)));
}

void tst_PluginSlotWidget::iconTint()
{
    PluginSlotWidget tile;
    QPixmap shape(8, 8);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.fillRect(0, 0, 4, 8, QColor(0, 0, 255));
    }
    tile.setIcon(shape, Qt::red);
    QImage shown = tile.icon().toImage();
    QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(6, 1).alpha(), 0);
    // An invalid colour keeps the red tint.
    tile.setIcon(shape, QColor());
    QCOMPARE(tile.icon().toImage().pixelColor(1, 1), QColor(Qt::red));
    // Transparent itself turns tinting off.
    tile.setIcon(shape, Qt::transparent);
    QCOMPARE(tile.icon().toImage().pixelColor(1, 1), QColor(0, 0, 255));
    tile.setIcon(QPixmap(), Qt::red);
    QVERIFY(tile.icon().isNull());
}

void tst_PluginSlotWidget::backgroundCentred()
{
    PluginSlotWidget tile;
    tile.resize(100, 60);
    // Wider than the tile: fills the width, bands above and below.
    tile.setBackgroundPixmap(solid(QSize(20, 6), Qt::green));
    const QImage image = tile.grab().toImage();
    QCOMPARE(image.pixelColor(50, 30), QColor(Qt::green));
    QCOMPARE(image.pixelColor(1, 30), QColor(Qt::green));
    QVERIFY(image.pixelColor(50, 5) != QColor(Qt::green));
    QVERIFY(image.pixelColor(50, 55) != QColor(Qt::green));
}

void tst_PluginSlotWidget::pressesReachTheTarget()
{
    PluginSlotWidget tile;
    tile.resize(156, 48);
    tile.setText(QStringLiteral("Title"));
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    PressRecorder recorder;
    tile.interactionTarget()->installEventFilter(&recorder);
    auto* icon = tile.findChild<QLabel*>(QStringLiteral("icon"));
    auto* text = tile.findChild<QLabel*>(QStringLiteral("text"));
    QVERIFY(icon && text);
    const QPoint onIcon = icon->mapTo(tile.interactionTarget(), icon->rect().center());
    const QPoint onText = text->mapTo(tile.interactionTarget(), text->rect().center());
    QTest::mouseClick(tile.window()->windowHandle(), Qt::LeftButton, {}, tile.interactionTarget()->mapTo(&tile, onIcon));
    QTest::mouseClick(tile.window()->windowHandle(), Qt::LeftButton, {}, tile.interactionTarget()->mapTo(&tile, onText));
    QCOMPARE(recorder.presses, 2);
}

QTEST_MAIN(tst_PluginSlotWidget)
#include "tst_pluginslotwidget.moc"
