/*
 * Connects the preview at the top with the app cards below it, for one clock and one category at a
 * time. Records are not returned to the page directly: refreshData queries the store, whose signal
 * brings the list to onAppDataByCategoryReceived, and that passes it to the cards. The cards
 * report back which app is open or edited, and the preview follows. Handlers for a particular
 * clock compare the serial with m_sn, so news about other clocks is dropped.
 */
#include "appconfigpanel.h"

#include "appparameterpanel.h"
#include "splitter.h"

#include <devicesyncservice.h>
#include <screenfit.h>
#include <tikoradatamanagercontroller.h>

#include <QHBoxLayout>
#include <QScrollArea>

namespace {

// The modules whose load refreshes a category's page.
bool refreshesCategory(SyncModule module, TikoraAppCategory category)
{
    // The DIY page depends on two modules, so the load of either one refreshes it; the other pages
    // depend on one each.
    switch (category) {
    case CategorySocial:
        return module == SyncModule::Social;
    case CategorySchedule:
        return module == SyncModule::Calendar;
    case CategoryDiy:
        return module == SyncModule::Mqtt || module == SyncModule::DiyImages;
    case CategoryTools:
        return module == SyncModule::Tools;
    }
    return false;
}

} // namespace

AppConfigPanel::AppConfigPanel(QWidget* parent)
    : QWidget(parent)
{
    // The panels must exist before the signals are connected, because the handlers use them
    // without checking for null.
    setupUi();
    TikoraDataManagerController* store = TikoraDataManagerController::instance();
    connect(store, &TikoraDataManagerController::appDataByCategoryReceived, this,
            &AppConfigPanel::onAppDataByCategoryReceived);
    connect(store, &TikoraDataManagerController::deviceAdded, this, [this](const QString& sn) {
        if (sn == m_sn)
            refreshData(m_sn);
    });
    connect(store, &TikoraDataManagerController::dataLoaded, this, [this] { refreshData(m_sn); });
    connect(store, &TikoraDataManagerController::aboutDataReceived, this, &AppConfigPanel::onAboutDataReceived);
    // Only the modules that loaded successfully are passed on; the second list is ignored.
    connect(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice, this,
            [this](const QString& sn, const QList<SyncModule>& succeeded, const QList<SyncModule>&) {
                onDataLoadedFromDevice(sn, succeeded);
            });
}

AppConfigPanel::~AppConfigPanel() = default;

