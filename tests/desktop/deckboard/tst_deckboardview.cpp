/*
 * Runs DeckBoard against a small made-up device catalogue. initTestCase() writes the catalogue as
 * two JSON files into a temporary folder and has DeviceManager read it, which the later cases rely
 * on. The cases on loading then pass a device UUID and a key map to loadItems() and compare the
 * map, the grid layout and the style sheet; the others check a profile record's init() and the
 * switch between device types.
 */
#include "deckboard.h"
#include "devicemanager.h"
#include "itembeanbuttonkey.h"
#include "itembeanprofile.h"
#include "itembeansmallwindowkey.h"
#include "maskwidget.h"
#include "ui_deckboard.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Device types laid out for the cases below; "Unknown" is not listed.
const QByteArray kTypes = R"({"DeviceType":{
    "Q310":{"Layout":{"Columns":5,"Rows":3,"FixedItem":{"3_2":{}},"LargeItem":{"3_2":[2,1]}}},
    "Edge":{"Layout":{"Columns":5,"Rows":3,"FixedItem":{"4_2":{}},"LargeItem":{"4_2":[2,2]}}},
    "NoSpan":{"Layout":{"Columns":5,"Rows":3,"FixedItem":{"3_2":{}},"LargeItem":{"3_2":[0,-1]}}},
    "Wide":{"Layout":{"Columns":14,"Rows":3,"FixedItem":{"13_2":{}},"LargeItem":{"13_2":[1,1]}}}}})";
// "A" and "20GBQ310" share one type, so a difference between them can only come from the UUID. "U"
// names a type that kTypes lacks.
const QByteArray kDevices = R"({"Devices":[
    {"UUID":"A","Type":"Q310"},{"UUID":"E","Type":"Edge"},{"UUID":"N","Type":"NoSpan"},
    {"UUID":"W","Type":"Wide"},{"UUID":"U","Type":"Unknown"},
    {"UUID":"20GBQ310","Type":"Q310"}]})";

using Keys = QMap<QString, QPointer<ItemBeanButton>>;

// Columns come first, as in the "LargeItem" pairs, although getItemPosition() gives rows first.
// The cell must already be in the grid.
QString spanOf(QGridLayout* grid, QWidget* cell)
{
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(cell), &row, &column, &rowSpan, &columnSpan);
    return QStringLiteral("%1x%2").arg(columnSpan).arg(rowSpan);
}
}  // namespace

// The deck board: the key grid from the device type's layout, the status key over its span,
// reloading, and the Q310X strip.
class tst_DeckBoardView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void grids_data();
    void grids();
    void statusRecordIsTheFixedItemOnly();
    void reloadReplacesEveryCell();
    void fallbackDeckHasNoDeviceImage();
    void extraControlStrip();

private:
    // Lives as long as the test object, so the folder stays in place for all the cases and is
    // removed afterwards.
    QTemporaryDir m_config;
};

void tst_DeckBoardView::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Keeps paths derived from the home folder inside the temporary one.
    qputenv("HOME", m_config.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    for (const auto& [name, bytes] : {std::pair{"device_type_source.json", kTypes}, std::pair{"device_source.json", kDevices}}) {
        QFile f(m_config.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file closes at the end of each pass, so both are fully written before init() below.
        f.write(bytes);
    }
    QVERIFY(DeviceManager::setInstanceConfigFolder(m_config.path()));
    DeviceManager::instance().init();
    // Stops here if the catalogue was not read, rather than with puzzling key counts in later
    // cases.
    QCOMPARE(DeviceManager::instance().deviceFixedItem("W"), QStringLiteral("13_2"));
}

void tst_DeckBoardView::grids_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("status");     // anchor of the status key, empty for none
    QTest::addColumn<QString>("span");       // its columns x rows
    QTest::addColumn<QStringList>("absent");

    // Falls back to a plain 5 x 3 grid: 15 keys, none of them a status key.
    QTest::newRow("type not listed") << "U" << 15 << "" << "" << QStringList{};
    // Keys are named column_row from zero. The 2x1 status key at 3_2 also covers 4_2, so 15 cells
    // give 14 keys.
    QTest::newRow("Q310 family") << "A" << 14 << "3_2" << "2x1" << QStringList{"4_2"};
    // A 2x2 key at 4_2 would need column 5 and row 2 + 1 = 3, but the last ones are 4 and 2; it is
    // cut to 1x1 and hides no key.
    QTest::newRow("span past the last column and row") << "E" << 15 << "4_2" << "1x1" << QStringList{};
    QTest::newRow("spans below one read as one") << "N" << 15 << "3_2" << "1x1" << QStringList{};
    // 14 x 3 = 42 keys. "13_2" ends in "3_2", so a match on part of the name would pick the wrong
    // key.
    QTest::newRow("3_2 is not the fixed item 13_2") << "W" << 42 << "13_2" << "1x1" << QStringList{};
}

