// Page loading and package sending, the status-screen knob page and the action ring.
#include "tavelodeck.h"

#include "devicemanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "profilefallback.h"
#include "profilemanager.h"
#include "actionmodelbridge.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTimer>

#include <limits>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
const QString kStatusKey = QStringLiteral("3_2");
constexpr int kKnobPageMs = 3000;
// How long the window waits at most for a page's package before it shows the page anyway.
constexpr int kPageFollowUpMs = 2000;

QList<QSharedPointer<ItemBeanProfile>> currentPageItems(const QString& sn)
{
    ProfileManager* store = ProfileManager::instance();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    QString page = store->currentPageUuidForChild(sn, profile);
    if (page.isEmpty())
        page = store->currentPageUuid(sn, profile);
    return ItemBeanProfileManager::instance()->getPageProfile(sn, profile, page).values();
}
}  // namespace

QString TaveloDeck::getSolutionCodeForDeviceEx(const QString& sn) const
{
    if (m_ports.deckLink) {
        const QString code = m_ports.deckLink->reportedSolutionCode(sn);
        if (!code.isEmpty())
            return code;
    }
    return sn.startsWith(QLatin1String("02")) ? QStringLiteral("02") : QStringLiteral("01");
}

bool TaveloDeck::deckTrafficAllowed(const QString& sn)
{
    return m_ports.deckLink && m_ports.deckLink->isRunning(sn) && !isSystemSleeping() && !isScreenLocked();
}

void TaveloDeck::LoadCurrentPage(QString sn)
{
    loadPage(sn, {});
}

void TaveloDeck::loadPage(const QString& sn, std::function<void()> beforeShow)
{
    // A page load ends the knob's editing: the status key the page is read with, and its
    // package, hold the user's mode again, not the knob page.
    endKnobEditing(sn);
    const bool current = isCurrentDevice(sn);
    ProfileFallback::fallBackToFirstProfile(sn);
    const DeviceInfo info = DeviceManager::instance().deviceInfo(sn);
    const QString model = info.model;
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const bool deck = model.startsWith(QLatin1String("Q310")) || model == QLatin1String("20GBR7702");
    const bool accessory = model.startsWith(QLatin1String("Q150N")) || model.startsWith(QLatin1String("NQ705"))
        || model.startsWith(QLatin1String("NQ704")) || model.startsWith(QLatin1String("NQ703"));
    const auto clearEditing = [this, current, beforeShow] {
        if (beforeShow)
            beforeShow();
        if (current) {
            m_editors.OnHideActionEditor();
            if (m_ports.board)
                m_ports.board->clearSelection();
        }
    };
    if (deck) {
        const ItemBeanPage items = manager->loadCurrentPage(sn, model, getSolutionCodeForDeviceEx(sn));
        if (items.isEmpty()) {
            // No profile or page for the device: the loader logged it; there is nothing to show.
            qCWarning(lcDispatch) << "LoadCurrentPage: nothing loaded for" << sn << model;
            clearEditing();
            if (current)
                checkActionRingGuideShow();
            return;
        }
        // What the package holds: the knobs' dispatch and their screen layouts (the layouts also
        // go to the status screen's own render, which the board's keys do not hold).
        m_presenter->registerCurrentPage(sn, items);
        if (m_ports.plugins)
            m_ports.plugins->loadCurrentPageLayout(items, current);
        const auto latestRequest = [this, &sn] {
            return m_ports.deckLink ? m_ports.deckLink->latestPageRequest(sn) : 0;
        };
        const quint64 before = latestRequest();
        SendCurrentPageZip(sn, items.values());
        // What an earlier page of the deck still waited for is done now, after this page's
        // package is on its way and before this page's own follow-up.
        runPageFollowUp(sn, std::numeric_limits<quint64>::max());
        DeckPageLedger::PageFollowUp followUp;
        followUp.request = latestRequest();
        followUp.show = [this, sn, current, items, beforeShow] {
            // The window may have turned to another device while the package was on its way.
            const bool shown = current && isCurrentDevice(sn);
            if (beforeShow)
                beforeShow();
            if (shown) {
                m_editors.OnHideActionEditor();
                if (m_ports.board)
                    m_ports.board->clearSelection();
            }
            if (shown && m_ports.board) {
                m_ports.board->loadDialInfo(items.values());
                m_ports.board->rebindKeys(items);
            }
            activeCurrentPagePlugins(items.values());
            if (m_ports.deckLink)
                m_ports.deckLink->sendSmallWindowData(sn);
            if (shown)
                checkActionRingGuideShow();
        };
        if (followUp.request == before) {
            followUp.show(); // no package on its way
            return;
        }
        m_pageLedger.setPageFollowUp(sn, followUp);
        // Normally the package's result runs it, or, for a package sent as it was kept, the
        // sender once the package is out; this covers a result or a send that never comes.
        QTimer::singleShot(kPageFollowUpMs, this,
                           [this, sn, request = followUp.request] { runPageFollowUp(sn, request); });
        return;
    }
    clearEditing();
    if (accessory) {
        const ItemBeanPage items = manager->loadCurrentPage(sn, model, getSolutionCodeForDeviceEx(sn));
        if (items.isEmpty()) {
            qCWarning(lcDispatch) << "LoadCurrentPage: nothing loaded for" << sn << model;
        } else {
            if (current && m_ports.board)
                m_ports.board->showAccessoryProfiles(model, items);
            activeCurrentPagePlugins(items.values());
        }
    } else if (model == QLatin1String("Dial")) {
        m_presenter->loadCurrentPage(sn);
        activeCurrentPagePlugins(currentPageItems(sn));
    } else {
        qCDebug(lcDispatch) << "LoadCurrentPage devInfo:" << sn << info.model << info.type << info.uuid << info.name;
    }
    if (current)
        checkActionRingGuideShow();
}

