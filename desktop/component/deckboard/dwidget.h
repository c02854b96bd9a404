#pragma once

#include "ielement.h"

#include <QWidget>

// The widget base of the dial and Q310X board elements: a QWidget that shows one facet of one
// control and reads the control's record from the element registry.
class DWidget : public QWidget, public IElement
{
    Q_OBJECT
    Q_INTERFACES(IElement)
    Q_PROPERTY(DeckControl type READ type WRITE setType)
    Q_PROPERTY(DeckElement btype READ btype WRITE setBtype)

public:
    explicit DWidget(QWidget* parent = nullptr) : QWidget(parent) {}

    using QWidget::isVisible;
    using QWidget::update;

    DeckControl type() const { return m_control; }
    void setType(DeckControl control) { m_control = control; }
    DeckElement btype() const { return m_kind; }
    void setBtype(DeckElement kind) { m_kind = kind; }

    // IElement
    void onCreate() override {}
    void setText(const QString& text) override { Q_UNUSED(text); }
    void setIcon() override {}
    BaseInfo* getInfo() override;
    QSharedPointer<ItemBeanProfile> getProfile() override;
    void update(BaseInfo* info) override { Q_UNUSED(info); }
    bool setSelected(bool selected) override
    {
        m_selected = selected;
        return true;
    }
    bool setVisiblity(bool visible) override;
    bool setEnable(bool enabled) override;
};
