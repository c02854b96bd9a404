#pragma once

#include "agentsessionqueue.h"
#include "agentsyncledger.h"

#include <cliprotocoltypes.h>
#include <settingstypes.h>

#include <QObject>
#include <QString>

#include <functional>

class CliManager;
class SettingDialog;
class SettingsController;
class TaveloDeck;

// Agent sync with the command-line bridge: the agents' hooks installed and removed at the
// settings' request, their state queried and told to the settings (as the window's signals), and
// the agents' states shown on the current accessory's lights.
class AgentSync : public QObject
{
public:
    explicit AgentSync(TaveloDeck *window);

    // Where the command-line manager comes from; the application's by default.
    void setCliManagerProvider(std::function<CliManager *()> provider) { m_cliManagerProvider = std::move(provider); }
    void startCliManager();
    // The agent sessions seen per device, by which the agent-state lights choose what they show.
    AgentSessionQueue &agentSessions() { return m_agentSessions; }
    // The operation under way and the order of the hooks-status queries.
    const AgentSyncLedger &ledger() const { return m_agentSync; }
    void connectAgentSyncToController(SettingsController *controller);
    void connectAgentSyncToDialog(SettingDialog *dialog);

    void updateIndicatorLightByState(const CliProtocol::HookFiredEvent &event);
    void updateTurnletLedByState(const CliProtocol::HookFiredEvent &event);
    bool shouldApplyTurnletLedByState(const CliProtocol::HookFiredEvent &event);
    bool agentHooksModeForDevice() const { return m_agentHooksModeForDevice; }
    static QString agentSyncErrorName(AgentSyncError error);

    void onAgentSyncPanelShown();
    void onAgentSyncEnableRequested(quint64 gen);
    void onAgentSyncDisableRequested(quint64 gen);
    void cancelAgentSyncOperation(quint64 gen);
    void onAiHooksStatusFinished(const QString &id, const CliProtocol::AiHooksStatusResult &status,
                                 const CliProtocol::CliResponse &response);
    void onAiAgentStatePushed(const CliProtocol::HookFiredEvent &event);

private:
    CliManager *cliManager() const;
    void issueHooksStatus(const QString &tag);
    void finishAgentSync(quint64 gen, bool turningOn, bool success, AgentSyncError error);
    void cleanupOldCliVersions(const CliProtocol::AiHooksStatusResult &status);
    void sendHooksModeToCurrentDevice(bool enabled);

    TaveloDeck *m_window = nullptr;
    std::function<CliManager *()> m_cliManagerProvider;
    bool m_cliManagerStarted = false;
    AgentSyncLedger m_agentSync;
    bool m_agentHooksModeForDevice = false;
    AgentSessionQueue m_agentSessions;
};
