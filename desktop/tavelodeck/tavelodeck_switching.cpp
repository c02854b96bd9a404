// Page and profile switching, and the window's profile lists following the store.
#include "tavelodeck.h"

#include "actionmodelbridge.h"
#include "analytics.h"
#include "customtabbar.h"
#include "devicemanager.h"
#include "filefunc.h"
#include "itembeanprofilemanager.h"
#include "profilemanager.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QSignalBlocker>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
bool isPlusTab(const QTabBar* bar, int index)
{
    return index >= 0 && index == bar->count() - 1 && bar->tabText(index).contains(QLatin1Char('+'));
}
}  // namespace

void TaveloDeck::OnPageChanged(int index, QString sn)
{
    const QString shown = DeviceManager::instance().currentDevice();
    const QString target = sn.isEmpty() ? shown : sn;
    ProfileManager* store = ProfileManager::instance();
    const QString profile = DeviceManager::instance().currentProfile(target);
    const int currentIndex = store->currentPageIndex(target, profile);
    const bool isShown = sn.isEmpty() || sn == shown;
    const bool resetEditors = isShown && index != currentIndex;
    qCDebug(lcDispatch) << "OnPageChanged:" << index;
    const QString device = isShown ? shown : target;
    if (m_ports.actions)
        m_ports.actions->profileChanged(device);
    if (isShown && isPlusTab(m_pageTab, index)) {
        if (resetEditors && m_ports.editor)
            m_ports.editor->resetContexts();
        m_pageTabs.AddPage();
        return;
    }
    const QString currentProfile = DeviceManager::instance().currentProfile(device);
    store->clearSubKey(device);
    m_folderPolicies.remove(device);
    // The page-index save starts once the new page's package is queued for the deck: on a busy
    // machine its writer would otherwise take the processor the package's sender needs.
    const FileFunc::LaterWritesHeld saveAfterSend;
    store->setCurrentPage(device, currentProfile, index);
    // The new page's package leaves first; the editors and the tabs follow with the board.
    loadPage(device, [this, resetEditors, isShown, index] {
        if (resetEditors && m_ports.editor)
            m_ports.editor->resetContexts();
        if (m_ports.editor)
            m_ports.editor->clearSelectState();
        if (!isShown)
            return;
        m_pageTab->setHighlightedTab(index);
        int width = 0;
        for (int i = 0; i < m_pageTab->count(); ++i)
            width += m_pageTab->tabRect(i).width();
        m_pageTab->setFixedWidth(width);
    });
}

void TaveloDeck::rebuildPageTabs(const QString& sn, const QString& profile)
{
    ProfileManager* store = ProfileManager::instance();
    const QSignalBlocker blocker(m_pageTab);
    while (m_pageTab->count() > 0)
        m_pageTab->removeTab(0);
    const int pages = store->profilePageSize(sn, profile);
    for (int i = 0; i < pages; ++i)
        m_pageTab->addTab(QStringLiteral("%1").arg(i + 1));
    if (m_pageTab->count() <= 9 && !isPlusTab(m_pageTab, m_pageTab->count() - 1))
        m_pageTab->addTab(QStringLiteral("+"));
    if (m_pageTab->count() == 11)
        m_pageTab->removeTab(10);
    if (pages == 0) {
        m_pageTabs.AddPage();
        return;
    }
    m_pageTab->setCurrentIndex(store->currentPageIndex(sn, profile));
}

