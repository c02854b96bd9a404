#include "tikoracloudsettings.h"

#include <settingsstore.h>

#include <QHostAddress>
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
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    if (!TikoraCloud::isAcceptableBase(QUrl(value))) {
        qCWarning(lcCloudSettings).noquote() << "[ApiService] ignoring cloud base that is not https:" << key;
        return fallback;
    }
    return value;
}

} // namespace

bool TikoraCloud::isAcceptableBase(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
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
