#include "agentsync.h"
#include "tavelodeck.h"

#include "agentstateleds.h"
#include "agentsyncledger.h"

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

const QStringList kAgentSyncAgentIds = {QStringLiteral("claude-code"), QStringLiteral("codex")};
void logAgentSyncFailure(AgentSyncError error, const QList<AiHookAgentStatus> &agents)
{
    qCWarning(lcAgentSync) << "[agentSync] fail code=" << AgentSync::agentSyncErrorName(error).toUtf8().constData()
                           << "agents=" << agents.size();
    for (const AiHookAgentStatus &agent : agents) {
        qCWarning(lcAgentSync) << "[agentSync] fail detail" << "agent=" << agent.agentId << "path=" << agent.configPath
                               << "platformExists=" << agent.platformExists << "configReadable=" << agent.configReadable
                               << "installed=" << agent.installed << "missing=" << agent.missingEvents.join(QLatin1Char(','))
                               << "error=" << agent.configError;
    }
}

} // namespace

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

QString AgentSync::agentSyncErrorName(AgentSyncError error)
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

AgentSync::AgentSync(TaveloDeck *window) : m_window(window) {}

CliManager *AgentSync::cliManager() const
{
    return m_cliManagerProvider ? m_cliManagerProvider() : TaveloApplicationAccessor::cliManager();
}

// ---- start ----

void AgentSync::startCliManager()
{
    if (m_cliManagerStarted)
        return;
    m_cliManagerStarted = true;
    CliManager *manager = cliManager();
    if (!manager) {
        m_cliManagerStarted = false;
        qCWarning(lcAgentSync) << "TaveloDeck: CliManager is not available.";
        return;
    }
    QString errorText;
    const QString exe = CliVersionManager::ensureUserCliInstall(
        CliVersionManager::bundledCliRootPath(QCoreApplication::applicationDirPath()), &errorText);
    if (!errorText.isEmpty())
        qCWarning(lcAgentSync) << "Failed to prepare tstudio-cli user install:" << errorText;
    manager->setCliExecutablePath(exe);
    manager->setAiHookPathEntries({QCoreApplication::applicationDirPath()});
    connect(manager, &CliManager::aiAgentStatePushed, this, &AgentSync::onAiAgentStatePushed);
    connect(manager, &CliManager::aiHooksStatusFinished, this, &AgentSync::onAiHooksStatusFinished);
    if (manager->startServer(QStringLiteral("tavelostudio_cli")))
        QTimer::singleShot(0, this, [this] { issueHooksStatus(QStringLiteral("boot")); });
    else
        qCWarning(lcAgentSync) << "TaveloDeck: failed to start CliManager server.";
}

void AgentSync::connectAgentSyncToController(SettingsController *c)
{
    if (!c)
        return;
    connect(c, &SettingsController::agentSyncStatusRequested, this, &AgentSync::onAgentSyncPanelShown);
    connect(c, &SettingsController::agentSyncEnableRequested, this, &AgentSync::onAgentSyncEnableRequested);
    connect(c, &SettingsController::agentSyncDisableRequested, this, &AgentSync::onAgentSyncDisableRequested);
    connect(m_window, &TaveloDeck::agentSyncStateChanged, c, &SettingsController::onAgentSyncStateChanged);
    connect(m_window, &TaveloDeck::agentSyncOperationResult, c, &SettingsController::onAgentSyncOperationFinished);
    connect(c, &SettingsController::agentSyncCancelRequested, this, &AgentSync::cancelAgentSyncOperation);
}

void AgentSync::connectAgentSyncToDialog(SettingDialog *dialog)
{
    if (!dialog)
        return;
    connect(dialog, &SettingDialog::sigAgentSyncPanelShown, this, &AgentSync::onAgentSyncPanelShown);
    connect(dialog, &SettingDialog::sigAgentSyncEnableRequested, this, &AgentSync::onAgentSyncEnableRequested);
    connect(dialog, &SettingDialog::sigAgentSyncDisableRequested, this, &AgentSync::onAgentSyncDisableRequested);
    connect(m_window, &TaveloDeck::agentSyncStateChanged, dialog, [dialog](bool known, bool enabled) {
        if (known)
            dialog->setAgentSyncEnabled(enabled);
        else
            dialog->setAgentSyncUnknown();
    });
    connect(m_window, &TaveloDeck::agentSyncOperationFinished, dialog, &SettingDialog::onAgentSyncResult);
}

