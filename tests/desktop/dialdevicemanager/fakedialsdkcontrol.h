/*
 * Loads the library named by the FAKE_DIAL_SDK macro and converts between Qt strings and the UTF-8
 * text its control functions use. load() must have returned true before anything else is called,
 * because the other methods use the resolved pointers unchecked. Taking the calls empties the
 * library's list, so each one is seen once.
 */
#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

// The test's hold on the stand-in accessory library: its recorded calls and its callbacks.
class FakeDialSdkControl
{
public:
    bool load()
    {
        m_library.setFileName(QStringLiteral(FAKE_DIAL_SDK));
        if (!m_library.load())
            return false;
        m_take = reinterpret_cast<Take>(m_library.resolve("fake_takeCalls"));
        m_connect = reinterpret_cast<Connect>(m_library.resolve("fake_connect"));
        m_disconnect = reinterpret_cast<Disconnect>(m_library.resolve("fake_disconnect"));
        m_message = reinterpret_cast<Message>(m_library.resolve("fake_message"));
        // A symbol that cannot be resolved is null; it is reported here instead of crashing at
        // first use.
        return m_take && m_connect && m_disconnect && m_message;
    }
    QStringList takeCalls() const { return QString::fromUtf8(m_take()).split('\n', Qt::SkipEmptyParts); }
    void connectDevice(const QString &id, int mode, const QString &name) const
    {
        // A null QString still converts to a valid pointer to empty text, so the name is never
        // null here.
        m_connect(id.toUtf8().constData(), mode, name.toUtf8().constData());
    }
    void disconnectDevice(const QString &id, int mode) const { m_disconnect(id.toUtf8().constData(), mode); }
    void message(const QString &id, const QString &json) const
    {
        m_message(id.toUtf8().constData(), json.toUtf8().constData());
    }

private:
    using Take = const char *(*)();
    using Connect = void (*)(const char *, int, const char *);
    using Disconnect = void (*)(const char *, int);
    using Message = void (*)(const char *, const char *);
    QLibrary m_library;
    Take m_take = nullptr;
    Connect m_connect = nullptr;
    Disconnect m_disconnect = nullptr;
    Message m_message = nullptr;
};
