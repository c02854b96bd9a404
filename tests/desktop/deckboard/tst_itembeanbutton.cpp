/*
 * Exercises a key tile through its public calls and simulated mouse presses, then reads the
 * outcome from the tile's form, its checked flag and signal spies. Records come from record(),
 * which fills them in memory, and a tile picks up their changes through the signals they emit.
 * SelectedButton is one shared instance that outlives a test, so cleanup() empties it after each
 * one; otherwise a test would start with the previous test's selection.
 */
#include "itembeanbutton.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "outlinelabel.h"
#include "roundedgiflabel.h"
#include "ui_itembeanview.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
// Each title becomes one state, so {"off", "on"} gives states 0 and 1, and an empty list gives a
// record without states.
QSharedPointer<ItemBeanProfile> record(const QString& action, const QStringList& titles)
{
    QSharedPointer<ItemBeanProfile> r(new ItemBeanProfile(nullptr));
    r->m_actionUuid = action;
    // An instance id goes with an action; an empty record carries neither.
    r->m_actionId = action.isEmpty() ? QString() : ItemBeanCommonUtils::createUuidWithoutBraces();
    QJsonArray states;
    for (const QString& t : titles)
        states.append(QJsonObject{{"Text", t}});
    r->m_viewParam = states;
    // value(0) yields an empty string for an empty list, where at(0) would assert.
    r->m_title = titles.value(0);
    return r;
}

// Counts what a binding runs.
class CountingButton : public ItemBeanButton
{
public:
    using ItemBeanButton::ItemBeanButton;
    // Counts without forwarding to the base, so the base refresh does not run for this class;
    // updateIcon() below does forward.
    void updateWidget() override { ++widgetUpdates; }
    void updateIcon(int state) override
    {
        ++iconUpdates;
        ItemBeanButton::updateIcon(state);
    }
    int widgetUpdates = 0;
    int iconUpdates = 0;
};

QString title(ItemBeanView& tile)
{
    return tile.form()->text->text();
}

// The outline is the label's own flag, separate from isChecked(), so the tests check both.
bool outlined(ItemBeanView& tile)
{
    return tile.form()->text->isSelected();
}

void press(QWidget& w, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&w, button, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&w, button, Qt::NoModifier, QPoint(5, 5));
}
}  // namespace

// The key tile: what it shows for its record, how it follows the record, and the one selection
// shared by every tile.
class tst_ItemBeanButton : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SelectedButton::instance()->update(nullptr); }

    void newTileIsEmptyAndUnselected();
    void bindingAndEditableFlag();
    void shownState_data();
    void shownState();
    void clickReportsOnce();
    void selectionMovesBetweenTiles();
    void clearedActionEmptiesTheTile();
    void previewFont();
};

void tst_ItemBeanButton::newTileIsEmptyAndUnselected()
{
    ItemBeanButton tile;
    QVERIFY(tile.getProfile());
    QVERIFY(tile.getAction().isEmpty());
    QVERIFY(title(tile).isEmpty());
    QVERIFY(tile.form()->icon->currentPixmap().isNull());
    QVERIFY(!tile.isChecked());
    QVERIFY(!outlined(tile));
    QCOMPARE(tile.form()->item_par->size(), QSize(56, 56));
    // A tile is an element of the board.
    QVERIFY(qobject_cast<IElement*>(&tile));
}

void tst_ItemBeanButton::bindingAndEditableFlag()
{
    CountingButton tile;
    tile.setProfile(record(ItemBeanActionIds::PageBack, {"Back"}));
    QVERIFY(!tile.isEditable());
    // clear() removes the action but leaves the editable flag as it was; binding another record is
    // what sets it again.
    tile.clear();
    QVERIFY(!tile.isEditable());
    QVERIFY(tile.getAction().isEmpty());
    tile.setProfile(record(QString(), {}));
    QVERIFY(tile.isEditable());
    // No record binds an empty one: a tile always has a record.
    tile.setProfile(record(ItemBeanActionIds::PageBack, {"Back"}));
    tile.setProfile(nullptr);
    QVERIFY(tile.getProfile());
    QVERIFY(tile.isEditable());

    // Binding the same record again only refreshes; its signals reach the tile once.
    const auto r = record("com.test.plug.a", {"A"});
    tile.setProfile(r);
    // Zeroed after the first binding, so that the counts below belong to the second one alone.
    tile.widgetUpdates = 0;
    tile.iconUpdates = 0;
    tile.setProfile(r);
    QCOMPARE(tile.widgetUpdates, 1);
    QCOMPARE(tile.iconUpdates, 0);
    emit r->sigIconUpdateRequested(0);
    // A second connection from the repeated binding would make this 2.
    QCOMPARE(tile.iconUpdates, 1);
    QCOMPARE(title(tile), QStringLiteral("A"));

    // The old record no longer reaches the tile.
    tile.setProfile(record("com.test.plug.b", {"B"}));
    tile.iconUpdates = 0;
    // r is still held here, so the old record can emit after the tile has moved on.
    emit r->sigIconUpdateRequested(0);
    QCOMPARE(tile.iconUpdates, 0);
}

