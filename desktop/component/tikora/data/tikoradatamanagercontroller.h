#pragma once

#include "tikoradatamanager.h"

#include <pendingwrites.h>

#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>

// The process-wide front of the clock data store: it owns the store and the worker thread the
// store lives in. Every operation runs either synchronously in the caller's thread (async false)
// or queued by name into the worker (async true); queries answer through their signals in both
// modes. At the application's aboutToQuit the queued calls run, the store saves and goes, in its
// own thread; a process that ends without it (an exit() with the application up, a session's end)
// has them run and saved first, within kEndWaitMs.
class TikoraDataManagerController : public QObject
{
    Q_OBJECT
public:
    static TikoraDataManagerController* instance();

    // The store's data folder defaults to the module's; the credential store to the platform's.
    explicit TikoraDataManagerController(const QString& dataFolder = QString(),
                                         std::shared_ptr<TikoraCredentialStore> credentials = nullptr,
                                         QObject* parent = nullptr);
    ~TikoraDataManagerController() override;

    void start();
    void stop();
    bool isRunning() const;
    // Runs the calls queued so far, saves and deletes the store in its thread, then ends the worker.
    // When that last save could not write this run's changes, changesLostAtQuit tells so.
    void shutdown();
    // The most a process's end without shutdown waits for the calls queued into the store.
    static constexpr int kEndWaitMs = 2000;

public slots:
    void addDevice(const QString& sn, bool async = false);
    void removeDevice(const QString& sn, bool async = false);
    void setGeneralSettings(const QString& sn, const GeneralSettingsData& settings, bool async = false);
    void setAboutData(const QString& sn, const AboutData& about, bool async = false);
    void addAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData, bool async = false);
    void updateAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData, bool async = false);
    void removeAppData(const QString& sn, TikoraAppType type, bool async = false);
    // Only the given keys of the record change; see TikoraDataManager::updateAppFields.
    void updateAppFields(const QString& sn, TikoraAppType type, const QJsonObject& fields, bool async = false);
    void updateAppDataByCategory(const QString& sn, QList<std::shared_ptr<TikoraAppData>> appList,
                                 TikoraAppCategory category, bool async = false);
    void saveDataToFile(bool async = true);
    void loadDataFromFile(bool async = true);
    GeneralSettingsData getGeneralSettings(const QString& sn, bool async = false) const;
    AboutData getAboutData(const QString& sn, bool async = false) const;
    std::shared_ptr<TikoraAppData> getAppData(const QString& sn, TikoraAppType type, bool async = false) const;
    QList<std::shared_ptr<TikoraAppData>> getAllAppData(const QString& sn, bool async = false) const;
    QList<std::shared_ptr<TikoraAppData>> getAppDataByCategory(const QString& sn, TikoraAppCategory category,
                                                               bool async = false) const;
    bool deviceExists(const QString& sn, bool async = false) const;

public:
    // One read, change and store of a record in the caller's thread, under the store's lock; see
    // TikoraDataManager::editAppData (the edit is kept by value, carries what it holds).
    bool editAppData(const QString& sn, TikoraAppType type, const QString& part, TikoraDataManager::AppEdit edit,
                     qint64 carries,
                     TikoraDataManager::EditKind kind = TikoraDataManager::EditKind::BuildsOnRecord);
    // Reads the stored data of earlier runs in the caller's thread, once per run.
    void ensureFileRead();

signals:
    void deviceAdded(QString sn);
    void deviceRemoved(QString sn);
    void settingsChanged(QString sn);
    void appDataChanged(QString sn, TikoraAppType type);
    void dataSaved(QString filePath);
    // The store refused a save (TikoraDataManager::dataNotSaved): once, until a save succeeds.
    void dataNotSaved(TikoraDataManager::SaveRefusal reason, QString path);
    // A read of the store's file set something stored aside (TikoraDataManager::dataSetAside).
    void dataSetAside(TikoraDataManager::SetAside what, QString path);
    // At shutdown, in the caller's thread: the last save was refused (reason, path as in
    // dataNotSaved), and this run's changes that no save wrote are lost.
    void changesLostAtQuit(TikoraDataManager::SaveRefusal reason, QString path);
    void dataLoaded(QString filePath);
    void generalSettingsReceived(QString sn, GeneralSettingsData settings);
    void aboutDataReceived(QString sn, AboutData about);
    void appDataReceived(QString sn, TikoraAppType type, std::shared_ptr<TikoraAppData> appData);
    void allAppDataReceived(QString sn, QList<std::shared_ptr<TikoraAppData>> appDataList);
    void appDataByCategoryReceived(QString sn, TikoraAppCategory category,
                                   QList<std::shared_ptr<TikoraAppData>> appDataList);
    void deviceExistsResult(QString sn, bool exists);

private:
    void moveToWorkerThread();
    void setupConnections();
    // Runs the calls queued so far and saves, in the store's thread (started for it when it was
    // stopped), waiting for them within kEndWaitMs; the store stays.
    void saveQueued();

    QThread* m_workerThread = nullptr;
    QPointer<TikoraDataManager> m_dataManager;
    bool m_running = false;
    // Until shutdown. Last, so that it goes first.
    PendingWrites::Registration m_atEnd;
};
