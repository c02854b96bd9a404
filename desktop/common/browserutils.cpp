#include "browserutils.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace {
struct DesktopEntry
{
    QString name;
    QString exec;
    QStringList mimeTypes;
    bool hidden = false;
};

DesktopEntry readDesktopEntry(const QString &path)
{
    DesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    QTextStream in(&file);
    bool inMain = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("MimeType"))
            entry.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if ((key == QLatin1String("NoDisplay") || key == QLatin1String("Hidden"))
                 && value == QLatin1String("true"))
            entry.hidden = true;
    }
    return entry;
}

// The program of an Exec line, without its arguments and field codes.
QString programOf(const QString &exec)
{
    QString program = exec.section(QLatin1Char(' '), 0, 0);
    program.remove(QLatin1Char('"'));
    if (program.isEmpty() || QDir::isAbsolutePath(program))
        return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}
}

QList<BrowserInfo> BrowserUtils::getInstalledBrowsers()
{
    // Applications that declare they open "http://" links, first occurrence of each file name
    // winning as in the desktop's own lookup order.
    QList<BrowserInfo> browsers;
    QSet<QString> seen;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QDir dir(folder);
        for (const QString &fileName : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            if (seen.contains(fileName))
                continue;
            seen.insert(fileName);
            const DesktopEntry entry = readDesktopEntry(dir.filePath(fileName));
            if (entry.hidden || entry.name.isEmpty() || entry.exec.isEmpty()
                || !entry.mimeTypes.contains(QLatin1String("x-scheme-handler/http")))
                continue;
            browsers.append({entry.name, programOf(entry.exec)});
        }
    }
    return browsers;
}

QList<BrowserInfo> BrowserUtils::getMacBrowsers()
{
    return getInstalledBrowsers();
}
