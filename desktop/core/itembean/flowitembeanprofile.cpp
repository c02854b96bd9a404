#include "flowitembeanprofile.h"
#include "itembeankeys.h"

#include "itembeanprofilemanager.h"

namespace {
}

QJsonArray normalizePopKeyActions(const QJsonArray& actions)
{
    QJsonArray out;
    for (int i = 0; i < 8; ++i)
        out.append(i < actions.size() && actions.at(i).isObject() ? actions.at(i).toObject() : QJsonObject());
    return out;
}

QJsonObject removeMultiActionImageFromActionJson(QJsonObject record)
{
    if (record.contains(QStringLiteral("ViewParam"))) {
        record.insert(QStringLiteral("ViewParam"), ItemBeanProfile::removeMultiActionImageFromViewParam(
                                                       record.value(QStringLiteral("ViewParam")).toArray()));
    }
    return record;
}

FlowItemBeanProfile::FlowItemBeanProfile()
    : ItemBeanProfile()
{
}

FlowItemBeanProfile::FlowItemBeanProfile(QObject* parent)
    : ItemBeanProfile(parent)
{
}

FlowItemBeanProfile::FlowItemBeanProfile(const FlowItemBeanProfile& other)
    : ItemBeanProfile(other)
{
}

FlowItemBeanProfile& FlowItemBeanProfile::operator=(const FlowItemBeanProfile& other)
{
    if (this == &other)
        return *this;
    ItemBeanProfile::operator=(other);
    m_flowIndex = other.m_flowIndex;
    m_flowPage = other.m_flowPage;
    m_parentProfile = other.m_parentProfile;
    return *this;
}

FlowItemBeanProfile::~FlowItemBeanProfile()
{
    // Flush a pending debounced write while this is still a child, so it reaches the container.
    if (takePendingSave())
        FlowItemBeanProfile::updateProfileToLocalFile();
    m_parentProfile.reset();
}

bool FlowItemBeanProfile::isExecutableMultiFlowProfile() const
{
    return m_parentProfile && m_parentProfile->isMultiAction();
}

bool FlowItemBeanProfile::isKeyLogicFlowProfile() const
{
    return m_parentProfile && m_parentProfile->isKeyLogicAction();
}

bool FlowItemBeanProfile::isPopKeyFlowProfile() const
{
    return m_parentProfile && m_parentProfile->isPopKeyAction();
}

bool FlowItemBeanProfile::needsFullEditorUi() const
{
    return m_parentProfile && (m_parentProfile->isKeyLogicAction() || m_parentProfile->isPopKeyAction());
}

QString FlowItemBeanProfile::getKey() const
{
    if (m_parentProfile && m_parentProfile->isMultiActionForROUTIN2())
        return itemBeanRoutine2ChildKey(m_parentProfile->getKey(), m_flowPage, m_flowIndex);
    if (m_parentProfile && m_parentProfile->isFlowItemBean())
        return QStringLiteral("%1_%2").arg(m_parentProfile->getKey()).arg(m_flowIndex);
    return QStringLiteral("%1_%2_%3").arg(m_column).arg(m_row).arg(m_flowIndex);
}

bool FlowItemBeanProfile::updateToActionArray(QJsonArray& list)
{
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject element = list.at(i).toObject();
        if (list.at(i).isObject() && element.value(QStringLiteral("ActionID")).toString() == m_actionId) {
            list.replace(i, toActionJson());
            return true;
        }
    }
    return false;
}

void FlowItemBeanProfile::updateFlowProfile()
{
    ItemBeanProfile* parent = m_parentProfile.data();
    if (!parent)
        return;
    if (parent->isKeyLogicAction() || parent->isPopKeyAction()) {
        if (m_flowIndex < 0)
            return;
        QJsonArray list = parent->m_actionParam.value(kActions).toArray();
        while (list.size() <= m_flowIndex)
            list.append(QJsonObject());
        list.replace(m_flowIndex, m_actionUuid.isEmpty() ? QJsonObject() : toActionJson());
        if (parent->isPopKeyAction())
            list = normalizePopKeyActions(list);
        parent->m_actionParam.insert(kActions, list);
        return;
    }
    if (parent->isMultiActionForROUTIN2()) {
        QJsonArray list = parent->m_actionParam.value(kActions).toArray();
        if (m_flowPage < 0 || m_flowPage >= list.size())
            return;
        QJsonArray inner = list.at(m_flowPage).toArray();
        if (updateToActionArray(inner)) {
            list.replace(m_flowPage, inner);
            parent->m_actionParam.insert(kActions, list);
        }
        return;
    }
    if (parent->isMultiActionForSingle()) {
        QJsonArray list = parent->m_actionParam.value(kActions).toArray();
        if (updateToActionArray(list))
            parent->m_actionParam.insert(kActions, list);
    }
}

void FlowItemBeanProfile::updateProfileToLocalFile()
{
    if (!m_parentProfile)
        return;
    updateFlowProfile();
    m_parentProfile->updateProfileToLocalFile();
}

void FlowItemBeanProfile::detachFromContainer()
{
    // Children of routine, random and routine2 lists are found by their id; once cleared they
    // could no longer be found, and the container would keep the old record for ever.
    ItemBeanProfile* parent = m_parentProfile.data();
    if (!parent || m_actionId.isEmpty())
        return;
    auto removeById = [this](QJsonArray& list) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).isObject()
                && list.at(i).toObject().value(QStringLiteral("ActionID")).toString() == m_actionId) {
                list.removeAt(i);
                return true;
            }
        }
        return false;
    };
    QJsonArray list = parent->m_actionParam.value(kActions).toArray();
    bool removed = false;
    if (parent->isMultiActionForSingle()) {
        removed = removeById(list);
    } else if (parent->isMultiActionForROUTIN2() && m_flowPage >= 0 && m_flowPage < list.size()) {
        QJsonArray inner = list.at(m_flowPage).toArray();
        removed = removeById(inner);
        if (removed)
            list.replace(m_flowPage, inner);
    }
    if (!removed)
        return;
    parent->m_actionParam.insert(kActions, list);
    ItemBeanProfileManager::instance()->markFlowCacheDirty(parent);
}
