// The desk clock kit's widgets: buttons, validated status widgets, the reorderable list and sliders.
#include "customslider.h"
#include "flowlayout.h"
#include "listwidget.h"
#include "savebutton.h"
#include "tvpushbutton.h"
#include "validatedinput.h"
#include "iconlabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>

// Qt Test runs the private slots in declared order, and a slot ending in _data fills the table of
// its namesake. Calls written as QSlider::value() or QSlider::setValue() reach the raw position
// beneath a slider's own conversion.
class TstTikoraWidgets : public QObject
{
    Q_OBJECT

private slots:
    void flowLayoutRows();
    void pushButtonLooks();
    void validatedStates_data();
    void validatedStates();
    void saveButtonRowMargins();
    void listMovesAndDropLine();
    void customSliderLabels();
    void stepSliderSkipsZero();
    void floatSliderRange();
    void floatSliderRejectsBadInput();
};

void TstTikoraWidgets::flowLayoutRows()
{
    FlowLayout empty(0, 12, 12);
    QCOMPARE(empty.heightForWidth(100), 0);
    QCOMPARE(empty.minimumSize(), QSize(-1, -1));
    FlowLayout padded(5, 12, 12);
    QCOMPARE(padded.heightForWidth(100), 10);

    QWidget host;
    auto *layout = new FlowLayout(&host, 0, 12, 12);
    QList<QWidget *> swatches;
    for (int i = 0; i < 5; ++i) {
        auto *swatch = new QWidget(&host);
        swatch->setFixedSize(32, 32);
        layout->addWidget(swatch);
        swatches << swatch;
    }
    QVERIFY(!layout->itemAt(-1));
    QVERIFY(!layout->takeAt(layout->count()));
    QCOMPARE(layout->count(), 5);
    layout->setGeometry(QRect(0, 0, 200, 100));
    // Items start 32 + 12 = 44 px apart. A fifth at x = 176 would end at 208, past the 200-px row,
    // so it wraps to x = 0, y = 32 + 12 = 44.
    const QList<int> xs{0, 44, 88, 132, 0};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(swatches[i]->geometry().topLeft(), QPoint(xs[i], i < 4 ? 0 : 44));
    QCOMPARE(layout->heightForWidth(200), 76);

    // Two 50-px items do not fit a 100-px row: its last pixel column is outside the row.
    QWidget narrow;
    auto *pair = new FlowLayout(&narrow, 0, 0, 0);
    auto *a = new QWidget(&narrow);
    auto *b = new QWidget(&narrow);
    a->setFixedSize(50, 10);
    b->setFixedSize(50, 10);
    pair->addWidget(a);
    pair->addWidget(b);
    pair->setGeometry(QRect(0, 0, 100, 50));
    QCOMPARE(b->geometry().topLeft(), QPoint(0, 10));
}

void TstTikoraWidgets::pushButtonLooks()
{
    TvPushButton button;
    QVERIFY(button.styleSheet().isEmpty());
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    button.initStyleV2();
    button.initStyleV3();
    QVERIFY(!button.styleSheet().contains(QLatin1String("#A6A6A6")));
    button.initStyleV5();
    // Showing a widget polishes it first, so any size rules in the style sheet have been applied
    // before the size is read.
    button.show();
    QCOMPARE(button.size(), QSize(32, 32));
    QCOMPARE(button.iconSize(), QSize(24, 24));

    SaveButton save;
    QCOMPARE(save.text(), QStringLiteral("保存"));
    QCOMPARE(save.height(), 32);
}

void TstTikoraWidgets::validatedStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    // The state travels as a plain int so that a row can also carry 3. An empty icon means none
    // may remain.
    QTest::newRow("error") << 2 << "bad" << ":/resource/images/alert.svg" << "bad";
    QTest::newRow("success") << 1 << "ok" << ":/resource/images/success.svg" << "ok";
    QTest::newRow("success without text") << 1 << "" << ":/resource/images/success.svg" << "";
    QTest::newRow("none ignores text") << 0 << "text" << "" << "";
    QTest::newRow("unknown ignores text") << 3 << "text" << "" << "";
}

