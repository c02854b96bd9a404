#include "macwifiscanner.h"

#include <QTemporaryDir>
#include <QTest>

using WifiScan::Cell;
Q_DECLARE_METATYPE(QList<Cell>)

namespace {
Cell cell(const QString &ssid, int band, const QString &security, int rssi)
{
    return Cell{ssid, band, security.isEmpty() ? QStringList() : security.split('+'), rssi};
}
} // namespace

class tst_MacWifiScanner : public QObject
{
    Q_OBJECT

private slots:
    void parseNmcli();
    void security_data();
    void security();
    void level_data();
    void level();
    void classify_data();
    void classify();
    void missingToolGivesEmptyResult();
    void scanRunsTheToolInTheCLocale();
};

void tst_MacWifiScanner::parseNmcli()
{
    const QByteArray output = "Home:2437 MHz:WPA2:100\n"
                              "Caf\\:e\\\\x:5180 MHz:WPA1 WPA2:50\n"
                              ":2412 MHz::20\n"
                              "Office:5975 MHz:WPA2 802.1X:0\n"
                              "broken line\n";
    const QList<Cell> cells = WifiScan::parseNmcliCells(output);
    QCOMPARE(cells.size(), 4);
    QCOMPARE(cells.at(0).ssid, QString("Home"));
    QCOMPARE(cells.at(0).band, 2);
    QCOMPARE(cells.at(0).security, QStringList{"personal"});
    QCOMPARE(cells.at(0).rssi, -20);
    QCOMPARE(cells.at(1).ssid, QString("Caf:e\\x"));
    QCOMPARE(cells.at(1).band, 5);
    QCOMPARE(cells.at(1).rssi, -55);
    QVERIFY(cells.at(2).ssid.isEmpty());
    QCOMPARE(cells.at(2).security, QStringList{"open"});
    QCOMPARE(cells.at(3).band, 6);
    QCOMPARE(cells.at(3).security, QStringList{"enterprise"});
    QCOMPARE(cells.at(3).rssi, 0);
}

void tst_MacWifiScanner::security_data()
{
    QTest::addColumn<QString>("nmcli");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("wpa2") << "WPA2" << QStringList{"personal"};
    QTest::newRow("wpa3 transition") << "WPA2 WPA3" << QStringList{"personal"};
    QTest::newRow("enterprise") << "WPA2 802.1X" << QStringList{"enterprise"};
    QTest::newRow("wep") << "WEP" << QStringList{"wep"};
    QTest::newRow("owe") << "OWE" << QStringList{"owe"};
    QTest::newRow("open, empty") << "" << QStringList{"open"};
    QTest::newRow("open, dashes") << "--" << QStringList{"open"};
}

void tst_MacWifiScanner::security()
{
    QFETCH(QString, nmcli);
    QFETCH(QStringList, kinds);
    QCOMPARE(WifiScan::securityKinds(nmcli), kinds);
}

void tst_MacWifiScanner::level_data()
{
    QTest::addColumn<int>("rssi");
    QTest::addColumn<int>("level");
    for (auto [rssi, level] : std::initializer_list<std::pair<int, int>>{
             {0, 1}, {5, 1}, {-1, 4}, {-55, 4}, {-56, 3}, {-67, 3}, {-68, 2}, {-75, 2}, {-76, 1}})
        QTest::addRow("%d dBm", rssi) << rssi << level;
}

void tst_MacWifiScanner::level()
{
    QFETCH(int, rssi);
    QFETCH(int, level);
    QCOMPARE(WifiScan::signalLevel(rssi), level);
}

