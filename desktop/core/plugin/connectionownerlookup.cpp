#include "connectionownerlookup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMultiHash>
#include <QStringList>

#include <cstring>

#include <dirent.h>
#include <unistd.h>

namespace {

constexpr int kMaxAncestors = 64;  // more is a loop in a broken table, not a family

// The bytes of an address as the kernel printed them: each 32-bit word in the machine's own
// order, so copying the words back gives the address in network order.
QByteArray addressBytes(const QByteArray& hex)
{
    QByteArray bytes;
    for (int at = 0; at + 8 <= hex.size(); at += 8) {
        bool ok = false;
        const quint32 word = quint32(hex.mid(at, 8).toUInt(&ok, 16));
        if (!ok)
            return QByteArray();
        bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    return bytes;
}

// 127.0.0.0/8, also as an IPv4-mapped IPv6 address: the server listens on 127.0.0.1 only.
bool isLoopbackV4(const QByteArray& bytes)
{
    if (bytes.size() == 4)
        return quint8(bytes.at(0)) == 127;
    if (bytes.size() == 16) {
        static const char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, char(0xff), char(0xff)};
        return std::memcmp(bytes.constData(), mapped, sizeof mapped) == 0 && quint8(bytes.at(12)) == 127;
    }
    return false;
}

// "ADDRESS:PORT" of a socket table line; false when it is not one.
bool splitEndpoint(const QByteArray& text, QByteArray* address, quint16* port)
{
    const int colon = text.indexOf(':');
    if (colon <= 0)
        return false;
    bool ok = false;
    *port = quint16(text.mid(colon + 1).toUInt(&ok, 16));
    *address = addressBytes(text.left(colon));
    return ok && !address->isEmpty();
}

} // namespace

ConnectionOwnerLookup::ConnectionOwnerLookup(const QString& procRoot, qint64 familyRoot)
    : m_procRoot(procRoot),
      m_familyRoot(familyRoot > 0 ? familyRoot : QCoreApplication::applicationPid())
{
}

ConnectionOwnerLookup::~ConnectionOwnerLookup() = default;

QList<qint64> ConnectionOwnerLookup::ownerChain(quint16 serverPort, quint16 clientPort) const
{
    const quint64 inode = socketInode(serverPort, clientPort);
    if (inode == 0)
        return {};

    // Every process's parent, then the family from its root down.
    QHash<qint64, qint64> parents;
    QMultiHash<qint64, qint64> children;
    const QStringList entries = QDir(m_procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid <= 0)
            continue;
        const qint64 parent = parentOf(pid);
        if (parent < 0)
            continue;
        parents.insert(pid, parent);
        children.insert(parent, pid);
    }
    const QByteArray link = "socket:[" + QByteArray::number(inode) + ']';
    qint64 holder = -1;
    QList<qint64> family{m_familyRoot};
    for (int at = 0; at < family.size() && holder < 0; ++at) {
        const qint64 pid = family.at(at);
        if (holdsSocket(pid, link))
            holder = pid;
        for (const qint64 child : children.values(pid)) {
            if (!family.contains(child))
                family.append(child);
        }
    }

    QList<qint64> chain;
    for (qint64 pid = holder; pid > 0 && chain.size() < kMaxAncestors && !chain.contains(pid);
         pid = parents.value(pid, -1))
        chain.append(pid);
    return chain;
}

quint64 ConnectionOwnerLookup::socketInode(quint16 serverPort, quint16 clientPort) const
{
    static const char* const kTables[] = {"/net/tcp", "/net/tcp6"};
    static const QByteArray kEstablished("01");
    for (const char* table : kTables) {
        QFile file(m_procRoot + QLatin1String(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();  // the column titles
        while (!file.atEnd()) {
            // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode ...
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() < 10 || fields.at(3) != kEstablished)
                continue;
            QByteArray localAddress, remoteAddress;
            quint16 localPort = 0, remotePort = 0;
            if (!splitEndpoint(fields.at(1), &localAddress, &localPort)
                || !splitEndpoint(fields.at(2), &remoteAddress, &remotePort))
                continue;
            // The client's end: its own port is the client port, its peer our server.
            if (localPort != clientPort || remotePort != serverPort || !isLoopbackV4(localAddress)
                || !isLoopbackV4(remoteAddress))
                continue;
            bool ok = false;
            const quint64 inode = fields.at(9).toULongLong(&ok);
            if (ok && inode != 0)
                return inode;
        }
    }
    return 0;
}

bool ConnectionOwnerLookup::holdsSocket(qint64 pid, const QByteArray& link) const
{
    // Another user's process cannot be opened: it holds nothing we can see.
    DIR* descriptors = opendir(QFile::encodeName(QStringLiteral("%1/%2/fd").arg(m_procRoot).arg(pid)).constData());
    if (!descriptors)
        return false;
    bool found = false;
    char target[64];
    while (const dirent* fd = readdir(descriptors)) {
        if (fd->d_name[0] == '.')
            continue;
        const ssize_t length = readlinkat(dirfd(descriptors), fd->d_name, target, sizeof target);
        if (length == link.size() && std::memcmp(target, link.constData(), size_t(length)) == 0) {
            found = true;
            break;
        }
    }
    closedir(descriptors);
    return found;
}

qint64 ConnectionOwnerLookup::parentOf(qint64 pid) const
{
    QFile file(m_procRoot + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so read after the last.
    const QByteArray stat = file.readAll();
    const int nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    bool ok = false;
    const qint64 parent = fields.size() > 1 ? fields.at(1).toLongLong(&ok) : -1;
    return ok ? parent : -1;
}
