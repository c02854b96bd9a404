#include "taskforappbindingconfig.h"

#include "activeapplicationmonitor.h"
#include "appleappinfo.h"
#include "devicemanager.h"
#include "profilemanager.h"

namespace {
const QString kDefaultBinding = QStringLiteral("default");
}

TaskForAppBindingConfig::TaskForAppBindingConfig(QObject* parent)
    : TaskForAppBindingConfig(ProfileManager::instance(), new ActiveApplicationMonitor(),
                              Devices{[]() { return DeviceManager::instance().deviceList(); },
                                      [](const QString& sn) { return DeviceManager::instance().currentProfile(sn); },
                                      []() { return AppInfo::getSelfBundlePath(); }},
                              parent)
{
}

TaskForAppBindingConfig::TaskForAppBindingConfig(ProfileManager* store, ActiveApplicationMonitor* monitor,
                                                 Devices devices, QObject* parent)
    : QThread(parent)
    , m_store(store)
    , m_monitor(monitor)
    , m_devices(std::move(devices))
{
    connect(m_monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged, this,
            &TaskForAppBindingConfig::onActiveApplicationChanged);
}

TaskForAppBindingConfig::~TaskForAppBindingConfig()
{
    {
        QMutexLocker lock(&m_mutex);
        m_quitting = true;
    }
    stop();
}

void TaskForAppBindingConfig::start()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_started || m_quitting)
            return;
        m_started = true;
    }
    m_monitor->start();
}

void TaskForAppBindingConfig::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_lastPath.clear();
        m_started = false;
    }
    m_monitor->stop();
}

void TaskForAppBindingConfig::quitEx()
{
    {
        QMutexLocker lock(&m_mutex);
        m_quitting = true;
    }
    stop();
}

void TaskForAppBindingConfig::onActiveApplicationChanged(const QString& app)
{
    if (app.isEmpty())
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (m_quitting || !m_started || app == m_lastPath)
            return;
        m_lastPath = app;
    }
    checkProfile(app);
}

void TaskForAppBindingConfig::checkProfile(const QString& app)
{
    if (!m_store || (m_devices.selfBundlePath && app == m_devices.selfBundlePath()))
        return;
    const QStringList devices = m_devices.list ? m_devices.list() : QStringList();
    for (const QString& sn : devices) {
        const QString current = m_devices.currentProfile ? m_devices.currentProfile(sn) : QString();
        if (m_store->profileApp(sn, current) == app)
            continue;
        const QString bound = m_store->getProfileApp(sn, app);
        if (!bound.isEmpty()) {
            emit switchCurrentProfile(bound, sn);
            continue;
        }
        const QString fallback = m_store->getProfileApp(sn, kDefaultBinding);
        if (!fallback.isEmpty() && fallback != current)
            emit switchCurrentProfile(fallback, sn);
    }
}
