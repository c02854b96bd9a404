#include "aiagentstatesyncdialog.h"

AiAgentStateSyncDialog::AiAgentStateSyncDialog(Trigger trigger, QWidget* parent)
    : ConfirmDialogImpl(DialogCallerQuestion, parent)
    , m_trigger(trigger)
{
    setObjectName(QStringLiteral("aiAgentStateSyncDialog"));
    setDialogTitle(trigger == SwitchedOn ? tr("是否启用 Agent 状态同步？") : tr("激活此功能，需开启 Agent 状态同步"));
}
