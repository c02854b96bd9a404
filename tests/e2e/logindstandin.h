#pragma once

// The session manager (systemd-logind) as a program started by a test sees it: a system bus of
// the test's own, on which this process owns "org.freedesktop.login1" and serves what a program
// asks of it to hear of the machine's sleep and of its session's lock: the manager's
// GetSessionByPID (one session for every process), Inhibit (a delay lock, the read end of a
// pipe) and the session's LockedHint property. The test then sends the signals logind sends:
// PrepareForSleep on the manager, Lock and Unlock on the session, and the session's
// PropertiesChanged when a desktop's own locker sets LockedHint. Every call is recorded; a call
// it does not serve gets an error.

#include "dbusstandin.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace e2e {

class LogindStandIn
{
public:
    LogindStandIn();
    ~LogindStandIn();

    // The private system bus in this folder, and the session manager on it.
    bool start(const QString& folder);
    void stop();
    QString errorString() const { return m_error; }

    // What a program needs in its environment to take this bus as its system bus.
    QMap<QString, QString> environment() const;
    // Each call that reached the stand-in, "Interface.Member"; the delay locks handed out so far
    // and those of them still held (their pipe not closed by the program).
    QStringList calls() const;
    int delayLocksTaken() const;
    int delayLocksHeld() const;

    // logind's signals: the machine goes to sleep (true) or has woken (false); the session is
    // locked or unlocked.
    bool prepareForSleep(bool sleeping);
    bool lockSession();
    bool unlockSession();
    // The session's LockedHint, as a locker of the desktop's own sets it, and logind's notice of
    // the change; set before a program starts, how the session was before it came.
    bool setLockedHint(bool locked);

private:
    bool emitSignal(const QString& path, const QString& interface, const QString& name, const QVariantList& arguments);

    QString m_error;
    DBusStandIn m_standIn;
    mutable QMutex m_mutex;
    QStringList m_calls;
    QList<int> m_delayLocks;  // the write ends of the pipes handed out
    bool m_lockedHint = false;
};

}  // namespace e2e
