/*
 * Switches between the app category page and the device settings page according to the node chosen
 * in the side bar. The parent's uuid picks the page and the node's own uuid picks the category or
 * settings type within it. The device serial is kept here because each page is refreshed for it
 * whenever a node opens that page.
 */
#include "configpanel.h"

#include "appconfigpanel.h"
#include "devicesettinspanel.h"

#include "devicegeneralsettingswidget.h"
#include "deviceinfowidget.h"

#include <QHash>
#include <QVBoxLayout>

namespace {

const QString kAppsGroup = QStringLiteral("com.tavelo.clock.applicationmanagement");
const QString kSettingsGroup = QStringLiteral("com.tavelo.clock.devicesettings");

// Built at the first call, when the group constants it joins are already set up. The keys are full
// uuids, such as the apps group followed by ".schedule".
const QHash<QString, TikoraAppCategory>& categoryEntries()
{
    static const QHash<QString, TikoraAppCategory> entries = {
        {kAppsGroup + QStringLiteral(".social_media"), CategorySocial},
        {kAppsGroup + QStringLiteral(".schedule"), CategorySchedule},
        {kAppsGroup + QStringLiteral(".diy"), CategoryDiy},
        {kAppsGroup + QStringLiteral(".tool"), CategoryTools},
    };
    return entries;
}

const QHash<QString, TikoraSettingsType>& settingsEntries()
{
    static const QHash<QString, TikoraSettingsType> entries = {
        {kSettingsGroup + QStringLiteral(".common"), SettingsGeneral},
        {kSettingsGroup + QStringLiteral(".about"), SettingsDeviceInfo},
    };
    return entries;
}

} // namespace

ConfigPanel::ConfigPanel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: #1E1F22; border: none;"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_appConfigPanel = new AppConfigPanel(this);
    m_deviceSettingsPanel = new DeviceSettinsPanel(this);
    m_layout->addWidget(m_appConfigPanel);
    m_layout->addWidget(m_deviceSettingsPanel);
}

// Each page learns its device before it is asked to refresh for it.
void ConfigPanel::setDevice(const QString& sn)
{
    m_device = sn;
    m_appConfigPanel->setDevice(sn);
    m_appConfigPanel->refreshData(sn);
    m_deviceSettingsPanel->setDevice(sn);
    m_deviceSettingsPanel->refreshData(sn);
}

// The serial is passed on without a comparison with m_device, so both pages receive reports for
// other devices too.
void ConfigPanel::setDeviceConnectState(const QString& sn, bool connected)
{
    m_appConfigPanel->setDeviceConnectState(sn, connected);
    m_deviceSettingsPanel->setDeviceConnectState(sn, connected);
}

void ConfigPanel::selectNode(std::shared_ptr<NodeData> node)
{
    // A top-level row of CustomTreeView arrives with a parent whose uuid is empty. It passes this
    // check but matches neither group, so the page stays as it is.
    if (!node || !node->parent)
        return;
    const QString& group = node->parent->uuid;
    if (group == kAppsGroup) {
        m_deviceSettingsPanel->hide();
        m_appConfigPanel->show();
        // An unknown uuid under a known group still opens the page and sets its title, but the
        // earlier category stays.
        const auto category = categoryEntries().constFind(node->uuid);
        if (category != categoryEntries().cend())
            m_appConfigPanel->setCategory(category.value());
        m_appConfigPanel->setTitleBar(node->parent->name, node->name);
        m_appConfigPanel->refreshData(m_device);
    } else if (group == kSettingsGroup) {
        m_appConfigPanel->hide();
        m_deviceSettingsPanel->show();
        const auto type = settingsEntries().constFind(node->uuid);
        if (type != settingsEntries().cend())
            m_deviceSettingsPanel->setType(type.value());
        m_deviceSettingsPanel->setTitle(node->name);
        m_deviceSettingsPanel->refreshData(m_device);
    }
}
