/*
 * Forwards lookups by action UUID to one registered catalogue, after first answering the few for
 * which the small-window action has fixed values. The methods test hasTree() before they touch the
 * catalogue, because the QPointer turns null when the catalogue is destroyed; lookups are
 * therefore legal before registration and after destruction. getActionInfo, getActionJsonObject
 * and getIconPath build their results from the other lookups and so inherit their defaults.
 */
#include "pluginactionparameter.h"

#include "../itembeancommonutils.h"
#include "controlservices.h"

namespace {
const QString kMultimedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");

bool isSmallWindow(const QString& actionUuid)
{
    return actionUuid == ItemBeanActionIds::SmallWindow;
}
} // namespace

// The two lists are parallel: position n of the hotkeys belongs to position n of the icon names.
// getIconPath relies on this, so an entry added to one list needs its partner in the other. The
// getters hand out both lists as mutable references, which puts the same duty on their callers.
PluginActionParameter::PluginActionParameter()
    // The media-key names are spelled as the stored actions spell them ("Volumn").
    : m_mediaHotkeys{QStringLiteral("Prev_Track"), QStringLiteral("Play_Pause"), QStringLiteral("Next_Track"),
                     QStringLiteral("Stop"),       QStringLiteral("Volumn_Mute"), QStringLiteral("Volumn_Up"),
                     QStringLiteral("Volumn_Down")},
      m_mediaIconNames{QStringLiteral("btn_media_prev_track"), QStringLiteral("btn_media_play_pause"),
                       QStringLiteral("btn_media_next_track"), QStringLiteral("btn_media_stop"),
                       QStringLiteral("btn_media_mute"),       QStringLiteral("btn_media_volume_up"),
                       QStringLiteral("btn_media_volume_down")}
{
}

PluginActionParameter* PluginActionParameter::instance()
{
    // Built on the first call, with initialisation the language makes thread-safe; the lookups
    // themselves take no lock.
    static PluginActionParameter facade;
    return &facade;
}

void PluginActionParameter::setActionTree(PluginActionTree* tree)
{
    // The tree is held without ownership, and null is accepted and brings back the defaults. The
    // hooks below capture nothing and go through instance(), so they stay valid when the catalogue
    // is replaced or destroyed.
    m_tree = tree;
    // The key records ask the catalogue through their own hook; answer it from here.
    ControlServices::setCatalog([](const QString& id) { return PluginActionParameter::instance()->contains(id); },
                                [](const QString& id) { return PluginActionParameter::instance()->getActionSvgIcon(id); });
}

bool PluginActionParameter::contains(const QString& actionUuid) const
{
    // Answered before the catalogue is asked, so the small-window action counts as present even
    // when none is registered.
    if (isSmallWindow(actionUuid))
        return true;
    return hasTree() && m_tree->containsAction(actionUuid);
}

bool PluginActionParameter::isLinkTitle(const QString& actionUuid) const
{
    // An unknown action is linked by the catalogue's own default, yet with no catalogue at all the
    // answer is false.
    return hasTree() && m_tree->isLinkTitle(actionUuid);
}

QStringList PluginActionParameter::getActionType(const QString& actionUuid) const
{
    return hasTree() ? m_tree->actionType(actionUuid) : QStringList();
}

QString PluginActionParameter::getActionGroup(const QString& actionUuid) const
{
    if (isSmallWindow(actionUuid))
        return QObject::tr("视窗");
    return hasTree() ? m_tree->actionGroup(actionUuid) : QString();
}

QString PluginActionParameter::getActionName(const QString& actionUuid) const
{
    if (isSmallWindow(actionUuid))
        return QObject::tr("背景设置");
    return hasTree() ? m_tree->actionName(actionUuid) : QString();
}

QJsonArray PluginActionParameter::getActionViewParam(const QString& actionUuid, int form) const
{
    // One state with an empty icon, the same for every form, so state 0 exists for this action
    // even without a catalogue.
    if (isSmallWindow(actionUuid))
        return QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}}};
    return hasTree() ? m_tree->actionViewParam(actionUuid, form) : QJsonArray();
}

QJsonArray PluginActionParameter::getActionTranslatedStates(const QString& actionUuid) const
{
    return hasTree() ? m_tree->actionTranslatedStates(actionUuid) : QJsonArray();
}

QJsonObject PluginActionParameter::getActionActionParam(const QString& actionUuid) const
{
    if (isSmallWindow(actionUuid))
        return QJsonObject{{QStringLiteral("SmallViewMode"), 1}};
    return hasTree() ? m_tree->actionActionParam(actionUuid) : QJsonObject();
}

QIcon PluginActionParameter::getActionIcon(const QString& actionUuid) const
{
    return hasTree() ? m_tree->actionIcon(actionUuid) : QIcon();
}

QString PluginActionParameter::getActionSvgIcon(const QString& actionUuid) const
{
    return hasTree() ? m_tree->actionSvgIcon(actionUuid) : QString();
}

