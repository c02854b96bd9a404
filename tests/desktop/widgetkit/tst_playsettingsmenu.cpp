/*
 * Drives both play-settings menus through their public calls and through simulated mouse clicks.
 * The first menu's tests cover the height that follows the visible items, then the circle, capsule
 * and expanded states. The second menu's test covers folding, where a mask limits the widget to
 * its bar except while it is open or moving. State changes are checked at once, and animated
 * values are waited for with the QTRY macros.
 */
#include "playsettingsmenu.h"
#include "playsettingsmenuv2.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// An item's position here is its id: the tests use 2 for Firmware and 4 for Denoise.
const QList<QString> kItems = {QStringLiteral("Tutorial"), QStringLiteral("Mic"), QStringLiteral("Firmware"),
                               QStringLiteral("Sleep"), QStringLiteral("Denoise"), QStringLiteral("Light")};

QList<PlaySettingsItem> rows(int n)
{
    QList<PlaySettingsItem> list;
    for (int i = 0; i < n; ++i)
        list.append({QStringLiteral("Row %1").arg(i), QStringLiteral(":/playsettingsmenu2/icon_tutorial.svg")});
    return list;
}
}

class tst_PlaySettingsMenu : public QObject
{
    Q_OBJECT
private slots:
    void sizeFollowsVisibleItems();
    void circleCapsuleAndItemClicks();
    void v2FoldsAndMasks();
};

void tst_PlaySettingsMenu::sizeFollowsVisibleItems()
{
    PlaySettingsMenu empty({}, nullptr);
    // With no items only the 52 px base height is left.
    QCOMPARE(empty.size(), QSize(240, 52));

    PlaySettingsMenu menu(kItems, nullptr);
    QCOMPARE(menu.size(), QSize(240, 34 * 6 + 52));
    // Only one item stays hidden: hiding 3 after 2 brings 2 back, so five rows remain and the
    // height is 34 * 5 + 52 = 222.
    menu.setItemVisible(2, false);
    menu.setItemVisible(3, false);
    QCOMPARE(menu.visibleItems(), (QList<int>{0, 1, 2, 4, 5}));
    QCOMPARE(menu.rowOfItem(3), -1);
    QCOMPARE(menu.size(), QSize(240, 34 * 5 + 52));
    menu.setItemRedDot(3, true);
    QVERIFY(menu.hasAnyRedDot()); // a hidden item's dot still marks the button
    menu.setItemRedDot(17, true); // out of range: ignored
    // Showing item 0, which was never hidden, is expected to bring item 3 back as well, giving six
    // rows again.
    menu.setItemVisible(0, true);
    QCOMPARE(menu.visibleItems().size(), 6);
}

void tst_PlaySettingsMenu::circleCapsuleAndItemClicks()
{
    PlaySettingsMenu menu(kItems, nullptr);
    menu.show();
    QTRY_VERIFY(menu.isVisible());
    // The button is taken as the bottom 36 px, so top + 18 is its vertical middle and x = 18 the
    // centre of the circle.
    const int top = menu.height() - 36;

    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(200, top + 18)); // outside the circle
    QCOMPARE(menu.state(), int(PlaySettingsMenu::Circle));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(18, top + 18));
    QCOMPARE(menu.state(), int(PlaySettingsMenu::Capsule));
    // The state switches with the click, but the shape is animated and needs waiting for.
    QTRY_COMPARE(menu.buttonShapeProgress(), 1.0);

    menu.startExpandAnimation();
    QCOMPARE(menu.state(), int(PlaySettingsMenu::Expanded));
    QTRY_COMPARE(menu.menuOpacity(), 1.0);

    QSignalSpy firmware(&menu, &PlaySettingsMenu::firmwareClicked);
    QSignalSpy denoise(&menu, &PlaySettingsMenu::denoiseClicked);
    QSignalSpy light(&menu, &PlaySettingsMenu::lightModeClicked);
    // No item is hidden, so rows and ids match here and row 2 is Firmware.
    const QRectF text = menu.menuItemTextRectAtRow(2);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, text.center().toPoint());
    QCOMPARE(firmware.count(), 1);
    QCOMPARE(menu.state(), int(PlaySettingsMenu::Expanded)); // the list stays open
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.menuItemTextRectAtRow(4).center().toPoint());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.menuItemTextRectAtRow(5).center().toPoint());
    QCOMPARE(denoise.count(), 1); // id 4 is the noise-reduction item
    QCOMPARE(light.count(), 1);
    // The point is level with the Firmware text but right of it, so only the text itself may
    // react.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(230, int(text.center().y()))); // free part
    QCOMPARE(firmware.count(), 1);

    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.arrowRect().center().toPoint());
    QCOMPARE(menu.state(), int(PlaySettingsMenu::Circle));
    // Closing is expected to drop the opacity at once, hence no waiting here.
    QCOMPARE(menu.menuOpacity(), 0.0);
}

void tst_PlaySettingsMenu::v2FoldsAndMasks()
{
    PlaySettingsMenuV2 none({}, nullptr);
    QCOMPARE(none.size(), QSize(240, 52));

    PlaySettingsMenuV2 menu(rows(6), nullptr);
    QCOMPARE(menu.size(), QSize(240, 52 * 6 + 52));
    menu.show();
    QTRY_VERIFY(menu.isVisible());
    // When folded, only the bar belongs to the widget, so clicks above it reach whatever lies
    // behind.
    QCOMPARE(menu.mask(), QRegion(menu.barRect()));
    menu.setItemRedDot(5, true);

    QSignalSpy tutorial(&menu, &PlaySettingsMenuV2::tutorialClicked);
    menu.setExpanded(true);
    // An empty region means no mask at all, so the whole widget is usable while the rows unfold.
    QVERIFY(menu.mask().isEmpty());
    QVERIFY(menu.isAnimating());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.rowRect(0).center()); // swallowed mid-unfold
    QCOMPARE(tutorial.count(), 0);
    QTRY_COMPARE(menu.popupProgress(), 1.0);
    // Clicks are swallowed while the animation runs, so the next one must wait for its end.
    QTRY_VERIFY(!menu.isAnimating());

    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.rowRect(0).center());
    QCOMPARE(tutorial.count(), 1);
    QVERIFY(!menu.isExpanded());
    QVERIFY(menu.mask().isEmpty()); // the mask returns only once the fold has ended
    QTRY_COMPARE(menu.popupProgress(), 0.0);
    QTRY_COMPARE(menu.mask(), QRegion(menu.barRect()));

    menu.setExpanded(true);
    QTRY_VERIFY(!menu.isAnimating());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.rowRect(5).center()); // no signal, folds
    QVERIFY(!menu.isExpanded());
    QCOMPARE(tutorial.count(), 1);
}

QTEST_MAIN(tst_PlaySettingsMenu)
#include "tst_playsettingsmenu.moc"
