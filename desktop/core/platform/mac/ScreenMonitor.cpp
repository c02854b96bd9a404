#include "ScreenMonitor.h"

#include "platformlog.h"

#include <QCoreApplication>
#include <QThread>

namespace {
TaveloScreenMonitor *gDelegate = nullptr;

template <typename Work>
void runOnMainThread(Work work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        work();
    else
        QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}
} // namespace

TaveloScreenMonitor::TaveloScreenMonitor(std::unique_ptr<ScreenEventSource> source,
                                         QObject *parent)
    : QObject(parent), m_source(source ? std::move(source) : createLoginManagerScreenSource())
{
}

TaveloScreenMonitor::~TaveloScreenMonitor()
{
    cleanupObservers();
}

void TaveloScreenMonitor::startMonitoringWithDeck(QObject *deck)
{
    connectDeck(deck);
    if (m_monitoring)
        return;
    m_monitoring = true;
    setupScreenObservers();
    registerForSleepNotifications();
}

// The main window declares screenLocked(int)/screenUnlocked(int); when it does, every event is
// passed on to those signals.
void TaveloScreenMonitor::connectDeck(QObject *deck)
{
    disconnect(m_lockForward);
    disconnect(m_unlockForward);
    m_deck = deck;
    if (!deck)
        return;
    const QMetaObject *meta = deck->metaObject();
    if (meta->indexOfSignal("screenLocked(int)") >= 0)
        m_lockForward = connect(this, SIGNAL(screenLocked(int)), deck, SIGNAL(screenLocked(int)));
    if (meta->indexOfSignal("screenUnlocked(int)") >= 0)
        m_unlockForward =
            connect(this, SIGNAL(screenUnlocked(int)), deck, SIGNAL(screenUnlocked(int)));
}

void TaveloScreenMonitor::setupScreenObservers()
{
    if (m_screenObserversInstalled)
        return;
    m_screenObserversInstalled = m_source->installScreenObservers(this);
}

void TaveloScreenMonitor::screenDidLock()
{
    if (m_monitoring && m_deck)
        emit screenLocked(4);
}

void TaveloScreenMonitor::screenDidUnlock()
{
    if (m_monitoring && m_deck)
        emit screenUnlocked(8);
}

void TaveloScreenMonitor::handlePowerMessage(quint32 messageType, quintptr argument)
{
    if (messageType == kMessageSystemWillSleep) {
        if (m_monitoring && m_deck)
            emit screenLocked(1);
        // The system waits for this answer; it is given even when nothing was reported.
        if (m_powerRegistered)
            m_source->allowPowerChange(argument);
    } else if (messageType == kMessageSystemHasPoweredOn) {
        if (m_monitoring && m_deck)
            emit screenUnlocked(2);
    }
}

void TaveloScreenMonitor::registerForSleepNotifications()
{
    if (m_powerRegistered)
        return;
    if (!m_source->registerForSystemPower(this)) {
        qCWarning(lcPlatform) << "Failed to register for system power notifications.";
        unregisterForSleepNotifications();
        return;
    }
    m_powerRegistered = true;
}

void TaveloScreenMonitor::unregisterForSleepNotifications()
{
    m_source->unregisterForSystemPower();
    m_powerRegistered = false;
}

void TaveloScreenMonitor::cleanupObservers()
{
    connectDeck(nullptr);
    m_monitoring = false;
    if (m_screenObserversInstalled) {
        m_source->removeScreenObservers();
        m_screenObserversInstalled = false;
    }
    if (m_powerRegistered)
        unregisterForSleepNotifications();
}

void startMonitoring(QObject *deck)
{
    runOnMainThread([deck]() {
        if (!gDelegate)
            gDelegate = new TaveloScreenMonitor();
        gDelegate->startMonitoringWithDeck(deck);
    });
}

void cleanupObservers()
{
    runOnMainThread([]() {
        if (!gDelegate)
            return;
        gDelegate->cleanupObservers();
        delete gDelegate;
        gDelegate = nullptr;
    });
}

TaveloScreenMonitor *screenMonitor()
{
    return gDelegate;
}
