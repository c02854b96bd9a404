/*
 * Shows plugin manifests as a two-level tree of groups and actions, with an edit mode in which the
 * user ticks the entries to keep. loadPlugin() fills the model, hideItems() decides which rows
 * show from the stored hidden ids, the search text and the mode, and a press on an action sends
 * its node through sigSelect. The delegate draws the row contents and turns clicks into check or
 * expand changes, while the view paints the cards behind the rows. The hidden ids are the lasting
 * state; toggleEditMode() derives the check marks from them, and each tick is written back to
 * them.
 */
#include "customtreeview.h"

#include "iconlabel.h"
#include "tikorapanelslog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyleOption>

namespace {

const QColor kGroupText(0xFF, 0xFF, 0xFF);
const QColor kActionText(0xDF, 0xDE, 0xDF);
const QColor kAccent(0x00, 0xFF, 0xE6);
const QColor kCardFill(0x40, 0x42, 0x49);
const QColor kCardPen(0x83, 0x84, 0x84);
constexpr int kSquare = 20;

// QSettings cannot be copied, so returning it by value relies on the guaranteed elision of C++17.
QSettings hideItemsSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelo"), QStringLiteral("Tikora"));
}

// A resource path stays as it is; anything else lies inside the bundle folder.
QString resolveIconPath(const QString& folder, const QString& path)
{
    // Without this check an empty path would become the folder itself, which exists and would pass
    // the test in iconValue().
    if (path.isEmpty())
        return QString();
    return path.startsWith(QLatin1String(":/")) ? path : folder + path;
}

// An icon that could not be read is no icon at all, so the text starts where it would be.
QVariant iconValue(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QVariant();
    const QIcon icon(path);
    return icon.isNull() ? QVariant() : QVariant::fromValue(icon);
}

// A file that is missing or not valid JSON gives an empty object, which lets loadPlugin() fall
// back to the manifest's own texts.
QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Keeps the square in the middle of the row: in a 36 px action row it starts 8 px below the top,
// in a 48 px group row 14 px.
QRect centredSquare(const QRect& row, int x)
{
    return QRect(row.left() + x, row.top() + (row.height() - kSquare) / 2, kSquare, kSquare);
}

} // namespace

// Returns a value only so that the call can sit in the delegate's initialiser list. Members are
// initialised in the order of their declaration, so m_resources has to be declared ahead of the
// icons for the call to run before they are created.
static bool panelResources()
{
    ensureTikoraPanelResources();
    return true;
}

CustomDelegate::CustomDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_resources(panelResources())
    , m_upperArrow(QStringLiteral(":/resource/images/upperArrow.svg"))
    , m_downArrow(QStringLiteral(":/resource/images/downArrow.svg"))
    , m_checkOn(QStringLiteral(":/resource/images/checkbox_on.svg"))
    , m_checkOff(QStringLiteral(":/resource/images/checkbox_off.svg"))
{
}

// Used for both drawing and hit testing, so the clickable area is the square the user sees. It
// starts 32 px from the row's left edge.
QRect CustomDelegate::checkBoxRect(const QRect& row)
{
    return centredSquare(row, 32);
}

