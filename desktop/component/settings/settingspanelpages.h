#pragma once

#include "settingspage.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

struct ProfileInfo;

// What the preset page needs of the profile panel it hosts.
class SettingsPresetPanel
{
public:
    virtual ~SettingsPresetPanel() = default;
    virtual QWidget *widget() = 0;
    virtual void setCurrentDevice(const QString &displayName, const QString &deviceId) = 0;
    virtual void updateProfiles(const QString &deviceId) = 0;
    virtual void addProfile(const ProfileInfo &info) = 0;
    virtual void addProfiles(const QList<ProfileInfo> &infos) = 0;
    virtual void renameProfile(const QString &deviceId, const QString &oldName, const QString &newName) = 0;
    virtual void removeProfile(const QString &deviceId, const QList<QString> &names) = 0;
};

// The plug-in tab: hosts the installed-plug-in panel and passes its add and remove requests on.
// The panel is any widget with the signals addPlugin() and removePlugin(QString) and the
// invokable updatePlugin() and refreshDebugLogMode(); the application installs its factory.
class SettingsPluginPage : public SettingsPage
{
    Q_OBJECT

public:
    using PanelFactory = std::function<QWidget *(QWidget *parent)>;
    static void setPanelFactory(PanelFactory factory);

    explicit SettingsPluginPage(QWidget *parent = nullptr);
    QWidget *panel() const { return m_pluginWidget; }
    void refreshPluginList();
    void updateTranslations();

signals:
    void addPluginRequested();
    // The removed plug-in's folder, as an absolute path.
    void removePluginRequested(const QString &path);

private slots:
    void onPanelRemoved(const QString &folder);

private:
    QPointer<QWidget> m_pluginWidget;
};

// The preset tab: hosts the profile panel and keeps it on the bound device; profile changes of
// other devices are not passed on.
class SettingsPresetPage : public SettingsPage
{
    Q_OBJECT

public:
    using PanelFactory = std::function<SettingsPresetPanel *(QWidget *parent)>;
    static void setPanelFactory(PanelFactory factory);

    explicit SettingsPresetPage(QWidget *parent = nullptr);
    ~SettingsPresetPage() override;

    void setDevice(const QString &deviceId);
    QString deviceId() const { return m_deviceId; }
    void refreshProfiles();
    void addProfile(const ProfileInfo &info);
    void addProfiles(const QList<ProfileInfo> &infos);
    void renameProfile(const QString &deviceId, const QString &oldName, const QString &newName);
    void removeProfile(const QString &deviceId, const QList<QString> &names);
    void updateProfiles(const QString &deviceId);

private:
    bool isCurrent(const QString &deviceId) const { return m_profileWidget && deviceId == m_deviceId && !deviceId.isEmpty(); }

    SettingsPresetPanel *m_profileWidget = nullptr;
    QString m_deviceId;
};
