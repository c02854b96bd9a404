/*
 * Builds blank ring data and decides, without touching any global state, which key and knob events
 * concern a ring. A knob press taken by the ring is recorded per device, and its release is then
 * claimed once from the same set, which the caller owns.
 */
#include "popkeyruntime.h"

PopKeyRuntimeData makeEmptyPopKeyRuntimeData(const PopKeyRuntimeSource& source)
{
    PopKeyRuntimeData data;
    data.source = source;
    // Each slot is stored at the index equal to its position; fillers index the list directly and
    // matchesPopKeyRuntimeSlot checks the equality.
    data.slotList.reserve(kPopKeyRuntimeSlotCount);
    for (int i = 0; i < kPopKeyRuntimeSlotCount; ++i) {
        PopKeyRuntimeSlotData slot;
        slot.position = i;
        data.slotList.append(slot);
    }
    return data;
}

bool shouldHandlePopKeyPhysicalEvent(bool isPopKeyAction, bool isFlowItem, const DeckKeyEvent& event)
{
    return isPopKeyAction && !isFlowItem && event.type == KEY_TYPE_KEY && event.status == KEY_STATUS_PRESSED;
}

bool shouldForwardTurnletKnobEvent(bool enabled, bool isKnob, bool isFlowItem, bool ringShown, bool samePage,
                                   const DeckKeyEvent& event)
{
    if (!enabled || !isKnob || isFlowItem || !ringShown || !samePage)
        return false;
    // The status is not looked at, so a knob's release passes along with its press.
    return event.type == KEY_TYPE_KNOB_PRESS || event.type == KEY_TYPE_KNOB_LEFT || event.type == KEY_TYPE_KNOB_RIGHT;
}

void recordConsumedTurnletPress(QSet<QString>& consumed, const QString& deviceSn, const DeckKeyEvent& event)
{
    if (!deviceSn.isEmpty() && event.type == KEY_TYPE_KNOB_PRESS && event.status == KEY_STATUS_PRESSED)
        consumed.insert(deviceSn);
}

bool takeConsumedTurnletRelease(QSet<QString>& consumed, const QString& deviceSn, const DeckKeyEvent& event)
{
    if (deviceSn.isEmpty() || event.type != KEY_TYPE_KNOB_PRESS || event.status != KEY_STATUS_RELEASED)
        return false;
    // Removing the entry makes a second release without a new press return false.
    return consumed.remove(deviceSn);
}

int turnletKnobRotationStep(const DeckKeyEvent& event)
{
    if (event.type == KEY_TYPE_KNOB_LEFT)
        return -1;
    if (event.type == KEY_TYPE_KNOB_RIGHT)
        return 1;
    return 0;
}

bool matchesPopKeyRuntimeSlot(const PopKeyRuntimeData& data, const QString& popActionId, int position,
                              const QString& actionId)
{
    // Empty ids never match, so choosing an empty sector has no effect.
    if (popActionId.isEmpty() || actionId.isEmpty() || popActionId != data.popActionId)
        return false;
    if (position < 0 || position >= data.slotList.size())
        return false;
    const PopKeyRuntimeSlotData& slot = data.slotList.at(position);
    return slot.position == position && slot.actionId == actionId;
}
