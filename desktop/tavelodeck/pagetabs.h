#pragma once

#include "defaultprofileimports.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;
class TaveloDeck;
struct DeviceInfo;
struct ProfileInfo;

// The page tabs of the current profile and the profiles made for a device: the tab bar's set-up
// and width, pages made, copied, moved and deleted from it, the profile menu with its new
// profiles, and the default profile set a new device ships with.
class PageTabs : public QObject
{
public:
    explicit PageTabs(TaveloDeck *window);

    // Sets up the page tab bar the dispatch made and places its row under the board.
    void initPageTabBar();
    // Builds the profile menu and wires the default-profile imports to the window.
    void initProfileCreation();
    // No default-profile import starts from now on; waits for those under way.
    void shutdown();

    // Sets the bar's fixed width to the sum of its tabs' widths.
    void updateTabBarWidth();
    // Tells the plug-ins (plug-in id -> action records) that these actions are gone.
    void clearAction(const QHash<QString, QList<QJsonObject>> &actions);
    // A new last page of the current profile, with the keys that lead to it.
    void AddPage();
    void onTabMoved(int fromIndex, int toIndex);
    // Page tab menu commands; the triggering action's data is the tab index.
    void OnCopyPage();
    void OnDeletePage();

    // The device's shipped default profile set, imported on the thread pool (none for the
    // stand-in deck), or on the calling thread (DefaultProfileImports).
    void scheduleDefaultProfileImport(const DeviceInfo &info);
    bool importProfileExForCurrentDevice(const QString &type, const QString &serial);
    QMenu *profileMenu() const { return m_profileMenu; }
    QActionGroup *profileActionGroup() const { return m_profileActionGroup; }

    void AddProfile(const QString &profileName);
    void OnAddProfile();
    void OnEditProfile();
    void updateProfileList(const ProfileInfo &info);

private:
    void placePageRow();

    TaveloDeck *m_window = nullptr;
    QToolButton *m_profileTool = nullptr;  // the form's "profile_tool"
    QMenu *m_profileMenu = nullptr;
    QAction *m_profileMenuSeparator = nullptr;
    QActionGroup *m_profileActionGroup = nullptr;
    DefaultProfileImports m_defaultImports;
};
