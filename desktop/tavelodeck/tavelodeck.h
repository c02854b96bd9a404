#pragma once
#include "tavelodeck_deviceio.h"

#include <appcontext.h>
#include <deviceinfo.h>
#include <menuitemwidget.h>

#include "dialdeviceport.h"
#include "dispatchports.h"
#include "profilepresenter.h"

#include <QHash>
#include <QJsonObject>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QUrl>
#include <QSharedPointer>

#include <QFuture>
#include <QMutex>

#include <atomic>
#include <memory>

class CustomTabBar;
class FolderAutoReturnPolicy;
class ItemBeanProfile;
class QFrame;
class QMenu;
class QAction;
class QNetworkAccessManager;
class QNetworkReply;
class CheckedDownload;
class QActionGroup;
class QWidgetAction;
class CustomWidgetAction;
class QToolButton;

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
    // Whether some record of the device file has this serial as its UUID (any case).
    bool isExistsCheckDeviceList(const QString &serial) const;

    // Queued way: the frame waits in the send-data queue; dropped while traffic is held back,
    // except the screen-lock and screen-unlock notices (protocols 4 and 5).
    void SendDataToDeck(uint8_t commandCode, uint8_t protocolID, const QString &path, const QString &key,
                        const QString &serial);
    // sendToDeckSlot and SendSmallWinInfoToDeck for every device of the device file.
    void Send_Data_Sn(uint8_t commandCode, uint8_t protocolID, const QString &path, const QString &serial);
    void Send_Small_Sn(uint8_t commandCode, uint8_t protocolID, const QString &text, const QString &serial);
    // Direct small-message send: short settings and status texts, written by pool tasks.
    void SendSmallWinInfoToDeck(uint8_t commandCode, uint8_t protocolID, const QString &payload,
                                const QString &serial);

    // Device information of the last deck that answered GETBASE.
    // The model code of a device-information reply, empty when it is no JSON object.
    QString ParsingJson(const QString &json, const QString &serial);
    void setDeviceInfo(const QString &model, const QString &serial);
    QString getSolutionCodeForDevice(const QString &serial) const;
    QString deckFirmwareVersion() const { return m_deckFirmwareVersion; }
    QString deckHardwareVersion() const { return m_deckHardwareVersion; }
    QString deckSerial() const { return m_deckSerial; }
    bool hasDeviceInfo() const { return m_hasDeviceInfo; }
    bool isDeckFirmwareUpdateStarted() const { return m_firmwareUpdateStarted; }
    // Whether any deck has reported its device information (and so its solution code).
    bool anyDeckReported() const;
    // Model code of a deck serial: its product code looked up, "Q310" when unknown.
    static QString deckModelOfSerial(const QString &serial);
    // Columns of the layout the window shows, by which key positions become rows and columns.
    int layoutColumns() const { return m_layoutColumns; }
    void setLayoutColumns(int columns) { m_layoutColumns = columns; }

    // Status screen.
    QString buildSendDataString(const QString &serial, const QString &cpu, const QString &memory,
                                const QString &gpu, const QString &unused = QString(), bool unusedFlag = false) const;
    void SendSmallWindowDataEx(const QString &serial);
    void SendSmallWindow();
    void setSmallWindowPage(const QString &serial, int page);

    // Page and key packages for the decks.
    void submitProfilePackage(const QString &serial, const QList<QSharedPointer<ItemBeanProfile>> &items,
                              ProfilePackageJobKind kind, const QString &key, int protocolID);
    void SendCurrentPageZip(const QString &serial);
    void SendKeyZipFromCurrentPage(const QString &serial, const QString &key);
    bool acceptProfileZipResult(const QString &serial, const QString &zipPath) const;
    ProfilePackageScheduler *packageScheduler() const { return m_packageScheduler.get(); }
    // The number of the newest whole-page job submitted for the deck; 0 when none.
    quint64 latestPageJob(const QString &serial) const { return m_latestPageJob.value(serial, 0); }

    // The GIF of a key, copied into its own folder under the script-data folder; the two parts
    // name sub-folders and cannot leave that folder. Empty when they would.
    QString combineLocalGifPath(bool copy, const QString &source, const QString &first, const QString &second);

    void updateDeviceStatus(const QString &serial, bool connected, ConnectionType type, bool battery);