void TstTikoraWidgets::validatedStates()
{
    QFETCH(int, state);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    ValidatedInput input;
    QCOMPARE(input.m_statusLabel->text(), QString());
    QCOMPARE(input.m_lineEdit->size(), QSize(320, 32));
    // Gives the label an earlier error to lose. On a fresh label, the rows that expect no text
    // would pass even if setStatus() did nothing.
    input.m_statusLabel->setStatus(ErrorStatus, QStringLiteral("previous"));
    input.setStatus(Status(state), message);
    QCOMPARE(input.m_statusLabel->iconPath(), icon);
    QCOMPARE(input.m_statusLabel->text(), text);
}

void TstTikoraWidgets::saveButtonRowMargins()
{
    ValidatedSaveButton row;
    row.showError(QStringLiteral("refused"));
    QCOMPARE(row.statusLabel()->text(), QStringLiteral("refused"));
    row.resetValidatedLabel();
    QVERIFY(row.statusLabel()->iconPath().isEmpty());
    QVERIFY(row.statusLabel()->text().isEmpty());
    row.showSuccess();
    QCOMPARE(row.statusLabel()->iconPath(), QStringLiteral(":/resource/images/success.svg"));
    const QMargins before = row.contentsMargins();
    row.setContentsMargins(0, 4, 0, 2);
    // Margins set on the row land on its inner layout, 4 px above and 2 px below. The widget's own
    // margins stay put, so row.contentsMargins() does not return what was just set.
    QCOMPARE(row.m_layout->contentsMargins(), QMargins(0, 4, 0, 2));
    QCOMPARE(row.contentsMargins(), before);
}

void TstTikoraWidgets::listMovesAndDropLine()
{
    ListWidget list;
    for (const char *name : {"a", "b", "c"}) {
        auto *item = new QListWidgetItem(QString::fromLatin1(name), &list);
        list.setItemWidget(item, new QLabel(QString::fromLatin1(name)));
    }
    QCOMPARE(list.dragDropMode(), QAbstractItemView::InternalMove);
    // The target is counted before the move, so 3 means behind the last item: a, b, c becomes b,
    // c, a. A target of 2 would give b, a, c.
    QVERIFY(list.model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
    QCOMPARE(list.item(0)->text(), QStringLiteral("b"));
    QCOMPARE(list.item(2)->text(), QStringLiteral("a"));
    list.seInternalMoveEnable(false);
    QCOMPARE(list.dragDropMode(), QAbstractItemView::NoDragDrop);

    // The drop indicator is a 1-px red line stopping 20 px short of the right edge.
    ItemViewProxyStyle style;
    QImage image(100, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOption option;
    // The bottom lies one above the top, which makes the rectangle 100 px wide and 0 px high, as
    // item views pass it for a drop between two rows. The last red column is 99 - 20 = 79.
    option.rect = QRect(QPoint(0, 5), QPoint(99, 4));
    style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, nullptr);
    painter.end();
    QCOMPARE(image.pixelColor(0, 5), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(79, 5), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(80, 5), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 6), QColor(Qt::white));
}

void TstTikoraWidgets::customSliderLabels()
{
    CustomSlider slider;
    slider.setRange(0, 100);
    slider.setRatio(100);
    slider.setValue(27);
    QCOMPARE(slider.popup()->text(), QStringLiteral("2700"));
    slider.setRatio(1);
    slider.showValuePercent(true);
    slider.setValue(50);
    QCOMPARE(slider.popup()->text(), QStringLiteral("50%"));

    CustomSlider empty;
    empty.setRange(5, 5);
    empty.setValue(5);
    // A range of a single value gives the label 0, not 5.
    QCOMPARE(empty.popup()->text(), QStringLiteral("0"));
}

