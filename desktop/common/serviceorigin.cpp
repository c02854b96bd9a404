#include "serviceorigin.h"

#include <QHostAddress>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServiceOrigin, "tavelo.common.serviceorigin")

bool ServiceOrigin::isAcceptable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || hasUserInfo(url))
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url);
}

bool ServiceOrigin::hasUserInfo(const QUrl &url)
{
    // userInfo() is empty for "http://@host" too; the authority keeps the "@" of a present part.
    return url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@'));
}

bool ServiceOrigin::isLoopbackHost(const QUrl &url)
{
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QString ServiceOrigin::shown(const QUrl &url)
{
    if (!url.isValid())
        return QStringLiteral("(not an address)");
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QUrl ServiceOrigin::fromSetting(const QString &key, const QString &value, const QUrl &builtIn)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return builtIn;
    const QUrl url(trimmed);
    if (isAcceptable(url))
        return url;
    qCWarning(lcServiceOrigin).noquote() << "Ignoring" << key << shown(url)
                                         << ": https only, plain http only to a loopback host, no user name or"
                                            " password; the built-in address"
                                         << builtIn.toDisplayString() << "is used";
    return builtIn;
}
