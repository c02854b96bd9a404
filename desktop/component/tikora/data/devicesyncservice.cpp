/*
 * Keeps the link between desk clocks, named by serial, and the local store: one
 * DeviceProtocolService per connected clock. A load first probes the clock until it answers with a
 * fitting serial or the time budget ends, then requests the modules side by side, writes their
 * answers to the store and ends with one dataLoadedFromDevice naming what loaded and what failed.
 * A generation number per serial tells answers of a replaced load from current ones. Pushes go the
 * other way, from app records to partial JSON bodies; saves are tracked, so that a cancelled one
 * still gets its answer. A clock must be connected before it is loaded or pushed to, as both look
 * its service up by serial.
 */
#include "devicesyncservice.h"

#include "deviceprotocolconverter.h"
#include "deviceprotocolservice.h"
#include "tikoradatamanagercontroller.h"

#include <tikoralocale.h>

#include <QDateTime>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDeviceSync, "tavelo.tikora.sync")

namespace {

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

// Message handed to tracked save callbacks when their request is dropped, by a disconnect or by a
// new load replacing a running one.
const QString kCancelled = QStringLiteral("Request cancelled");

} // namespace

// Pause before the next probe, growing with the number of probes already sent and then staying at
// the last step. Attempts 0 and 1 give 300 ms, 2 gives 500, 3 gives 800, and 6 gives index 5, thus
// 2000; 7 and above stay at 2000. The index bounds 0 and 5 must follow the table's length.
int DeviceServerReadinessPolicy::retryDelayMs(int attempts)
{
    static const int delays[] = {300, 500, 800, 1000, 1500, 2000};
    const int index = attempts < 2 ? 0 : (attempts <= 6 ? attempts - 1 : 5);
    return delays[index];
}

// Made on the first call and kept until the program exits. Callers get a plain pointer and must
// not delete it.
DeviceSyncService* DeviceSyncService::instance()
{
    static DeviceSyncService service;
    return &service;
}

DeviceSyncService::DeviceSyncService(QObject* parent)
    : QObject(parent)
{
    // Registered so that the module types can travel as signal arguments through queued
    // connections.
    qRegisterMetaType<SyncModule>();
    qRegisterMetaType<QList<SyncModule>>();
}

// The services are children of this object and would otherwise be deleted by QObject's destructor,
// when the maps of this class are already gone. A deleted child leaves its parent's list, so
// nothing is deleted twice.
DeviceSyncService::~DeviceSyncService()
{
    qDeleteAll(m_services);
    m_services.clear();
}

// The modules that one load waits for, and the list reported as failed when the clock never gets
// ready. A module added here must also be requested in startModuleLoad and end in
// markLoadModuleDone, or the load never completes.
QList<SyncModule> DeviceSyncService::allLoadModules()
{
    return {SyncModule::Config, SyncModule::Base,  SyncModule::Social,   SyncModule::Calendar,
            SyncModule::Tools,  SyncModule::Mqtt, SyncModule::DiyImages};
}

// Maps a request's name to the module its error is shown under. Both the picture list and the
// single picture files count as DiyImages. A name outside the table falls back to Config, so the
// result alone does not prove that a Config request failed; handleRequestFailure checks the name
// again for that.
SyncModule DeviceSyncService::apiNameToModule(const QString& apiName)
{
    static const QHash<QString, SyncModule> modules{
        {QStringLiteral("getConfig"), SyncModule::Config},        {QStringLiteral("getBase"), SyncModule::Base},
        {QStringLiteral("getSocial"), SyncModule::Social},        {QStringLiteral("getCalendar"), SyncModule::Calendar},
        {QStringLiteral("getToolsConfig"), SyncModule::Tools},    {QStringLiteral("getMqttConfig"), SyncModule::Mqtt},
        {QStringLiteral("getDiyImages"), SyncModule::DiyImages},  {QStringLiteral("getDiyFile"), SyncModule::DiyImages}};
    return modules.value(apiName, SyncModule::Config);
}

// Makes the service for a clock and wires it up; it sends nothing yet, loadFromDevice does. An
// empty host is ignored and leaves an existing connection as it is. A serial already connected is
// disconnected first, which cancels its load and answers its waiting saves, so one serial never
// has two services.
void DeviceSyncService::connectDevice(const QString& sn, const QString& host, int port)
{
    if (host.isEmpty())
        return;
    if (m_services.contains(sn))
        disconnectDevice(sn);
    auto* service = new DeviceProtocolService(this);
    service->setDeviceHost(host, port);
    // Must come before setupProtocolConnections, which finds the service through this map.
    m_services.insert(sn, service);
    store()->addDevice(sn, false);
    setupProtocolConnections(sn);
    qCDebug(lcDeviceSync) << "DeviceSyncService: device connected" << sn << host;
}

// Ends a clock's load and requests and drops its service. The load state goes first, so that
// failures caused by the cancelling find no pending module and cannot report a finished load. An
// interrupted load therefore ends without dataLoadedFromDevice. An unknown serial does no harm.
void DeviceSyncService::disconnectDevice(const QString& sn)
{
    cancelLoadAttempt(sn);
    // Cancel first, so nothing of it answers; the object itself may be inside one of its own
    // signals, so it goes once control returns to the event loop.
    cancelRequests(sn);
    if (DeviceProtocolService* service = m_services.take(sn)) {
        // Cuts the lambdas of setupProtocolConnections, which have this object as their receiver,
        // so the service can no longer reach the store in the time until it is deleted.
        disconnect(service, nullptr, this, nullptr);
        service->deleteLater();
    }
    qCDebug(lcDeviceSync) << "DeviceSyncService: device disconnected" << sn;
}

