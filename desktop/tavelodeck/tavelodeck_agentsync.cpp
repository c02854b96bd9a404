/*
 * Turns the hooks of the coding agents on and off through the CLI manager, reports the outcome to
 * the settings, and shows pushed agent states on the lights of the current device. An enable or
 * disable request carries a generation number, which stays active until finishAgentSync or a
 * cancel clears it; late answers are recognised by comparing against it. Status queries are
 * asynchronous, and their id string alone tells onAiHooksStatusFinished what they were asked for
 * and in which order. startCliManager has to run before a request so that the signals are
 * connected. Pushed states take a separate path: they go to the script plug-ins and then to one of
 * two light routines, which share the session queue.
 */
#include "tavelodeck.h"

#include "agentstateleds.h"

#include <climanager.h>
#include <cliversionmanager.h>
#include <pluginmanager.h>
#include <settingdialog.h>
#include <settingscontroller.h>
#include <taveloapplication.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAgentSync, "tavelo.mainwindow.agentsync")

using namespace CliProtocol;

namespace {

// The one agent list behind install, uninstall and status requests; cleanupOldCliVersions also
// demands an answer for each of its entries before it deletes anything.
const QStringList kAgentSyncAgentIds = {QStringLiteral("claude-code"), QStringLiteral("codex")};
// These prefixes mark a query as the closing step of an operation: "verify-" follows a successful
// install, "diag-" a failed install or removal. readQueryId and onAiHooksStatusFinished both test
// for them, so a plain tag such as "ui" or "boot" must not begin with either.
const QString kVerifyPrefix = QStringLiteral("verify-");
const QString kDiagPrefix = QStringLiteral("diag-");

// The parts of a status query id that decide whether its answer still counts. The generation has
// meaning only when operation is true; the sequence is filled in for plain queries too.
struct StatusQueryId
{
    bool operation = false;
    quint64 generation = 0;
    quint64 sequence = 0;
};

// Reverses the id built by issueHooksStatus. "verify-7#12" gives operation true, generation 7,
// sequence 12; "ui#13" gives operation false, generation 0, sequence 13. Text that is no number
// yields 0, because toULongLong returns 0 on failure.
StatusQueryId readQueryId(const QString &id)
{
    StatusQueryId q;
    QString rest;
    if (id.startsWith(kVerifyPrefix))
        rest = id.mid(kVerifyPrefix.size());
    else if (id.startsWith(kDiagPrefix))
        rest = id.mid(kDiagPrefix.size());
    q.operation = id.startsWith(kVerifyPrefix) || id.startsWith(kDiagPrefix);
    if (q.operation)
        q.generation = rest.section(QLatin1Char('#'), 0, 0).toULongLong();
    const int hash = id.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0)
        q.sequence = id.mid(hash + 1).toULongLong();
    return q;
}

// Writes one summary line and then one line per agent, so that the facts from which the error code
// was chosen can be read in the log next to it.
void logAgentSyncFailure(AgentSyncError error, const QList<AiHookAgentStatus> &agents)
{
    qCWarning(lcAgentSync) << "[agentSync] fail code=" << TaveloDeck::agentSyncErrorName(error).toUtf8().constData()
                           << "agents=" << agents.size();
    for (const AiHookAgentStatus &agent : agents) {
        qCWarning(lcAgentSync) << "[agentSync] fail detail" << "agent=" << agent.agentId << "path=" << agent.configPath
                               << "platformExists=" << agent.platformExists << "configReadable=" << agent.configReadable
                               << "installed=" << agent.installed << "missing=" << agent.missingEvents.join(QLatin1Char(','))
                               << "error=" << agent.configError;
    }
}

} // namespace

// Only "notification" gets other work modes than the rest; an unlisted state falls back to the
// same modes as "idle" and differs in its label alone. The table is built once, on first use.
LedIndicator::StateConfig LedIndicator::getConfigForState(const QString &state)
{
    static const QMap<QString, StateConfig> map = {
        {QStringLiteral("idle"), {0, 0, 1, QStringLiteral("待机")}},
        {QStringLiteral("thinking"), {0, 0, 1, QStringLiteral("工作中")}},
        {QStringLiteral("working"), {0, 0, 1, QStringLiteral("工作中")}},
        {QStringLiteral("notification"), {2, 2, 1, QStringLiteral("工作中(需要审批)")}},
        {QStringLiteral("attention"), {0, 0, 1, QStringLiteral("待机")}},
        {QStringLiteral("error"), {0, 0, 1, QStringLiteral("待机")}},
        {QStringLiteral("sleeping"), {0, 0, 1, QStringLiteral("待机")}},
        {QStringLiteral("sweeping"), {0, 0, 1, QStringLiteral("工作中")}},
    };
    static const StateConfig defaultConfig{0, 0, 1, QStringLiteral("未知")};
    return map.value(state, defaultConfig);
}