void TaveloDeck::runPageFollowUp(const QString& sn, quint64 request)
{
    const std::function<void()> show = m_pageLedger.takePageFollowUp(sn, request);
    if (show)
        show();
}

void TaveloDeck::activeCurrentPagePlugins(const QList<QSharedPointer<ItemBeanProfile>>& items)
{
    if (!m_ports.plugins)
        return;
    for (const QSharedPointer<ItemBeanProfile>& item : items) {
        if (!item || item->m_actionUuid.isEmpty() || item->m_actionId.isEmpty())
            continue;
        m_ports.plugins->activateInCurrentPage(item);
        const QList<QSharedPointer<ItemBeanProfile>> children =
            ItemBeanProfileManager::instance()->getValidFlowItemBeanProfiles(item);
        for (const QSharedPointer<ItemBeanProfile>& child : children)
            if (child)
                m_ports.plugins->activateInCurrentPage(child);
    }
}

void TaveloDeck::SendCurrentPageZip(const QString& sn, const QList<QSharedPointer<ItemBeanProfile>>& items)
{
    if (deckTrafficAllowed(sn))
        m_ports.deckLink->submitProfilePackage(sn, items, ProfilePackageJobKind::FullPage, QString(), 1);
}

void TaveloDeck::SendKeyZip(QSharedPointer<ItemBeanProfile> item)
{
    if (item && deckTrafficAllowed(item->m_deviceSn))
        m_ports.deckLink->submitProfilePackage(item->m_deviceSn, {item}, ProfilePackageJobKind::SingleKey,
                                               item->getKey(), 13);
}

void TaveloDeck::onItemLayoutChanged(QSharedPointer<ItemBeanProfile> item)
{
    if (item && ItemBeanProfileManager::instance()->shouldProfileSyncToDeck(item))
        SendKeyZip(item);
}

void TaveloDeck::onProfilePackageReady(const ProfilePackageRequest& request, const ProfilePackageBuildResult& result)
{
    const QString sn = request.identity.deviceSn;
    // The window shows the page once its package is with the send queue, or is not sent at all.
    // A page sent as it was kept is shown once the sender has written it.
    const auto followUp = qScopeGuard([this, &request, &sn] {
        if (request.kind == ProfilePackageJobKind::FullPage && request.sent.isEmpty())
            runPageFollowUp(sn, request.requestId);
    });
    if (!result.success) {
        qCWarning(lcDispatch).noquote() << "Profile ZIP creation failed" << "deviceSN=" << sn << "requestId="
                                        << request.requestId << "error=" << result.error;
        // A failed build may have left its archive behind.
        if (!result.archivePath.isEmpty())
            ItemBeanCommonUtils::removeFile(result.archivePath);
        return;
    }
    const bool inMemory = !result.archive.isEmpty();
    if (!m_ports.deckLink || (!inMemory && !m_ports.deckLink->acceptProfileZipResult(sn, result.archivePath)))
        return;
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    bool stale = !manager->isCurrentPage(request.identity);
    if (!stale && request.kind == ProfilePackageJobKind::FullPage)
        stale = request.requestId != m_ports.deckLink->latestPageRequest(sn)
            || !manager->isPageRevisionCurrent(request.identity, request.snapshot.revision);
    if (stale || !m_ports.deckLink->deckReported(sn)) {
        if (!inMemory)
            ItemBeanCommonUtils::removeFile(result.archivePath);
        // A deck that has not reported yet gets its page when it does: its report may come
        // before or after this build ends, and nothing else sends the page then.
        if (!stale && request.kind == ProfilePackageJobKind::FullPage)
            m_ports.deckLink->holdPageUntilReported(sn);
        return;
    }
    // The kept package sent when this was submitted is what the page holds: nothing more to send.
    if (!request.sent.isEmpty() && result.archive == request.sent)
        return;
    if (!request.sent.isEmpty())
        qCInfo(lcDispatch) << "Page package sent from the cache was out of date; sending the new one" << sn
                           << request.identity.pageId << request.key;
    const QString key = request.kind == ProfilePackageJobKind::SingleKey ? request.key : QString();
    if (inMemory)
        m_ports.deckLink->sendPackageToDeck(0, quint8(request.messageType), result.archive, key, sn);
    else
        m_ports.deckLink->sendDataToDeck(0, quint8(request.messageType), result.archivePath, key, sn);
}