// Drops the clock's open requests, pushes as well as loads, and answers each tracked save with a
// failure.
void DeviceSyncService::cancelRequests(const QString& sn)
{
    if (DeviceProtocolService* service = m_services.value(sn))
        service->cancelPendingRequests();
    // The entry is taken out of the map before the callbacks run. A callback may start a new push,
    // whose result then lands in a fresh entry and is not cancelled along with these, and the loop
    // walks a hash that no one else changes.
    const QHash<quint64, ResultCallback> pending = m_pendingResults.take(sn);
    for (const ResultCallback& callback : pending)
        callback(false, kCancelled);
}

// Wraps a result callback so that it is called at most once: by the clock's answer or by
// cancelRequests, whichever comes first. The callback itself waits in m_pendingResults; the
// returned function holds only the serial and an id. The ids come from one counter for all clocks,
// so an answer to an old request never meets a newer entry of the same serial.
DeviceSyncService::ResultCallback DeviceSyncService::trackResult(const QString& sn, ResultCallback callback)
{
    const quint64 id = ++m_nextResultId;
    m_pendingResults[sn].insert(id, callback);
    return [this, sn, id](bool ok, const QString& message) {
        auto it = m_pendingResults.find(sn);
        if (it == m_pendingResults.end() || !it->contains(id))
            return; // already answered as cancelled
        // The entry is removed, and the empty per-clock hash with it, before the callback is
        // called. The callback may push again or disconnect the clock, which changes the map and
        // would leave the iterator invalid.
        const ResultCallback callback = it->take(id);
        if (it->isEmpty())
            m_pendingResults.erase(it);
        callback(ok, message);
    };
}

// Starts a fresh load, replacing one that is still running. Without a connection the caller gets
// only syncError, under Config, and no dataLoadedFromDevice follows.
void DeviceSyncService::loadFromDevice(const QString& sn)
{
    if (m_services.value(sn)) {
        startServerReadinessCheck(sn);
        return;
    }
    emit syncError(sn, SyncModule::Config, QStringLiteral("Device not connected"));
}

// Ties one service's signals to its serial. In the answer handlers the store is written first and
// the module marked afterwards, because the last mark emits dataLoadedFromDevice and its listeners
// expect to find the new data. An answer that arrives while no load runs is still saved;
// markLoadModuleDone then ignores it.
void DeviceSyncService::setupProtocolConnections(const QString& sn)
{
    DeviceProtocolService* s = m_services.value(sn);
    connect(s, &DeviceProtocolService::serverProbeSucceeded, this,
            [this, sn](quint64 generation, const DeviceBaseInfo& info) { handleServerProbeSucceeded(sn, generation, info); });
    connect(s, &DeviceProtocolService::serverProbeFailed, this,
            [this, sn](quint64 generation, const QString& error) { handleServerProbeFailed(sn, generation, error); });
    connect(s, &DeviceProtocolService::configReceived, this, [this, sn](const DeviceGlobalConfig& config) {
        saveConfigToLocal(sn, config);
        markLoadModuleDone(sn, SyncModule::Config, true);
    });
    connect(s, &DeviceProtocolService::baseInfoReceived, this, [this, sn](const DeviceBaseInfo& info) {
        saveBaseInfoToLocal(sn, info);
        markLoadModuleDone(sn, SyncModule::Base, true);
    });
    connect(s, &DeviceProtocolService::socialReceived, this, [this, sn](const DeviceSocialConfig& config) {
        saveSocialToLocal(sn, config);
        markLoadModuleDone(sn, SyncModule::Social, true);
    });
    connect(s, &DeviceProtocolService::calendarReceived, this, [this, sn](const DeviceCalendarConfig& config) {
        saveCalendarToLocal(sn, config);
        markLoadModuleDone(sn, SyncModule::Calendar, true);
    });
    connect(s, &DeviceProtocolService::toolsConfigReceived, this, [this, sn](const DeviceToolsConfig& config) {
        saveToolsConfigToLocal(sn, config);
        markLoadModuleDone(sn, SyncModule::Tools, true);
    });
    connect(s, &DeviceProtocolService::mqttConfigReceived, this, [this, sn](const DeviceMqttConfig& config) {
        saveMqttConfigToLocal(sn, config);
        markLoadModuleDone(sn, SyncModule::Mqtt, true);
    });
    connect(s, &DeviceProtocolService::diyImagesReceived, this, [this, sn](const DeviceDiyImageInfos& infos) {
        // The list must be stored before the files are requested: saveDiyImageFileToLocal puts a
        // file's bytes into the entry with its index and drops them when there is none.
        saveDiyImagesToLocal(sn, infos);
        DeviceProtocolService* service = m_services.value(sn);
        if (service && !infos.images.isEmpty()) {
            QSet<int> pending;
            QList<int> requests;
            for (const DeviceDiyImageInfo& image : infos.images) {
                if (!pending.contains(image.index))
                    requests << image.index;
                pending.insert(image.index);
            }
            // All indices are registered before the first request goes out, so a request that
            // fails at once cannot empty the set early and end the module. For listed indices 3, 3
            // and 5 the set holds 3 and 5 and two files are requested.
            m_pendingDiyFiles.insert(sn, pending);
            m_failedDiyFiles.remove(sn);
            // One request per index: a listed index twice is fetched once and ends once.
            for (int index : std::as_const(requests))
                service->getDiyFile(index);
        } else {
            // With no pictures listed there is no file to wait for, so the list alone completes
            // the module.
            markLoadModuleDone(sn, SyncModule::DiyImages, true);
        }
    });
    connect(s, &DeviceProtocolService::diyFileReceived, this,
            [this, sn](int index, const QByteArray& data, const QString& format) {
                // A file larger than the clock can show is no picture of this clock's; it is not kept.
                if (data.size() > DeviceDiyImageInfos::kMaxFileBytes) {
                    qCWarning(lcDeviceSync) << "DeviceSyncService: DIY image file larger than the clock shows, not kept"
                                            << sn << "index:" << index << "size:" << data.size();
                    // The refused file still has to end its index, or the DiyImages module would
                    // stay pending and the load would never finish. It counts as failed.
                    markDiyFileDone(sn, index, false);
                    return;
                }
                saveDiyImageFileToLocal(sn, index, data, format);
                markDiyFileDone(sn, index, true);
            });
    connect(s, &DeviceProtocolService::diyFileFailed, this,
            [this, sn](int index, const DeviceProtocolError&) { markDiyFileDone(sn, index, false); });
    connect(s, &DeviceProtocolService::requestError, this,
            [this, sn](const QString& apiName, const DeviceProtocolError& error) {
                handleRequestFailure(sn, apiName, error.toString());
            });
    connect(s, &DeviceProtocolService::networkError, this, [this, sn](const QString& apiName, const QString& message) {
        qCDebug(lcDeviceSync) << "DeviceSyncService:" << sn << apiName << message;
        handleRequestFailure(sn, apiName, message);
    });
}

