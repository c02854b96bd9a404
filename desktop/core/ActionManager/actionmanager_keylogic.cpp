// Key-logic actions: single, double and long press of one key, and one child per knob event.
#include "actionmanager.h"

#include "actionmanagerlog.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

#include <chrono>

namespace {

constexpr qint64 kClickMaxMs = 499;
constexpr qint64 kLongPressMs = 500;
constexpr qint64 kDoublePressWindowMs = 200;
constexpr int kSinglePressWaitMs = 250;
constexpr int kSingleChildGapMs = 40;
constexpr qint64 kSweepPeriodMs = 30000;
constexpr qint64 kIdleAgeMs = 60000;

enum ComboKind { SinglePress = 0, DoublePress = 1, LongPress = 2 };

// Press tracking of one combo instance.
struct ComboState
{
    qint64 pressedAtMs = 0;
    qint64 lastClickReleaseMs = 0;
    qint32 clickCount = 0;
    bool longPressFired = false;
    bool awaitingSecondPress = false;
    bool doublePressFired = false;
    QString heldChildActionId;
    qint64 lastActivityMs = 0;

    bool idle() const
    {
        return pressedAtMs == 0 && heldChildActionId.isEmpty() && !longPressFired && !awaitingSecondPress
               && !doublePressFired;
    }
};

// What a press or a click hands to its timer and to the child runs.
struct ComboCapturedCtx
{
    QString actionID;
    int state = 0;
    QString deviceSn;
    QJsonObject multiInfo;
    QJsonObject children[3];
    DeckKeyEvent event;
};

QHash<QString, ComboState> s_comboStates;
QMutex s_comboMutex;
qint64 s_lastComboSweepMs = 0;

// Monotonic: a wall-clock step between a press and its release must not turn a click into a
// long press or lose it.
qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void emitChildEvent(const QString &actionID, DeckKeyStatus status)
{
    ActionManager *engine = ActionManager::GetInstance();
    emit engine->sigExecuteActionRequested(actionID, DeckKeyEvent{KEY_TYPE_KEY, status, false});
}

// Runs in the engine's thread, after the events posted before it.
void postToEngine(std::function<void()> work)
{
    QMetaObject::invokeMethod(ActionManager::GetInstance(), std::move(work), Qt::QueuedConnection);
}

// Starts a timer in the GUI thread (at once when already there).
void startGuiTimer(int ms, std::function<void()> work)
{
    QCoreApplication *app = QCoreApplication::instance();
    QMetaObject::invokeMethod(app, [app, ms, work = std::move(work)] { QTimer::singleShot(ms, app, work); },
                              Qt::AutoConnection);
}

void execComboSubAction(int kind, const ComboCapturedCtx &ctx, const QJsonObject &child)
{
    Q_UNUSED(ctx)
    const QString childID = child.value(QStringLiteral("ActionID")).toString();
    if (child.value(QStringLiteral("Action")).toString().isEmpty())
        return;
    if (kind == SinglePress) {
        postToEngine([childID] {
            qCDebug(lcActionEngine) << "Key logic single-press" << childID;
            emitChildEvent(childID, KEY_STATUS_PRESSED);
            QTimer::singleShot(kSingleChildGapMs, ActionManager::GetInstance(), [childID] {
                qCDebug(lcActionEngine) << "Key logic single-release" << childID;
                emitChildEvent(childID, KEY_STATUS_RELEASED);
            });
        });
    } else if (kind == DoublePress || kind == LongPress) {
        postToEngine([kind, childID] {
            qCDebug(lcActionEngine) << "Key logic" << (kind == DoublePress ? "doubleclick" : "longpress") << "press"
                                    << childID;
            emitChildEvent(childID, KEY_STATUS_PRESSED);
        });
    }
}

void longPressCheck(const ComboCapturedCtx &ctx)
{
    {
        QMutexLocker lock(&s_comboMutex);
        const auto it = s_comboStates.find(ctx.actionID);
        const qint64 now = nowMs();
        if (it == s_comboStates.end() || it->longPressFired || it->doublePressFired || it->pressedAtMs <= 0
            || now - it->pressedAtMs < kLongPressMs)
            return;
        it->longPressFired = true;
        it->awaitingSecondPress = false;
        it->lastClickReleaseMs = 0;
        it->clickCount = 0;
        it->heldChildActionId = ctx.children[LongPress].value(QStringLiteral("ActionID")).toString();
        it->lastActivityMs = now;
    }
    execComboSubAction(LongPress, ctx, ctx.children[LongPress]);
}

void singlePressCheck(const ComboCapturedCtx &ctx)
{
    {
        QMutexLocker lock(&s_comboMutex);
        const auto it = s_comboStates.find(ctx.actionID);
        if (it == s_comboStates.end() || !it->awaitingSecondPress || it->clickCount != 1 || it->longPressFired
            || it->doublePressFired)
            return;
        it->lastClickReleaseMs = 0;
        it->awaitingSecondPress = false;
        it->clickCount = 0;
        it->lastActivityMs = nowMs();
    }
    execComboSubAction(SinglePress, ctx, ctx.children[SinglePress]);
}

void comboPress(const ComboCapturedCtx &ctx, bool nativeLongPress)
{
    QMutexLocker lock(&s_comboMutex);
    ComboState &entry = s_comboStates[ctx.actionID];
    const qint64 now = nowMs();
    entry.lastActivityMs = now;
    entry.pressedAtMs = now;

    if (now - s_lastComboSweepMs >= kSweepPeriodMs) {
        s_lastComboSweepMs = now;
        for (auto it = s_comboStates.begin(); it != s_comboStates.end();) {
            if (now - it->lastActivityMs > kIdleAgeMs && it->idle())
                it = s_comboStates.erase(it);
            else
                ++it;
        }
    }
    ComboState &state = s_comboStates[ctx.actionID];

    const qint64 sinceClick = now - state.lastClickReleaseMs;
    if (state.clickCount == 1 && state.awaitingSecondPress && sinceClick >= 1 && sinceClick <= kDoublePressWindowMs) {
        state.awaitingSecondPress = false;
        state.doublePressFired = true;
        state.clickCount = 0;
        state.heldChildActionId = ctx.children[DoublePress].value(QStringLiteral("ActionID")).toString();
        lock.unlock();
        execComboSubAction(DoublePress, ctx, ctx.children[DoublePress]);
        return;
    }

    state.clickCount = 0;
    state.awaitingSecondPress = false;
    state.longPressFired = false;
    state.doublePressFired = false;
    lock.unlock();
    if (!nativeLongPress)
        startGuiTimer(int(kLongPressMs), [ctx] { longPressCheck(ctx); });
}

void comboRelease(const ComboCapturedCtx &ctx)
{
    QMutexLocker lock(&s_comboMutex);
    const auto it = s_comboStates.find(ctx.actionID);
    if (it == s_comboStates.end())
        return;
    ComboState &state = it.value();
    const qint64 now = nowMs();

    if (!state.heldChildActionId.isEmpty()) {
        const QString held = std::exchange(state.heldChildActionId, QString());
        const char *kind = state.longPressFired ? "longpress" : state.doublePressFired ? "doubleclick" : "";
        state.pressedAtMs = 0;
        state.clickCount = 0;
        state.longPressFired = false;
        state.awaitingSecondPress = false;
        state.doublePressFired = false;
        state.lastClickReleaseMs = now;
        state.lastActivityMs = now;
        lock.unlock();
        postToEngine([held, kind] {
            qCDebug(lcActionEngine) << "Key logic" << kind << "release" << held;
            emitChildEvent(held, KEY_STATUS_RELEASED);
        });
        return;
    }
    if (state.longPressFired) {
        state.pressedAtMs = 0;
        state.longPressFired = false;
        state.doublePressFired = false;
        state.lastActivityMs = now;
        return;
    }
    const bool wasDouble = std::exchange(state.doublePressFired, false);
    if (wasDouble) {
        state.awaitingSecondPress = false;
        state.clickCount = 0;
        state.pressedAtMs = 0;
        state.lastActivityMs = now;
        return;
    }
    state.lastActivityMs = now;
    const qint64 held = now - state.pressedAtMs;
    if (state.pressedAtMs > 0 && held >= 1 && held <= kClickMaxMs) {
        state.clickCount = 1;
        state.awaitingSecondPress = true;
        state.lastClickReleaseMs = now;
        state.pressedAtMs = 0;
        lock.unlock();
        startGuiTimer(kSinglePressWaitMs, [ctx] { singlePressCheck(ctx); });
        return;
    }
    state.pressedAtMs = 0;
}

} // namespace

