// The subnet sweep and the mDNS message helpers of the desk-clock discovery worker.
#include "wm415discovery.h"

#include <QDebug>
#include <QNetworkInterface>
#include <QTimer>

#include <memory>

Wm415DiscoveryWorker::SweepPlan Wm415DiscoveryWorker::sweepPlan(int subnetCount, int timeoutMs)
{
    SweepPlan plan;
    plan.concurrency = subnetCount > 0 ? 64 / subnetCount : 64;
    if (plan.concurrency < 5)
        plan.concurrency = 4;
    plan.waves = (plan.concurrency + 253) / plan.concurrency;
    plan.perHostTimeoutMs = std::clamp((3 * timeoutMs / 4) / plan.waves, 150, 500);
    return plan;
}

QList<Wm415DiscoveryWorker::SubnetInfo> Wm415DiscoveryWorker::localSubnets() const
{
    QList<SubnetInfo> subnets;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const QString text = entry.ip().toString();
            const QStringList parts = text.split(QLatin1Char('.'));
            bool numeric = parts.size() == 4;
            for (const QString& part : parts) {
                bool ok = false;
                part.toInt(&ok, 10);
                numeric = numeric && ok;
            }
            if (!numeric)
                continue;
            subnets.append(SubnetInfo{iface.name(), parts.mid(0, 3).join(QLatin1Char('.')) + QLatin1Char('.'), text});
        }
    }
    return subnets;
}

void Wm415DiscoveryWorker::sweepSubnetScan(int timeoutMs)
{
    const QList<SubnetInfo> subnets = localSubnets();
    if (subnets.isEmpty())
        return;
    const SweepPlan plan = sweepPlan(int(subnets.size()), timeoutMs);
    qDebug() << "Sweep config:" << subnets.size() << "subnet(s)," << plan.concurrency << "concurrent,"
             << plan.perHostTimeoutMs << "ms timeout," << "worst-case" << plan.waves * plan.perHostTimeoutMs << "ms";
    for (const SubnetInfo& subnet : subnets) {
        ++m_pendingSweeps;
        sweepSubnet(subnet, plan.concurrency, plan.perHostTimeoutMs, [this](const QList<Wm415DeviceInfo>& found) {
            if (!m_discovering)
                return;
            qDebug() << "sweepSubnet callback" << found.size();
            for (const Wm415DeviceInfo& device : found) {
                if (!m_results.contains(device.ip))
                    m_results.insert(device.ip, device);
            }
            if (m_pendingSweeps-- <= 1)
                Wm415DiscoveryWorker_finishDiscovery(this, m_results, m_discovering, m_scanTimer);
        });
    }
}

void Wm415DiscoveryWorker::sweepSubnet(const SubnetInfo& subnet, int concurrency, int perHostTimeoutMs,
                                       const SweepDone& onDone)
{
    // Everything runs in the worker's thread, so plain counters suffice; the launch guard keeps
    // a probe that reports synchronously from starting a launch inside the running one.
    struct State
    {
        QStringList queue;
        QList<Wm415DeviceInfo> found;
        int pending = 0;
        int inFlight = 0;
        bool launching = false;
        bool done = false;
        std::function<void()> launch;
    };
    auto state = std::make_shared<State>();
    for (int host = 1; host <= 254; ++host) {
        const QString address = subnet.prefix + QString::number(host);
        if (address != subnet.localIp)
            state->queue.append(address);
    }
    state->pending = int(state->queue.size());
    m_maxProbesInFlight = 0;
    std::weak_ptr<State> weak = state;
    state->launch = [this, weak, concurrency, perHostTimeoutMs, onDone] {
        const std::shared_ptr<State> s = weak.lock();
        if (!s || s->launching)
            return;
        s->launching = true;
        while (!s->queue.isEmpty() && s->inFlight < concurrency) {
            const QString address = s->queue.takeFirst();
            ++s->inFlight;
            m_maxProbesInFlight = std::max(m_maxProbesInFlight, s->inFlight);
            // Each probe holds the state until it reports.
            doProbeGetBase(address, 80, perHostTimeoutMs, [s, onDone](const Wm415DeviceInfo& info) {
                if (!info.ip.isEmpty())
                    s->found.append(info);
                --s->inFlight;
                if (--s->pending == 0 && !s->done) {
                    s->done = true;
                    onDone(s->found);
                    return;
                }
                s->launch();
            });
        }
        s->launching = false;
    };
    if (state->pending == 0) {
        onDone({});
        return;
    }
    state->launch();
}

void Wm415DiscoveryWorker::startMdnsScan(int timeoutMs)
{
    Q_UNUSED(timeoutMs)
}

QByteArray Wm415DiscoveryWorker::buildPtrQuery(const QByteArray& serviceName) const
{
    QByteArray packet(12, '\0');
    packet[5] = 1;  // one question
    for (const QByteArray& label : serviceName.split('.')) {
        if (label.isEmpty())
            continue;
        packet.append(char(label.size()));
        packet.append(label);
    }
    packet.append('\0');
    packet.append("\x00\x0c\x00\x01", 4);  // type PTR, class IN
    return packet;
}

QStringList Wm415DiscoveryWorker::readDnsName(const QByteArray& packet, int offset, int& nextOffset)
{
    QStringList labels;
    const int size = int(packet.size());
    if (offset < 0 || offset >= size) {
        nextOffset = offset;
        return labels;
    }
    int p = offset;
    int returnTo = -1;
    for (int step = 0; step < 256; ++step) {
        const quint8 b = quint8(packet.at(p));
        if (b == 0) {
            ++p;
            break;
        }
        if ((b & 0xC0) == 0xC0) {
            const quint8 low = p + 1 < size ? quint8(packet.at(p + 1)) : 0;
            if (returnTo < 0)
                returnTo = p + 2;
            p = (b & 0x3F) * 256 + low;
        } else {
            labels.append(QString::fromUtf8(packet.mid(p + 1, std::min<int>(b, std::max(0, size - p - 1)))));
            p += 1 + b;
        }
        if (p >= size)
            break;
    }
    nextOffset = returnTo >= 0 ? returnTo : p;
    return labels;
}

QList<QPair<QString, QString>> Wm415DiscoveryWorker::parseMdnsResponse(const QByteArray& packet) const
{
    QList<QPair<QString, QString>> pairs;
    const int size = int(packet.size());
    if (size < 12)
        return pairs;
    auto u16 = [&packet](int at) { return (quint16(quint8(packet.at(at))) << 8) | quint8(packet.at(at + 1)); };
    const int questions = u16(4);
    const int total = u16(6) + u16(8) + u16(10);
    int p = 12;
    for (int i = 0; i < questions && p < size; ++i) {
        int next = p;
        readDnsName(packet, p, next);
        p = next + 4;
    }
    if (total == 0)
        return pairs;
    for (int read = 0; p < size && read < total; ++read) {
        int q = p;
        const QStringList name = readDnsName(packet, p, q);
        if (size - q < 10)
            break;
        const int type = u16(q);
        const int length = u16(q + 8);
        const int data = q + 10;
        if (type == 1 && length == 4 && data + 4 <= size) {
            pairs.append({name.join(QLatin1Char('.')), QStringLiteral("%1.%2.%3.%4")
                                                            .arg(quint8(packet.at(data)))
                                                            .arg(quint8(packet.at(data + 1)))
                                                            .arg(quint8(packet.at(data + 2)))
                                                            .arg(quint8(packet.at(data + 3)))});
        }
        p = data + length;
    }
    return pairs;
}
