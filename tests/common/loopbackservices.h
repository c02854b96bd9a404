#pragma once

// The service addresses of the application under test, pointed at this machine. Every test that
// starts the application (or a module that reads them) writes them into its private settings
// before the start, so that a test run outside its network namespace looks up none of the
// product's hosts and sends nothing to the local network either. The port is one nothing serves
// (discard), so requests fail at once, as without a network; a test that serves one of them sets
// its own address first and keeps it.

#include <QSettings>
#include <QString>

namespace loopbackservices {

inline const char kClosedOrigin[] = "http://127.0.0.1:9";

// The file of the application's settings store below an XDG_CONFIG_HOME.
inline QString settingsFile(const QString& configHome)
{
    return configHome + QStringLiteral("/Tavelo/TaveloDeck.conf");
}

// Adds every service address the file does not name yet; true when the file could be written.
inline bool pointAtLoopback(const QString& configHome)
{
    const QString origin = QString::fromLatin1(kClosedOrigin);
    const QList<std::pair<QString, QString>> addresses{
        // update checks, the log upload of feedback, the desk clock firmware service
        {QStringLiteral("UpdateServiceOrigin"), origin},
        // the documentation and help links
        {QStringLiteral("DocsOrigin"), origin},
        {QStringLiteral("CrashReportServer"), origin},
        // the sites the explore panel and the no-device panel link to
        {QStringLiteral("MakerSite"), origin},
        {QStringLiteral("MakerSiteCn"), origin},
        {QStringLiteral("ServiceSite"), origin},
        {QStringLiteral("ForumSite"), origin},
        {QStringLiteral("AccountApiBase"), origin + QStringLiteral("/api")},
        // the marketplace and its product lists
        {QStringLiteral("Marketplace/serviceBase"), origin},
        // the translation export of a profile's texts
        {QStringLiteral("Translation/serviceBase"), origin},
        // the account service and the Kevra firmware service that shares its base
        {QStringLiteral("Account/serviceBase"), QStringLiteral("https://127.0.0.1:9/api")},
        // the desk clock module's cloud and CDN
        {QStringLiteral("Tikora/apiBaseUrl"), origin + QStringLiteral("/api")},
        {QStringLiteral("Tikora/cdnBaseUrl"), origin},
        // the desk clock discovery's mDNS queries
        {QStringLiteral("Tikora/mdnsAddress"), QStringLiteral("127.0.0.1")},
    };
    QSettings settings(settingsFile(configHome), QSettings::IniFormat);
    for (const auto& [key, value] : addresses) {
        if (!settings.contains(key))
            settings.setValue(key, value);
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace loopbackservices
