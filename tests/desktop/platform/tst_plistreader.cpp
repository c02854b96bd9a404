#include "plistreader.h"

#include <QDateTime>
#include <QTest>

class tst_PlistReader : public QObject
{
    Q_OBJECT

private slots:
    void values();
    void rejected_data();
    void rejected();
};

void tst_PlistReader::values()
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>Name</key><string>Keys &amp; Dials</string>
  <key>Count</key><integer>-42</integer>
  <key>Ratio</key><real>0.5</real>
  <key>On</key><true/>
  <key>Off</key><false/>
  <key>Bytes</key><data>AQIDBAUG</data>
  <key>When</key><date>2024-01-02T03:04:05Z</date>
  <key>List</key><array><string>a</string><dict/><array/></array>
  <key>Empty</key><string/>
</dict></plist>)";
    QString error;
    const QVariantMap map = parsePropertyList(xml, &error).toMap();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(map.value("Name").toString(), QString("Keys & Dials"));
    QCOMPARE(map.value("Count").toLongLong(), -42);
    QCOMPARE(map.value("Ratio").toDouble(), 0.5);
    QCOMPARE(map.value("On").toBool(), true);
    QCOMPARE(map.value("Off").typeId(), QMetaType::Bool);
    QCOMPARE(map.value("Off").toBool(), false);
    QCOMPARE(map.value("Bytes").toByteArray(), QByteArray("\x01\x02\x03\x04\x05\x06"));
    QCOMPARE(map.value("When").toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    const QVariantList list = map.value("List").toList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(1).typeId(), QMetaType::QVariantMap);
    QVERIFY(map.contains("Empty"));

    // Nesting of an ordinary depth is read.
    const QByteArray nested = "<plist>" + QByteArray("<array>").repeated(100)
                              + QByteArray("</array>").repeated(100) + "</plist>";
    QVERIFY(parsePropertyList(nested).canConvert<QVariantList>());
}

void tst_PlistReader::rejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("binary") << QByteArray("bplist00\xd1\x01\x02", 11);
    QTest::newRow("not a plist") << QByteArray("<html><body/></html>");
    QTest::newRow("truncated") << QByteArray("<plist><dict><key>a</key><string>b</str");
    QTest::newRow("value without key") << QByteArray("<plist><dict><string>b</string></dict></plist>");
    QTest::newRow("bad integer") << QByteArray("<plist><integer>x1</integer></plist>");
    QTest::newRow("empty") << QByteArray();
    // Nesting this deep would exhaust the stack of a reader that follows it.
    QTest::newRow("nested too deeply")
        << "<plist>" + QByteArray("<array>").repeated(200000)
               + QByteArray("</array>").repeated(200000) + "</plist>";
}

void tst_PlistReader::rejected()
{
    QFETCH(QByteArray, bytes);
    QString error;
    QVERIFY(!parsePropertyList(bytes, &error).isValid());
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(tst_PlistReader)
#include "tst_plistreader.moc"
