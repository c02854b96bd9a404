/*
 * Reads the cloud addresses from the settings store, each with a built-in default. The two base
 * URLs go through base(), which trims and checks them, while the content domain is returned as
 * stored. No value is kept between calls.
 */
#include "tikoracloudsettings.h"

#include <serviceorigin.h>
#include <settingsstore.h>

#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcCloudSettings, "tavelo.tikora.cloud")

namespace {

QString setting(const QString& key, const QString& fallback)
{
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    return store->value(QStringLiteral("Tikora/") + key, fallback).toString();
}

QString base(const QString& key, const QString& fallback)
{
    QString value = setting(key, fallback);
    // Every trailing slash goes, so a value ending in "/api//" ends in "/api" and a path can be
    // appended with its own slash.
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    const QUrl url(value);
    if (!TikoraCloud::isAcceptableBase(url)) {
        qCWarning(lcCloudSettings).noquote() << "[ApiService] ignoring cloud base" << key + QLatin1Char(',')
                                             << ServiceOrigin::refusal(url) + QLatin1Char(':') << ServiceOrigin::shown(url);
        // The caller gets a usable base and no error; only the warning tells that the setting was
        // passed over.
        return fallback;
    }
    return value;
}

} // namespace

bool TikoraCloud::isAcceptableBase(const QUrl& url)
{
    return ServiceOrigin::isAcceptable(url);
}

QString TikoraCloud::apiBaseUrl()
{
    return base(QStringLiteral("apiBaseUrl"), QStringLiteral("https://cloud.tavelo.com/api"));
}

QString TikoraCloud::cdnBaseUrl()
{
    return base(QStringLiteral("cdnBaseUrl"), QStringLiteral("https://cdn.tavelo.com"));
}

QString TikoraCloud::contentDomain()
{
    return setting(QStringLiteral("contentDomain"), QStringLiteral("tavelo.com"));
}
