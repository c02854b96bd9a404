#include "settingsalignselector.h"
#include "settingscolorswatch.h"
#include "settingsdropdown.h"
#include "settingsslider.h"
#include "settingsswitch.h"
#include "settingstextblock.h"
#include "settingstextbutton.h"

#include <QApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

class tst_SettingsWidgetKit : public QObject
{
    Q_OBJECT

private slots:
    void textBlockSubtitleAndWidth();
    void switchShowsValuesSilently();
    void sliderFromPointer_data();
    void sliderFromPointer();
    void sliderRangeAndValue();
    void alignSelector();
    void colorSwatch();
    void textButtonGroupsIconAndText();
    void dropdownEntries();
    void dropdownPopupChoosesAndCloses();
    void dropdownPopupPlacement();
};

void tst_SettingsWidgetKit::textBlockSubtitleAndWidth()
{
    SettingsTextBlock block(QStringLiteral("Short"), QString());
    QVERIFY(!block.hasSubtitleLabel());
    QSignalSpy changed(&block, &SettingsTextBlock::textChanged);
    block.setSubtitle(QString());
    QVERIFY(!block.hasSubtitleLabel());
    QCOMPARE(changed.count(), 0);

    block.setSubtitle(QStringLiteral("below"));
    QVERIFY(block.hasSubtitleLabel());
    QVERIFY(block.subtitleShown());
    QCOMPARE(changed.count(), 1);
    block.setSubtitle(QString());
    QVERIFY(!block.subtitleShown());
    QCOMPARE(changed.count(), 2);
    block.setSubtitle(QString());
    QCOMPARE(changed.count(), 2);

    block.setTitle(QStringLiteral("Other"));
    block.setTitle(QStringLiteral("Other"));
    QCOMPARE(changed.count(), 3);

    const int shortWidth = block.naturalTextWidth();
    QVERIFY(shortWidth > 0 && shortWidth < SettingsTextBlock::MaxWidth);
    QCOMPARE(block.sizeHint().width(), shortWidth);
    block.setTitle(QStringLiteral("word ").repeated(80).trimmed());
    QCOMPARE(block.naturalTextWidth(), int(SettingsTextBlock::MaxWidth));
    // Wrapped text grows in height at a narrow width.
    QVERIFY(block.heightForWidth(100) > block.heightForWidth(SettingsTextBlock::MaxWidth));
}

void tst_SettingsWidgetKit::switchShowsValuesSilently()
{
    SettingsSwitch sw;
    QSignalSpy toggled(&sw, &QAbstractButton::toggled);
    sw.setInitialChecked(true);
    QVERIFY(sw.isChecked());
    QCOMPARE(sw.knobPos(), 1.0);
    QCOMPARE(toggled.count(), 0);

    sw.click();
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    QCOMPARE(sw.animation()->duration(), 150);
    QTRY_COMPARE_WITH_TIMEOUT(sw.knobPos(), 0.0, 5000);
}

void tst_SettingsWidgetKit::sliderFromPointer_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("left end") << 7 << 0;
    QTest::newRow("right end") << 281 << 100;
    QTest::newRow("middle") << 144 << 50;
    QTest::newRow("left of the track") << 0 << 0;
    QTest::newRow("right of the track") << 300 << 100;
}

void tst_SettingsWidgetKit::sliderFromPointer()
{
    QFETCH(int, x);
    QFETCH(int, expected);
    SettingsSlider slider;
    slider.setRange(0, 100);
    slider.setValue(expected == 50 ? 0 : 50);
    QSignalSpy changed(&slider, &SettingsSlider::valueChanged);
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, 16));
    QCOMPARE(slider.value(), expected);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(slider.trackRect(), QRect(0, 14, 288, 4));
}

void tst_SettingsWidgetKit::sliderRangeAndValue()
{
    SettingsSlider slider;
    QSignalSpy changed(&slider, &SettingsSlider::valueChanged);
    slider.setRange(10, 5);
    QCOMPARE(slider.minimum(), 10);
    QCOMPARE(slider.maximum(), 10);
    QCOMPARE(slider.value(), 10);
    QCOMPARE(changed.count(), 1);
    slider.setValue(10);
    QCOMPARE(changed.count(), 1);
    slider.setRange(0, 100);
    slider.setValue(250);
    QCOMPARE(slider.value(), 100);
    slider.applyValue(250);
    QCOMPARE(slider.value(), 250);
    slider.setValueVisible(false);
    QCOMPARE(slider.trackRect().width(), 320);
}

void tst_SettingsWidgetKit::alignSelector()
{
    SettingsAlignSelector selector;
    QSignalSpy changed(&selector, &SettingsAlignSelector::alignChanged);
    selector.setAlign(QStringLiteral("top"));
    QCOMPARE(selector.align(), QStringLiteral("top"));
    QVERIFY(selector.buttons().at(2)->isChecked());
    selector.setAlign(QStringLiteral("middle"));
    QCOMPARE(selector.align(), QStringLiteral("bottom"));
    QVERIFY(selector.buttons().at(0)->isChecked());
    QCOMPARE(changed.count(), 0);

    selector.buttons().at(0)->click();
    QCOMPARE(changed.count(), 0);
    selector.buttons().at(1)->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("center"));
}

