#include "hoverfadebuttons.h"

#include <QAbstractAnimation>
#include <QEasingCurve>
#include <QHoverEvent>
#include <QTest>

namespace {

void hover(QWidget *widget, QEvent::Type type)
{
    QHoverEvent event(type, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
    QCoreApplication::sendEvent(widget, &event);
}

QRgb centre(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

class tst_HoverFadeButtons : public QObject
{
    Q_OBJECT

private slots:
    void lerpColor_data();
    void lerpColor();
    void enterShowsHoverAtOnceLeaveFades();
    void checkedButtonGetsNoFill();
    void checkBoxOutlineOnlyWhenUncheckedAndHovered();
};

void tst_HoverFadeButtons::lerpColor_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<double>("t");
    QTest::addColumn<QColor>("expected");
    const QColor transparent(Qt::transparent);
    const QColor hoverColour(0x40, 0x42, 0x49);
    QTest::newRow("t 0") << transparent << hoverColour << 0.0 << transparent;
    QTest::newRow("t 1 alpha included") << transparent << hoverColour << 1.0 << hoverColour;
    QTest::newRow("half") << QColor(0, 0, 0, 0) << QColor(200, 100, 50, 255) << 0.5 << QColor(100, 50, 25, 128);
}

void tst_HoverFadeButtons::lerpColor()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(double, t);
    QFETCH(QColor, expected);
    const QColor mixed = ::lerpColor(from, to, t);
    QVERIFY2(qAbs(mixed.red() - expected.red()) <= 1 && qAbs(mixed.green() - expected.green()) <= 1
                 && qAbs(mixed.blue() - expected.blue()) <= 1 && qAbs(mixed.alpha() - expected.alpha()) <= 1,
             qPrintable(mixed.name(QColor::HexArgb)));
}

void tst_HoverFadeButtons::enterShowsHoverAtOnceLeaveFades()
{
    HoverFadeToolButton button;
    button.setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
    button.setBaseColor(QColor(0x31, 0x33, 0x38));
    button.setGeometry(400, 400, 40, 40); // away from the cursor: only the test's events hover it
    button.show();
    QVERIFY(button.testAttribute(Qt::WA_Hover));
    QCOMPARE(centre(&button), QColor(0x31, 0x33, 0x38).rgb());

    hover(&button, QEvent::HoverEnter);
    QCOMPARE(button.hoverValue(), 1.0);
    QCOMPARE(centre(&button), QColor(0x40, 0x42, 0x49).rgb());

    hover(&button, QEvent::HoverLeave);
    QCOMPARE(button.fadeAnimation()->duration(), 300);
    QCOMPARE(button.fadeAnimation()->easingCurve().type(), QEasingCurve::OutCubic);
    QCOMPARE(button.fadeAnimation()->state(), QAbstractAnimation::Running);
    QTRY_VERIFY2(button.hoverValue() > 0.0 && button.hoverValue() < 1.0, qPrintable(QString::number(button.hoverValue()) + " " + QString::number(button.fadeAnimation()->currentTime())));

    // Coming back during the fade jumps to the full hover colour.
    hover(&button, QEvent::HoverEnter);
    QCOMPARE(button.hoverValue(), 1.0);
    QCOMPARE(button.fadeAnimation()->state(), QAbstractAnimation::Stopped);

    hover(&button, QEvent::HoverLeave);
    QTRY_COMPARE_WITH_TIMEOUT(button.fadeAnimation()->state(), QAbstractAnimation::Stopped, 10000);
    QCOMPARE(button.hoverValue(), 0.0);
    QCOMPARE(centre(&button), QColor(0x31, 0x33, 0x38).rgb());
}

void tst_HoverFadeButtons::checkedButtonGetsNoFill()
{
    HoverFadePushButton button(QString(), nullptr);
    button.setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"
                                        "QPushButton:checked { background: #00ffe6; }"));
    button.setCheckable(true);
    button.setChecked(true);
    button.resize(40, 40);
    button.show();
    hover(&button, QEvent::HoverEnter);
    QCOMPARE(button.currentFill(), QColor(Qt::transparent));
    QCOMPARE(centre(&button), QColor(0x00, 0xff, 0xe6).rgb());

    // Unchecked while hovered: the fill at the current hover value.
    button.setChecked(false);
    QCOMPARE(centre(&button), QColor(0x40, 0x42, 0x49).rgb());
}

void tst_HoverFadeButtons::checkBoxOutlineOnlyWhenUncheckedAndHovered()
{
    const QString style = QStringLiteral("QCheckBox { color: #FFFFFF; spacing: 8px; }"
                                         "QCheckBox::indicator { width: 20px; height: 20px; }");
    HoverFadeCheckBox box(QStringLiteral("L/R"));
    QCheckBox plain(QStringLiteral("L/R"));
    for (QCheckBox *each : {static_cast<QCheckBox *>(&box), &plain}) {
        each->setStyleSheet(style);
        each->resize(120, 32);
        each->show();
    }
    QVERIFY(!box.outlineColor().isValid());
    QCOMPARE(box.grab().toImage(), plain.grab().toImage());

    hover(&box, QEvent::HoverEnter);
    QCOMPARE(box.outlineColor(), QColor(0x00, 0xff, 0xe6));
    QVERIFY(box.grab().toImage() != plain.grab().toImage());

    box.setChecked(true);
    plain.setChecked(true);
    QVERIFY(!box.outlineColor().isValid());
    QCOMPARE(box.grab().toImage(), plain.grab().toImage());
}

QTEST_MAIN(tst_HoverFadeButtons)
#include "tst_hoverfadebuttons.moc"
