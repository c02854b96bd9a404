/*
 * Turns the optional "OverrideState" number of a message into a forced command. The presence test,
 * the integer reading and the command switches build on one another, so a missing, non-numeric,
 * fractional, negative or out-of-range override ends up as Toggle or Default.
 */
#include "obseventcontext.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// An integral JSON number within 32 bits, else -1.
int integralOrMinusOne(const QJsonValue &value)
{
    const double number = value.toDouble();
    // The range is tested before the cast because converting a double outside int's range is
    // undefined; 1.5 and 1e12 both give -1.
    if (!std::isfinite(number) || std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return -1;
    return int(number);
}

ObsSwitchCommand switchCommand(const QJsonObject &envelope)
{
    // The message's numbers differ from the enum's values (0 means SwitchOn, whose value is 1), so
    // they must not be cast.
    switch (ObsEventContext::overrideState(envelope)) {
    case 0:
        return ObsSwitchCommand::SwitchOn;
    case 1:
        return ObsSwitchCommand::SwitchOff;
    default:
        return ObsSwitchCommand::Toggle;
    }
}

} // namespace

bool ObsEventContext::hasOverrideState(const QJsonObject &envelope)
{
    const QJsonValue value = envelope.value(QStringLiteral("OverrideState"));
    return value.isDouble() && integralOrMinusOne(value) >= 0;
}

int ObsEventContext::overrideState(const QJsonObject &envelope)
{
    return hasOverrideState(envelope) ? integralOrMinusOne(envelope.value(QStringLiteral("OverrideState"))) : -1;
}

ObsSwitchCommand ObsEventContext::startStopCommand(const QJsonObject &envelope) { return switchCommand(envelope); }

ObsSwitchCommand ObsEventContext::pauseCommand(const QJsonObject &envelope) { return switchCommand(envelope); }

ObsSwitchCommand ObsEventContext::enableCommand(const QJsonObject &envelope) { return switchCommand(envelope); }

ObsMediaCommand ObsEventContext::mediaCommand(const QJsonObject &envelope)
{
    switch (overrideState(envelope)) {
    case 0:
        return ObsMediaCommand::Play;
    case 1:
        return ObsMediaCommand::Pause;
    case 2:
        return ObsMediaCommand::Stop;
    case 3:
        return ObsMediaCommand::Restart;
    default:
        return ObsMediaCommand::Default;
    }
}