// Common end of requestError and networkError. syncError goes out before the module is marked, so
// a listener learns the reason before the dataLoadedFromDevice that this failure may bring about.
void DeviceSyncService::handleRequestFailure(const QString& sn, const QString& apiName, const QString& text)
{
    const SyncModule module = apiNameToModule(apiName);
    emit syncError(sn, module, text);
    // Only the load's own requests count for it: a failed push must not fail Config or end a
    // load, and a failed image file is ended by its own index (diyFileFailed).
    static const QSet<QString> loadRequests{QStringLiteral("getConfig"), QStringLiteral("getBase"),
                                            QStringLiteral("getSocial"), QStringLiteral("getCalendar"),
                                            QStringLiteral("getToolsConfig"), QStringLiteral("getMqttConfig"),
                                            QStringLiteral("getDiyImages")};
    if (loadRequests.contains(apiName))
        markLoadModuleDone(sn, module, false);
}

// Begins a load with the readiness probes. Requests are cancelled only if a load is already
// running; then waiting saves are cancelled too. With no load running, pushes under way go on
// undisturbed.
void DeviceSyncService::startServerReadinessCheck(const QString& sn)
{
    if (m_loadStates.contains(sn) || m_pendingModules.contains(sn))
        cancelRequests(sn);
    cancelLoadAttempt(sn);
    DeviceLoadState state;
    // Read after cancelLoadAttempt has raised it. The first load of a serial that was never
    // cancelled gets 1; a restart during its probes gets 2, and answers carrying 1 are then
    // dropped by isCurrent.
    state.generation = m_generations.value(sn);
    state.startedAtMs = QDateTime::currentMSecsSinceEpoch();
    m_loadStates.insert(sn, state);
    qCDebug(lcDeviceSync) << "DeviceSyncService: checking device server readiness" << sn << "generation:"
                          << state.generation;
    issueServerProbe(sn, state.generation);
}

// True only while this very attempt is still probing. It turns false when the attempt was
// cancelled, replaced by a newer generation, or has moved on to loading modules, so a late or
// second probe answer has no effect.
bool DeviceSyncService::isCurrent(const QString& sn, quint64 generation) const
{
    const auto it = m_loadStates.constFind(sn);
    return it != m_loadStates.cend() && it->generation == generation && it->moduleLoadStarted == 0;
}

// Milliseconds left of the probing budget; zero or negative once it is spent. The start is a
// wall-clock time, so a system clock set back would make the rest larger than the whole budget;
// the upper bound keeps it at kBudgetMs.
qint64 DeviceSyncService::remainingMs(const QString& sn) const
{
    const DeviceLoadState state = m_loadStates.value(sn);
    return std::min(DeviceServerReadinessPolicy::kBudgetMs,
                    state.startedAtMs + DeviceServerReadinessPolicy::kBudgetMs - QDateTime::currentMSecsSinceEpoch());
}

// Sends one probe, with a time-out that never reaches past the budget's end. With 700 ms left the
// probe gets at most 700, and with nothing left the clamp gives 0 and the attempt ends here. The
// generation travels as the probe token and comes back with the answer.
void DeviceSyncService::issueServerProbe(const QString& sn, quint64 generation)
{
    DeviceProtocolService* service = m_services.value(sn);
    if (!isCurrent(sn, generation) || !service)
        return;
    const int timeout = int(std::clamp<qint64>(remainingMs(sn), 0, DeviceServerReadinessPolicy::kMaxProbeTimeoutMs));
    if (timeout == 0) {
        finishServerReadinessTimeout(sn, generation);
        return;
    }
    DeviceLoadState& state = m_loadStates[sn];
    // Counted before sending, so the pause after a failure and the final message both include this
    // probe.
    ++state.attempts;
    qCDebug(lcDeviceSync) << "DeviceSyncService: probing device server" << sn << "attempt:" << state.attempts
                          << "timeout:" << timeout;
    service->probeServerReady(generation, timeout);
}

// Keeps the error for the final message, then either plans another probe or gives up. A clock that
// answered with another serial also comes through here and is probed again, since the right one
// may still turn up at the address.
void DeviceSyncService::handleServerProbeFailed(const QString& sn, quint64 generation, const QString& error)
{
    if (!isCurrent(sn, generation))
        return;
    m_loadStates[sn].lastError = error;
    qCDebug(lcDeviceSync) << "DeviceSyncService: device server not ready" << sn << "attempt:"
                          << m_loadStates[sn].attempts << "error:" << error;
    if (remainingMs(sn) > 0)
        scheduleServerProbe(sn, generation);
    else
        finishServerReadinessTimeout(sn, generation);
}

