// Start at login (an XDG autostart entry of the user) and the user's preferred language.
#include "actionmanager.h"

#include "actionmanagerlog.h"
#include "desktopentries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kEntryFileName = QStringLiteral("com.tavelo.TaveloDeck.desktop");

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString entryPath()
{
    return autostartFolder() + QLatin1Char('/') + kEntryFileName;
}

// One argument of an Exec line: quoted, with the characters the quoting reserves escaped, and
// every backslash and percent sign escaped once more for the string value itself.
QString execArgument(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\");
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray entryContent()
{
    const QString exec = execArgument(QCoreApplication::applicationFilePath()) + QStringLiteral(" --autorun");
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=TaveloDeck\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec)
        .toUtf8();
}

} // namespace

bool ActionManager::enableStartup(bool enable)
{
    const QString folder = autostartFolder();
    const QString target = entryPath();
    if (!QDir().mkpath(folder)) {
        qCCritical(lcActionEngine) << "Failed to create directory" << folder;
        return false;
    }
    qCDebug(lcActionEngine) << "enableStartup1111:" << enable;

    if (enable) {
        const QByteArray content = entryContent();
        QFile existing(target);
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) {
            qCDebug(lcActionEngine) << "开机自启动已存在";
            return true;
        }
        existing.close();
        // Written whole or not at all, so a failure leaves no half entry behind.
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
            qCCritical(lcActionEngine) << "Failed to write" << target << file.errorString();
            return false;
        }
        if (!isStartupEnabled()) {
            qCCritical(lcActionEngine) << "Failed to register start at login" << target;
            QFile::remove(target);
            return false;
        }
        qCDebug(lcActionEngine) << "开机自启动已启用";
        return true;
    }

    qCDebug(lcActionEngine) << "enableStartup111122222:" << target;
    if (!QFileInfo::exists(target)) {
        qCDebug(lcActionEngine) << "开机自启动已禁用";
        return true;
    }
    if (!QFile::remove(target)) {
        qCCritical(lcActionEngine) << "Failed to remove" << target;
        return false;
    }
    qCDebug(lcActionEngine) << "开机自启动已禁用";
    return true;
}

bool ActionManager::isStartupEnabled()
{
    const QString target = entryPath();
    if (!QFileInfo(target).isFile()) {
        qCDebug(lcActionEngine) << "QFile::exists111111" << target;
        return false;
    }
    // The session starts the entry when it is not hidden or switched off and its program exists
    // (the reader lists no entry whose program is missing).
    const DesktopEntry entry = DesktopEntries::read(target);
    if (!entry.isValid() || entry.program.isEmpty()) {
        qCDebug(lcActionEngine) << "Could not find service111111" << target;
        return false;
    }
    if (entry.hidden || !entry.autostartEnabled) {
        qCDebug(lcActionEngine) << "Start at login is switched off in" << target;
        return false;
    }
    qCDebug(lcActionEngine) << "isStartupEnabled 111111" << target;
    return true;
}

QString ActionManager::getLocaleInfo()
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty()) {
        qCDebug(lcActionEngine) << "Failed to get preferred languages.";
        return QString();
    }
    const QString language = languages.first();
    if (language == QLatin1String("C") || language == QLatin1String("POSIX"))
        return QString();
    qCDebug(lcActionEngine) << "Preferred Language Code:" << language;
    return language;
}
