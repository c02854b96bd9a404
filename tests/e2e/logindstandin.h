#pragma once

// The session manager (systemd-logind) as a program started by a test sees it: a system bus of
// the test's own, on which this process owns "org.freedesktop.login1" and serves what a program
// asks of it to hear of the machine's sleep and of its session's lock: the manager's
// GetSessionByPID (one session for every process) and Inhibit (a delay lock, the read end of a
// pipe). The test then sends the signals logind sends: PrepareForSleep on the manager, Lock and
// Unlock on the session. Every call is recorded; a call it does not serve gets an error.

#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>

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

private:
    bool emitSignal(const QString& path, const QString& interface, const QString& name, const QVariantList& arguments);

    QString m_error;
    QString m_address;
    QProcess m_daemon;
    std::unique_ptr<QThread> m_thread;
    QString m_connectionName;
    mutable QMutex m_mutex;
    QStringList m_calls;
    QList<int> m_delayLocks;  // the write ends of the pipes handed out
};

}  // namespace e2e