// ---- hook events ----

void AgentSync::onAiAgentStatePushed(const HookFiredEvent &event)
{
    qCDebug(lcAgentSync) << "aiAgentStatePushed" << event.toJson();
    if (PluginJsManager *scripts = m_window->plugins().scriptPlugins())
        scripts->publishAiAgentState(event.paramsToJson());
    if (TaveloDeck::isTurnlet(m_window->currentDeviceType()))
        updateTurnletLedByState(event);
    else
        updateIndicatorLightByState(event);
}

// ---- status queries ----

void AgentSync::issueHooksStatus(const QString &tag)
{
    CliManager *manager = cliManager();
    if (!manager)
        return;
    const QString id = m_agentSync.issueStatus(tag);
    qCDebug(lcAgentSync) << "[agentSync] 发起 status 查询" << id;
    manager->requestAiHooksStatus(kAgentSyncAgentIds, id);
}

void AgentSync::onAgentSyncPanelShown()
{
    const bool wasStarted = m_cliManagerStarted;
    startCliManager();
    if (wasStarted)
        issueHooksStatus(QStringLiteral("ui"));
}

void AgentSync::onAgentSyncEnableRequested(quint64 gen)
{
    m_agentSync.begin(gen, true);
    startCliManager();
    CliManager *manager = cliManager();
    if (!manager) {
        finishAgentSync(gen, true, false, AgentSyncError::ENV_ERROR);
        return;
    }
    qCDebug(lcAgentSync) << "[agentSync] 开始安装 hooks gen=" << gen;
    QPointer<AgentSync> self(this);
    manager->requestAiHooksInstall(kAgentSyncAgentIds, [self, gen](bool success, const QString &out,
                                                                   const QString &err, int exitCode) {
        if (!self)
            return;
        if (!self->m_agentSync.isCurrent(gen)) {
            qCWarning(lcAgentSync) << "[agentSync] 丢弃过期 install 结果 gen=" << gen << "activeGen="
                                   << self->m_agentSync.activeGeneration();
            // The installation did change the agents' hooks; the settings must not keep showing what was.
            self->issueHooksStatus(QStringLiteral("ui"));
            return;
        }
        qCDebug(lcAgentSync) << "[agentSync] install 完成 ok=" << success << "exitCode=" << exitCode;
        if (success) {
            self->m_agentSync.setCleanupPending();
            self->issueHooksStatus(AgentSyncLedger::kVerifyPrefix + QString::number(gen));
        } else {
            qCWarning(lcAgentSync) << "[agentSync] install 失败" << "exitCode=" << exitCode << "stderr=" << err
                                   << "stdout=" << out << "gen=" << gen;
            self->issueHooksStatus(AgentSyncLedger::kDiagPrefix + QString::number(gen));
        }
    });
}

void AgentSync::onAgentSyncDisableRequested(quint64 gen)
{
    m_agentSync.begin(gen, false);
    startCliManager();
    CliManager *manager = cliManager();
    if (!manager) {
        finishAgentSync(gen, false, false, AgentSyncError::ENV_ERROR);
        return;
    }
    qCDebug(lcAgentSync) << "[agentSync] 开始卸载 hooks gen=" << gen;
    QPointer<AgentSync> self(this);
    // Only the agents agent sync installs; hooks the user set up for other agents stay.
    manager->requestAiHooksUninstall(kAgentSyncAgentIds, [self, gen](const CliResponse &response) {
        if (!self)
            return;
        if (!self->m_agentSync.isCurrent(gen)) {
            qCWarning(lcAgentSync) << "[agentSync] 丢弃过期 uninstall 结果 gen=" << gen << "activeGen="
                                   << self->m_agentSync.activeGeneration();
            self->issueHooksStatus(QStringLiteral("ui"));
            return;
        }
        qCDebug(lcAgentSync) << "[agentSync] uninstall 完成 success=" << response.success << response.error;
        if (response.success) {
            self->m_agentHooksModeForDevice = false;
            self->sendHooksModeToCurrentDevice(false);
            emit self->m_window->agentSyncStateChanged(true, false);
            self->finishAgentSync(gen, false, true, AgentSyncError::NONE);
        } else {
            qCWarning(lcAgentSync) << "[agentSync] uninstall 失败" << response.error << "gen=" << gen;
            self->issueHooksStatus(AgentSyncLedger::kDiagPrefix + QString::number(gen));
        }
    });
}

