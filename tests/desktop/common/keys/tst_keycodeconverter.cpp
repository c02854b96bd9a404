#include "hotkeyparser.h"
#include "keycodeconverter.h"

#include <QTest>

using Codes = QList<quint16>;
Q_DECLARE_METATYPE(Codes)

class tst_KeyCodeConverter : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void usages_data();
    void usages();
    void tableCoverage();
    void hotkeyTextToAccessory();
};

void tst_KeyCodeConverter::parse_data()
{
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<QString>("hid");   // parseToHid
    QTest::addColumn<QString>("hidEx"); // parseToHid_Ex

    QTest::newRow("empty") << Codes{} << "" << "";
    QTest::newRow("command shift A") << Codes{55, 56, 0} << "E3|E1|04" << "0A|04";
    QTest::newRow("key alone") << Codes{0} << "04" << "04";
    QTest::newRow("last key decides") << Codes{0, 11} << "04|05" << "05";
    QTest::newRow("right command") << Codes{54} << "E7" << "80";
    QTest::newRow("all modifiers") << Codes{59, 56, 58, 55, 62, 60, 61, 54}
                                   << "E0|E1|E2|E3|E4|E5|E6|E7" << "FF";
    QTest::newRow("mouse decides") << Codes{55, 0, 0x1005} << "0106" << "0106";
    QTest::newRow("first mouse code") << Codes{0x1003, 0x1001} << "0102" << "0102";
    QTest::newRow("left button") << Codes{0x1001} << "0100" << "0100";
    QTest::newRow("wheel up") << Codes{0x1004} << "0105" << "0105";
    QTest::newRow("side button") << Codes{0x1008} << "" << "00";
    QTest::newRow("keypad") << Codes{82} << "" << "00";
    QTest::newRow("keypad last") << Codes{55, 0, 82} << "E3|04" << "08";
    QTest::newRow("side button with modifier") << Codes{55, 0x1009} << "E3" << "08";
    QTest::newRow("Fn and Help") << Codes{63, 114} << "" << "00";
}

void tst_KeyCodeConverter::parse()
{
    QFETCH(Codes, codes);
    QFETCH(QString, hid);
    QFETCH(QString, hidEx);
    QCOMPARE(KeyCodeConverter::parseToHid(codes), hid);
    QCOMPARE(KeyCodeConverter::parseToHid_Ex(codes), hidEx);
}

void tst_KeyCodeConverter::usages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("usage");
    QTest::newRow("Z") << 0x06 << 0x1D;
    QTest::newRow("1") << 0x12 << 0x1E;
    QTest::newRow("0") << 0x1D << 0x27;
    QTest::newRow("Return") << 0x24 << 0x28;
    QTest::newRow("Space") << 0x31 << 0x2C;
    QTest::newRow("slash") << 0x2C << 0x38;
    QTest::newRow("Caps Lock") << 0x39 << 0x39;
    QTest::newRow("F1") << 0x7A << 0x3A;
    QTest::newRow("F11") << 0x67 << 0x44;
    QTest::newRow("F12") << 0x6F << 0x45;
    QTest::newRow("F13") << 0x69 << 0x68;
    QTest::newRow("F17") << 0x40 << 0x6C;
    QTest::newRow("F20") << 0x5A << 0x6F;
    QTest::newRow("forward delete") << 0x75 << 0x4C;
    QTest::newRow("up") << 0x7E << 0x52;
    QTest::newRow("keypad 5") << 87 << 0;
    QTest::newRow("command") << 55 << 0;
}

void tst_KeyCodeConverter::usages()
{
    QFETCH(int, code);
    QFETCH(int, usage);
    QCOMPARE(int(KeyCodeConverter::toHidUsageId(quint32(code))), usage);
}

void tst_KeyCodeConverter::tableCoverage()
{
    int keys = 0;
    QSet<int> usages;
    for (quint32 code = 0; code < 0x2000; ++code) {
        if (const quint8 usage = KeyCodeConverter::toHidUsageId(code)) {
            ++keys;
            usages.insert(usage);
        }
    }
    QCOMPARE(keys, 82);
    QCOMPARE(usages.size(), 82); // no two keys share a usage
    QCOMPARE(KeyCodeConverter::toHidModifiers(0x3B), quint8(0xE0));
    QCOMPARE(KeyCodeConverter::toHidModifiers_Ex(0x3D), quint8(0x40));
    QCOMPARE(KeyCodeConverter::toMouseEventId(0x1002), quint16(0x0101));
    QCOMPARE(KeyCodeConverter::toMouseEventId(0x1009), quint16(0));
    QCOMPARE(KeyCodeConverter::platformName(), QStringLiteral("macOS"));
}

void tst_KeyCodeConverter::hotkeyTextToAccessory()
{
    // The road of an accessory that stores hotkeys as HID usages.
    QCOMPARE(KeyCodeConverter::parseToHid(HotkeyParser::instance()->parse(QStringLiteral("⌘ ⇧ A"))),
             QStringLiteral("E3|E1|04"));
    QCOMPARE(KeyCodeConverter::parseToHid(HotkeyParser::instance()->parse(QStringLiteral("R-⌥ F12"))),
             QStringLiteral("E6|45"));
}

QTEST_GUILESS_MAIN(tst_KeyCodeConverter)
#include "tst_keycodeconverter.moc"
