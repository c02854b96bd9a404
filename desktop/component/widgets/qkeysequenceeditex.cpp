/*
 * Passes focus events to QKeySequenceEdit first and emits afterwards, so a directly connected slot
 * has the last word.
 */
#include "qkeysequenceeditex.h"

QKeySequenceEditEx::QKeySequenceEditEx(QWidget* parent)
    : QKeySequenceEdit(parent)
{
}

void QKeySequenceEditEx::focusInEvent(QFocusEvent* event)
{
    QKeySequenceEdit::focusInEvent(event);
    emit singFocusIn();
}

void QKeySequenceEditEx::focusOutEvent(QFocusEvent* event)
{
    QKeySequenceEdit::focusOutEvent(event);
    emit singFocusOut();
}
