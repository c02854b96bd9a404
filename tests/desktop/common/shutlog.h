#pragma once

#include <QMessageLogContext>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

// The most bytes a connection shut for its flood had taken beside its answers, as the door logs it
// ("Connection of ... shut: its peer sent N bytes ..."); -1 before one is.
class ShutLog
{
public:
    ShutLog()
    {
        s_mostBeside = -1;
        s_previous = qInstallMessageHandler(&ShutLog::take);
    }
    ~ShutLog() { qInstallMessageHandler(s_previous); }
    qint64 mostBeside() const { return s_mostBeside; }

private:
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        static const QRegularExpression shut(QStringLiteral("^Connection of .* shut: its peer sent (\\d+) bytes"));
        const QRegularExpressionMatch match = shut.match(text);
        if (match.hasMatch())
            s_mostBeside = qMax(s_mostBeside, match.captured(1).toLongLong());
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline qint64 s_mostBeside = -1;
};
