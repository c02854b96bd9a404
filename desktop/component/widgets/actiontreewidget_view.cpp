// How the catalogue looks and reacts to the mouse, and the drag of an action out of it.
#include "actiontreewidget.h"

#include "actionmanifesttree.h"
#include "pluginupdateutils.h"
#include "profileuilog.h"

#include <QDrag>
#include <QJsonDocument>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QSignalBlocker>

#include <functional>
#include <memory>

// ---- drag ----

QMimeData* ActionTreeWidget::buildMimeData(QTreeWidgetItem* item) const
{
    const QString uuid = item->data(0, IdRole).toString();
    // A missing or malformed StatesRole parses to a null document whose array() is empty, so
    // statesInForm() still gets an array and the drag goes ahead.
    const QJsonArray states =
        ActionManifestTree::statesInForm(QJsonDocument::fromJson(item->data(0, StatesRole).toByteArray()).array(), 0);
    auto* mime = new QMimeData();
    // The order is part of the payload: drop targets that list formats see it.
    mime->setData(QStringLiteral("application/plugin_ui_param"), item->data(0, InspectorPathRole).toString().toUtf8());
    mime->setData(QStringLiteral("application/plugin_action"), uuid.toUtf8());
    mime->setData(QStringLiteral("application/plugin_view_param"), QJsonDocument(states).toJson(QJsonDocument::Indented));
    // Action parameters start as an empty JSON object, not empty bytes, so a reader of this format
    // can parse it.
    mime->setData(QStringLiteral("application/plugin_action_param"),
                  QJsonDocument(QJsonObject()).toJson(QJsonDocument::Indented));
    mime->setData(QStringLiteral("application/plugin_action_name"), item->text(0).toUtf8());
    mime->setData(QStringLiteral("application/plugin_action_group"),
                  item->parent() ? item->parent()->text(0).toUtf8() : QByteArray());
    // The flag travels as the text "1" or "0", not as a raw byte.
    mime->setData(QStringLiteral("application/plugin_action_linktitle"),
                  QByteArray::number(item->data(0, LinkedTitleRole).toBool() ? 1 : 0));
    mime->setData(QStringLiteral("application/plugin_action_type"), m_controllerType.toUtf8());
    return mime;
}

// Works in two passes: a square-cornered card is painted first, then copied through a rounded clip
// so the corners outside the 8 px radius stay transparent in the drag image.
QPixmap ActionTreeWidget::buildDragImage(QTreeWidgetItem* item) const
{
    // Both sizes are kept at 1 or more because a row without a visible rectangle has height 0, and
    // a painter can't open on an empty pixmap. The 56 matches the selection outline in
    // paintEvent(), so the card is as wide as that outline.
    const int width = qMax(1, this->width() - 56);
    const int height = qMax(1, visualItemRect(item).height());
    QPixmap card(width, height);
    // Qt reads eight hex digits as alpha first: 64 is the alpha (100 of 255) and 667380 the
    // colour.
    card.fill(QColor(QStringLiteral("#64667380")));
    {
        // The inner scope ends this painter before card is used as a source below.
        QPainter painter(&card);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QColor accent(QStringLiteral("#00FFE6"));
        painter.setPen(QPen(QBrush(accent), 1));
        const QPixmap icon = item->icon(0).pixmap(QSize(18, 18), QIcon::Normal, QIcon::Off);
        if (!icon.isNull())
            painter.drawPixmap(QRect(11, 11, 18, 18),
                               icon.scaled(QSize(18, 18), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        painter.drawText(QPoint(39, 25), item->text(0));
        painter.drawRoundedRect(QRect(0, 0, width, height), 8, 8);
    }
    QPixmap clipped(card.size());
    clipped.fill(Qt::transparent);
    QPainter painter(&clipped);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width, height), 8, 8);
    painter.setClipPath(path);
    painter.drawPixmap(0, 0, card);
    return clipped;
}