void tst_MacWifiScanner::classify_data()
{
    QTest::addColumn<QList<Cell>>("cells");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("unavailable");
    QTest::addColumn<QList<int>>("levels"); // one per available name, in sorted name order

    QTest::newRow("2.4 GHz personal with a 5 GHz cell; level from 2.4 GHz only")
        << QList<Cell>{cell("Home", 2, "personal", -70), cell("Home", 5, "personal", -30)}
        << QStringList{"Home"} << QStringList{} << QList<int>{2};
    QTest::newRow("2.4 GHz without personal security")
        << QList<Cell>{cell("Open", 2, "open", -40), cell("Corp", 2, "enterprise", -40),
                       cell("Old", 2, "wep", -40), cell("Owe", 2, "owe", -40)}
        << QStringList{} << QStringList{"Corp", "Old", "Open", "Owe"} << QList<int>{};
    QTest::newRow("5 and 6 GHz only")
        << QList<Cell>{cell("Fast", 5, "personal", -40), cell("Faster", 6, "personal", -40)}
        << QStringList{} << QStringList{"Fast", "Faster"} << QList<int>{};
    QTest::newRow("strongest 2.4 GHz cell counts whatever its security")
        << QList<Cell>{cell("Mixed", 2, "open", -40), cell("Mixed", 2, "personal", -70)}
        << QStringList{"Mixed"} << QStringList{} << QList<int>{4};
    QTest::newRow("no readings give level 1")
        << QList<Cell>{cell("Quiet", 2, "personal", 0)} << QStringList{"Quiet"} << QStringList{}
        << QList<int>{1};
    QTest::newRow("names differ in case")
        << QList<Cell>{cell("net", 2, "personal", -50), cell("NET", 5, "personal", -50)}
        << QStringList{"net"} << QStringList{"NET"} << QList<int>{4};
    QTest::newRow("unknown band still lists the name")
        << QList<Cell>{cell("Odd", 0, "personal", -50), cell("Both", 0, "personal", -50),
                       cell("Both", 2, "personal", -60)}
        << QStringList{"Both"} << QStringList{"Odd"} << QList<int>{3};
    QTest::newRow("nameless cells are skipped")
        << QList<Cell>{cell("", 2, "personal", -50), cell("", 5, "open", -50)} << QStringList{}
        << QStringList{} << QList<int>{};
}

void tst_MacWifiScanner::classify()
{
    QFETCH(QList<Cell>, cells);
    QFETCH(QStringList, available);
    QFETCH(QStringList, unavailable);
    QFETCH(QList<int>, levels);
    WifiScanResult result = WifiScan::classify(cells);
    result.availableSsids.sort();
    result.unavailableSsids.sort();
    QCOMPARE(result.availableSsids, available);
    QCOMPARE(result.unavailableSsids, unavailable);
    QCOMPARE(result.signalLevels.size(), available.size());
    for (int i = 0; i < available.size(); ++i)
        QCOMPARE(result.signalLevels.value(available.at(i)), levels.at(i));
}

void tst_MacWifiScanner::missingToolGivesEmptyResult()
{
    QTemporaryDir emptyBin;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toUtf8());
    const WifiScanResult result = scanWifiNetworksMac();
    qputenv("PATH", path);
    QVERIFY(result.availableSsids.isEmpty());
    QVERIFY(result.unavailableSsids.isEmpty());
    QVERIFY(result.signalLevels.isEmpty());
}

// nmcli translates the radio state and the security words; the scan reads them untranslated.
void tst_MacWifiScanner::scanRunsTheToolInTheCLocale()
{
    QTemporaryDir bin;
    QFile script(bin.filePath("nmcli"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "if [ \"$LC_ALL\" = C ]; then on=enabled; else on=aktiviert; fi\n"
                 "case \"$1 $2 $3\" in\n"
                 "'-t -f DEVICE,TYPE') echo 'wlp2s0:wifi' ;;\n"
                 "'radio wifi ') echo \"$on\" ;;\n"
                 "'-t -f SSID,FREQ,SECURITY,SIGNAL') printf 'Home:2437 MHz:WPA2:80\\nFast:5180 MHz:WPA2:90\\n' ;;\n"
                 "esac\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    const QByteArray path = qgetenv("PATH");
    const QByteArray locale = qgetenv("LC_ALL");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    qputenv("LC_ALL", "de_DE.UTF-8");
    const WifiScanResult result = scanWifiNetworksMac();
    qputenv("PATH", path);
    if (locale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", locale);

    QCOMPARE(result.availableSsids, QStringList{"Home"});
    QCOMPARE(result.unavailableSsids, QStringList{"Fast"});
    QCOMPARE(result.signalLevels.value("Home"), 4);
}

QTEST_MAIN(tst_MacWifiScanner)
#include "tst_macwifiscanner.moc"
