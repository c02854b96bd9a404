/*
 * Keeps one slot list, one still-image list and one movie list, all indexed 0 to 7, and paints
 * them as a ring whose geometry also answers hit tests. Mouse, menu and drop handlers turn a point
 * into a slot index, send the edit to the item registry and, when it succeeds, reload the slots
 * from there instead of patching them locally. Signals of the loaded items and frames of their
 * movies trigger repaints in between. Reloading resets selection, hover and drop target, so edits
 * finish with reloadAndSelect, which puts the selection back and announces it.
 */
#include "popkeypanel.h"

#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "popkeyicon.h"
#include "refusalnotice.h"
#include "storerefusal.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

Q_LOGGING_CATEGORY(lcPopRing, "tavelo.popring")

namespace {
constexpr int kSlots = 8;
const QString kMoveMime = QStringLiteral("action/move");
const QString kPluginActionMime = QStringLiteral("application/plugin_action");
const QSizeF kLabelSize(88, 24);
constexpr double kLabelOffset = 16;

// The hit test's -1 for a point outside the ring fails here, as does an index of 8, so callers can
// pass a hit result straight on.
bool validSlot(int index)
{
    return index >= 0 && index < kSlots;
}

// Why an action dropped or pasted on a slot is not taken.
QString notTakenHere()
{
    return QCoreApplication::translate("PopKeyPanel", "功能弹窗不支持这个操作。");
}
}

// The per-slot lists get their eight entries here and keep that length for the panel's life. Later
// code assigns by index and never appends to them, so a valid slot index is always in range.
PopKeyPanel::PopKeyPanel(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    // Without tracking, move events arrive only while a button is held, and hover highlight and
    // tooltips would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < kSlots; ++i) {
        m_slots.append(nullptr);
        m_slotIcons.append(QPixmap());
        m_slotMovies.append(nullptr);
        m_movieConnections.append(QMetaObject::Connection());
    }
    rebuildGeometry();
}

// Items and movies are shared and may outlive the panel, so their connections are cut while the
// lists holding them still exist.
PopKeyPanel::~PopKeyPanel()
{
    clear();
}

// The centre depends on the widget size alone: a panel of 300 by 200 gets its ring around (150,
// 100). It is const, and the cache mutable, because geometry() refreshes it from const queries.
void PopKeyPanel::rebuildGeometry() const
{
    m_geometry = PopKeyGeometry(QPointF(width() / 2.0, height() / 2.0));
}

const PopKeyGeometry& PopKeyPanel::geometry() const
{
    // A hidden widget gets its resize event only when shown.
    if (m_geometry.center != QPointF(width() / 2.0, height() / 2.0))
        rebuildGeometry();
    return m_geometry;
}

void PopKeyPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildGeometry();
}

// An index outside 0 to 7 gives null, which lets selectedProfile() pass on the -1 of an empty
// selection unchecked.
QSharedPointer<ItemBeanProfile> PopKeyPanel::slotItem(int index) const
{
    return validSlot(index) ? m_slots.at(index) : nullptr;
}

// Loading null is allowed and leaves eight empty slots. Fewer than eight children leave the
// remaining slots null, since all were reset first.
void PopKeyPanel::loadFromProfile(const QSharedPointer<ItemBeanProfile>& popKey)
{
    m_source = popKey;
    m_selectedIndex = m_hoverIndex = m_dropTargetIndex = -1;
    for (int i = 0; i < kSlots; ++i)
        m_slots[i] = nullptr;
    if (popKey) {
        const QList<QSharedPointer<ItemBeanProfile>> children =
            ItemBeanProfileManager::instance()->getFlowItemBeanProfiles(popKey, kSlots);
        for (int i = 0; i < kSlots && i < children.size(); ++i)
            m_slots[i] = children.at(i);
    }
    // Must follow the filling of m_slots, because it connects to whatever items the list holds at
    // that moment.
    reconnectProfiles();
    // Forgetting the old movies makes refreshSlotIcon treat each movie as new and connect it
    // again, even when a slot shows the same movie as before.
    disconnectMovieConnections();
    for (int i = 0; i < kSlots; ++i)
        refreshSlotIcon(i);
    update();
}

