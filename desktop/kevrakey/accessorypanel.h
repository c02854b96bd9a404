#pragma once

#include <devicecontrolitem.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class ISignal;
class ItemBeanProfile;
class PluginSlotWidget;
class QLabel;

// What the four accessory panels share: one DeviceControlItem per physical control, made from
// widgets of the panel's form, the selected control, and the forwarding of the controls' events
// to the main window. The panels never talk to the accessory themselves.
class AccessoryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit AccessoryPanel(QWidget* parent = nullptr);
    ~AccessoryPanel() override;

    // The main window; events before it is set are dropped.
    ISignal* listener = nullptr;

    // Binds the page's actions to the controls by key position (an action of another kind
    // empties the control) and sends every bound one to the device.
    void setProfiles(const QHash<QString, QSharedPointer<ItemBeanProfile>>& profiles);
    // Sends the action of every control to the device again.
    void onLoadButtonFuntions();
    void deleteItemProfile(const QString& keyPosition);
    bool isContains(QSharedPointer<ItemBeanProfile>& profile) const;
    void setSelected(QSharedPointer<ItemBeanProfile>& profile);
    bool isContains(const QString& keyPosition) const;
    void setSelected(const QString& keyPosition);
    void clearSelected();
    // enable false greys every control whose kind is not kind; true enables all again.
    void setSlotEnable(const QString& kind, bool enable);
    virtual void setIndicatorAndSlotVisible(bool visible);
    bool isItemWidget(QWidget* widget) const;

    const QList<DeviceControlItem*>& controls() const { return m_controls; }
    DeviceControlItem* selectedControl() const { return m_selected; }

protected:
    struct ControlRow
    {
        int control;
        QLabel* icon;
        PluginSlotWidget* slot;
        QLabel* indicator;
        QString selectionImage;
    };
    // Makes the items of the rows in order; a row the registry lacks, or whose item is invalid,
    // is logged with the panel's name and left out.
    void buildControls(const QString& model, const QList<ControlRow>& rows, int indicatorMode, const char* panelName);
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void onItemSelectionChanged(bool selected);
    void onItemSupportStateChanged(bool supported);

private:
    void connectItem(DeviceControlItem* item);

    QPointer<DeviceControlItem> m_selected;
    QList<DeviceControlItem*> m_controls;
};