// The last number of an entry is the priority that shouldApplyTurnletLedByState compares, and the
// lower one wins. "notification" and "error" share mode 3 but rank 1 and 3, so an approval
// outranks an error. Priorities have to stay above 0, since 0 stands for "no other session" there;
// an unlisted state ranks last with 5.
TurnletLedIndicator::StateConfig TurnletLedIndicator::getConfigForState(const QString &state)
{
    static const QMap<QString, StateConfig> map = {
        {QStringLiteral("idle"), {1, QStringLiteral("待机-常亮"), 4}},
        {QStringLiteral("thinking"), {2, QStringLiteral("工作中"), 2}},
        {QStringLiteral("working"), {2, QStringLiteral("工作中"), 2}},
        {QStringLiteral("notification"), {3, QStringLiteral("审批"), 1}},
        {QStringLiteral("attention"), {1, QStringLiteral("待机-常亮"), 4}},
        {QStringLiteral("error"), {3, QStringLiteral("待机-闪烁"), 3}},
        {QStringLiteral("sleeping"), {1, QStringLiteral("待机-常亮"), 4}},
        {QStringLiteral("sweeping"), {2, QStringLiteral("工作中"), 2}},
    };
    static const StateConfig defaultConfig{0, QStringLiteral("未知"), 5};
    return map.value(state, defaultConfig);
}

// Names for the log. NONE has no case of its own and shares the default branch with any value not
// listed.
QString TaveloDeck::agentSyncErrorName(AgentSyncError error)
{
    switch (error) {
    case AgentSyncError::ENV_ERROR: return QStringLiteral("ENV_ERROR");
    case AgentSyncError::AGENT_NOT_INSTALLED: return QStringLiteral("AGENT_NOT_INSTALLED");
    case AgentSyncError::CONFIG_READ_FAILED: return QStringLiteral("CONFIG_READ_FAILED");
    case AgentSyncError::CONFIG_NOT_EFFECTIVE: return QStringLiteral("CONFIG_NOT_EFFECTIVE");
    case AgentSyncError::TIMEOUT: return QStringLiteral("TIMEOUT");
    case AgentSyncError::UNKNOWN: return QStringLiteral("UNKNOWN");
    default: return QStringLiteral("NONE");
    }
}

// An installed provider replaces the application's own manager entirely, even when it returns
// null. Callers therefore check the result each time instead of keeping the pointer.
CliManager *TaveloDeck::cliManager() const
{
    return m_cliManagerProvider ? m_cliManagerProvider() : TaveloApplicationAccessor::cliManager();
}

// ---- start ----

void TaveloDeck::startCliManager()
{
    // A second pass would connect the two signals again, and each pushed state and status answer
    // would then be handled twice.
    if (m_cliManagerStarted)
        return;
    m_cliManagerStarted = true;
    CliManager *manager = cliManager();
    if (!manager) {
        // Without a manager nothing was connected, so the flag is taken back and the next panel
        // opening or request tries again.
        m_cliManagerStarted = false;
        qCWarning(lcAgentSync) << "TaveloDeck: CliManager is not available.";
        return;
    }
    QString errorText;
    const QString exe = CliVersionManager::ensureUserCliInstall(
        CliVersionManager::bundledCliRootPath(QCoreApplication::applicationDirPath()), &errorText);
    // A failed preparation is only logged; the returned path is handed to the manager regardless.
    if (!errorText.isEmpty())
        qCWarning(lcAgentSync) << "Failed to prepare tstudio-cli user install:" << errorText;
    manager->setCliExecutablePath(exe);
    manager->setAiHookPathEntries({QCoreApplication::applicationDirPath()});
    // Both signals are connected before the server starts, so nothing it reports from its first
    // moment on is missed.
    connect(manager, &CliManager::aiAgentStatePushed, this, &TaveloDeck::onAiAgentStatePushed);
    connect(manager, &CliManager::aiHooksStatusFinished, this, &TaveloDeck::onAiHooksStatusFinished);
    // The zero timer puts the first query off until control is back in the event loop, after the
    // caller, for instance an enable request, has finished its own work.
    if (manager->startServer(QStringLiteral("tavelostudio_cli")))
        QTimer::singleShot(0, this, [this] { issueHooksStatus(QStringLiteral("boot")); });
    else
        qCWarning(lcAgentSync) << "TaveloDeck: failed to start CliManager server.";
}

