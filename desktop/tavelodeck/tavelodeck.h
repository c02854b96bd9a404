#pragma once

#include <appcontext.h>

#include "dispatchports.h"
#include "profilepresenter.h"

#include <QHash>
#include <QJsonObject>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>

#include <memory>

class CustomTabBar;
class FolderAutoReturnPolicy;
class ItemBeanProfile;
class QFrame;
class QMenu;
class QAction;

// The main window. It lives in the tray when closed; a second start of the application shows it.
class TaveloDeck : public QMainWindow, public AppContext::AppStringCollection
{
    Q_OBJECT
public:
    explicit TaveloDeck(QWidget *parent = nullptr);
    ~TaveloDeck() override;

    // Lock and wake reasons as the screen monitor reports them (1 will sleep, 2 powered on,
    // 4 screen locked, 8 screen unlocked), ORed together until the screen is back.
    int screenStateBits() const { return m_screenStateBits; }
    bool isScreenLocked() const { return m_screenLocked; }
    bool isSystemSleeping() const { return m_systemSleeping; }

public slots:
    void onMessageReceived(const QString &message);
    void handleScreenLocked(int reason);
    void handleScreenUnlocked(int reason);

signals:
    void screenLocked(int reason);
    void screenUnlocked(int reason);

protected:
    void closeEvent(QCloseEvent *event) override;

    // ---- Key dispatch, folders, page loading and switching ----
    // (tavelodeck_dispatch.cpp, tavelodeck_pages.cpp, tavelodeck_switching.cpp)
public:
    // The subsystems around the window that dispatch reaches; the pointers are not owned. The
    // window starts with the built-in action engine and nothing else.
    void setDispatchPorts(const TaveloDeckPorts &ports);
    const TaveloDeckPorts &dispatchPorts() const { return m_ports; }
    ProfilePresenter *profilePresenter() const { return m_presenter; }
    CustomTabBar *pageTabBar() const { return m_pageTab; }
    QFrame *pageContainer() const { return m_pageContainer; }
    bool hasFolderAutoReturnPolicy(const QString &sn) const { return m_folderPolicies.contains(sn); }
    QString getSolutionCodeForDeviceEx(const QString &sn) const;
    QJsonObject fillEncoderJson(QSharedPointer<ItemBeanProfile> item, QString iconPath);
    static bool isSupprtActionRing(const QString &solutionCode) { return solutionCode == QLatin1String("02"); }

public slots:
    void OnActionTriggered(QString sn, int row, int column, DeckKeyEvent event);
    void onActionTriggered(QSharedPointer<ItemBeanProfile> item, DeckKeyEvent event);
    void OnActionTriggeredEx(QString action, QJsonObject record, int state, const QString &sn, DeckKeyEvent event);
    void onExecuteActionRequested(const QString &actionId, DeckKeyEvent event);
    void onActionParamChanged(const QString &actionId, const QJsonObject &params, int source);
    void onPlayProgress(const QString &actionId, int position, int duration);
    void onPlayFinished(const QString &actionId);
    void sendExclamationMarkData(const QString &sn, const QString &actionId, const QString &key, int state,
                                 int progress, const QString &beanType);

    void beginFolderAutoReturn(const QSharedPointer<ItemBeanProfile> &item, const DeckKeyEvent &event);
    void completeFolderAutoReturn(const QSharedPointer<ItemBeanProfile> &item, const DeckKeyEvent &event);
    void popFolderAutoReturnLevel(const QString &sn);
    void clearFolderAutoReturnState(const QString &sn);

    void LoadCurrentPage(QString sn);
    void activeCurrentPagePlugins(const QList<QSharedPointer<ItemBeanProfile>> &items);
    void SendCurrentPageZip(const QString &sn, const QList<QSharedPointer<ItemBeanProfile>> &items);
    void SendKeyZip(QSharedPointer<ItemBeanProfile> item);
    void onItemLayoutChanged(QSharedPointer<ItemBeanProfile> item);
    void onProfilePackageReady(const ProfilePackageRequest &request, const ProfilePackageBuildResult &result);
    void handleQ310XKnobActivated(QSharedPointer<ItemBeanProfile> item, bool persistent);
    void handleKnobActivity(const QString &sn, DeckControl control);
    void toggleActionRing(const QString &sn);
    bool checkActionRingGuideShow();

    void OnPageChanged(int index, QString sn = QString());
    void OnProfileChanged(QString profile, QString sn);
    void ProfileChangedForSn(QString profile, QString sn);
    void switchProfile(const QString &sn, const QJsonObject &params, bool isCurrentDevice);
    void AddPage();
    void onAddProfile(const ProfileInfo &info);
    void onAddProfiles(const QList<ProfileInfo> &infos);
    void onRenameProfile(const QString &sn, const QString &before, const QString &after);
    void onRemoveProfile(const QString &sn, const QList<QString> &names);
    void onDeviceProfilesRemovalFinished(const QString &sn, bool success);
    void onUpdateProfile(const QString &sn);
    void onSetCurrentDefaultProfile(const QString &profile, const QString &sn);
    void onPresetPopSwitchRequested(const QString &profile, const QString &sn);
    void ShowPageTabMenu(const QPoint &pos);
    void OnHideActionEditor();

    // Plug-in run-time updates, handed on to the presenter.
    void onItemBeanState(const QString &senderPluginId, const QJsonObject &msg);
    void onItemBeanStateUpdate(const PluginStateUpdate &update);
    void onItemBeanTitle(const PluginTitleUpdate &update);
    void onItemBeanRuntimeIcon(const PluginRuntimeIconUpdate &update);
    void onScriptRuntimeIcon(const PluginActionRef &ref, const QJsonObject &obj);
    void onPluginUnavailable(const PluginUnavailableUpdate &update);

signals:
    void sigEncoderItemSelectedChanged(bool selected);

private:
    void initDispatch();
    QString dataRootPath() const;
    bool isCurrentDevice(const QString &sn) const;
    void navigatePage(const QSharedPointer<ItemBeanProfile> &item, const QString &action);
    void applyPageIndex(const QString &sn, const QString &profile, int target, bool isCurrent);
    void openFolder(const QSharedPointer<ItemBeanProfile> &item);
    void leaveFolder(const QSharedPointer<ItemBeanProfile> &item);
    void rebuildPageTabs(const QString &sn, const QString &profile);
    bool deckTrafficAllowed(const QString &sn);

    TaveloDeckPorts m_ports;
    std::unique_ptr<DispatchActionEngine> m_actionEngine;
    std::unique_ptr<ProfilePresenter::UiHandler> m_uiHandler;
    ProfilePresenter *m_presenter = nullptr;
    QFrame *m_pageContainer = nullptr;
    CustomTabBar *m_pageTab = nullptr;
    QMenu *m_pageTabMenu = nullptr;
    QAction *m_copyPageAction = nullptr;
    QAction *m_deletePageAction = nullptr;
    QMap<QString, std::shared_ptr<FolderAutoReturnPolicy>> m_folderPolicies;
    QStringList m_nameList;
    // ---- end of key dispatch ----

private:
    void setupTranslator();

    int m_screenStateBits = 0;
    bool m_screenLocked = false;
    bool m_systemSleeping = false;
};

Q_DECLARE_METATYPE(TaveloDeck *)
