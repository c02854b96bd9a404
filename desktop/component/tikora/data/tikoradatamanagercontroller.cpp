#include "tikoradatamanagercontroller.h"

TikoraDataManagerController* TikoraDataManagerController::instance()
{
    static TikoraDataManagerController controller;
    return &controller;
}

void TikoraDataManagerController::start()
{
    QWriteLocker locker(&m_lock);
    m_running = true;
}

void TikoraDataManagerController::stop()
{
    QWriteLocker locker(&m_lock);
    m_running = false;
}

bool TikoraDataManagerController::isRunning() const
{
    QReadLocker locker(&m_lock);
    return m_running;
}

void TikoraDataManagerController::addDevice(const QString& sn, bool)
{
    {
        QWriteLocker locker(&m_lock);
        if (!m_running || m_devices.contains(sn))
            return;
        Device device;
        for (TikoraAppType type : TikoraAppFactory::allTypes())
            device.apps.insert(type, TikoraAppFactory::instance().createApp(type));
        m_devices.insert(sn, device);
    }
    emit deviceAdded(sn);
}

void TikoraDataManagerController::setAboutData(const QString& sn, const AboutData& about, bool)
{
    {
        QWriteLocker locker(&m_lock);
        if (!m_running || !m_devices.contains(sn))
            return;
        m_devices[sn].about = about;
    }
    emit settingsChanged(sn);
}

AboutData TikoraDataManagerController::getAboutData(const QString& sn, bool async) const
{
    AboutData about;
    {
        QReadLocker locker(&m_lock);
        if (!m_running)
            return about;
        about = m_devices.value(sn).about;
    }
    announce(async, [this, sn, about] { emit const_cast<TikoraDataManagerController*>(this)->aboutDataReceived(sn, about); });
    return async ? AboutData() : about;
}

void TikoraDataManagerController::setGeneralSettings(const QString& sn, const GeneralSettingsData& settings, bool)
{
    {
        QWriteLocker locker(&m_lock);
        if (!m_running || !m_devices.contains(sn))
            return;
        m_devices[sn].settings = settings;
    }
    emit settingsChanged(sn);
}

GeneralSettingsData TikoraDataManagerController::getGeneralSettings(const QString& sn, bool async) const
{
    GeneralSettingsData settings;
    {
        QReadLocker locker(&m_lock);
        if (!m_running)
            return settings;
        if (m_devices.contains(sn))
            settings = m_devices.value(sn).settings;
    }
    announce(async, [this, sn, settings] {
        emit const_cast<TikoraDataManagerController*>(this)->generalSettingsReceived(sn, settings);
    });
    return async ? GeneralSettingsData() : settings;
}

std::shared_ptr<TikoraAppData> TikoraDataManagerController::getAppData(const QString& sn, TikoraAppType type,
                                                                       bool async) const
{
    QReadLocker locker(&m_lock);
    if (async || !m_running || !m_devices.contains(sn))
        return nullptr;
    const auto app = m_devices.value(sn).apps.value(type);
    return app ? TikoraAppFactory::copy(*app) : nullptr;
}

QList<std::shared_ptr<TikoraAppData>> TikoraDataManagerController::getAppDataByCategory(
    const QString& sn, TikoraAppCategory category, bool async) const
{
    QList<std::shared_ptr<TikoraAppData>> apps;
    {
        QReadLocker locker(&m_lock);
        if (!m_running)
            return apps;
        for (const auto& app : m_devices.value(sn).apps) {
            if (app && app->category == category)
                apps << TikoraAppFactory::copy(*app);
        }
    }
    announce(async, [this, sn, category, apps] {
        emit const_cast<TikoraDataManagerController*>(this)->appDataByCategoryReceived(sn, category, apps);
    });
    return async ? QList<std::shared_ptr<TikoraAppData>>() : apps;
}

void TikoraDataManagerController::updateAppData(const QString& sn, std::shared_ptr<TikoraAppData> app, bool)
{
    if (!app)
        return;
    {
        QWriteLocker locker(&m_lock);
        if (!m_running || !m_devices.contains(sn) || !m_devices[sn].apps.contains(app->type))
            return;
        m_devices[sn].apps.insert(app->type, TikoraAppFactory::copy(*app));
    }
    emit appDataChanged(sn, app->type);
}

void TikoraDataManagerController::updateAppDataByCategory(const QString& sn,
                                                          QList<std::shared_ptr<TikoraAppData>> apps,
                                                          TikoraAppCategory category, bool)
{
    if (int(category) < 0 || int(category) > 3)
        return;
    {
        QWriteLocker locker(&m_lock);
        if (!m_running || !m_devices.contains(sn))
            return;
        auto& stored = m_devices[sn].apps;
        for (const auto& app : apps) {
            if (app && app->category == category)
                stored.insert(app->type, TikoraAppFactory::copy(*app));
        }
    }
    emit categoryChanged(sn, category);
}
