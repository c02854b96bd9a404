#pragma once

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>

struct DeviceInfo;

// The default profile set a device ships with ("defProfile/<model>/Default_Profile" below the
// data root, listed by its manifest), imported on the thread pool one set at a time. The window
// waits for started imports before it goes.
class DefaultProfileImports
{
public:
    // What the window does for an import; both run on the importing thread. dropStandIn: the
    // device's stand-in default entry goes. chosen: the set's first imported profile (empty when
    // none) may be shown.
    struct Hooks
    {
        std::function<void(const QString &type, const QString &serial)> dropStandIn;
        std::function<void(const QString &chosen, const QString &serial)> chosen;
    };
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Starts the import of the device's set on the thread pool, unless the device has no serial,
    // its profiles are being removed (the end of the removal schedules it again) or the imports
    // are closed.
    void schedule(const DeviceInfo &info);
    // The import itself, on the calling thread, one at a time; true when a profile of the set was
    // imported (only then is the device marked as having had its defaults).
    bool import(const QString &type, const QString &serial);
    // No import starts from now on; waits for those under way.
    void close();

private:
    Hooks m_hooks;
    QMutex m_lock;
    std::atomic<bool> m_closed{false};
    QList<QFuture<void>> m_imports;
};
