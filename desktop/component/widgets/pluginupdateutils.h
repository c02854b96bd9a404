#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One plug-in of the marketplace catalogue.
struct RemotePluginVersion
{
    QString uuid;        // normalised
    QString version;     // trimmed
    QStringList devices; // the device types it names, in catalogue order
};

struct PluginVersionCatalog
{
    bool valid = false;
    QHash<QString, RemotePluginVersion> entries; // by normalised uuid
};

namespace PluginUpdateUtils {
// Plug-in UUIDs from the marketplace and from manifests differ in case and stray spaces.
inline QString normalizePluginUuid(const QString& uuid)
{
    return uuid.trimmed().toCaseFolded();
}

// The plug-ins of a product-list reply; not valid unless the reply succeeded with a list.
PluginVersionCatalog parsePluginVersions(const QJsonObject& reply);
// Whether both versions are dotted numbers (an optional leading "v") and remote is greater; a
// longer version with the same start is the greater one (1.2.0 is newer than 1.2).
bool isUpdateAvailable(const QString& installed, const QString& remote);
bool supportsDevice(const RemotePluginVersion& entry, const QString& deviceType);
// The keys of installed (uuid -> version) with a newer catalogue version, sorted without case.
QStringList resolveAvailableUpdates(const QHash<QString, QString>& installed, const PluginVersionCatalog& catalog,
                                    const QString& deviceType);
} // namespace PluginUpdateUtils