// Waits before the next probe, but no longer than the budget lasts. After the third attempt the
// pause would be 800 ms; with 500 ms left it is 500, and the timer then ends the attempt instead
// of probing again.
void DeviceSyncService::scheduleServerProbe(const QString& sn, quint64 generation)
{
    if (!isCurrent(sn, generation))
        return;
    const qint64 remaining = remainingMs(sn);
    if (remaining <= 0) {
        finishServerReadinessTimeout(sn, generation);
        return;
    }
    const int pause = int(std::min<qint64>(DeviceServerReadinessPolicy::retryDelayMs(m_loadStates[sn].attempts), remaining));
    // A coarse timer may fire up to 5 % early; the last pause ends at the budget's end and must not
    // fire before it, or a probe with a few milliseconds left is sent for nothing.
    QTimer::singleShot(pause, Qt::PreciseTimer, this, [this, sn, generation] {
        // The load may have been cancelled or restarted during the pause, so the attempt is
        // checked again; a timer of an old generation just runs out.
        if (!isCurrent(sn, generation))
            return;
        if (remainingMs(sn) > 0)
            issueServerProbe(sn, generation);
        else
            finishServerReadinessTimeout(sn, generation);
    });
}

// Accepts the answer only from the clock this serial stands for, then hands its base info on so
// that it need not be requested a second time. Upper and lower case do not matter: "ab12" matches
// "AB12".
void DeviceSyncService::handleServerProbeSucceeded(const QString& sn, quint64 generation, const DeviceBaseInfo& info)
{
    if (!isCurrent(sn, generation) || !m_services.contains(sn))
        return;
    // Another clock may have taken this address: its content must not land under this serial. A
    // clock that sends no serial is taken at its word; one whose serial was refused as too long
    // sent one that is not this clock's.
    if (info.devSnRefused || (!info.devSn.isEmpty() && info.devSn.compare(sn, Qt::CaseInsensitive) != 0)) {
        handleServerProbeFailed(sn, generation, QStringLiteral("Serial mismatch"));
        return;
    }
    qCDebug(lcDeviceSync) << "DeviceSyncService: device server ready" << sn << "attempts:" << m_loadStates[sn].attempts;
    startModuleLoad(sn, generation, info);
}

// Ends an attempt whose budget is spent. Listeners get serverAccessFailed with the reason, then
// dataLoadedFromDevice with nothing loaded and all modules failed, so whoever waits for the end of
// a load gets it on this path too.
void DeviceSyncService::finishServerReadinessTimeout(const QString& sn, quint64 generation)
{
    if (!isCurrent(sn, generation))
        return;
    // A copy, since cancelLoadAttempt removes the state that the message is built from. That call
    // in turn precedes the signals, so a listener may start a new load at once without having it
    // wiped afterwards.
    const DeviceLoadState state = m_loadStates.value(sn);
    const QString message = QStringLiteral("Device server not ready after %1 ms (%2 attempts): %3")
                                .arg(DeviceServerReadinessPolicy::kBudgetMs)
                                .arg(state.attempts)
                                .arg(state.lastError.isEmpty() ? QStringLiteral("timeout") : state.lastError);
    cancelLoadAttempt(sn);
    qCWarning(lcDeviceSync).noquote() << "DeviceSyncService:" << sn << message;
    emit serverAccessFailed(sn, message);
    emit dataLoadedFromDevice(sn, {}, allLoadModules());
}

// Forgets everything about the current load without a signal. The generation is raised and never
// removed, not even on disconnect: a clock connected again goes on counting, so a timer left from
// the earlier connection cannot match a new attempt.
void DeviceSyncService::cancelLoadAttempt(const QString& sn)
{
    m_generations[sn] = m_generations.value(sn) + 1;
    m_loadStates.remove(sn);
    m_pendingModules.remove(sn);
    m_loadedModules.remove(sn);
    m_failedModules.remove(sn);
    m_pendingDiyFiles.remove(sn);
    m_failedDiyFiles.remove(sn);
}

// Turns a successful probe into the load proper. It runs once per attempt, because
// moduleLoadStarted blocks a second entry. The load state stays in place until checkLoadComplete,
// which is how a restart notices that a load is running.
void DeviceSyncService::startModuleLoad(const QString& sn, quint64 generation, const DeviceBaseInfo& info)
{
    DeviceProtocolService* service = m_services.value(sn);
    if (!m_loadStates.contains(sn) || m_loadStates[sn].generation != generation || m_loadStates[sn].moduleLoadStarted
        || !service)
        return;
    m_loadStates[sn].moduleLoadStarted = 1;
    const QList<SyncModule> all = allLoadModules();
    // The full set must stand before the first module is marked: markLoadModuleDone ignores a
    // clock without an entry, and a set filled step by step could run empty and report the load as
    // complete too soon.
    m_pendingModules.insert(sn, QSet<SyncModule>(all.cbegin(), all.cend()));
    m_failedModules.remove(sn);
    m_loadedModules.remove(sn);
    m_pendingDiyFiles.remove(sn);
    m_failedDiyFiles.remove(sn);
    // The probe's answer already is the base info, so Base is done at once and the other six
    // modules stay pending. Their requests go out together and may finish in whatever order.
    saveBaseInfoToLocal(sn, info);
    markLoadModuleDone(sn, SyncModule::Base, true);
    service->getConfig();
    service->getSocial();
    service->getCalendar();
    service->getToolsConfig();
    service->getMqttConfig();
    service->getDiyImages();
    qCDebug(lcDeviceSync) << "DeviceSyncService: loading data from ready device" << sn << ", pending modules:"
                          << m_pendingModules.value(sn).size();
}

// Records the end of one module. An entry in m_pendingModules means that a load is running;
// without one the call does nothing, which is how answers to requests made outside a load are kept
// from counting.
void DeviceSyncService::markLoadModuleDone(const QString& sn, SyncModule module, bool success)
{
    if (!m_pendingModules.contains(sn))
        return;
    m_pendingModules[sn].remove(module);
    if (success)
        m_loadedModules[sn].insert(module);
    else
        m_failedModules[sn].insert(module);
    checkLoadComplete(sn);
}

