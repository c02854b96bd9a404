#pragma once

#include "appleappinfo.h"

#include <QList>

// Lists the installed web browsers for the website action editor: the applications that open
// web addresses, as the platform's application information gives them (one list, one record
// type, so both can be used side by side).
class BrowserUtils
{
public:
    static QList<BrowserInfo> getInstalledBrowsers();
    static QList<BrowserInfo> getMacBrowsers();
};
