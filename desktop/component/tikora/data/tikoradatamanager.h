#pragma once

#include "tikoraappdata.h"
#include "tikoracredentialstore.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The desk clock module's local store: per clock serial its general settings, its about data and
// one app record per type, grouped by category. It hands out copies only and, after every change,
// writes everything into config/data.json; the apps' secrets go to the credential store, never
// into the file. It lives in the worker thread of TikoraDataManagerController, which queues its
// invokable operations by name.
class TikoraDataManager : public QObject
{
    Q_OBJECT
public:
    using AppMap = QMap<TikoraAppType, std::shared_ptr<TikoraAppData>>;

    // Why a save wrote nothing: the data file could not be read (what it holds would be lost),
    // the pictures folder beside it is a symbolic link, or a file could not be written.
    enum class SaveRefusal { FileUnreadable, PicturesFolderLink, WriteFailed };
    Q_ENUM(SaveRefusal)

    struct DeviceData
    {
        struct SettingsData
        {
            GeneralSettingsData generalSettings;
            AboutData aboutData;
        } settingsData;
        struct AppData
        {
            AppMap socialMediaApps;
            AppMap scheduleApps;
            AppMap diyApps;
            AppMap toolApps;
        } appData;

        AppMap* map(TikoraAppCategory category);
        const AppMap* map(TikoraAppCategory category) const;
        static void createAppData(AppMap& map, int first, int last);
    };

    explicit TikoraDataManager(std::shared_ptr<TikoraCredentialStore> credentials = nullptr,
                               QObject* parent = nullptr);
    ~TikoraDataManager() override;

    // The file is <folder>config/data.json; the folder defaults to the module's data folder.
    void initFilePath(const QString& dataFolder = QString());
    QString getFilePath() const;
    bool appDataExists(const QString& sn, TikoraAppCategory category, TikoraAppType type) const;

    Q_INVOKABLE void addDevice(const QString& sn);
    Q_INVOKABLE void removeDevice(const QString& sn);
    Q_INVOKABLE bool deviceExists(const QString& sn);
    Q_INVOKABLE void setGeneralSettings(const QString& sn, const GeneralSettingsData& settings);
    Q_INVOKABLE void setAboutData(const QString& sn, const AboutData& about);
    Q_INVOKABLE GeneralSettingsData getGeneralSettings(const QString& sn);
    Q_INVOKABLE AboutData getAboutData(const QString& sn);
    Q_INVOKABLE void addAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData);
    Q_INVOKABLE void updateAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData);
    // Sets only the given keys of the stored record's JSON form, under the write lock, so that
    // writers of different fields of one record never put back each other's old values.
    Q_INVOKABLE void updateAppFields(const QString& sn, TikoraAppType type, const QJsonObject& fields);
    // Reads, changes and stores one record in one step under the write lock: edit gets the
    // stored record and returns whether it changed it. False when there is no such record or
    // nothing changed.
    bool editAppData(const QString& sn, TikoraAppType type, const std::function<bool(TikoraAppData&)>& edit);
    Q_INVOKABLE void removeAppData(const QString& sn, TikoraAppType type);
    Q_INVOKABLE std::shared_ptr<TikoraAppData> getAppData(const QString& sn, TikoraAppType type);
    Q_INVOKABLE QList<std::shared_ptr<TikoraAppData>> getAllAppData(const QString& sn);
    Q_INVOKABLE QList<std::shared_ptr<TikoraAppData>> getAppDataByCategory(const QString& sn,
                                                                            TikoraAppCategory category);
    Q_INVOKABLE void updateAppDataByCategory(const QString& sn, QList<std::shared_ptr<TikoraAppData>> appList,
                                             TikoraAppCategory category);
    Q_INVOKABLE void saveDataToFile();
    Q_INVOKABLE void loadDataFromFile();
    // Reads the file (loadDataFromFile) unless it was read in this run already, so what earlier
    // runs stored is held before the first change of this run. Adding a clock does it too.
    void ensureFileRead();

    // The secret fields of an app type (token, password, apiKey); empty for the others.
    static QStringList secretFields(TikoraAppType type);
    // The folder beside the file where the DIY pictures are kept, one file each, named by the
    // hash of its content and referenced from the file.
    QString pictureFolder() const;

