#pragma once
#include "tavelodeck_deviceio.h"
#include "accessorysettingsports.h"
#include "deskclockports.h"
#include "dialogtoast.h"
#include "updatecheckresult.h"


#include <appcontext.h>
#include <deviceinfo.h>
#include <menuitemwidget.h>

#include "dialdeviceport.h"
#include <cliprotocoltypes.h>
#include <settingstypes.h>
#include <QElapsedTimer>
#include "deviceviewports.h"
#include "dispatchports.h"
#include "dispatchrecordcache.h"
#include "baseeditor.h"
#include "editorports.h"
#include "profilepresenter.h"
#include "mainwindowform.h"
#include "agentsessionqueue.h"
#include "agentsync.h"
#include "logupload.h"
#include "interfacelanguage.h"
#include "deckpageledger.h"
#include "deckreports.h"
#include "updatechecks.h"
#include "localdialfirmware.h"
#include "updateservice.h"
#include "devicemenu.h"
#include "longpresskeys.h"
#include "statusscreen.h"
#include "startupmigration.h"
#include "pagetabs.h"
#include "windowguides.h"
#include "accessoryplaymenus.h"
#include "deskclockfirmwareupdate.h"
#include "accountmenu.h"
#include "exploremenu.h"
#include "adddeviceentries.h"
#include "accessoryota.h"
#include "accessorylink.h"
#include "deskclockwatch.h"
#include "windoweditors.h"
#include "deskclocklink.h"
#include "settingswindowhost.h"
#include "windowdevicelist.h"
#include "accessoryparams.h"
#include "windowplugins.h"
#include "windowcatalogue.h"
#include "windowpreferences.h"

#include <httpdoor.h>
#include <replyfailure.h>

#include <QHash>
#include <QJsonObject>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QUrl>
#include <QSharedPointer>
#include <QSet>

#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CustomTabBar;
class DeckBoard;
class DeckBoardPort;
class PopKeyRuntimeController;
class ActionRingWindow;
class FolderAutoReturnPolicy;
class ItemBeanProfile;
class QFrame;
class QMenu;
class QAction;
class QNetworkAccessManager;
class QActionGroup;
class QLabel;
class DesktopToastManager;
class ProfileSwitchPipeline;
class ProfilePackageCache;
class PluginUpdateChecker;
class IconlibManager;
class ToastDialogImpl;

// The main window. It lives in the tray when closed; a second start of the application shows it.
class SettingDialog;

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

    // The rest of the start-up, in the order the application runs it right after construction:
    // the plug-in runtimes and the installer, plug-in notices, the user's plug-ins, the
    // accessories, and last the deck link and, with --agent-hook, the command-line bridge. Decks
    // and accessories that report in find every plug-in loaded. Runs once.
    void startUp();
    // Starts the deck link on the device-manager thread; once only. startUp runs it last.
    void startDeckLink();
    // The objects the window wires itself to, by the names their signals are listed under
    // ("SettingDialog", "PluginManager", "multi_0", ...); null for a name it does not know.
    QObject *wiringPeer(const QString &name) const;

    // The data folders of the start-up: "Images/", "SendZip", "Version/hw_bin" and "Version/js"
    // below the data root exist, and "Version/sw_app" is emptied.
    static void prepareDataFolders(const QString &dataRoot);
    // Creates the folder with its parents; false, with a warning, when it cannot be made.
    static bool CreateImageFolder(const QString &path);
    // Empties the folder of downloaded application installers, which then exists and is empty.
    static void ClearSoftwareUpdatePackageFolder(const QString &path);

public slots:
    void onMessageReceived(const QString &message);
    void handleScreenLocked(int reason);
    void handleScreenUnlocked(int reason);

