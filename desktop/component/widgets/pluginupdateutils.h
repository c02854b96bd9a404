#pragma once

#include <QString>

namespace PluginUpdateUtils {
// Plug-in UUIDs from the marketplace and from manifests differ in case and stray spaces.
inline QString normalizePluginUuid(const QString& uuid)
{
    return uuid.trimmed().toCaseFolded();
}
} // namespace PluginUpdateUtils
