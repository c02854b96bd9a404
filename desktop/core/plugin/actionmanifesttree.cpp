#include "actionmanifesttree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kDelayStep = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");

// A manifest or localisation file as an object; anything else reads as an empty object.
QJsonObject readObject(const QString& path, bool* opened = nullptr)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    if (opened)
        *opened = ok;
    if (!ok)
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString text(const QJsonObject& object, const QString& key)
{
    return object.value(key).toString();
}

// A localised text: the localisation object's value when it holds the key, else the manifest's.
QString localised(const QJsonObject& manifest, const QJsonObject& local, const QString& key)
{
    return local.contains(key) ? text(local, key) : text(manifest, key);
}

bool flag(const QJsonObject& object, const QString& key, bool fallback)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

QStringList nonEmptyStrings(const QJsonArray& array)
{
    QStringList out;
    for (const QJsonValue& value : array) {
        const QString entry = value.toString();
        if (!entry.isEmpty())
            out.append(entry);
    }
    return out;
}

// Plug-in and action icons: compiled-in resources stay, everything else lives in the folder.
QString iconPath(const QString& folder, const QString& value)
{
    return value.startsWith(QLatin1String(":/")) ? value : folder + value;
}

// State images: a name without any "." is an SVG file of the folder.
QString stateImagePath(const QString& folder, const QString& value)
{
    if (value.startsWith(QLatin1String(":/")))
        return value;
    if (!value.contains(QLatin1Char('.')))
        return folder + value + QStringLiteral(".svg");
    return folder + value;
}

QIcon iconOf(const QString& path)
{
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

} // namespace

ActionManifestTree::ActionManifestTree(QObject* parent) : PluginActionTree(parent)
{
    PluginActionParameter::instance()->setActionTree(this);
}

ActionManifestTree::~ActionManifestTree() = default;

QString ActionManifestTree::folderNameOf(const QString& folder)
{
    // "…/name.taveloPlugin/" names its own folder; a path without the trailing "/" names the
    // folder that holds its last component.
    return QFileInfo(QFileInfo(folder).absolutePath()).fileName();
}

