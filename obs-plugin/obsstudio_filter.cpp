/*
 * Lists the filters (12), or enables, disables or flips the one found by uuid (11). An override in
 * the message decides the new state; without one the present state is inverted.
 */
#include "data.h"
#include "obseventcontext.h"
#include "obsstudio.h"
#include "sourceuuid.h"

#include <obs.h>

void ObsStudio::filter(QJsonObject &envelope)
{
    const int msgtype = envelope.value(QStringLiteral("msgtype")).toInt();
    QJsonObject param = getParam(envelope);
    if (msgtype == 12) {
        param.insert(QStringLiteral("filters"), DataManager::instance().filterDataManager.toArray());
        setParam(envelope, param);
        return;
    }
    if (msgtype != 11)
        return;
    // The result is stored before the lookup, so the early return below needs no write of its own.
    param.insert(QStringLiteral("result"), 1);
    setParam(envelope, param);
    obs_source_t *source = SourceUuid::find(param.value(QStringLiteral("filteruuid")).toString());
    if (!source)
        return;
    // A uuid can belong to another kind of source; without this test an input or scene could be
    // disabled.
    if (obs_source_get_type(source) == OBS_SOURCE_TYPE_FILTER) {
        const bool current = obs_source_enabled(source);
        switch (ObsEventContext::enableCommand(envelope)) {
        case ObsSwitchCommand::SwitchOn:
            obs_source_set_enabled(source, true);
            break;
        case ObsSwitchCommand::SwitchOff:
            obs_source_set_enabled(source, false);
            break;
        case ObsSwitchCommand::Toggle:
            obs_source_set_enabled(source, !current);
            break;
        }
    }
    obs_source_release(source);
}
