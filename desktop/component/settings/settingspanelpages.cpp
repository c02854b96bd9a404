/*
 * Hosts two panels that are built elsewhere and handed in through factories, which must be
 * installed before a page is constructed: a later factory affects only later pages. The plug-in
 * panel is addressed by signal and method names through its meta-object, so whatever it lacks is
 * skipped. The preset panel is driven through the SettingsPresetPanel interface, and single-device
 * changes reach it only when they match the bound device.
 */
#include "settingspanelpages.h"

#include "devicemanager.h"
#include "profilemanager.h"
#include "settingslog.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A function-local static is constructed on first use, so a factory can be installed at any point
// of start-up.
SettingsPluginPage::PanelFactory &pluginFactory()
{
    static SettingsPluginPage::PanelFactory factory;
    return factory;
}

SettingsPresetPage::PanelFactory &presetFactory()
{
    static SettingsPresetPage::PanelFactory factory;
    return factory;
}
}  // namespace

void SettingsPluginPage::setPanelFactory(PanelFactory factory)
{
    pluginFactory() = std::move(factory);
}

SettingsPluginPage::SettingsPluginPage(QWidget *parent) : SettingsPage(parent)
{
    // Without a factory an empty widget stands in, and the code below needs no null check.
    m_pluginWidget = pluginFactory() ? pluginFactory()(this) : new QWidget(this);
    m_pluginWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    addCard(m_pluginWidget);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    const QMetaObject *meta = m_pluginWidget->metaObject();
    // The panel's class is unknown here, hence the string-based connect; looking the signal up
    // first avoids Qt's run-time warning when it does not exist.
    if (meta->indexOfSignal("addPlugin()") >= 0)
        connect(m_pluginWidget, SIGNAL(addPlugin()), this, SIGNAL(addPluginRequested()));
    if (meta->indexOfSignal("removePlugin(QString)") >= 0)
        connect(m_pluginWidget, SIGNAL(removePlugin(QString)), this, SLOT(onPanelRemoved(QString)));
    refreshPluginList();
}

void SettingsPluginPage::onPanelRemoved(const QString &folder)
{
    if (folder.isEmpty()) {
        qCWarning(lcSettings) << "Plug-in removal without a folder ignored";
        return;
    }
    // The main window unloads by folder; a relative path would name a folder relative to
    // whatever the working directory is.
    emit removePluginRequested(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

void SettingsPluginPage::refreshPluginList()
{
    // The QPointer turns null if the panel is destroyed before the page.
    if (m_pluginWidget && m_pluginWidget->metaObject()->indexOfMethod("updatePlugin()") >= 0)
        QMetaObject::invokeMethod(m_pluginWidget, "updatePlugin");
}

void SettingsPluginPage::updateTranslations()
{
    if (!m_pluginWidget)
        return;
    if (m_pluginWidget->metaObject()->indexOfMethod("retranslate()") >= 0)
        QMetaObject::invokeMethod(m_pluginWidget, "retranslate");
    if (m_pluginWidget->metaObject()->indexOfMethod("refreshDebugLogMode()") >= 0)
        QMetaObject::invokeMethod(m_pluginWidget, "refreshDebugLogMode");
}

void SettingsPresetPage::setPanelFactory(PanelFactory factory)
{
    presetFactory() = std::move(factory);
}

SettingsPresetPage::SettingsPresetPage(QWidget *parent) : SettingsPage(parent)
{
    // Without a factory the adapter stays null: the page shows an empty widget and the forwarding
    // methods below do nothing.
    m_profileWidget = presetFactory() ? presetFactory()(this) : nullptr;
    QWidget *panel = m_profileWidget ? m_profileWidget->widget() : new QWidget(this);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    addCard(panel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// This body runs before QWidget deletes the page's children, so the adapter goes first, while its
// widget still exists.
SettingsPresetPage::~SettingsPresetPage()
{
    // The panel's widget is a child of the page; the adapter is not a QObject child.
    delete m_profileWidget;
}

void SettingsPresetPage::setDevice(const QString &deviceId)
{
    // Stored before the checks, so an empty id unbinds the page: isCurrent() then rejects every
    // device, although the panel is not told.
    m_deviceId = deviceId;
    if (deviceId.isEmpty() || !m_profileWidget)
        return;
    const QString name = DeviceManager::instance().deviceInfo(deviceId).name;
    // A device without a known name is shown under its id.
    m_profileWidget->setCurrentDevice(name.isEmpty() ? deviceId : name, deviceId);
}

void SettingsPresetPage::refreshProfiles()
{
    if (m_profileWidget && !m_deviceId.isEmpty())
        m_profileWidget->updateProfiles(m_deviceId);
}

void SettingsPresetPage::addProfile(const ProfileInfo &info)
{
    if (isCurrent(info.device))
        m_profileWidget->addProfile(info);
}

void SettingsPresetPage::addProfiles(const QList<ProfileInfo> &infos)
{
    if (m_profileWidget)
        m_profileWidget->addProfiles(infos);
}

void SettingsPresetPage::renameProfile(const QString &deviceId, const QString &oldName, const QString &newName)
{
    if (isCurrent(deviceId))
        m_profileWidget->renameProfile(deviceId, oldName, newName);
}

void SettingsPresetPage::removeProfile(const QString &deviceId, const QList<QString> &names)
{
    if (isCurrent(deviceId))
        m_profileWidget->removeProfile(deviceId, names);
}

void SettingsPresetPage::updateProfiles(const QString &deviceId)
{
    if (isCurrent(deviceId))
        m_profileWidget->updateProfiles(deviceId);
}