// The payload and image are built before startDragType(type, 0) goes out, so listeners that change
// the tree in response can't alter what is dragged. The signal is sent again with 1 once the drag
// is over, on both branches.
void ActionTreeWidget::startDrag(Qt::DropActions supportedActions)
{
    if (selectedIndexes().isEmpty())
        return;
    QTreeWidgetItem* item = currentItem();
    if (!item || !item->parent())
        return;
    // Only action rows drag; a plug-in row's id is its folder name.
    if (!m_actionItems.contains(item->data(0, IdRole).toString()))
        return;

    std::unique_ptr<QMimeData> mime(buildMimeData(item));
    const QPixmap image = buildDragImage(item);
    const QPoint hotSpot(image.width() / 2, image.height() / 2);
    // The payload says which tab the drag began on, whatever happens meanwhile.
    const QString type = m_controllerType;
    emit startDragType(type, 0);
    if (m_dragRunner) {
        // The runner only borrows the payload: the unique_ptr still owns it and deletes it on
        // return. The QDrag branch calls release() instead, because setMimeData() takes ownership.
        m_dragRunner(mime.get(), image, hotSpot, supportedActions);
    } else {
        auto* drag = new QDrag(this);
        drag->setPixmap(image);
        drag->setMimeData(mime.release());
        drag->setHotSpot(hotSpot);
        // exec() blocks until the drop or cancel while events keep being handled, so
        // m_controllerType may differ afterwards; the closing signal therefore uses the copy in
        // type.
        drag->exec(supportedActions, Qt::DropAction(0xFF));
    }
    emit startDragType(type, 1);
}

// ---- selection, presses, update badges ----

void ActionTreeWidget::onItemSelectionChanged()
{
    // paintEvent() draws its outline from this copy, not from the live selection, so the two stay
    // in step only through this handler.
    m_savedSelection = selectedIndexes();
    viewport()->update();
}

void ActionTreeWidget::onItemPressed(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column)
    if (!item || item->childCount() == 0)
        return;
    // A row with children works as an expand toggle, so its selection is undone. Childless rows
    // return above and keep theirs.
    item->setSelected(false);
    item->setExpanded(!item->isExpanded());
}

// Replaces the whole set of pending updates instead of adding to it: rows whose plug-in isn't in
// the new list get UpdateRole false and lose their badge.
void ActionTreeWidget::setPluginUpdates(const QStringList& pluginUuids)
{
    // setData() on an item makes the tree emit itemChanged; blocking keeps this marking from
    // reaching listeners as if rows had been edited.
    const QSignalBlocker blocker(this);
    qCDebug(lcProfileUi) << "ActionTreeWidget::setPluginUpdates" << pluginUuids;
    m_pluginUpdates.clear();
    for (const QString& uuid : pluginUuids) {
        if (!uuid.isEmpty())
            m_pluginUpdates.insert(PluginUpdateUtils::normalizePluginUuid(uuid));
    }
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        // Both the set and the row ids pass through the same normalisation, so they are compared
        // in one form. pluginUpdateAt() hands out the id as stored on the row.
        const QString uuid = PluginUpdateUtils::normalizePluginUuid(row->data(0, PluginUuidRole).toString());
        row->setData(0, UpdateRole, m_pluginUpdates.contains(uuid));
    }
    viewport()->update();
}

// Hit test shared by press and hover handling. Only a top-level row flagged by setPluginUpdates()
// can match, and the out-parameters, either of which may be null, are written only on success.
bool ActionTreeWidget::pluginUpdateAt(const QPoint& point, QString* pluginUuid, QRect* badgeRect) const
{
    if (m_updateIcon.isNull())
        return false;
    QTreeWidgetItem* row = itemAt(point);
    if (!row || row->parent() || !row->data(0, UpdateRole).toBool())
        return false;
    const int g = width() - 16;
    // With a width of 400, g is 384 and mx is (372 + 339) / 2 = 355, so the hit area runs from x
    // 334 to 375. Both corners are inclusive, making it 42 wide and 28 high.
    const int mx = ((g - 12) + (g - 45)) / 2;
    const QRect rowRect = visualItemRect(row);
    const int cy = (rowRect.top() + rowRect.bottom()) / 2;
    const QRect hit(QPoint(mx - 21, cy - 14), QPoint(mx + 20, cy + 13));
    if (!hit.contains(point))
        return false;
    const QString uuid = row->data(0, PluginUuidRole).toString();
    if (uuid.isEmpty())
        return false;
    if (pluginUuid)
        *pluginUuid = uuid;
    if (badgeRect)
        *badgeRect = hit;
    return true;
}

void ActionTreeWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        QString uuid;
        if (pluginUpdateAt(pos, &uuid, nullptr)) {
            emit sigJumpToPluginDetails(uuid);
            event->accept();
            // Returning before the base handler keeps a badge click from also selecting or
            // expanding the row.
            return;
        }
        QTreeWidgetItem* row = itemAt(pos);
        if (!row) {
            qCDebug(lcProfileUi) << "ActionTreeWidget press on empty space at" << pos;
        } else {
            // Pressing an action counts as seeing its plug-in, so the badge is cleared on the
            // parent row and the 0 is saved at once.
            QTreeWidgetItem* plugin = row->parent() ? row->parent() : row;
            if (plugin->data(0, NewBadgeRole).toInt() == 1) {
                {
                    // The blocker has its own scope because the base handler at the end must be
                    // able to emit itemPressed and selection changes.
                    const QSignalBlocker blocker(this);
                    plugin->setData(0, NewBadgeRole, 0);
                }
                m_treeState.insert(plugin->data(0, IdRole).toString(), 0);
                saveTreeState();
            }
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void ActionTreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a pressed button arrive only while mouse tracking is on for the viewport.
    const bool onBadge = pluginUpdateAt(event->position().toPoint(), nullptr, nullptr);
    viewport()->setCursor(onBadge ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTreeWidget::mouseMoveEvent(event);
}

void ActionTreeWidget::leaveEvent(QEvent* event)
{
    viewport()->unsetCursor();
    QTreeWidget::leaveEvent(event);
}

bool ActionTreeWidget::viewportEvent(QEvent* event)
{
    return QTreeWidget::viewportEvent(event);
}

// Draws the group cards and the selection outline first, then lets the base class paint the rows
// over them. The first painter must be gone by then, since a widget takes one active painter at a
// time.
void ActionTreeWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        const int w = width();
        painter.setPen(QPen(QColor(QStringLiteral("#838484")), 1));
        painter.setBrush(QColor(QStringLiteral("#404249")));
        QPainterPath cards;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = topLevelItem(i);
            if (!row->isExpanded())
                continue;
            QRect area;
            // A std::function is used because the lambda has to call itself by name. A hidden node
            // ends the walk for its whole subtree.
            const std::function<void(QTreeWidgetItem*)> unite = [&](QTreeWidgetItem* node) {
                if (node->isHidden())
                    return;
                area = area.united(visualItemRect(node));
                for (int c = 0; c < node->childCount(); ++c)
                    unite(node->child(c));
            };
            unite(row);
            if (area.isEmpty())
                continue;
            // The top moves down 6 px while the bottom stays: an area at top 40 and 200 high gives
            // a card from 46 to 240, leaving a gap below the group above.
            cards.addRoundedRect(QRectF(1, area.top() + 6, w - 18, area.height() - 6), 10, 10);
        }
        painter.drawPath(cards);

        painter.setPen(QPen(QColor(QStringLiteral("#00FFE6")), 1));
        painter.setBrush(Qt::NoBrush);
        if (!m_savedSelection.isEmpty()) {
            const QModelIndex index = m_savedSelection.first();
            const QTreeWidgetItem* row = itemFromIndex(index);
            // Rows with children and hidden rows get no outline, even if they are still in the
            // saved selection.
            if (!row || (row->childCount() == 0 && !row->isHidden())) {
                const QRect rect = visualRect(index);
                painter.drawRoundedRect(QRect(20, rect.top(), w - 56, rect.height()), 8, 8);
            }
        }
    }
    QTreeWidget::paintEvent(event);
}