// The controller receives agentSyncOperationResult, which carries the error code, and it can
// cancel. The dialog connected below gets the variant without a code and has no cancel signal.
void TaveloDeck::connectAgentSyncToController(SettingsController *c)
{
    if (!c)
        return;
    connect(c, &SettingsController::agentSyncStatusRequested, this, &TaveloDeck::onAgentSyncPanelShown);
    connect(c, &SettingsController::agentSyncEnableRequested, this, &TaveloDeck::onAgentSyncEnableRequested);
    connect(c, &SettingsController::agentSyncDisableRequested, this, &TaveloDeck::onAgentSyncDisableRequested);
    connect(this, &TaveloDeck::agentSyncStateChanged, c, &SettingsController::onAgentSyncStateChanged);
    connect(this, &TaveloDeck::agentSyncOperationResult, c, &SettingsController::onAgentSyncOperationFinished);
    connect(c, &SettingsController::agentSyncCancelRequested, this, &TaveloDeck::cancelAgentSyncOperation);
}

void TaveloDeck::connectAgentSyncToDialog(SettingDialog *dialog)
{
    if (!dialog)
        return;
    connect(dialog, &SettingDialog::sigAgentSyncPanelShown, this, &TaveloDeck::onAgentSyncPanelShown);
    connect(dialog, &SettingDialog::sigAgentSyncEnableRequested, this, &TaveloDeck::onAgentSyncEnableRequested);
    connect(dialog, &SettingDialog::sigAgentSyncDisableRequested, this, &TaveloDeck::onAgentSyncDisableRequested);
    // The dialog is also the context object of this connection, so Qt drops it when the dialog is
    // destroyed and the captured pointer is not used afterwards. An unknown state is shown as such
    // and not as "off".
    connect(this, &TaveloDeck::agentSyncStateChanged, dialog, [dialog](bool known, bool enabled) {
        if (known)
            dialog->setAgentSyncEnabled(enabled);
        else
            dialog->setAgentSyncUnknown();
    });
    connect(this, &TaveloDeck::agentSyncOperationFinished, dialog, &SettingDialog::onAgentSyncResult);
}

// ---- hook events ----

void TaveloDeck::onAiAgentStatePushed(const HookFiredEvent &event)
{
    qCDebug(lcAgentSync) << "aiAgentStatePushed" << event.toJson();
    if (m_scriptPlugins)
        m_scriptPlugins->publishAiAgentState(event.paramsToJson());
    if (isTurnlet(m_currentDeviceType))
        updateTurnletLedByState(event);
    else
        updateIndicatorLightByState(event);
}

// ---- status queries ----

void TaveloDeck::issueHooksStatus(const QString &tag)
{
    CliManager *manager = cliManager();
    if (!manager)
        return;
    ++m_agentHooksStatusSeq;
    const QString id = QStringLiteral("%1#%2").arg(tag).arg(m_agentHooksStatusSeq);
    qCDebug(lcAgentSync) << "[agentSync] 发起 status 查询" << id;
    QElapsedTimer timer;
    timer.start();
    // Stored before the request goes out, so that the entry exists however soon the answer
    // arrives; the handler takes it out again.
    m_agentHooksStatusTimers.insert(id, timer);
    manager->requestAiHooksStatus(kAgentSyncAgentIds, id);
}

void TaveloDeck::onAgentSyncPanelShown()
{
    // Read before the start, because a successful first start already schedules its own "boot"
    // query; asking here as well would send two.
    const bool wasStarted = m_cliManagerStarted;
    startCliManager();
    if (wasStarted)
        issueHooksStatus(QStringLiteral("ui"));
}

