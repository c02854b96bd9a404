/*
 * Both functions forward to AppInfo::getBrowsers and keep no list themselves.
 */
#include "browserutils.h"

QList<BrowserInfo> BrowserUtils::getInstalledBrowsers()
{
    return AppInfo::getBrowsers();
}

QList<BrowserInfo> BrowserUtils::getMacBrowsers()
{
    return AppInfo::getBrowsers();
}
