/*
 * Binds each control number to a type of its own, so that a form can name its controls by template
 * argument alone.
 */
#pragma once

#include "decklabelstub.h"
#include "deckboardlog.h"
#include "q3xwidgetstub.h"

// The Q310X extra controls and their labels, one class per control number.
template <DeckControl C>
class TypedQ3XWidget : public Q3XWidgetStub
{
public:
    explicit TypedQ3XWidget(QWidget* parent = nullptr) : Q3XWidgetStub(parent)
    {
        // Number and kind are set before onCreate(), so both are already in place when it runs.
        m_control = C;
        m_kind = ELEMENT_Q310X_CONTROL;
        onCreate();
        qCDebug(lcDeckBoard) << "TypedQ3XWidget::TypedQ3XWidget type" << int(m_control) << " btype" << int(m_kind);
    }
};

template <DeckControl C>
class TypedQ3XLabel : public DeckLabelStub
{
public:
    explicit TypedQ3XLabel(QWidget* parent = nullptr) : DeckLabelStub(parent)
    {
        m_control = C;
        m_kind = ELEMENT_Q310X_LABEL;
        onCreate();
        qCDebug(lcDeckBoard) << "TypedQ3XWidget::TypedQ3XWidget type" << int(m_control) << " btype" << int(m_kind);
    }
};