public slots:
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

    void OnUpdateValue(QString cpu, QString memory, QString time, QString gpu);
    void SendSmallWindowData();
    void handleSendSmallWindowData();
    void SendSmallWindowData_Knob();
    void OnShowSmallWindows(int iType);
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
    void shutdownDeviceIo();
    void InitHIDDeviceManager();
    void loadCurrentDevice();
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
    QString m_deckSerial;
    QString m_deckFirmwareVersion;
    QString m_deckLinkSerial;
    QString m_deckHardwareVersion;
    bool m_hasDeviceInfo = false;
    QString m_localFirmwareVersion;
    QString m_localFirmwareVersionFile;
    QString m_localFirmwarePackage;
    bool m_firmwareUpdateStarted = false;
    mutable QMutex m_solutionCodeMutex;
    QMap<QString, QString> m_solutionCodes;

    // Status screen.
    QString m_statusCpu;
    QString m_statusMemory;
    QString m_statusTime;
    QString m_statusGpu;
    bool m_status24Hour = false;
    bool m_statusSynchronized = false;
    QTimer *m_statusTimer = nullptr;

    // Page packages; the encoder gives a knob's screen layout (none until the page half is there).
    std::unique_ptr<ProfilePackageScheduler> m_packageScheduler;
    std::function<QJsonObject(QSharedPointer<ItemBeanProfile>, QString)> m_packageEncoder;
    quint64 m_packageJobCounter = 0;
    QHash<QString, quint64> m_latestPageJob;
    // ===== end of device connection and I/O =====

    // ===== Device list, switching and removal (tavelodeck_devicelist.cpp) =====
public:
    // Serial, name and model of the stand-in deck listed while no real device is.
    static const QString &virtualDeviceSerial();
    static DeviceInfo virtualDeviceInfo();

    QMenu *deviceMenu() const { return m_deviceMenu; }
    // The row of a device, null when it has none.
    CustomWidgetAction *deviceAction(const QString &serial) const;
    CustomWidgetAction *checkedDeviceAction() const { return m_checkedDeviceAction; }
    QActionGroup *deviceActionGroup() const { return m_deviceActionGroup; }
    QString deviceName(const QString &serial) const;
    bool isDeviceOnline(const QString &serial) const;
    // The device's row returns to its section; a row coming online gets a new order number.
    void reorderDeviceInMenu(const QString &serial);
    void applyDeviceNameToMainUi(const QString &name);

    QAction *firstRemainingRealDeviceAction(const QString &excluded) const;
    bool switchToVirtualFallbackDevice();
    void removeDeviceAction(const QString &serial);

public slots:
    void AddDevice(const DeviceInfo &deviceInfo);
    void activateDeviceAction(CustomWidgetAction *action);
    void setCurrentProfileForCurrentDevice(const DeviceInfo &info);
    void OnDeviceChanged(QString deviceName, QString deviceSN = QString());
    void OnDeviceNameChanged(QString strName);
    void onDeleteDeviceRequested(QString deviceSn, bool deleteProfiles);
    void deleteDeviceDefault(const QString &type, const QString &sn);

signals:
    void OnSetDeviceName(QString strName, QString strSn);
    void requestDeleteDeviceDefault(QString type, QString sn);
    // A device joined the device list for the first time: its shipped default profile is due.
    void defaultProfileImportRequested(const DeviceInfo &info);

private:
    void initDeviceList();
    void setCheckedDeviceAction(CustomWidgetAction *action);
    void takeDeviceRow(CustomWidgetAction *row);

    QMenu *m_deviceMenu = nullptr;
    QAction *m_onlineHeader = nullptr;
    QAction *m_offlineSeparator = nullptr;
    QAction *m_offlineHeader = nullptr;
    QAction *m_addDeviceSeparator = nullptr;
    QActionGroup *m_deviceActionGroup = nullptr;
    QMap<QString, QWidgetAction *> m_deviceActions;
    qint64 m_deviceRowCounter = 0;
    CustomWidgetAction *m_checkedDeviceAction = nullptr;
    QString m_lastShownSerial;
    // ===== end of device list =====

    // ===== Deck firmware and application update checks (tavelodeck_updates.cpp) =====
public:
    // Origin of the update service; the checks are GET requests on it.
    void setUpdateServiceOrigin(const QUrl &origin) { m_updateServiceOrigin = origin; }
    QUrl updateServiceOrigin() const { return m_updateServiceOrigin; }
    // Web form of an interface language code ("zh_CN" -> "zh-CN"), "en-US" when unknown.
    static QString webLanguage(const QString &code);
    void checkBinForUpdates_Bin(const QString &version);
    void checkForUpdates(const QString &version, bool silent);

public slots:
    void handleBinUpdateCheckResponse_Bin(QNetworkReply *reply);
    void handleUpdateCheckResponse(QNetworkReply *reply, bool silent);

signals:
    // A text the user must read about a firmware check (shown as a notice by the shell).
    void firmwareUpdateMessage(const QString &text);
    // A verified firmware package is about to be queued for the deck.
    void firmwarePackageReady(const QString &path, const QString &serial);
    // The service offers a newer application.
    void applicationUpdateAvailable(const QJsonObject &data, bool silent);

private:
    QNetworkAccessManager *updateNetwork();
    QUrl m_updateServiceOrigin;
    QNetworkAccessManager *m_updateNetwork = nullptr;
    CheckedDownload *m_firmwareDownload = nullptr;
    QString m_firmwareCheckVersion;
    QString m_firmwareCheckSerial;
    // ===== end of update checks =====

    // ===== Accessory connection and key events (tavelodeck_accessories.cpp) =====
