// Profiles brought into existence for a device: the default profile set a new device ships
// with, imported in the background (DefaultProfileImports), and new empty profiles made from the
// profile menu; and the switch of any device to a given profile.
#include "tavelodeck.h"

#include "customtabbar.h"
#include "defaultprofileimports.h"
#include "datapaths.h"
#include "devicemanager.h"
#include "pathcontainment.h"
#include "profilefallback.h"
#include "profilemanager.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMenu>
#include <QMutexLocker>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
constexpr int kChosenProfileDelayMs = 500;
}  // namespace

void TaveloDeck::initProfileCreation()
{
    // The profile strip stands in for the tool button, so the button stays hidden; its menu's
    // commands are still the window's slots.
    m_profileTool = m_form.profile_tool;
    if (!m_profileTool) {
        m_profileTool = new QToolButton(this);
        m_profileTool->setObjectName(QStringLiteral("profile_tool"));
    }
    m_profileTool->setToolTip(tr("配置文件"));
    m_profileTool->setText(tr("配置文件"));
    m_profileTool->setPopupMode(QToolButton::InstantPopup);
    m_profileTool->hide();
    m_profileMenu = new QMenu(m_profileTool);
    m_profileMenu->setObjectName(QStringLiteral("profileMenu"));
    QAction* header = m_profileMenu->addAction(m_profileTool->toolTip());
    header->setEnabled(false);
    m_profileMenuSeparator = m_profileMenu->addSeparator();
    QAction* create = m_profileMenu->addAction(tr("新建配置文件"));
    create->setObjectName(QStringLiteral("act_new_profile"));
    QAction* edit = m_profileMenu->addAction(tr("编辑配置文件"));
    edit->setObjectName(QStringLiteral("act_edit_profile"));
    m_profileTool->setMenu(m_profileMenu);
    m_profileActionGroup = new QActionGroup(this);
    m_profileActionGroup->setExclusive(true);
    connect(create, &QAction::triggered, this, &TaveloDeck::OnAddProfile);
    connect(edit, &QAction::triggered, this, &TaveloDeck::OnEditProfile);

    connect(this, &TaveloDeck::requestDeleteDeviceDefault, this, &TaveloDeck::deleteDeviceDefault,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(this, &TaveloDeck::sigCurrentDefaultProfile, this, &TaveloDeck::onSetCurrentDefaultProfile,
            Qt::UniqueConnection);
    connect(this, &TaveloDeck::defaultProfileImportRequested, this, &TaveloDeck::scheduleDefaultProfileImport,
            Qt::UniqueConnection);
    connect(ProfileManager::instance(), &ProfileManager::sigDeviceProfilesRemovalFinished, this,
            &TaveloDeck::onDeviceProfilesRemovalFinished, Qt::UniqueConnection);
    // The import asks for the stand-in entry to go and shows the set's first profile, from its thread.
    DefaultProfileImports::Hooks hooks;
    hooks.dropStandIn = [this](const QString& type, const QString& serial) {
        emit requestDeleteDeviceDefault(type, serial);
    };
    hooks.chosen = [this](const QString& chosen, const QString& serial) {
        QTimer::singleShot(kChosenProfileDelayMs, this, [this, chosen, serial] {
            // A new device's settings entry already names "Default Profile", the usual name of the
            // set's first profile: the profile is then current by name only, and nothing has loaded
            // it or sent its page, so it is shown here.
            const bool currentByName =
                !chosen.isEmpty() && DeviceManager::instance().currentProfile(serial) == chosen;
            emit sigCurrentDefaultProfile(chosen, serial);
            if (!currentByName || !ProfileManager::instance()->profileNamesList(serial).contains(chosen))
                return;
            OnProfileChanged(chosen, serial);
            // The shown device's strip marks the tile, when it shows the device already.
            if (isCurrentDevice(serial) && m_ports.profilePanel)
                m_ports.profilePanel->setCurrent(chosen);
        });
    };
    m_defaultImports.setHooks(std::move(hooks));
    // A device that has just registered gets its default set. Where the device list also asks
    // for the import, the second request finds the set imported and changes nothing.
    connect(this, &TaveloDeck::SignInstallDeviceToList, this, [this](const QString&, const QString& serial) {
        scheduleDefaultProfileImport(DeviceManager::instance().deviceInfo(serial));
    });
}

// ---- default profile set ----

void DefaultProfileImports::schedule(const DeviceInfo& info)
{
    const QString serial = info.uuid;
    if (serial.isEmpty())
        return;
    // The end of the removal schedules the import again.
    if (ProfileManager::instance()->isRemovingProfiles(serial))
        return;
    if (m_closed.load())
        return;
    // Finished imports are forgotten; close() waits for the others.
    m_imports.erase(std::remove_if(m_imports.begin(), m_imports.end(),
                                   [](const QFuture<void>& f) { return f.isFinished(); }),
                    m_imports.end());
    const DeviceInfo copy = info;
    // The owner closes the imports, and so waits for this one, before it lets go of them.
    m_imports.append(QtConcurrent::run([this, copy] {
        if (m_closed.load())
            return;
        try {
            import(copy.type, copy.uuid);
        } catch (const std::exception& e) {
            qCWarning(lcDispatch) << "Exception in importProfileExForCurrentDevice:" << e.what();
        }
    }));
}

bool DefaultProfileImports::import(const QString& type, const QString& serial)
{
    QMutexLocker lock(&m_lock);
    // Imports queued behind the lock while the window closes start nothing new.
    if (m_closed.load())
        return false;
    DeviceManager& devices = DeviceManager::instance();
    if (devices.getDefProfileState(serial) == 1) {
        if (m_hooks.dropStandIn)
            m_hooks.dropStandIn(type, serial);
        return false;
    }
    const QString folder = DataPaths::dataRoot() + QStringLiteral("defProfile/") + type + QStringLiteral("/Default_Profile");
    const QString manifestPath = folder + QStringLiteral("/manifest.json");
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice: Failed to open" << manifestPath;
        return false;
    }
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    qCDebug(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice manifest:" << manifest;
    const QJsonArray entries = manifest.value(QStringLiteral("Profiles")).toArray();

    QString chosen;
    bool anyImported = false;
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = entries.at(i).toString();
        qCDebug(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice entry:" << entry;
        const QString archive = folder + QLatin1Char('/') + entry;
        qCDebug(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice archive:" << archive;
        // An entry names an archive of the set's own folder, never a file elsewhere.
        if (entry.isEmpty() || !PathContainment::isPathInside(archive, folder)) {
            qCWarning(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice: entry refused" << entry;
            continue;
        }
        if (!QFileInfo(archive).isFile())
            continue;
        const QString name = ProfileManager::instance()->importProfileEx(archive, type, serial, false);
        qCDebug(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice result:" << name;
        if (name.isEmpty())
            continue;
        anyImported = true;
        if (i == 0)
            chosen = name;
    }
    qCDebug(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice chosen:" << chosen;

    if (m_hooks.chosen)
        m_hooks.chosen(chosen, serial);
    // The set counts as imported only once a profile of it is in the store; a set that gave
    // nothing is tried again the next time the device is listed.
    if (anyImported)
        devices.setDefProfileState2Setting(serial, 1);
    else
        qCWarning(lcDispatch) << "TaveloDeck::importProfileExForCurrentDevice: nothing imported for" << serial
                              << "from" << folder;
    if (m_hooks.dropStandIn)
        m_hooks.dropStandIn(type, serial);
    return anyImported;
}

void DefaultProfileImports::close()
{
    m_closed.store(true);
    for (QFuture<void>& import : m_imports)
        import.waitForFinished();
    m_imports.clear();
}


void TaveloDeck::scheduleDefaultProfileImport(const DeviceInfo& info)
{
    if (info.uuid != virtualDeviceSerial())
        m_defaultImports.schedule(info);
}

bool TaveloDeck::importProfileExForCurrentDevice(const QString& type, const QString& serial)
{
    return m_defaultImports.import(type, serial);
}

bool ProfileFallback::fallBackToFirstProfile(const QString& sn)
{
    if (sn.isEmpty())
        return false;
    DeviceManager& devices = DeviceManager::instance();
    const QString stored = devices.currentProfile(sn);
    const QStringList names = ProfileManager::instance()->profileNamesList(sn);
    if (names.isEmpty() || names.contains(stored))
        return false;
    const QString shown = names.first();
    qCInfo(lcDispatch) << "ProfileFallback::fallBackToFirstProfile:" << sn << "has no profile" << stored << "- showing" << shown;
    devices.setCurrentProfile(shown, sn);
    return true;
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

// ---- new profiles ----

void TaveloDeck::AddProfile(const QString& profileName)
{
    for (const QAction* entry : m_profileMenu->actions()) {
        if (entry->text() == profileName) {
            qCDebug(lcDispatch) << "AddProfile existingActions:" << profileName;
            return;
        }
    }
    auto* entry = new QAction(profileName, this);
    entry->setCheckable(true);
    m_profileMenu->insertAction(m_profileMenuSeparator, entry);
    m_profileActionGroup->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, entry] { OnProfileChanged(entry->text(), QString()); });
    ProfileManager::instance()->createProfile(DeviceManager::instance().currentDevice(), profileName, QPixmap(),
                                              QString());
}

void TaveloDeck::OnAddProfile()
{
    {
        const QSignalBlocker blocker(m_pageTab);
        while (m_pageTab->count() > 0)
            m_pageTab->removeTab(0);
    }
    m_pageTab->addTab(QStringLiteral("+"));

    const QString base = m_profileTool->toolTip();
    QStringList taken;
    for (const QAction* entry : m_profileActionGroup->actions())
        taken.append(entry->text());
    int n = 1;
    while (taken.contains(QStringLiteral("%1%2").arg(base).arg(n)))
        ++n;
    const QString name = QStringLiteral("%1%2").arg(base).arg(n);
    AddProfile(name);
    for (QAction* entry : m_profileActionGroup->actions()) {
        if (entry->text() == name)
            entry->trigger();
    }
    for (DispatchProfileList* list : std::as_const(m_ports.presetLists))
        list->updateProfiles(DeviceManager::instance().currentDevice());
}

// "Edit profile" opens the preferences on their profile page.
void TaveloDeck::OnEditProfile()
{
    m_preferences.show(true);
}

void TaveloDeck::OnDeleteProfile() {}

void TaveloDeck::updateProfileList(const ProfileInfo& info)
{
    const QString shown = DeviceManager::instance().currentDevice();
    if (m_ports.profilePanel)
        m_ports.profilePanel->addProfile(info, true);
    for (DispatchProfileList* list : std::as_const(m_ports.presetLists))
        list->updateProfiles(shown);
    if (m_ports.editor && m_ports.editor->isOpen() && m_ports.editor->isSwitchProfileEditor()) {
        QList<std::pair<QString, QString>> choices = ProfileManager::instance()->profileList(shown);
        for (auto it = choices.begin(); it != choices.end(); ++it) {
            if (it->first == info.name) {
                choices.erase(it);
                break;
            }
        }
        m_ports.editor->updateProfiles(choices);
    }
    OnProfileChanged(info.name, QString());
}
