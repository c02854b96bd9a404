#pragma once

// Screen lock and sleep reach the main window as four events: screen locked (4), system will
// sleep (1), screen unlocked (8), system has powered on (2). TaveloScreenMonitor watches the
// platform for them and emits screenLocked/screenUnlocked with the reason; it forwards them to
// the window's own signals of the same names when the window has them.

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>

class TaveloScreenMonitor;

// Where screen-lock notices and power messages come from. Power messages need an
// acknowledgement before the system goes on to sleep.
class ScreenEventSource
{
public:
    virtual ~ScreenEventSource() = default;
    virtual bool installScreenObservers(TaveloScreenMonitor *monitor) = 0;
    virtual void removeScreenObservers() = 0;
    virtual bool registerForSystemPower(TaveloScreenMonitor *monitor) = 0;
    virtual void unregisterForSystemPower() = 0;
    virtual void allowPowerChange(quintptr argument) = 0;
};

// The session manager (systemd-logind over the system bus): session Lock/Unlock and
// PrepareForSleep, acknowledged by releasing a sleep delay lock.
std::unique_ptr<ScreenEventSource> createLoginManagerScreenSource();

class TaveloScreenMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 kMessageSystemWillSleep = 0xE0000280;
    static constexpr quint32 kMessageSystemHasPoweredOn = 0xE0000300;

    // Without a source the monitor watches the session manager.
    explicit TaveloScreenMonitor(std::unique_ptr<ScreenEventSource> source = nullptr,
                                 QObject *parent = nullptr);
    ~TaveloScreenMonitor() override;

    void startMonitoringWithDeck(QObject *deck);
    void cleanupObservers();
    bool isMonitoring() const { return m_monitoring; }

public slots:
    // Deliveries from the platform (also used by tests).
    void screenDidLock();
    void screenDidUnlock();
    void handlePowerMessage(quint32 messageType, quintptr argument);

signals:
    void screenLocked(int reason);
    void screenUnlocked(int reason);

private:
    void setupScreenObservers();
    void registerForSleepNotifications();
    void unregisterForSleepNotifications();
    void connectDeck(QObject *deck);

    QPointer<QObject> m_deck;
    bool m_monitoring = false;
    bool m_screenObserversInstalled = false;
    bool m_powerRegistered = false;
    std::unique_ptr<ScreenEventSource> m_source;
    QMetaObject::Connection m_lockForward;
    QMetaObject::Connection m_unlockForward;
};

// Creates the process-wide monitor on first use and starts it for the main window. Runs on
// the main thread (the caller waits when it calls from elsewhere).
void startMonitoring(QObject *deck);
// Stops and releases the process-wide monitor.
void cleanupObservers();
// The process-wide monitor; null before startMonitoring and after cleanupObservers.
TaveloScreenMonitor *screenMonitor();
