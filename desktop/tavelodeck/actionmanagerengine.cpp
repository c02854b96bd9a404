#include "actionmanagerengine.h"

#include "actionmanager.h"

void ActionManagerEngine::triggerAction(const QString& action, const QJsonObject& record, int state, const QString& sn,
                                        const DeckKeyEvent& event)
{
    m_engine->OnTriggerAction(action, record, state, sn, event);
}

void ActionManagerEngine::profileChanged(const QString& sn)
{
    m_engine->onProfileChanged(sn);
}
