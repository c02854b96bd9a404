#pragma once

#include "dispatchports.h"

class ActionManager;

// The built-in action engine behind the window's dispatch.
class ActionManagerEngine : public DispatchActionEngine
{
public:
    explicit ActionManagerEngine(ActionManager* engine) : m_engine(engine) {}
    void triggerAction(const QString& action, const QJsonObject& record, int state, const QString& sn,
                       const DeckKeyEvent& event) override;
    void profileChanged(const QString& sn) override;

private:
    ActionManager* m_engine;
};
