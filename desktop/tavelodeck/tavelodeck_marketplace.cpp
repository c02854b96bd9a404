// The marketplace in the window: its window, made once at start-up, and the plug-in update check
// whose results badge the action catalogue.
#include "tavelodeck.h"

#include "editorports.h"

#include <accountdialog.h>
#include <actiontreewidget.h>
#include <devicemanager.h>
#include <iconlibmanager.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <plugininstall.h>
#include <pluginmanager.h>
#include <pluginupdatechecker.h>
#include <profilemanager.h>

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

namespace {

class MarketplaceAdapter : public EditorMarketplace
{
public:
    explicit MarketplaceAdapter(MarketplaceWidget *window) : m_window(window) {}
    void jumpToPluginDetails(const QString &pluginId) override
    {
        if (m_window)
            m_window->jumpToPluginDetails(pluginId);
    }
    void jumpToIcon() override
    {
        if (m_window)
            m_window->jumpToIcon();
    }

private:
    QPointer<MarketplaceWidget> m_window;
};

}  // namespace

void TaveloDeck::initMarketplace()
{
    if (m_marketplaceWindow)
        return;
    qCDebug(lcMainWindow) << "MarketplaceWidget创建初始化";
    const QString language = m_language.isEmpty() ? QStringLiteral("en_US") : m_language;
    // Each catalogue request may stall 30 s and last 45 s; a failed one is tried again 5 s after
    // it ended, three tries in all.
    auto *window = new MarketplaceWidget(language, nullptr, CatalogueTiming());
    m_marketplaceWindow.reset(window);
    m_marketplaceIcons = new IconlibManager(this);
    MarketplaceServices services;
    services.plugins = m_plugins.pluginInstaller();
    services.profiles = ProfileManager::instance();
    services.icons = m_marketplaceIcons;
    services.host = m_plugins.scriptPlugins();
    services.serviceBase = NetworkAccessManager::defaultServiceBase();
    // A card's press asks the window's one account dialog: raised when it is already open, else
    // opened on its login view; the press goes on only when the user is signed in afterwards.
    services.loginGate = [this, window]() {
        const std::shared_ptr<AccountDialog> dialog = m_account.accountDialog();
        if (!dialog)
            return true;
        if (dialog->isLogin())
            return true;
        if (dialog->isVisible()) {
            dialog->raise();
            dialog->activateWindow();
        } else {
            dialog->showDialog(1, window);
        }
        return dialog->isLogin();
    };
    window->setServices(services);
    setMarketplaceWindow(window);
    connect(window, &MarketplaceWidget::updatePlugin, &m_plugins, &WindowPlugins::onUnloadPlugin);
    m_marketplacePort = std::make_unique<MarketplaceAdapter>(window);
    if (!m_editors.editorPorts().marketplace)
        m_editors.editorPorts().marketplace = m_marketplacePort.get();

    m_pluginUpdateChecker = new PluginUpdateChecker(language, DeviceManager::instance().getDeviceType(), this);
    m_pluginUpdateChecker->setObjectName(QStringLiteral("PluginUpdateChecker"));
    m_pluginUpdateChecker->attachPluginHost(m_plugins.scriptPlugins(), m_plugins.pluginInstaller());
    if (ActionTreeWidget *tree = m_catalogue.actionTree()) {
        connect(m_pluginUpdateChecker, &PluginUpdateChecker::availableUpdatesChanged, tree,
                &ActionTreeWidget::setPluginUpdates);
        connect(tree, &ActionTreeWidget::sigJumpToPluginDetails, window,
                &MarketplaceWidget::jumpToPluginDetails);
    }
    m_pluginUpdateChecker->refresh();
    qCDebug(lcMainWindow) << "MarketplaceWidget创建初始化结束";
}
