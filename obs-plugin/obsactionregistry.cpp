/*
 * Builds the table that leads from an action id to the static handler rewriting that action's
 * message. The rows hold only the short names; the shared prefix is put before them, and the
 * caller gets the finished map by value.
 */
#include "obsactionregistry.h"

#include "obsstudio.h"

QMap<QString, ActionHandler> ObsActionRegistry::createActionMap()
{
    const QString prefix = QStringLiteral("com.tavelo.tavelodeck.obsstudio.");
    const QList<QPair<const char *, ActionHandler>> rows = {
        {"record", &ObsStudio::record},
        {"recordpause", &ObsStudio::recordPause},
        {"stream", &ObsStudio::stream},
        {"virtualcam", &ObsStudio::virtualCam},
        {"replaybuffer", &ObsStudio::replayBuffer},
        {"replaybuffersave", &ObsStudio::replayBufferSave},
        {"studiomode", &ObsStudio::studioMode},
        {"screenshot", &ObsStudio::screenshot},
        {"scene", &ObsStudio::scene},
        {"scenecollection", &ObsStudio::sceneCollection},
        {"profile", &ObsStudio::profile},
        {"filter", &ObsStudio::filter},
        {"sourcevisibility", &ObsStudio::sourceVisibility},
        {"transition", &ObsStudio::transition},
        {"scenetransition", &ObsStudio::sceneTransition},
        {"addchapter", &ObsStudio::addChapter},
        {"mediasourcecontrol", &ObsStudio::mediaSourceControl},
        {"audiomixer", &ObsStudio::audioMixer},
        {"audiomixervolume", &ObsStudio::audioMixerVolume},
    };
    QMap<QString, ActionHandler> map;
    // The prefix ends in a dot, so "record" becomes its last component. QMap::insert overwrites,
    // so of two rows with the same name the later one would win.
    for (const auto &row : rows)
        map.insert(prefix + QLatin1String(row.first), row.second);
    return map;
}