void TaveloDeck::OnProfileChanged(QString profile, QString sn)
{
    const QString shown = DeviceManager::instance().currentDevice();
    const QString target = sn.isEmpty() ? shown : sn;
    const bool isShown = sn.isEmpty() || sn == shown;
    const QString before = DeviceManager::instance().currentProfile(target);
    if (target == shown && before != profile && m_ports.editor)
        m_ports.editor->resetContexts();
    m_pageContainer->show();
    if (m_folderTitle && isShown)
        m_folderTitle->hide();
    qCDebug(lcDispatch) << "OnProfileChanged:" << profile;
    const QString device = isShown ? shown : target;
    if (m_ports.board)
        m_ports.board->showIndicatorAndLabel();
    if (isShown && before != profile)
        cly::Analytics::getInstance().recordProfileUse(profile.toStdString());
    qCDebug(lcDispatch) << "OnProfileChanged: 1";
    DeviceManager::instance().setCurrentProfile(profile, device);
    qCDebug(lcDispatch) << "OnProfileChanged: 2";
    ProfileManager* store = ProfileManager::instance();
    qCDebug(lcDispatch) << "OnProfileChanged: 3";
    if (isShown)
        rebuildPageTabs(device, profile);
    m_presenter->loadCurrentProfile(profile, device);
    qCDebug(lcDispatch) << "OnProfileChanged: 4";
    OnPageChanged(store->currentPageIndex(device, profile), device);
}

void TaveloDeck::switchProfile(const QString& sn, const QJsonObject& params, bool isCurrentDevice)
{
    // The profile is named by its folder id: names can repeat across renames and imports, ids
    // cannot. An id that names no profile of the device switches nothing.
    const QString id = params.value(QStringLiteral("ProfileUUID")).toString();
    QString name;
    if (!id.isEmpty()) {
        const QList<std::pair<QString, QString>> profiles = ProfileManager::instance()->profileList(sn);
        for (const auto& pair : profiles) {
            if (pair.second == id) {
                name = pair.first;
                break;
            }
        }
    }
    if (name.isEmpty()) {
        qCWarning(lcDispatch) << "TaveloDeck::switchProfile: no profile with id" << id << "on" << sn;
        return;
    }
    if (isCurrentDevice) {
        if (m_ports.profilePanel)
            m_ports.profilePanel->setCurrent(name);  // the panel's selection drives the switch
        else
            OnProfileChanged(name, sn);
        return;
    }
    ProfileChangedForSn(name, sn);
}

// ---- profile lists ----

void TaveloDeck::onAddProfile(const ProfileInfo& info)
{
    qCDebug(lcDispatch) << "TaveloDeck::onAddProfile" << info.name;
    onAddProfiles({info});
}

void TaveloDeck::onAddProfiles(const QList<ProfileInfo>& infos)
{
    if (infos.isEmpty())
        return;
    if (m_ports.profilePanel) {
        if (infos.size() == 1)
            m_ports.profilePanel->addProfile(infos.first(), true);
        else
            m_ports.profilePanel->addProfiles(infos);
    }
    for (DispatchProfileList* list : std::as_const(m_ports.presetLists)) {
        if (infos.size() == 1)
            list->addProfile(infos.first(), false);
        else
            list->addProfiles(infos);
    }
    const ProfileInfo& added = infos.last();
    if (isCurrentDevice(added.device) && m_ports.editor && m_ports.editor->isOpen()
        && m_ports.editor->isSwitchProfileEditor()) {
        QList<std::pair<QString, QString>> choices = ProfileManager::instance()->profileList(added.device);
        choices.erase(std::remove_if(choices.begin(), choices.end(),
                                     [&](const std::pair<QString, QString>& p) { return p.first == added.name; }),
                      choices.end());
        m_ports.editor->updateProfiles(choices);
    }
    OnProfileChanged(added.name, added.device);
}

void TaveloDeck::onRenameProfile(const QString& sn, const QString& before, const QString& after)
{
    for (DispatchProfileList* list : std::as_const(m_ports.presetLists))
        list->renameProfile(sn, before, after);
    if (m_ports.profilePanel)
        m_ports.profilePanel->renameProfile(sn, before, after);
    if (DeviceManager::instance().currentProfile(sn) == before)
        DeviceManager::instance().setCurrentProfile(after, sn);
    if (isCurrentDevice(sn) && m_ports.editor && m_ports.editor->isOpen() && m_ports.editor->isSwitchProfileEditor())
        m_ports.editor->renameProfile(before, after);
    ActionModelBridge::renameProfile(sn, before, after);
}

