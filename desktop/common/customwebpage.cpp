#include "customwebpage.h"

#include "commonlog.h"
#include "externallinks.h"

QWebEnginePage *CustomWebPage::createWindow(QWebEnginePage::WebWindowType)
{
    // A temporary page: the engine loads the requested address into it, which reports the URL.
    auto *page = new QWebEnginePage(this);
    connect(page, &QWebEnginePage::urlChanged, this, [page](const QUrl &url) {
        if (!url.isValid() || url.isEmpty() || url == QUrl(QStringLiteral("about:blank")))
            return;
        qCDebug(lcCommon) << "Intercepted _blank link:" << url;
        ExternalLinks::openExternally(url);
        page->deleteLater();
    });
    return page;
}

bool CustomWebPage::acceptNavigationRequest(const QUrl &url, QWebEnginePage::NavigationType type,
                                            bool)
{
    if (type == QWebEnginePage::NavigationTypeLinkClicked) {
        qCDebug(lcCommon) << "Direct link clicked (no target=_blank):" << url;
        ExternalLinks::openExternally(url);
        return false;
    }
    return true;
}