signals:
    void screenLocked(int reason);
    void screenUnlocked(int reason);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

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
    // Names the folder open on the shown deck above its board; hidden on a page.
    QLabel *folderTitleLabel() const { return m_folderTitle; }
    void setFolderTitleLabel(QLabel *label) { m_folderTitle = label; }
    // The page tab menu's copy and delete entries; their data is the tab index.
    QAction *copyPageAction() const { return m_copyPageAction; }
    QAction *deletePageAction() const { return m_deletePageAction; }
    bool isCurrentDevice(const QString &sn) const;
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
    // LoadCurrentPage, with `beforeShow` run just before the window shows the new page. The
    // page's package goes to the deck first; what the window does for the page (editors, board,
    // plug-in activation, status screen) follows once the package has been handed to the send
    // queue, or at once when no package is sent.
    void loadPage(const QString &sn, std::function<void()> beforeShow);
    void runPageFollowUp(const QString &sn, quint64 request);
    void activeCurrentPagePlugins(const QList<QSharedPointer<ItemBeanProfile>> &items);
    void SendCurrentPageZip(const QString &sn, const QList<QSharedPointer<ItemBeanProfile>> &items);
    void SendKeyZip(QSharedPointer<ItemBeanProfile> item);
    void onItemLayoutChanged(QSharedPointer<ItemBeanProfile> item);
    void onProfilePackageReady(const ProfilePackageRequest &request, const ProfilePackageBuildResult &result);
    // persistent: the knob is selected in the editor, and the knob page stays until
    // endKnobEditing; otherwise a knob of the deck shows it for a while.
    void handleQ310XKnobActivated(QSharedPointer<ItemBeanProfile> item, bool persistent);
    // The status screens held on the knob page for an edited knob get their modes back, in the
    // window and on the decks: onlySn's alone when it is given, every one but keptSn's when that is.
    void endKnobEditing(const QString &onlySn = QString(), const QString &keptSn = QString());
    void handleKnobActivity(const QString &sn, DeckControl control);
    void toggleActionRing(const QString &sn);
    bool checkActionRingGuideShow();

    void OnPageChanged(int index, QString sn = QString());
    void OnProfileChanged(QString profile, QString sn);
    void ProfileChangedForSn(QString profile, QString sn);
    void switchProfile(const QString &sn, const QJsonObject &params, bool isCurrentDevice);
    void onAddProfile(const ProfileInfo &info);
    void onAddProfiles(const QList<ProfileInfo> &infos);
    void onRenameProfile(const QString &sn, const QString &before, const QString &after);
    void onRemoveProfile(const QString &sn, const QList<QString> &names);
    void onDeviceProfilesRemovalFinished(const QString &sn, bool success);
    void onUpdateProfile(const QString &sn);
    // Tells the user that an imported profile entered the store with its first pages only.
    void onProfilePagesLimited(const QString &sn, const QString &profile, int pagesFound);
    // Tells the user, in a notice that holds nothing up, that a stored profile shows its first
    // pages only and keeps the others.
    void onProfilePagesHeld(const QString &sn, const QString &profile, int pagesFound);
    void onSetCurrentDefaultProfile(const QString &profile, const QString &sn);
    void onPresetPopSwitchRequested(const QString &profile, const QString &sn);
    void ShowPageTabMenu(const QPoint &pos);

private:
    void initDispatch();
    QString dataRootPath() const;
    void navigatePage(const QSharedPointer<ItemBeanProfile> &item, const QString &action);
    void applyPageIndex(const QString &sn, const QString &profile, int target, bool isCurrent);
    void openFolder(const QSharedPointer<ItemBeanProfile> &item);
    void leaveFolder(const QSharedPointer<ItemBeanProfile> &item);
    // The folder title of the shown deck after its open folders changed.
    void showFolderTrail(const QString &sn);
    void rebuildPageTabs(const QString &sn, const QString &profile);
    bool deckTrafficAllowed(const QString &sn);

    TaveloDeckPorts m_ports;
    std::unique_ptr<DispatchActionEngine> m_actionEngine;
    std::unique_ptr<ProfilePresenter::UiHandler> m_uiHandler;
    ProfilePresenter *m_presenter = nullptr;
    QFrame *m_pageContainer = nullptr;
    QLabel *m_folderTitle = nullptr;
    // Per deck, the titles of the folders open on it, outermost first.
    QHash<QString, QStringList> m_folderTrail;
    CustomTabBar *m_pageTab = nullptr;
    QMenu *m_pageTabMenu = nullptr;
    QAction *m_copyPageAction = nullptr;
    QAction *m_deletePageAction = nullptr;
    QMap<QString, std::shared_ptr<FolderAutoReturnPolicy>> m_folderPolicies;
    // The key held down at each place of each deck ("sn/column_row"): its release goes to it,
    // even when the press moved the deck to another page.
    QHash<QString, QSharedPointer<ItemBeanProfile>> m_pressedKeys;
    QStringList m_nameList;
    DispatchRecordCache m_recordCache;
    // ---- end of key dispatch ----

