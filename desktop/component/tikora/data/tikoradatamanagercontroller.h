#pragma once

#include "tikoraappdata.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

#include <memory>

// The front of the desk clock module's store: per clock its general settings, its about data and
// one app record per type. It hands out copies only. While it is not running every operation
// does nothing and every getter answers empty. Kept in memory here; persistence grows into it.
class TikoraDataManagerController : public QObject
{
    Q_OBJECT
public:
    static TikoraDataManagerController* instance();

    void start();
    void stop();
    bool isRunning() const;

    void addDevice(const QString& sn, bool async);
    void setAboutData(const QString& sn, const AboutData& about, bool async);
    AboutData getAboutData(const QString& sn, bool async) const;
    void setGeneralSettings(const QString& sn, const GeneralSettingsData& settings, bool async);
    GeneralSettingsData getGeneralSettings(const QString& sn, bool async) const;
    std::shared_ptr<TikoraAppData> getAppData(const QString& sn, TikoraAppType type, bool async) const;
    QList<std::shared_ptr<TikoraAppData>> getAppDataByCategory(const QString& sn, TikoraAppCategory category,
                                                               bool async) const;
    void updateAppData(const QString& sn, std::shared_ptr<TikoraAppData> app, bool async);
    void updateAppDataByCategory(const QString& sn, QList<std::shared_ptr<TikoraAppData>> apps,
                                 TikoraAppCategory category, bool async);

signals:
    void settingsChanged(const QString& sn);
    void appDataChanged(const QString& sn, TikoraAppType type);
    void categoryChanged(const QString& sn, TikoraAppCategory category);
    // Every query also announces its answer; panels refresh from these.
    void deviceAdded(QString sn);
    void dataLoaded(QString filePath);
    void generalSettingsReceived(QString sn, GeneralSettingsData settings);
    void aboutDataReceived(QString sn, AboutData about);
    void appDataByCategoryReceived(QString sn, TikoraAppCategory category,
                                   QList<std::shared_ptr<TikoraAppData>> appDataList);

private:
    // Synchronous answers arrive before the query returns, asynchronous ones through the loop.
    template <typename Emit>
    void announce(bool async, Emit emitter) const
    {
        auto* self = const_cast<TikoraDataManagerController*>(this);
        if (async)
            QMetaObject::invokeMethod(self, emitter, Qt::QueuedConnection);
        else
            emitter();
    }

    struct Device
    {
        GeneralSettingsData settings;
        AboutData about;
        QMap<TikoraAppType, std::shared_ptr<TikoraAppData>> apps;
    };

    mutable QReadWriteLock m_lock;
    bool m_running = false;
    QHash<QString, Device> m_devices;
};
