#include "longpresskeys.h"

#include "itembeanprofile.h"

#include <QLoggingCategory>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
constexpr int kLongPressMs = 3000;
}

bool LongPressKeys::handle(const QSharedPointer<ItemBeanProfile> &item, const DeckKeyEvent &event)
{
    if (!item || item->m_actionUuid.isEmpty() || item->isQuestionMark() || item->getLongPress() != 1)
        return false;
    if (event.status == KEY_STATUS_RELEASED) {
        m_presses.remove(item->m_actionId);
        return true;
    }
    if (event.status != KEY_STATUS_PRESSED)
        return false;
    // Every press gets a token of its own: a release and a new press within the 3 s must not let
    // the first press's timer run the action for the second press.
    const quint64 press = ++m_pressCounter;
    m_presses.insert(item->m_actionId, press);
    QTimer::singleShot(kLongPressMs, Qt::CoarseTimer, m_context,
                       [this, press, item, event] { onTimeout(press, item, event); });
    return true;
}

void LongPressKeys::onTimeout(quint64 press, const QSharedPointer<ItemBeanProfile> &item, const DeckKeyEvent &event)
{
    const auto it = m_presses.constFind(item->m_actionId);
    if (it == m_presses.cend() || it.value() != press)
        return;  // released in time, or held again by a later press with its own timer
    m_presses.erase(it);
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
