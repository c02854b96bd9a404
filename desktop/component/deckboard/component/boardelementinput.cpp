#include "boardelementinput.h"

#include "deckboardlog.h"

#include <QKeyEvent>

namespace BoardElementInput {

bool isCopyKey(const QKeyEvent* event)
{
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

}  // namespace BoardElementInput