void ActionManager::BuiltinKeyLogicCombo(ActionTriggerInfo info, DeckKeyEvent event)
{
    if (event.type != KEY_TYPE_KEY)
        return;
    if (event.status != KEY_STATUS_PRESSED && event.status != KEY_STATUS_RELEASED)
        return;

    ComboCapturedCtx ctx;
    ctx.actionID = info.params.value(QStringLiteral("ActionID")).toString();
    ctx.state = info.state;
    ctx.deviceSn = info.deviceSn;
    ctx.multiInfo = info.params.value(QStringLiteral("KEY_MULTI_INFO")).toObject();
    const QJsonArray actions = info.params.value(QStringLiteral("ActionParam")).toObject()
                                   .value(QStringLiteral("Actions")).toArray();
    for (int i = 0; i < 3; ++i)
        ctx.children[i] = actions.at(i).toObject(); // a missing element gives an empty record
    ctx.event = DeckKeyEvent{KEY_TYPE_KEY, event.status, false};

    if (event.status == KEY_STATUS_PRESSED)
        comboPress(ctx, info.params.value(QStringLiteral("__NativeLongPress")).toBool(false));
    else
        comboRelease(ctx);
}

void ActionManager::BuiltinKeyLogicTrigger(ActionTriggerInfo info, DeckKeyEvent event)
{
    int element = -1;
    switch (event.type) {
    case KEY_TYPE_KNOB_PRESS:
        element = 2;
        break;
    case KEY_TYPE_KNOB_LEFT:
        element = 1;
        break;
    case KEY_TYPE_KNOB_RIGHT:
        element = 3;
        break;
    case KEY_TYPE_KNOB_HOLD_LEFT:
        element = 0;
        break;
    case KEY_TYPE_KNOB_HOLD_RIGHT:
        element = 4;
        break;
    default:
        return;
    }

    DeckKeyEvent childEvent{KEY_TYPE_KEY, event.status, event.isFlowItem};
    if (event.type != KEY_TYPE_KNOB_PRESS) {
        // A rotation step reaches its child as a press without a release.
        if (event.status == KEY_STATUS_RELEASED)
            return;
        childEvent.status = KEY_STATUS_PRESSED;
        childEvent.isFlowItem = true;
    }
    qCDebug(lcActionEngine) << "Key logic trigger:" << childEvent << "from" << event;

    const QJsonArray actions = info.params.value(QStringLiteral("ActionParam")).toObject()
                                   .value(QStringLiteral("Actions")).toArray();
    const QJsonObject child = actions.at(element).toObject();
    if (child.value(QStringLiteral("Action")).toString().isEmpty())
        return;
    emit GetInstance()->sigExecuteActionRequested(child.value(QStringLiteral("ActionID")).toString(), childEvent);
}
