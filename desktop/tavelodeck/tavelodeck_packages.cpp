// Entry of the page packages for the decks: snapshots of a page or a key become numbered jobs of
// the package scheduler; the newest page job of each deck is remembered so stale archives can
// be told apart when they come back. Also the GIF folder of a key.

#include "tavelodeck.h"

#include "deviceiolog.h"

#include <deckframecodec.h>
#include <devicemanager.h>
#include <itembeanprofile.h>
#include <itembeanprofilemanager.h>
#include <pathcontainment.h>
#include <profilepackagecache.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
// Keys in scanning order: row by row, five to a row.
int keyOrder(const QString& key)
{
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() != 2)
        return INT_MAX;
    return parts.at(1).toInt() * 5 + parts.at(0).toInt();
}
} // namespace

void TaveloDeck::submitProfilePackage(const QString& serial, const QList<QSharedPointer<ItemBeanProfile>>& items,
                                      ProfilePackageJobKind kind, const QString& key, int protocolID)
{
    if (!m_packageScheduler)
        return;
    ItemBeanProfileManager* model = ItemBeanProfileManager::instance();
    const auto first = std::find_if(items.cbegin(), items.cend(), [](const auto& item) { return !item.isNull(); });
    if (first == items.cend()) {
        qCWarning(lcDeviceIo) << "Profile package snapshot is empty" << serial << key;
        return;
    }
    const ProfilePageIdentity identity{serial, (*first)->m_profile, (*first)->m_pageUuid};
    // A key or knob page is sent again because it changed.
    if (kind != ProfilePackageJobKind::FullPage)
        model->touchPageContent(identity);
    const QString slot = ProfilePackageCache::slotOf(identity, int(kind), key);
    const quint64 content = model->pageContentRevision(identity);

    ProfilePackageRequest request;
    request.requestId = m_pageLedger.nextJob();
    request.kind = kind;
    request.identity = identity;
    request.key = key;
    request.messageType = protocolID;
    // This request goes out itself, or is held in turn.
    if (kind == ProfilePackageJobKind::FullPage)
        m_pageLedger.notePageJob(serial, request.requestId);

    // A page unchanged since its package was built goes out at once, before anything else is
    // done for it: no snapshot, no file, no round through the build thread.
    if (m_packageCache && m_deckReports.deckReported(serial)) {
        const QByteArray kept = m_packageCache->find(slot, content);
        if (!kept.isEmpty()) {
            // The window shows a page sent this way once its frame is out: until then the
            // sender has the processor to itself (on two busy cores the window's repaint
            // otherwise held the package's first report back by a scheduler slice).
            std::function<void()> written;
            if (kind == ProfilePackageJobKind::FullPage) {
                written = [this, serial, page = request.requestId] {
                    QMetaObject::invokeMethod(this, [this, serial, page] { runPageFollowUp(serial, page); },
                                              Qt::QueuedConnection);
                };
            }
            const bool queued = SendPackageToDeck(0, uint8_t(protocolID), kept,
                                                  kind == ProfilePackageJobKind::SingleKey ? key : QString(), serial,
                                                  std::move(written));
            if (queued) {
                request.sent = kept;
                if (kind == ProfilePackageJobKind::FullPage)
                    m_pageLedger.notePageJobQueued(serial, request.requestId);
            }
        }
    }

    // Built (or, for a kept page, compared with what was sent) on the build thread.
    ProfilePackageSnapshot snapshot = model->createPackageSnapshot(serial, items, m_packageEncoder);
    if (snapshot.identity.deviceSn.isEmpty() || snapshot.manifest.isEmpty() || snapshot.tempRoot.isEmpty()) {
        qCWarning(lcDeviceIo) << "Profile package snapshot is empty" << serial << key;
        return;
    }
    snapshot.cacheSlot = slot;
    snapshot.contentRevision = content;
    if (kind == ProfilePackageJobKind::FullPage)
        snapshot.revision = model->touchPage(snapshot.identity);
    request.snapshot = snapshot;
    m_packageScheduler->submit(request);
}

void TaveloDeck::SendCurrentPageZip(const QString& serial)
{
    if (!isRunning(serial) || !canProceed())
        return;
    const QString model = DeviceManager::instance().deviceType(serial);
    const ItemBeanPage page =
        ItemBeanProfileManager::instance()->loadCurrentPage(serial, model, m_deckReports.solutionCode(serial));
    QList<QSharedPointer<ItemBeanProfile>> items = page.values();
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return keyOrder(a ? a->getKey() : QString()) < keyOrder(b ? b->getKey() : QString());
    });
    // The page goes on show on the deck: its plug-in actions are active from now on.
    activeCurrentPagePlugins(items);
    submitProfilePackage(serial, items, ProfilePackageJobKind::FullPage, QString(), DeckProtocol::PagePackage);
}

