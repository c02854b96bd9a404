/*
 * Compares installed plug-in versions with those of a marketplace reply. The reply is first
 * reduced to a catalogue holding one entry per normalised uuid, and the installed plug-ins are
 * then looked up in it. One version parser serves both steps, and text it rejects never counts as
 * an update.
 */
#include "pluginupdateutils.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The numbers of a version text; empty when it is not a version.
QList<qulonglong> parseVersion(const QString& text)
{
    QString version = text.trimmed();
    if (version.startsWith(QLatin1Char('v'), Qt::CaseInsensitive))
        version.remove(0, 1);
    // Digits must stand on both sides of a dot, so "1..2", "1.2." and "1.2-beta" are all rejected.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(?:\\.[0-9]+)*$"));
    if (!pattern.match(version).hasMatch())
        return {};
    QList<qulonglong> segments;
    for (const QString& part : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qulonglong value = part.toULongLong(&ok);
        // Groups too long for a number are not a version anyone ships.
        if (!ok)
            return {};
        segments.append(value);
    }
    return segments;
}

} // namespace

namespace PluginUpdateUtils {

bool isUpdateAvailable(const QString& installed, const QString& remote)
{
    const QList<qulonglong> have = parseVersion(installed);
    const QList<qulonglong> offered = parseVersion(remote);
    if (have.isEmpty() || offered.isEmpty())
        return false;
    const int common = int(qMin(have.size(), offered.size()));
    // Groups are compared as numbers, not text, so 1.10 is newer than 1.9. The first difference
    // decides.
    for (int i = 0; i < common; ++i) {
        if (have[i] != offered[i])
            return offered[i] > have[i];
    }
    return offered.size() > have.size();
}

PluginVersionCatalog parsePluginVersions(const QJsonObject& reply)
{
    PluginVersionCatalog catalog;
    if (!reply.value(QStringLiteral("succ")).toBool() || !reply.value(QStringLiteral("data")).isArray())
        return catalog;
    // Set before the entries are read: an empty list is still a valid catalogue, which callers can
    // tell apart from a failed reply.
    catalog.valid = true;
    const QJsonArray data = reply.value(QStringLiteral("data")).toArray();
    for (const QJsonValue& value : data) {
        const QJsonObject product = value.toObject();
        // A missing or non-numeric type reads as 0 and is skipped as well.
        if (product.value(QStringLiteral("type")).toInt() != 1)
            continue;
        RemotePluginVersion entry;
        entry.uuid = normalizePluginUuid(product.value(QStringLiteral("uuid")).toString());
        if (entry.uuid.isEmpty())
            continue;
        entry.version = product.value(QStringLiteral("version")).toString().trimmed();
        if (parseVersion(entry.version).isEmpty())
            continue;
        for (const QJsonValue& device : product.value(QStringLiteral("device")).toArray()) {
            if (!device.isString())
                continue;
            const QString name = device.toString().trimmed();
            if (!name.isEmpty() && !entry.devices.contains(name))
                entry.devices.append(name);
        }
        const auto held = catalog.entries.constFind(entry.uuid);
        // When a uuid occurs twice, the greater version wins and brings its own device list; the
        // lists are not merged. On equal versions the first entry stays.
        if (held == catalog.entries.cend() || isUpdateAvailable(held->version, entry.version))
            catalog.entries.insert(entry.uuid, entry);
    }
    return catalog;
}

bool supportsDevice(const RemotePluginVersion& entry, const QString& deviceType)
{
    // An entry that names no device is taken to fit every device.
    if (entry.devices.isEmpty())
        return true;
    for (const QString& device : entry.devices) {
        if (device.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0
            || device.compare(deviceType, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList resolveAvailableUpdates(const QHash<QString, QString>& installed, const PluginVersionCatalog& catalog,
                                    const QString& deviceType)
{
    Q_UNUSED(deviceType)
    QStringList updates;
    if (!catalog.valid)
        return updates;
    for (auto it = installed.cbegin(); it != installed.cend(); ++it) {
        // The lookup uses the normalised uuid, but the result carries the key as the caller
        // spelled it, so it can be used directly on installed.
        const auto entry = catalog.entries.constFind(normalizePluginUuid(it.key()));
        if (entry != catalog.entries.cend() && isUpdateAvailable(it.value(), entry->version))
            updates.append(it.key());
    }
    // QHash iterates in no defined order; sorting gives the caller a stable list.
    std::sort(updates.begin(), updates.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return updates;
}

} // namespace PluginUpdateUtils