QStringList ActionManifestTree::LoadPlugin(bool isSystem, const QString& folder, const QString& language,
                                           int newlyInstalled)
{
    Q_UNUSED(newlyInstalled)
    m_lastLoaded.clear();
    bool opened = false;
    const QJsonObject manifest = readObject(folder + QStringLiteral("manifest.json"), &opened);
    if (!opened)
        return {};
    const QJsonObject local =
        language.isEmpty() ? QJsonObject() : readObject(folder + language + QStringLiteral(".json"));

    auto plugin = QSharedPointer<Plugin>::create();
    plugin->folderName = folderNameOf(folder);
    plugin->folder = folder;
    plugin->name = localised(manifest, local, QStringLiteral("Name"));
    plugin->uuid = text(manifest, QStringLiteral("UUID")).trimmed();
    plugin->version = localised(manifest, local, QStringLiteral("Version"));
    plugin->iconPath = iconPath(folder, text(manifest, QStringLiteral("Icon")));
    plugin->system = isSystem;
    m_plugins.append(plugin);

    const QJsonArray actions = manifest.value(QStringLiteral("Actions")).toArray();
    const QJsonArray localActions = local.value(QStringLiteral("Actions")).toArray();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QJsonObject source = actions.at(i).toObject();
        const QJsonObject localAction = i < localActions.size() ? localActions.at(i).toObject() : QJsonObject();
        const QString uuid = text(source, QStringLiteral("UUID"));

        Action action;
        action.plugin = plugin;
        action.uuid = uuid;
        action.name = localised(source, localAction, QStringLiteral("Name"));
        action.tooltip = localised(source, localAction, QStringLiteral("Tooltip"));
        action.iconPath = iconPath(folder, text(source, QStringLiteral("Icon")));
        action.inspectorPath = folder + text(source, QStringLiteral("PropertyInspectorPath"));
        action.linkedTitle = flag(source, QStringLiteral("LinkedTitle"), true);

        const QJsonObject encoder = source.value(QStringLiteral("Encoder")).toObject();
        if (encoder.contains(QStringLiteral("layout")) && m_layoutLoader)
            m_layoutLoader(uuid, folder, text(encoder, QStringLiteral("layout")));

        const QJsonArray states = source.value(QStringLiteral("States")).toArray();
        const QJsonArray localStates = localAction.value(QStringLiteral("States")).toArray();
        for (qsizetype j = 0; j < states.size(); ++j) {
            const QJsonObject state = states.at(j).toObject();
            QJsonObject stored = state;
            stored.insert(QStringLiteral("Icon"), stateImagePath(folder, text(state, QStringLiteral("Image"))));
            stored.remove(QStringLiteral("Image"));
            if (state.contains(QStringLiteral("MultiActionImage"))) {
                const QString multi = text(state, QStringLiteral("MultiActionImage"));
                stored.insert(QStringLiteral("MultiActionImage"), multi.isEmpty() ? QString() : stateImagePath(folder, multi));
            }
            action.states.append(stored);

            QJsonObject translated = state;
            const QJsonValue localName =
                j < localStates.size() ? localStates.at(j).toObject().value(QStringLiteral("Name")) : QJsonValue();
            if (localName.isString() && !localName.toString().isEmpty())
                translated.insert(QStringLiteral("Name"), localName.toString());
            action.translatedStates.append(translated);
        }

        const auto mark = [&](QSet<QString>& unavailable, const QString& key) {
            if (flag(source, key, true))
                unavailable.remove(uuid);
            else
                unavailable.insert(uuid);
        };
        mark(m_multiUnavailable, QStringLiteral("SupportedInMultiActions"));
        mark(m_keyLogicUnavailable, QStringLiteral("SupportedInKeyLogicActions"));
        mark(m_popKeyUnavailable, QStringLiteral("SupportedInPopKeyActions"));

        action.controllers = source.contains(QStringLiteral("Controllers"))
            ? nonEmptyStrings(source.value(QStringLiteral("Controllers")).toArray())
            : QStringList{QStringLiteral("Keypad")};
        action.devices = nonEmptyStrings(source.value(QStringLiteral("Devices")).toArray());

        m_actions.insert(uuid, action);
        m_lastLoaded.append(action);
        plugin->actions.append(uuid);
    }
    return plugin->actions;
}

void ActionManifestTree::unloadPlugin(const QString& folder)
{
    const QString name = folderNameOf(folder);
    for (qsizetype i = 0; i < m_plugins.size(); ++i) {
        const QSharedPointer<Plugin> plugin = m_plugins.at(i);
        if (plugin->folderName != name)
            continue;
        for (const QString& uuid : std::as_const(plugin->actions)) {
            // A later plug-in that holds the same UUID keeps its own entry and support flags.
            const auto it = m_actions.constFind(uuid);
            if (it == m_actions.cend() || it->plugin != plugin)
                continue;
            m_actions.remove(uuid);
            m_multiUnavailable.remove(uuid);
            m_keyLogicUnavailable.remove(uuid);
            m_popKeyUnavailable.remove(uuid);
        }
        m_plugins.removeAt(i);
        return;
    }
}

QSharedPointer<const ActionManifestTree::Plugin> ActionManifestTree::lastLoadedPlugin() const
{
    return m_plugins.isEmpty() ? QSharedPointer<const Plugin>() : m_plugins.last();
}

QStringList ActionManifestTree::pluginFolders() const
{
    QStringList folders;
    for (const QSharedPointer<Plugin>& plugin : m_plugins)
        folders.append(plugin->folder);
    return folders;
}

const ActionManifestTree::Action* ActionManifestTree::find(const QString& actionId) const
{
    const auto it = m_actions.constFind(actionId);
    return it == m_actions.cend() ? nullptr : &*it;
}

bool ActionManifestTree::containsAction(const QString& actionId) const
{
    return find(actionId) != nullptr;
}

