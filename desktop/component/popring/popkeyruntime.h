#pragma once

#include "decktypes.h"
#include "popkeyicon.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

// The pop-key item a ring was opened from: the address under which the item registry finds it.
struct PopKeyRuntimeSource
{
    QString deviceSn;
    QString profileName;
    QString pageUuid;
    QString key;  // "column_row"

    bool isComplete() const
    {
        return !deviceSn.isEmpty() && !profileName.isEmpty() && !pageUuid.isEmpty() && !key.isEmpty();
    }
    // Any knob of the same device page matches: the key must be set but is not compared.
    bool matchesDevicePage(const QString& sn, const QString& profile, const QString& page) const
    {
        return isComplete() && deviceSn == sn && profileName == profile && pageUuid == page;
    }
    friend bool operator==(const PopKeyRuntimeSource& a, const PopKeyRuntimeSource& b)
    {
        return a.deviceSn == b.deviceSn && a.profileName == b.profileName && a.pageUuid == b.pageUuid
            && a.key == b.key;
    }
    friend bool operator!=(const PopKeyRuntimeSource& a, const PopKeyRuntimeSource& b) { return !(a == b); }
};

// One sector of the ring.
struct PopKeyRuntimeSlotData
{
    int position = 0;
    QString actionId;  // the child's ActionID, or a profile name for the preset pop key; empty slot: empty
    PopKeyRuntimeIconData icon;
    QString title;
};

// The content of one ring: always eight slots, positions 0 to 7 in order.
struct PopKeyRuntimeData
{
    PopKeyRuntimeSource source;
    QString popActionId;
    bool showWakeHint = false;
    // "slots" would be Qt's keyword.
    QList<PopKeyRuntimeSlotData> slotList;
};

Q_DECLARE_METATYPE(PopKeyRuntimeData)

// The controller's record of the ring on screen; never visible with an incomplete source.
struct PopKeyRuntimeSession
{
    PopKeyRuntimeSource source;
    bool visible = false;

    void activate(const PopKeyRuntimeSource& from)
    {
        source = from;
        visible = source.isComplete();
    }
    void setDisplayVisible(bool shown)
    {
        if (shown && source.isComplete()) {
            visible = true;
            return;
        }
        visible = false;
        source = PopKeyRuntimeSource();
    }
};

constexpr int kPopKeyRuntimeSlotCount = 8;

PopKeyRuntimeData makeEmptyPopKeyRuntimeData(const PopKeyRuntimeSource& source);
// Only the press of a top-level pop key opens a ring.
bool shouldHandlePopKeyPhysicalEvent(bool isPopKeyAction, bool isFlowItem, const DeckKeyEvent& event);
// Knob presses, releases and rotations on the ring's device page steer the open ring.
bool shouldForwardTurnletKnobEvent(bool enabled, bool isKnob, bool isFlowItem, bool ringShown, bool samePage,
                                   const DeckKeyEvent& event);
void recordConsumedTurnletPress(QSet<QString>& consumed, const QString& deviceSn, const DeckKeyEvent& event);
// True once for the release of a press the ring took.
bool takeConsumedTurnletRelease(QSet<QString>& consumed, const QString& deviceSn, const DeckKeyEvent& event);
// -1 rotate left, +1 rotate right, 0 otherwise.
int turnletKnobRotationStep(const DeckKeyEvent& event);
// Whether a slot chosen in the ring still is the slot of the data shown.
bool matchesPopKeyRuntimeSlot(const PopKeyRuntimeData& data, const QString& popActionId, int position,
                              const QString& actionId);
