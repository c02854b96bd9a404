#pragma once

#include "popkeyruntime.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

class ItemBeanProfile;

// The non-visual half of the pop key: builds a ring from a pressed pop key's children (or from
// the device's presets), keeps an open ring in step with edits of its item, turns a chosen slot
// into the child's execution or a preset switch, and hands the small dial's knob to the open ring.
// GUI thread only.
class PopKeyRuntimeController : public QObject
{
    Q_OBJECT

public:
    explicit PopKeyRuntimeController(QObject* parent = nullptr);
    ~PopKeyRuntimeController() override;

    void handlePhysicalEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event);
    // True when the pop-key runtime consumed the event and the knob's own action must not run.
    bool handleTurnletKnobEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event);
    // False when the ring window was dismissed.
    void setDisplayVisible(bool shown);
    void handlePresetSlotEvent(const QString& profileName);

    const PopKeyRuntimeSession& session() const { return m_session; }
    const PopKeyRuntimeData& currentData() const { return m_current; }

    static PopKeyRuntimeSource sourceForProfile(const QSharedPointer<ItemBeanProfile>& item);
    static PopKeyRuntimeData buildRuntimeData(const QSharedPointer<ItemBeanProfile>& item);

signals:
    void sigShowRequested(PopKeyRuntimeData data);
    void sigContentChanged(PopKeyRuntimeData data);
    void sigExecuteRequested(QSharedPointer<ItemBeanProfile> item, DeckKeyEvent event);
    void sigSwitchProfileRequested(const QString& profileName, const QString& deviceSn);
    void sigTurnletKnobEventRequested(DeckKeyEvent event);

public slots:
    void handleSlotEvent(const QString& popActionId, int position, const QString& actionId, DeckKeyEvent event);

private:
    static void fillPresetSlots(PopKeyRuntimeData& data, const QString& deviceSn);
    void bindProfileSignals(const QSharedPointer<ItemBeanProfile>& item);
    void disconnectProfileSignals();
    void postRefresh();
    void onProfileContentChanged(const QString& deviceSn, const QString& profileName, const QString& pageUuid,
                                 const QString& key);
    void refreshCurrentSource();
    QSharedPointer<ItemBeanProfile> sessionItem() const;

    PopKeyRuntimeSession m_session;
    PopKeyRuntimeData m_current;
    QList<QMetaObject::Connection> m_itemConnections;
    QMetaObject::Connection m_registryConnection;
    QSet<QString> m_consumedTurnletPresses;
    bool m_refreshPending = false;
};