// Draws the row from left to right without calling the base paint() or filling a background, which
// would cover the cards that the view painted beneath. The view's save and restore of nothing else
// is assumed, so the painter state is put back at the end.
void CustomDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    const QRect row = opt.rect;
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const bool topLevel = !index.parent().isValid();
    if (topLevel && index.model()->hasChildren(index)) {
        bool expanded = opt.state.testFlag(QStyle::State_Open);
        // The view's own expansion state takes precedence over the style flag whenever the widget
        // is a tree view.
        if (const auto* view = qobject_cast<const QTreeView*>(opt.widget))
            expanded = view->isExpanded(index);
        const QRect arrow = centredSquare(row, 4);
        // Both arrows must have loaded; otherwise the style's branch indicator is used for both
        // states, so the two looks never mix.
        if (m_upperArrow.isNull() || m_downArrow.isNull()) {
            QStyleOption branch;
            branch.rect = arrow;
            branch.state = QStyle::State_Children | (expanded ? QStyle::State_Open : QStyle::State_None);
            style->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, opt.widget);
        } else {
            (expanded ? m_upperArrow : m_downArrow).paint(painter, arrow);
        }
    }

    int contentStart = 32;
    const QVariant checkValue = index.data(Qt::CheckStateRole);
    if (m_showCheckBox && checkValue.isValid()) {
        const bool checked = checkValue.toInt() == Qt::Checked;
        const QRect box = checkBoxRect(row);
        if (m_checkOn.isNull() || m_checkOff.isNull()) {
            QStyleOptionButton button;
            button.rect = box;
            button.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &button, painter, opt.widget);
        } else {
            (checked ? m_checkOn : m_checkOff).paint(painter, box);
        }
        // The box covers 32 to 52, and 8 px of space follow.
        contentStart = 60;
    }

    int textStart = contentStart;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        icon.paint(painter, centredSquare(row, contentStart));
        // An icon takes 20 px plus an 8 px gap. With a check box and an icon the text starts at
        // 88, with neither at 32.
        textStart = contentStart + 28;
    }

    QFont font = opt.font;
    font.setWeight(topLevel ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    const QBrush brush = index.data(Qt::ForegroundRole).value<QBrush>();
    // updateItem() marks the selected action through this role; an item without a brush gets the
    // plain action colour.
    painter->setPen(brush.style() == Qt::NoBrush ? kActionText : brush.color());
    // qMax() keeps the width from going negative in a row narrower than the text's start.
    const QRect textRect(row.left() + textStart, row.top(), qMax(0, row.width() - textStart), row.height());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize CustomDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return QSize(base.width(), index.parent().isValid() ? 36 : 48);
}

// No in-place editor is ever opened, so the three editor methods that follow have nothing to do.
QWidget* CustomDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}

void CustomDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

void CustomDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void CustomDelegate::updateEditorGeometry(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {}

// A release on the check box is tested before the expand step, so ticking a group does not also
// fold it. Outside edit mode no box is drawn and the whole group row folds or unfolds.
bool CustomDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QVariant checkValue = index.data(Qt::CheckStateRole);
        if (m_showCheckBox && checkValue.isValid() && checkBoxRect(option.rect).contains(mouse->position().toPoint())) {
            const int next = checkValue.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            // The model is changed before the signal goes out, because onCheckStateChanged() reads
            // the new state from the item.
            model->setData(index, next, Qt::CheckStateRole);
            if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget)))
                view->viewport()->update(view->visualRect(index));
            emit sigCheckStateChanged(index);
            return true;
        }
        if (model->hasChildren(index)) {
            if (auto* view = qobject_cast<QTreeView*>(const_cast<QWidget*>(option.widget)))
                view->setExpanded(index, !view->isExpanded(index));
            return true;
        }
    }
    // Check states change only through the edit mode's own squares: the base delegate would
    // toggle them from wherever the style puts its indicator, behind the hidden list's back.
    if (index.flags().testFlag(Qt::ItemIsUserCheckable)
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

CustomTreeView::CustomTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setAnimated(false);
    // The delegate places arrow, box, icon and text at fixed offsets from the row's left edge, so
    // the tree must not indent the actions itself.
    setIndentation(0);
    setRootIsDecorated(false);
    // The delegate already toggles a group on release; expanding on a double click would toggle it
    // a further time.
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    viewport()->setMouseTracking(true);

    m_delegate = new CustomDelegate(this);
    setItemDelegate(m_delegate);
    m_model = new QStandardItemModel(this);
    setModel(m_model);

    // The group cards are drawn by the view itself, so they move only with a full repaint.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_delegate, &CustomDelegate::sigCheckStateChanged, this, &CustomTreeView::onCheckStateChanged);

    setIconSize(QSize(20, 20));
    setStyleSheet(QStringLiteral("QTreeView{background-color: #2B2D31;outline: none;border:0px;};"));
}

// Has to run before hideItems(), toggleEditMode() or a tick uses the list. Otherwise stored
// entries count as shown, and the next write replaces the stored list without them.
void CustomTreeView::init()
{
    readHideItemsFromRegedit();
}