// Begins an install. The result callback does not end the operation: it issues a verify or diag
// query, and the answer to that reaches finishAgentSync with the same generation. Generation 0
// means that no operation is active, so callers have to pass another number.
void TaveloDeck::onAgentSyncEnableRequested(quint64 gen)
{
    m_agentSyncActiveGen = gen;
    m_agentSyncTurningOn = true;
    startCliManager();
    CliManager *manager = cliManager();
    if (!manager) {
        finishAgentSync(gen, true, false, AgentSyncError::ENV_ERROR);
        return;
    }
    qCDebug(lcAgentSync) << "[agentSync] 开始安装 hooks gen=" << gen;
    // The callback is not tied to this object's lifetime, so it holds a guarded pointer and gives
    // up when the window is gone.
    QPointer<TaveloDeck> self(this);
    manager->requestAiHooksInstall(kAgentSyncAgentIds, [self, gen](bool success, const QString &out,
                                                                   const QString &err, int exitCode) {
        if (!self)
            return;
        // A newer request or a cancel changed the active generation while the install ran. This
        // result must not end the newer operation.
        if (gen != self->m_agentSyncActiveGen) {
            qCWarning(lcAgentSync) << "[agentSync] 丢弃过期 install 结果 gen=" << gen << "activeGen="
                                   << self->m_agentSyncActiveGen;
            // The installation did change the agents' hooks; the settings must not keep showing what was.
            self->issueHooksStatus(QStringLiteral("ui"));
            return;
        }
        qCDebug(lcAgentSync) << "[agentSync] install 完成 ok=" << success << "exitCode=" << exitCode;
        if (success) {
            // Old CLI versions may go only after a successful install, and only once a status
            // answer tells which versions the hooks now refer to. The flag carries that wish over
            // to the answer.
            self->m_agentSyncCleanupPending = true;
            self->issueHooksStatus(kVerifyPrefix + QString::number(gen));
        } else {
            qCWarning(lcAgentSync) << "[agentSync] install 失败" << "exitCode=" << exitCode << "stderr=" << err
                                   << "stdout=" << out << "gen=" << gen;
            // The exit code alone does not tell why the install failed; the state of the agents'
            // configurations decides which error is reported.
            self->issueHooksStatus(kDiagPrefix + QString::number(gen));
        }
    });
}

// Mirror of the enable request, with one shorter path: a successful removal is reported at once,
// with no verify query. Only a failure goes through a diag query.
void TaveloDeck::onAgentSyncDisableRequested(quint64 gen)
{
    m_agentSyncActiveGen = gen;
    m_agentSyncTurningOn = false;
    startCliManager();
    CliManager *manager = cliManager();
    if (!manager) {
        finishAgentSync(gen, false, false, AgentSyncError::ENV_ERROR);
        return;
    }
    qCDebug(lcAgentSync) << "[agentSync] 开始卸载 hooks gen=" << gen;
    QPointer<TaveloDeck> self(this);
    // Only the agents agent sync installs; hooks the user set up for other agents stay.
    manager->requestAiHooksUninstall(kAgentSyncAgentIds, [self, gen](const CliResponse &response) {
        if (!self)
            return;
        if (gen != self->m_agentSyncActiveGen) {
            qCWarning(lcAgentSync) << "[agentSync] 丢弃过期 uninstall 结果 gen=" << gen << "activeGen="
                                   << self->m_agentSyncActiveGen;
            self->issueHooksStatus(QStringLiteral("ui"));
            return;
        }
        qCDebug(lcAgentSync) << "[agentSync] uninstall 完成 success=" << response.success << response.error;
        if (response.success) {
            // No status answer follows a successful removal, so the stored mode, the device and
            // the settings are updated here, before the operation is closed.
            self->m_agentHooksModeForDevice = false;
            self->sendHooksModeToCurrentDevice(false);
            emit self->agentSyncStateChanged(true, false);
            self->finishAgentSync(gen, false, true, AgentSyncError::NONE);
        } else {
            qCWarning(lcAgentSync) << "[agentSync] uninstall 失败" << response.error << "gen=" << gen;
            self->issueHooksStatus(kDiagPrefix + QString::number(gen));
        }
    });
}

// Does not stop the running command. Clearing the generation makes its later answer count as
// outdated, which leads to a fresh status query. No finished signal is sent for a cancelled
// operation, and a request to cancel one that is no longer active does nothing.
void TaveloDeck::cancelAgentSyncOperation(quint64 gen)
{
    if (gen != m_agentSyncActiveGen)
        return;
    qCWarning(lcAgentSync) << "[agentSync] 取消操作 gen=" << gen;
    m_agentSyncActiveGen = 0;
    m_agentSyncTurningOn = false;
    m_agentSyncCleanupPending = false;
}

