/*
 * Finds nearby Wi-Fi networks by running nmcli and sorts their names by whether a 2.4 GHz cell
 * with personal security exists. scanWifiNetworksMac asks in turn for the Wi-Fi device, the radio
 * state and the cell list, and gives up with an empty result at the first step that fails. The
 * text of the last query goes through parseNmcliCells, which builds one Cell per line, and then
 * through classify, which merges cells of the same name. The functions in WifiScan start no
 * process and keep no state, so they can be run on sample text.
 */
#include "macwifiscanner.h"

#include "platformlog.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>

namespace {
constexpr int kScanTimeoutMs = 30000;
constexpr int kQueryTimeoutMs = 5000;

// Running totals for the cells that share one network name; best24gRssi stays 0 until a 2.4 GHz
// cell brings a reading.
struct SsidAggregate
{
    QSet<int> bands;
    bool has24gPersonal = false;
    int best24gRssi = 0;
};

// Splits one terse nmcli line at unescaped ':' and undoes "\:" and "\\".
QStringList splitTerse(const QString &line)
{
    // For example, the line My\:Net:2412 MHz:WPA2:70 gives the four fields "My:Net", "2412 MHz",
    // "WPA2" and "70".
    QStringList fields;
    QString field;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A backslash makes the next character literal, so an escaped colon does not end the
        // field. A lone backslash at the end of the line is kept as text.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            field += line.at(++i);
        } else if (c == QLatin1Char(':')) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no colon after it and is added here, so even an empty line yields one
    // empty field.
    fields.append(field);
    return fields;
}

// Runs the tool to its end and returns true only for a normal exit with code 0. The output is left
// untouched when the tool does not start or finish in time, but is overwritten when it ends with
// an error code, so callers must check the result first.
bool runNmcli(const QString &program, const QStringList &arguments, int timeoutMs,
              QByteArray &output)
{
    QProcess process;
    // The radio state ("enabled") and the security words are translated in other languages;
    // the tool answers in its untranslated form under the C locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        // The short second wait lets the killed process end before the QProcess object is
        // destroyed.
        process.kill();
        process.waitForFinished(500);
        return false;
    }
    output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
} // namespace