void TaveloDeck::onRemoveProfile(const QString& sn, const QList<QString>& names)
{
    const bool current = isCurrentDevice(sn);
    const QString currentProfile = current ? DeviceManager::instance().currentProfile(sn) : QString();
    if (m_ports.plugins)
        m_ports.plugins->clearActions(ProfileManager::instance()->actions(sn, QStringList(names)));
    ActionModelBridge::removeProfiles(sn, names);
    for (DispatchProfileList* list : std::as_const(m_ports.presetLists))
        list->removeProfile(sn, names);
    if (m_ports.profilePanel)
        m_ports.profilePanel->removeProfile(sn, names);
    if (current && m_ports.editor && m_ports.editor->isOpen() && !names.contains(currentProfile)
        && m_ports.editor->isSwitchProfileEditor())
        m_ports.editor->removeProfiles(names);
}

void TaveloDeck::onDeviceProfilesRemovalFinished(const QString& sn, bool success)
{
    if (!success)
        qCWarning(lcDispatch) << "One or more profile directories could not be removed for device:" << sn;
    // A device that is still listed gets its shipped default profile back.
    if (sn != WindowDeviceList::virtualDeviceSerial() && isExistsCheckDeviceList(sn) && m_deviceList.deviceAction(sn))
        m_pageTabs.scheduleDefaultProfileImport(DeviceManager::instance().deviceInfo(sn));
}

void TaveloDeck::onUpdateProfile(const QString& sn)
{
    for (DispatchProfileList* list : std::as_const(m_ports.presetLists))
        list->updateProfiles(sn);
}

void TaveloDeck::onSetCurrentDefaultProfile(const QString& profile, const QString& sn)
{
    if (profile == DeviceManager::instance().currentProfile(sn)
        || !ProfileManager::instance()->profileNamesList(sn).contains(profile))
        return;
    DeviceManager::instance().setCurrentProfile(profile, sn);
    if (isCurrentDevice(sn)) {
        if (m_ports.profilePanel)
            m_ports.profilePanel->setCurrent(profile);
    } else {
        OnProfileChanged(profile, sn);
    }
}

void TaveloDeck::onPresetPopSwitchRequested(const QString& profile, const QString& sn)
{
    qCDebug(lcDispatch) << "TaveloDeck::onPresetPopSwitchRequested" << profile << sn;
    if (profile.isEmpty() || sn.isEmpty())
        return;
    if (!ProfileManager::instance()->profileNamesList(sn).contains(profile)) {
        qCWarning(lcDispatch) << "TaveloDeck::onPresetPopSwitchRequested: profile not found" << profile;
        return;
    }
    ProfileChangedForSn(profile, sn);
    if (isCurrentDevice(sn) && m_ports.profilePanel)
        m_ports.profilePanel->setCurrent(profile);
}

void TaveloDeck::ShowPageTabMenu(const QPoint& pos)
{
    const int index = m_pageTab->tabAt(pos);
    if (isPlusTab(m_pageTab, index))
        return;
    const bool plusLast = isPlusTab(m_pageTab, m_pageTab->count() - 1);
    m_copyPageAction->setEnabled(plusLast && m_pageTab->count() <= 10);
    m_deletePageAction->setEnabled(m_pageTab->count() >= 3);
    m_copyPageAction->setData(index);
    m_deletePageAction->setData(index);
    m_pageTabMenu->popup(QCursor::pos());
}

// ---- switching a device to a profile ----

void TaveloDeck::ProfileChangedForSn(QString profile, QString sn)
{
    DeviceManager::instance().setCurrentProfile(profile, sn);
    ProfileManager* store = ProfileManager::instance();
    const int index = store->currentPageIndex(sn, profile);
    store->clearSubKey(sn);
    m_folderPolicies.remove(sn);
    store->setCurrentPage(sn, profile, index);
    m_presenter->loadCurrentProfile(profile, sn);
    LoadCurrentPage(sn);
}
