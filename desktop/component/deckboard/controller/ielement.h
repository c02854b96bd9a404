#pragma once

#include "decktypes.h"

#include <QSharedPointer>
#include <QString>
#include <QtPlugin>

class BaseInfo;
class IEventHandler;
class ItemBeanProfile;
class QDropEvent;
class QMouseEvent;

// One facet (button, indicator, label) of one physical control on the on-screen board. The
// several elements of a control render from the same record, so they always agree.
class IElement
{
public:
    virtual ~IElement() = default;

    // Called once the widget is built; registering elements join the registry here.
    virtual void onCreate() {}
    virtual void setText(const QString& text) = 0;
    virtual void setIcon() {}
    virtual BaseInfo* getInfo() = 0;
    virtual QSharedPointer<ItemBeanProfile> getProfile() = 0;
    // Re-renders from the record: text, icon, selection, enabled state.
    virtual void update(BaseInfo* info) = 0;
    // Each returns whether the flag changed.
    virtual bool setSelected(bool selected) { return exchange(m_selected, selected); }
    virtual bool isSelected() { return m_selected; }
    virtual bool setVisiblity(bool visible) { return exchange(m_visible, visible); }
    virtual bool isVisible() { return m_visible; }
    virtual bool setEnable(bool enabled) { return exchange(m_enabled, enabled); }
    virtual bool isEnable() { return m_enabled; }
    virtual void setProfile(QSharedPointer<ItemBeanProfile> profile) { Q_UNUSED(profile); }
    virtual void updateState(int state) { Q_UNUSED(state); }
    virtual void updateText(int state) { Q_UNUSED(state); }
    virtual void updateIcon(int state) { Q_UNUSED(state); }
    // Events forwarded from another element of the same control.
    virtual void postDropEvent(QDropEvent* event) { Q_UNUSED(event); }
    virtual void postMouseMoveEvent(QMouseEvent* event) { Q_UNUSED(event); }

    DeckControl m_control = static_cast<DeckControl>(0);
    DeckElement m_kind = static_cast<DeckElement>(0);
    bool m_visible = true;
    bool m_selected = false;
    bool m_enabled = true;
    // Set by the extra-control widgets on their labels while the pointer is over the control.
    qint32 m_hover = 0;
    IEventHandler* m_handler = nullptr;  // not owned

private:
    static bool exchange(bool& flag, bool value)
    {
        const bool changed = flag != value;
        flag = value;
        return changed;
    }
};

#define IElement_iid "com.tavelo.TaveloDeck.IElement"
Q_DECLARE_INTERFACE(IElement, IElement_iid)
