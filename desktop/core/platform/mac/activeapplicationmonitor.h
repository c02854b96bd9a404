#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TaveloActiveApplicationObserver;
class ActiveApplicationMonitor;

namespace ActiveApplicationMonitorDetail {
// Posts one observation to the monitor's thread; it is accepted there only if its generation
// is still the monitor's current one.
void queueBundlePath(ActiveApplicationMonitor *monitor, const QString &bundlePath,
                     quint64 generation);
} // namespace ActiveApplicationMonitorDetail

// Reports which application is in front: activeApplicationChanged carries the path of the
// front application whenever it changes, always from the monitor's own event loop. The
// session's front application is read at start and whenever the X server announces another
// active window; an injected source is asked once a second.
class ActiveApplicationMonitor : public QObject
{
    Q_OBJECT

public:
    // Where the front application is read from; empty when there is none.
    using FrontApplicationSource = std::function<QString()>;

    explicit ActiveApplicationMonitor(QObject *parent = nullptr);
    explicit ActiveApplicationMonitor(FrontApplicationSource source, QObject *parent = nullptr);
    ~ActiveApplicationMonitor() override;

    void start();
    void stop();
    bool isStarted() const { return m_observer != nullptr; }
    quint64 generation() const { return m_generation; }

signals:
    void activeApplicationChanged(const QString &bundlePath);

private slots:
    void deliverActiveApplication(const QString &bundlePath, quint64 generation);

private:
    friend void ActiveApplicationMonitorDetail::queueBundlePath(ActiveApplicationMonitor *,
                                                                const QString &, quint64);
    void accept(const QString &bundlePath, quint64 generation);

    FrontApplicationSource m_source;
    // The session's own source: read on the X server's active-window events, not on a timer.
    bool m_followSession = false;
    std::unique_ptr<TaveloActiveApplicationObserver> m_observer;
    quint64 m_generation = 0;
    QString m_lastBundlePath;
};