void TaveloDeck::SendKeyZipFromCurrentPage(const QString& serial, const QString& key)
{
    if (!isRunning(serial))
        return;
    const QSharedPointer<ItemBeanProfile> item =
        ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(serial, key);
    submitProfilePackage(serial, {item}, ProfilePackageJobKind::SingleKey, key, DeckProtocol::KeyPackage);
}

void TaveloDeck::holdPageUntilReported(const QString& serial)
{
    qCDebug(lcDeviceIo) << "Page package built before the deck reported itself; held until" << serial << "reports";
    m_pageLedger.holdPage(serial);
}

void TaveloDeck::sendPageHeldForReport(const QString& serial)
{
    // The deck's page is built again now that its solution code is known; the request ends the
    // hold. While the window sends nothing (the screen locked, the machine asleep) the page stays
    // held for the deck's next report.
    if (!m_pageLedger.isPageHeld(serial))
        return;
    if (!isRunning(serial) || !canProceed()) {
        qCInfo(lcDeviceIo) << "Deck reported itself while nothing may be sent; its page stays held:" << serial;
        return;
    }
    qCInfo(lcDeviceIo) << "Deck reported itself; sending the page held for it:" << serial;
    SendCurrentPageZip(serial);
}

namespace {
// How long the window waits for a deck's report to one request, and how often it asks.
constexpr int kReportWaitMs = 2000;
constexpr int kReportRequests = 3;
} // namespace

void TaveloDeck::awaitReport(const QString& serial)
{
    if (m_pageLedger.isAwaitingReport(serial))
        return;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(kReportWaitMs);
    connect(timer, &QTimer::timeout, this, [this, serial] { onReportWaitElapsed(serial); });
    m_pageLedger.addReportWait(serial, timer);
    timer->start();
}

void TaveloDeck::endReportWait(const QString& serial)
{
    const DeckPageLedger::ReportWait wait = m_pageLedger.takeReportWait(serial);
    if (wait.timer) {
        wait.timer->stop();
        wait.timer->deleteLater();
    }
}

void TaveloDeck::onReportWaitElapsed(const QString& serial)
{
    DeckPageLedger::ReportWait *const wait = m_pageLedger.reportWait(serial);
    if (!wait)
        return;
    if (m_deckReports.deckReported(serial) || !m_hidDevices.contains(serial)) {
        endReportWait(serial);
        return;
    }
    // While nothing may be sent (the screen locked, the machine asleep) the wait goes on.
    if (!canProceed()) {
        wait->timer->start();
        return;
    }
    if (wait->asked < kReportRequests) {
        ++wait->asked;
        qCInfo(lcDeviceIo) << "Deck has not reported itself; asking again" << serial << wait->asked << "of"
                           << kReportRequests;
        wait->timer->start();
        SendDataToDeck(0, DeckProtocol::GETBASE, QString(), QString(), serial);
        return;
    }
    endReportWait(serial);
    qCWarning(lcDeviceIo) << "Deck did not report itself after" << kReportRequests
                          << "requests; its page goes out with what is known of it:" << serial;
    // The solution code it reported before, else the one its serial number starts with.
    m_deckReports.assumeReported(serial);
    sendPageHeldForReport(serial);
}

bool TaveloDeck::acceptProfileZipResult(const QString& serial, const QString& zipPath) const
{
    const QFileInfo info(zipPath);
    if (!zipPath.isEmpty() && info.isFile() && info.size() > 0)
        return true;
    qCWarning(lcDeviceIo) << "Profile ZIP creation failed" << "deviceSN=" << serial << "zipPath=" << zipPath;
    return false;
}

QString TaveloDeck::combineLocalGifPath(bool copy, const QString& source, const QString& first, const QString& second)
{
    // The two parts name one folder each below the deck's own; a part that climbs out, or is
    // not one plain name, would have the folder deleted elsewhere.
    const auto plainName = [](const QString& part) {
        return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..")
            && !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\'));
    };
    if (!plainName(mCurrentDeviceSN) || !plainName(first) || !plainName(second)) {
        qCWarning(lcDeviceIo) << "onItemBeanState: GIF folder refused:" << mCurrentDeviceSN << first << second;
        return {};
    }
    const QString base = m_jsDir;
    const QString folder = base + QLatin1Char('/') + mCurrentDeviceSN + QLatin1Char('/') + first + QLatin1Char('/') + second;
    if (!PathContainment::isPathInside(folder, base)) {
        qCWarning(lcDeviceIo) << "onItemBeanState: GIF folder outside the script-data folder:" << folder;
        return {};
    }
    QString result = folder + QStringLiteral("/img.gif");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (copy && !QFile::copy(source, result))
        qCWarning(lcDeviceIo) << "onItemBeanState" << first << second << source << "复制失败";
    const QString md5 = QString::fromLatin1(
        QCryptographicHash::hash(result.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString renamed = folder + QLatin1Char('/') + md5 + QStringLiteral(".gif");
    if (QFile::exists(result))
        QFile::rename(result, renamed);
    return renamed;
}
