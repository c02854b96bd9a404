/*
 * Answers and carries out the commands for scenes, scene collections, profiles, scene items and
 * transitions. A handler copies "param", fills in lists and current names for type 12 or asks OBS
 * to switch for type 11, and stores the copy back with setParam; until then the envelope is
 * unchanged. Scene items are walked by callbacks that descend into groups and leave their findings
 * in a context struct. Sources fetched from OBS are counted references and its name lists are
 * allocated memory, so both must be given back after use.
 */
#include "obseventcontext.h"
#include "obsstudio.h"
#include "obslog.h"
#include "sourceuuid.h"

#include <obs-frontend-api.h>
#include <obs.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

// OBS's names in its order, joined with "," (no quoting: the readers split at every ",").
QString joinNames(char **names)
{
    QStringList list;
    for (char **name = names; name && *name; ++name)
        list << QString::fromUtf8(*name);
    // The frontend returns pointers and texts in one allocation, so a single bfree after the
    // copying is enough. Callers must not use the list again.
    bfree(names);
    return list.join(QLatin1Char(','));
}

QString takeString(char *text)
{
    // Takes ownership of the text, so it is copied first and then freed; null gives an empty
    // string.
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
    // In studio mode the preview can differ from the program scene, so OBS is asked for it.
    // Otherwise the preview repeats the output, and with no output known both become JSON null.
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
    // The scene pointers below are borrowed through this reference, so its release waits until the
    // end. An unknown name, or a source that is not a scene, leaves them null and nothing is
    // switched.
    obs_source_t *source = obs_get_source_by_name(name.toUtf8().constData());
    obs_scene_t *scene = obs_scene_from_source(source);
    obs_source_t *sceneSource = scene ? obs_scene_get_source(scene) : nullptr;
    if (sceneSource) {
        // In studio mode the target picks the side, as a fixed word or as its translated label,
        // and another value switches nothing. Outside it the target is ignored.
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
    const int msgtype = ObsStudio::msgtypeOf(envelope);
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
    const int msgtype = ObsStudio::msgtypeOf(envelope);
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

namespace {

// Reaches enumSceneItem through OBS's void pointer. While a group's children are walked, inGroup
// and groupName describe their parent; items is borrowed and must outlive the walk.
struct ItemListContext
{
    bool inGroup = false;
    QString groupName;
    QJsonArray *items = nullptr;
};

// Carries the wanted ids into a search and the match out of it. found holds no reference of its
// own, so it is usable only while the scene is held.
struct ItemSearchContext
{
    qint64 id = 0;
    QString sourceId;
    obs_sceneitem_t *found = nullptr;
};

bool isGroupItem(obs_sceneitem_t *item)
{
    obs_source_t *source = obs_sceneitem_get_source(item);
    return obs_sceneitem_is_group(item) || qstrcmp(obs_source_get_id(source), "group") == 0;
}

} // namespace

// Called by OBS for one item at a time and by way of a group for its children; returning true
// keeps the walk going.
bool enumSceneItem(obs_scene_t *scene, obs_sceneitem_t *item, void *data)
{
    if (!scene || !item)
        return false;
    auto *context = static_cast<ItemListContext *>(data);
    obs_source_t *source = obs_sceneitem_get_source(item);
    const QString name = QString::fromUtf8(obs_source_get_name(source));
    const char *typeId = obs_source_get_id(source);
    if (isGroupItem(item)) {
        context->inGroup = true;
        context->groupName = name;
        // The children are added before the group's own entry. The group mark is cleared before
        // that entry is built, or group G would appear as "G -> G"; its child x appears as "G ->
        // x".
        obs_sceneitem_group_enum_items(item, enumSceneItem, context);
        context->inGroup = false;
        context->groupName.clear();
    }
    const QJsonObject entry{
        {QStringLiteral("sceneitemid"), qint64(obs_sceneitem_get_id(item))},
        {QStringLiteral("sceneitemname"), context->inGroup ? context->groupName + QStringLiteral(" -> ") + name : name},
        {QStringLiteral("sourceid"), QString::fromUtf8(typeId)},
        {QStringLiteral("icontype"), int(obs_source_get_icon_type(typeId))},
        {QStringLiteral("visible"), obs_sceneitem_visible(item)}};
    // Prepending reverses the walk. Visiting A, then group G with x and y, then B leaves B, G, y,
    // x, A, so a group stands directly before its children.
    context->items->prepend(entry);
    return true;
}

bool enumSceneItemFromID(obs_scene_t *scene, obs_sceneitem_t *item, void *data)
{
    if (!scene || !item)
        return false;
    auto *context = static_cast<ItemSearchContext *>(data);
    // A group numbers its items separately from the scene around it, so an id can occur twice; the
    // source id must agree as well.
    if (qint64(obs_sceneitem_get_id(item)) == context->id
        && QString::fromUtf8(obs_source_get_id(obs_sceneitem_get_source(item))) == context->sourceId) {
        context->found = item;
        return false;
    }
    if (isGroupItem(item))
        obs_sceneitem_group_enum_items(item, enumSceneItemFromID, context);
    return true;
}

// The caller keeps ownership of names. A name that no longer leads to a scene is skipped, so
// scenes can gain fewer entries than there are names.
void ObsStudio::getSourceItems(char **names, QJsonArray &scenes)
{
    for (char **name = names; name && *name; ++name) {
        obs_source_t *source = obs_get_source_by_name(*name);
        obs_scene_t *scene = obs_scene_from_source(source);
        if (!scene) {
            obs_source_release(source);
            continue;
        }
        QJsonArray items;
        ItemListContext context{false, QString(), &items};
        obs_scene_enum_items(scene, enumSceneItem, &context);
        // The entry takes a copy of items, so the walk that fills the array has to be finished by
        // now.
        scenes.append(QJsonObject{{QStringLiteral("scenename"), QString::fromUtf8(*name)},
                                  {QStringLiteral("itemdata"), items}});
        obs_source_release(source);
    }
}

void ObsStudio::getSourceItems(QJsonArray &scenes)
{
    char **names = obs_frontend_get_scene_names();
    getSourceItems(names, scenes);
    bfree(names);
}

void ObsStudio::sourceVisibility(QJsonObject &envelope)
{
    const int msgtype = ObsStudio::msgtypeOf(envelope);
    QJsonObject param = getParam(envelope);
    if (msgtype == 12) {
        QJsonArray scenes;
        getSourceItems(scenes);
        param.insert(QStringLiteral("scenecollection"), takeString(obs_frontend_get_current_scene_collection()));
        param.insert(QStringLiteral("scene"), scenes);
        setParam(envelope, param);
        return;
    }
    if (msgtype != 11) {
        setParam(envelope, param);
        return;
    }
    // This marks only the local copy; for an empty or different collection the return below leaves
    // the envelope as it arrived.
    param.insert(QStringLiteral("result"), 1);
    const QString collection = param.value(QStringLiteral("scenecollection")).toString();
    const QString sceneName = param.value(QStringLiteral("scene")).toString();
    const QJsonValue idValue = param.value(QStringLiteral("sceneitemid"));
    const double idNumber = idValue.toDouble();
    const qint64 id = std::floor(idNumber) == idNumber ? qint64(idNumber) : 0;
    const QString sourceId = param.value(QStringLiteral("sourceid")).toString();
    const QString current = takeString(obs_frontend_get_current_scene_collection());
    // A key made for another collection must not touch an item that only shares its id.
    if (collection.isEmpty() || collection != current)
        return;
    char **names = obs_frontend_get_scene_names();
    for (char **name = names; name && *name; ++name) {
        if (QString::fromUtf8(*name) != sceneName)
            continue;
        obs_source_t *source = obs_get_source_by_name(*name);
        obs_scene_t *scene = obs_scene_from_source(source);
        if (scene) {
            // The direct lookup covers the scene's own items. If the source id differs the hit is
            // dropped, and the second search also looks inside groups, where the same number can
            // belong to another item.
            obs_sceneitem_t *item = obs_scene_find_sceneitem_by_id(scene, id);
            if (item && QString::fromUtf8(obs_source_get_id(obs_sceneitem_get_source(item))) != sourceId)
                item = nullptr;
            if (!item) {
                ItemSearchContext context{id, sourceId, nullptr};
                obs_scene_enum_items(scene, enumSceneItemFromID, &context);
                item = context.found;
            }
            if (item) {
                const bool visible = obs_sceneitem_visible(item);
                switch (ObsEventContext::enableCommand(envelope)) {
                case ObsSwitchCommand::SwitchOn:
                    obs_sceneitem_set_visible(item, true);
                    break;
                case ObsSwitchCommand::SwitchOff:
                    obs_sceneitem_set_visible(item, false);
                    break;
                case ObsSwitchCommand::Toggle:
                    obs_sceneitem_set_visible(item, !visible);
                    break;
                }
            }
        }
        // item is borrowed from the scene, so the release comes after the visibility change.
        obs_source_release(source);
        break;
    }
    bfree(names);
    setParam(envelope, param);
}

namespace {

QJsonObject transitionObject(obs_source_t *transition)
{
    return QJsonObject{{QStringLiteral("transitionname"), QString::fromUtf8(obs_source_get_name(transition))},
                       {QStringLiteral("transitionuuid"), SourceUuid::get(transition)},
                       {QStringLiteral("transitionid"), QString::fromUtf8(obs_source_get_id(transition))}};
}

} // namespace

void ObsStudio::transition(QJsonObject &envelope)
{
    // Only type 11 triggers the transition; other messages are left untouched.
    const QJsonValue msgtype = envelope.value(QStringLiteral("msgtype"));
    if (!msgtype.isDouble() || msgtype.toDouble() != 11)
        return;
    QJsonObject param = getParam(envelope);
    param.insert(QStringLiteral("result"), 1);
    setParam(envelope, param);
    obs_frontend_preview_program_trigger_transition();
}

void ObsStudio::sceneTransition(QJsonObject &envelope)
{
    const int msgtype = ObsStudio::msgtypeOf(envelope);
    QJsonObject param = getParam(envelope);
    if (msgtype == 12) {
        if (obs_source_t *current = obs_frontend_get_current_transition()) {
            param.insert(QStringLiteral("transition"), transitionObject(current));
            obs_source_release(current);
        }
        QJsonArray list;
        // The list must start zeroed because OBS grows the array it finds there. Its entries are
        // references, dropped together by obs_frontend_source_list_free.
        obs_frontend_source_list transitions = {};
        obs_frontend_get_transitions(&transitions);
        for (size_t i = 0; i < transitions.sources.num; ++i) {
            obs_source_t *entry = transitions.sources.array[i];
            if (!entry)
                continue;
            const QJsonObject object = transitionObject(entry);
            list.append(object);
            // Passing the text through "%s" keeps a percent sign in a transition's name from being
            // read as a format.
            obs_log(LOG_INFO, "%s", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
        }
        obs_frontend_source_list_free(&transitions);
        param.insert(QStringLiteral("transitions"), list);
    } else if (msgtype == 11 && param.contains(QStringLiteral("transitionname"))) {
        param.insert(QStringLiteral("result"), 1);
        const QByteArray wanted = param.value(QStringLiteral("transitionname")).toString().toUtf8();
        if (obs_source_t *current = obs_frontend_get_current_transition()) {
            // The name belongs to the source, so it is compared before the reference is dropped.
            // When the wanted transition is already current, OBS is not called and the envelope
            // stays as it came.
            const bool same = wanted == obs_source_get_name(current);
            obs_source_release(current);
            if (same)
                return;
        }
        obs_frontend_source_list transitions = {};
        obs_frontend_get_transitions(&transitions);
        for (size_t i = 0; i < transitions.sources.num; ++i) {
            obs_source_t *entry = transitions.sources.array[i];
            if (entry && wanted == obs_source_get_name(entry)) {
                // The entry is used before the list is freed, which drops its reference. A name
                // that matches nothing leaves the current transition in place.
                obs_frontend_set_current_transition(entry);
                break;
            }
        }
        obs_frontend_source_list_free(&transitions);
    }
    setParam(envelope, param);
}
