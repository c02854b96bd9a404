#pragma once

#include "decktypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMovie>
#include <QObject>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// Common base of every key, knob and child-action record: which control it belongs to, where it
// lives (device, profile, page, grid cell), the bound action in its stored form and what the board
// shows for it now. Never has a QObject parent; the owner keeps it (items are shared pointers).
class BaseInfo : public QObject
{
    Q_OBJECT

public:
    BaseInfo();
    explicit BaseInfo(QObject* parent);  // the argument is ignored: records never have a parent
    BaseInfo(const BaseInfo& other);     // board flags (visible, selected, enabled) start fresh
    BaseInfo& operator=(const BaseInfo& other);
    ~BaseInfo() override;

    // Releases the item's own files; nothing to release in the base record.
    virtual void clearProfile();

    // Empties the slot: the action and what is shown go, the control, cell and page address stay.
    void clearActionData();
    // clearProfile() and then clearActionData().
    void removeAction();

    // Icon path the action catalogue lists for the action; empty when it does not know it.
    QString getSvgIconPath() const;
    // "Text" and "Icon" of the current state's view object; empty when the state is out of range.
    QString getConfigText() const;
    QString getConfigIconPath() const;
    // Hotkeys the action uses: its "Hotkey", or for knobs and the dial combo the distinct
    // hotkeys of its knob sub-actions.
    QStringList hotkeyInActionParam() const;
    // The "Text" of every state object of "ViewParam" that has one, in state order (a value
    // that is not a string gives an empty text); nothing is merged or dropped.
    QStringList titlesInViewParam() const;

    // The stored form of the action inside a page manifest; {} for a slot without an action.
    QJsonObject toConfigJson() const;

    // Which kind of control the record sits on.
    bool isKevraKeyType() const;
    bool isKevraTalkType() const;
    bool isKevraRingType() const;
    bool isKevraDeviceType() const;
    bool isQ310XType() const;
    bool isDialType() const;
    bool isTurnletType() const;
    bool isKnobType() const;

    // Which kind of built-in action the record holds.
    bool isMultiAction() const;
    bool isMultiActionForSingle() const;
    bool isMultiActionForROUTIN() const;
    bool isMultiActionForROUTIN2() const;
    bool isMultiActionForRANDOM() const;
    bool isFolderAction() const;
    bool isSmallWindowAction() const;
    bool isPageIndicatorAction() const;
    bool isKeyLogicAction() const;
    bool isKeyLogicActionForCombo() const;
    bool isKeyLogicActionForTrigger() const;
    bool isPopKeyAction() const;
    bool isContainFlowItem() const;
    bool isSwitchHotkey() const;
    bool isComboAction() const;

    DeckControl m_control = static_cast<DeckControl>(0);
    bool m_visible = true;
    bool m_selected = false;
    bool m_enabled = true;
    QJsonObject m_actionParam;  // "ActionParam"
    QJsonArray m_viewParam;     // "ViewParam": one object per configured state
    QString m_actionUuid;       // "Action": the action's type id
    QString m_actionId;         // "ActionID": this action instance
    QString m_name;             // "Name"
    int m_column = -1;
    int m_row = -1;
    int m_state = 0;            // "State": index into m_viewParam
    int m_overrideState = -1;   // "OverrideState"; -1 none
    bool m_linkedTitle = true;  // "LinkedTitle"
    QString m_beanType;         // "Keypad" or "Encoder"
    QString m_deviceSn;
    QString m_profile;
    QString m_profileDir;
    QString m_pageUuid;
    QString m_parentPageUuid;   // page that opened the child (folder) page holding the item
    int m_pageIndex = 0;        // 1-based
    QString m_title;
    int m_titleKind = 0;
    QString m_iconPath;
    int m_iconKind = 0;         // 0 still image (m_pixmap), 1 animation (m_movie)
    int m_iconSource = 0;
    QPixmap m_pixmap;
    QSharedPointer<QMovie> m_movie;
    bool m_questionMark = false;
    QJsonObject m_plugin;       // "Plugin"

private:
    void assignFrom(const BaseInfo& other);
    QString stateViewString(const QString& key) const;
};