void AgentSync::cancelAgentSyncOperation(quint64 gen)
{
    if (!m_agentSync.isCurrent(gen))
        return;
    qCWarning(lcAgentSync) << "[agentSync] 取消操作 gen=" << gen;
    m_agentSync.end(gen);
}

void AgentSync::sendHooksModeToCurrentDevice(bool enabled)
{
    DialDevicePort *port = m_window->accessoryLink().port();
    if (m_window->currentDeviceSerial().isEmpty() || !port)
        return;
    port->onSetDeviceHooksMode(m_window->currentDeviceSerial(), enabled ? 1 : 0);
}

void AgentSync::onAiHooksStatusFinished(const QString &id, const AiHooksStatusResult &status,
                                         const CliResponse &response)
{
    const AgentSyncLedger::StatusReply query = m_agentSync.takeStatus(id);
    if (query.verdict == AgentSyncLedger::StatusReply::StaleOperation) {
        qCWarning(lcAgentSync) << "[agentSync] 丢弃过期操作结果" << id << "activeGen=" << m_agentSync.activeGeneration();
        // A dropped install or removal still changed the hooks; ask again for the real state.
        issueHooksStatus(QStringLiteral("ui"));
        return;
    }
    if (query.verdict == AgentSyncLedger::StatusReply::OutOfOrder) {
        qCDebug(lcAgentSync) << "[agentSync] 丢弃乱序 status" << id << "已应用 seq=" << m_agentSync.appliedSequence();
        return;
    }
    if (!response.success) {
        qCWarning(lcAgentSync) << "[agentSync] status 查询失败" << id << response.error;
        if (!query.operation)
            emit m_window->agentSyncStateChanged(false, false);
        else
            finishAgentSync(query.generation, m_agentSync.turningOn(), false, AgentSyncError::ENV_ERROR);
        return;
    }
    bool enabled = false;
    bool forDevice = false;
    for (const AiHookAgentStatus &agent : status.results) {
        enabled = enabled || agent.installed;
        forDevice = forDevice || (agent.installed && agent.current);
    }
    qCDebug(lcAgentSync) << "[agentSync] status" << id << "耗时" << query.durationMs << "ms" << "forCheckbox=" << enabled
                         << "forDevice=" << forDevice;
    m_agentHooksModeForDevice = forDevice;
    sendHooksModeToCurrentDevice(forDevice);
    emit m_window->agentSyncStateChanged(true, enabled);
    if (m_agentSync.takeCleanupPending())
        cleanupOldCliVersions(status);
    if (id.startsWith(AgentSyncLedger::kVerifyPrefix)) {
        if (enabled) {
            finishAgentSync(query.generation, m_agentSync.turningOn(), true, AgentSyncError::NONE);
            return;
        }
        const QList<AiHookAgentStatus> &agents = status.results;
        auto any = [&agents](auto pred) { return std::any_of(agents.cbegin(), agents.cend(), pred); };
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
        finishAgentSync(query.generation, m_agentSync.turningOn(), false, error);
    } else if (id.startsWith(AgentSyncLedger::kDiagPrefix)) {
        const bool unreadable = std::any_of(status.results.cbegin(), status.results.cend(),
                                            [](const AiHookAgentStatus &a) { return a.platformExists && !a.configReadable; });
        const AgentSyncError error =
            m_agentSync.turningOn() && unreadable ? AgentSyncError::CONFIG_READ_FAILED : AgentSyncError::ENV_ERROR;
        logAgentSyncFailure(error, status.results);
        finishAgentSync(query.generation, m_agentSync.turningOn(), false, error);
    }
}