// Adds one group per manifest and leaves the tree unchanged if the manifest cannot be opened. New
// rows start out checked and visible; the hidden list takes effect only with the next hideItems()
// or toggleEditMode().
void CustomTreeView::loadPlugin(QString folder, const QString& locale)
{
    // The paths below are plain joins of folder and file name, so the slash has to be there.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QFile manifestFile(folder + QStringLiteral("manifest.json"));
    if (!manifestFile.open(QIODevice::ReadOnly))
        return;
    const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
    const QJsonObject localized = readObject(folder + locale + QStringLiteral(".json"));

    const auto localizedText = [](const QJsonObject& local, const QJsonObject& base, const QString& key) {
        // A key that is present in the locale file wins even if its text is empty; only an absent
        // key falls back to the manifest.
        return local.contains(key) ? local.value(key).toString() : base.value(key).toString();
    };

    auto* group = new QStandardItem(localizedText(localized, manifest, QStringLiteral("Name")));
    group->setData(manifest.value(QStringLiteral("UUID")).toString(), UuidRole);
    group->setData(QBrush(kGroupText), Qt::ForegroundRole);
    group->setCheckable(true);
    group->setCheckState(Qt::Checked);
    group->setData(iconValue(resolveIconPath(folder, manifest.value(QStringLiteral("Icon")).toString())),
                   Qt::DecorationRole);
    group->setToolTip(localizedText(localized, manifest, QStringLiteral("Description")));
    group->setEditable(false);

    const QJsonArray actions = manifest.value(QStringLiteral("Actions")).toArray();
    const QJsonArray localActions = localized.value(QStringLiteral("Actions")).toArray();
    for (int i = 0; i < actions.size(); ++i) {
        const QJsonObject action = actions.at(i).toObject();
        // Translations are matched by position, not by UUID, so the locale file must list its
        // actions in the manifest's order. If it holds two of three actions, at(2) gives an
        // undefined value and the third keeps the manifest's texts.
        const QJsonObject local = localActions.at(i).toObject();
        const QString id = action.value(QStringLiteral("UUID")).toString();
        auto* item = new QStandardItem(localizedText(local, action, QStringLiteral("Name")));
        const QJsonObject icons = action.value(QStringLiteral("Icon")).toObject();
        if (!icons.isEmpty()) {
            if (icons.contains(QStringLiteral("Off"))) {
                const QVariant off = iconValue(resolveIconPath(folder, icons.value(QStringLiteral("Off")).toString()));
                item->setData(off, Qt::DecorationRole);
                // Kept a second time because updateItem() overwrites the decoration and needs the
                // Off icon to restore it.
                item->setData(off, IconOffRole);
            }
            if (icons.contains(QStringLiteral("On")))
                item->setData(iconValue(resolveIconPath(folder, icons.value(QStringLiteral("On")).toString())),
                              IconOnRole);
        }
        qCDebug(lcTikoraPanels) << "CustomTreeView::loadPlugin action" << id;
        item->setData(id, UuidRole);
        item->setData(QBrush(kActionText), Qt::ForegroundRole);
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
        item->setToolTip(localizedText(local, action, QStringLiteral("Tooltip")));
        item->setEditable(false);
        group->appendRow(item);
    }
    m_model->appendRow(group);
    // The group has a valid index only once it is in the model, so it can be expanded only after
    // appendRow().
    expand(group->index());
}

// Outside edit mode a listed id hides its row whatever the search says; in edit mode listed rows
// stay visible so that they can be ticked again. The search applies in both modes, and a group
// whose own name matches keeps all its actions that are not hidden by the list. A group left
// without a visible action is hidden too.
void CustomTreeView::hideItems()
{
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem* group = m_model->item(g);
        const bool groupListed = !m_editMode && m_hideItems.contains(group->data(UuidRole).toString());
        const bool groupMatches = group->text().contains(m_searchText, Qt::CaseInsensitive);
        bool anyVisible = false;
        for (int a = 0; a < group->rowCount(); ++a) {
            QStandardItem* action = group->child(a);
            const bool visible = !groupListed
                && (m_editMode || !m_hideItems.contains(action->data(UuidRole).toString()))
                && (m_searchText.isEmpty() || action->text().contains(m_searchText, Qt::CaseInsensitive) || groupMatches);
            setRowHidden(a, group->index(), !visible);
            anyVisible = anyVisible || visible;
        }
        setRowHidden(g, QModelIndex(), groupListed || !anyVisible);
    }
    viewport()->update();
}