private:
    // Application-wide Close and Command+M shortcuts of the window.
    void initWindowShortcuts();
    // Connections between the window and its neighbours that no other set-up step makes.
    void connectWindowSignals();

    int m_screenStateBits = 0;
    bool m_screenLocked = false;
    bool m_systemSleeping = false;

    // ===== Device connection and I/O (tavelodeck_deviceio.cpp, tavelodeck_statusscreen.cpp,
    // tavelodeck_power.cpp, tavelodeck_packages.cpp) =====
    // Key frames leave this half through sigDeckKeyEvent (and the status key of a ring-enabled
    // deck through sigActionRingToggleRequested); key dispatch connects to them. Built packages
    // come back through packageScheduler()'s packageReady, which the page half accepts and hands
    // to SendDataToDeck.
public:
    // Link of a device as its menu row shows it.
    enum ConnectionType { ConnectionNone = 0, ConnectionUsb = 1, ConnectionBluetooth = 2, ConnectionWifi = 3 };

    // Ordinary deck traffic goes only while neither the screen lock nor system sleep holds it.
    bool canProceed() const { return !m_screenLocked && !m_systemSleeping; }

    // The open decks, by the lower-case serial the HID device manager reports.
    bool isRunning(const QString &serial) const;
    QSharedPointer<HIDDevice> GetDeckHidCtrlForSn(const QString &serial) const;
    bool bHasDevice() const { return !m_hidDevices.isEmpty(); }
    QMap<QString, QSharedPointer<HIDDevice>> openDecks() const { return m_hidDevices; }
    HIDDeviceManager *hidDeviceManager() const { return m_hidDeviceManager; }
    static void synchronizeDeviceLists(QMap<QString, QSharedPointer<HIDDevice>> &own,
                                       const QMap<QString, QSharedPointer<HIDDevice>> &snapshot);

    // The device the window shows and its model code.
    QString currentDeviceSerial() const { return mCurrentDeviceSN; }
    QString currentDeviceType() const { return m_currentDeviceType; }
    void setCurrentDevice(const QString &serial, const QString &type)
    {
        mCurrentDeviceSN = serial;
        m_currentDeviceType = type;
    }
    void setCurrentDeviceType(const QString &type) { m_currentDeviceType = type; }
    // Forgets an open deck (its listeners hear deviceDisconnected); false when it was not open.
    bool dropOpenDeck(const QString &serial);
    // The title font sent to a deck: its own stored one, else the keys' default.
    QJsonObject deckTitleFont(const QString &serial) const;
    // Whether some record of the device file has this serial as its UUID (any case).
    bool isExistsCheckDeviceList(const QString &serial) const;

    // Queued way: the frame waits in the send-data queue; dropped while traffic is held back,
    // except the screen-lock and screen-unlock notices (protocols 4 and 5).
    void SendDataToDeck(uint8_t commandCode, uint8_t protocolID, const QString &path, const QString &key,
                        const QString &serial);
    // The same with the payload in memory (a page or key package). True when it was queued;
    // `written` is called on the sender's thread once a page package's frame is out.
    bool SendPackageToDeck(uint8_t commandCode, uint8_t protocolID, const QByteArray &archive, const QString &key,
                           const QString &serial, std::function<void()> written = {});
    // The frame to every open deck of the device file (the serial is not used), in the send queue
    // behind what waits there, as the direct way's gates allow; returns once written, or after a
    // bound. SendSmallWinInfoToDeck for the deck named, or for every device when the serial is
    // empty.
    void Send_Data_Sn(uint8_t commandCode, uint8_t protocolID, const QString &path, const QString &serial);
    void Send_Small_Sn(uint8_t commandCode, uint8_t protocolID, const QString &text, const QString &serial);
    // Direct small-message send: short settings and status texts, written by pool tasks.
    void SendSmallWinInfoToDeck(uint8_t commandCode, uint8_t protocolID, const QString &payload,
                                const QString &serial);

    // Device information of the last deck that answered GETBASE.
    // The model code of a device-information reply, empty when it is no JSON object.
    QString ParsingJson(const QString &json, const QString &serial);
    void setDeviceInfo(const QString &model, const QString &serial);
    // The decks' solution codes, whether their pages may go out, and the last reply's fields.
    const DeckReports &deckReports() const { return m_deckReports; }
    bool isDeckFirmwareUpdateStarted() const { return m_firmwareUpdateStarted; }
    // Model code of a deck serial: its product code looked up, "Q310" when unknown.
    static QString deckModelOfSerial(const QString &serial);
    // Columns of the layout the window shows, by which key positions become rows and columns.
    int layoutColumns() const { return m_layoutColumns; }
    void setLayoutColumns(int columns) { m_layoutColumns = columns; }

    // The decks' status screens and the window's live status figures.
    StatusScreen &statusScreen() { return m_statusScreen; }

    // Page and key packages for the decks.
    void submitProfilePackage(const QString &serial, const QList<QSharedPointer<ItemBeanProfile>> &items,
                              ProfilePackageJobKind kind, const QString &key, int protocolID);
    void SendCurrentPageZip(const QString &serial);
    void SendKeyZipFromCurrentPage(const QString &serial, const QString &key);
    bool acceptProfileZipResult(const QString &serial, const QString &zipPath) const;
    ProfilePackageScheduler *packageScheduler() const { return m_packageScheduler.get(); }
    // The decks' page jobs, held pages, report waits, pages sent and page follow-ups.
    const DeckPageLedger &pageLedger() const { return m_pageLedger; }
    // The deck's newest page package was built before any deck reported itself and refused; its
    // current page goes out again once it reports (sendPageHeldForReport).
    void holdPageUntilReported(const QString &serial);
    void sendPageHeldForReport(const QString &serial);
    // A deck asked for its report is waited for a bounded time: unanswered, it is asked again a
    // bounded number of times, and after the last wait its held page goes out with what is known
    // of the deck. Its report or its going ends the wait.
    void awaitReport(const QString &serial);
    void endReportWait(const QString &serial);

    // The GIF of a key, copied into its own folder under the script-data folder; the two parts
    // name sub-folders and cannot leave that folder. Empty when they would.
    QString combineLocalGifPath(bool copy, const QString &source, const QString &first, const QString &second);

    void updateDeviceStatus(const QString &serial, bool connected, ConnectionType type, bool battery);

    // Leaving: every open deck and accessory is released for the listeners of deviceDisconnected,
    // and every deck of the device file hears APP_EXIT (while the deck-write gates allow it).
    void clearAllForceRelease();
    void SendAppExitData();

