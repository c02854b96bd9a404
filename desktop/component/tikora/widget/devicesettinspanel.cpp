/*
 * Switches between the general settings form and the device information page for one clock and
 * routes data between page, store and clock. Callers choose the clock with setDevice(), the page
 * with setType(), and then ask for data with refreshData(). The store's answers come back through
 * the onReceived slots, which drop serials other than m_sn. The online state and the V114 support
 * flag are kept here as well as in the pages, because setType() destroys the old page and must set
 * up the new one from them.
 */
#include "devicesettinspanel.h"

#include "devicegeneralsettingswidget.h"
#include "deviceinfowidget.h"
#include "itemtextlabel.h"

#include <devicesyncservice.h>
#include <screenfit.h>
#include <tikoradatamanagercontroller.h>

#include <QScrollArea>
#include <QVBoxLayout>

DeviceSettinsPanel::DeviceSettinsPanel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: #1E1F22; border: none;"));
    // The settings scroll where the window is smaller than they take.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("deviceSettingsPage"));
    outer->addWidget(ScreenFit::scrolling(page, this));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(80, 36, 80, 36);
    layout->setSpacing(32);
    m_title = new ItemTextLabel(page);
    m_title->setObjectName(QStringLiteral("deviceSettingsTitle"));
    m_title->initStyleV5();
    layout->addWidget(m_title);
    m_content = new QWidget(page);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content, 1);

    TikoraDataManagerController* store = TikoraDataManagerController::instance();
    connect(store, &TikoraDataManagerController::generalSettingsReceived, this,
            &DeviceSettinsPanel::onGeneralSettingsReceived);
    connect(store, &TikoraDataManagerController::aboutDataReceived, this, &DeviceSettinsPanel::onAboutDataReceived);
    connect(store, &TikoraDataManagerController::deviceAdded, this, [this](const QString& sn) {
        if (sn == m_sn)
            refreshData(m_sn);
    });
    // A reload of the store names no clock, so the current one is simply asked for again.
    connect(store, &TikoraDataManagerController::dataLoaded, this, [this] { refreshData(m_sn); });
    connect(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice, this,
            [this](const QString& sn, const QList<SyncModule>& succeeded, const QList<SyncModule>&) {
                onDataLoadedFromDevice(sn, succeeded);
            });
}

// takeAt() hands over the layout item but does not delete its widget, so both are deleted here.
// For a stretch, widget() is null and deleting it does nothing. The page dies at once, which
// clears its QPointer; do not call this from a handler of the page's own signals.
void DeviceSettinsPanel::clearContentWidget()
{
    while (m_contentLayout->count() > 0) {
        QLayoutItem* item = m_contentLayout->takeAt(m_contentLayout->count() - 1);
        delete item->widget();
        delete item;
    }
}

// Builds a fresh page that stays without data until refreshData() is called. A type other than the
// two handled here leaves the content area empty.
void DeviceSettinsPanel::setType(TikoraSettingsType type)
{
    m_type = type;
    clearContentWidget();
    if (type == SettingsGeneral) {
        auto* page = new DeviceGeneralSettingsWidget(this);
        m_generalPage = page;
        page->setSupportV114(m_supportV114);
        connect(page, &DeviceGeneralSettingsWidget::dataChanged, this, &DeviceSettinsPanel::onSave);
        page->setOffline(!m_online);
        // The form keeps its natural height above a stretch, while the information page below gets
        // stretch 1 so that its offline placeholder can fill the panel.
        m_contentLayout->addWidget(page, 0);
        m_contentLayout->addStretch();
        m_title->show();
    } else if (type == SettingsDeviceInfo) {
        auto* page = new DeviceInfoWidget(this);
        m_infoPage = page;
        page->setDeviceConnectState(m_sn, m_online);
        m_contentLayout->addWidget(page, 1);
        // Offline, the information page shows only its placeholder, so the title goes too. The
        // general page keeps its title.
        m_title->setVisible(m_online);
    }
}

void DeviceSettinsPanel::setTitle(const QString& title)
{
    m_title->setText(title);
}

// Reads the app version only to settle V114 support. It does not refill an open page; that takes
// refreshData().
void DeviceSettinsPanel::setDevice(const QString& sn)
{
    m_sn = sn;
    const AboutData about = TikoraDataManagerController::instance()->getAboutData(sn, false);
    applySupportV114(appVerSupportsV114(about.appVer));
}

// The return values are dropped because the pages are filled by the store's signals. Since the
// slots accept only m_sn, asking for another serial changes nothing on screen.
void DeviceSettinsPanel::refreshData(const QString& sn)
{
    if (m_type == SettingsDeviceInfo)
        TikoraDataManagerController::instance()->getAboutData(sn, false);
    else if (m_type == SettingsGeneral)
        TikoraDataManagerController::instance()->getGeneralSettings(sn, false);
}

void DeviceSettinsPanel::setDeviceConnectState(const QString& sn, bool online)
{
    if (sn != m_sn)
        return;
    m_online = online;
    if (m_infoPage)
        m_infoPage->setDeviceConnectState(sn, online);
    if (m_generalPage)
        m_generalPage->setOffline(!online);
    if (m_type == SettingsDeviceInfo)
        m_title->setVisible(online);
}

// The flag is stored even without a general page, and setType() passes it to the next one.
void DeviceSettinsPanel::applySupportV114(bool supported)
{
    if (supported == m_supportV114)
        return;
    m_supportV114 = supported;
    if (m_generalPage)
        m_generalPage->setSupportV114(supported);
}

void DeviceSettinsPanel::onGeneralSettingsReceived(const QString& devSn, const GeneralSettingsData& settings)
{
    if (devSn == m_sn && m_generalPage)
        m_generalPage->refreshData(devSn, settings);
}

void DeviceSettinsPanel::onAboutDataReceived(const QString& devSn, const AboutData& about)
{
    if (devSn != m_sn)
        return;
    if (m_infoPage)
        m_infoPage->refreshData(devSn, about);
    // Done whichever page is open, because the general page depends on the app version too.
    applySupportV114(appVerSupportsV114(about.appVer));
}

// devSn comes from the form, so an edit is saved for the clock the form was filled with.
void DeviceSettinsPanel::onSave(const QString& devSn, const GeneralSettingsData& data)
{
    // The store keeps the edit whatever the clock answers; the answer goes to the page.
    TikoraDataManagerController::instance()->setGeneralSettings(devSn, data, false);
    DeviceSyncService::instance()->pushSettingsToDevice(devSn, data);
}

void DeviceSettinsPanel::onDataLoadedFromDevice(const QString& sn, const QList<SyncModule>& succedModules)
{
    if (sn != m_sn || succedModules.isEmpty())
        return;
    // Config feeds the general page and Base the information page. If only Base was loaded while
    // the general page is open, nothing is refreshed.
    if (succedModules.contains(SyncModule::Config) && m_type == SettingsGeneral)
        refreshData(m_sn);
    else if (succedModules.contains(SyncModule::Base) && m_type == SettingsDeviceInfo)
        refreshData(m_sn);
}