namespace WifiScan {

// Maps a channel frequency to its band: 2412 gives 2, 5180 gives 5, 5955 gives 6. The 5 GHz range
// stops just below 5925, where the 6 GHz range starts, so no frequency matches twice.
int bandFromFrequency(int megahertz)
{
    if (megahertz >= 2400 && megahertz < 2500)
        return 2;
    if (megahertz >= 5150 && megahertz < 5925)
        return 5;
    if (megahertz >= 5925 && megahertz <= 7125)
        return 6;
    return 0;
}

// Translates the space-separated security words into the kinds used by Cell. "WPA1 WPA2" gives
// personal, while "WPA2 802.1X" gives enterprise alone, because 802.1X marks the WPA words as
// belonging to a login network. Words that match nothing leave the list empty, which classify logs
// as unknown.
QStringList securityKinds(const QString &nmcliSecurity)
{
    const QStringList words = nmcliSecurity.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList kinds;
    const bool enterprise = words.contains(QLatin1String("802.1X"));
    const bool wpa = words.contains(QLatin1String("WPA1")) || words.contains(QLatin1String("WPA2"))
                     || words.contains(QLatin1String("WPA3")) || words.contains(QLatin1String("WPA"));
    if (wpa && !enterprise)
        kinds.append(QStringLiteral("personal"));
    if (enterprise)
        kinds.append(QStringLiteral("enterprise"));
    if (words.contains(QLatin1String("WEP")))
        kinds.append(QStringLiteral("wep"));
    if (words.contains(QLatin1String("OWE")))
        kinds.append(QStringLiteral("owe"));
    // No words at all, or the placeholder "--", means the cell has no encryption.
    if (words.isEmpty() || nmcliSecurity.trimmed() == QLatin1String("--"))
        kinds.append(QStringLiteral("open"));
    return kinds;
}

// Builds one Cell per line in the column order SSID, FREQ, SECURITY, SIGNAL, which must match the
// column list in scanWifiNetworksMac. Blank lines and lines with fewer than four fields are
// skipped; cells with an empty name are kept so that the caller can count them.
QList<Cell> parseNmcliCells(const QByteArray &output)
{
    QList<Cell> cells;
    for (const QByteArray &rawLine : output.split('\n')) {
        const QString line = QString::fromUtf8(rawLine);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = splitTerse(line);
        if (fields.size() < 4)
            continue;
        Cell cell;
        cell.ssid = fields.at(0);
        // Only the number before the space is used, "2412" out of "2412 MHz"; text that is no
        // number becomes 0 and so band 0.
        cell.band = bandFromFrequency(fields.at(1).section(QLatin1Char(' '), 0, 0).toInt());
        cell.security = securityKinds(fields.at(2));
        // A quality of 70 becomes -90 + 49 = -41 dBm and 100 becomes -20 dBm. A missing,
        // unreadable or zero quality leaves rssi at 0, the mark for no reading.
        bool ok = false;
        const int quality = fields.at(3).trimmed().toInt(&ok);
        // The signal quality is the inverse of the driver's dBm scale (-90 dBm to -20 dBm).
        if (ok && quality > 0)
            cell.rssi = std::min(-1, -90 + quality * 70 / 100);
        cells.append(cell);
    }
    return cells;
}

// Turns dBm into 1 to 4 bars: -41 gives 4, -60 gives 3, -70 gives 2 and -80 gives 1. Zero means no
// reading and must be caught first, since it would otherwise pass as the strongest signal.
int signalLevel(int rssi)
{
    if (rssi >= 0)
        return 1;
    if (rssi >= -55)
        return 4;
    if (rssi >= -67)
        return 3;
    if (rssi >= -75)
        return 2;
    return 1;
}

WifiScanResult classify(const QList<Cell> &cells)
{
    WifiScanResult result;
    QHash<QString, SsidAggregate> table;
    for (const Cell &cell : cells) {
        if (cell.ssid.isEmpty())
            continue;
        const bool personal = cell.security.contains(QLatin1String("personal"));
        // The lookup creates the entry, so a name whose cells all have an unknown band is still
        // listed, as unavailable.
        SsidAggregate &aggregate = table[cell.ssid];
        if (cell.band == 2 || cell.band == 5 || cell.band == 6) {
            aggregate.bands.insert(cell.band);
            if (cell.band == 2 && personal)
                aggregate.has24gPersonal = true;
            // Values nearer zero are stronger, so -50 replaces -70; the 0 of an entry without a
            // reading has to be replaced explicitly.
            if (cell.band == 2 && cell.rssi < 0
                && (aggregate.best24gRssi == 0 || aggregate.best24gRssi < cell.rssi))
                aggregate.best24gRssi = cell.rssi;
        }
        qCDebug(lcPlatform).noquote()
            << "[WifiScan][macOS] bss" << "ssid=" << cell.ssid << "band=" << cell.band
            << "security="
            << (cell.security.isEmpty() ? QStringLiteral("unknown")
                                        : cell.security.join(QLatin1Char('+')))
            << "rssi=" << cell.rssi;
    }
    // Each name ends up in exactly one of the two lists, in the hash's unspecified order. Signal
    // levels are stored for available names only.
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const SsidAggregate &aggregate = it.value();
        const int level = signalLevel(aggregate.best24gRssi);
        QString tag;
        if (aggregate.bands.contains(2) && aggregate.has24gPersonal) {
            result.availableSsids.append(it.key());
            result.signalLevels.insert(it.key(), level);
            tag = aggregate.bands.contains(5) || aggregate.bands.contains(6)
                      ? QStringLiteral("2.4g-personal-multiband")
                      : QStringLiteral("2.4g-personal");
        } else {
            result.unavailableSsids.append(it.key());
            tag = aggregate.bands.contains(2) ? QStringLiteral("2.4g-no-personal")
                                              : QStringLiteral("no-2.4g");
        }
        // A QSet has no defined order; sorting keeps the logged band list stable.
        QList<int> bands = aggregate.bands.values();
        std::sort(bands.begin(), bands.end());
        QStringList bandTexts;
        for (int band : bands)
            bandTexts.append(QString::number(band));
        qCDebug(lcPlatform).noquote()
            << "[WifiScan][macOS] ssid=" << it.key() << "bands=" << bandTexts.join(QLatin1Char(','))
            << "rssi=" << aggregate.best24gRssi << "level=" << level << "result=" << tag;
    }
    return result;
}

} // namespace WifiScan

