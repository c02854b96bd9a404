/*
 * Starts, stops, pauses and switches OBS's outputs and modes through the frontend API. Message
 * type 12 asks for a state word and 11 runs the command. The outputs that start and stop share
 * startStop, which is given the OBS functions to call; pausing and studio mode follow the same
 * pattern with their own words. An override forces one direction, and without it the current state
 * is inverted. Saving the replay buffer and taking a screenshot react to 11 only.
 */
#include "obseventcontext.h"
#include "obsstudio.h"

#include <obs-frontend-api.h>

namespace {

// The shared shape of the outputs that start and stop: a state answer for 12, the command for 11.
// A run's result is "handed to OBS"; the real change comes back as a state push.
void startStop(QJsonObject &envelope, bool (*active)(), void (*start)(), void (*stop)())
{
    // This is a copy, written back at the end for other message types too, where a missing "param"
    // then becomes an empty object.
    QJsonObject param = ObsStudio::getParam(envelope);
    const int msgtype = ObsStudio::msgtypeOf(envelope);
    if (msgtype == 12) {
        param.insert(QStringLiteral("state"), active() ? QStringLiteral("start") : QStringLiteral("stop"));
    } else if (msgtype == 11) {
        param.insert(QStringLiteral("result"), 1);
        // A forced command is passed on without a look at the current state; only Toggle asks
        // active() which way to go.
        switch (ObsEventContext::startStopCommand(envelope)) {
        case ObsSwitchCommand::SwitchOff:
            stop();
            break;
        case ObsSwitchCommand::SwitchOn:
            start();
            break;
        case ObsSwitchCommand::Toggle:
            if (!active())
                start();
            else if (active())
                stop();
            break;
        }
    }
    ObsStudio::setParam(envelope, param);
}

void startVirtualCam() { obs_frontend_start_virtualcam(); }
void stopVirtualCam() { obs_frontend_stop_virtualcam(); }

} // namespace

void ObsStudio::record(QJsonObject &envelope)
{
    // The three functions must belong to the same output, because the answer of the first picks
    // between the other two on a toggle.
    startStop(envelope, obs_frontend_recording_active, obs_frontend_recording_start, obs_frontend_recording_stop);
}

void ObsStudio::stream(QJsonObject &envelope)
{
    startStop(envelope, obs_frontend_streaming_active, obs_frontend_streaming_start, obs_frontend_streaming_stop);
}

void ObsStudio::virtualCam(QJsonObject &envelope)
{
    startStop(envelope, obs_frontend_virtualcam_active, startVirtualCam, stopVirtualCam);
}

void ObsStudio::replayBuffer(QJsonObject &envelope)
{
    startStop(envelope, obs_frontend_replay_buffer_active, obs_frontend_replay_buffer_start,
              obs_frontend_replay_buffer_stop);
}

void ObsStudio::recordPause(QJsonObject &envelope)
{
    QJsonObject param = getParam(envelope);
    const int msgtype = ObsStudio::msgtypeOf(envelope);
    if (msgtype == 12) {
        // With no recording running the answer is "unpause" as well, since only a paused recording
        // gives "pause".
        param.insert(QStringLiteral("state"),
                     obs_frontend_recording_paused() ? QStringLiteral("pause") : QStringLiteral("unpause"));
    } else if (msgtype == 11) {
        param.insert(QStringLiteral("result"), 1);
        // Pausing needs a running recording. Without one OBS is not called and the result goes
        // from 1 to 0.
        if (obs_frontend_recording_active()) {
            switch (ObsEventContext::pauseCommand(envelope)) {
            case ObsSwitchCommand::SwitchOff:
                obs_frontend_recording_pause(false);
                break;
            case ObsSwitchCommand::SwitchOn:
                obs_frontend_recording_pause(true);
                break;
            case ObsSwitchCommand::Toggle:
                if (!obs_frontend_recording_paused())
                    obs_frontend_recording_pause(true);
                else if (obs_frontend_recording_paused())
                    obs_frontend_recording_pause(false);
                break;
            }
        } else {
            param.insert(QStringLiteral("result"), 0);
        }
    }
    setParam(envelope, param);
}

void ObsStudio::studioMode(QJsonObject &envelope)
{
    QJsonObject param = getParam(envelope);
    const int msgtype = ObsStudio::msgtypeOf(envelope);
    if (msgtype == 12) {
        param.insert(QStringLiteral("state"), obs_frontend_preview_program_mode_active() ? QStringLiteral("enable")
                                                                                       : QStringLiteral("disable"));
    } else if (msgtype == 11) {
        param.insert(QStringLiteral("result"), 1);
        // Override 0 turns studio mode on and 1 turns it off.
        switch (ObsEventContext::enableCommand(envelope)) {
        case ObsSwitchCommand::SwitchOff:
            obs_frontend_set_preview_program_mode(false);
            break;
        case ObsSwitchCommand::SwitchOn:
            obs_frontend_set_preview_program_mode(true);
            break;
        case ObsSwitchCommand::Toggle:
            if (!obs_frontend_preview_program_mode_active())
                obs_frontend_set_preview_program_mode(true);
            else if (obs_frontend_preview_program_mode_active())
                obs_frontend_set_preview_program_mode(false);
            break;
        }
    }
    setParam(envelope, param);
}

void ObsStudio::replayBufferSave(QJsonObject &envelope)
{
    const QJsonValue msgtype = envelope.value(QStringLiteral("msgtype"));
    // Other types return before the envelope is touched, so unlike in startStop no empty "param"
    // is added to them.
    if (!msgtype.isDouble() || msgtype.toDouble() != 11)
        return;
    QJsonObject param = getParam(envelope);
    param.insert(QStringLiteral("result"), 1);
    // With the replay buffer off there is nothing to save, so the result becomes 0.
    if (obs_frontend_replay_buffer_active())
        obs_frontend_replay_buffer_save();
    else
        param.insert(QStringLiteral("result"), 0);
    setParam(envelope, param);
}

void ObsStudio::screenshot(QJsonObject &envelope)
{
    const QJsonValue msgtype = envelope.value(QStringLiteral("msgtype"));
    if (!msgtype.isDouble() || msgtype.toDouble() != 11)
        return;
    QJsonObject param = getParam(envelope);
    // The screenshot call returns no outcome, so 1 means only that the request was made, not that
    // an image exists.
    param.insert(QStringLiteral("result"), 1);
    setParam(envelope, param);
    obs_frontend_take_screenshot();
}