public slots:
    // Reason 1 (the system shuts down): SHUTDOWN to every deck, the screen-lock gate lifted for it.
    void onSystemShutDown(int reason);
    void handleDeviceConnected(const QString &serial);
    void handleDeviceDisconnected(const QString &serial);
    void handleError(const QString &message);
    void OnDeckFrameReceived(DeckFrame frame, QString deckserialnumber);
    // Direct way: written at once from the calling thread; never deletes the file.
    void sendToDeckSlot(uint8_t commandCode, uint8_t protocolID, QString strPath, QString strSn);
    void sendToDeckSlot(uint8_t commandCode, uint8_t protocolID, QString strPath);

    void OnSetBrightness(int iVolumn);
    void OnSetSleepTimeDeck(int iVolumn);
    void OnSetScreenPath(QString strPath);
    void OnDefaultFontChanged(QJsonObject fontObj, QString deckserialnumber = QString());
    void OnDefaultFontChangedEx(QJsonObject fontObj, QString deckserialnumber = QString(), bool isUpdateFromDeck = false);

    // Queues a firmware package for a deck (protocol 12).
    void OnSendUpdateBin(QString packagePath, QString serial);

signals:
    void sigDeckKeyEvent(const QString &serial, int row, int column, DeckKeyEvent event);
    void sigActionRingToggleRequested(const QString &serial);
    void deviceDisconnected(QString deviceSn);
    void deviceDisconnected_close_window();
    void SignInstallDeviceToList(QString strType, QString strSn);
    void SignSetShowSmallWindows(int iType);

