#include "naviswitcheditor.h"

#include "editorform.h"
#include "itembeanprofile.h"

#include <QComboBox>
#include <QLabel>
#include <QJsonObject>
#include <QSignalBlocker>

NaviSwitchEditor::NaviSwitchEditor(const Profiles& profiles, QWidget* parent)
    : BaseEditor(parent), m_profiles(profiles)
{
    const EditorForm::ListForm form = EditorForm::addListForm(this, QStringLiteral("NaviSwitchEditorClass"),
                                                              QStringLiteral("NaviSwitchEditor"), tr("配置文件："), 1, 6);
    m_label = form.label;
    m_pageTo = form.list;

    fillList();
    // By index, not by text: two profiles may share a name, and the chosen one is the target.
    connect(m_pageTo, &QComboBox::currentIndexChanged, this, &NaviSwitchEditor::onCurrentIndexChanged);
}

void NaviSwitchEditor::fillList()
{
    m_pageTo->clear();
    for (const auto& profile : std::as_const(m_profiles))
        m_pageTo->addItem(profile.first, profile.second);
}

int NaviSwitchEditor::indexOfUuid(const QString& uuid) const
{
    if (uuid.isEmpty())
        return -1;
    for (int i = 0; i < m_pageTo->count(); ++i) {
        if (m_pageTo->itemData(i).toString() == uuid)
            return i;
    }
    return -1;
}

QString NaviSwitchEditor::currentProfileId() const
{
    const int index = m_pageTo->currentIndex();
    return index < 0 ? QString() : m_pageTo->itemData(index).toString();
}

QString NaviSwitchEditor::getProfileUuid(const QString& name) const
{
    for (const auto& profile : m_profiles) {
        if (profile.first == name)
            return profile.second;
    }
    return {};
}

QString NaviSwitchEditor::getProfileName(const QString& uuid) const
{
    for (const auto& profile : m_profiles) {
        if (profile.second == uuid)
            return profile.first;
    }
    return {};
}

void NaviSwitchEditor::storeTarget(const QString& name, const QString& uuid)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    // The whole parameter object is replaced by a copy, so every other key survives.
    QJsonObject params = item->m_actionParam;
    params.insert(QStringLiteral("Profile"), name);
    params.insert(QStringLiteral("ProfileUUID"), uuid);
    item->updateActionParam(params);
}

void NaviSwitchEditor::storeEntry(int index)
{
    storeTarget(m_pageTo->itemText(index), m_pageTo->itemData(index).toString());
}

void NaviSwitchEditor::selectFoundTarget(int index)
{
    m_pageTo->setCurrentIndex(index);
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (item && m_pageTo->itemText(index) != item->m_actionParam.value(QStringLiteral("Profile")).toString())
        storeEntry(index);
}

void NaviSwitchEditor::onCurrentIndexChanged(int index)
{
    if (index < 0)
        return;
    storeEntry(index);
}

void NaviSwitchEditor::OnCurrentProfile(QString name)
{
    int index = m_pageTo->currentIndex();
    if (index < 0 || m_pageTo->itemText(index) != name)
        index = m_pageTo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    storeEntry(index);
}

void NaviSwitchEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    const QString uuid = item->m_actionParam.value(QStringLiteral("ProfileUUID")).toString();
    // Opening writes nothing. A new action starts with the device's first profile when it is
    // placed; a target that is not among the device's profiles (gone, not there yet, or none)
    // stays stored, and the list shows nothing until the user chooses. A profile renamed while
    // the editor was closed is still found by its uuid; the switch goes by the uuid alone.
    const QSignalBlocker blocker(m_pageTo);
    const int index = indexOfUuid(uuid);
    if (index < 0)
        qCInfo(lcEditor) << "switch-profile editor: profile" << uuid
                         << "is not among the device's profiles; the stored target is kept";
    m_pageTo->setCurrentIndex(index);
}

int NaviSwitchEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignColumn(m_label, width);
}

void NaviSwitchEditor::rename(QString oldName, QString newName)
{
    for (auto& profile : m_profiles) {
        if (profile.first == oldName) {
            profile.first = newName;
            break;
        }
    }
    updateProfiles(m_profiles);
}

void NaviSwitchEditor::updateProfiles(QList<std::pair<QString, QString>> profiles)
{
    const QString selected = currentProfileId();
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    // What the list should show: the selected profile, or the stored target while nothing is
    // selected (a target that was missing may have come back).
    const QString target = !selected.isEmpty() || !item
        ? selected
        : item->m_actionParam.value(QStringLiteral("ProfileUUID")).toString();
    m_profiles = profiles;
    const QSignalBlocker blocker(m_pageTo);
    fillList();
    const int index = indexOfUuid(target);
    if (index >= 0) {
        selectFoundTarget(index);
        return;
    }
    if (selected.isEmpty() || m_pageTo->count() == 0) {
        // Nothing was selected, or no profile is left: the stored target is kept.
        m_pageTo->setCurrentIndex(-1);
        return;
    }
    // The selected profile went away: the first remaining one becomes the target.
    m_pageTo->setCurrentIndex(0);
    storeEntry(0);
}

void NaviSwitchEditor::removeProfiles(QList<QString> names)
{
    Profiles kept;
    for (const auto& profile : std::as_const(m_profiles)) {
        if (!names.contains(profile.first))
            kept.append(profile);
    }
    updateProfiles(kept);
}
