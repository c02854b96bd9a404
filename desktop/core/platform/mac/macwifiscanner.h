#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The networks around the computer, split into the ones the desk clock can join (a 2.4 GHz
// cell with personal security) and the others.
struct WifiScanResult
{
    QStringList availableSsids;
    QStringList unavailableSsids;
    QHash<QString, int> signalLevels;
};
Q_DECLARE_METATYPE(WifiScanResult)

// Scans once and classifies every network name. Blocks for the scan; run it off the GUI
// thread. An empty result means nothing was found or the scan could not run (logged).
WifiScanResult scanWifiNetworksMac();

namespace WifiScan {

// One radio cell as the scan reports it.
struct Cell
{
    QString ssid;
    int band = 0;        // 2, 5 or 6 (GHz); 0 unknown
    QStringList security; // of "personal", "enterprise", "wep", "owe", "open"
    int rssi = 0;         // dBm, negative; 0 without a reading
};

// Output of "nmcli -t -f SSID,FREQ,SECURITY,SIGNAL device wifi list".
QList<Cell> parseNmcliCells(const QByteArray &output);
int bandFromFrequency(int megahertz);
QStringList securityKinds(const QString &nmcliSecurity);
int signalLevel(int rssi);
// Groups the cells by exact name and classifies every name.
WifiScanResult classify(const QList<Cell> &cells);

} // namespace WifiScan
