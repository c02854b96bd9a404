#include "obsstudio.h"

#include <obs-frontend-api.h>
#include <obs.h>

#include <QCoreApplication>

namespace {

int msgtypeOf(const QJsonObject &envelope) { return envelope.value(QStringLiteral("msgtype")).toInt(); }

// OBS's names in its order, joined with "," (no quoting: the readers split at every ",").
QString joinNames(char **names)
{
    QStringList list;
    for (char **name = names; name && *name; ++name)
        list << QString::fromUtf8(*name);
    bfree(names);
    return list.join(QLatin1Char(','));
}

QString takeString(char *text)
{
    const QString value = QString::fromUtf8(text ? text : "");
    bfree(text);
    return value;
}

void sceneState(QJsonObject &param)
{
    param.insert(QStringLiteral("scene"), joinNames(obs_frontend_get_scene_names()));
    if (obs_source_t *program = obs_frontend_get_current_scene()) {
        param.insert(QStringLiteral("output"), QString::fromUtf8(obs_source_get_name(program)));
        obs_source_release(program);
    }
    const bool studio = obs_frontend_preview_program_mode_active();
    if (studio) {
        if (obs_source_t *preview = obs_frontend_get_current_preview_scene()) {
            param.insert(QStringLiteral("preview"), QString::fromUtf8(obs_source_get_name(preview)));
            obs_source_release(preview);
        }
    } else {
        param.insert(QStringLiteral("preview"), param.contains(QStringLiteral("output"))
                                                    ? param.value(QStringLiteral("output"))
                                                    : QJsonValue(QJsonValue::Null));
        if (!param.contains(QStringLiteral("output")))
            param.insert(QStringLiteral("output"), QJsonValue(QJsonValue::Null));
    }
    param.insert(QStringLiteral("studioMode"), studio);
}

void sceneRun(QJsonObject &param)
{
    param.insert(QStringLiteral("result"), 1);
    const QString name = param.value(QStringLiteral("name")).toString();
    const QString target = param.value(QStringLiteral("target")).toString();
    obs_source_t *source = obs_get_source_by_name(name.toUtf8().constData());
    obs_scene_t *scene = obs_scene_from_source(source);
    obs_source_t *sceneSource = scene ? obs_scene_get_source(scene) : nullptr;
    if (sceneSource) {
        if (obs_frontend_preview_program_mode_active()) {
            if (target == QLatin1String("preview") || target == QCoreApplication::translate("ObsStudio", "预览"))
                obs_frontend_set_current_preview_scene(sceneSource);
            else if (target == QLatin1String("output") || target == QCoreApplication::translate("ObsStudio", "输出"))
                obs_frontend_set_current_scene(sceneSource);
        } else {
            obs_frontend_set_current_scene(sceneSource);
        }
    }
    obs_source_release(source);
}

// Scene collections and profiles: the list and the current name, or a switch by name.
void listAndSwitch(QJsonObject &envelope, const char *listKey, char **(*list)(), char *(*current)(),
                   void (*setCurrent)(const char *))
{
    QJsonObject param = ObsStudio::getParam(envelope);
    const int msgtype = msgtypeOf(envelope);
    if (msgtype == 12) {
        param.insert(QLatin1String(listKey), joinNames(list()));
        param.insert(QStringLiteral("name"), takeString(current()));
    } else if (msgtype == 11) {
        param.insert(QStringLiteral("result"), 1);
        setCurrent(param.value(QStringLiteral("name")).toString().toUtf8().constData());
    }
    ObsStudio::setParam(envelope, param);
}

} // namespace

void ObsStudio::scene(QJsonObject &envelope)
{
    QJsonObject param = getParam(envelope);
    const int msgtype = msgtypeOf(envelope);
    if (msgtype == 12)
        sceneState(param);
    else if (msgtype == 11)
        sceneRun(param);
    setParam(envelope, param);
}

void ObsStudio::sceneCollection(QJsonObject &envelope)
{
    listAndSwitch(envelope, "scenecollection", obs_frontend_get_scene_collections,
                  obs_frontend_get_current_scene_collection, obs_frontend_set_current_scene_collection);
}

void ObsStudio::profile(QJsonObject &envelope)
{
    listAndSwitch(envelope, "profile", obs_frontend_get_profiles, obs_frontend_get_current_profile,
                  obs_frontend_set_current_profile);
}
