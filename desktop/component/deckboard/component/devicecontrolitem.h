#pragma once

#include "devicecontrolregistry.h"

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;
class PluginSlotWidget;
class QAction;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMimeData;
class QMouseEvent;
class QResizeEvent;
class QTimer;
class QWidget;

// The look of an accessory control in one state.
struct DeviceControlItemStateVisual
{
    QPixmap devicePicture;      // the picture of the physical control
    QPixmap slotBackground;     // the action tile's background
    QPixmap defaultIcon;        // the tile's icon when the action brings none
    QString emptyTextStyle;     // the tile title's style while no action is bound
    QString textStyle;          // the tile title's style while an action is bound
};

struct DeviceControlItemAppearance
{
    DeviceControlItemStateVisual normal;
    DeviceControlItemStateVisual selected;
    DeviceControlItemStateVisual disabled;
    QString emptyText;
    QPixmap indicatorPicture;
    QColor maskColor;

    // The accessory panels' look: tile pictures, default icons and colours of the board.
    static DeviceControlItemAppearance standard(const QPixmap& normalPicture, const QPixmap& selectedPicture);
};

// The widgets of a panel's form that make up one control; none of them is owned.
struct DeviceControlItemViewParts
{
    QLabel* pictureLabel = nullptr;
    PluginSlotWidget* slot = nullptr;
    QLabel* indicator = nullptr;  // optional
    // Set: the indicator shows regardless of selection and hover and takes no clicks.
    int indicatorAlwaysShown = 0;
};

// One editable control of an accessory panel, made of widgets a form already laid out: the
// picture of the physical control, an action tile and an indicator. Keeps them in step with the
// bound action, routes their mouse, key, menu and drag events through an event filter, and
// performs moves, drops, copy, paste and delete through the action model. Not a widget.
class DeviceControlItem : public QObject
{
    Q_OBJECT

public:
    enum WidgetSource { None = 0, PictureLabel = 1, SlotTarget = 2, Indicator = 3 };

    DeviceControlItem(const DeviceControlDescriptor& descriptor, const DeviceControlItemViewParts& parts,
                      const DeviceControlItemAppearance& appearance, QObject* parent = nullptr);
    ~DeviceControlItem() override;

    // The item a widget (or any of its ancestors) belongs to; null when none.
    static DeviceControlItem* fromWidget(QObject* object);
    // Counts another widget as part of this item (for fromWidget); null is ignored.
    void associateWidget(QWidget* widget);
    void dissociateWidget(QWidget* widget);

    bool isValid() const;
    bool descriptorIsValid() const;

    void setProfile(const QSharedPointer<ItemBeanProfile>& profile);
    QSharedPointer<ItemBeanProfile> getProfile() const { return m_profile; }
    // Binds a fresh empty record and resets the look; selectionChanged is not emitted.
    void clear();
    void initProfile();

    QString getType() const { return m_descriptor.beanType; }
    QString getKeyPosString() const { return m_descriptor.getKey(); }
    QString getAction() const;
    QString getActionID() const;
    QString getActionName() const;
    QString getActionType() const;

    bool isSelected() const { return m_selected; }
    bool isEnabled() const { return m_enabled; }
    bool isEditable() const { return m_editable; }
    bool isDragHover() const { return m_dragHover; }
    bool isHoverPending() const { return m_timerArmed; }

    void setSelected(bool selected);
    void setSelected(bool selected, bool restyle);
    void setEnabled(bool enabled);
    void setIndicatorAllowed(bool allowed);
    void updateIndicatorVisibility();
    void updateState(int state);

    void updateStyle();
    void updateSlotStyle();
    void updateDevIconStyle();
    void updateText(int state);
    void updateIcon(int state);
    const DeviceControlItemStateVisual& visualForState() const;
    QColor getMaskColor() const;

    void startTimer();
    void stopTimer();

    // Sets up the menu entries for the control as it is now; false when there is nothing to offer.
    bool prepareContextMenu();
    QMenu* contextMenu() const { return m_menu; }
    QAction* copyAction() const { return m_copy; }
    QAction* pasteAction() const { return m_paste; }
    QAction* deleteAction() const { return m_delete; }

    // What a move drag does once it ended with a move onto target (an item's widget, a board
    // element, a grid key, or a child of one).
    void finishMoveDrag(QObject* target, QSharedPointer<ItemBeanProfile> source);

    void handleMousePress(WidgetSource source, QMouseEvent* event);
    void handleMouseMove(WidgetSource source, QMouseEvent* event);
    void handleMouseDoubleClick(WidgetSource source, QMouseEvent* event);
    void handleMouseRelease(WidgetSource source, QMouseEvent* event);
    void handleDragEnter(WidgetSource source, QDragEnterEvent* event);
    void handleDragMove(WidgetSource source, QDragMoveEvent* event);
    void handleDragLeave(WidgetSource source, QDragLeaveEvent* event);
    void handleDrop(WidgetSource source, QDropEvent* event);
    void handleKeyPress(WidgetSource source, QKeyEvent* event);
    void handleKeyRelease(WidgetSource source, QKeyEvent* event);
    void handleContentMenu(WidgetSource source, QEvent* event);
    void handleResize(WidgetSource source, QResizeEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void selectionChanged(bool selected);
    void supportStateChanged(bool supported);
    void pluginAssigned(const QString& actionId);
    void pluginCleared();
    void editRequested();
    void doubleClicked(QSharedPointer<ItemBeanProfile> profile);
    void clicked(QSharedPointer<ItemBeanProfile> profile);
    void addChildPage(const QString& pageUuid, const QString& parentPageUuid);
    void deleteItem(QSharedPointer<ItemBeanProfile> profile);
    void pastedItem(QSharedPointer<ItemBeanProfile> profile, bool selected);
    void actionParamUpdateRequested(QSharedPointer<ItemBeanProfile> profile);

public slots:
    void onDelete();
    void onCopy();
    void onPaste();
    void onProfileClear();
    void onProfileSupportStateChanged(bool supported, int state);
    void onTitleTextUpdate(int state);
    void onUpdateState(int state);
    void onShwoMenu();

private:
    bool widgetsAlive() const;
    void buildMenu();
    void attach(QWidget* widget, bool filter);
    void detach(QWidget* widget, bool filter);
    void connectProfile();
    void disconnectProfile();
    void selectFromEdit();
    bool acceptsDrag(const QMimeData* mime) const;
    // The controller type actions take on this control.
    QString ownType() const;
    // Whether the device supports the copied action, as the menu's Paste and Control+V ask.
    bool clipSupported() const;
    bool dropMove(const QMimeData* mime);
    bool dropCatalogueAction(WidgetSource source, const QMimeData* mime);
    bool dropFile(WidgetSource source, const QMimeData* mime);
    QWidget* dialogParent(WidgetSource source) const;

    DeviceControlDescriptor m_descriptor;
    DeviceControlItemAppearance m_appearance;
    bool m_indicatorAlwaysShown = false;
    QPointer<QLabel> m_pictureLabel;
    QPointer<PluginSlotWidget> m_slot;
    QPointer<QWidget> m_target;
    QPointer<QLabel> m_indicator;
    QList<QPointer<QWidget>> m_associated;
    QSharedPointer<ItemBeanProfile> m_profile;
    QTimer* m_hoverTimer = nullptr;  // owned
    QPoint m_pressPos;
    bool m_timerArmed = false;
    bool m_valid = false;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_dragHover = false;
    bool m_indicatorAllowed = false;
    bool m_editable = true;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    QMenu* m_menu = nullptr;  // owned
};
