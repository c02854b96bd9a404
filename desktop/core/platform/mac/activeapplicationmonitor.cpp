#include "activeapplicationmonitor.h"

#include "appleappinfo.h"

#include <QMutex>
#include <QPointer>
#include <QTimer>

namespace {
// The session announces no activation events; the front window is looked at this often, and
// no more than once a second, so that an idle application stays idle.
constexpr int kPollIntervalMs = 1000;
} // namespace

// Watches the front application for one started period (one generation) and queues every
// change to the monitor until it is invalidated.
class TaveloActiveApplicationObserver : public QObject
{
public:
    TaveloActiveApplicationObserver(ActiveApplicationMonitor *monitor, quint64 generation,
                                    ActiveApplicationMonitor::FrontApplicationSource source)
        : m_monitor(monitor), m_generation(generation), m_source(std::move(source))
    {
        connect(&m_timer, &QTimer::timeout, this, [this]() { workspaceDidActivateApplication(); });
        m_timer.start(kPollIntervalMs);
    }

    void invalidate()
    {
        QMutexLocker lock(&m_callbackMutex);
        m_monitor = nullptr;
        m_timer.stop();
    }

    void workspaceDidActivateApplication()
    {
        QMutexLocker lock(&m_callbackMutex);
        if (!m_monitor || !m_source)
            return;
        const QString path = m_source();
        if (path.isEmpty() || path == m_lastSeen)
            return;
        m_lastSeen = path;
        ActiveApplicationMonitorDetail::queueBundlePath(m_monitor, path, m_generation);
    }

private:
    ActiveApplicationMonitor *m_monitor;
    quint64 m_generation;
    ActiveApplicationMonitor::FrontApplicationSource m_source;
    QMutex m_callbackMutex;
    QTimer m_timer;
    QString m_lastSeen;
};

namespace ActiveApplicationMonitorDetail {

void queueBundlePath(ActiveApplicationMonitor *monitor, const QString &bundlePath,
                     quint64 generation)
{
    if (!monitor || bundlePath.isEmpty())
        return;
    QPointer<ActiveApplicationMonitor> guarded(monitor);
    QMetaObject::invokeMethod(
        monitor,
        [guarded, bundlePath, generation]() {
            if (guarded)
                guarded->accept(bundlePath, generation);
        },
        Qt::QueuedConnection);
}

} // namespace ActiveApplicationMonitorDetail

ActiveApplicationMonitor::ActiveApplicationMonitor(QObject *parent)
    : ActiveApplicationMonitor(&AppInfo::getActiveAppPath, parent)
{
}

ActiveApplicationMonitor::ActiveApplicationMonitor(FrontApplicationSource source,
                                                   QObject *parent)
    : QObject(parent), m_source(std::move(source))
{
}

ActiveApplicationMonitor::~ActiveApplicationMonitor()
{
    stop();
}

void ActiveApplicationMonitor::start()
{
    if (m_observer)
        return;
    const quint64 generation = ++m_generation;
    m_observer = std::make_unique<TaveloActiveApplicationObserver>(this, generation, m_source);
    m_observer->workspaceDidActivateApplication();
}

void ActiveApplicationMonitor::stop()
{
    if (!m_observer)
        return;
    ++m_generation;
    m_lastBundlePath.clear();
    std::unique_ptr<TaveloActiveApplicationObserver> observer = std::move(m_observer);
    observer->invalidate();
}

void ActiveApplicationMonitor::deliverActiveApplication(const QString &bundlePath,
                                                        quint64 generation)
{
    accept(bundlePath, generation);
}

void ActiveApplicationMonitor::accept(const QString &bundlePath, quint64 generation)
{
    if (!m_observer || generation != m_generation)
        return;
    if (bundlePath.isEmpty() || bundlePath == m_lastBundlePath)
        return;
    m_lastBundlePath = bundlePath;
    emit activeApplicationChanged(bundlePath);
}
