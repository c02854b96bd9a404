#pragma once

#include "deckboard.h"
#include "deviceviewports.h"
#include "itembeanbutton.h"
#include "dispatchports.h"
#include "editorports.h"

#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class LayoutProcessor;

// The real key grid of the shown deck behind the three views the window has of a board: the
// device view builds its keys, page loading binds them to the page's records, and the editor
// selects, enters and deletes them. The board widget itself is the form's "bean_panel".
class DeckBoardPort : public QObject, public DeviceViewBoard, public DispatchBoard, public EditorBoard
{
    Q_OBJECT

public:
    // layouts gives the plug-in host's layout processor for the status key; it may answer null.
    DeckBoardPort(DeckBoard* board, std::function<LayoutProcessor*()> layouts, QObject* parent = nullptr);

    DeckBoard* board() const { return m_board; }
    // Where the pages of accessories go; the key grid has no place for them.
    void setAccessoryProfilesHandler(std::function<void(const QString&, const DispatchPage&)> handler)
    {
        m_accessoryProfiles = std::move(handler);
    }
    const QMap<QString, QPointer<ItemBeanButton>>& keys() const { return m_keys; }

    // DeviceViewBoard
    void setupDeviceType(const QString& deviceType) override;
    void loadItems(const QString& serial, QMap<QString, QPointer<QObject>>& keys) override;
    bool isSmallWindowKey(QObject* key) const override;
    void setupLayoutProcessor(QObject* key) override;
    void updateUsage(QObject* key, int cpu, int gpu, int ram) override;

    // DispatchBoard
    void clearSelection() override;
    void loadDialInfo(const DispatchItems& items) override;
    void rebindKeys(const DispatchPage& items) override;
    void showAccessoryProfiles(const QString& model, const DispatchPage& items) override;
    void postUpdate(DeckControl control) override;
    void setDisableByActionType(const QString& kind) override;
    void clearDisable() override;
    void showIndicatorAndLabel() override;

    // EditorBoard
    bool isKeyButton(const QObject* object) const override;
    void clearKeySelection() override;
    void clearControlSelection() override;
    void selectControl(DeckControl control) override;
    void removeActionInfo(DeckControl control) override;
    QObject* keyButtonOf(const QSharedPointer<ItemBeanProfile>& item) const override;
    void selectKeyButton(QObject* button) override;
    void enterKeyButton(QObject* button) override;
    void deleteKeyButton(QObject* button) override;

private:
    ItemBeanButton* keyOf(QObject* object) const;

    QPointer<DeckBoard> m_board;
    std::function<LayoutProcessor*()> m_layouts;
    QMap<QString, QPointer<ItemBeanButton>> m_keys;
    std::function<void(const QString&, const DispatchPage&)> m_accessoryProfiles;
};
