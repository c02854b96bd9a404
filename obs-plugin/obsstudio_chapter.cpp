/*
 * Adds chapter marks to the running recording and reports what bears on them. A query (12) returns
 * the OBS version, the recording state and, where the profile sets it, the file format. A command
 * (11) takes the name from the message, may pass it through the shared chapter counter, and calls
 * OBS's own procedure.
 */
#include "data.h"
#include "obsstudio.h"

#include <obs-frontend-api.h>
#include <obs.h>
#include <util/config-file.h>

void obs_recording_add_chapter(const char *name)
{
    if (!name || !*name || !obs_frontend_recording_active() || obs_frontend_recording_paused())
        return;
    obs_output_t *output = obs_frontend_get_recording_output();
    if (!output)
        return;
    // OBS versions before 30 have no "add_chapter" procedure; the call then does nothing and the
    // application's key shows its notice from the reported version.
    if (proc_handler_t *handler = obs_output_get_proc_handler(output)) {
        // The calldata must start zeroed, since calldata_set_string allocates its buffer on
        // demand; calldata_free gives it back.
        calldata_t data = {};
        calldata_set_string(&data, "chapter_name", name);
        proc_handler_call(handler, "add_chapter", &data);
        calldata_free(&data);
    }
    // The procedure handler belongs to the output, so this reference is dropped only after the
    // call.
    obs_output_release(output);
}

void ObsStudio::addChapter(QJsonObject &envelope)
{
    const int msgtype = envelope.value(QStringLiteral("msgtype")).toInt();
    QJsonObject param = getParam(envelope);
    if (msgtype == 12) {
        param.insert(QStringLiteral("version"), QString::fromUtf8(obs_get_version_string()));
        param.insert(QStringLiteral("isrecording"), obs_frontend_recording_active());
        if (config_t *config = obs_frontend_get_profile_config()) {
            // Only values the user has set count, not defaults. Mode "Simple" reads RecFormat2
            // from SimpleOutput; without a recognised mode no format is added.
            const QByteArray mode = config_has_user_value(config, "Output", "Mode")
                                        ? QByteArray(config_get_string(config, "Output", "Mode"))
                                        : QByteArray();
            const char *section = mode == "Simple" ? "SimpleOutput" : mode == "Advanced" ? "AdvOut" : nullptr;
            if (section && config_has_user_value(config, section, "RecFormat2"))
                param.insert(QStringLiteral("format"), QString::fromUtf8(config_get_string(config, section, "RecFormat2")));
        }
        setParam(envelope, param);
        return;
    }
    if (msgtype != 11)
        return;
    QString name = param.value(QStringLiteral("name")).toString();
    if (name.isEmpty())
        return;
    const QJsonValue autoNo = param.value(QStringLiteral("autoNo"));
    // A missing, zero or fractional autoNo leaves the name as sent.
    if (autoNo.isDouble() && autoNo.toInt() != 0)
        DataManager::instance().chapterNumber.updateName(name);
    obs_recording_add_chapter(name.toUtf8().constData());
}