// Takes the first action of the first group that has one and announces it as a press would. With
// no actions loaded, nothing is selected or sent.
void CustomTreeView::setDefaultSelect()
{
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem* group = m_model->item(g);
        if (group->rowCount() == 0)
            continue;
        m_selectedIndex = group->child(0)->index();
        viewport()->update();
        selectNode(m_selectedIndex);
        return;
    }
}

void CustomTreeView::toggleEditMode(bool on)
{
    m_editMode = on;
    // The selected row loses its accent while editing and gets it back afterwards; m_selectedIndex
    // itself is kept.
    updateItem(m_model, m_selectedIndex, !on);
    m_delegate->m_showCheckBox = on;
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem* group = m_model->item(g);
        bool anyShown = false;
        for (int a = 0; a < group->rowCount(); ++a) {
            QStandardItem* action = group->child(a);
            const bool hidden = m_hideItems.contains(action->data(UuidRole).toString());
            // Set on the item directly, so sigCheckStateChanged is not emitted and the hidden list
            // is not written.
            action->setCheckState(hidden ? Qt::Unchecked : Qt::Checked);
            anyShown = anyShown || !hidden;
        }
        // One shown action is enough: with two of three actions hidden the group is checked, with
        // all three hidden it is unchecked.
        group->setCheckState(anyShown ? Qt::Checked : Qt::Unchecked);
    }
    updateGeometries();
    viewport()->update();
    // Reads m_editMode, so it has to follow the assignment at the top.
    hideItems();
}

void CustomTreeView::readHideItemsFromRegedit()
{
    QSettings settings = hideItemsSettings();
    m_hideItems = settings.value(QStringLiteral("ActionTreeHideItems")).toStringList();
    qCDebug(lcTikoraPanels) << "CustomTreeView::readHideItemsFromRegedit" << m_hideItems;
}

void CustomTreeView::writeHideItemsToRegedit()
{
    QSettings settings = hideItemsSettings();
    settings.setValue(QStringLiteral("ActionTreeHideItems"), m_hideItems);
    qCDebug(lcTikoraPanels) << "CustomTreeView::writeHideItemsToRegedit" << m_hideItems;
}

// Changes only the list in memory; the caller saves it. Hiding appends without a search, so an
// action unticked before its group is listed twice, and removeAll() drops both copies when it is
// shown again.
void CustomTreeView::updateHideItems(const QModelIndex& index, bool hide)
{
    const QString id = index.data(UuidRole).toString();
    if (hide)
        m_hideItems.append(id);
    else
        m_hideItems.removeAll(id);
}

void CustomTreeView::updateItem(QStandardItemModel* model, const QModelIndex& index, bool selected)
{
    // An invalid index is normal here: callers pass m_selectedIndex before anything has been
    // selected.
    if (!model || !index.isValid())
        return;
    QStandardItem* item = model->itemFromIndex(index);
    if (!item)
        return;
    // An action without an icon for the requested state gets an empty decoration, and the delegate
    // then starts its text further left.
    item->setData(item->data(selected ? IconOnRole : IconOffRole), Qt::DecorationRole);
    item->setData(QBrush(selected ? kAccent : kActionText), Qt::ForegroundRole);
}

void CustomTreeView::selectNode(const QModelIndex& index)
{
    auto node = std::make_shared<NodeData>();
    node->name = index.data(Qt::DisplayRole).toString();
    node->uuid = index.data(UuidRole).toString();
    // The parent node is created even for a top-level row, where its name and uuid stay empty, so
    // receivers can read it without a null check.
    node->parent = std::make_shared<NodeData>();
    const QModelIndex parent = index.parent();
    if (parent.isValid()) {
        node->parent->name = parent.data(Qt::DisplayRole).toString();
        node->parent->uuid = parent.data(UuidRole).toString();
    }
    emit sigSelect(node);
}

void CustomTreeView::onSearch(const QString& text)
{
    m_searchText = text;
    hideItems();
}

