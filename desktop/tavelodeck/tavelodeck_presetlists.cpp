// The profile lists of the settings as dispatch's preset lists: the preferences dialog's list and
// the settings window's preset page follow every profile the store adds, renames or removes while
// the program runs, as the window's own profile strip does.
#include "tavelodeck.h"

#include <profilemanager.h>
#include <profilewidget.h>
#include <settingdialog.h>
#include <settingdialogform.h>
#include <settingscontroller.h>

#include <functional>

namespace {

// The preferences dialog's profile list, made with the window.
class PreferencesPresetList : public DispatchProfileList
{
public:
    explicit PreferencesPresetList(std::function<SettingDialog *()> dialog) : m_dialog(std::move(dialog)) {}

    void addProfile(const ProfileInfo &info, bool) override
    {
        if (ProfileWidget *list = panel())
            list->addProfile(info);
    }
    void addProfiles(const QList<ProfileInfo> &infos) override
    {
        if (ProfileWidget *list = panel())
            list->addProfiles(infos);
    }
    void renameProfile(const QString &sn, const QString &before, const QString &after) override
    {
        if (ProfileWidget *list = panel())
            list->renameProfile(sn, before, after);
    }
    void removeProfile(const QString &sn, const QList<QString> &names) override
    {
        if (ProfileWidget *list = panel())
            list->removeProfile(sn, names);
    }
    void updateProfiles(const QString &sn) override
    {
        // The list shows one device; another device's profiles would replace its rows.
        ProfileWidget *list = panel();
        if (list && sn == list->currentDeviceId())
            list->updateProfiles(sn);
    }
    // The settings' lists choose nothing: the window's own strip shows the current profile.
    void setCurrent(const QString &) override {}
    void setCurrentIndex(int) override {}
    int profileCount() const override { return 0; }

private:
    ProfileWidget *panel() const
    {
        SettingDialog *dialog = m_dialog();
        return dialog ? dialog->form().widget_profile : nullptr;
    }

    std::function<SettingDialog *()> m_dialog;
};

// The settings window's preset page, reached through its controller once the window was opened.
class SettingsWindowPresetList : public DispatchProfileList
{
public:
    explicit SettingsWindowPresetList(std::function<SettingsController *()> controller)
        : m_controller(std::move(controller))
    {
    }

    void addProfile(const ProfileInfo &info, bool) override
    {
        if (SettingsController *c = m_controller())
            c->addPresetProfile(info);
    }
    void addProfiles(const QList<ProfileInfo> &infos) override
    {
        if (SettingsController *c = m_controller())
            c->addPresetProfiles(infos);
    }
    void renameProfile(const QString &sn, const QString &before, const QString &after) override
    {
        if (SettingsController *c = m_controller())
            c->renamePresetProfile(sn, before, after);
    }
    void removeProfile(const QString &sn, const QList<QString> &names) override
    {
        if (SettingsController *c = m_controller())
            c->removePresetProfiles(sn, names);
    }
    void updateProfiles(const QString &sn) override
    {
        if (SettingsController *c = m_controller())
            c->updatePresetProfiles(sn);
    }
    void setCurrent(const QString &) override {}
    void setCurrentIndex(int) override {}
    int profileCount() const override { return 0; }

private:
    std::function<SettingsController *()> m_controller;
};

}  // namespace

void TaveloDeck::installPresetLists()
{
    if (!m_presetListPorts.empty())
        return;
    m_presetListPorts.push_back(std::make_unique<PreferencesPresetList>([this] { return m_preferences.existingDialog(); }));
    // A window not opened yet lists the profiles afresh when it is first bound to its device.
    m_presetListPorts.push_back(
        std::make_unique<SettingsWindowPresetList>([this] { return m_settingsHost.existingController(); }));
    for (const std::unique_ptr<DispatchProfileList> &list : m_presetListPorts)
        m_ports.presetLists.append(list.get());
}