void PopKeyPanel::clear()
{
    for (const QMetaObject::Connection& c : std::as_const(m_profileConnections))
        disconnect(c);
    m_profileConnections.clear();
    disconnectMovieConnections();
    m_source = nullptr;
    for (int i = 0; i < kSlots; ++i)
        m_slots[i] = nullptr;
    m_selectedIndex = m_hoverIndex = m_dropTargetIndex = -1;
    update();
}

// An invalid index means no selection. The index is stored before a signal goes out, so receivers
// that ask selectedIndex() already see the new one. With emitSignal false only the highlight
// changes.
void PopKeyPanel::selectSlot(int index, bool emitSignal)
{
    if (!validSlot(index)) {
        m_selectedIndex = -1;
        update();
        if (emitSignal)
            emit sigClearContent();
        return;
    }
    m_selectedIndex = index;
    update();
    if (!emitSignal)
        return;
    // An empty slot can be selected too: it is highlighted and stays the current index, but
    // listeners are told to clear their content.
    const QSharedPointer<ItemBeanProfile> item = m_slots.at(index);
    if (item && !item->m_actionUuid.isEmpty())
        emit sigItemClicked(item, this);
    else
        emit sigClearContent();
}

QSharedPointer<ItemBeanProfile> PopKeyPanel::selectedProfile() const
{
    return slotItem(m_selectedIndex);
}

// The index comes by value on purpose. loadFromProfile sets m_selectedIndex to -1, so a reference
// to that member, as reloadPreservingSelection would hand over, would lose the selection before
// selectSlot reads it.
void PopKeyPanel::reloadAndSelect(int index)
{
    loadFromProfile(m_source);
    selectSlot(index, true);
}

void PopKeyPanel::reloadPreservingSelection()
{
    reloadAndSelect(m_selectedIndex);
}

// Old connections go first, otherwise each reload would add another set and one change would
// refresh a slot several times. The lambdas capture the slot number, which stays right because
// slots are refilled only by loadFromProfile, and that calls this method again.
void PopKeyPanel::reconnectProfiles()
{
    for (const QMetaObject::Connection& c : std::as_const(m_profileConnections))
        disconnect(c);
    m_profileConnections.clear();
    for (int j = 0; j < kSlots; ++j) {
        ItemBeanProfile* item = m_slots.at(j).data();
        if (!item)
            continue;
        const auto refreshAndRepaint = [this, j] {
            refreshSlotIcon(j);
            update();
        };
        // An icon change repaints just the icon's area through refreshSlotIcon. A title change
        // repaints the whole panel; nothing needs refetching, as titles are read from the item
        // while painting. Clear, parameter and state changes can affect both, so they do both.
        m_profileConnections << connect(item, &ItemBeanProfile::sigProfileClear, this, refreshAndRepaint)
                             << connect(item, &ItemBeanProfile::sigActionParamUpdateRequested, this, refreshAndRepaint)
                             << connect(item, &ItemBeanProfile::sigIconUpdateRequested, this,
                                        [this, j](int) { refreshSlotIcon(j); })
                             << connect(item, &ItemBeanProfile::sigTitleTextUpdateRequested, this,
                                        [this](int) { update(); })
                             << connect(item, &ItemBeanProfile::sigStateUpdateRequested, this,
                                        [refreshAndRepaint](int) { refreshAndRepaint(); });
    }
}

// Also drops the cached movies and stills, so a slot shows no icon until refreshSlotIcon runs for
// it. The movies are not stopped, because they are shared with the items' own image records.
void PopKeyPanel::disconnectMovieConnections()
{
    for (int i = 0; i < kSlots; ++i) {
        disconnect(m_movieConnections[i]);
        m_movieConnections[i] = QMetaObject::Connection();
        m_slotMovies[i] = nullptr;
        m_slotIcons[i] = QPixmap();
    }
}