private:
    void initDeviceIo();
    // Hands key frames, the preset-ring key and built packages to key dispatch and page loading,
    // and gives them this half as their deck link. Runs after both halves are set up.
    void connectDeviceIoToDispatch();
    void InitHIDDeviceManager();
    // Teardown stages of the device link, in the order the destructor runs them.
    void sayGoodbyeToDecks();
    void closeDeckLinks();
    void stopDeviceManagerThread();
    void releaseSendPaths();
    void loadCurrentDevice();
    // The default key-title font the keys start with: the current deck's, or a deck's when the
    // current device draws no key titles (a desk clock); the factory font when none is stored.
    QJsonObject startTitleFont() const;
    void SendShutDown(bool unused);
    void SendScreenData(bool locked);
    void sendBackgroundBrightness();
    void SendUnlockedData();
    void dataMigrationAndInitDeviceProfile(const QString &type, const QString &serial);
    static void writeInBackground(QSharedPointer<HIDDevice> device, uint8_t commandCode, uint8_t protocolID,
                                  const QByteArray &bytes);

    // Deck link.
    QMap<QString, QSharedPointer<HIDDevice>> m_hidDevices;
    QMutex m_hidDevicesMutex;
    HIDDeviceManager *m_hidDeviceManager = nullptr;
    QThread *m_deviceManegerThread = nullptr;
    std::unique_ptr<SendDataQueue> m_sendDataQueue;

    // Shown device.
    QString mCurrentDeviceSN;
    QString m_currentDeviceType;
    int m_layoutColumns = 5;

    // Device information of the last reply.
    DeckReports m_deckReports;
    QString m_localFirmwareVersion;
    QString m_localFirmwareVersionFile;
    QString m_localFirmwarePackage;
    bool m_firmwareUpdateStarted = false;

    StatusScreen m_statusScreen{this};

    // Page packages; the encoder gives a knob's screen layout (none until the page half is there).
    std::unique_ptr<ProfilePackageScheduler> m_packageScheduler;
    std::shared_ptr<ProfilePackageCache> m_packageCache;
    std::function<QJsonObject(QSharedPointer<ItemBeanProfile>, QString)> m_packageEncoder;
    // The decks' page jobs, held pages, report waits, pages sent and page follow-ups.
    DeckPageLedger m_pageLedger;
    void onReportWaitElapsed(const QString &serial);
    // ===== end of device connection and I/O =====

    // ===== Device list, switching and removal (windowdevicelist.cpp) =====
public:
    // The device menu's rows, switching the shown device and removing a device.
    WindowDeviceList &deviceList() { return m_deviceList; }
    const WindowDeviceList &deviceList() const { return m_deviceList; }

private:
    WindowDeviceList m_deviceList{this};
    // ===== end of device list =====

    // ===== Deck firmware and application update checks (tavelodeck_updates.cpp) =====
public:
    // The update service (software and firmware checks, log upload, the desk clock's firmware
    // check): its origin is the setting "UpdateServiceOrigin" when ServiceOrigin accepts it.
    UpdateService &updateService() { return m_updateService; }
    // Web form of an interface language code ("zh_CN" -> "zh-CN"), "en-US" when unknown.
    static QString webLanguage(const QString &code);
    // The notice shown while a deck takes its new firmware (about 30 s).
    void onUpdateFirmwareToast();
    // The deck firmware and application checks and the update dialog.
    UpdateChecks &updateChecks() { return m_updateChecks; }

signals:
    // A text the user must read about a firmware check (shown as a notice by the shell).
    void firmwareUpdateMessage(const QString &text);
    // The service offers a newer application.
    void applicationUpdateAvailable(const QJsonObject &data, bool silent);

private:
    UpdateService m_updateService{this};
    UpdateChecks m_updateChecks{this};
    // ===== end of update checks =====

    // ===== Accessory connection and key events (accessorylink.cpp) =====
public:
    static bool isDial(const QString &model) { return model.contains(QLatin1String("Dial"), Qt::CaseInsensitive); }
    static bool isTurnlet(const QString &model) { return model.contains(QLatin1String("Q150N"), Qt::CaseInsensitive); }
    static bool isKevraKey(const QString &model) { return model.contains(QLatin1String("NQ705"), Qt::CaseInsensitive); }
    static bool isKevraTalk(const QString &model) { return model.contains(QLatin1String("NQ704"), Qt::CaseInsensitive); }
    static bool isKevraRing(const QString &model) { return model.contains(QLatin1String("NQ703"), Qt::CaseInsensitive); }
    // The dial SDK bridge, the accessories it reports and their key events.
    AccessoryLink &accessoryLink() { return m_accessoryLink; }
    // The accessory firmware upgrades and the typed reports of the accessory messages.
    AccessoryOta &accessoryOta() { return m_accessoryOta; }

private:
    // The link names the shown accessory's model and wires the accessory parameters' reports.
    AccessoryOta m_accessoryOta{this};
    AccessoryLink m_accessoryLink{this};

public:
    // The panels of the wireless accessories and the small dial, one per page of the device view.
    void installAccessoryPanels();
    // ===== end of accessories =====

    // ===== Page tabs, page creation, copy and deletion, profile creation and default-profile
    // import (pagetabs.cpp, defaultprofileimports.cpp) =====
public:
    // The page tab bar's commands, the profile menu and the default-profile imports.
    PageTabs &pageTabs() { return m_pageTabs; }

