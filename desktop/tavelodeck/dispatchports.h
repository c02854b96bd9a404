#pragma once

#include "decktypes.h"
#include "profilemanager.h"
#include "profilepackagebuilder.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <utility>

class ItemBeanProfile;
struct PluginKeyEventRequest;

using DispatchPage = QHash<QString, QSharedPointer<ItemBeanProfile>>;
using DispatchItems = QList<QSharedPointer<ItemBeanProfile>>;

// What key dispatch, page loading and switching need of the subsystems around the main
// window, each as one narrow interface. The window is handed the implementations; a missing
// one stands for a subsystem that is not there, and what would go to it is skipped.

// The built-in action engine.
class DispatchActionEngine
{
public:
    virtual ~DispatchActionEngine();
    virtual void triggerAction(const QString& action, const QJsonObject& record, int state, const QString& sn,
                               const DeckKeyEvent& event) = 0;
    // Stops the device's working hotkey contexts.
    virtual void profileChanged(const QString& sn) = 0;
};

// The script and native plug-in run-times and the proxy in front of them.
class DispatchPluginHost
{
public:
    virtual ~DispatchPluginHost();
    virtual bool containsScriptPlugin(const QString& pluginId) const = 0;
    // A script plug-in that is installed (listed on the Plugins page) but does not run: it
    // ended, or could not start.
    virtual bool isStoppedScriptPlugin(const QString& pluginId) const = 0;
    virtual void scriptKeyEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event) = 0;
    virtual void scriptActionRun(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual bool containsNativePlugin(const QString& pluginId) const = 0;
    virtual void nativeKeyEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event, int overrideState) = 0;
    virtual void nativeKeyEvent(const PluginKeyEventRequest& request) = 0;
    virtual void proxyKeyEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event) = 0;
    virtual void proxyActionRun(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event) = 0;
    virtual void activateInCurrentPage(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual bool hasValidLayoutInCurPage(const QString& sn, bool isCurrentDevice) = 0;
    virtual void loadCurrentPageLayout(const DispatchPage& items, bool isCurrentDevice) = 0;
    // The encoder-screen layout of a knob in the deck's form with its icon set; empty without one.
    virtual QJsonObject encoderLayoutJson(QSharedPointer<ItemBeanProfile> item, const QString& iconPath) = 0;
    // Plug-in id -> action records that are gone.
    virtual void clearActions(const QHash<QString, QList<QJsonObject>>& actions) = 0;
};

// The pop-key run-time.
class DispatchPopKeys
{
public:
    virtual ~DispatchPopKeys();
    virtual void handlePhysicalEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event) = 0;
    // True when an open pop ring consumed the knob event.
    virtual bool handleTurnletKnobEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event) = 0;
};

// The device I/O half of the main window: deck state, the send queue and package submission.
class DispatchDeckLink
{
public:
    virtual ~DispatchDeckLink();
    virtual bool isRunning(const QString& sn) = 0;
    // Queues one frame whose payload is the file; temporary packages (1, 13, 224) are deleted by
    // the queue once read or superseded.
    virtual void sendDataToDeck(quint8 command, quint8 protocol, const QString& path, const QString& key,
                                const QString& sn) = 0;
    // The same with a package held in memory.
    virtual void sendPackageToDeck(quint8 command, quint8 protocol, const QByteArray& archive, const QString& key,
                                   const QString& sn) = 0;
    virtual void submitProfilePackage(const QString& sn, const DispatchItems& items, ProfilePackageJobKind kind,
                                      const QString& key, int messageType) = 0;
    // Id of the newest whole-page request submitted for the deck; 0 when none.
    virtual quint64 latestPageRequest(const QString& sn) const = 0;
    virtual bool acceptProfileZipResult(const QString& sn, const QString& path) = 0;
    virtual void sendSmallWindowData(const QString& sn) = 0;
    // The solution code a deck reported; empty when it did not.
    virtual QString reportedSolutionCode(const QString& sn) const = 0;
    // Whether the deck may be sent its pages: some deck has reported itself, and this deck has
    // reported itself again if it was unplugged since.
    virtual bool deckReported(const QString& sn) const = 0;
    // The deck's newest whole-page package was refused because the deck had not reported itself
    // yet: the deck gets its current page when it reports.
    virtual void holdPageUntilReported(const QString& sn) = 0;
};

