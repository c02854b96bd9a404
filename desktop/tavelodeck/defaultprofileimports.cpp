// The default profile set a new device ships with, imported in the background, and the fall-back
// of a device whose stored profile is gone to its first profile.
#include "defaultprofileimports.h"

#include "datapaths.h"
#include "devicemanager.h"
#include "pathcontainment.h"
#include "profilefallback.h"
#include "profilemanager.h"

#include <deviceinfo.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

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
