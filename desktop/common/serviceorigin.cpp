#include "serviceorigin.h"

#include <QHostAddress>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServiceOrigin, "tavelo.common.serviceorigin")

bool ServiceOrigin::isAcceptable(const QUrl &url)
{
    return refusal(url).isEmpty();
}

QString ServiceOrigin::refusal(const QUrl &url)
{
    if (!url.isValid())
        return QStringLiteral("not a valid address");
    if (hasUserInfo(url))
        return QStringLiteral("the address carries a user name or password");
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty())
        return QStringLiteral("the address has no scheme");
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return QStringLiteral("scheme \"%1\": https only, or plain http to a loopback host").arg(scheme);
    if (url.host().isEmpty())
        return QStringLiteral("the address has no host");
    if (scheme == QLatin1String("http") && !isLoopbackHost(url))
        return QStringLiteral("plain http to a host that is not loopback");
    return QString();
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
    qCWarning(lcServiceOrigin).noquote() << "Ignoring" << key << shown(url) << ":" << refusal(url) + QLatin1Char(';')
                                         << "the built-in address" << builtIn.toDisplayString() << "is used";
    return builtIn;
}
