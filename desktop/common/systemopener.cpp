#include "systemopener.h"

#include "commonlog.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
SystemOpener::FailurePort &failurePort()
{
    static SystemOpener::FailurePort port;
    return port;
}
}

bool SystemOpener::open(const QUrl &url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    qCWarning(lcCommon) << "The system could not open" << url.toDisplayString()
                        << "(no program handles it, or xdg-open is missing)";
    if (failurePort())
        failurePort()(url);
    return false;
}

void SystemOpener::setFailurePort(FailurePort port)
{
    failurePort() = std::move(port);
}