QString ActionManifestTree::actionSvgIcon(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->iconPath : QString();
}

QIcon ActionManifestTree::actionIcon(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? iconOf(action->iconPath) : QIcon();
}

bool ActionManifestTree::isSupportEx(const QString& actionId, bool checkController, const QString& deviceType,
                                     bool ignoreMode) const
{
    const Action* action = find(actionId);
    if (!action)
        return false;
    const QString device = deviceType.isEmpty() ? m_deviceType : deviceType;
    if (!device.isEmpty()) {
        QStringList exclusions;
        QStringList inclusions;
        for (const QString& entry : action->devices)
            (entry.startsWith(QLatin1Char('~')) ? exclusions : inclusions).append(entry);
        if (exclusions.contains(QLatin1Char('~') + device))
            return false;
        if (!inclusions.isEmpty() && !inclusions.contains(device))
            return false;
    }
    if (checkController && !action->controllers.contains(m_controllerType))
        return false;
    if (!ignoreMode) {
        switch (m_mode) {
        case Normal:
            return actionId != kDelayStep;
        case MultiAction:
            return !m_multiUnavailable.contains(actionId);
        case KeyLogic:
            return !m_keyLogicUnavailable.contains(actionId);
        case PopKey:
            return !m_popKeyUnavailable.contains(actionId);
        }
    }
    return true;
}

QJsonArray ActionManifestTree::actionViewParam(const QString& actionId, int form) const
{
    const Action* action = find(actionId);
    return action ? statesInForm(action->states, form) : QJsonArray();
}

QJsonArray ActionManifestTree::statesInForm(const QJsonArray& states, int form)
{
    if (form != 0 && form != 2)
        return states;
    QJsonArray out;
    for (const QJsonValue& value : states) {
        QJsonObject state = value.toObject();
        if (state.contains(QStringLiteral("Icon"))) {
            state.insert(QStringLiteral("IconRel"), QString());
            if (form == 2)
                state.remove(QStringLiteral("Icon"));
        }
        state.remove(QStringLiteral("MultiActionImage"));
        out.append(state);
    }
    return out;
}

QJsonArray ActionManifestTree::actionTranslatedStates(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->translatedStates : QJsonArray();
}

bool ActionManifestTree::isSystemAction(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action && action->plugin->system;
}

QString ActionManifestTree::pluginPath(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->plugin->folder : QString();
}

QString ActionManifestTree::actionName(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->name : QString();
}

QString ActionManifestTree::actionGroup(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->plugin->name : QString();
}

QStringList ActionManifestTree::actionType(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->controllers : QStringList();
}

QString ActionManifestTree::uiPath(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->inspectorPath : QString();
}

bool ActionManifestTree::isLinkTitle(const QString& actionId) const
{
    const Action* action = find(actionId);
    return action ? action->linkedTitle : true;
}

QJsonObject ActionManifestTree::pluginInfo(const QString& actionId) const
{
    const Action* action = find(actionId);
    if (!action)
        return {};
    const Plugin& plugin = *action->plugin;
    return QJsonObject{{QStringLiteral("Name"), plugin.name},
                       {QStringLiteral("UUID"), plugin.uuid.isEmpty() ? plugin.folderName : plugin.uuid},
                       {QStringLiteral("Version"), plugin.version}};
}

bool ActionManifestTree::isActionSupportedInMultiActions(const QString& actionId) const
{
    return !m_multiUnavailable.contains(actionId);
}

bool ActionManifestTree::isActionSupportedInKeyLogicActions(const QString& actionId) const
{
    return !m_keyLogicUnavailable.contains(actionId);
}

bool ActionManifestTree::isActionSupportedInPopKeyActions(const QString& actionId) const
{
    return !m_popKeyUnavailable.contains(actionId);
}

QStringList ActionManifestTree::multiUnavailableActions() const
{
    return QStringList(m_multiUnavailable.cbegin(), m_multiUnavailable.cend());
}
