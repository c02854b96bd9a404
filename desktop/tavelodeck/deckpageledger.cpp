#include "deckpageledger.h"

#include <hiddevice.h>

void DeckPageLedger::notePageJob(const QString &serial, quint64 job)
{
    m_latestPageJob.insert(serial, job);
    m_pagesAwaitingReport.remove(serial);
}

DeckPageLedger::ReportWait *DeckPageLedger::reportWait(const QString &serial)
{
    const auto wait = m_reportWaits.find(serial);
    return wait == m_reportWaits.end() ? nullptr : &wait.value();
}

bool DeckPageLedger::wasPageSent(const QString &serial, const QSharedPointer<HIDDevice> &device,
                                 const QByteArray &archive) const
{
    const auto sent = m_pagesSent.constFind(serial);
    return device && sent != m_pagesSent.cend() && sent->device.toStrongRef() == device && sent->archive == archive;
}

void DeckPageLedger::notePageSent(const QString &serial, const QSharedPointer<HIDDevice> &device,
                                  const QByteArray &archive)
{
    m_pagesSent.insert(serial, PageSent{device.toWeakRef(), archive});
}

std::function<void()> DeckPageLedger::takePageFollowUp(const QString &serial, quint64 request)
{
    const auto it = m_pageFollowUps.find(serial);
    if (it == m_pageFollowUps.end() || it->request > request)
        return {};
    std::function<void()> show = std::move(it->show);
    m_pageFollowUps.erase(it);
    return show;
}
