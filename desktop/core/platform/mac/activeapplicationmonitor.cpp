#include "activeapplicationmonitor.h"

#include "appleappinfo.h"
#include "x11session.h"

#include <QMutex>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

namespace {
// A front-application source the monitor knows nothing about is asked this often, and no
// more than once a second, so that an idle application stays idle.
constexpr int kPollIntervalMs = 1000;
} // namespace

// Watches the front application for one started period (one generation) and queues every
// change to the monitor until it is invalidated. The session's own source is read when the
// X server announces a new active window (and never again without an X server); any other
// source is asked on a timer.
class TaveloActiveApplicationObserver : public QObject
{
public:
    TaveloActiveApplicationObserver(ActiveApplicationMonitor *monitor, quint64 generation,
                                    ActiveApplicationMonitor::FrontApplicationSource source,
                                    bool followSession)
        : m_monitor(monitor), m_generation(generation), m_source(std::move(source))
    {
        if (!followSession) {
            connect(&m_timer, &QTimer::timeout, this,
                    [this]() { workspaceDidActivateApplication(); });
            m_timer.start(kPollIntervalMs);
            return;
        }
        m_watch = std::make_unique<X11Session::ActiveWindowWatch>();
        if (!m_watch->isOpen()) {
            m_watch.reset();
            return;
        }
        m_notifier = new QSocketNotifier(m_watch->fileDescriptor(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this]() {
            const bool changed = m_watch->takeChange();
            if (!m_watch->isOpen())
                m_notifier->setEnabled(false);
            if (changed)
                workspaceDidActivateApplication();
        });
    }

    void invalidate()
    {
        QMutexLocker lock(&m_callbackMutex);
        m_monitor = nullptr;
        m_timer.stop();
        if (m_notifier)
            m_notifier->setEnabled(false);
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
    std::unique_ptr<X11Session::ActiveWindowWatch> m_watch;
    QSocketNotifier *m_notifier = nullptr;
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
    m_followSession = true;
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
    m_observer = std::make_unique<TaveloActiveApplicationObserver>(this, generation, m_source,
                                                                  m_followSession);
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
