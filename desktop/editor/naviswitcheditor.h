#pragma once

#include "baseeditor.h"

#include <QList>
#include <QString>

#include <utility>

class QComboBox;
class QLabel;

// Editor of the action that switches the device to another of its profiles, chosen from the
// device's (profile name, profile uuid) pairs. The target is stored as the name and the uuid; the
// uuid is what finds it again.
class NaviSwitchEditor : public BaseEditor
{
    Q_OBJECT
public:
    using Profiles = QList<std::pair<QString, QString>>;
    explicit NaviSwitchEditor(const Profiles& profiles, QWidget* parent = nullptr);

    void UpdateInfos() override;
    int AlignTitleWidth(int width) override;

    Profiles profiles() const { return m_profiles; }
    // The uuid of the selected entry; empty when none is selected.
    QString currentProfileId() const;
    QString getProfileUuid(const QString& name) const;
    QString getProfileName(const QString& uuid) const;

public slots:
    // Stores the selected entry when it has this name, else the first entry of that name.
    void OnCurrentProfile(QString name);
    void rename(QString oldName, QString newName);
    void updateProfiles(QList<std::pair<QString, QString>> profiles);
    void removeProfiles(QList<QString> names);

private:
    void fillList();
    int indexOfUuid(const QString& uuid) const;
    void onCurrentIndexChanged(int index);
    void storeTarget(const QString& name, const QString& uuid);

    Profiles m_profiles;
    QLabel* m_label = nullptr;
    QComboBox* m_pageTo = nullptr;
};
