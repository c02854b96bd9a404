#pragma once

#include "inputbackend.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

// Records what the simulator posts, one line per event, and answers a fixed cursor position and
// layout. post() answers false while failing is set.
class RecordingInputBackend : public InputBackend
{
public:
    bool postKeyboardEvent(quint16 code, bool keyDown, quint64 flags) override
    {
        return record(QStringLiteral("key %1 %2 0x%3").arg(code).arg(keyDown ? "down" : "up").arg(flags, 0, 16));
    }
    bool postMouseButton(MouseButton button, bool down, const QPoint &position) override
    {
        return record(QStringLiteral("button %1 %2 at %3,%4")
                          .arg(int(button))
                          .arg(down ? "down" : "up")
                          .arg(position.x())
                          .arg(position.y()));
    }
    bool postScrollWheel(int lines) override { return record(QStringLiteral("wheel %1").arg(lines)); }
    QPoint cursorPosition() override { return QPoint(320, 240); }
    QString currentKeyboardLayout() override { return QStringLiteral("de"); }
    bool postMediaKey(MediaKey key, bool down) override
    {
        return record(QStringLiteral("media %1 %2").arg(int(key)).arg(down ? "down" : "up"));
    }
    bool postCharacter(char32_t codePoint) override
    {
        return record(QStringLiteral("char U+")
                      + QString::number(quint32(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    quint64 focusWindow() override
    {
        QMutexLocker lock(&m_mutex);
        return m_focusWindow;
    }
    void setFocusWindow(quint64 window)
    {
        QMutexLocker lock(&m_mutex);
        m_focusWindow = window;
    }

    QStringList takeEvents()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_events, {});
    }
    void setFailing(bool failing)
    {
        QMutexLocker lock(&m_mutex);
        m_failing = failing;
    }

private:
    bool record(const QString &event)
    {
        QMutexLocker lock(&m_mutex);
        if (m_failing)
            return false;
        m_events.append(event);
        return true;
    }

    QMutex m_mutex;
    QStringList m_events;
    bool m_failing = false;
    quint64 m_focusWindow = 1;
};
