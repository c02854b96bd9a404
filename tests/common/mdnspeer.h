#pragma once

#include <devicewatcherworker.h>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QTest>
#include <QUdpSocket>

// The mDNS records a desk clock announces itself with, written apart from the finder's parser.
namespace Mdns {

inline QByteArray u16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xff)) + QByteArray(1, char(v & 0xff));
}

inline QByteArray dnsName(const QString &name)
{
    QByteArray out;
    for (const QString &label : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        const QByteArray bytes = label.toUtf8();
        out.append(char(bytes.size())).append(bytes);
    }
    return out.append('\0');
}

// One answer record of class IN with the cache-flush bit, for two minutes.
inline QByteArray record(const QByteArray &owner, int type, const QByteArray &rdata)
{
    return owner + u16(type) + u16(0x8001) + QByteArray("\x00\x00\x00\x78", 4) + u16(int(rdata.size())) + rdata;
}

// An authoritative answer holding the records.
inline QByteArray packet(const QList<QByteArray> &records)
{
    QByteArray out = u16(0) + u16(0x8400) + u16(0) + u16(int(records.size())) + u16(0) + u16(0);
    for (const QByteArray &r : records)
        out += r;
    return out;
}

inline const QString kInstance = QStringLiteral("wm415-aabbccddeeff._wm415._tcp.local");
inline const QString kHost = QStringLiteral("wm415.local");

inline QByteArray ptr(const QString &instance = kInstance)
{
    return record(dnsName(QStringLiteral("_wm415._tcp.local")), 12, dnsName(instance));
}
inline QByteArray srv(quint16 port, const QString &host = kHost, const QString &instance = kInstance)
{
    return record(dnsName(instance), 33, u16(0) + u16(0) + u16(port) + dnsName(host));
}
inline QByteArray txt(const QList<QByteArray> &entries, const QString &instance = kInstance)
{
    QByteArray rdata;
    for (const QByteArray &e : entries)
        rdata.append(char(e.size())).append(e);
    return record(dnsName(instance), 16, rdata);
}
inline QByteArray aRecord(const QHostAddress &address, const QString &host = kHost)
{
    const quint32 v4 = address.toIPv4Address();
    QByteArray rdata;
    for (int shift : {24, 16, 8, 0})
        rdata.append(char((v4 >> shift) & 0xff));
    return record(dnsName(host), 1, rdata);
}

// The clock aabbccddeeff with serial S1 at address:port, its PTR, SRV, TXT and A records in one
// answer.
inline QByteArray announcement(const QHostAddress &address, quint16 port)
{
    return packet({ptr(), srv(port), txt({"devsn=S1"}), aRecord(address)});
}

// A UDP port that nothing sends to: a finder's broadcast source on it stays quiet.
inline quint16 quietPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

} // namespace Mdns

// Stands in for the mDNS group on loopback: the finder started after start() sends its queries
// here, and the peer answers them.
struct MdnsPeer
{
    QUdpSocket socket;
    quint16 workerPort = 0;
    QByteArray firstQuery;

    // Points the finder's mDNS at this peer, with a short fallback; the rest of the endpoint is
    // the program's.
    bool start()
    {
        socket.setProxy(QNetworkProxy::NoProxy);
        if (!socket.bind(QHostAddress::LocalHost, 0))
            return false;
        DeviceWatcherWorker::MdnsEndpoint endpoint;
        endpoint.bindAddress = QHostAddress::LocalHost;
        endpoint.bindPort = 0;
        endpoint.queryAddress = QHostAddress::LocalHost;
        endpoint.queryPort = socket.localPort();
        endpoint.joinGroup = false;
        endpoint.fallbackMs = 100;
        DeviceWatcherWorker::setMdnsEndpoint(endpoint);
        return true;
    }
    // Waits for the finder's first query; its sender port is the finder's mDNS socket.
    bool waitForQuery()
    {
        return QTest::qWaitFor([this] {
            while (socket.hasPendingDatagrams()) {
                QByteArray data(int(socket.pendingDatagramSize()), '\0');
                QHostAddress from;
                socket.readDatagram(data.data(), data.size(), &from, &workerPort);
                if (firstQuery.isEmpty())
                    firstQuery = data;
            }
            return workerPort != 0;
        }, 20000);
    }
    void send(const QByteArray &data) { socket.writeDatagram(data, QHostAddress::LocalHost, workerPort); }
    // Answers every query from now on with answer, for as long as the caller's loop runs.
    void answerWith(const QByteArray &answer)
    {
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this, answer] {
            while (socket.hasPendingDatagrams()) {
                QByteArray data(int(socket.pendingDatagramSize()), '\0');
                QHostAddress from;
                quint16 port = 0;
                socket.readDatagram(data.data(), data.size(), &from, &port);
                socket.writeDatagram(answer, from, port);
            }
        });
    }
    // The queries that came since the last call.
    int takeQueries()
    {
        int count = 0;
        for (; socket.hasPendingDatagrams(); ++count)
            socket.readDatagram(nullptr, 0);
        return count;
    }
};
