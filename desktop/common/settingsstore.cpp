#include "settingsstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

QString SettingsStore::canonicalOrganization(const QString &organization)
{
    static const char *const known[] = {"Tavelo", "TaveloWorks"};
    for (const char *name : known) {
        if (organization.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    }
    return organization;
}

QString SettingsStore::filePath(const QString &organization, const QString &application)
{
    // Same folder QSettings uses for its native user-scope files on Linux.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + canonicalOrganization(organization) + QLatin1Char('/')
        + application + QStringLiteral(".conf");
}

std::unique_ptr<QSettings> SettingsStore::open(const QString &organization, const QString &application)
{
    return std::make_unique<QSettings>(filePath(organization, application), QSettings::NativeFormat);
}