WifiScanResult scanWifiNetworksMac()
{
    QElapsedTimer timer;
    timer.start();
    const QString nmcli = QStandardPaths::findExecutable(QStringLiteral("nmcli"));
    if (nmcli.isEmpty()) {
        qCWarning(lcPlatform).noquote() << "[WifiScan][macOS] CWWiFiClient is nil (nmcli not found)";
        return WifiScanResult();
    }
    QByteArray output;
    if (!runNmcli(nmcli, {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("DEVICE,TYPE"),
                          QStringLiteral("device")},
                  kQueryTimeoutMs, output)) {
        qCWarning(lcPlatform).noquote() << "[WifiScan][macOS] CWWiFiClient is nil (nmcli failed)";
        return WifiScanResult();
    }
    QString interfaceName;
    for (const QByteArray &line : output.split('\n')) {
        const QStringList fields = splitTerse(QString::fromUtf8(line));
        if (fields.size() >= 2 && fields.at(1) == QLatin1String("wifi")) {
            interfaceName = fields.at(0);
            break;
        }
    }
    if (interfaceName.isEmpty()) {
        qCWarning(lcPlatform).noquote() << "[WifiScan][macOS] no Wi-Fi interface";
        return WifiScanResult();
    }
    // The && matters: after a failed query the output may still hold the device list, and it is
    // then not looked at.
    const bool powerOn =
        runNmcli(nmcli, {QStringLiteral("radio"), QStringLiteral("wifi")}, kQueryTimeoutMs, output)
        && output.trimmed() == "enabled";
    qCDebug(lcPlatform).noquote() << "[WifiScan][macOS] interface:" << interfaceName
                                  << "powerOn:" << (powerOn ? 1 : 0);
    if (!powerOn) {
        qCWarning(lcPlatform).noquote() << "[WifiScan][macOS] Wi-Fi is powered off";
        return WifiScanResult();
    }
    // Asks for a fresh scan instead of cached results, which is why this call gets the longer
    // timeout.
    if (!runNmcli(nmcli,
                  {QStringLiteral("-t"), QStringLiteral("-f"),
                   QStringLiteral("SSID,FREQ,SECURITY,SIGNAL"), QStringLiteral("device"),
                   QStringLiteral("wifi"), QStringLiteral("list"), QStringLiteral("ifname"),
                   interfaceName, QStringLiteral("--rescan"), QStringLiteral("yes")},
                  kScanTimeoutMs, output)) {
        qCWarning(lcPlatform).noquote() << "[WifiScan][macOS] scan failed" << "domain=" << "nmcli"
                                        << "code=" << 0 << "description=" << "scan did not finish";
        return WifiScanResult();
    }
    const QList<WifiScan::Cell> cells = WifiScan::parseNmcliCells(output);
    qCDebug(lcPlatform).noquote() << "[WifiScan][macOS] scan returned" << cells.size()
                                  << "BSS entries";
    const WifiScanResult result = WifiScan::classify(cells);
    const auto nameless = std::count_if(cells.cbegin(), cells.cend(),
                                        [](const WifiScan::Cell &cell) { return cell.ssid.isEmpty(); });
    qCDebug(lcPlatform).noquote() << "[WifiScan][macOS] done in" << timer.elapsed() << "ms"
                                  << "bss=" << cells.size()
                                  << "uniqueSsids="
                                  << result.availableSsids.size() + result.unavailableSsids.size()
                                  << "nilSsid=" << nameless
                                  << "available=" << result.availableSsids.size()
                                  << "unavailable=" << result.unavailableSsids.size();
    return result;
}
