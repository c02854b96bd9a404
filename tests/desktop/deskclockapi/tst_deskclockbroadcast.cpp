#include <deskclockbroadcast.h>

#include <QTest>

// Which datagrams count as a desk clock's announcement, and the key a clock is filed under.
class tst_DeskClockBroadcast : public QObject
{
    Q_OBJECT

private slots:
    void datagrams_data();
    void datagrams();
    void dropsSayWhy_data();
    void dropsSayWhy();
};

void tst_DeskClockBroadcast::datagrams_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("announcedId");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("bluetoothOn");

    QTest::newRow("short, three fields") << QByteArray("Desk:AA-BB-CC-DD-EE-FF:S1") << true << "Desk"
                                         << "aabbccddeeff" << "AA-BB-CC-DD-EE-FF" << "S1" << false;
    QTest::newRow("short, plain MAC, bluetooth") << QByteArray("Clock A:AABBCCDDEEFF:SN001:true") << true
                                                 << "Clock A" << "aabbccddeeff" << "AABBCCDDEEFF" << "SN001" << true;
    QTest::newRow("long layout") << QByteArray("Desk:AA:BB:CC:DD:EE:FF:S1:true") << true << "Desk"
                                 << "aabbccddeeff" << "AA:BB:CC:DD:EE:FF" << "S1" << true;
    QTest::newRow("long layout, no bluetooth") << QByteArray("Desk:00:11:22:33:44:5a:S2") << true << "Desk"
                                               << "00112233445a" << "00:11:22:33:44:5a" << "S2" << false;
    QTest::newRow("trimmed") << QByteArray("  \t Desk : aabbccddeeff :  S1 : true \n") << true << "Desk"
                             << "aabbccddeeff" << "aabbccddeeff" << "S1" << true;
    QTest::newRow("bluetooth TRUE is not true") << QByteArray("Desk:aabbccddeeff:S1:TRUE") << true << "Desk"
                                                << "aabbccddeeff" << "aabbccddeeff" << "S1" << false;
    QTest::newRow("bluetooth 1 is not true") << QByteArray("Desk:aabbccddeeff:S1:1") << true << "Desk"
                                             << "aabbccddeeff" << "aabbccddeeff" << "S1" << false;
    QTest::newRow("UTF-8 name") << QByteArray("书桌时钟:AABBCCDDEEFF:S9") << true << QString::fromUtf8("书桌时钟")
                                << "aabbccddeeff" << "AABBCCDDEEFF" << "S9" << false;

    const QString none;
    QTest::newRow("two fields") << QByteArray("Desk:AABBCCDDEEFF") << false << none << none << none << none << false;
    QTest::newRow("empty") << QByteArray() << false << none << none << none << none << false;
    QTest::newRow("empty name") << QByteArray(" :AABBCCDDEEFF:S1") << false << none << none << none << none << false;
    QTest::newRow("empty MAC") << QByteArray("Desk::S1") << false << none << none << none << none << false;
    QTest::newRow("empty serial") << QByteArray("Desk:AABBCCDDEEFF: :x") << false << none << none << none << none << false;
    // Not hexadecimal in the sixth byte: read as the short layout, whose MAC "AA" is no MAC.
    QTest::newRow("long layout, bad byte") << QByteArray("Desk:AA:BB:CC:DD:EE:ZZ:S1") << false << none << none
                                           << none << none << false;
    QTest::newRow("MAC too short") << QByteArray("Desk:AABBCCDDEE:S1") << false << none << none << none << none << false;
    QTest::newRow("MAC not hex") << QByteArray("Desk:AABBCCDDEEGG:S1") << false << none << none << none << none << false;
    QTest::newRow("junk") << QByteArray("\xff\xfe:\x00\x01:zz", 8) << false << none << none << none << none << false;
}

void tst_DeskClockBroadcast::datagrams()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    const std::optional<DeskClockBroadcast> parsed = DeskClockBroadcast::parse(datagram);
    QCOMPARE(parsed.has_value(), valid);
    if (!valid)
        return;
    QTEST(parsed->name, "name");
    QTEST(parsed->mac, "mac");
    QTEST(parsed->announcedId, "announcedId");
    QTEST(parsed->serialNumber, "serial");
    QTEST(parsed->bluetoothOn, "bluetoothOn");
    QCOMPARE(parsed->mac, DeskClockBroadcast::normalizeMac(parsed->announcedId));
}

void tst_DeskClockBroadcast::dropsSayWhy_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fields") << QByteArray("a:b") << "fewer than three fields";
    QTest::newRow("name") << QByteArray(":AABBCCDDEEFF:S1") << "empty name";
    QTest::newRow("serial") << QByteArray("Desk:AABBCCDDEEFF:") << "empty serial number";
    QTest::newRow("mac") << QByteArray("Desk:12-34:S1") << "MAC \"12-34\" is not twelve hexadecimal digits";
}

void tst_DeskClockBroadcast::dropsSayWhy()
{
    QFETCH(QByteArray, datagram);
    QString error;
    QVERIFY(!DeskClockBroadcast::parse(datagram, &error));
    QTEST(error, "reason");
}

QTEST_GUILESS_MAIN(tst_DeskClockBroadcast)
#include "tst_deskclockbroadcast.moc"