void AppConfigPanel::setupUi()
{
    setObjectName(QStringLiteral("AppConfigPanel"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: #1E1F22; border: none;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The preview above the cards, 958 wide at the least. Where the window is lower than both
    // take, the cards give up their height and scroll in their own list; where it is narrower,
    // or lower than the preview and a few cards, the page scrolls.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("appConfigPage"));
    page->setMinimumWidth(958);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    auto* splitter = new Splitter(page);
    splitter->setOrientation(Qt::Vertical);
    pageLayout->addWidget(splitter);
    layout->addWidget(ScreenFit::scrolling(page, this));

    m_previewPanel = new AppPreviewPanel(splitter);
    m_previewPanel->setObjectName(QStringLiteral("AppPreviewPanel"));
    m_previewPanel->setMinimumHeight(323);
    m_parameterPanel = new AppParameterPanel(splitter);
    splitter->addWidget(m_previewPanel);
    splitter->addWidget(m_parameterPanel);
    // The first value equals the preview's minimum height, so the splitter opens with the preview
    // at its smallest and the cards below it.
    splitter->setSizes({323, 386});

    connect(m_parameterPanel, &AppParameterPanel::openAppDataChanged, this, &AppConfigPanel::onOpenAppDataChanged);
    // An edited record is shown as it is, whereas opening a card goes through
    // onOpenAppDataChanged, which also looks at the app's switch.
    connect(m_parameterPanel, &AppParameterPanel::dataChanged, this,
            [this](std::shared_ptr<TikoraAppData> data) { showPreview(data); });
}

// The address is handed to the preview before the app is shown, so the local IP app does not
// appear with an outdated one. An app that is switched off, or no app, clears the preview.
void AppConfigPanel::onOpenAppDataChanged(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    if (data && data->type == AppLocalIp && sn == m_sn)
        previewIp(TikoraDataManagerController::instance()->getAboutData(m_sn, false));
    showPreview(data && data->enabled ? data : nullptr);
}

// Builds the cards but queries no records. A refreshData call has to follow, because it asks for
// the category set here.
void AppConfigPanel::setCategory(TikoraAppCategory category)
{
    m_category = category;
    m_parameterPanel->createItemList(category);
    showPreview(nullptr);
}

void AppConfigPanel::setTitleBar(const QString& app, const QString& category)
{
    m_parameterPanel->setTitleBar(app, category);
}

// The answer is dropped unless sn is the clock set by setDevice, so setDevice has to come first.
void AppConfigPanel::refreshData(const QString& sn)
{
    // The answer arrives through appDataByCategoryReceived before this returns.
    TikoraDataManagerController::instance()->getAppDataByCategory(sn, m_category, false);
}

void AppConfigPanel::setDevice(const QString& sn)
{
    const bool changed = sn != m_sn;
    m_sn = sn;
    m_parameterPanel->setDevice(sn);
    // Setting the same clock again reaches the cards but keeps the preview, so the open app does
    // not disappear.
    if (!changed)
        return;
    showPreview(nullptr);
    const AboutData about = TikoraDataManagerController::instance()->getAboutData(sn, false);
    m_parameterPanel->setSupportV114(appVerSupportsV114(about.appVer));
}

void AppConfigPanel::setDeviceConnectState(const QString& sn, bool connected)
{
    if (sn != m_sn)
        return;
    // The preview and the cards change state together. On connecting, the address is requested
    // anew and reaches the preview through onAboutDataReceived; on disconnecting, an empty record
    // takes its place.
    previewOffline(!connected);
    m_parameterPanel->setOffline(!connected);
    if (connected)
        TikoraDataManagerController::instance()->getAboutData(sn, true);
    else
        previewIp(AboutData());
}

void AppConfigPanel::onAppDataByCategoryReceived(const QString& macAddress, TikoraAppCategory category,
                                                 const QList<std::shared_ptr<TikoraAppData>>& appDataList)
{
    // Every synchronous category query of the store announces its list, also those of the
    // synchronisation service for other categories: only this page's own list may reach the
    // cards, or the open card would be forgotten and the preview emptied.
    if (macAddress != m_sn || category != m_category)
        return;
    m_parameterPanel->refreshData(macAddress, appDataList);
}

void AppConfigPanel::onAboutDataReceived(const QString& sn, const AboutData& about)
{
    if (sn != m_sn)
        return;
    previewIp(about);
    m_parameterPanel->setSupportV114(appVerSupportsV114(about.appVer));
}

void AppConfigPanel::onDataLoadedFromDevice(const QString& sn, const QList<SyncModule>& succedModules)
{
    if (sn != m_sn)
        return;
    for (SyncModule module : succedModules) {
        if (refreshesCategory(module, m_category)) {
            refreshData(m_sn);
            // One refresh fetches the whole category, so the first match is enough. If both DIY
            // modules were loaded, the list is still queried once.
            return;
        }
    }
}

// Passes on the page's current category, so m_category must be set before a record is shown. A
// null record stands for no app.
void AppConfigPanel::showPreview(std::shared_ptr<TikoraAppData> data)
{
    m_previewPanel->setAppData(m_category, data);
}

void AppConfigPanel::previewIp(const AboutData& about)
{
    m_previewPanel->setIp(about);
}

void AppConfigPanel::previewOffline(bool offline)
{
    m_previewPanel->setOffline(offline);
}