void tst_DeckBoardView::grids()
{
    QFETCH(QString, device);
    QFETCH(int, entries);
    QFETCH(QString, status);
    QFETCH(QString, span);
    QFETCH(QStringList, absent);

    DeckBoard board;
    Keys keys;
    board.loadItems(device, keys);
    QCOMPARE(keys.size(), entries);
    auto* grid = qobject_cast<QGridLayout*>(board.form()->deckArea->layout());
    QVERIFY(grid);
    // The map and the layout must agree: no cell in one but not in the other.
    QCOMPARE(grid->count(), entries);
    QStringList statusKeys;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        QVERIFY(it.value());
        if (it.value()->isSmallWindowKey())
            statusKeys << it.key();
        else
            QVERIFY(qobject_cast<ItemBeanButtonKey*>(it.value().data()));
    }
    // Comparing whole lists also catches a second status key, not just a missing one.
    QCOMPARE(statusKeys, status.isEmpty() ? QStringList{} : QStringList{status});
    if (!status.isEmpty())
        QCOMPARE(spanOf(grid, keys.value(status)), span);
    for (const QString& key : absent)
        QVERIFY(!keys.contains(key));
    if (device == "W")
        QVERIFY(!keys.value("3_2")->isSmallWindowKey());
}

void tst_DeckBoardView::statusRecordIsTheFixedItemOnly()
{
    // The action record at "3_2" of a layout fixed at "13_2" is an ordinary key.
    for (const auto& [key, fixed] : {std::pair{3, false}, std::pair{13, true}}) {
        // Column 3 gives "3_2", column 13 gives "13_2". Each record starts with one state and no
        // action, so the size after init() tells whether the state was dropped.
        ItemBeanProfile record;
        record.m_deviceSn = QStringLiteral("W");
        record.m_column = key;
        record.m_row = 2;
        record.m_viewParam = QJsonArray{QJsonObject{{"Text", "kept"}}};
        record.init(0);
        QCOMPARE(record.m_isFixedItem, fixed);
        // An ordinary key without an action drops stale states; the fixed item keeps them.
        QCOMPARE(record.m_viewParam.size(), fixed ? 1 : 0);
    }
}

void tst_DeckBoardView::reloadReplacesEveryCell()
{
    DeckBoard board;
    Keys keys;
    board.loadItems("A", keys);
    // Copied before the reload, which refills the map; the guarded pointers follow the old cells
    // without owning them.
    const QList<QPointer<ItemBeanButton>> first = keys.values();
    board.loadItems("U", keys);
    QCOMPARE(keys.size(), 15);
    auto* grid = board.form()->deckArea->layout();
    for (const auto& cell : first) {
        // Old cells must outlive loadItems() itself: they are hidden and out of the layout at
        // once, but deleted only later.
        QVERIFY(cell);
        QVERIFY(cell->isHidden());
        QCOMPARE(grid->indexOf(cell.data()), -1);
    }
    // Guarded pointers to the old cells become null once the event loop deletes them.
    QTRY_VERIFY(std::all_of(first.cbegin(), first.cend(), [](const auto& c) { return c.isNull(); }));
    // Checked after the event loop has run, so that a new cell deleted along with the old ones
    // would show up.
    for (const auto& cell : std::as_const(keys))
        QVERIFY(cell);
    // The key area takes its size as fixed once loaded.
    QTRY_COMPARE(board.form()->deckArea->minimumSize(), board.form()->deckArea->maximumSize());
}

void tst_DeckBoardView::fallbackDeckHasNoDeviceImage()
{
    DeckBoard board;
    Keys keys;
    board.loadItems("20GBQ310", keys);
    QVERIFY(!board.form()->deckArea->styleSheet().contains("Q310_bg.png"));
    QCOMPARE(keys.size(), 14);
    // The same board again: the image must follow the device loaded last, not the first one.
    board.loadItems("A", keys);
    QVERIFY(board.form()->deckArea->styleSheet().contains("Q310_bg.png"));
}

void tst_DeckBoardView::extraControlStrip()
{
    DeckBoard board;
    // isHidden() rather than isVisible(): the board itself is never shown, so isVisible() would be
    // false for its children in either state.
    QVERIFY(board.form()->dialArea->isHidden());
    board.setupDeviceType("Q310X");
    QCOMPARE(board.height(), 346);
    QVERIFY(!board.form()->dialArea->isHidden());
    QVERIFY(!board.form()->floatLabels->isHidden());
    board.setupDeviceType("Q310");
    QCOMPARE(board.height(), 268);
    QVERIFY(board.form()->dialArea->isHidden());
    // The same code again only repeats the show/hide step.
    board.form()->dialArea->show();
    // The strip was shown by hand just above, so it is hidden again only if a repeated code is not
    // skipped altogether.
    board.setupDeviceType("Q310");
    QVERIFY(board.form()->dialArea->isHidden());
    QCOMPARE(board.height(), 268);

    // The labels start hidden and together cover their whole layer.
    MaskWidget* labels = board.form()->floatLabels;
    QVERIFY(board.form()->label_3->isHidden());
    QCOMPARE(labels->mask(), QRegion(labels->rect()));
    // Cast to int so that both sides have the same type, as QCOMPARE needs, and a failure prints
    // numbers.
    QCOMPARE(int(board.form()->knob_2->type()), 19);
    QCOMPARE(int(board.form()->label_5->btype()), 8);
}

QTEST_MAIN(tst_DeckBoardView)
#include "tst_deckboardview.moc"
