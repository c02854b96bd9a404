/*
 * Queues an accessibility notice on the event loop and checks everything again when it is due. The
 * persistent index follows its row through insertions and moves, so the row reported is the one
 * valid at delivery.
 */
#include "deferredaccessiblelistnotifier.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>

void DeferredAccessibleListNotifier::post(QAbstractItemView* view, QAccessible::Event event,
                                          const QPersistentModelIndex& index, Requirement requirement,
                                          Callback callback)
{
    if (!view || (!callback && !QAccessible::isActive()))
        return;
    // The view is the timer's context: a view destroyed first drops the notice.
    QTimer::singleShot(0, view, [view, event, index, requirement, callback] {
        // Accessibility may have been switched off while the notice waited; a callback is served
        // regardless.
        if (!callback && !QAccessible::isActive())
            return;
        const QAbstractItemModel* model = view->model();
        // The index turns invalid when its row is removed, and its model differs when the view was
        // given another one.
        if (!index.isValid() || !model || index.model() != model)
            return;
        const QModelIndex root = view->rootIndex();
        if (index.parent() != root || index.row() < 0 || index.row() >= model->rowCount(root))
            return;
        // Drops the notice if focus or the current row has moved on meanwhile.
        if (requirement == Requirement::FocusedCurrent) {
            const QItemSelectionModel* selection = view->selectionModel();
            if (!view->hasFocus() || !selection || selection->currentIndex() != QModelIndex(index))
                return;
        }
        if (callback) {
            callback(view, event, index.row());
            return;
        }
        QAccessibleEvent notice(view, event);
        notice.setChild(index.row());
        QAccessible::updateAccessibility(&notice);
    });
}
