/*
 * Numbers the status queries and judges each reply by its id alone, which carries the tag, an
 * operation's generation and a running number. One counter serves queries of both kinds, so their
 * replies can be put in a single order. Between begin and end an operation's generation sits in
 * m_activeGen, and takeStatus compares replies with it.
 */
#include "agentsyncledger.h"

#include <QtGlobal>

const QString AgentSyncLedger::kVerifyPrefix = QStringLiteral("verify-");
const QString AgentSyncLedger::kDiagPrefix = QStringLiteral("diag-");

void AgentSyncLedger::begin(quint64 gen, bool turningOn)
{
    m_activeGen = gen;
    m_turningOn = turningOn;
}

bool AgentSyncLedger::end(quint64 gen)
{
    if (gen != m_activeGen)
        return false;
    // Zero means no operation, so a late reply for generation 7 no longer matches.
    m_activeGen = 0;
    m_turningOn = false;
    m_cleanupPending = false;
    return true;
}

bool AgentSyncLedger::takeCleanupPending()
{
    const bool pending = m_cleanupPending;
    m_cleanupPending = false;
    return pending;
}

QString AgentSyncLedger::issueStatus(const QString &tag)
{
    ++m_statusSeq;
    const QString id = QStringLiteral("%1#%2").arg(tag).arg(m_statusSeq);
    QElapsedTimer timer;
    timer.start();
    m_statusTimers.insert(id, timer);
    return id;
}

AgentSyncLedger::StatusReply AgentSyncLedger::takeStatus(const QString &id)
{
    StatusReply reply;
    // Taking the timer out means a second reply with the same id reports -1.
    if (m_statusTimers.contains(id))
        reply.durationMs = m_statusTimers.take(id).elapsed();
    QString rest;
    if (id.startsWith(kVerifyPrefix))
        rest = id.mid(kVerifyPrefix.size());
    else if (id.startsWith(kDiagPrefix))
        rest = id.mid(kDiagPrefix.size());
    reply.operation = id.startsWith(kVerifyPrefix) || id.startsWith(kDiagPrefix);
    // From "verify-7#12" the rest is "7#12", giving generation 7 and, below, sequence 12.
    if (reply.operation)
        reply.generation = rest.section(QLatin1Char('#'), 0, 0).toULongLong();
    quint64 sequence = 0;
    const int hash = id.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0)
        sequence = id.mid(hash + 1).toULongLong();

    if (reply.operation) {
        // An operation's check counts as applied even when the operation is gone.
        m_appliedSeq = qMax(m_appliedSeq, sequence);
        if (reply.generation != m_activeGen)
            reply.verdict = StatusReply::StaleOperation;
    } else if (sequence < m_appliedSeq) {
        // If "verify-7#5" was answered first, m_appliedSeq is 5 and a later "ui#4" ends here.
        reply.verdict = StatusReply::OutOfOrder;
    } else {
        m_appliedSeq = sequence;
    }
    return reply;
}
