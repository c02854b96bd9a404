// Agent sync in the preferences window: consent, numbered operations, the status card, and the
// check box as a mirror of the confirmed state.
#include "settingdialog.h"

#include "aiagentstatesyncdialog.h"
#include "modaldialogrunner.h"
#include "settingslog.h"
#include "statuscarddialog.h"

// QSignalBlocker mutes the box while code writes it, so that a programmatic change is not taken
// for a click by the toggle handler.
void SettingDialog::setAgentSyncBox(bool checked)
{
    const QSignalBlocker blocker(ui.checkBox_agentSync);
    ui.checkBox_agentSync->setChecked(checked);
}

void SettingDialog::setAgentSyncEnabled(bool enabled)
{
    m_agentSyncStateKnown = true;
    m_agentSyncEnabled = enabled;
    setAgentSyncBox(enabled);
    qCInfo(lcSettings) << "[SettingDialog][agentSync] 同步勾选框 =" << enabled;
}

// Clearing the known flag matters as much as clearing the box: onLightModeChanged offers sync when
// the state is known to be off, so an unknown state triggers no offer.
void SettingDialog::setAgentSyncUnknown()
{
    m_agentSyncStateKnown = false;
    m_agentSyncEnabled = false;
    setAgentSyncBox(false);
    qCInfo(lcSettings) << "[SettingDialog][agentSync] 状态未知：勾选框未勾选";
}

void SettingDialog::onAgentSyncToggled(bool checked)
{
    qCInfo(lcSettings) << "[SettingDialog][agentSync] 点击 checked=" << checked << "busy=" << m_agentSyncBusy;
    // The box only ever shows the confirmed state.
    setAgentSyncBox(!checked);
    // The busy test comes after the box is put back, so a click during a running operation changes
    // nothing on screen.
    if (m_agentSyncBusy)
        return;
    if (!checked) {
        startAgentSyncDisable();
        return;
    }
    AiAgentStateSyncDialog consent(AiAgentStateSyncDialog::SwitchedOn, this);
    if (ModalDialogRunner::run(&consent) != QDialog::Accepted) {
        qCInfo(lcSettings) << "[SettingDialog][agentSync] 用户放弃开启";
        emit sigAgentSyncDeclined();
        return;
    }
    // The new number goes to both the card and the request. The result must bring the same number
    // back, or onAgentSyncResult drops it.
    ++m_agentSyncGeneration;
    showAgentSyncCard(tr("开启中，请稍等…"), m_agentSyncGeneration);
    emit sigAgentSyncEnableRequested(m_agentSyncGeneration);
}

// Declining here just returns, without sigAgentSyncDeclined. There is no busy test either, so the
// caller makes it first, as onLightModeChanged does.
void SettingDialog::startAgentSyncEnable(const char* logLine)
{
    AiAgentStateSyncDialog consent(AiAgentStateSyncDialog::LightWorkMode, this);
    if (ModalDialogRunner::run(&consent) != QDialog::Accepted)
        return;
    qCInfo(lcSettings) << logLine;
    ++m_agentSyncGeneration;
    showAgentSyncCard(tr("开启中，请稍等…"), m_agentSyncGeneration);
    emit sigAgentSyncEnableRequested(m_agentSyncGeneration);
}

void SettingDialog::startAgentSyncDisable()
{
    if (m_agentSyncBusy) {
        qCInfo(lcSettings) << "[SettingDialog][agentSync] 已有流程在跑，忽略这次卸载请求";
        return;
    }
    ++m_agentSyncGeneration;
    showAgentSyncCard(tr("关闭中，请稍等…"), m_agentSyncGeneration);
    emit sigAgentSyncDisableRequested(m_agentSyncGeneration);
}

// Expects the caller to have advanced m_agentSyncGeneration already. Timeout, confirmation and
// destruction of the card all lead to endAgentSyncCard, and the lambdas capture the number by
// value, so an old card that is destroyed late cannot end a newer operation.
void SettingDialog::showAgentSyncCard(const QString& title, quint64 generation)
{
    m_agentSyncBusy = true;
    auto* card = new StatusCardDialog(StatusCardDialog::InProgress, title, this);
    card->setAttribute(Qt::WA_DeleteOnClose);
    m_agentSyncCard = card;
    card->show();
    connect(card, &StatusCardDialog::timedOut, this, [this, card] {
        if (m_agentSyncCard == card)
            card->setTitle(tr("请求超时"));
    });
    connect(card, &StatusCardDialog::timedOut, this, [this, generation] { endAgentSyncCard(generation); });
    connect(card, &StatusCardDialog::confirmed, this, [this, generation] { endAgentSyncCard(generation); });
    connect(card, &QObject::destroyed, this, [this, generation] { endAgentSyncCard(generation); });
}

// The first call for an operation wins. Ending 7 makes 8 current, so a second call or a late
// result for 7 no longer matches, and the next operation gets 9.
void SettingDialog::endAgentSyncCard(quint64 generation)
{
    if (generation != m_agentSyncGeneration)
        return;
    m_agentSyncBusy = false;
    m_agentSyncGeneration = generation + 1;
    qCInfo(lcSettings) << "[SettingDialog][agentSync] 卡片收尾，作废 gen=" << generation;
}

void SettingDialog::onAgentSyncResult(quint64 generation, bool turningOn, bool success)
{
    if (generation != m_agentSyncGeneration) {
        qCInfo(lcSettings) << "[SettingDialog][agentSync] 丢弃过期结果 gen=" << generation << "当前="
                           << m_agentSyncGeneration;
        return;
    }
    qCInfo(lcSettings) << "[SettingDialog][agentSync] 结果 turningOn=" << turningOn << "success=" << success;
    // A failure leaves the confirmed state and the box as they were.
    if (success)
        setAgentSyncEnabled(turningOn);
    StatusCardDialog* card = m_agentSyncCard;
    if (!card)
        return;
    if (success && turningOn) {
        card->setTitle(tr("已开启 Agent 状态同步"));
        card->setState(StatusCardDialog::Success);
    } else if (success) {
        // Closing deletes the card through WA_DeleteOnClose, and its destroyed signal then clears
        // the busy flag. The other outcomes leave the card open, and the operation stays busy
        // until that card ends.
        card->setState(StatusCardDialog::Success);
        card->close();
    } else {
        card->setTitle(turningOn ? tr("Agent 状态同步开启失败") : tr("Agent 状态同步关闭失败"));
        card->setState(StatusCardDialog::Failure);
    }
}
