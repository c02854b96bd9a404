// Long press of plug-in actions: an action whose "longpress" parameter is 1 runs only when its
// key has been held for 3000 ms, and then through its plug-in runtime.
#include "tavelodeck.h"

#include "itembeanprofile.h"

#include <QLoggingCategory>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
constexpr int kLongPressMs = 3000;
}

bool TaveloDeck::handleLongPress(const QSharedPointer<ItemBeanProfile> &item, const DeckKeyEvent &event)
{
    if (!item || item->m_actionUuid.isEmpty() || item->isQuestionMark() || item->getLongPress() != 1)
        return false;
    if (event.status == KEY_STATUS_RELEASED) {
        m_longPresses.remove(item->m_actionId);
        return true;
    }
    if (event.status != KEY_STATUS_PRESSED)
        return false;
    // Every press gets a token of its own: a release and a new press within the 3 s must not let
    // the first press's timer run the action for the second press.
    const quint64 press = ++m_longPressCounter;
    m_longPresses.insert(item->m_actionId, press);
    QTimer::singleShot(kLongPressMs, Qt::CoarseTimer, this,
                       [this, press, item, event] { onLongPressTimeout(press, item, event); });
    return true;
}

void TaveloDeck::onLongPressTimeout(quint64 press, const QSharedPointer<ItemBeanProfile> &item,
                                    const DeckKeyEvent &event)
{
    const auto it = m_longPresses.constFind(item->m_actionId);
    if (it == m_longPresses.cend() || it.value() != press)
        return;  // released in time, or held again by a later press with its own timer
    m_longPresses.erase(it);
    const int dot = item->m_actionUuid.lastIndexOf(QLatin1Char('.'));
    const QString pluginId = dot < 0 ? QString() : item->m_actionUuid.left(dot);
    qCDebug(lcDispatch) << "long press" << item->m_actionUuid << item->m_actionId;
    if (!m_ports.plugins)
        return;
    if (m_ports.plugins->containsNativePlugin(pluginId))
        m_ports.plugins->nativeKeyEvent(item, event, -1);
    else if (m_ports.plugins->containsScriptPlugin(pluginId))
        m_ports.plugins->scriptActionRun(item);
}
