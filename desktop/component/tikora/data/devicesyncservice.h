/*
 * Declares the service that links desk clocks to the local store, with its state kept per serial
 * number. A clock is taken on and dropped by that number, its content is asked for with a load,
 * and the push methods carry app data, categories and settings the other way; outcomes come back
 * as signals that name the clock. A load is laid out as a run of server probes followed by
 * bookkeeping per module in the pending, loaded and failed sets. The probe steps and the start of
 * the module load carry a generation number beside the serial number, which ties a callback to its
 * attempt.
 */
#pragma once

#include "deviceprotocol.h"
#include "tikoraappdata.h"

#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class DeviceProtocolService;

// Config is 0, so a value-initialized SyncModule cannot be told from Config; a lookup that may
// miss needs its own check.
enum class SyncModule : int { Config = 0, Base = 1, Social = 2, Calendar = 3, Tools = 4, Mqtt = 5, DiyImages = 6 };
Q_DECLARE_METATYPE(SyncModule)

inline size_t qHash(SyncModule module, size_t seed = 0)
{
    // The cast picks Qt's hash for int; without it the call would find this function again and
    // recurse. The QSet<SyncModule> members below need this overload.
    return ::qHash(int(module), seed);
}

// The readiness check's constants: a clock's server gets 10 s to answer, each probe at most 1 s,
// with growing pauses between probes.
struct DeviceServerReadinessPolicy
{
    // Ten probes that use their full 1000 ms would fill these 10000 ms by themselves, so with
    // pauses in between fewer full timeouts fit.
    static constexpr qint64 kBudgetMs = 10000;
    static constexpr int kMaxProbeTimeoutMs = 1000;
    static int retryDelayMs(int attempts);
};

// Keeps one protocol service per desk clock (by serial number), checks that a clock's server
// answers, loads the clock's content into the local store and pushes the user's edits back.
class DeviceSyncService : public QObject
{
    Q_OBJECT
public:
    static DeviceSyncService* instance();
    // Public beside instance(), so an object made directly has maps of its own and knows nothing
    // of the clocks held by another one.
    explicit DeviceSyncService(QObject* parent = nullptr);
    ~DeviceSyncService() override;

    void connectDevice(const QString& sn, const QString& host, int port);
    void disconnectDevice(const QString& sn);
    void loadFromDevice(const QString& sn);
    // Null for a serial number without an entry, so check the result before use.
    DeviceProtocolService* protocolService(const QString& sn) const { return m_services.value(sn); }
    // Tells that a service entry exists, not that the clock's server has answered a probe.
    bool isDeviceConnected(const QString& sn) const { return m_services.contains(sn); }

    // Takes its own share of the record, which keeps it alive during the call even if the caller's
    // pointer goes.
    void pushAppDataToDevice(const QString& sn, std::shared_ptr<TikoraAppData> app, AppDataMsgType msgType);
    void pushAppDataToDevice(const QString& sn, TikoraAppType type);
    void pushCategoryToDevice(const QString& sn, TikoraAppCategory category, TikoraAppType type);
    void pushSettingsToDevice(const QString& sn);
    void pushSettingsToDevice(const QString& sn, const GeneralSettingsData& settings);
    void pushCategoryOrderToDevice(const QString& sn, const QList<std::shared_ptr<TikoraAppData>>& apps,
                                   TikoraAppCategory category);

    static QList<SyncModule> allLoadModules();
    static SyncModule apiNameToModule(const QString& apiName);

signals:
    // Both lists come in one signal because a load can bring some modules and miss others.
    void dataLoadedFromDevice(const QString& sn, const QList<SyncModule>& succedModules,
                              const QList<SyncModule>& failedModules);
    void serverAccessFailed(const QString& sn, const QString& error);
    void dataPushedToDevice(const QString& sn, TikoraAppCategory category);
    void settingsPushedToDevice(const QString& sn);
    void syncError(const QString& sn, SyncModule module, const QString& error);
    void appSaveResult(const QString& sn, TikoraAppCategory category, TikoraAppType type, bool success,
                       const QString& message);
    void settingsSaveResult(const QString& sn, bool success, const QString& message);

private:
    struct DeviceLoadState
    {
        quint64 generation = 0;
        qint64 startedAtMs = 0;
        int attempts = 0;
        int moduleLoadStarted = 0;
        QString lastError;
    };
    using ResultCallback = std::function<void(bool, const QString&)>;

