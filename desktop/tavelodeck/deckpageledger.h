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
    // again on that link (by the connection, a report, a page announced twice, a wake) is not sent
    // again. The record holds only while the deck still shows that page, and this ledger alone
    // judges what ends it: the window tells it every frame it sends a deck and every report a
    // deck sends, and each link that closes.
    bool wasPageSent(const QString &serial, const QSharedPointer<HIDDevice> &device, const QByteArray &archive) const;
    void notePageSent(const QString &serial, const QSharedPointer<HIDDevice> &device, const QByteArray &archive);
    // A frame other than a whole page in memory went to the deck (`key` the key of a key's
    // package, `fromFile` when its payload is a file). The notice that the machine goes
    // (SHUTDOWN) and the application's goodbye (APP_EXIT) turn the deck to its own pages, a key
    // package changes the page, and a package from a file is not compared here: each ends the
    // record.
    void noteSentToDeck(const QString &serial, quint8 protocol, const QString &key, bool fromFile);
    // The deck asked for its page. A deck that named the run of its program on this link asks
    // so also when it only heard nothing for some seconds: a link gone that long raises the ask,
    // and it comes once the link is back, after the page that link's report brought. The record
    // then holds, and true is returned: the window asks for the deck's report, whose run tells
    // whether the program started afresh (noteDeckReport). A deck that named no run on this link
    // may have lost its page, and the record ends.
    bool noteDeckAskedForPage(const QString &serial);
    // The deck reported its device information, naming the run of its program (empty when it
    // names none). True when another run reported on this link before: the program started
    // afresh without its link closing and shows its own pages, so the record ends.
    bool noteDeckReport(const QString &serial, const QString &run);
    // The deck's link closed.
    void noteLinkClosed(const QString &serial);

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
    void forgetPageSent(const QString &serial) { m_pagesSent.remove(serial); }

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
    // Per deck: the run of its program that last reported over its present link.
    QHash<QString, QString> m_deckRuns;
    QHash<QString, PageFollowUp> m_pageFollowUps;
};