void tst_ItemBeanButton::shownState_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one state shows state 0") << QStringList{"only"} << 1 << "only";
    QTest::newRow("two states show state 1") << QStringList{"off", "on"} << 1 << "on";
    // With two states, a request for 5 shows index 1, "on"; with one state, the first row's
    // request for 1 falls back to index 0.
    QTest::newRow("any state above 0 is state 1") << QStringList{"off", "on"} << 5 << "on";
}

void tst_ItemBeanButton::shownState()
{
    QFETCH(QStringList, titles);
    QFETCH(int, state);
    QFETCH(QString, shown);
    ItemBeanButton tile;
    tile.setProfile(record("com.test.plug.a", titles));
    tile.updateState(state);
    QCOMPARE(title(tile), shown);
}

void tst_ItemBeanButton::clickReportsOnce()
{
    ItemBeanButton tile;
    QSignalSpy clicked(&tile, &ItemBeanButton::sigItemClicked);
    press(tile, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    press(tile);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(tile.isChecked());
    QVERIFY(outlined(tile));
    // Registers the tile as the shared selection; a press on the tile already selected must not
    // report again, so the count stays 1.
    SelectedButton::instance()->update(&tile);
    press(tile);
    QCOMPARE(clicked.count(), 1);
}

void tst_ItemBeanButton::selectionMovesBetweenTiles()
{
    QWidget window;
    auto* a = new ItemBeanButton(&window);
    auto* b = new ItemBeanButton(&window);
    // Tiles are 56 wide, so x = 60 puts b beside a without overlap.
    b->move(60, 0);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window; without this wait the hasFocus() check below could
    // not hold.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QSignalSpy clicked(b, &ItemBeanButton::sigItemClicked);
    a->setSelectedEx(true);
    b->setSelectedEx(true);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(SelectedButton::instance()->getSelected(), b);
    QVERIFY(!a->isChecked());
    QVERIFY(!outlined(*a));
    QVERIFY(b->isChecked());
    QTRY_VERIFY(b->hasFocus());

    // No selection: the outline goes.
    SelectedButton::instance()->update(nullptr);
    QVERIFY(SelectedButton::instance()->isEmpty());
    QVERIFY(!outlined(*b));
    QVERIFY(!b->isChecked());

    // A destroyed tile leaves no selection behind.
    a->setSelectedEx(true);
    // Deleting a child by hand is allowed: it leaves its parent's list, so the window will not
    // delete it again.
    delete a;
    QVERIFY(SelectedButton::instance()->isEmpty());
    QVERIFY(!SelectedButton::instance()->getSelected());
}

void tst_ItemBeanButton::clearedActionEmptiesTheTile()
{
    ItemBeanButton tile;
    const auto r = record("com.test.plug.a", {"A"});
    tile.setProfile(r);
    // Picture and selected look are set first, so that the checks after the clear signal have
    // something to see removed.
    tile.setPixmap(QPixmap(8, 8));
    tile.updateStyleSheet(true);
    emit r->sigProfileClear();
    QVERIFY(title(tile).isEmpty());
    QVERIFY(tile.form()->icon->currentPixmap().isNull());
    QVERIFY(!tile.isChecked());
}

void tst_ItemBeanButton::previewFont()
{
    ItemBeanView preview;
    const QColor before = preview.form()->text->textColor();
    preview.setFont(QJsonObject());
    QCOMPARE(preview.form()->text->textColor(), before);
    // The default font is static and reaches every later setFont() with an empty object. Color is
    // a packed RGB number: 255 is 0x0000FF, hence pure blue.
    ItemBeanView::SetDefaultFont(QJsonObject{{"Color", 255}});
    preview.setFont(QJsonObject());
    QCOMPARE(preview.form()->text->textColor(), QColor(0, 0, 255));
    // Emptied again because the static default outlives this preview.
    ItemBeanView::SetDefaultFont(QJsonObject());
}

QTEST_MAIN(tst_ItemBeanButton)
#include "tst_itembeanbutton.moc"
