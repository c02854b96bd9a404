#pragma once

#include "confirmdialogimpl.h"

// Asks the user to allow agent sync: following the state of AI coding agents, which the device
// lights can show. exec() answers 1 when the user agrees.
class AiAgentStateSyncDialog : public ConfirmDialogImpl
{
    Q_OBJECT
public:
    enum Trigger { SwitchedOn = 0, LightWorkMode = 1 };

    AiAgentStateSyncDialog(Trigger trigger, QWidget* parent);
    Trigger trigger() const { return m_trigger; }

private:
    Trigger m_trigger;
};
