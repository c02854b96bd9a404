/*
 * Holds stateless tests that sort key and mouse events into copy, paste, delete and start of a
 * drag, leaving the action itself to the caller.
 */
#include "boardelementinput.h"

#include "deckboardlog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace BoardElementInput {

bool isCopyKey(const QKeyEvent* event)
{
    // The modifiers are compared for equality, so Ctrl+Shift+C is no copy.
    return event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C;
}

bool isPasteKey(const QKeyEvent* event)
{
    return event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_V;
}

bool isDeleteRelease(const QKeyEvent* event, bool editable)
{
    if (event->key() != Qt::Key_Delete)
        return false;
    const Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier
                                       | Qt::KeypadModifier | Qt::GroupSwitchModifier;
    if ((event->modifiers() & held) || !editable) {
        qCDebug(lcDeckBoard) << "Detected combination key with Delete, ignoring delete operation.";
        return false;
    }
    return true;
}

bool isDragMove(const QMouseEvent* event, const QPoint& pressPos)
{
    if (!(event->buttons() & Qt::LeftButton))
        return false;
    // Both points must be in the same widget's coordinates. With a start distance of 10, a move of
    // 6 across and 4 up adds up to 10 and starts a drag.
    return (event->position().toPoint() - pressPos).manhattanLength() >= QApplication::startDragDistance();
}

}  // namespace BoardElementInput
