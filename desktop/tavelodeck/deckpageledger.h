#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <functional>

class HIDDevice;
class QTimer;

// What the window keeps per deck about the pages it sends: the numbers of the page jobs, the
// pages held until their deck reports itself, the decks it waits for a report from, the page
// last sent over each link and what the window still does once a page's package is on its way.
// Used on the window's thread only.
class DeckPageLedger
{
public:
    // A new number for a page or key job.
    quint64 nextJob() { return ++m_jobCounter; }
    // The deck's newest whole-page job; it goes out itself or is held in turn, so it ends the
    // hold of the deck's page.
    void notePageJob(const QString &serial, quint64 job);
    // That whole-page job went to the send queue when it was submitted.
    void notePageJobQueued(const QString &serial, quint64 job) { m_queuedPageJob.insert(serial, job); }
    quint64 latestPageJob(const QString &serial) const { return m_latestPageJob.value(serial, 0); }
    bool pageJobQueued(const QString &serial, quint64 job) const
    {
        return job != 0 && m_queuedPageJob.value(serial, 0) == job;
    }

    // Decks whose page waits for their report: their newest page request was refused before the
    // deck reported itself, or the deck was unplugged. The deck's report sends the page; that
    // page request, like any newer one, ends the hold.
    void holdPage(const QString &serial) { m_pagesAwaitingReport.insert(serial); }
    bool isPageHeld(const QString &serial) const { return m_pagesAwaitingReport.contains(serial); }

    // Decks asked for their report and not answered yet: how often they were asked, and the
    // timer of the present request's wait.
    struct ReportWait
    {
        QTimer *timer = nullptr;
        int asked = 1;
    };
    bool isAwaitingReport(const QString &serial) const { return m_reportWaits.contains(serial); }
    void addReportWait(const QString &serial, QTimer *timer) { m_reportWaits.insert(serial, ReportWait{timer, 1}); }
    // The deck's wait, null when none runs.
    ReportWait *reportWait(const QString &serial);
    ReportWait takeReportWait(const QString &serial) { return m_reportWaits.take(serial); }

    // The whole page last sent to each deck, with the link it went over: the same page asked for
    // again on that link (by the connection, a report, a page announced twice) is not sent again.
    // A key package, or the deck's own request for its page, ends what it stands for.
    bool wasPageSent(const QString &serial, const QSharedPointer<HIDDevice> &device, const QByteArray &archive) const;
    void notePageSent(const QString &serial, const QSharedPointer<HIDDevice> &device, const QByteArray &archive);
    void forgetPageSent(const QString &serial) { m_pagesSent.remove(serial); }

    // Per deck: what the window still does for the page whose package (that request) is on its
    // way. Taking it gives the follow-up of that request or an older one and forgets it; nothing
    // when the deck's follow-up belongs to a newer request.
    struct PageFollowUp
    {
        quint64 request = 0;
        std::function<void()> show;
    };
    void setPageFollowUp(const QString &serial, PageFollowUp followUp) { m_pageFollowUps.insert(serial, std::move(followUp)); }
    std::function<void()> takePageFollowUp(const QString &serial, quint64 request);

private:
    quint64 m_jobCounter = 0;
    QHash<QString, quint64> m_latestPageJob;
    QHash<QString, quint64> m_queuedPageJob;
    QSet<QString> m_pagesAwaitingReport;
    QHash<QString, ReportWait> m_reportWaits;
    struct PageSent
    {
        QWeakPointer<HIDDevice> device;
        QByteArray archive;
    };
    QHash<QString, PageSent> m_pagesSent;
    QHash<QString, PageFollowUp> m_pageFollowUps;
};