// Does nothing without a selected device or a port; m_agentHooksModeForDevice still holds the
// value, as both callers set it first.
void TaveloDeck::sendHooksModeToCurrentDevice(bool enabled)
{
    if (mCurrentDeviceSN.isEmpty() || !m_dialPort)
        return;
    m_dialPort->onSetDeviceHooksMode(mCurrentDeviceSN, enabled ? 1 : 0);
}

// Receives the answer to each status query: it sorts out outdated ones, passes the state to the
// device and the settings, and ends the operation if the id belongs to one.
void TaveloDeck::onAiHooksStatusFinished(const QString &id, const AiHooksStatusResult &status,
                                         const CliResponse &response)
{
    qint64 duration = -1;
    if (m_agentHooksStatusTimers.contains(id))
        duration = m_agentHooksStatusTimers.take(id).elapsed();
    const StatusQueryId query = readQueryId(id);
    if (query.operation) {
        // An operation's answer is accepted even when it was overtaken, since the operation has to
        // end; qMax keeps the mark from moving back. After "verify-7#12" has been handled, a late
        // "ui#11" is dropped because 11 < 12, while "ui#13" still counts.
        m_agentHooksAppliedSeq = qMax(m_agentHooksAppliedSeq, query.sequence);
        if (query.generation != m_agentSyncActiveGen) {
            qCWarning(lcAgentSync) << "[agentSync] 丢弃过期操作结果" << id << "activeGen=" << m_agentSyncActiveGen;
            // A dropped install or removal still changed the hooks; ask again for the real state.
            issueHooksStatus(QStringLiteral("ui"));
            return;
        }
    } else {
        if (query.sequence < m_agentHooksAppliedSeq) {
            qCDebug(lcAgentSync) << "[agentSync] 丢弃乱序 status" << id << "已应用 seq=" << m_agentHooksAppliedSeq;
            return;
        }
        m_agentHooksAppliedSeq = query.sequence;
    }
    // A failed plain query makes the state unknown in the settings. For an operation it ends that
    // operation with ENV_ERROR and leaves the displayed state to the receiver of the result.
    if (!response.success) {
        qCWarning(lcAgentSync) << "[agentSync] status 查询失败" << id << response.error;
        if (!query.operation)
            emit agentSyncStateChanged(false, false);
        else
            finishAgentSync(query.generation, m_agentSyncTurningOn, false, AgentSyncError::ENV_ERROR);
        return;
    }
    // The settings show "on" as soon as one agent has hooks; the device mode needs one agent that
    // is both installed and current. With one agent installed but not current and the other
    // without hooks, enabled is true and forDevice is false.
    bool enabled = false;
    bool forDevice = false;
    for (const AiHookAgentStatus &agent : status.results) {
        enabled = enabled || agent.installed;
        forDevice = forDevice || (agent.installed && agent.current);
    }
    qCDebug(lcAgentSync) << "[agentSync] status" << id << "耗时" << duration << "ms" << "forCheckbox=" << enabled
                         << "forDevice=" << forDevice;
    m_agentHooksModeForDevice = forDevice;
    sendHooksModeToCurrentDevice(forDevice);
    emit agentSyncStateChanged(true, enabled);
    // Has to come before finishAgentSync, which clears the flag. Resetting it here lets one
    // install trigger at most one cleanup.
    if (m_agentSyncCleanupPending) {
        m_agentSyncCleanupPending = false;
        cleanupOldCliVersions(status);
    }
    if (id.startsWith(kVerifyPrefix)) {
        // One agent with hooks is enough for success, so a user who has only one of the two can
        // still turn the feature on.
        if (enabled) {
            finishAgentSync(query.generation, m_agentSyncTurningOn, true, AgentSyncError::NONE);
            return;
        }
        const QList<AiHookAgentStatus> &agents = status.results;
        auto any = [&agents](auto pred) { return std::any_of(agents.cbegin(), agents.cend(), pred); };
        // The tests run from the broadest cause to the narrowest, and the first match wins. If one
        // platform exists with a readable configuration but lacks an event, the result is
        // CONFIG_NOT_EFFECTIVE; if the other platform's configuration is unreadable too,
        // CONFIG_READ_FAILED comes first. UNKNOWN remains for an empty answer, or when nothing is
        // missing and yet no agent counts as installed.
        AgentSyncError error = AgentSyncError::UNKNOWN;
        if (agents.isEmpty())
            error = AgentSyncError::UNKNOWN;
        else if (!any([](const AiHookAgentStatus &a) { return a.platformExists; }))
            error = AgentSyncError::AGENT_NOT_INSTALLED;
        else if (any([](const AiHookAgentStatus &a) { return a.platformExists && !a.configReadable; }))
            error = AgentSyncError::CONFIG_READ_FAILED;
        else if (any([](const AiHookAgentStatus &a) {
                     return a.platformExists && a.configReadable && !a.missingEvents.isEmpty();
                 }))
            error = AgentSyncError::CONFIG_NOT_EFFECTIVE;
        logAgentSyncFailure(error, agents);
        finishAgentSync(query.generation, m_agentSyncTurningOn, false, error);
    } else if (id.startsWith(kDiagPrefix)) {
        const bool unreadable = std::any_of(status.results.cbegin(), status.results.cend(),
                                            [](const AiHookAgentStatus &a) { return a.platformExists && !a.configReadable; });
        const AgentSyncError error =
            m_agentSyncTurningOn && unreadable ? AgentSyncError::CONFIG_READ_FAILED : AgentSyncError::ENV_ERROR;
        logAgentSyncFailure(error, status.results);
        finishAgentSync(query.generation, m_agentSyncTurningOn, false, error);
    }
}

