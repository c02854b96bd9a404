#include "tikoraschemehandler.h"

#include "editorlog.h"

#include <QWebEngineUrlRequestJob>

void TikoraSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    // The query carries the token: never logged.
    qCDebug(lcTikoraEditors) << "TikoraSchemeHandler::requestStarted" << url.adjusted(QUrl::RemoveQuery);
    if (isAuthCallbackUrl(url)) {
        emit authCallbackReceived(url);
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

bool TikoraSchemeHandler::isAuthCallbackUrl(const QUrl& url)
{
    return url.scheme() == QLatin1String("tikora") && url.host() == QLatin1String("auth")
           && url.path() == QLatin1String("/callback");
}