// toAlignedRect rounds outwards, and one more pixel per side covers the shift paintEvent causes
// when it snaps the icon to device pixels.
QRect PopKeyPanel::iconArea(int index) const
{
    return geometry().iconRect(index).toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Fetches the icon again but touches the movie connection only when the movie object differs. A
// repeated refresh of a running animation therefore neither restarts it nor connects it twice. For
// a still image both pointers are normally null and the block is skipped.
void PopKeyPanel::refreshSlotIcon(int index)
{
    if (!validSlot(index))
        return;
    const PopKeyResolvedIcon icon = resolvePopKeyIcon(m_slots.at(index));
    if (icon.movie != m_slotMovies.at(index)) {
        disconnect(m_movieConnections[index]);
        m_movieConnections[index] = QMetaObject::Connection();
        m_slotMovies[index] = icon.movie;
        if (icon.movie) {
            m_movieConnections[index] =
                connect(icon.movie.data(), &QMovie::frameChanged, this, [this, index](int) { update(iconArea(index)); });
            // The movie may already be running for another user of the shared object.
            if (icon.movie->state() != QMovie::Running)
                icon.movie->start();
        }
    }
    // For an animation this is the fallback; iconForSlot prefers the movie's current frame, so
    // frame changes need a repaint but no new entry here.
    m_slotIcons[index] = icon.pixmap;
    update(iconArea(index));
}

void PopKeyPanel::refreshAllSlotIcons()
{
    disconnectMovieConnections();
    for (int i = 0; i < kSlots; ++i)
        refreshSlotIcon(i);
}

QString PopKeyPanel::titleForSlot(int index) const
{
    const QSharedPointer<ItemBeanProfile> item = slotItem(index);
    if (!item || item->m_actionUuid.isEmpty())
        return QString();
    return item->displayText(item->m_state);
}

// Unscaled, the pixmap comes back as stored, which paintEvent wants because it scales for its own
// pixel ratio. Scaled, it fits a 32 by 32 square in logical units and keeps the pixmap's own
// ratio. An invalid slot or one without an icon gives a null pixmap.
QPixmap PopKeyPanel::iconForSlot(int index, bool scaled) const
{
    if (!validSlot(index))
        return QPixmap();
    QPixmap pixmap;
    if (const QSharedPointer<QMovie>& movie = m_slotMovies.at(index))
        pixmap = movie->currentPixmap();
    // A movie without a decoded frame yields a null pixmap, so the still is shown until one
    // arrives.
    if (pixmap.isNull())
        pixmap = m_slotIcons.at(index);
    if (pixmap.isNull() || !scaled)
        return pixmap;
    const qreal dpr = pixmap.devicePixelRatio();
    // A 128 by 64 pixmap with ratio 2 measures 64 by 32 logically, is fitted to 32 by 16 and then
    // scaled to 64 by 32 real pixels. The lower bound of 1 keeps a very narrow image from rounding
    // down to nothing.
    const QSizeF fitted = pixmap.deviceIndependentSize().scaled(QSizeF(32, 32), Qt::KeepAspectRatio);
    const QSize pixels(std::max(1, qRound(fitted.width() * dpr)), std::max(1, qRound(fitted.height() * dpr)));
    QPixmap result = pixmap.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(dpr);
    return result;
}

QRectF PopKeyPanel::labelRect(int index) const
{
    return geometry().labelRect(index, kLabelSize, kLabelOffset);
}

Qt::Alignment PopKeyPanel::labelAlignment(int index) const
{
    if (index == 0 || index == 4)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (index >= 1 && index <= 3)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

bool PopKeyPanel::slotHasStoredAction(int index) const
{
    if (!validSlot(index))
        return false;
    ItemBeanFlowPosition position;
    position.page = -1;
    position.index = index;
    return ItemBeanProfileManager::instance()->hasStoredFlowAction(m_source, position);
}

// Folders and page-back actions are refused outright. A multi-action passes the container test
// but, like a plain action, still needs the plugin table's consent below. Drag highlight, drop and
// paste all ask here, so they agree on what fits.
bool PopKeyPanel::isExternalActionSupported(const QString& actionId) const
{
    if (actionId.isEmpty() || actionId == ItemBeanActionIds::Folder || actionId == ItemBeanActionIds::PageBack)
        return false;
    // Containers other than multi-actions (pop keys, key logic) cannot sit in a pop key.
    if (ItemBeanCommonUtils::isContainFlowItem(actionId) && !ItemBeanCommonUtils::isMultiAction(actionId))
        return false;
    return PluginActionParameter::instance()->isActionSupportedInPopKeyActions(actionId);
}

// Painting

void PopKeyPanel::paintEvent(QPaintEvent*)
{
    rebuildGeometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal r = devicePixelRatioF();
    // The icon box is counted in device pixels: at a ratio of 1.25 it is 40 pixels wide. Scaling
    // straight to that size avoids a second, blurring scale when drawing.
    const int box = qRound(32 * r);
    const QColor teal(6, 207, 187);
    for (int i = 0; i < kSlots; ++i) {
        const QPainterPath& sector = geometry().sectorPaths.at(i);
        // Drop target, selection and hover share one look, so a slot that is several of these at
        // once is filled only once.
        if (i == m_dropTargetIndex || i == m_selectedIndex || i == m_hoverIndex) {
            const QLineF axis = geometry().gradientAxis(i);
            QLinearGradient gradient(axis.p1(), axis.p2());
            gradient.setColorAt(0, teal);
            gradient.setColorAt(1, QColor(6, 207, 187, 153));
            painter.fillPath(sector, gradient);
        } else {
            painter.fillPath(sector, QColor(204, 204, 204, 128));
        }

        QPixmap icon = iconForSlot(i, false);
        if (!icon.isNull()) {
            icon = icon.scaled(QSize(std::max(1, box), std::max(1, box)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            icon.setDevicePixelRatio(r);
            const QPointF topLeft = geometry().iconRect(i).topLeft();
            // Centring happens in whole device pixels, and the result is divided back to logical
            // units. With a box of 40 and an icon of 40 by 20, the vertical offset is 10 device
            // pixels, or 8 logical ones at ratio 1.25.
            const double x = (qRound(topLeft.x() * r) + (box - icon.width()) / 2) / r;
            const double y = (qRound(topLeft.y() * r) + (box - icon.height()) / 2) / r;
            painter.save();
            // The icon now maps one to one onto device pixels, so smoothing could only soften it.
            // The save and restore pair keeps smoothing on for the rest of the painting.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawPixmap(QPointF(x, y), icon);
            painter.restore();
        }

        // Inner glow: clipped to the sector, only the inner half of each stroke shows.
        painter.save();
        painter.setClipPath(sector);
        painter.setBrush(Qt::NoBrush);
        // Half of each width falls inside the sector, so the strokes reach 1, 2.5 and 4 units
        // inwards. All three overlap in the first unit, two up to 2.5 and one up to 4, which makes
        // the glow fade towards the middle.
        const struct { double width; int alpha; } glow[] = {{2, 64}, {5, 30}, {8, 15}};
        for (const auto& pass : glow)
            painter.strokePath(sector, QPen(QColor(255, 255, 255, pass.alpha), pass.width, Qt::SolidLine, Qt::FlatCap,
                                            Qt::RoundJoin));
        painter.restore();
    }

    // Painted after all sectors, so the bars lie over the sector fills and glows they meet.
    for (const QPainterPath& bar : std::as_const(geometry().separatorPaths))
        painter.fillPath(bar, QColor(30, 31, 34));

    painter.setFont(font());
    const QFontMetrics metrics(font());
    for (int i = 0; i < kSlots; ++i) {
        const QString title = titleForSlot(i);
        if (title.isEmpty())
            continue;
        painter.setPen(i == m_selectedIndex ? QColor(0, 255, 230) : QColor(255, 255, 255, 204));
        // The elision width equals the width of kLabelSize; change both together, along with the
        // limit in updateToolTip.
        painter.drawText(labelRect(i), int(labelAlignment(i)), metrics.elidedText(title, Qt::ElideRight, 88));
    }
}

// Mouse

void PopKeyPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Kept in widget coordinates as the start point from which mouseMoveEvent measures the drag
    // distance.
    m_pressPos = event->position().toPoint();
    // A press outside the ring hits -1, which clears the selection and tells listeners so.
    selectSlot(geometry().hitTest(event->position()), true);
}

void PopKeyPanel::mouseMoveEvent(QMouseEvent* event)
{
    const int hit = geometry().hitTest(event->position());
    // Repainting only when the slot changes keeps plain pointer movement inside one sector cheap.
    if (hit != m_hoverIndex) {
        m_hoverIndex = hit;
        update();
    }
    updateToolTip(event->position().toPoint());
    // The press has already selected the slot under it, so the selection is what gets dragged. A
    // press outside the ring left it at -1, and no drag starts.
    if ((event->buttons() & Qt::LeftButton) && m_selectedIndex >= 0
        && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        startSlotDrag();
}

void PopKeyPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QSharedPointer<ItemBeanProfile> item = slotItem(geometry().hitTest(event->position()));
    if (item && item->isMultiAction())
        emit sigItemDoubleClicked(item);
}

void PopKeyPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hoverIndex = -1;
    update();
}

void PopKeyPanel::updateToolTip(const QPoint& pos)
{
    const QFontMetrics metrics(font());
    for (int i = 0; i < kSlots; ++i) {
        if (!labelRect(i).contains(pos))
            continue;
        const QString title = titleForSlot(i);
        // Only an elided title needs its whole text in a tooltip.
        setToolTip(metrics.horizontalAdvance(title) >= 89 ? title : QString());
        return;
    }
    setToolTip(QString());
}

// The payload names the item by its id, not its slot, and the receiving dropEvent looks it up in
// the registry and swaps it with the target. An empty slot cannot be dragged.
void PopKeyPanel::startSlotDrag()
{
    const QSharedPointer<ItemBeanProfile> item = selectedProfile();
    if (!item || item->m_actionUuid.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setData(kMoveMime, item->m_actionId.toUtf8());
    mime->setData(QStringLiteral("application/plugin_action_type"), item->m_beanType.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap pixmap = iconForSlot(m_selectedIndex, true);
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        const QSizeF size = pixmap.deviceIndependentSize();
        drag->setHotSpot(QPoint(qRound(size.width() / 2), qRound(size.height() / 2)));
    }
    drag->exec(Qt::MoveAction);
}

// Context menu

void PopKeyPanel::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click beside the ring opens no menu and leaves the selection alone.
    const int index = geometry().hitTest(event->pos());
    if (index < 0)
        return;
    // Set directly instead of through selectSlot, so opening the menu highlights the slot without
    // announcing a selection. Listeners hear of it only if an edit succeeds and reloadAndSelect
    // runs.
    m_selectedIndex = index;
    update();
    // This shared pointer keeps the item alive while the menu's nested event loop runs, even if
    // the panel is reloaded meanwhile.
    const QSharedPointer<ItemBeanProfile> item = m_slots.at(index);
    ItemBeanProfileManager* registry = ItemBeanProfileManager::instance();
    const ItemBeanProfile& clip = registry->getProfileClip();

    QMenu menu(this);
    menu.setObjectName(QStringLiteral("popKeySlotMenu"));
    // Asked as written here, so that the translation sources hold them under this context.
    QAction* copy = menu.addAction(QCoreApplication::translate("PopKeyPanel", "复制"));
    QAction* paste = menu.addAction(QCoreApplication::translate("PopKeyPanel", "粘贴"));
    QAction* remove = menu.addAction(QCoreApplication::translate("PopKeyPanel", "删除"));
    copy->setEnabled(item && !item->m_actionUuid.isEmpty());
    // Paste needs an item object in the slot, though that item may be empty. Whether the pop key
    // accepts the copied action is not asked here but after the choice, so that the user gets a
    // reason instead of a greyed entry.
    paste->setEnabled(item && !clip.m_actionUuid.isEmpty() && registry->hasClipProfile()
                      && PluginActionParameter::instance()->isSupportForAction(clip.m_actionUuid, QString())
                      && clip.m_beanType == QLatin1String("Keypad"));
    remove->setEnabled(item && slotHasStoredAction(index));

    QAction* chosen = menu.exec(event->globalPos());
    if (!chosen || !item)
        return;
    if (chosen == copy) {
        registry->setProfileClip(*item);
    } else if (chosen == paste || chosen == remove) {
        // A copied action the pop-up does not take is refused as its drop is.
        if (chosen == paste && !isExternalActionSupported(registry->getProfileClip().m_actionUuid)) {
            qCInfo(lcPopRing) << "pop key paste refused:" << registry->getProfileClip().m_actionUuid;
            RefusalNotice::say(this, notTakenHere());
            return;
        }
        const ItemBeanProfileManager::MutationResult result =
            chosen == paste ? registry->pasteAction(item, registry->getProfileClip()) : registry->clearAction(item);
        if (!result.success) {
            qCInfo(lcPopRing) << "pop key menu edit refused:" << result.error;
            RefusalNotice::say(this, StoreRefusal::told(result.reason));
            return;
        }
        reloadAndSelect(index);
    }
}

// Drops

void PopKeyPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the format is checked. Qt sends move and drop events just to a widget that accepted the
    // enter event, so refusing here would also silence the explanation in dropEvent.
    if (event->mimeData()->hasFormat(kMoveMime) || event->mimeData()->hasFormat(kPluginActionMime))
        event->acceptProposedAction();
}

void PopKeyPanel::dragMoveEvent(QDragMoveEvent* event)
{
    const int index = geometry().hitTest(event->position());
    if (index < 0) {
        m_dropTargetIndex = -1;
        update();
        event->ignore();
        return;
    }
    const QMimeData* mime = event->mimeData();
    if (mime->hasFormat(kPluginActionMime)) {
        const QString actionId = QString::fromUtf8(mime->data(kPluginActionMime));
        // An action the ring does not take is let through without showing the slot as a target,
        // so that its drop can say why.
        m_dropTargetIndex = isExternalActionSupported(actionId) ? index : -1;
        update();
        event->acceptProposedAction();
        return;
    }
    m_dropTargetIndex = index;
    update();
    event->acceptProposedAction();
}

void PopKeyPanel::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dropTargetIndex = -1;
    update();
}

