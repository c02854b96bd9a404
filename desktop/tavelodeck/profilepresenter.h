#pragma once

#include "decktypes.h"
#include "dialeventqueue.h"
#include "dispatchports.h"
#include "elementmanager.h"
#include "eventstreamprocessor.h"
#include "itembeanprofilemanager.h"
#include "pluginupdates.h"
#include "senddataevent.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// Between the profile store and the main window: loads a dial's page into items and keeps
// each device's watched page items, programs dial and accessory controls, runs the dial event
// pipeline and applies the run-time updates plug-ins send. GUI thread.
class ProfilePresenter : public QObject,
                         public DialEventQueue::IDialEventHandler,
                         public ElementManager::IProfileUpdater
{
    Q_OBJECT
public:
    using ProfileSource = ItemBeanProfileManager::ProfileSource;

    // What the presenter asks of the main window.
    class UiHandler
    {
    public:
        virtual ~UiHandler();
        virtual QString combineLocalGifPath(bool, const QString&, const QString&, const QString&) = 0;
        virtual void requestSendData(SendDataEvent& event) = 0;
        virtual void onActionTriggered(QSharedPointer<ItemBeanProfile> item, DeckKeyEvent event) = 0;
    };

    explicit ProfilePresenter(UiHandler* handler, QObject* parent = nullptr);
    ~ProfilePresenter() override;

    void setBoard(DispatchBoard* board) { m_board = board; }
    void setDialDevices(DispatchDialDevices* devices) { m_dialDevices = devices; }

    // Page items.
    void loadCurrentPage(const QString& sn);
    // While the dial or deck has no profile or page, its board (the dial's, the deck's strip),
    // when it is the shown device, shows its controls empty; true then. False, and nothing
    // changes, when it has a page to load.
    bool showPagelessBoard(const QString& sn);
    void registerCurrentPage(const QString& sn, const QHash<QString, QSharedPointer<ItemBeanProfile>>& items);
    QList<QSharedPointer<ItemBeanProfile>> getCurrentPageProfiles(const QString& sn) const;
    QSharedPointer<ItemBeanProfile> getItemProfile(const QString& sn, DeckControl control) const;
    ProfileSource loadProfileSource(const QString& sn) const;
    void savePageConfig(QSharedPointer<ItemBeanProfile> item);
    // ElementManager::IProfileUpdater: an edit made on a board element saves the page.
    void onPageUpdate(QSharedPointer<ItemBeanProfile> item) override { savePageConfig(item); }
    void onProfileUpdate(QSharedPointer<ItemBeanProfile>) override {}
    void loadCurrentProfile(const QString&, const QString&) {}
    QHash<QString, QSharedPointer<ItemBeanProfile>> watchedItems(const QString& sn) const { return m_pageItems.value(sn); }
    void onDialActionDragBegin(const QString& kind);
    void onDialActionDragEnd();

    // Dial key programming.
    void loadButtonFunction(QSharedPointer<ItemBeanProfile> item);
    void onDialDeviceConnected(const QString& sn);

    // Dial events.
    void triggerDialAction(const QString& sn, int position, int status);
    void onDialEvent(const QString& sn, int position, int status) override;
    void onComboEvent(const QString& sn, int knobPosition, int status, int buttonPosition);
    void onDialDeviceDisconnected(const QString& sn);

    // Plug-in run-time updates. senderPluginId names the plug-in whose connection carried the
    // message; the JSON form of the script plug-ins carries no trusted sender of its own.
    void onItemBeanState(const QString& senderPluginId, const QJsonObject& msg);
    void onItemBeanState(const PluginStateUpdate& update);
    void onItemBeanTitle(const PluginTitleUpdate& update);
    void onItemBeanRuntimeIcon(const PluginRuntimeIconUpdate& update);
    void onItemBeanRuntimeIcon(const PluginActionRef& ref, const QJsonObject& obj);
    void onPluginUnavailable(const PluginUnavailableUpdate& update);

private:
    void wireItem(const QSharedPointer<ItemBeanProfile>& item, bool programOnParamChange);
    void unwireDevice(const QString& sn);
    QString deviceTypeOf(const QString& sn) const;
    // An empty record for every control of the device, on no page: what its board shows while the
    // device has no profile or page.
    QList<QSharedPointer<ItemBeanProfile>> pagelessControls(const QString& sn) const;
    DeckKeyEvent keyEventFor(const QString& deviceType, int position, int status) const;
    // The item the update names, when it is loaded and belongs to the sending plug-in.
    QSharedPointer<ItemBeanProfile> updateTarget(const PluginActionRef& ref, const char* what) const;
    // A plug-in's file path, inside its own folder; empty when it leaves it.
    QString pluginFilePath(const QSharedPointer<ItemBeanProfile>& item, const QString& path) const;
    void requestMark(const QSharedPointer<ItemBeanProfile>& item, const QString& actionId, int state, int progress);

    UiHandler* m_handler;
    DispatchBoard* m_board = nullptr;
    DispatchDialDevices* m_dialDevices = nullptr;
    QMap<QString, QHash<QString, QSharedPointer<ItemBeanProfile>>> m_pageItems;
    QMap<QString, EventStreamProcessor> m_processors;
    DialEventQueue m_dialEventQueue;
};