    void setupProtocolConnections(const QString& sn);
    void startServerReadinessCheck(const QString& sn);
    bool isCurrent(const QString& sn, quint64 generation) const;
    qint64 remainingMs(const QString& sn) const;
    void issueServerProbe(const QString& sn, quint64 generation);
    void scheduleServerProbe(const QString& sn, quint64 generation);
    void handleServerProbeSucceeded(const QString& sn, quint64 generation, const DeviceBaseInfo& info);
    void handleServerProbeFailed(const QString& sn, quint64 generation, const QString& error);
    void finishServerReadinessTimeout(const QString& sn, quint64 generation);
    void cancelLoadAttempt(const QString& sn);
    // Aborts the clock's requests in flight; saves and settings pushes among them learn that
    // they were cancelled.
    void cancelRequests(const QString& sn);

    void startModuleLoad(const QString& sn, quint64 generation, const DeviceBaseInfo& info);
    void markLoadModuleDone(const QString& sn, SyncModule module, bool success);
    void checkLoadComplete(const QString& sn);
    void markDiyFileDone(const QString& sn, int index, bool success);
    void handleRequestFailure(const QString& sn, const QString& apiName, const QString& text);
    void saveBaseInfoToLocal(const QString& sn, const DeviceBaseInfo& info);
    void saveConfigToLocal(const QString& sn, const DeviceGlobalConfig& config);
    void saveSocialToLocal(const QString& sn, const DeviceSocialConfig& config);
    void saveCalendarToLocal(const QString& sn, const DeviceCalendarConfig& config);
    void saveToolsConfigToLocal(const QString& sn, const DeviceToolsConfig& config);
    void saveMqttConfigToLocal(const QString& sn, const DeviceMqttConfig& config);
    void saveDiyImagesToLocal(const QString& sn, const DeviceDiyImageInfos& infos);
    void saveDiyImageFileToLocal(const QString& sn, int index, const QByteArray& data, const QString& format);

    // The record comes by reference, which holds no share of it: a callback that outlives the call
    // must copy the shared pointer.
    void doPushSocial(const QString& sn, const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);
    void doPushCalendar(const QString& sn, const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);
    void doPushTools(const QString& sn, const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);
    void doPushDiyMqtt(const QString& sn, const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);
    void doPushDiyImages(const QString& sn, const std::shared_ptr<TikoraAppData>& app, AppDataMsgType msgType);
    void doPushDiyImages(const QString& sn);
    void handleAppSaveResult(const QString& sn, const std::shared_ptr<TikoraAppData>& app, bool ok,
                             const QString& message);
    void switchAppForAppData(const QString& sn, const std::shared_ptr<TikoraAppData>& app);
    static QMap<TikoraAppType, std::shared_ptr<TikoraAppData>> buildAppMapFromList(
        const QList<std::shared_ptr<TikoraAppData>>& apps);
    // A result callback that a cancellation answers with "Request cancelled".
    ResultCallback trackResult(const QString& sn, ResultCallback callback);

    // Raw pointers: removing an entry or destroying the hash deletes no service, so the lifetime
    // of each is handled apart from this map.
    QHash<QString, DeviceProtocolService*> m_services;
    QHash<QString, DeviceLoadState> m_loadStates;
    // Kept apart from DeviceLoadState, so dropping a clock's load state does not by itself lose
    // its generation number.
    QHash<QString, quint64> m_generations;
    // Sets, so a module entered twice is held once and one removal clears it.
    QMap<QString, QSet<SyncModule>> m_pendingModules;
    QMap<QString, QSet<SyncModule>> m_loadedModules;
    QMap<QString, QSet<SyncModule>> m_failedModules;
    QMap<QString, QSet<int>> m_pendingDiyFiles;
    QMap<QString, QSet<int>> m_failedDiyFiles;
    // By serial number, then by id: std::function objects cannot be compared, so a callback is
    // found again by its number.
    QHash<QString, QHash<quint64, ResultCallback>> m_pendingResults;
    quint64 m_nextResultId = 0;
};
