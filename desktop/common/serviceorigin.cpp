#include "serviceorigin.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

Q_LOGGING_CATEGORY(lcServiceOrigin, "tavelo.common.serviceorigin")

namespace {
// The address the reply's current hop was sent to: at its redirected signal the reply already
// names the target.
const char kHop[] = "tavelo_serviceHop";
const char kRefusedRedirect[] = "tavelo_refusedRedirect";

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}
} // namespace

bool ServiceOrigin::isAcceptable(const QUrl &url)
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

QUrl ServiceOrigin::fromSetting(const QString &key, const QString &value, const QUrl &builtIn)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return builtIn;
    const QUrl url(trimmed);
    if (isAcceptable(url))
        return url;
    qCWarning(lcServiceOrigin).noquote() << "Ignoring" << key << trimmed
                                         << ": https only, plain http only to a loopback host; the built-in address"
                                         << builtIn.toDisplayString() << "is used";
    return builtIn;
}

QNetworkReply *ServiceOrigin::send(QNetworkRequest request,
                                   const std::function<QNetworkReply *(const QNetworkRequest &)> &start)
{
    // Qt asks before each hop instead of following it on its own.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = start(request);
    if (!reply)
        return nullptr;
    reply->setProperty(kHop, request.url());
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        const QUrl from = reply->property(kHop).toUrl();
        if (isAcceptable(target) && (!isHttps(from) || isHttps(target))) {
            reply->setProperty(kHop, target);
            emit reply->redirectAllowed();
            return;
        }
        qCWarning(lcServiceOrigin).noquote()
            << "Redirect of" << from.toDisplayString(QUrl::RemoveQuery) << "to" << target.toDisplayString(QUrl::RemoveQuery)
            << "refused: https only, plain http only to a loopback host, never from https to http";
        reply->setProperty(kRefusedRedirect, target);
        reply->abort();
    });
    return reply;
}

QUrl ServiceOrigin::refusedRedirect(const QNetworkReply *reply)
{
    return reply ? reply->property(kRefusedRedirect).toUrl() : QUrl();
}
