#pragma once

#include "deckboardlog.h"
#include "diallabelstub.h"
#include "dwidgetstub.h"

// The dial's elements, one class per control number: the button or knob widget, its indicator
// dot and its label. Each registers with the element registry as it is built.
template <DeckControl C>
class TypedDWidget : public DWidgetStub
{
public:
    explicit TypedDWidget(QWidget* parent = nullptr) : DWidgetStub(parent)
    {
        m_control = C;
        m_kind = ELEMENT_DIAL_BUTTON;
        onCreate();
        qCDebug(lcDeckBoard) << "TypedDWidget::TypedDWidget type" << int(m_control) << " btype" << int(m_kind);
    }
};

template <DeckControl C>
class TypedIndicator : public DWidgetStub
{
public:
    explicit TypedIndicator(QWidget* parent = nullptr) : DWidgetStub(parent)
    {
        m_control = C;
        m_kind = ELEMENT_DIAL_INDICATOR;
        onCreate();
        qCDebug(lcDeckBoard) << "TypedDWidget::TypedDWidget type" << int(m_control) << " btype" << int(m_kind);
    }
};

template <DeckControl C>
class TypedLabel : public DialLabelStub
{
public:
    explicit TypedLabel(QWidget* parent = nullptr) : DialLabelStub(parent)
    {
        m_control = C;
        m_kind = ELEMENT_DIAL_LABEL;
        onCreate();
        qCDebug(lcDeckBoard) << "TypedDWidget::TypedDWidget type" << int(m_control) << " btype" << int(m_kind);
    }
};
