/*
 * Copies a page's JavaScript console output into a log file. Each message reaches the overridden
 * handler, is turned into text by consoleLine and goes on to PluginProcessLog as UTF-8 bytes.
 */
#include "pluginwebenginepage.h"

#include "pluginprocesslog.h"

#include <QDateTime>

PluginWebEnginePage::PluginWebEnginePage(QWebEngineProfile* profile, QObject* parent,
                                         const QString& logFilePath)
    : QWebEnginePage(profile, parent)
    , m_logFilePath(logFilePath)
{
}

QString PluginWebEnginePage::consoleLine(const QDateTime& time, JavaScriptConsoleMessageLevel level,
                                         const QString& message, int lineNumber, const QString& sourceID)
{
    const char* levelName = level == ErrorMessageLevel     ? "error"
                            : level == WarningMessageLevel ? "warn"
                                                           : "info";
    // One multi-argument fill: a "%2" inside a source URL or a message stays as written.
    return QStringLiteral("[%1] [h5:%2] %3:%4 %5\n")
        .arg(time.toString(Qt::ISODateWithMs), QLatin1String(levelName), sourceID,
             QString::number(lineNumber), message);
}

void PluginWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                                   int lineNumber, const QString& sourceID)
{
    // Called before the path check, so Qt's own console handling stays in place with or without a
    // log file.
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
    if (m_logFilePath.isEmpty())
        return;
    PluginProcessLog::append(m_logFilePath,
                             consoleLine(QDateTime::currentDateTime(), level, message, lineNumber, sourceID).toUtf8());
}
