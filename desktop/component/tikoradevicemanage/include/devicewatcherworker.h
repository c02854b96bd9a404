#pragma once

#include "devicetikorainfo.h"

#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>

class QNetworkAccessManager;
class QTimer;
class QUdpSocket;

// Finds the desk clocks on the local network and keeps one record per clock, keyed by its
// normalised MAC. Two sources feed the table: the clocks' UDP broadcasts, and, when no broadcast
// arrives (or the port cannot be bound), an mDNS browse whose clocks are watched by HTTP
// liveness probes. A clock is online while either source has it online.
// Lives in a thread of its own; DeviceWatcherManager drives it through queued connections.
class DeviceWatcherWorker : public QObject
{
    Q_OBJECT
public:
    struct SourceState
    {
        bool udpOnline = false;
        bool mdnsOnline = false;
        qint64 lastUdpSeenMs = 0;
        quint64 lastReport = 0;  // order of the clock's latest report among all reports
    };

    // Anyone on the network can announce clocks: the table keeps the clocks heard from most
    // recently and lets the one silent longest go when a new one arrives.
    static constexpr int kMaxClocks = 256;
    // What the window hears is coalesced: the clocks' changes and one list at most once per
    // interval, so that a flood of announcements cannot hold up the window's thread.
    static constexpr int kReportIntervalMs = 250;
    // The mDNS tables: an entry being assembled and a resolved copy per clock, and one address
    // per host name.
    static constexpr int kMaxServices = 2 * kMaxClocks;
    static constexpr int kMaxHostAddresses = kMaxClocks;
    // A liveness probe's answer is the clock's time as a number; its transfer may pause this long,
    // and the whole probe is let go after kProbeDeadlineMs.
    static constexpr qint64 kMaxLiveTimeAnswerBytes = 256;
    static constexpr int kProbeStallMs = 1000;
    static constexpr int kProbeDeadlineMs = 1200;
    // The usual time between two probes of one clock.
    static constexpr int kProbePeriodMs = 2000;

    struct MdnsService
    {
        QString instanceName;
        QString hostName;
        QString mac;
        QString serialNumber;
        QString model;
        QString appVersion;
        QString mcuVersion;
        QHostAddress address;
        quint16 port = 80;
        bool bluetoothOn = false;
        quint64 heard = 0;  // order of the latest record of this service among all records
    };

    // Where the mDNS source binds and sends its queries. Tests point it at loopback so that
    // answers can be fed to the real socket; the program keeps the defaults.
    struct MdnsEndpoint
    {
        QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
        quint16 bindPort = 5353;
        QHostAddress queryAddress = QHostAddress(QStringLiteral("224.0.0.251"));
        quint16 queryPort = 5353;
        bool joinGroup = true;
        int fallbackMs = 5000;  // quiet time of the broadcast port before mDNS starts
        int probeMs = 2000;     // pace of the queries and of the probes of resolved clocks
        // While no clock is resolved, each query waits twice as long as the one before, up to
        // this: a clock switched on announces itself, and its broadcasts come first anyway.
        int quietQueryMaxMs = 32000;
    };
    static void setMdnsEndpoint(const MdnsEndpoint &endpoint);
    static MdnsEndpoint mdnsEndpoint();

    explicit DeviceWatcherWorker(QObject *parent = nullptr);
    ~DeviceWatcherWorker() override;

    static QString normalizeMac(const QString &mac);
    static QByteArray buildDnsQuery(const QByteArray &name, quint16 type);
    static QStringList readDnsName(const QByteArray &data, int offset, int *next);
    static QString normalizeName(const QString &name);

    // The sizes of the mDNS tables, for diagnostics; read them in the worker's thread.
    qsizetype mdnsServiceCount() const { return services.size(); }
    qsizetype mdnsHostAddressCount() const { return hostAddresses.size(); }

public slots:
    void initialize();
    void startWatching(quint16 port, int timeoutSeconds = 5);
    void stopWatching();
    void checkTimeouts();
    void onReadyRead();
    void onLegacyReadyRead();
    void probeDevices();

signals:
    void deviceFound(const DeviceTikoraInfo &device);
    void deviceOnline(const DeviceTikoraInfo &device);
    void deviceOffline(const DeviceTikoraInfo &device);
    void deviceUpdated(const DeviceTikoraInfo &device);
    void deviceListUpdated(QList<DeviceTikoraInfo> devices);
    void errorOccurred(QString errorString);
    void watchingStarted(bool success);
    void watchingStopped();
    void bluetoothStillOn(const DeviceTikoraInfo &device);

private:
    void parseBroadcastData(const QByteArray &data, const QHostAddress &sender, quint16 senderPort);
    void applySourceState(const QString &mac, const DeviceTikoraInfo &device, bool fromUdp, bool online);
    void checkLegacyTimeouts();
    bool startMdnsWatching();
    void sendMdnsQuery();
    void parseMdnsPacket(const QByteArray &data);
    void updateService(const MdnsService &service);
    void probeDevice(const QString &mac);
    void onFallback();
    // Back to the probe pace, from the next tick on.
    void resetProbePace();
    // Under mutex: removes the clock reported least recently, never keep.
    void dropLeastRecentClock(const QString &keep);
    // Marks a clock's change for the next report: at once when the last report is an interval
    // old, else when the interval has passed.
    void scheduleReport();
    // Tells the front what changed since the last report: each changed clock's found, online,
    // offline or updated, then the whole list once, then the Bluetooth notices.
    void report();
    // The mDNS service of that key, created (after making room) when absent.
    MdnsService &serviceEntry(const QString &key);
    void rememberHostAddress(const QString &host, const QHostAddress &address);

    QUdpSocket *legacySocket = nullptr;
    QUdpSocket *mdnsSocket = nullptr;
    QTimer *timeoutTimer = nullptr;
    QTimer *fallbackTimer = nullptr;
    QTimer *probeTimer = nullptr;
    QNetworkAccessManager *network = nullptr;
    QMap<QString, DeviceTikoraInfo> devices;
    QMap<QString, MdnsService> services;
    // Addresses of host names from A records, kept so an A record that arrives before the SRV
    // record naming its host still resolves the service.
    struct HostAddress
    {
        QHostAddress address;
        quint64 heard = 0;  // order of the latest record of this host among all records
    };
    QMap<QString, HostAddress> hostAddresses;
    QSet<QString> probesInFlight;
    QHash<QString, int> probeFailures;
    QHash<QString, bool> lastProbeOk;
    QHash<QString, qint64> lastResultLogMs;
    QHash<QString, qint64> lastProbeLogMs;
    QHash<QString, SourceState> sourceStates;
    // Under mutex: each clock as the front last heard of it, the clocks changed since, and the
    // Bluetooth notices waiting for the next report.
    QHash<QString, DeviceTikoraInfo> reported;
    QSet<QString> changedClocks;
    QHash<QString, DeviceTikoraInfo> bluetoothNotices;
    QTimer *reportTimer = nullptr;
    qint64 lastReportMs = 0;
    quint64 heardRecords = 0;
    bool servicesFull = false;
    bool addressesFull = false;
    quint64 reportCount = 0;
    quint64 droppedClocks = 0;
    bool udpAvailable = false;
    bool validUdpSeen = false;
    bool mdnsActive = false;
    quint16 port = 55555;
    int timeoutSeconds = 5;
    mutable QMutex mutex;
};