// The single exit of an operation that was not cancelled. The generation check lets it pass once,
// because the generation is cleared right after.
void TaveloDeck::finishAgentSync(quint64 gen, bool turningOn, bool success, AgentSyncError error)
{
    if (gen != m_agentSyncActiveGen) {
        qCWarning(lcAgentSync) << "[agentSync] 丢弃过期收尾 gen=" << gen << "activeGen=" << m_agentSyncActiveGen;
        return;
    }
    // The state is reset before the signals go out: a directly connected receiver may start the
    // next operation, and a later reset would wipe its generation. turningOn is passed by value
    // for the same reason, since callers hand in the member cleared here.
    m_agentSyncActiveGen = 0;
    m_agentSyncTurningOn = false;
    m_agentSyncCleanupPending = false;
    if (!success)
        qCWarning(lcAgentSync) << "[agentSync] 收尾失败 code=" << agentSyncErrorName(error).toUtf8().constData();
    qCDebug(lcAgentSync) << "[agentSync] 收尾 gen=" << gen << "turningOn=" << turningOn << "success=" << success;
    emit agentSyncOperationFinished(gen, turningOn, success);
    emit agentSyncOperationResult(gen, turningOn, success, error);
}

// Removes CLI versions that no hook refers to. It goes ahead only when the references of both
// agents are fully known; otherwise a version still named by a hook would go unprotected and could
// be deleted from under it.
void TaveloDeck::cleanupOldCliVersions(const AiHooksStatusResult &status)
{
    CliManager *manager = cliManager();
    if (!manager)
        return;
    QSet<QString> seen;
    QStringList referenced;
    bool incomplete = false;
    for (const AiHookAgentStatus &agent : status.results) {
        if (!kAgentSyncAgentIds.contains(agent.agentId))
            continue;
        seen.insert(agent.agentId);
        // An unreadable configuration blocks the cleanup only where the agent's platform exists;
        // an absent agent passes as long as its reference status is available.
        if (!agent.referenceStatusAvailable || (agent.platformExists && !agent.configReadable)) {
            incomplete = true;
            break;
        }
        for (const QString &version : agent.referencedCliVersions) {
            if (!version.trimmed().isEmpty() && !referenced.contains(version.trimmed()))
                referenced << version.trimmed();
        }
    }
    // Comparing the sets also catches an agent that the answer left out: with "codex" alone, seen
    // has one entry against two and the cleanup is skipped.
    if (incomplete || seen != QSet<QString>(kAgentSyncAgentIds.cbegin(), kAgentSyncAgentIds.cend())) {
        qCWarning(lcAgentSync) << "Skipping tstudio-cli version cleanup because Hook reference status is incomplete.";
        return;
    }
    const QString executable = manager->cliExecutablePath();
    const QString root = CliVersionManager::fromExecutablePath(CliVersionManager::latestExecutablePath(executable)).rootPath;
    CliVersionCleanupOptions options;
    options.protectedVersions = referenced;
    options.currentExecutablePath = executable;
    options.referenceTime = QDateTime::currentDateTimeUtc();
    options.recentHours = 24;
    options.dryRun = false;
    // File removal runs on a pool thread. The task holds copies of the root and the options and
    // never touches this object, so it may outlast the window.
    QThreadPool::globalInstance()->start([root, options] {
        const CliVersionCleanupResult result = CliVersionManager::cleanupOldVersions(root, options);
        if (!result.failed.isEmpty() || !result.skippedReason.isEmpty())
            qCWarning(lcAgentSync) << "tstudio-cli version cleanup" << result.toJson();
        else
            qCDebug(lcAgentSync) << "tstudio-cli version cleanup" << result.toJson();
    });
}