private:
    // The tabs set up the dispatch's tab bar and its menu, and place the folder title.
    PageTabs m_pageTabs{this};
    // ===== end of page tabs =====
    // Long press of plug-in actions, which key dispatch asks first.
    LongPressKeys m_longPress{this, m_ports};

    // ===== Data migration at start-up (StartupMigration, tavelodeck_migration.cpp) =====
public:
    StartupMigration &migration() { return m_migration; }
    // The device-information entry of a deck: starts the migration when the store still waits
    // for one and no prompt is up, otherwise hands it to dataMigrationAndInitDeviceProfile.
    void migrateOrRegisterDeck(const QString &type, const QString &serial);

private:
    StartupMigration m_migration{this};
    // ===== end of data migration =====
    // ===== Accessory parameters and local accessory firmware (accessoryparams.cpp,
    // localdialfirmware.cpp) =====
public:
    // The accessories' parameter reports for the settings views and the battery icon.
    AccessoryParams &accessoryParams() { return m_accessoryParams; }
    // The dial's upgrade from the firmware files of the data folder.
    LocalDialFirmware &localDialFirmware() { return m_localDialFirmware; }

private:
    AccessoryParams m_accessoryParams{this};
    LocalDialFirmware m_localDialFirmware{this};
    // ===== end of accessory parameters and local accessory firmware =====

    // ===== Desk clock link and firmware update (deskclocklink.cpp,
    // deskclockfirmwareupdate.cpp) =====
public:
    // The desk-clock device manager, the clock module and its panels in the window.
    DeskClockLink &deskClockLink() { return m_deskClockLink; }
    // Builds the marketplace window and the plug-in update check (once); run by startUp().
    void initMarketplace();
    // LAN discovery of desk clocks and the onboarding manager, made with the window.
    DeskClockWatch &deskClockWatch() { return m_deskClockWatch; }
    static bool isTikora(const QString &model) { return model.contains(QLatin1String("WM415"), Qt::CaseInsensitive); }

    // Firmware update of a desk clock and the offers of the module's automatic check.
    DeskClockFirmwareUpdate &clockFirmware() { return m_clockFirmware; }

private:
    // The link writes the device button's state and the shown clock's model and reads the
    // settings view, which other roles of the window hold.
    DeskClockFirmwareUpdate m_clockFirmware{this};
    DeskClockLink m_deskClockLink{this};
    DeskClockWatch m_deskClockWatch{this};
    // ===== end of desk clock =====

    // The notice of stored profiles shown with their first pages only, and the profiles it names.
    struct HeldPagesTold
    {
        QString sn;
        QString profile;
        int pages = 0;
    };
    QPointer<ToastDialogImpl> m_heldPagesNotice;
    QList<HeldPagesTold> m_heldPagesShown;

    // ===== Action editors: selection, container panels and board callbacks (WindowEditors) =====
public:
    // The editor area, its container panels and the board's item callbacks.
    WindowEditors &editors() { return m_editors; }

private:
    WindowEditors m_editors{this};
    // ===== end of action editors =====
    // ===== Device view, main-window panels, add-device menu and commands
    // (tavelodeck_mainform.cpp, tavelodeck_deviceview.cpp, adddeviceentries.cpp,
    // tavelodeck_panels.cpp, tavelodeck_commands.cpp) =====