QJsonObject TaveloDeck::fillEncoderJson(QSharedPointer<ItemBeanProfile> item, QString iconPath)
{
    if (!m_ports.plugins || !item)
        return {};
    return m_ports.plugins->encoderLayoutJson(item, iconPath);
}

// ---- status-screen knob page ----

void TaveloDeck::handleQ310XKnobActivated(QSharedPointer<ItemBeanProfile> item, bool persistent)
{
    if (!item)
        return;
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const QString sn = item->m_deviceSn;
    const int lastViewMode = manager->getSmallWindowPage(sn);
    qCDebug(lcDispatch) << "TaveloDeck::handleQ310XKnobActivated: lastViewMode" << lastViewMode;
    const QSharedPointer<ItemBeanProfile> status =
        manager->getItemBeanProfile(sn, item->m_profile, item->m_pageUuid, kStatusKey);
    if (lastViewMode == kKnobSmallWindowPage) {
        if (!ActionModelBridge::containSmallWindowTimer(sn) || !status)
            return;
        if (persistent)
            manager->holdSmallWindowTimer(sn);
        else
            ActionModelBridge::resetSmallWindowTimer(status, kKnobPageMs);
        return;
    }
    manager->setSmallWindowPage(sn, kKnobSmallWindowPage);
    if (status) {
        // Shown in place of the user's mode, never in the record: the store keeps the mode the
        // user chose, which comes back when the knob's editing ends or the count runs out.
        status->showSmallWindowMode(kKnobSmallWindowPage);
        if (persistent)
            manager->holdSmallWindow(status, lastViewMode);
        else
            ActionModelBridge::addSmallWindowTimer(status, lastViewMode, kKnobPageMs);
    }
    SendKeyZip(item);
}

void TaveloDeck::endKnobEditing(const QString& onlySn, const QString& keptSn)
{
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const QStringList held = manager->heldSmallWindows();
    for (const QString& sn : held) {
        if ((!onlySn.isEmpty() && sn != onlySn) || sn == keptSn)
            continue;
        manager->restoreSmallWindow(sn);
        if (m_ports.deckLink)
            m_ports.deckLink->sendSmallWindowData(sn);
    }
}

void TaveloDeck::handleKnobActivity(const QString& sn, DeckControl)
{
    ItemBeanProfileManager::instance()->setSmallWindowPage(sn, kKnobSmallWindowPage);
}

// ---- action ring ----

void TaveloDeck::toggleActionRing(const QString& sn)
{
    if (!m_ports.actionRing)
        return;
    if (m_ports.actionRing->isShown()) {
        m_ports.actionRing->hide();
        return;
    }
    m_ports.actionRing->setItemData(sn, ProfileManager::instance()->profileInfoList(sn));
    m_ports.actionRing->showCursor(QSize(400, 264), QCursor::pos());
}

bool TaveloDeck::checkActionRingGuideShow()
{
    if (!m_ports.actionRing || m_ports.actionRing->guideDisplayedForAuto())
        return false;
    const QString sn = DeviceManager::instance().currentDevice();
    if (!m_ports.deckLink || m_ports.deckLink->reportedSolutionCode(sn) != QLatin1String("02"))
        return false;
    QFile file(dataRootPath() + QStringLiteral("ui.txt"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray content = file.readAll();
    file.close();
    if (content.contains("actionRingGuide")) {
        m_ports.actionRing->setGuideDisplayedForAuto(true);
        return false;
    }
    m_ports.actionRing->showGuide();
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write("actionRingGuide\n");
    return true;
}