// Runs after the delegate has changed the item. A group passes its state down to its actions,
// while an action may change its group's state. The setData() calls here do not emit
// sigCheckStateChanged, so the method does not call itself again.
void CustomTreeView::onCheckStateChanged(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    QStandardItem* item = m_model->itemFromIndex(index);
    if (!item)
        return;
    const int state = item->data(Qt::CheckStateRole).toInt();
    updateHideItems(index, state == Qt::Unchecked);
    if (item->rowCount() > 0) {
        for (int a = 0; a < item->rowCount(); ++a) {
            QStandardItem* action = item->child(a);
            action->setData(state, Qt::CheckStateRole);
            updateHideItems(action->index(), state == Qt::Unchecked);
        }
    } else if (QStandardItem* group = item->parent()) {
        int combined = 0;
        for (int a = 0; a < group->rowCount(); ++a)
            combined |= group->child(a)->data(Qt::CheckStateRole).toInt();
        // Acts only when the group's state really flips. If the last of three ticks goes, 0|0|0
        // gives 0 against the group's 2, so the group is unchecked and its id listed; ticking one
        // action again gives 2 and removes it.
        if (combined != group->data(Qt::CheckStateRole).toInt()) {
            group->setData(combined, Qt::CheckStateRole);
            updateHideItems(group->index(), combined == 0);
        }
    }
    writeHideItemsToRegedit();
}

void CustomTreeView::mousePressEvent(QMouseEvent* event)
{
    if (!m_editMode) {
        const QModelIndex row = indexAt(event->position().toPoint());
        // Group rows cannot be selected, and a press on the current action sends no second
        // sigSelect.
        if (row.isValid() && !m_model->hasChildren(row) && row != m_selectedIndex) {
            // The old row has to be reset before m_selectedIndex moves on, since nothing else
            // remembers it.
            updateItem(m_model, m_selectedIndex, false);
            m_selectedIndex = row;
            updateItem(m_model, row, true);
            viewport()->update();
            selectNode(row);
        }
    }
    // The base class still needs the press: it pairs it with the release that the delegate acts
    // on.
    QTreeView::mousePressEvent(event);
}

// Paints the cards first and lets the base class draw the rows over them. An expanded group gets
// one card around itself and its visible actions; a collapsed one gets none.
void CustomTreeView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPen cardPen(kCardPen, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    for (int g = 0; g < m_model->rowCount(); ++g) {
        QStandardItem* group = m_model->item(g);
        const QModelIndex groupIndex = group->index();
        if (!isExpanded(groupIndex) || isRowHidden(g, QModelIndex()))
            continue;
        if (!m_editMode && group->checkState() != Qt::Checked)
            continue;
        QRect area = visualRect(groupIndex);
        for (int a = 0; a < group->rowCount(); ++a) {
            if (isRowHidden(a, groupIndex))
                continue;
            if (!m_editMode && group->child(a)->checkState() != Qt::Checked)
                continue;
            area |= visualRect(group->child(a)->index());
        }
        painter.setPen(cardPen);
        painter.setBrush(kCardFill);
        // A group at the top with two actions covers 48 + 36 + 36 = 120 px, so its card starts at
        // 7 and is 112 high. The next group's card starts at 127, which leaves a gap of 8 px.
        painter.drawRoundedRect(QRect(1, area.top() + 7, width() - 20, area.height() - 8), 10, 10);
    }
    // The highlight is left out in edit mode and when the selected row is hidden or inside a
    // collapsed group.
    if (!m_editMode && m_selectedIndex.isValid() && !isRowHidden(m_selectedIndex.row(), m_selectedIndex.parent())
        && (!m_selectedIndex.parent().isValid() || isExpanded(m_selectedIndex.parent()))) {
        const QRect row = visualRect(m_selectedIndex);
        painter.setPen(QPen(kAccent, 1));
        painter.setBrush(kCardFill);
        painter.drawRoundedRect(QRect(20, row.top(), width() - 56, row.height()), 8, 8);
    }
    // Only one painter may be active on the viewport, and the base class opens its own.
    painter.end();
    QTreeView::paintEvent(event);
}