public:
    using MainForm = MainWindowForm;
    const MainForm &form() const { return m_form; }

    // The components around the device view; the pointers are not owned.
    void setDeviceViewPorts(const DeviceViewPorts &ports) { m_viewPorts = ports; }
    const DeviceViewPorts &deviceViewPorts() const { return m_viewPorts; }
    // Builds the profile strip; set before initProfileMainWidget, which replaces an earlier strip.
    void setProfileStripFactory(std::function<ProfileStrip *(QWidget *)> factory) { m_profileStripFactory = std::move(factory); }
    ProfileStrip *profileStrip() const { return m_profileStrip; }
    // The window's desktop notices (the profile-switch notice); made with the window.
    DesktopToastManager *desktopToasts() const { return m_desktopToasts; }
    // What the search field also searches (the desk clock module's search); may be empty.
    void setDeskClockSearch(std::function<void(const QString &)> search) { m_deskClockSearch = std::move(search); }
    // Map of the shown grid deck's key buttons and the size of its model.
    const QMap<QString, QPointer<QObject>> &keyButtons() const { return m_keyButtons; }
    int layoutRows() const { return m_layoutRows; }
    QString fixedItemKey() const { return m_fixedItemKey; }

    void loadDeckControlView(const QString &serial);
    void updatePluginList(bool visible);
    void setVerticalScrollBar(bool visible);
    void initProfileMainWidget();
    void initSearchLineEdit();

    // Device menu entries that add a device, the menu's look, the computer's Bluetooth host and
    // the location-permission gate.
    AddDeviceEntries &addDevice() { return m_addDevice; }
    // The explore menu of "toolButtonExploreMore".
    ExploreMenu &explore() { return m_explore; }
    // Opens a page in the system browser; replaceable so that tests see the address instead.
    void setUrlOpener(std::function<void(const QUrl &)> open) { m_urlOpener = std::move(open); }
    void openUrl(const QUrl &url);

    // Device-management view shown while no real device is.
    void initDefaultNoDevicePanel();
    void setDeviceManagementShow(bool show);
    QWidget *noDevicePanel() const { return m_noDevicePanel; }
    // Origin of the maker's web site (the stored "MakerSite", read with the no-device panel),
    // opened by the supported-devices link.
    QUrl makerSiteOrigin() const { return m_makerSiteOrigin; }
    // The desk clock's offline help for a MAC address (the clock device manager's); may be empty.
    void setDeskClockOfflineHelp(std::function<void(const QString &)> help) { m_deskClockOfflineHelp = std::move(help); }

    // Commands.
    void setMarketplaceWindow(QWidget *marketplace) { m_marketplace = marketplace; }
    // Label of the chosen microphone input in the settings, kept in step with the input manager.
    void connectMicInputSettings();
    // The account menu of "pushButtonUser" and the program's one account dialog.
    AccountMenu &account() { return m_account; }
    // Starts the relauncher 100 ms later: with this run's arguments to restart, else to stop it.
    void cleanApplication(bool restart);
    using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    void setProcessStarter(ProcessStarter starter) { m_processStarter = std::move(starter); }
    // ===== Settings window (settingswindowhost.cpp) =====
    // The settings window and its requests, the accessory upgrade port and the preset-ring guide.
    SettingsWindowHost &settingsHost() { return m_settingsHost; }
    // Puts the settings' profile lists (the preferences dialog's, the settings window's preset
    // page) among dispatch's preset lists (tavelodeck_presetlists.cpp).
    void installPresetLists();
    // ===== end of settings window =====
    // 0 for models outside the Q310 family, 1 for a deck of solution code "02", else 2.
    int deviceVariant(const QString &model, const QString &serial) const;
    // The form's texts in the interface language.
    void applyMainFormTexts();

    // Device switch: panels of a current device, and its view when it was not the one shown last.
    bool applyDeviceManagementForCurrent(const QString &model);
    void showDeviceView(const QString &name, const QString &serial, const QString &model);

public slots:
    void onTreeStartDrag(QString actionType, int start);
    void onSwitchProfile(QString Profile, QString deviceSN);
    void onSetSizeWindows();
    // The no-device panel, from the title bar's back button.
    void showNoDevicePanel();
    void onShowDeviceOffineDlg();
    void OpenSetting();
    void onShowMarketplace();
    void onActionRingItemClicked(int index, QString label, QString deviceSN);
    // A firmware check of the desk clock module failed.
    void onTikoraCheckUpdateError(QString error);

signals:
    // Starts the Wi-Fi desk-clock search.
    void sigGetTikoraDeviceList();
    // The default profile of a newly added device was imported; the window makes it current.
    void sigCurrentDefaultProfile(QString profile, QString strSn);

