#pragma once

#include <QObject>

#include <signal.h>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (logout and system shutdown, Ctrl+C, a closed terminal) into
// a request on the thread that installed it, so that ending the process from outside runs the
// same teardown as the tray's quit command. The handler only writes the signal number into a
// socket pair; a notifier reads it in the event loop. Each handler resets itself when it runs:
// the same signal sent again while the teardown hangs ends the process at once.
// One object at a time can be installed.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    // Puts the previous handling of the three signals back.
    ~TerminationSignals() override;

    // False, with a warning, when the socket pair or a handler cannot be set up; the signals
    // then keep their previous handling.
    bool install();
    bool isInstalled() const { return m_installed; }

    // "SIGTERM", "SIGINT", "SIGHUP"; the number as text for any other signal.
    static QString name(int signalNumber);

signals:
    void terminationRequested(int signalNumber);

private:
    void readPending();
    void restore();

    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous[3];
    bool m_installed = false;
};
