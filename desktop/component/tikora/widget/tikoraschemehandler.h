#pragma once

#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// The handler of the module's "tikora" web scheme on the authorisation view's own profile: the
// callback address is reported and refused, every other address of the scheme is not found.
class TikoraSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // tikora://auth/callback: scheme and host as the parser gives them, the path exactly.
    static bool isAuthCallbackUrl(const QUrl& url);

signals:
    void authCallbackReceived(const QUrl& url);
};
