#pragma once

#include <QAccessible>
#include <QPersistentModelIndex>

#include <functional>

class QAbstractItemView;

// Sends a list view's accessibility notice one event-loop pass later, and only when its row is
// still shown then: a notice sent at once during a rebuild would name a row about to go.
class DeferredAccessibleListNotifier
{
public:
    enum class Requirement { None = 0, FocusedCurrent = 1 };
    using Callback = std::function<void(QAbstractItemView*, QAccessible::Event, int)>;

    // callback, when given, replaces the standard notice.
    static void post(QAbstractItemView* view, QAccessible::Event event, const QPersistentModelIndex& index,
                     Requirement requirement, Callback callback = {});
};
