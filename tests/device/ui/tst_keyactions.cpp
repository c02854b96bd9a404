#include "key_button.h"
#include "key_widget_info.h"

#include <QSignalSpy>
#include <QTest>

namespace {
detail::info rowOf(int id)
{
    KeyWidgetInfoTable table;
    table.init();
    return table.at(id);
}

QByteArray report(const char *hex)
{
    return QByteArray::fromHex(hex);
}

const QByteArray kRelease(8, '\0');
}

class tst_KeyActions : public QObject
{
    Q_OBJECT
private slots:
    void hostKeyEvents_data();
    void hostKeyEvents();
    void standaloneActions_data();
    void standaloneActions();
};

void tst_KeyActions::hostKeyEvents_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("host, tile 7") << 1 << 7 << "" << QStringList{"1 7 1 1", "1 7 1 0"};
    QTest::newRow("host, tile 12 in hex") << 1 << 12 << "" << QStringList{"1 c 1 1", "1 c 1 0"};
    QTest::newRow("host, path ignored") << 1 << 0 << "ctrlc" << QStringList{"1 0 1 1", "1 0 1 0"};
    QTest::newRow("second host") << 2 << 3 << "" << QStringList{"1 3 1 1", "1 3 1 0"};
    QTest::newRow("host shut down") << 4 << 5 << "" << QStringList{"1 5 1 1", "1 5 1 0"};
    // In standalone use the two toggles of the bottom row report their release only.
    QTest::newRow("standalone layout toggle") << 3 << 11 << "" << QStringList{"1 b 1 0"};
    QTest::newRow("standalone page toggle") << 3 << 12 << "" << QStringList{"1 c 1 0"};
    QTest::newRow("standalone tile 10") << 3 << 10 << "" << QStringList{};
}

void tst_KeyActions::hostKeyEvents()
{
    QFETCH(int, deviceType);
    QFETCH(int, tile);
    QFETCH(QString, path);
    QFETCH(QStringList, messages);

    const detail::info row = rowOf(tile);
    KeyButton button(row);
    KeyAction action;
    action.id = tile;
    action.path = path;
    button.update(action);
    button.setDeviceType(static_cast<Protocol::DeviceType>(deviceType));

    QSignalSpy sent(&button, &KeyWidget::sendMessage);
    QSignalSpy raw(&button, &KeyWidget::sendRawData);
    button.keyPress(row.key);
    button.keyRelease(row.key);

    QStringList got;
    for (const auto &args : sent)
        got << args.at(0).toString();
    QCOMPARE(got, messages);
    QCOMPARE(raw.count(), 0);
}

void tst_KeyActions::standaloneActions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reports");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("last");
    const QByteArray enter = report("0000280000000000");

    QTest::newRow("hotkey ctrlc") << "ctrlc" << 2 << report("0100060000000000") << report("0100060000000000");
    QTest::newRow("hotkey macredo") << "macredo" << 2 << report("0A001D0000000000") << report("0A001D0000000000");
    // Spotlight, ten typed characters, two Enter presses.
    QTest::newRow("application") << "safari.app" << 2 + 20 + 2 + 2 << report("08002C0000000000") << enter;
    // Names are case-sensitive: anything else goes to the Windows run dialog.
    QTest::newRow("hotkey in upper case") << "CtrlC" << 2 + 8 + 2 + 2 << report("0800150000000000") << enter;
    QTest::newRow("other .app") << "Safari.app" << 2 + 19 + 2 + 2 << report("0800150000000000") << enter;
    QTest::newRow("program") << "calc" << 2 + 8 + 2 + 2 << report("0800150000000000") << enter;
}

void tst_KeyActions::standaloneActions()
{
    QFETCH(QString, path);
    QFETCH(int, reports);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, last);

    const detail::info row = rowOf(2);
    KeyButton button(row);
    KeyAction action;
    action.id = 2;
    action.path = path;
    button.update(action);
    button.setDeviceType(Protocol::STANDALONE);

    QSignalSpy sent(&button, &KeyWidget::sendMessage);
    QSignalSpy raw(&button, &KeyWidget::sendRawData);
    button.keyPress(row.key);
    QCOMPARE(raw.count(), reports);
    QCOMPARE(raw.first().at(0).toByteArray(), first);
    QCOMPARE(raw.at(1).at(0).toByteArray(), kRelease);
    QCOMPARE(raw.last().at(0).toByteArray(), kRelease);
    QCOMPARE(raw.at(raw.count() - 2).at(0).toByteArray(), last);

    button.keyRelease(row.key);
    QCOMPARE(raw.count(), reports);
    QCOMPARE(sent.count(), 0);
}

QTEST_MAIN(tst_KeyActions)
#include "tst_keyactions.moc"
