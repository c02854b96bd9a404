#pragma once

#include <tavelozqbleinterface.h>

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <QVariantList>

// A stand-in for the desk clock's Bluetooth LE plug-in, built as a real plug-in library so that
// the application's loader path runs. It plays the clocks: the test scripts what a scan finds,
// and every call and written byte is recorded. Like the real plug-in it answers asynchronously
// (queued) and refuses to connect to an address no scan reported.
//
// Control from a test, on the root object the loader gives:
//  - property "scanScript": a list of maps {"addr", "name", "protocolType"} reported by start();
//  - property "scanFinishes" (default true): start() ends its scan after the script;
//  - property "connectAnswers" (default true): connectToDevice() on a known device connects it;
//  - invokables discover(), finishScan(), failScan(), drop(), receive() to report at any time;
//  - "calls" and "written" record what the host asked for;
//  - signal wifiProvisioned(addr, ssid, password) for a well-formed "wifi=SSID:password" write.
//
// Control from another process (a test that runs the whole application): the environment
// variable TAVELO_SIMULATED_ZQBLE_SCRIPT names a folder. Its "scan.json", read at each start(), is
// the scan script (a list of maps as above, each with an optional "delayMs" after the start);
// every call, every written payload (hex) and every provisioning is appended to its "record.log",
// one line each: "<call> <addr>[ <hex>]", "wifiProvisioned <addr>".
class SimulatedZQBle : public TaveloZQBleInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.example.TaveloZQBleInterface")
    Q_INTERFACES(TaveloZQBleInterface)
    Q_PROPERTY(QStringList calls READ calls)
    Q_PROPERTY(QVariantList written READ written)
    Q_PROPERTY(QVariantList scanScript MEMBER m_scanScript)
    Q_PROPERTY(bool scanFinishes MEMBER m_scanFinishes)
    Q_PROPERTY(bool connectAnswers MEMBER m_connectAnswers)
public:
    SimulatedZQBle();

    void bleInit() override;
    void start() override;
    void stop() override;
    void sendMessage(const QString &devAddr, const QByteArray &data) override;
    void connectToDevice(const QString &devAddr) override;
    bool reconnectDevice(const QString &devAddr) override;
    void removeDevice(const QString &devAddr) override;

    QStringList calls() const { return m_calls; }
    QVariantList written() const { return m_written; }

    Q_INVOKABLE void discover(const QString &addr, const QString &name, int protocolType = -1);
    Q_INVOKABLE void finishScan();
    Q_INVOKABLE void failScan(int error);
    Q_INVOKABLE void drop(const QString &addr);
    Q_INVOKABLE void receive(const QString &addr, const QByteArray &data);
    Q_INVOKABLE void clearRecord();

signals:
    void wifiProvisioned(const QString &addr, const QString &ssid, const QString &password);

private:
    void record(const QByteArray &line);
    void readScanFile();

    QString m_folder;
    QStringList m_calls;
    QVariantList m_written;
    QVariantList m_scanScript;
    bool m_scanFinishes = true;
    bool m_connectAnswers = true;
    QSet<QString> m_recorded;
    QSet<QString> m_connected;
};
