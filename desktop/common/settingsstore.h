#pragma once

#include <QString>
#include <memory>

class QSettings;

// Opens the settings stores of the application. On macOS organisation names that differ only in
// letter case ("tavelo", "Tavelo") name one store; Linux paths are case-sensitive, so the
// organisation is mapped to one spelling before the file is chosen. Every store is opened for one
// read or write and closed again by the caller.
class SettingsStore
{
public:
    static std::unique_ptr<QSettings> open(const QString &organization, const QString &application);

    // The file a store lives in ($XDG_CONFIG_HOME/<Organisation>/<application>.conf).
    static QString filePath(const QString &organization, const QString &application);

    static QString canonicalOrganization(const QString &organization);
};
