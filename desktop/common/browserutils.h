#pragma once

#include <QList>
#include <QString>

// One application that can open web links.
struct BrowserInfo
{
    QString name;
    QString path;  // the program that opens the links
};

// Lists the installed web browsers for the website action editor.
class BrowserUtils
{
public:
    static QList<BrowserInfo> getInstalledBrowsers();
    static QList<BrowserInfo> getMacBrowsers();
};