bool PluginActionParameter::isSystemAction(const QString& actionUuid) const
{
    return hasTree() && m_tree->isSystemAction(actionUuid);
}

QString PluginActionParameter::getUiPath(const QString& actionUuid) const
{
    return hasTree() ? m_tree->uiPath(actionUuid) : QString();
}

QStringList PluginActionParameter::GetMultiUnavailableActions() const
{
    return hasTree() ? m_tree->multiUnavailableActions() : QStringList();
}

bool PluginActionParameter::isActionSupportedInMultiActions(const QString& actionUuid) const
{
    // Without a catalogue nothing is known to be forbidden, so the three container tests fall back
    // to true, where the other yes-or-no lookups fall back to false.
    return !hasTree() || m_tree->isActionSupportedInMultiActions(actionUuid);
}

bool PluginActionParameter::isActionSupportedInKeyLogicActions(const QString& actionUuid) const
{
    return !hasTree() || m_tree->isActionSupportedInKeyLogicActions(actionUuid);
}

bool PluginActionParameter::isActionSupportedInPopKeyActions(const QString& actionUuid) const
{
    return !hasTree() || m_tree->isActionSupportedInPopKeyActions(actionUuid);
}

QJsonObject PluginActionParameter::getActionInfo(const QString& actionUuid) const
{
    // Asks the catalogue and not contains(), so the small-window action gets an empty object here
    // unless the catalogue lists it. getActionJsonObject has no such test and fills a record for
    // it.
    if (!hasTree() || !m_tree->containsAction(actionUuid))
        return {};
    return QJsonObject{{QStringLiteral("Name"), getActionName(actionUuid)},
                       {QStringLiteral("LinkedTitle"), isLinkTitle(actionUuid)},
                       {QStringLiteral("ActionParam"), getActionActionParam(actionUuid)},
                       {QStringLiteral("ViewParam"), getActionViewParam(actionUuid, 0)},
                       {QStringLiteral("Controllers"), QJsonArray::fromStringList(getActionType(actionUuid))}};
}

QString PluginActionParameter::getIconPath(const QString& actionUuid, int state, const QString& mediaKey) const
{
    const QJsonArray states = getActionViewParam(actionUuid, 1);
    // A state past the end gives an empty path even when a media key is passed. A negative state
    // goes on with an empty path that only a media key can fill: with two states, 2 returns here
    // and -1 continues.
    if (state >= states.size())
        return {};
    QString path = state < 0 ? QString() : states.at(state).toObject().value(QStringLiteral("Icon")).toString();
    // For the multimedia action a known media key outranks the state's icon: "Volumn_Up" is at
    // index 5, so the path becomes the plug-in folder plus "Images/btn_media_volume_up.png". An
    // unknown key gives index -1 and keeps the state's icon. No slash is inserted, because the
    // folder already ends in one.
    if (actionUuid == kMultimedia) {
        const int index = m_mediaHotkeys.indexOf(mediaKey);
        if (index >= 0)
            path = getPluginPath(actionUuid) + QStringLiteral("Images/") + m_mediaIconNames.at(index)
                + QStringLiteral(".png");
    }
    return path;
}

QString PluginActionParameter::getPluginPath(const QString& actionUuid) const
{
    return hasTree() ? m_tree->pluginPath(actionUuid) : QString();
}

bool PluginActionParameter::isSupportForAction(const QString& actionUuid, const QString& deviceType) const
{
    // Without a catalogue no action is supported, the small-window action included, although
    // contains() accepts that one.
    return hasTree() && m_tree->isSupportEx(actionUuid, true, deviceType, false);
}

bool PluginActionParameter::isSupportForDevice(const QString& actionUuid, const QString& deviceType,
                                               bool skipMode) const
{
    return hasTree() && m_tree->isSupportEx(actionUuid, false, deviceType, skipMode);
}

QJsonObject PluginActionParameter::getPluginInfo(const QString& actionUuid) const
{
    return hasTree() ? m_tree->pluginInfo(actionUuid) : QJsonObject();
}

QJsonObject PluginActionParameter::getActionJsonObject(const QString& actionUuid, const QString& actionId)
{
    // An action the catalogue does not hold still gets all seven keys, filled with default values,
    // so a filled record is no proof that the action exists.
    return QJsonObject{{QStringLiteral("ActionID"), actionId},
                       {QStringLiteral("Action"), actionUuid},
                       {QStringLiteral("Name"), getActionName(actionUuid)},
                       {QStringLiteral("ActionParam"), getActionActionParam(actionUuid)},
                       {QStringLiteral("ViewParam"), getActionViewParam(actionUuid, 0)},
                       {QStringLiteral("LinkedTitle"), isLinkTitle(actionUuid)},
                       {QStringLiteral("Plugin"), getPluginInfo(actionUuid)}};
}
