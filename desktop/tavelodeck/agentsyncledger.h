#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

// What agent sync keeps between a request and its replies: the switch operation under way (by
// the generation the settings gave it), and the order of the hooks-status queries. A reply of an
// operation that was cancelled or replaced, and a status older than one already applied, change
// nothing. Used on the window's thread only.
class AgentSyncLedger
{
public:
    // Query ids of an operation's own status check: after an installation, after a failure.
    static const QString kVerifyPrefix;
    static const QString kDiagPrefix;

    // The operation gen starts (turning agent sync on or off) and replaces any other.
    void begin(quint64 gen, bool turningOn);
    // Ends the operation gen; false, changing nothing, when it is not the one under way.
    bool end(quint64 gen);
    bool isCurrent(quint64 gen) const { return gen == m_activeGen; }
    quint64 activeGeneration() const { return m_activeGen; }
    bool turningOn() const { return m_turningOn; }
    // An installation succeeded: the old tool versions are removed after the next status.
    void setCleanupPending() { m_cleanupPending = true; }
    bool takeCleanupPending();

    // The id of a new status query with this tag ("ui", or an operation prefix and generation).
    QString issueStatus(const QString &tag);

    // A status reply read against what is under way.
    struct StatusReply
    {
        enum Verdict { Apply, StaleOperation, OutOfOrder };
        Verdict verdict = Apply;
        bool operation = false;  // the check of an operation (verify- or diag-)
        quint64 generation = 0;
        qint64 durationMs = -1;  // -1 for a query this ledger did not issue
    };
    StatusReply takeStatus(const QString &id);
    quint64 appliedSequence() const { return m_appliedSeq; }

private:
    quint64 m_activeGen = 0;
    bool m_turningOn = false;
    bool m_cleanupPending = false;
    quint64 m_statusSeq = 0;
    quint64 m_appliedSeq = 0;
    QHash<QString, QElapsedTimer> m_statusTimers;
};
