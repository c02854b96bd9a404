/*
 * Puts the signal after the base handler, so listeners see finished focus handling.
 */
#include "qlineeditex.h"

QLineEditEx::QLineEditEx(QWidget* parent)
    : QLineEdit(parent)
{
}

void QLineEditEx::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit singFocusOut();
}
