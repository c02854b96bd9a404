#include "externallinks.h"

#include "commonlog.h"
#include "systemopener.h"

#include <QUrl>

bool ExternalLinks::openExternally(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const bool allowed = url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto"));
    if (!allowed) {
        qCWarning(lcCommon) << "Link not opened, scheme not allowed:" << url.toDisplayString();
        return false;
    }
    return SystemOpener::open(url);
}
