/*
 * Declares an adapter that exposes a ProfileWidget through the SettingsPresetPanel interface and
 * keeps no profile data of its own.
 */
#pragma once

#include "settingspanelpages.h"

class ProfileWidget;

// The profile list panel as the preset tab drives it.
class ProfileWidgetPresetPanel : public SettingsPresetPanel
{
public:
    explicit ProfileWidgetPresetPanel(QWidget *parent);

    QWidget *widget() override;
    void setCurrentDevice(const QString &displayName, const QString &deviceId) override;
    void updateProfiles(const QString &deviceId) override;
    void addProfile(const ProfileInfo &info) override;
    void addProfiles(const QList<ProfileInfo> &infos) override;
    void renameProfile(const QString &deviceId, const QString &oldName, const QString &newName) override;
    void removeProfile(const QString &deviceId, const QList<QString> &names) override;

private:
    // Set once by the constructor and handed out by widget(); this class declares no destructor
    // that deletes it.
    ProfileWidget *m_panel = nullptr;
};