void tst_SettingsWidgetKit::colorSwatch()
{
    SettingsColorSwatch swatch;
    QSignalSpy changed(&swatch, &SettingsColorSwatch::colorChanged);
    swatch.setColor(QColor(Qt::red), false);
    QCOMPARE(swatch.color(), QColor(Qt::red));
    QCOMPARE(changed.count(), 0);
    swatch.setColor(QColor(Qt::red), true);
    swatch.setColor(QColor(), true);
    QCOMPARE(changed.count(), 0);
    swatch.setColor(QColor(Qt::blue), true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(Qt::blue));
}

void tst_SettingsWidgetKit::textButtonGroupsIconAndText()
{
    SettingsTextButton both;
    both.setText(QStringLiteral("Copy"));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    both.setIcon(QIcon(pixmap));
    both.setIconSize(QSize(16, 16));
    both.resize(200, 32);
    QCOMPARE(both.textLeft() - both.iconLeft(), 16 + 8);
    QVERIFY(both.sizeHint().width() >= 16 + 8 + both.fontMetrics().horizontalAdvance(both.text()));

    SettingsTextButton textOnly;
    textOnly.setText(QStringLiteral("Copy"));
    textOnly.resize(200, 32);
    QCOMPARE(textOnly.iconLeft(), -1);
    // Alone, the text is centred in the contents without a gap.
    const int textWidth = textOnly.fontMetrics().horizontalAdvance(textOnly.text());
    QVERIFY(qAbs((textOnly.textLeft() + textWidth / 2) - 100) <= 12);
}

void tst_SettingsWidgetKit::dropdownEntries()
{
    SettingsDropdown box;
    QSignalSpy changed(&box, &SettingsDropdown::currentIndexChanged);
    QCOMPARE(box.currentIndex(), -1);
    QVERIFY(box.currentText().isEmpty());
    box.openPopup();
    QVERIFY(!box.isPopupOpen());
    QVERIFY(!box.popup());

    box.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentText(), QStringLiteral("a"));
    box.setCurrentIndex(0);
    box.setCurrentIndex(-1);
    box.setCurrentIndex(3);
    QCOMPARE(changed.count(), 0);
    box.setCurrentIndex(2);
    QCOMPARE(changed.count(), 1);
    box.setItems({});
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(changed.count(), 1);
}

void tst_SettingsWidgetKit::dropdownPopupChoosesAndCloses()
{
    QWidget window;
    auto *box = new SettingsDropdown(&window);
    box->setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(box, &SettingsDropdown::currentIndexChanged);

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isPopupOpen());
    QVERIFY(box->popup()->isVisible());
    QCOMPARE(box->popup()->entries().size(), 3);
    // Releasing on the current entry only closes the popup.
    QTest::mouseRelease(box->popup()->entries().at(0), Qt::LeftButton);
    QVERIFY(!box->popup()->isVisible());
    QVERIFY(!box->isPopupOpen());
    QCOMPARE(changed.count(), 0);

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isPopupOpen());
    QTest::mouseRelease(box->popup()->entries().at(1), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box->currentIndex(), 1);
    QVERIFY(!box->isPopupOpen());

    // Escape closes; a second click on the box closes an open popup.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box->popup(), Qt::Key_Escape);
    QVERIFY(!box->isPopupOpen());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isPopupOpen());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isPopupOpen());
    QCOMPARE(changed.count(), 1);

    // The popup is a top-level window of its own; it goes after its drop-down.
    QPointer<SettingsDropdownPopup> popup = box->popup();
    delete box;
    QTRY_VERIFY(!popup);
}

void tst_SettingsWidgetKit::dropdownPopupPlacement()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QList<QString> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(QString::number(i));

    struct Case {
        const char *name;
        int y;
        bool expectAbove;
    };
    const Case cases[] = {
        {"room below", available.top() + 10, false},
        {"no room below", available.bottom() - 40, true},
    };
    for (const Case &c : cases) {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(available.left() + 10, c.y, 220, 32);
        auto *box = new SettingsDropdown(&window);
        box->setItems(twelve);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->openPopup();
        QCOMPARE(box->popup()->height(), 394);
        const int boxTop = box->mapToGlobal(QPoint(0, 0)).y();
        if (c.expectAbove)
            QCOMPARE(box->popup()->y(), boxTop - 394 - 4);
        else
            QCOMPARE(box->popup()->y(), boxTop + 32 + 4);
        box->popup()->hide();
    }
}

QTEST_MAIN(tst_SettingsWidgetKit)
#include "tst_settingswidgetkit.moc"
