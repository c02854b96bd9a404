/*
 * Forwards each call of the preset-panel interface unchanged to one ProfileWidget, so the preset
 * tab can drive the profile list through SettingsPresetPanel alone. The widget is created in the
 * constructor and m_panel is not assigned again in this code, which is why the forwards use it
 * without a null check.
 */
#include "profilewidgetpresetpanel.h"

#include "profilewidget.h"

ProfileWidgetPresetPanel::ProfileWidgetPresetPanel(QWidget *parent) : m_panel(new ProfileWidget(parent)) {}

QWidget *ProfileWidgetPresetPanel::widget() { return m_panel; }

void ProfileWidgetPresetPanel::setCurrentDevice(const QString &displayName, const QString &deviceId)
{
    m_panel->setCurrentDevice(displayName, deviceId);
}

void ProfileWidgetPresetPanel::updateProfiles(const QString &deviceId) { m_panel->updateProfiles(deviceId); }

void ProfileWidgetPresetPanel::addProfile(const ProfileInfo &info) { m_panel->addProfile(info); }

void ProfileWidgetPresetPanel::addProfiles(const QList<ProfileInfo> &infos) { m_panel->addProfiles(infos); }

void ProfileWidgetPresetPanel::renameProfile(const QString &deviceId, const QString &oldName, const QString &newName)
{
    m_panel->renameProfile(deviceId, oldName, newName);
}

void ProfileWidgetPresetPanel::removeProfile(const QString &deviceId, const QList<QString> &names)
{
    m_panel->removeProfile(deviceId, names);
}
