#include "deckpageledger.h"

#include <deckframecodec.h>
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

void DeckPageLedger::noteSentToDeck(const QString &serial, quint8 protocol, const QString &key, bool fromFile)
{
    switch (protocol) {
    case DeckProtocol::SHUTDOWN:
    case DeckProtocol::APP_EXIT:
    case DeckProtocol::KeyPackage:
        forgetPageSent(serial);
        return;
    case DeckProtocol::PagePackage:
        // A whole page in memory is compared by wasPageSent; a key's part of a page is not.
        if (fromFile || !key.isEmpty())
            forgetPageSent(serial);
        return;
    default:
        if (fromFile)
            forgetPageSent(serial);
        return;
    }
}

bool DeckPageLedger::noteDeckReport(const QString &serial, const QString &run)
{
    if (run.isEmpty())
        return false;
    const QString before = m_deckRuns.value(serial);
    m_deckRuns.insert(serial, run);
    if (before.isEmpty() || before == run)
        return false;
    forgetPageSent(serial);
    return true;
}

bool DeckPageLedger::noteDeckAskedForPage(const QString &serial)
{
    if (!m_deckRuns.value(serial).isEmpty())
        return true;
    forgetPageSent(serial);
    return false;
}

void DeckPageLedger::noteLinkClosed(const QString &serial)
{
    forgetPageSent(serial);
    m_deckRuns.remove(serial);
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