// ---- lights ----

void TaveloDeck::updateIndicatorLightByState(const HookFiredEvent &event)
{
    const QString device = mCurrentDeviceSN;
    qCDebug(lcAgentSync) << "LED updated for device 0:" << device << "state:" << event.state << "session:"
                         << event.sessionId;
    const bool permissionRequest = event.state == HookFiredEvent::StateNotification
        && (event.event == HookFiredEvent::EventPermissionRequest || event.permissionSuspect);
    if (permissionRequest) {
        // Asked before the update, since afterwards this very request could count as the session
        // already waiting and its own light would never come on. The other branch asks after the
        // update, so that a session leaving its approval no longer blocks itself.
        const bool held = m_agentSessions.hasNotificationSession(device);
        m_agentSessions.update(device, event.sessionId, event.state);
        if (held) {
            qCDebug(lcAgentSync) << "Device" << device << "already has a notification session, skip LED update";
            return;
        }
    } else {
        m_agentSessions.update(device, event.sessionId, event.state);
        if (m_agentSessions.hasNotificationSession(device)) {
            qCDebug(lcAgentSync) << "Device" << device << "has notification session, skip LED update";
            return;
        }
    }
    const LedIndicator::StateConfig config = LedIndicator::getConfigForState(event.state);
    // The first number is the light's index on the device, counted from 1.
    const QList<QPair<int, int>> leds{{1, config.led1WorkMode}, {2, config.led2WorkMode}, {3, config.led3WorkMode}};
    for (const auto &led : leds) {
        if (m_dialPort)
            m_dialPort->onSetIndicatorLightWorkModeType(device, led.first, led.second);
        qCDebug(lcAgentSync) << "LED updated for device 1:" << device << "state:" << event.state << "index:"
                             << led.first << "ledConfig mode:" << led.second << "session:" << event.sessionId;
    }
    qCDebug(lcAgentSync) << "LED updated for device 2:" << device << "state:" << event.state << "session:"
                         << event.sessionId;
}

// Records the event's state, then decides whether it may be shown, so it has to be called once for
// each event and not as a mere query. A session in "idle" (4) is blocked while another is
// "thinking" (2); "working" (2) beside "idle" (4) is shown. Equal priorities let the latest event
// through.
bool TaveloDeck::shouldApplyTurnletLedByState(const HookFiredEvent &event)
{
    const QString device = mCurrentDeviceSN;
    m_agentSessions.update(device, event.sessionId, event.state);
    const int own = TurnletLedIndicator::getConfigForState(event.state).priority;
    int bestOther = 0;
    for (const AgentSessionQueue::SessionState &session : m_agentSessions.sessionsOf(device)) {
        // The session's own entry is left out, so that it competes with the others and not with
        // itself.
        if (session.sessionId == event.sessionId)
            continue;
        const int p = TurnletLedIndicator::getConfigForState(session.state).priority;
        // 0 marks that no other session was seen yet; taking qMin from the start would leave it at
        // 0 for good.
        bestOther = bestOther == 0 ? p : qMin(bestOther, p);
    }
    if (bestOther == 0 || own <= bestOther)
        return true;
    qCDebug(lcAgentSync) << "Turnlet" << device << "state:" << event.state << "session:" << event.sessionId
                         << "blocked by higher-priority session, skip LED update";
    return false;
}

// The check comes before the port test, so the session's state is recorded even while no port is
// there to light anything.
void TaveloDeck::updateTurnletLedByState(const HookFiredEvent &event)
{
    if (!shouldApplyTurnletLedByState(event))
        return;
    if (m_dialPort)
        m_dialPort->onSetDeviceTurnletLedWorkModeType(mCurrentDeviceSN, TurnletLedIndicator::getConfigForState(event.state).workMode);
}