// The device board view and the accessory panels.
class DispatchBoard
{
public:
    virtual ~DispatchBoard();
    virtual void clearSelection() = 0;
    virtual void loadDialInfo(const DispatchItems& items) = 0;
    // Rebinds the key buttons that exist for keys of the page.
    virtual void rebindKeys(const DispatchPage& items) = 0;
    virtual void showAccessoryProfiles(const QString& model, const DispatchPage& items) = 0;
    virtual void postUpdate(DeckControl control) = 0;
    virtual void setDisableByActionType(const QString& kind) = 0;
    virtual void clearDisable() = 0;
    virtual void showIndicatorAndLabel() = 0;
};

// Programming of dial and accessory controls.
class DispatchDialDevices
{
public:
    virtual ~DispatchDialDevices();
    virtual void setButtonFunction(const QString& sn, int position, const QString& function,
                                   const QString& deviceType) = 0;
};

// One list of profiles that follows the store: the profile panel, the settings preset lists.
class DispatchProfileList
{
public:
    virtual ~DispatchProfileList();
    virtual void addProfile(const ProfileInfo& info, bool select) = 0;
    virtual void addProfiles(const QList<ProfileInfo>& infos) = 0;
    virtual void renameProfile(const QString& sn, const QString& before, const QString& after) = 0;
    virtual void removeProfile(const QString& sn, const QList<QString>& names) = 0;
    virtual void updateProfiles(const QString& sn) = 0;
    virtual void setCurrent(const QString& name) = 0;
    virtual void setCurrentIndex(int index) = 0;
    virtual int profileCount() const = 0;
};

// The action editor area.
class DispatchEditor
{
public:
    virtual ~DispatchEditor();
    virtual bool isOpen() const = 0;
    virtual QString editedActionId() const = 0;
    virtual void mergeParams(const QJsonObject& params) = 0;
    // Hides the open editor and lets it go.
    virtual void close() = 0;
    virtual bool isSwitchProfileEditor() const = 0;
    virtual void updateProfiles(const QList<std::pair<QString, QString>>& profiles) = 0;
    virtual void renameProfile(const QString& before, const QString& after) = 0;
    virtual void removeProfiles(const QList<QString>& names) = 0;
    // Empties the editor-context stack and leaves multi-action mode.
    virtual void resetContexts() = 0;
    // Empty hint, no selection.
    virtual void clearSelectState() = 0;
};

// The preset ring at the cursor and its one-time guide.
class DispatchActionRing
{
public:
    virtual ~DispatchActionRing();
    virtual bool isShown() const = 0;
    virtual void hide() = 0;
    virtual void setItemData(const QString& sn, const QList<ProfileInfo>& profiles) = 0;
    virtual void showCursor(const QSize& size, const QPoint& at) = 0;
    virtual bool guideDisplayedForAuto() const = 0;
    virtual void setGuideDisplayedForAuto(bool displayed) = 0;
    virtual void showGuide() = 0;
};

struct TaveloDeckPorts
{
    DispatchActionEngine* actions = nullptr;
    DispatchPluginHost* plugins = nullptr;
    DispatchPopKeys* popKeys = nullptr;
    DispatchDeckLink* deckLink = nullptr;
    DispatchBoard* board = nullptr;
    DispatchDialDevices* dialDevices = nullptr;
    DispatchProfileList* profilePanel = nullptr;
    QList<DispatchProfileList*> presetLists;  // settings dialog, settings controller
    DispatchEditor* editor = nullptr;
    DispatchActionRing* actionRing = nullptr;
};
