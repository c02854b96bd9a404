#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

class ActiveApplicationMonitor;
class ProfileManager;

// Switches every device to the profile bound to the application that comes to the front, or to
// the device's default profile when that application has none. Never run as a thread: start()
// only starts the front-application monitor, and all work happens on the owning thread.
class TaskForAppBindingConfig : public QThread
{
    Q_OBJECT
public:
    // Where the task reads its devices and their current profiles.
    struct Devices
    {
        std::function<QStringList()> list;
        std::function<QString(const QString&)> currentProfile;
        std::function<QString()> selfBundlePath;
    };

    explicit TaskForAppBindingConfig(QObject* parent = nullptr);
    // A task over the given store, monitor (owned) and device source.
    TaskForAppBindingConfig(ProfileManager* store, ActiveApplicationMonitor* monitor, Devices devices,
                            QObject* parent = nullptr);
    ~TaskForAppBindingConfig() override;

    void start();
    void stop();
    void quitEx();
    // Whether the front-application monitor runs, so that switches of application are acted on.
    bool isStarted()
    {
        QMutexLocker lock(&m_mutex);
        return m_started;
    }

public slots:
    void onActiveApplicationChanged(const QString& app);

signals:
    void switchCurrentProfile(const QString& profile, const QString& deviceSN);

private:
    void checkProfile(const QString& app);

    bool m_started = false;
    bool m_quitting = false;
    QMutex m_mutex;
    QString m_lastPath;
    ProfileManager* m_store;
    std::unique_ptr<ActiveApplicationMonitor> m_monitor;
    Devices m_devices;
};
