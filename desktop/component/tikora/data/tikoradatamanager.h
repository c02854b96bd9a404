#pragma once

#include "tikoraappdata.h"
#include "tikoracredentialstore.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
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
    // the pictures folder beside it is a symbolic link (or became one while the save wrote the
    // pictures), a file could not be written, or the file would be larger than a read of it takes
    // (the next start would move it aside). Also told as TooManyChanges: so many changes wait for
    // the unreadable file that further ones of this run are not kept for it.
    enum class SaveRefusal { FileUnreadable, PicturesFolderLink, WriteFailed, TooManyChanges, FileTooLarge };
    Q_ENUM(SaveRefusal)

    // What a read set aside of what earlier runs stored: a damaged data file, kept as a copy (path
    // names the copy); a file too large to be the store's, moved aside whole (path names where it
    // went); DIY pictures left out at a bound of what pictures take in memory (path names the
    // pictures folder, where their files stay).
    enum class SetAside { DamagedFileKept, OversizedFileMoved, PicturesLeftOut };
    Q_ENUM(SetAside)

    // What an edit does with the record it is given. Sets: it sets what its part names whatever
    // the record holds, so a later edit of the same part makes an earlier one needless.
    // BuildsOnRecord: what it sets depends on what the record holds (a picture list keeps the
    // pictures of the slots it lists), so it is made again after every change made before it.
    enum class EditKind { Sets, BuildsOnRecord };

    // Changes of this run that no save has written, and why the last save wrote nothing.
    struct Unsaved
    {
        SaveRefusal reason = SaveRefusal::FileUnreadable;
        QString path;
    };

    // A change of one stored record that a caller makes itself. It is kept by value: while the
    // file cannot be read it is replayed on the record the file holds once it can, so it
    // captures what it sets by value and reads the rest from the record it is given.
    using AppEdit = std::function<bool(TikoraAppData&)>;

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
    // nothing changed. part names what the edit sets: while changes wait for the file, a later
    // edit of the same record and part that Sets makes the earlier one needless. carries is what
    // the edit holds, the bytes of the values it captures (heldSize), weighed against the bound
    // of the changes held for the file.
    bool editAppData(const QString& sn, TikoraAppType type, const QString& part, AppEdit edit, qint64 carries,
                     EditKind kind = EditKind::BuildsOnRecord);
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
    // What no save has written of this run's changes, and why; nothing when every change is in
    // the file. The last save of a run that leaves something here loses it.
    std::optional<Unsaved> unsavedChanges();

    // What a value takes held in memory: its text, two bytes a character.
    static qint64 heldSize(const QString& text);
    static qint64 heldSize(const QJsonObject& json);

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
    // A save was refused; the changes stay held in this run and go with the next save that can
    // write them. Emitted for the first refused save only, again once a save has succeeded (and
    // once with TooManyChanges when changes stop being kept). path is the file or folder that
    // stopped it.
    void dataNotSaved(TikoraDataManager::SaveRefusal reason, QString path);
    // A read of the file set something stored aside (SetAside); told once for each thing.
    void dataSetAside(TikoraDataManager::SetAside what, QString path);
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
    // How much a change keeps in memory, asked only when it is kept.
    using Size = std::function<qint64()>;
    enum class FileRead { Unreadable, NothingStored, Read, NotAgain };

    // What a held change does to the record (or settings part) it changes, to find the held
    // changes that a later one makes needless. Each value it touches is a token: a field by name,
    // what an edit's part names, all of the record's values, or whether the record is there.
    struct Effect
    {
        QStringList sets;   // set whatever the record held before
        QStringList maySet; // all it may set, those included
        bool readsValues = false;
        bool readsPresence = false;
    };

    // A change kept for the file: unit names the record or settings part it changes (empty for
    // the adding or removal of a clock, which are never left out).
    struct HeldChange
    {
        QString unit;
        Effect effect;
        Change change;
        qint64 bytes = 0;
    };

    // Under the write lock: runs change on the held devices, counts it and keeps it (keepChange).
    bool applyChange(const QString& unit, const Effect& effect, const Change& change, const Size& size);
    // Changes the settings of the clock sn, if the store holds it, and tells settingsChanged.
    void changeSettings(const QString& sn, const QString& part,
                        const std::function<void(DeviceData::SettingsData&)>& change, const Size& size);
    // Under the write lock: until a save has written it, keeps a change of the run after those
    // held, within the bound of held changes; the held changes of its unit that it makes
    // needless go.
    void keepChange(const QString& unit, const Effect& effect, const Change& change, const Size& size);
    // Under the write lock: a save wrote the changes up to that number (those the save's copy
    // of the store held); those made later stay.
    void forgetHeldChanges(quint64 written);
    // Reads the file into the store (loadDataFromFile); again: also when a read has done so.
    void readFile(bool again);
    // Under the save mutex: reads the file into the store and makes the held changes again on
    // what it holds. Not made (NotAgain) after the first read while changes no save has written
    // are held by the store alone.
    FileRead readFileIntoStore(const QString& path, bool* migrated);
    // Under the save mutex: logs a refused save's line, once in a run of refusals.
    void warnRefusal(const QString& line);
    // The set-aside notices gathered under the save mutex, taken to be told once it is let go.
    QList<QPair<SetAside, QString>> takeSetAside();
    void tellSetAside(const QList<QPair<SetAside, QString>>& notices);
    // Under the save mutex: writes the file; the reason when it wrote nothing. loaded tells
    // whether it read the file into the store first.
    std::optional<SaveRefusal> writeStore(const QString& path, bool* loaded);
    AppMap getAppDataMap(const QString& sn, TikoraAppCategory category) const;
    std::shared_ptr<TikoraAppData> getExistingAppData(const QString& sn, TikoraAppCategory category,
                                                      TikoraAppType type) const;
    void forgetSecrets(const QString& sn, const QList<TikoraAppType>& types);
    void requestSave();
    // The file's devices, read as far as they can be read. A damaged file is kept aside once
    // ("data.json.damaged-<n>-<stamp>") and logged, and only the newest three such copies stay;
    // false when that copy could not be made, so the file must not be written over. A file too
    // large to be the store's is moved aside whole, unread; one that holds more than its size
    // said when opened is read no further than the bound and moved aside the same way.
    bool readStoredDevices(const QString& path, QJsonArray* devices, bool* damaged = nullptr);
    // Removes the older copies of damaged data files but the newest ones, never the one just kept.
    void removeOlderDamagedCopies(const QString& path, const QString& kept);

    // Whether loadDataFromFile has run (or been tried) in this run.
    bool m_fileRead = false;
    // Whether a load has read the file in this run (or found none). Until then a save reads it
    // first, and refuses while it cannot, so that nothing the file holds is dropped or replaced.
    bool m_fileLoaded = false;
    // The changes of the run that no save has written yet, by a number that grows with each, so
    // in the order made; the numbers of each unit's held changes, in that order.
    QMap<quint64, HeldChange> m_heldChanges;
    QHash<QString, QList<quint64>> m_heldUnits;
    quint64 m_lastHeld = 0;
    qint64 m_heldBytes = 0;
    // The number of the last change not kept, the held changes having reached their bound (0 for
    // none since the last write), and whether one was left out before the first read, when it is
    // lost.
    quint64 m_lastDropped = 0;
    bool m_dropToTell = false;
    // Changes of the run so far, and how many of them the last written file holds.
    quint64 m_changes = 0;
    quint64 m_savedChanges = 0;
    // A refused save has been reported (dataNotSaved) and no save has succeeded since; the
    // refusal of the last save, and the line last logged for a refusal.
    bool m_refusalReported = false;
    bool m_dropReported = false;
    std::optional<Unsaved> m_lastRefusal;
    QString m_refusalLogged;
    // What this run set aside of the file: the hash of each damaged content kept as a copy (a
    // later read of the same bytes keeps none), and the name of each file moved aside as too
    // large. While it holds anything, no save removes a picture file, which those entries may
    // name.
    QSet<QByteArray> m_keptDamaged;
    // Set-aside notices not yet told, and whether pictures left out have been told this run.
    QList<QPair<SetAside, QString>> m_setAsideToTell;
    bool m_picturesLeftOutTold = false;
    // Under the save mutex: the picture files whose content the store held in this run, read
    // from them or written by its saves. A save removes only these once no entry names them.
    QSet<QString> m_heldPictures;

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
