#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Tells which local process opened a TCP connection to one of our loopback servers, so that the
// server knows a peer by more than what the peer says about itself. It reads the kernel's socket
// tables ("net/tcp", "net/tcp6"), finds the process that holds the peer's socket among the
// "<pid>/fd" links and walks up its parents ("<pid>/stat"). Only the family of one process (this
// application, by default: itself and the processes it started, and theirs) is searched, so a
// look-up costs one pass over the process list and not one over every process's descriptors.
// Where the tables are missing (no Linux /proc) nothing is found.
class ConnectionOwnerLookup
{
public:
    // procRoot: the proc file system; familyRoot: the process whose family is searched, 0 for
    // this one.
    explicit ConnectionOwnerLookup(const QString& procRoot = QStringLiteral("/proc"), qint64 familyRoot = 0);
    virtual ~ConnectionOwnerLookup();

    // The process that holds the client end of the established loopback connection from
    // clientPort to serverPort, followed by its parent, that one's parent and so on; empty when
    // no process of the family holds it.
    virtual QList<qint64> ownerChain(quint16 serverPort, quint16 clientPort) const;

private:
    quint64 socketInode(quint16 serverPort, quint16 clientPort) const;
    bool holdsSocket(qint64 pid, const QByteArray& link) const;
    qint64 parentOf(qint64 pid) const;

    QString m_procRoot;
    qint64 m_familyRoot;
};
