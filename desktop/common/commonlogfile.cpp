// Kept in its own file: only the plug-in host calls it.
#include "common.h"

#include "commonlog.h"
#include "logredaction.h"
#include "tvloglevel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <atomic>

namespace {
std::atomic<int> g_pluginLogLevel{1};
}

void Common::setPluginLogLevel(int level)
{
    g_pluginLogLevel = level;
}

int Common::pluginLogLevel()
{
    return g_pluginLogLevel;
}

bool Common::writeLogToFile(const QString &filePath, const QString &tag, const QString &message,
                            const QString &level)
{
    if (TvLogLevel::getLevel(level) < g_pluginLogLevel)
        return false;
    // The file is named after the sending plug-in: ".." anywhere in the path is refused, also
    // inside a name, so no spelling of a name can climb out of the log folder.
    if (filePath.isEmpty() || filePath.contains(QLatin1String(".."))) {
        qCWarning(lcCommon) << "Invalid log file path:" << filePath;
        return false;
    }
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        qCWarning(lcCommon) << "Failed to create log directory:" << folder;
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qCWarning(lcCommon) << "Failed to open log file:" << file.errorString();
        return false;
    }
    QTextStream out(&file);
    out << QDateTime::currentDateTime().toString(QStringLiteral("[yyyy-MM-dd HH:mm:ss:zzz] "))
        << '[' << (tag.isEmpty() ? QStringLiteral("Public") : tag) << ']'
        << '[' << TvLogLevel::toLevelTag(level) << "] " << LogRedaction::redactLine(message) << '\n';
    return true;
}
