/*
 * Answers mixer queries and carries out mute and volume commands on one source. Both handlers take
 * message type 12 as a request for the mixer list and 11 as a command, for which they find the
 * source by uuid, act on it and release it. Volume steps are added and capped in decibels, then
 * turned back into OBS's linear multiplier.
 */
#include "data.h"
#include "obsstudio.h"
#include "sourceuuid.h"

#include <obs.h>

#include <cmath>

namespace {

// OBS's own mixer goes up to +26 dB; a step never takes a source past it.
constexpr double CeilingDb = 26.0;
constexpr double FloorDb = -96.0;

void writeState(QJsonObject &envelope)
{
    QJsonObject param = ObsStudio::getParam(envelope);
    param.insert(QStringLiteral("audiomixers"), DataManager::instance().audioMixerDataManager.toArray());
    ObsStudio::setParam(envelope, param);
}

// The caller must release the returned source. A missing, empty or non-string uuid gives null
// without a lookup.
obs_source_t *sourceOfParam(const QJsonObject &param)
{
    const QJsonValue uuid = param.value(QStringLiteral("sourceuuid"));
    if (!uuid.isString() || uuid.toString().isEmpty())
        return nullptr;
    return SourceUuid::find(uuid.toString());
}

int intOr(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // toInt() also yields the fallback for a fractional number, so a step of 2.5 becomes the
    // default.
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

void step(obs_source_t *source, double db)
{
    obs_source_set_volume(source, float(ObsStudio::steppedVolume(obs_source_get_volume(source), db)));
}

} // namespace

double ObsStudio::toDBFS(double multiplier)
{
    // The negated test also catches NaN. log10(0) would be minus infinity, from which no step
    // could climb back.
    if (!(multiplier > 0))
        return FloorDb;
    return 20.0 * std::log10(multiplier);
}

double ObsStudio::fromDBFS(double db)
{
    if (!(db > FloorDb))
        return 0.0;
    return std::pow(10.0, db / 20.0);
}

double ObsStudio::steppedVolume(double multiplier, double stepDb)
{
    // From 1.0 a step of 2 gives 0 + 2 = 2 dB, about 1.26; from 0 it gives -96 + 2 = -94 dB, so a
    // silent source can be raised again.
    double target = toDBFS(multiplier) + stepDb;
    if (std::isnan(target))
        target = FloorDb;
    return fromDBFS(std::min(target, CeilingDb));
}

void ObsStudio::audioMixer(QJsonObject &envelope)
{
    const int msgtype = envelope.value(QStringLiteral("msgtype")).toInt();
    if (msgtype == 12) {
        writeState(envelope);
        return;
    }
    if (msgtype != 11)
        return;
    const QJsonObject param = getParam(envelope);
    const int keystate = intOr(envelope, "keystate", 1);
    const int type = intOr(param, "type", -1);
    const int mode = intOr(param, "mode", 0);
    obs_source_t *source = sourceOfParam(param);
    if (!source)
        return;
    // Mode 0 flips the mute on keystate 1. Mode 1 mutes on keystate 1 and unmutes on 0, and mode 2
    // does the reverse. set stays -1 when there is nothing to change.
    if (type == 2) {
        const bool muted = obs_source_muted(source);
        int set = -1;
        if (mode == 0 && keystate == 1)
            set = muted ? 0 : 1;
        else if (mode == 1 && keystate == 1 && !muted)
            set = 1;
        else if (mode == 1 && keystate == 0 && muted)
            set = 0;
        else if (mode == 2 && keystate == 1 && muted)
            set = 0;
        else if (mode == 2 && keystate == 0 && !muted)
            set = 1;
        if (set >= 0)
            obs_source_set_muted(source, set == 1);
    } else if (type == 1 && keystate == 1) {
        step(source, intOr(param, "step", 2));
    } else if (type == 0 && keystate == 1) {
        obs_source_set_volume(source, float(param.value(QStringLiteral("volume")).toDouble(0.0)));
    }
    obs_source_release(source);
}

void ObsStudio::audioMixerVolume(QJsonObject &envelope)
{
    const int msgtype = envelope.value(QStringLiteral("msgtype")).toInt();
    if (msgtype == 12) {
        writeState(envelope);
        return;
    }
    if (msgtype != 11)
        return;
    const QJsonObject param = getParam(envelope);
    const int keystate = intOr(envelope, "keystate", 1);
    const int keytype = intOr(envelope, "keytype", 1);
    const int stepDb = intOr(param, "step", 1);
    obs_source_t *source = sourceOfParam(param);
    if (!source)
        return;
    // A message without keytype and keystate counts as 1 and 1 and flips the mute. The steps
    // ignore keystate; with a step of 5, keytype 2 lowers the volume by 5 dB.
    if ((keytype == 0 || keytype == 1) && keystate == 1)
        obs_source_set_muted(source, !obs_source_muted(source));
    else if (keytype == 3)
        step(source, stepDb);
    else if (keytype == 2)
        step(source, -stepDb);
    obs_source_release(source);
}