private:
    void setupMainForm();
    void setupTitleBar(QWidget *parent);
    void setupDeviceArea(QWidget *parent);
    void setupItemPanel(QWidget *parent);
    // Puts the real key grid behind the device view, page loading and the editor.
    void installDeckBoard();
    // The pop key's run-time controller and its ring window, and the preset ring, wired to the
    // key dispatch.
    void installPopKeyRuntime();
    void initMainPanels();
    void wireKeyButton(QObject *button, bool smallWindowKey);

    MainForm m_form;
    DeckBoardPort *m_deckBoardPort = nullptr;
    QPointer<PopKeyRuntimeController> m_popKeyController;
    std::unique_ptr<QWidget> m_popRingWindow;
    std::unique_ptr<DispatchPopKeys> m_popKeyDispatch;
    QPointer<ActionRingWindow> m_actionRing;
    std::unique_ptr<DispatchActionRing> m_actionRingDispatch;
    DeviceViewPorts m_viewPorts;
    QMap<QString, QPointer<QObject>> m_keyButtons;
    int m_layoutRows = 3;
    QString m_fixedItemKey;
    std::function<ProfileStrip *(QWidget *)> m_profileStripFactory;
    ProfileStrip *m_profileStrip = nullptr;
    ProfileSwitchPipeline *m_profileSwitchPipeline = nullptr;
    DesktopToastManager *m_desktopToasts = nullptr;
    std::function<void(const QString &)> m_deskClockSearch;
    ExploreMenu m_explore{this};
    std::function<void(const QUrl &)> m_urlOpener;
    AddDeviceEntries m_addDevice{this};
    QWidget *m_noDevicePanel = nullptr;
    QUrl m_makerSiteOrigin;
    std::function<void(const QString &)> m_deskClockOfflineHelp;
    QPointer<QWidget> m_marketplace;
    // The marketplace window made by the start-up; a window of its own, so the window owns it here.
    std::unique_ptr<QWidget> m_marketplaceWindow;
    std::unique_ptr<EditorMarketplace> m_marketplacePort;
    IconlibManager *m_marketplaceIcons = nullptr;
    PluginUpdateChecker *m_pluginUpdateChecker = nullptr;
    AccountMenu m_account{this};
    ProcessStarter m_processStarter;
    SettingsWindowHost m_settingsHost{this};
    // ===== end of device view, panels and commands =====
    // ===== Plug-in host, action catalogue and preferences dialog (windowplugins.cpp,
    // windowcatalogue.cpp, windowpreferences.cpp) =====
public:
    // The plug-in runtimes, proxy and installer, the plug-ins' notices and their removal.
    WindowPlugins &plugins() { return m_plugins; }
    // The action catalogue and its tab bar.
    WindowCatalogue &catalogue() { return m_catalogue; }
    // The preferences dialog and the application binding.
    WindowPreferences &preferences() { return m_preferences; }

private:
    WindowPlugins m_plugins{this};
    WindowCatalogue m_catalogue{this};
    WindowPreferences m_preferences{this};
    // The settings' profile lists as dispatch reaches them.
    std::vector<std::unique_ptr<DispatchProfileList>> m_presetListPorts;
    bool m_startedUp = false;
    // ===== end of plug-in host, action catalogue and preferences dialog =====
    // ===== Agent sync and agent-state lights (agentsync.cpp) =====
public:
    AgentSync &agentSync() { return m_agentSync; }

signals:
    void agentSyncStateChanged(bool known, bool enabled);
    void agentSyncOperationFinished(quint64 gen, bool turningOn, bool success);
    void agentSyncOperationResult(quint64 gen, bool turningOn, bool success, AgentSyncError error);

private:
    AgentSync m_agentSync{this};
    // ===== end of agent sync =====
    // ===== Interface language (interfacelanguage.cpp) =====
public:
    // The translators of the interface language and the switch the settings ask for.
    InterfaceLanguage &language() { return m_interfaceLanguage; }

private:
    InterfaceLanguage m_interfaceLanguage{this};
    // ===== end of interface language =====
    // ===== Application update reply, log upload, guides, tours and device queries
    // (tavelodeck_appupdate.cpp, tavelodeck_deskclockview.cpp, tavelodeck_playsettings.cpp) =====
public:
    // A modal notice (with a cancel button when asked); true when accepted.
    bool showMessageBox(const QString &text, bool withCancel);
    // The log upload and the record that goes with it.
    LogUpload &logUpload() { return m_logUpload; }

    static bool isQ310X(const QString &type) { return type.contains(QLatin1String("Q310X"), Qt::CaseInsensitive); }
    QString setConnectStatusForTikora(bool connected);
    // The guide record, the spotlight tour and the small dial's first-connection sequence.
    WindowGuides &guides() { return m_guides; }

    void setTikoraUIShow(bool show);
    void setToolButtonForTikora(bool hide);

    // Play-settings menus of the wireless key and the small dial; the device view's unless it
    // was given others.
    void initPlaySettingsMenus();
    AccessoryPlayMenus &playMenus() { return m_playMenus; }

private:
    void initLogUploader();
    AccessoryPlayMenus m_playMenus{this};
    WindowGuides m_guides{this};
    LogUpload m_logUpload{this};
    // ===== end of application update reply and guides =====
};

// Shows or hides the red dot in a widget's top-right corner, inset pixels in from both edges.
void setCornerRedDot(QWidget *widget, bool show, int inset);

Q_DECLARE_METATYPE(TaveloDeck *)