signals:
    void deviceAdded(QString sn);
    void deviceRemoved(QString sn);
    void settingsChanged(QString sn);
    void appDataChanged(QString sn, TikoraAppType type);
    void appDataByCategoryChanged(QString sn, TikoraAppCategory Category);
    void dataSaved(QString filePath);
    // A save was refused; the changes stay held and go with the next save that can write them.
    // Emitted for the first refused save only, again once a save has succeeded. path is the file
    // or folder that stopped it.
    void dataNotSaved(TikoraDataManager::SaveRefusal reason, QString path);
    void dataLoaded(QString filePath);
    void generalSettingsQueryResult(QString sn, GeneralSettingsData settings);
    void aboutDataQueryResult(QString sn, AboutData about);
    void appDataQueryResult(QString sn, TikoraAppType type, std::shared_ptr<TikoraAppData> appData);
    void allAppDataQueryResult(QString sn, QList<std::shared_ptr<TikoraAppData>> appDataList);
    void appDataByCategoryQueryResult(QString sn, TikoraAppCategory category,
                                      QList<std::shared_ptr<TikoraAppData>> appDataList);
    void deviceExistsQueryResult(QString sn, bool exists);

private slots:
    void onSettingsChanged(QString sn);
    void onAppDataChanged(QString sn, TikoraAppType type);
    void onAppDataByCategoryChanged(QString sn, TikoraAppCategory Category);

private:
    using Devices = QMap<QString, DeviceData>;
    // One change of the held devices; false when it changed nothing.
    using Change = std::function<bool(Devices&)>;
    enum class FileRead { Unreadable, NothingStored, Read };

    // Under the write lock: runs change on the held devices and keeps it (keepChange).
    bool applyChange(const Change& change);
    // Changes the settings of the clock sn, if the store holds it, and tells settingsChanged.
    void changeSettings(const QString& sn, const std::function<void(DeviceData::SettingsData&)>& change);
    void keepChange(const Change& change);
    // Under the save mutex: reads the file into the store. The first read of the run puts the
    // changes made before it back on top of what the file holds.
    FileRead readFileIntoStore(const QString& path, bool* migrated);
    // Under the save mutex: writes the file; the reason when it wrote nothing. loaded tells
    // whether it read the file into the store first.
    std::optional<SaveRefusal> writeStore(const QString& path, bool* loaded);
    AppMap getAppDataMap(const QString& sn, TikoraAppCategory category) const;
    std::shared_ptr<TikoraAppData> getExistingAppData(const QString& sn, TikoraAppCategory category,
                                                      TikoraAppType type) const;
    void forgetSecrets(const QString& sn, const QList<TikoraAppType>& types);
    void requestSave();
    // The file's devices, read as far as they can be read. A damaged file is kept aside once
    // ("data.json.damaged-<stamp>") and logged, and only the newest three such copies stay;
    // false when that copy could not be made, so the file must not be written over.
    bool readStoredDevices(const QString& path, QJsonArray* devices, bool* damaged = nullptr);

    // Whether loadDataFromFile has run (or been tried) in this run.
    bool m_fileRead = false;
    // Whether a load has read the file in this run (or found none). Until then a save reads it
    // first, and refuses while it cannot, so that nothing the file holds is dropped or replaced.
    bool m_fileLoaded = false;
    // The changes of the run since the file was first tried and could not be read.
    QList<Change> m_unreadChanges;
    // A refused save has been reported (dataNotSaved) and no save has succeeded since.
    bool m_refusalReported = false;
    // Hashes of damaged file contents already kept aside this run.
    QSet<QByteArray> m_keptDamaged;

    QMap<QString, DeviceData> m_devices;
    mutable QReadWriteLock m_lock;
    QString m_filePath;
    std::shared_ptr<TikoraCredentialStore> m_credentials;

    // One save at a time, whichever thread asks: the file, the credential entries and the
    // bookkeeping below change together.
    QMutex m_saveMutex;
    // Credential entries this run wrote or read, with their value: an emptied field removes only
    // these, so the empty defaults of a freshly added clock never delete a stored secret.
    QHash<QString, QString> m_heldSecrets;
    // Clocks removed this run; they are not carried over from the file again.
    QSet<QString> m_removedSerials;
};