// Ends the load once no module is pending. There is no timer for this phase: it relies on each
// request either answering or failing by its own time-out.
void DeviceSyncService::checkLoadComplete(const QString& sn)
{
    if (!m_pendingModules.contains(sn) || !m_pendingModules.value(sn).isEmpty())
        return;
    // All load state is cleared before the signal, so a listener may start the next load from its
    // slot. The two lists come from sets, so their order means nothing.
    m_pendingModules.remove(sn);
    m_loadStates.remove(sn);
    const QSet<SyncModule> failedSet = m_failedModules.take(sn);
    const QList<SyncModule> failed(failedSet.cbegin(), failedSet.cend());
    if (!failed.isEmpty())
        qCDebug(lcDeviceSync) << "DeviceSyncService: load from device completed with failures" << sn << failed.size();
    else
        qCDebug(lcDeviceSync) << "DeviceSyncService: all modules loaded successfully from device" << sn;
    const QSet<SyncModule> loadedSet = m_loadedModules.take(sn);
    emit dataLoadedFromDevice(sn, QList<SyncModule>(loadedSet.cbegin(), loadedSet.cend()), failed);
}

// Ends one picture file. An index that is not pending, such as one already ended, is ignored. Only
// the last file ends the module, and a single failure makes it fail: with files 1, 2 and 3 where 2
// fails, 1 and 3 are stored, yet DiyImages is reported as failed.
void DeviceSyncService::markDiyFileDone(const QString& sn, int index, bool success)
{
    if (!m_pendingDiyFiles.contains(sn) || !m_pendingDiyFiles[sn].contains(index))
        return;
    m_pendingDiyFiles[sn].remove(index);
    if (!success)
        m_failedDiyFiles[sn].insert(index);
    if (!m_pendingDiyFiles.value(sn).isEmpty())
        return;
    const int failed = int(m_failedDiyFiles.take(sn).size());
    m_pendingDiyFiles.remove(sn);
    qCDebug(lcDeviceSync).noquote() << "DeviceSyncService: all DIY image files downloaded" << sn
                                    << (failed ? QStringLiteral("%1 failed").arg(failed) : QStringLiteral("all success"));
    markLoadModuleDone(sn, SyncModule::DiyImages, failed == 0);
}

void DeviceSyncService::saveBaseInfoToLocal(const QString& sn, const DeviceBaseInfo& info)
{
    store()->setAboutData(sn, DeviceProtocolConverter::toAboutData(info), false);
    qCDebug(lcDeviceSync) << "DeviceSyncService: base info saved to local" << sn;
}

void DeviceSyncService::saveConfigToLocal(const QString& sn, const DeviceGlobalConfig& config)
{
    store()->setGeneralSettings(sn, DeviceProtocolConverter::toGeneralSettings(config), false);
    qCDebug(lcDeviceSync) << "DeviceSyncService: config saved to local" << sn;
}

void DeviceSyncService::saveSocialToLocal(const QString& sn, const DeviceSocialConfig& config)
{
    QList<std::shared_ptr<TikoraAppData>> apps;
    for (const auto& app : DeviceProtocolConverter::toSocialAppMap(config))
        apps << app;
    store()->updateAppDataByCategory(sn, apps, CategorySocial, false);
    qCDebug(lcDeviceSync) << "DeviceSyncService: social config saved to local" << sn;
}

void DeviceSyncService::saveCalendarToLocal(const QString& sn, const DeviceCalendarConfig& config)
{
    store()->updateAppDataByCategory(sn, DeviceProtocolConverter::toCalendarAppMap(config).values(), CategorySchedule,
                                     false);
    qCDebug(lcDeviceSync) << "DeviceSyncService: calendar config saved to local" << sn;
}

void DeviceSyncService::saveToolsConfigToLocal(const QString& sn, const DeviceToolsConfig& config)
{
    store()->updateAppDataByCategory(sn, DeviceProtocolConverter::toToolsAppMap(config).values(), CategoryTools, false);
    qCDebug(lcDeviceSync) << "DeviceSyncService: tools config saved to local" << sn;
}

// Edits the stored MQTT record in place. The config is captured by value, as the edit may outlive
// this call. If the record is of another type, the edit returns false and changes nothing.
void DeviceSyncService::saveMqttConfigToLocal(const QString& sn, const DeviceMqttConfig& config)
{
    // The stored record takes what the clock reports; its place in the list stays.
    store()->editAppData(
        sn, AppDiyMqtt, QStringLiteral("mqtt"),
        [config](TikoraAppData& stored) {
            auto* app = dynamic_cast<DiyMqttData*>(&stored);
            if (!app)
                return false;
            DeviceProtocolConverter::applyMqttData(app, config);
            return true;
        },
        TikoraDataManager::heldSize(config.toJson()), TikoraDataManager::EditKind::Sets);
    qCDebug(lcDeviceSync) << "DeviceSyncService: MQTT config saved to local" << sn;
}

// Takes over the clock's picture list, order and enable state. The listing carries no picture
// bytes; those come later, one by one, through saveDiyImageFileToLocal.
void DeviceSyncService::saveDiyImagesToLocal(const QString& sn, const DeviceDiyImageInfos& infos)
{
    const QList<ImageItemData> listed = DeviceProtocolConverter::toImageItemList(infos.images);
    // This JSON is never stored. It only serves to measure what the edit holds in memory, which is
    // passed along with it; the picture order is added as two ints per entry.
    QJsonArray carried;
    for (const ImageItemData& image : listed)
        carried.append(image.toJson());
    // Kept by value: it may be made again on the stored record once the data file can be read.
    store()->editAppData(sn, AppDiyImage, QStringLiteral("pictures"), [listed, infos](TikoraAppData& stored) {
        auto* app = dynamic_cast<DiyImageData*>(&stored);
        if (!app)
            return false;
        // Each run starts from a fresh copy of the listing, so making the edit again gives a
        // result that fits the record it then meets. If the clock lists slots 1 and 2 and the
        // store knows 1 and 3, slot 1 keeps its bytes, 2 stays empty until its file comes, and 3
        // is dropped.
        QList<ImageItemData> images = listed;
        // A picture still listed in its slot keeps its known bytes, or the name of its stored file
        // that could not be read, until its file arrives, so a fetch that fails loses nothing.
        for (ImageItemData& image : images) {
            for (const ImageItemData& known : std::as_const(app->imageList)) {
                if (known.index == image.index && (!known.base64.isEmpty() || !known.file.isEmpty())) {
                    image.base64 = known.base64;
                    image.file = known.file;
                    break;
                }
            }
        }
        app->imageList = images;
        app->imageOrder = infos.imageOrder;
        app->enabled = infos.enable;
        return true;
    }, TikoraDataManager::heldSize(QJsonObject{{QStringLiteral("images"), carried}}) + 2 * sizeof(int) * infos.imageOrder.size());
    qCDebug(lcDeviceSync) << "DeviceSyncService: DIY images saved to local" << sn;
}

