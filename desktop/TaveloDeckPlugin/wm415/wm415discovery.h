#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QNetworkAccessManager;
class QThread;
class QTimer;
class QUdpSocket;

// A desk clock as discovery knows it.
struct Wm415DeviceInfo
{
    QString ip;  // empty in a probe's report: no clock answered
    quint16 port = 80;
    QString devSn;
    QString ssid;
    QString mac;  // as the clock reports it
    QString mcuVer;
    QString appVer;
    QString name;
    QString source;  // "sweep" for records made from a "/getBase" answer, empty for broadcasts
};

// The outcome of a connection check of ip:port.
struct ConnectionCheckResult
{
    bool ok = false;
    QString error;  // "no-ip" or "unreachable" when not ok
    Wm415DeviceInfo device;
    QString ip;  // the address and port that were checked, so a panel takes only its own answers
    quint16 port = 0;
};

// The outcome of a plain HTTP GET of ip:port/path.
struct HttpPingResult
{
    bool ok = false;
    int statusCode = 0;
    QString contentType;
    QString body;  // at most the first 200 bytes
    QString error;  // "timeout", or the reply's error text
    QString ip;  // the address and port that were pinged
    quint16 port = 0;
};

Q_DECLARE_METATYPE(Wm415DeviceInfo)
Q_DECLARE_METATYPE(ConnectionCheckResult)
Q_DECLARE_METATYPE(HttpPingResult)

// Does all of discovery's network input and output, in a thread of its own: the broadcast
// listener on UDP port 55555, "/getBase" probes, plain HTTP pings, the subnet sweep and mDNS.
class Wm415DiscoveryWorker : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kBroadcastPort = 55555;
    static constexpr int kMaxRunMs = 7000;
    // A clock's "/getBase" answer is one small JSON object (serial, Wi-Fi name, MAC, versions):
    // a longer answer is no clock's, and a sweep asks every host of the network.
    static constexpr qint64 kMaxGetBaseBytes = qint64(64) << 10;
    // A ping keeps the first 200 bytes of whatever the path holds; a page longer than this is no
    // device's.
    static constexpr qint64 kMaxPingBytes = qint64(4) << 20;
    // A request to a host moves nothing for its time-out and it ends; however its answer trickles
    // in, it ends this long after the time-out.
    static constexpr int kHostGraceMs = 200;

    explicit Wm415DiscoveryWorker(QObject* parent = nullptr);
    ~Wm415DiscoveryWorker() override;

    Q_INVOKABLE void discoverWM415(int timeoutMs = 7000, bool includeSweep = false);
    Q_INVOKABLE void stopSiscoverWM415();
    Q_INVOKABLE void checkConnection(const QString& ip, quint16 port = 80, int timeoutMs = 1000);
    Q_INVOKABLE void pingHttp(const QString& ip, quint16 port = 80, const QString& path = QStringLiteral("/"),
                              int timeoutMs = 2000);
    Q_INVOKABLE void probeGetBase(const QString& ip, quint16 port = 80, int timeoutMs = 900);
    Q_INVOKABLE void init();

    using ProbeReport = std::function<void(const Wm415DeviceInfo&)>;
    // One GET "/getBase"; report is called exactly once, with a default record (empty ip) when
    // the host gave no clock's answer.
    void doProbeGetBase(const QString& ip, quint16 port, int timeoutMs, const ProbeReport& report);
    // Reads a "/getBase" answer: the clock's record, or a default one when it is not a clock's.
    static Wm415DeviceInfo deviceFromGetBase(const QByteArray& body, const QString& ip, quint16 port);
    static void Wm415DiscoveryWorker_finishDiscovery(Wm415DiscoveryWorker* worker,
                                                     QMap<QString, Wm415DeviceInfo>& results, bool& discovering,
                                                     QTimer* scanTimer);

    // Subnet sweep and mDNS (wm415sweep.cpp). No discovery run starts them.
    struct SubnetInfo
    {
        QString interfaceName;
        QString prefix;  // the first three octets, each followed by a dot
        QString localIp;
    };
    struct SweepPlan
    {
        int concurrency = 0;
        int waves = 0;
        int perHostTimeoutMs = 0;
    };
    static SweepPlan sweepPlan(int subnetCount, int timeoutMs);
    // Probes every host of every local IPv4 /24 and merges the clocks found into the run's results.
    void sweepSubnetScan(int timeoutMs);
    QList<SubnetInfo> localSubnets() const;
    using SweepDone = std::function<void(const QList<Wm415DeviceInfo>&)>;
    // Probes hosts 1-254 of the subnet (not its own address), at most concurrency at once, in
    // ascending order; onDone is called once, after every probe has reported.
    void sweepSubnet(const SubnetInfo& subnet, int concurrency, int perHostTimeoutMs, const SweepDone& onDone);
    void startMdnsScan(int timeoutMs);
    QByteArray buildPtrQuery(const QByteArray& serviceName) const;
    static QStringList readDnsName(const QByteArray& packet, int offset, int& nextOffset);
    QList<QPair<QString, QString>> parseMdnsResponse(const QByteArray& packet) const;
    // The most probes of one sweep that were in flight at once (for diagnostics).
    int maxProbesInFlight() const { return m_maxProbesInFlight; }

signals:
    void discoveryFinished(const QList<Wm415DeviceInfo>& devices);
    void connectionChecked(const ConnectionCheckResult& result);
    void httpPinged(const HttpPingResult& result);
    void deviceProbed(const Wm415DeviceInfo& info);
    void abortFinished();

private:
    void startUdpScan();
    void onDatagrams();
    void onScanTimeout();

    QNetworkAccessManager* m_network = nullptr;
    QTimer* m_scanTimer = nullptr;
    QUdpSocket* m_socket = nullptr;
    bool m_discovering = false;
    bool m_listening = false;
    QMap<QString, Wm415DeviceInfo> m_results;
    int m_pendingSweeps = 0;
    int m_maxProbesInFlight = 0;
};

// The GUI thread's face of discovery: owns the worker and its thread, forwards every request as
// a queued call, and re-emits the worker's results in its own thread.
class Wm415Discovery : public QObject
{
    Q_OBJECT
public:
    explicit Wm415Discovery(QObject* parent = nullptr);
    ~Wm415Discovery() override;

    void discoverWM415(int timeoutMs);
    void stopSiscoverWM415();
    void checkConnection(const QString& ip, quint16 port, int timeoutMs);
    void pingHttp(const QString& ip, quint16 port, const QString& path, int timeoutMs);
    void probeGetBase(const QString& ip, quint16 port, int timeoutMs);
    QList<Wm415DeviceInfo> lastDevices() const { return m_lastDevices; }

signals:
    void discoveryFinished(const QList<Wm415DeviceInfo>& devices);
    void connectionChecked(const ConnectionCheckResult& result);
    void httpPinged(const HttpPingResult& result);
    void deviceProbed(const Wm415DeviceInfo& info);
    void abortFinished();

private slots:
    void onDiscoveryFinished(const QList<Wm415DeviceInfo>& devices);

private:
    Wm415DiscoveryWorker* m_worker;
    QThread* m_thread;
    QList<Wm415DeviceInfo> m_lastDevices;
};