// A drop is either a move, which swaps two items, or a catalogue action, which replaces the
// target's content. Each failure leaves through refuse before the reload, so the panel keeps its
// slots and selection.
void PopKeyPanel::dropEvent(QDropEvent* event)
{
    m_dropTargetIndex = -1;
    const int index = geometry().hitTest(event->position());
    // Without a reason the refusal is silent, as for a drop beside the ring; with one it is logged
    // and shown to the user.
    const auto refuse = [this, event](const QString& why = QString()) {
        event->ignore();
        update();
        if (!why.isEmpty()) {
            qCInfo(lcPopRing) << "pop key drop refused:" << why;
            RefusalNotice::say(this, why);
        }
    };
    if (index < 0)
        return refuse();
    const QSharedPointer<ItemBeanProfile> target = m_slots.at(index);
    const QMimeData* mime = event->mimeData();
    ItemBeanProfileManager* registry = ItemBeanProfileManager::instance();
    bool droppedMultiAction = false;
    if (mime->hasFormat(kMoveMime)) {
        const QSharedPointer<ItemBeanProfile> moved =
            registry->getItemBeanProfile(QString::fromUtf8(mime->data(kMoveMime)));
        // The id may no longer name a stored item, and a slot without an item object has nothing
        // to swap with.
        if (!moved || !target)
            return refuse();
        const ItemBeanProfileManager::MutationResult swapped = registry->swapActions(moved, target);
        if (!swapped.success)
            return refuse(StoreRefusal::told(swapped.reason));
    } else if (mime->hasFormat(kPluginActionMime)) {
        const QString actionId = QString::fromUtf8(mime->data(kPluginActionMime));
        if (!target)
            return refuse();
        if (!isExternalActionSupported(actionId))
            return refuse(notTakenHere());
        ItemBeanProfileManager::ActionTemplate action;
        action.actionId = actionId;
        // Missing or malformed JSON parses to a null document, which gives an empty object here
        // and an empty array below, so the drop goes on without parameters.
        action.actionParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_action_param"))).object();
        action.viewParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_view_param"))).array();
        action.name = QString::fromUtf8(mime->data(QStringLiteral("application/plugin_action_name")));
        action.beanType = QStringLiteral("Keypad");
        // The flag travels as a decimal number in text; absent or unreadable text converts to 0
        // and so to false.
        action.linkedTitle = QString::fromUtf8(mime->data(QStringLiteral("application/plugin_action_linktitle"))).toInt() != 0;
        action.plugin = PluginActionParameter::instance()->getPluginInfo(actionId);
        const ItemBeanProfileManager::MutationResult replaced = registry->replaceAction(target, action);
        if (!replaced.success)
            return refuse(StoreRefusal::told(replaced.reason));
        droppedMultiAction = ItemBeanCommonUtils::isMultiAction(actionId);
    } else {
        return refuse();
    }
    // From here on m_slots holds what the registry returned after the edit, so the placed item
    // must be read after this call and not taken from target.
    reloadAndSelect(index);
    event->acceptProposedAction();
    const QSharedPointer<ItemBeanProfile> placed = m_slots.at(index);
    if (droppedMultiAction && placed && placed->isMultiAction()) {
        // Opened for editing once the drop has finished.
        QPointer<PopKeyPanel> self(this);
        // The queued call runs after this handler returns. By then another reload may have
        // replaced the slots, so the item is opened only if it still sits in one of them.
        QMetaObject::invokeMethod(this, [self, placed] {
            if (self && self->m_slots.contains(placed))
                emit self->sigItemDoubleClicked(placed);
        }, Qt::QueuedConnection);
    }
}