// Puts one fetched file into its slot of the stored list, as Base64 text. The encoder gets the
// format name in lower case and the record keeps it in upper case, so "Png" is passed as "png" and
// stored as "PNG".
void DeviceSyncService::saveDiyImageFileToLocal(const QString& sn, int index, const QByteArray& data,
                                                const QString& format)
{
    const QString text = TikoraLocale::byteArrayToBase64(data, format.toLower());
    const QString shownFormat = format.toUpper();
    // What the first making of the edit found, for the log line; a later one, on the record the
    // data file holds, writes it again harmlessly.
    struct Found
    {
        bool isDiy = false;
        qsizetype listSize = 0;
    };
    // Shared, because the edit may run again after this method has returned, when a local variable
    // would be gone.
    auto found = std::make_shared<Found>();
    // One step under the store's lock: an edit queued meanwhile by an editor cannot put back the
    // picture list as it was before this file. Kept by value, one per picture slot.
    const bool stored = store()->editAppData(
        sn, AppDiyImage, QStringLiteral("picture-%1").arg(index),
        [found, index, text, shownFormat](TikoraAppData& record) {
            auto* app = dynamic_cast<DiyImageData*>(&record);
            if (!app)
                return false;
            found->isDiy = true;
            found->listSize = app->imageList.size();
            for (ImageItemData& item : app->imageList) {
                if (item.index != index)
                    continue;
                item.base64 = text;
                item.format = shownFormat;
                return true;
            }
            // No entry has this index, for example because the picture was removed while its file
            // was on the way. False leaves the record as it is; a new slot is never made here.
            return false;
        },
        TikoraDataManager::heldSize(text) + TikoraDataManager::heldSize(shownFormat));
    const bool isDiy = found->isDiy;
    const qsizetype listSize = found->listSize;
    if (stored) {
        qCDebug(lcDeviceSync) << "DeviceSyncService: DIY image file saved to local" << sn << "index:" << index
                              << "format:" << format << "size:" << data.size();
    } else if (isDiy) {
        qCWarning(lcDeviceSync) << "DeviceSyncService: DIY image index not found in imageList" << sn << "index:" << index
                                << "listSize:" << listSize;
    }
}

// Indexes app records by type. Null entries are skipped, and of two records with the same type the
// later one wins.
QMap<TikoraAppType, std::shared_ptr<TikoraAppData>> DeviceSyncService::buildAppMapFromList(
    const QList<std::shared_ptr<TikoraAppData>>& apps)
{
    QMap<TikoraAppType, std::shared_ptr<TikoraAppData>> map;
    for (const auto& app : apps) {
        if (app)
            map.insert(app->type, app);
    }
    return map;
}

// Sends one changed record, choosing the request by its category. It returns without a signal when
// there is nothing to send or the clock is not connected. The social, calendar, tools and MQTT
// helpers use the service without checking it, so they must be reached only through this check.
// DIY types other than MQTT and pictures are not sent.
void DeviceSyncService::pushAppDataToDevice(const QString& sn, std::shared_ptr<TikoraAppData> app,
                                            AppDataMsgType msgType)
{
    if (msgType == MsgNone || !app || !m_services.value(sn))
        return;
    switch (app->category) {
    case CategorySocial: doPushSocial(sn, app, msgType); break;
    case CategorySchedule: doPushCalendar(sn, app, msgType); break;
    case CategoryTools: doPushTools(sn, app, msgType); break;
    case CategoryDiy:
        if (app->type == AppDiyMqtt)
            doPushDiyMqtt(sn, app, msgType);
        else if (app->type == AppDiyImage)
            doPushDiyImages(sn, app, msgType);
        break;
    }
}

// Sends only the part of the social settings that the change concerns; an empty body means that
// nothing needs sending, and then no signal follows either. A save is tracked and ends in
// handleAppSaveResult, while for other changes a failure shows only as syncError. The callback's
// shared pointer keeps the record alive until the answer.
void DeviceSyncService::doPushSocial(const QString& sn, const std::shared_ptr<TikoraAppData>& app,
                                     AppDataMsgType msgType)
{
    const QJsonObject body = DeviceProtocolConverter::toPartialSocialJson(app, msgType);
    if (body.isEmpty())
        return;
    const bool save = msgType == MsgSaved;
    m_services.value(sn)->setSocial(body, save ? trackResult(sn, [this, sn, app](bool ok, const QString& m) {
        handleAppSaveResult(sn, app, ok, m);
    }) : ResultCallback());
    // Says that the request was handed over, not that the clock accepted it.
    emit dataPushedToDevice(sn, CategorySocial);
}

// Works like doPushSocial, with the calendar body. An answered save goes through
// handleAppSaveResult, which on success also switches the clock to the saved app.
void DeviceSyncService::doPushCalendar(const QString& sn, const std::shared_ptr<TikoraAppData>& app,
                                       AppDataMsgType msgType)
{
    const QJsonObject body = DeviceProtocolConverter::toPartialCalendarJson(app, msgType);
    if (body.isEmpty())
        return;
    const bool save = msgType == MsgSaved;
    m_services.value(sn)->setCalendar(body, save ? trackResult(sn, [this, sn, app](bool ok, const QString& m) {
        handleAppSaveResult(sn, app, ok, m);
    }) : ResultCallback());
    emit dataPushedToDevice(sn, CategorySchedule);
}

