#pragma once

#include <QString>
#include <QWebEnginePage>

// The page of an HTML plug-in in the debug log mode: its console messages also go, one line
// each, into the plug-in's log file.
class PluginWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    PluginWebEnginePage(QWebEngineProfile* profile, QObject* parent, const QString& logFilePath);

    QString logFilePath() const { return m_logFilePath; }
    // "[time] [h5:level] source:line message\n".
    static QString consoleLine(const QDateTime& time, JavaScriptConsoleMessageLevel level,
                               const QString& message, int lineNumber, const QString& sourceID);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    QString m_logFilePath;
};
