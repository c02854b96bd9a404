#pragma once

class QKeyEvent;
class QMouseEvent;
class QPoint;

// The keyboard shortcuts every board element and grid key answers alike: Ctrl+C copies its
// action, Ctrl+V pastes the copied one, and Delete on its own clears it; and when a mouse move
// starts a drag.
namespace BoardElementInput {
// Ctrl+C with Ctrl the only modifier held.
bool isCopyKey(const QKeyEvent* event);
// Ctrl+V with Ctrl the only modifier held.
bool isPasteKey(const QKeyEvent* event);
// Delete released with no modifier held on an element that may be edited. A Delete released
// together with a modifier, or on an element that may not be edited, is logged and refused.
bool isDeleteRelease(const QKeyEvent* event, bool editable = true);
// A mouse move with the left button held that has gone far enough from the press to start a drag.
bool isDragMove(const QMouseEvent* event, const QPoint& pressPos);
}  // namespace BoardElementInput