// Works like doPushSocial, with the tools body. After a successful save only the weather app makes
// the clock switch, as switchAppForAppData knows no other tool.
void DeviceSyncService::doPushTools(const QString& sn, const std::shared_ptr<TikoraAppData>& app,
                                    AppDataMsgType msgType)
{
    const QJsonObject body = DeviceProtocolConverter::toPartialToolsJson(app, msgType);
    if (body.isEmpty())
        return;
    const bool save = msgType == MsgSaved;
    m_services.value(sn)->setToolsConfig(body, save ? trackResult(sn, [this, sn, app](bool ok, const QString& m) {
        handleAppSaveResult(sn, app, ok, m);
    }) : ResultCallback());
    emit dataPushedToDevice(sn, CategoryTools);
}

// Sends the whole MQTT config whatever kind of change it was; there is no partial body here. The
// message type only decides whether the result is tracked. A record of another type is ignored.
void DeviceSyncService::doPushDiyMqtt(const QString& sn, const std::shared_ptr<TikoraAppData>& app,
                                      AppDataMsgType msgType)
{
    auto* mqtt = dynamic_cast<DiyMqttData*>(app.get());
    if (!mqtt)
        return;
    const bool save = msgType == MsgSaved;
    m_services.value(sn)->setMqttConfig(DeviceProtocolConverter::extractMqttConfig(mqtt),
                                        save ? trackResult(sn, [this, sn, app](bool ok, const QString& m) {
                                            handleAppSaveResult(sn, app, ok, m);
                                        })
                                             : ResultCallback());
    emit dataPushedToDevice(sn, CategoryDiy);
}

// Turns one change of the picture record into the matching request. The results are not tracked,
// so no appSaveResult comes from here. Message types without a case of their own, MsgSaved among
// them, send nothing.
void DeviceSyncService::doPushDiyImages(const QString& sn, const std::shared_ptr<TikoraAppData>& app,
                                        AppDataMsgType msgType)
{
    auto* diy = dynamic_cast<DiyImageData*>(app.get());
    DeviceProtocolService* service = m_services.value(sn);
    if (!diy || !service)
        return;
    // Finds the picture that the change was about, or null when the list no longer has it. The
    // pointer leads into the record's own list, so it may be used only until that list changes.
    auto edited = [diy]() -> const ImageItemData* {
        for (const ImageItemData& item : diy->imageList) {
            if (item.index == diy->changedIndex)
                return &item;
        }
        return nullptr;
    };
    auto upload = [](const ImageItemData& item) { return DeviceDiyImageItem{item.index, item.base64, item.enable, true}; };
    switch (msgType) {
    case MsgEnableChanged:
        service->setDiyImageEnable(diy->enabled);
        break;
    case MsgDiyImageAdded: {
        // Copied, because the callback below runs when the upload has been answered and must not
        // depend on the record, which may have changed or gone by then.
        const QList<int> order = diy->imageOrder;
        if (const ImageItemData* item = edited()) {
            qCDebug(lcDeviceSync) << "DeviceSyncService: uploading DIY image" << sn << "index:" << item->index;
            // The order names the new picture: it goes out once the clock has taken the picture.
            QPointer<DeviceProtocolService> guard(service);
            service->setDiyImages({upload(*item)}, order, [guard, order](bool ok, const QString&) {
                if (ok && guard)
                    guard->setDiyImageOrder(order);
            });
        } else {
            service->setDiyImageOrder(order);
        }
        break;
    }
    // The remaining order goes in the same request as the removal, so no second request is needed.
    case MsgDiyImageDeleted:
        service->deleteDiyImages({diy->changedIndex}, diy->imageOrder);
        break;
    // The new picture takes the same slot, so the order stays and is not sent. If the slot is no
    // longer in the list, nothing goes out.
    case MsgDiyImageReplaced:
        if (const ImageItemData* item = edited()) {
            qCDebug(lcDeviceSync) << "DeviceSyncService: uploading DIY image" << sn << "index:" << item->index;
            service->setDiyImages({upload(*item)});
        }
        break;
    case MsgDiyImageOrderChanged:
        service->setDiyImageOrder(diy->imageOrder);
        break;
    default:
        break;
    }
}

// Sends the complete stored picture set. Pictures with bytes go in a request each, so a body holds
// only one of them; those without bytes share one request that also carries the order. If all have
// bytes, the order goes alone at the end.
void DeviceSyncService::doPushDiyImages(const QString& sn)
{
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    DeviceProtocolService* service = m_services.value(sn);
    if (!diy || !service)
        return;
    // The order follows the places in imageList, not the record's imageOrder. For slots 2, 1 and
    // 3, where 1 has no bytes, 2 and 3 are uploaded singly, then 1 goes out with the order 2, 1,
    // 3.
    QList<int> order;
    QList<DeviceDiyImageItem> withoutPicture;
    for (const ImageItemData& item : diy->imageList) {
        if (item.index > 0)
            order << item.index;
    }
    for (const ImageItemData& item : diy->imageList) {
        if (!item.base64.isEmpty()) {
            qCDebug(lcDeviceSync) << "DeviceSyncService: uploading DIY image" << sn << "index:" << item.index;
            service->setDiyImages({DeviceDiyImageItem{item.index, item.base64, item.enable, true}});
        } else {
            withoutPicture << DeviceDiyImageItem{item.index, QString(), item.enable, true};
        }
    }
    if (!withoutPicture.isEmpty()) {
        service->setDiyImages(withoutPicture, order);
        qCDebug(lcDeviceSync) << "DeviceSyncService: batch DIY images" << sn << "order:" << order;
    } else if (!order.isEmpty()) {
        service->setDiyImageOrder(order);
        qCDebug(lcDeviceSync) << "DeviceSyncService: DIY image order only" << sn << "order:" << order;
    }
}