void AgentSync::finishAgentSync(quint64 gen, bool turningOn, bool success, AgentSyncError error)
{
    if (!m_agentSync.end(gen)) {
        qCWarning(lcAgentSync) << "[agentSync] 丢弃过期收尾 gen=" << gen << "activeGen=" << m_agentSync.activeGeneration();
        return;
    }
    if (!success)
        qCWarning(lcAgentSync) << "[agentSync] 收尾失败 code=" << agentSyncErrorName(error).toUtf8().constData();
    qCDebug(lcAgentSync) << "[agentSync] 收尾 gen=" << gen << "turningOn=" << turningOn << "success=" << success;
    emit m_window->agentSyncOperationFinished(gen, turningOn, success);
    emit m_window->agentSyncOperationResult(gen, turningOn, success, error);
}

void AgentSync::cleanupOldCliVersions(const AiHooksStatusResult &status)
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
        if (!agent.referenceStatusAvailable || (agent.platformExists && !agent.configReadable)) {
            incomplete = true;
            break;
        }
        for (const QString &version : agent.referencedCliVersions) {
            if (!version.trimmed().isEmpty() && !referenced.contains(version.trimmed()))
                referenced << version.trimmed();
        }
    }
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
    QThreadPool::globalInstance()->start([root, options] {
        const CliVersionCleanupResult result = CliVersionManager::cleanupOldVersions(root, options);
        if (!result.failed.isEmpty() || !result.skippedReason.isEmpty())
            qCWarning(lcAgentSync) << "tstudio-cli version cleanup" << result.toJson();
        else
            qCDebug(lcAgentSync) << "tstudio-cli version cleanup" << result.toJson();
    });
}

// ---- lights ----

void AgentSync::updateIndicatorLightByState(const HookFiredEvent &event)
{
    const QString device = m_window->currentDeviceSerial();
    qCDebug(lcAgentSync) << "LED updated for device 0:" << device << "state:" << event.state << "session:"
                         << event.sessionId;
    const bool permissionRequest = event.state == HookFiredEvent::StateNotification
        && (event.event == HookFiredEvent::EventPermissionRequest || event.permissionSuspect);
    if (permissionRequest) {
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
    const QList<QPair<int, int>> leds{{1, config.led1WorkMode}, {2, config.led2WorkMode}, {3, config.led3WorkMode}};
    for (const auto &led : leds) {
        if (DialDevicePort *port = m_window->accessoryLink().port())
            port->onSetIndicatorLightWorkModeType(device, led.first, led.second);
        qCDebug(lcAgentSync) << "LED updated for device 1:" << device << "state:" << event.state << "index:"
                             << led.first << "ledConfig mode:" << led.second << "session:" << event.sessionId;
    }
    qCDebug(lcAgentSync) << "LED updated for device 2:" << device << "state:" << event.state << "session:"
                         << event.sessionId;
}

bool AgentSync::shouldApplyTurnletLedByState(const HookFiredEvent &event)
{
    const QString device = m_window->currentDeviceSerial();
    m_agentSessions.update(device, event.sessionId, event.state);
    const int own = TurnletLedIndicator::getConfigForState(event.state).priority;
    int bestOther = 0;
    for (const AgentSessionQueue::SessionState &session : m_agentSessions.sessionsOf(device)) {
        if (session.sessionId == event.sessionId)
            continue;
        const int p = TurnletLedIndicator::getConfigForState(session.state).priority;
        bestOther = bestOther == 0 ? p : qMin(bestOther, p);
    }
    if (bestOther == 0 || own <= bestOther)
        return true;
    qCDebug(lcAgentSync) << "Turnlet" << device << "state:" << event.state << "session:" << event.sessionId
                         << "blocked by higher-priority session, skip LED update";
    return false;
}

void AgentSync::updateTurnletLedByState(const HookFiredEvent &event)
{
    if (!shouldApplyTurnletLedByState(event))
        return;
    if (DialDevicePort *port = m_window->accessoryLink().port())
        port->onSetDeviceTurnletLedWorkModeType(m_window->currentDeviceSerial(),
                                                TurnletLedIndicator::getConfigForState(event.state).workMode);
}
