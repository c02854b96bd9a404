#pragma once

#include "decktypes.h"

#include <QJsonObject>
#include <QString>

// What an action starts with when it is placed on a control: the parameters it was given (a
// knob's hotkey, media and dial function actions and a dial combo take the knob defaults
// instead), and, for the built-in actions whose editor offers a fixed choice, the choice's
// starting value wherever it was given none. The editors show what is stored and write only what the user
// chooses, so a new action holds its starting values from the moment it is placed.
namespace ItemBeanStartingParam {
// control: where the action goes (a knob takes knob parameters; a multi action's step is no
// knob); deviceSn: the device whose first profile a new profile switch targets.
QJsonObject forPlacement(const QString& actionId, DeckControl control, const QString& deviceSn,
                         const QJsonObject& given);
}  // namespace ItemBeanStartingParam