// End of a tracked save, reached also when it was cancelled, then with ok false. The clock is
// switched to the saved app only on success, so it never jumps to settings it has refused.
void DeviceSyncService::handleAppSaveResult(const QString& sn, const std::shared_ptr<TikoraAppData>& app, bool ok,
                                            const QString& message)
{
    if (!app)
        return;
    emit appSaveResult(sn, app->category, app->type, ok, message);
    if (ok)
        switchAppForAppData(sn, app);
}

// Asks the clock to show the app that was just saved. Social and calendar apps are addressed by
// their index within the category; of the tools only weather is switched to, and DIY apps are left
// alone.
void DeviceSyncService::switchAppForAppData(const QString& sn, const std::shared_ptr<TikoraAppData>& app)
{
    // Looked up anew, since a listener of appSaveResult may have disconnected the clock just
    // before.
    DeviceProtocolService* service = m_services.value(sn);
    if (!app || !service)
        return;
    if (app->category == CategorySocial)
        service->switchApp(QStringLiteral("social"), DeviceProtocolConverter::appTypeToSocialIndex(app->type));
    else if (app->category == CategorySchedule)
        service->switchApp(QStringLiteral("calendar"), DeviceProtocolConverter::appTypeToCalendarIndex(app->type));
    else if (app->category == CategoryTools && app->type == AppWeather)
        service->switchApp(QStringLiteral("tools"), 2);
}

// Pushes from the store by type alone. Outside DIY this sends the type's whole category, not just
// the one app.
void DeviceSyncService::pushAppDataToDevice(const QString& sn, TikoraAppType type)
{
    pushCategoryToDevice(sn, TikoraAppFactory::instance().getAppCategory(type), type);
}

// Sends a category as the store holds it. The type matters only for DIY, where MQTT and pictures
// have requests of their own. No result callback is given, so a failure shows only as syncError.
void DeviceSyncService::pushCategoryToDevice(const QString& sn, TikoraAppCategory category, TikoraAppType type)
{
    DeviceProtocolService* service = m_services.value(sn);
    if (!service)
        return;
    if (category == CategoryDiy) {
        if (type == AppDiyMqtt) {
            if (auto mqtt = std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(sn, AppDiyMqtt, false)))
                service->setMqttConfig(DeviceProtocolConverter::extractMqttConfig(mqtt.get()));
            emit dataPushedToDevice(sn, CategoryDiy);
        } else if (type == AppDiyImage) {
            doPushDiyImages(sn);
        }
        return;
    }
    const auto map = buildAppMapFromList(store()->getAppDataByCategory(sn, category, false));
    if (category == CategorySocial) {
        // The partial body is preferred; when it comes out empty, the full config made from the
        // same map is sent instead. Calendar and tools follow the same rule.
        const QJsonObject body = DeviceProtocolConverter::toPartialSocialJson(map);
        body.isEmpty() ? service->setSocial(DeviceProtocolConverter::fromSocialAppMap(map)) : service->setSocial(body);
    } else if (category == CategorySchedule) {
        const QJsonObject body = DeviceProtocolConverter::toPartialCalendarJson(map);
        body.isEmpty() ? service->setCalendar(DeviceProtocolConverter::fromCalendarAppMap(map))
                       : service->setCalendar(body);
    } else if (category == CategoryTools) {
        const QJsonObject body = DeviceProtocolConverter::toPartialToolsJson(map);
        body.isEmpty() ? service->setToolsConfig(DeviceProtocolConverter::fromToolsAppMap(map))
                       : service->setToolsConfig(body);
    } else {
        return;
    }
    emit dataPushedToDevice(sn, category);
}

// Pushes the stored settings. The connection is checked first, so the store is not read for a
// clock that cannot be reached.
void DeviceSyncService::pushSettingsToDevice(const QString& sn)
{
    if (!m_services.value(sn))
        return;
    pushSettingsToDevice(sn, store()->getGeneralSettings(sn, false));
}

// Pushes the given settings, which need not be stored yet. The result is always tracked:
// settingsSaveResult comes once, with the clock's answer or as a failure when the request is
// cancelled. settingsPushedToDevice does not wait for that answer.
void DeviceSyncService::pushSettingsToDevice(const QString& sn, const GeneralSettingsData& settings)
{
    DeviceProtocolService* service = m_services.value(sn);
    if (!service)
        return;
    service->setConfig(DeviceProtocolConverter::fromGeneralSettings(settings),
                       trackResult(sn, [this, sn](bool ok, const QString& message) {
                           emit settingsSaveResult(sn, ok, message);
                       }));
    emit settingsPushedToDevice(sn);
}

// Sends only the order of a category's apps, taken from the given list, so no other setting is
// part of the body. An empty order sends nothing, and neither does a category without an order
// key, such as DIY, whose picture order goes through doPushDiyImages. Neither a result nor
// dataPushedToDevice is reported.
void DeviceSyncService::pushCategoryOrderToDevice(const QString& sn, const QList<std::shared_ptr<TikoraAppData>>& apps,
                                                  TikoraAppCategory category)
{
    DeviceProtocolService* service = m_services.value(sn);
    if (!service)
        return;
    const QList<int> order = DeviceProtocolConverter::extractCategoryOrderFromLocal(apps, category);
    if (order.isEmpty())
        return;
    const QJsonArray array = DeviceJson::toArray(order);
    if (category == CategorySocial)
        service->setSocial(QJsonObject{{QStringLiteral("socialOrder"), array}});
    else if (category == CategorySchedule)
        service->setCalendar(QJsonObject{{QStringLiteral("calnedarOrder"), array}});
    else if (category == CategoryTools)
        service->setToolsConfig(QJsonObject{{QStringLiteral("toolsOrder"), array}});
    else
        return;
    qCDebug(lcDeviceSync) << "DeviceSyncService: category order pushed to device" << sn << int(category);
}