void TstTikoraWidgets::stepSliderSkipsZero()
{
    CustomStepSlider slider;
    slider.setRange(-24, 25);
    QSignalSpy spy(&slider, &CustomStepSlider::valueChanged);
    slider.setValue(5);
    QCOMPARE(slider.value(), 5);
    slider.setValue(-3);
    // No raw position reads as 0: those above 0 stand for themselves, the others for one less. So
    // -3 sits at raw -2 and raw 0 reads as -1, while asking for 0 lands on raw 1.
    QCOMPARE(slider.QSlider::value(), -2);
    QCOMPARE(slider.value(), -3);
    slider.setValue(0);
    QCOMPARE(slider.QSlider::value(), 1);
    // Goes around the conversion to reach raw 0 itself. Popup and signal must both report -1, not
    // the raw number.
    slider.QSlider::setValue(0);
    QCOMPARE(slider.popup()->text(), QStringLiteral("-1"));
    QCOMPARE(spy.last().at(0).toInt(), -1);

    CustomStepSlider flat;
    flat.setRange(3, 3);
    // The range has already pulled the value to 3 before the spy is attached. Setting 3 again
    // changes nothing, so no signal is due.
    QSignalSpy flatSpy(&flat, &CustomStepSlider::valueChanged);
    flat.setValue(3);
    QCOMPARE(flatSpy.size(), 0);
}

void TstTikoraWidgets::floatSliderRange()
{
    FloatSlider slider;
    // Raw positions count steps: 100 steps of 0.1 reach from 0 to 10.0, and a page is a tenth of
    // them.
    QCOMPARE(slider.maximum(), 100);
    QCOMPARE(slider.pageStep(), 10);
    QCOMPARE(slider.precision(), 1);
    QCOMPARE(slider.floatValue(), 0.0);

    slider.setFloatStep(0.25);
    QCOMPARE(slider.precision(), 2);
    QCOMPARE(slider.maximum(), 40);
    QCOMPARE(slider.pageStep(), 4);
    slider.setFloatStep(0.3);
    // 10.0 / 0.3 leaves 33 whole steps, so the slider tops out at 33 * 0.3 = 9.9 and a request for
    // 12.0 stops there. QCOMPARE allows doubles a small tolerance, which absorbs the rounding in
    // that product.
    QCOMPARE(slider.maximum(), 33);
    slider.setFloatValue(12.0);
    QCOMPARE(slider.QSlider::value(), 33);
    QCOMPARE(slider.floatValue(), 9.9);
    slider.setFloatValue(-1.0);
    QCOMPARE(slider.QSlider::value(), 0);

    slider.setFloatStep(0.1);
    QSignalSpy spy(&slider, &FloatSlider::floatValueChanged);
    slider.setFloatValue(0.05);
    // 0.05 is half a step and rounds up to position 1, so the signal carries 0.1, not the value
    // asked for.
    QCOMPARE(slider.QSlider::value(), 1);
    QCOMPARE(spy.last().at(0).toDouble(), 0.1);

    slider.setFloatValue(2.5);
    QCOMPARE(slider.popup()->text(), QStringLiteral("2.5"));
    slider.setUint(QStringLiteral("s"));
    slider.updatePopup();
    QCOMPARE(slider.popup()->text(), QStringLiteral("2.5 s"));

    slider.setFloatMax(-5.0);
    // A negative maximum leaves only position 0, yet the page step does not drop below 1.
    QCOMPARE(slider.maximum(), 0);
    QCOMPARE(slider.pageStep(), 1);
}

void TstTikoraWidgets::floatSliderRejectsBadInput()
{
    FloatSlider slider;
    QSignalSpy stepSpy(&slider, &FloatSlider::floatStepChanged);
    // Each ignoreMessage() covers one message and must precede the call that logs it; the test
    // fails if the warning never comes. Below, 7 and -1 lie just outside the allowed precisions.
    QTest::ignoreMessage(QtWarningMsg, "FloatSlider: Step must be positive!");
    slider.setFloatStep(0);
    QTest::ignoreMessage(QtWarningMsg, "FloatSlider: Step must be positive!");
    slider.setFloatStep(-1);
    QTest::ignoreMessage(QtWarningMsg, "FloatSlider: Precision must be 0~6!");
    slider.setPrecision(7);
    QTest::ignoreMessage(QtWarningMsg, "FloatSlider: Precision must be 0~6!");
    slider.setPrecision(-1);
    QCOMPARE(stepSpy.size(), 0);
    QCOMPARE(slider.floatStep(), 0.1);
    QCOMPARE(slider.precision(), 1);
    QCOMPARE(slider.maximum(), 100);
}

QTEST_MAIN(TstTikoraWidgets)
#include "tst_tikorawidgets.moc"
