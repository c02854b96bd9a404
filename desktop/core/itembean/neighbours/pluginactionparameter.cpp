#include "pluginactionparameter.h"

#include "../itembeancommonutils.h"
#include "controlservices.h"

namespace {
const QString kMultimedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
}

PluginActionParameter* PluginActionParameter::instance()
{
    static PluginActionParameter facade;
    return &facade;
}

void PluginActionParameter::setActionTree(PluginActionTree* tree)
{
    m_tree = tree;
    // The key records ask the catalogue through their own hook; answer it from here.
    ControlServices::setCatalog([](const QString& id) { return PluginActionParameter::instance()->contains(id); },
                                [](const QString& id) { return PluginActionParameter::instance()->getActionSvgIcon(id); });
}

bool PluginActionParameter::contains(const QString& actionId) const
{
    if (actionId == ItemBeanActionIds::SmallWindow)
        return true;
    return m_tree && m_tree->containsAction(actionId);
}

QString PluginActionParameter::getActionSvgIcon(const QString& actionId) const
{
    return m_tree ? m_tree->actionSvgIcon(actionId) : QString();
}

bool PluginActionParameter::isSupportForDevice(const QString& action, const QString& deviceType, bool flag) const
{
    return m_tree && m_tree->isSupportForDevice(action, deviceType, flag);
}

QString PluginActionParameter::getIconPath(const QString& action, int state, const QString& hotkey) const
{
    if (action == kMultimedia && m_tree) {
        const QString name = m_tree->multimediaIconName(hotkey);
        if (!name.isEmpty())
            return getPluginPath(action) + QStringLiteral("Images/") + name + QStringLiteral(".png");
    }
    const QJsonArray states = getActionViewParam(action, 1);
    if (state < 0 || state >= states.size())
        return {};
    return states.at(state).toObject().value(QStringLiteral("Icon")).toString();
}

QJsonArray PluginActionParameter::getActionViewParam(const QString& action, int flag) const
{
    if (action == ItemBeanActionIds::SmallWindow)
        return QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}}};
    return m_tree ? m_tree->actionViewParam(action, flag) : QJsonArray();
}

QJsonArray PluginActionParameter::getActionTranslatedStates(const QString& action) const
{
    return m_tree ? m_tree->actionTranslatedStates(action) : QJsonArray();
}

bool PluginActionParameter::isSystemAction(const QString& action) const
{
    return m_tree && m_tree->isSystemAction(action);
}

QString PluginActionParameter::getPluginPath(const QString& action) const
{
    return m_tree ? m_tree->pluginPath(action) : QString();
}

QJsonObject PluginActionParameter::getActionActionParam(const QString& actionUuid) const
{
    return m_tree ? m_tree->actionActionParam(actionUuid) : QJsonObject();
}

QString PluginActionParameter::getActionName(const QString& actionUuid) const
{
    return m_tree ? m_tree->actionName(actionUuid) : QString();
}

bool PluginActionParameter::isLinkTitle(const QString& actionUuid) const
{
    return m_tree && m_tree->isLinkTitle(actionUuid);
}

QJsonObject PluginActionParameter::getPluginInfo(const QString& actionUuid) const
{
    return m_tree ? m_tree->pluginInfo(actionUuid) : QJsonObject();
}

QJsonObject PluginActionParameter::getActionJsonObject(const QString& actionUuid) const
{
    return QJsonObject{{QStringLiteral("Action"), actionUuid},
                       {QStringLiteral("ActionParam"), getActionActionParam(actionUuid)},
                       {QStringLiteral("ViewParam"), getActionViewParam(actionUuid, 0)},
                       {QStringLiteral("Name"), getActionName(actionUuid)},
                       {QStringLiteral("LinkedTitle"), isLinkTitle(actionUuid)},
                       {QStringLiteral("Plugin"), getPluginInfo(actionUuid)}};
}

bool PluginActionParameter::isActionSupportedInMultiActions(const QString& actionUuid) const
{
    return m_tree && m_tree->isActionSupportedInMultiActions(actionUuid);
}

bool PluginActionParameter::isActionSupportedInKeyLogicActions(const QString& actionUuid) const
{
    return m_tree && m_tree->isActionSupportedInKeyLogicActions(actionUuid);
}

bool PluginActionParameter::isActionSupportedInPopKeyActions(const QString& actionUuid) const
{
    return m_tree && m_tree->isActionSupportedInPopKeyActions(actionUuid);
}
