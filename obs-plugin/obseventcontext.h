#pragma once

#include <QJsonObject>

enum class ObsSwitchCommand { Toggle = 0, SwitchOn = 1, SwitchOff = 2 };
enum class ObsMediaCommand { Default = 0, Play = 1, Pause = 2, Stop = 3, Restart = 4 };

// How a message's top-level "OverrideState" turns into a command. Stateless.
namespace ObsEventContext {

bool hasOverrideState(const QJsonObject &envelope);
// The override as an integer, -1 when there is none.
int overrideState(const QJsonObject &envelope);
ObsSwitchCommand startStopCommand(const QJsonObject &envelope);
ObsSwitchCommand pauseCommand(const QJsonObject &envelope);
ObsSwitchCommand enableCommand(const QJsonObject &envelope);
ObsMediaCommand mediaCommand(const QJsonObject &envelope);

} // namespace ObsEventContext