public:
    static bool isDial(const QString &model) { return model.contains(QLatin1String("Dial"), Qt::CaseInsensitive); }
    static bool isTurnlet(const QString &model) { return model.contains(QLatin1String("Q150N"), Qt::CaseInsensitive); }
    static bool isKevraKey(const QString &model) { return model.contains(QLatin1String("NQ705"), Qt::CaseInsensitive); }
    static bool isKevraTalk(const QString &model) { return model.contains(QLatin1String("NQ704"), Qt::CaseInsensitive); }
    static bool isKevraRing(const QString &model) { return model.contains(QLatin1String("NQ703"), Qt::CaseInsensitive); }
    static ::ConnectionType connectionTypeOfMode(int mode);
    // Model code of an accessory's printed serial number; "Dial" when it names none.
    static QString accessoryModelOfSerial(const QString &serialNumber);
    static void synchronizeDeviceListsWithDialDeviceInfo(QList<DialDeviceInfo> &local,
                                                         const QList<DialDeviceInfo> &actual);
    // The accessory bridge; not owned. initDialInfo wires it once.
    void setDialDevicePort(DialDevicePort *port) { m_dialPort = port; }
    bool initDialInfo();
    QList<DialDeviceInfo> dialDevices() const { return m_dialDevices; }

public slots:
    void onDeviceStateChanged(QString flashId, DialDeviceInfo info);
    void onDeviceDisconnectedForDial(QString flashId, DialDeviceInfo info);
    void onDialKeyPressed(QString flashId, int position, int status);
    void onDeviceSnReceived(QString flashId, QString deviceSn);
    void onDialDeviceOnline(QString flashId);
    bool updateDeviceActionStatus(QString deviceSn, ::ConnectionType type);

signals:
    // An accessory key or knob report that passed the OTA gate.
    void sigDialKeyEvent(const QString &flashId, int position, int status);

private:
    DialDevicePort *m_dialPort = nullptr;
    bool m_dialReady = false;
    QList<DialDeviceInfo> m_dialDevices;
    // ===== end of accessories =====

    // ===== Page tabs, page creation, copy and deletion, profile creation and default-profile
    // import (tavelodeck_pagetabs.cpp, tavelodeck_pageedit.cpp, tavelodeck_profilecreation.cpp) =====
public:
    // Sets the bar's fixed width to the sum of its tabs' widths.
    void updateTabBarWidth();
    // Tells the plug-ins (plug-in id -> action records) that these actions are gone.
    void clearAction(const QHash<QString, QList<QJsonObject>> &actions);

    // File utilities; failures are logged. DeleteFileEx is 1 only when an existing file could
    // not be removed. stringToMd5 renames a GIF to the MD5 of its path in the same folder and
    // updates path when the rename succeeded.
    static void DeleteFolder(const QString &path);
    static int DeleteFileEx(const QString &path);
    static void renameFile(const QString &from, const QString &to);
    static void stringToMd5(QString &path);

public slots:
    void onTabMoved(int fromIndex, int toIndex);
    // Page tab menu commands; the triggering action's data is the tab index.
    void OnCopyPage();
    void OnDeletePage();

    // Default-profile import and new profiles.
public:
    // Starts the import of the device's shipped default profile set on the thread pool. The
    // window waits for started imports before it goes.
    void scheduleDefaultProfileImport(const DeviceInfo &info);
    // The import itself, on the calling thread, one at a time; true when a profile of the set
    // was imported (only then is the device marked as having had its defaults).
    bool importProfileExForCurrentDevice(const QString &type, const QString &serial);
    QMenu *profileMenu() const { return m_profileMenu; }
    QActionGroup *profileActionGroup() const { return m_profileActionGroup; }

public slots:
    void AddProfile(const QString &profileName);
    void OnAddProfile();
    void OnEditProfile();
    void OnDeleteProfile();
    void updateProfileList(const ProfileInfo &info);

signals:
    void sigCurrentDefaultProfile(QString profile, QString strSn);

private:
    void initPageTabBar();
    void initProfileCreation();
    void shutdownDefaultProfileImports();
    static bool renameFileChecked(const QString &from, const QString &to);

    QToolButton *m_profileTool = nullptr;
    QMenu *m_profileMenu = nullptr;
    QAction *m_profileMenuSeparator = nullptr;
    QActionGroup *m_profileActionGroup = nullptr;
    QMutex m_defaultImportLock;
    std::atomic<bool> m_defaultImportsClosed{false};
    QList<QFuture<void>> m_defaultProfileImports;
    // ===== end of page tabs =====

    // ===== Commands from other components (tavelodeck_commands.cpp) =====
public:
    static QString userPluginsFolder();
    // Whether path is a ".taveloPlugin" folder whose real parent is pluginsFolder.
    static bool isRemovablePluginFolder(const QString &path, const QString &pluginsFolder);

public slots:
    void onUnloadPlugin(QString path);

signals:
    // The plug-in of this folder is gone; the action catalogue drops its entries.
    void pluginUnloaded(const QString &path);
    // ===== end of commands =====
};

Q_DECLARE_METATYPE(TaveloDeck *)
