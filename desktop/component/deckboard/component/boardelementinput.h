#pragma once

class QKeyEvent;

// The keyboard shortcuts every board element and grid key answers alike: Ctrl+C copies its
// action, Ctrl+V pastes the copied one, and Delete on its own clears it.
namespace BoardElementInput {
// Ctrl+C with Ctrl the only modifier held.
bool isCopyKey(const QKeyEvent* event);
// Ctrl+V with Ctrl the only modifier held.
bool isPasteKey(const QKeyEvent* event);
// Delete released with no modifier held on an element that may be edited. A Delete released
// together with a modifier, or on an element that may not be edited, is logged and refused.
bool isDeleteRelease(const QKeyEvent* event, bool editable = true);
}  // namespace BoardElementInput
