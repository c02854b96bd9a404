/*
 * Shows the cards of one category, keeps them in the order of their records and lets the user
 * reorder them by dragging; the title bar and the preview area are built here too. createItemList
 * has to run before refreshData, which fills existing cards and skips records without one. A drag
 * reaches the list through an event filter on the scroll content: moves place the indicator and
 * arm the scrolling, and a drop moves the card, renumbers the records and sends them to the store
 * and the clock. m_order holds the rows, and the layout has to mirror it.
 */
#include "appparameterpanel.h"

#include "appitemeditor.h"
#include "itemtextlabel.h"
#include "tikorapanelslog.h"

#include <devicesyncservice.h>
#include <tikoradatamanagercontroller.h>
#include <tikoradeviceview.h>
#include <tikoralocale.h>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Height in pixels of the bands at the top and bottom of the viewport in which a drag scrolls the
// list.
constexpr int kScrollZone = 40;

// Gives the starting order of the cards, before any record has an index to sort by. A value
// outside the four categories gives an empty list, and the panel then shows no cards.
QList<int> categoryTypes(TikoraAppCategory category)
{
    QList<int> types;
    switch (category) {
    case CategorySocial:
        for (int t = 0; t <= 8; ++t)
            types << t;
        break;
    case CategorySchedule:
        for (int t = 100; t <= 105; ++t)
            types << t;
        break;
    case CategoryDiy:
        types << 200 << 201;
        break;
    case CategoryTools:
        for (int t = 300; t <= 309; ++t)
            types << t;
        break;
    }
    return types;
}

} // namespace

AppParameterTitleBar::AppParameterTitleBar(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_appLabel = new ItemTextLabel(this);
    m_appLabel->initStyleV3();
    auto* separator = new ItemTextLabel(QStringLiteral("/"), this);
    separator->initStyleV4();
    m_categoryLabel = new ItemTextLabel(this);
    m_categoryLabel->initStyleV5();
    layout->addWidget(m_appLabel);
    layout->addWidget(separator);
    layout->addWidget(m_categoryLabel);
    layout->addStretch();
}

QString AppParameterTitleBar::appText() const
{
    return m_appLabel->text();
}

QString AppParameterTitleBar::categoryText() const
{
    return m_categoryLabel->text();
}

void AppParameterTitleBar::setTitle(const QString& app, const QString& catogary)
{
    m_appLabel->setText(app);
    m_categoryLabel->setText(catogary);
}

AppPreviewPanel::AppPreviewPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    m_content = new QWidget(this);
    m_contentLayout = new QHBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    layout->addWidget(m_content);
    layout->addStretch();
    m_deviceView = new TikoraDeviceView(this);
    setPreview(m_deviceView);
}

void AppPreviewPanel::setPreview(QWidget* widget)
{
    if (!widget)
        return;
    while (m_contentLayout->count() > 0) {
        QLayoutItem* item = m_contentLayout->takeAt(m_contentLayout->count() - 1);
        // The stretches come out of the layout as items whose widget() is null, for which delete
        // does nothing. A widget that is set again is kept.
        if (item->widget() != widget)
            delete item->widget();
        delete item;
    }
    // A stretch on each side centres the preview.
    m_contentLayout->addStretch();
    m_contentLayout->addWidget(widget);
    m_contentLayout->addStretch();
    m_preview = widget;
}

void AppPreviewPanel::setAppData(TikoraAppCategory category, std::shared_ptr<TikoraAppData> data)
{
    m_shownApp = data;
    m_deviceView->setAppData(category, data);
}

void AppPreviewPanel::setIp(const AboutData& about)
{
    m_shownIp = about.ip;
    m_deviceView->onIpUpdate(about);
}

void AppPreviewPanel::setOffline(bool offline)
{
    m_offline = offline;
    m_deviceView->setOffline(offline);
}

AppParameterPanel::AppParameterPanel(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
}

void AppParameterPanel::setupUi()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addStretch();
    auto* container = new QWidget(this);
    // The widths belong together: 958 less the left margin of 24 leaves 934 for the scroll area,
    // and content 914 wide leaves 20 beside it, enough for the scroll bar's 12.
    container->setMinimumWidth(958);
    outer->addWidget(container);
    outer->addStretch();

    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(24, 24, 0, 0);
    column->setSpacing(8);
    m_titleBar = new AppParameterTitleBar(container);
    column->addWidget(m_titleBar);

    m_scrollArea = new QScrollArea(container);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; border: none; }"
        "QScrollBar:vertical { width: 12px; margin: 0px 6px 0px 0px; background: transparent; }"
        "QScrollBar::handle:vertical { width: 6px; border-radius: 3px; background: #2B2D31; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    m_scrollArea->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scrollArea);

    // Made without a parent, as setWidget below hands it to the scroll area, which then owns it.
    m_scrollContent = new QWidget();
    m_scrollContent->setObjectName(QStringLiteral("appParameter_scrollContent"));
    m_scrollContent->setStyleSheet(
        QStringLiteral("#appParameter_scrollContent { background-color: transparent; border: none; }"));
    // Drops land on the content rather than on this panel, hence the filter. Event positions are
    // therefore in content coordinates and include the part scrolled out of view.
    m_scrollContent->setAcceptDrops(true);
    m_scrollContent->installEventFilter(this);
    m_scrollContent->setFixedWidth(914);
    m_listLayout = new QVBoxLayout(m_scrollContent);
    m_listLayout->setContentsMargins(0, 0, 20, 0);
    m_listLayout->setSpacing(0);
    m_scrollArea->setWidget(m_scrollContent);

    // Needs m_scrollContent, which becomes the indicator's parent.
    initDropIndicator();
    m_autoScrollTimer = new QTimer(this);
    m_autoScrollTimer->setInterval(50);
    connect(m_autoScrollTimer, &QTimer::timeout, this, &AppParameterPanel::autoScroll);
}

void AppParameterPanel::initDropIndicator()
{
    m_dropIndicator = new QFrame(m_scrollContent);
    m_dropIndicator->setFixedHeight(2);
    m_dropIndicator->setStyleSheet(QStringLiteral("background-color: red;"));
    m_dropIndicator->hide();
}

void AppParameterPanel::setTitleBar(const QString& app, const QString& category)
{
    m_titleBar->setTitle(app, category);
}

void AppParameterPanel::setDevice(const QString& sn)
{
    m_sn = sn;
}

void AppParameterPanel::createItemList(TikoraAppCategory category)
{
    m_category = category;
    clearItemList();
    // The cards are gone at this point, so this only sets the flag that createItem hands to each
    // new card.
    setDragEnabled(category != CategoryDiy && !m_offline);
    const QList<int> types = categoryTypes(category);
    if (types.isEmpty())
        return;
    for (int type : types)
        createItem(type);
    // Keeps the cards at the top. It stands behind the last row, so inserting at a row from 0 to
    // the number of cards stays in front of it.
    m_listLayout->addStretch();
}

// Forgets the pointers to the cards before deleting them, so none is left dangling. The drop
// indicator outlives the list: only its layout item is deleted, and the frame serves the next
// category.
void AppParameterPanel::clearItemList()
{
    m_openEditor = nullptr;
    m_editors.clear();
    m_order.clear();
    while (m_listLayout->count() > 0) {
        QLayoutItem* item = m_listLayout->takeAt(0);
        if (item->widget() == m_dropIndicator) {
            delete item;
            continue;
        }
        delete item->widget();
        delete item;
    }
    m_dropIndicator->setParent(m_scrollContent);
    m_dropIndicator->hide();
    // No row is marked, so the next showDropIndicator call is not mistaken for a repeat.
    m_dropRow = -1;
}

void AppParameterPanel::createItem(int type)
{
    const auto appType = TikoraAppType(type);
    auto* card = new AppItemEditor(appType, m_scrollContent);
    card->setDragEnabled(m_dragEnabled);
    card->setOffline(m_offline);
    m_listLayout->addWidget(card);
    // One card per type, entered in the map and the order together, so both hold the same types.
    m_editors.insert(appType, card);
    m_order.append(appType);
    // A hidden card still keeps its place in the map, the order and the layout.
    card->setVisible(isVisible(appType));

    // A flip is reported for whichever card it happened on, and m_openEditor stays as it is. The
    // serial number is read when the signal is sent, not when the card is made.
    connect(card, &AppItemEditor::enableChanged, this,
            [this](std::shared_ptr<TikoraAppData> data) { emit openAppDataChanged(m_sn, data); });
    connect(card, &AppItemEditor::expaned, this, [this, card](bool) {
        card->updateGeometry();
        m_scrollContent->adjustSize();
    });
    connect(card, &AppItemEditor::sizeChanged, this, [this] { m_scrollContent->adjustSize(); });
    connect(card, &AppItemEditor::dataChanged, this, &AppParameterPanel::dataChanged);
    connect(card, &AppItemEditor::clicked, this, [this, card] {
        // Pressing the open card again sends nothing, so the preview is not set anew on each
        // press.
        if (card == m_openEditor)
            return;
        m_openEditor = card;
        // The record is null if the card has not been filled yet, so receivers must allow for
        // that.
        emit openAppDataChanged(m_sn, card->data());
    });
}

void AppParameterPanel::refreshData(const QString& devSn, const QList<std::shared_ptr<TikoraAppData>>& appDataList)
{
    QPointer<AppItemEditor> open = m_openEditor;
    // Cleared for the time of the refill and restored only if the open card gets a record.
    // Otherwise it stays null, and the next press on that card is reported again.
    m_openEditor = nullptr;
    m_sn = devSn;
    QList<std::shared_ptr<TikoraAppData>> records;
    std::shared_ptr<TikoraAppData> openRecord;
    for (const auto& record : appDataList) {
        if (!record)
            continue;
        // Types without a card in this category give null, so a list that mixes categories does no
        // harm.
        AppItemEditor* card = m_editors.value(record->type);
        if (!card)
            continue;
        records.append(record);
        card->setData(devSn, record);
        if (open && card == open)
            openRecord = record;
    }
    // An empty delivery leaves the present order alone.
    if (!records.isEmpty())
        updateListOrder(records);
    // Visibility depends on the language and on m_supportV114 as well as on the type, so it is
    // worked out again for every card.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        it.value()->setVisible(isVisible(it.key()));
    if (open) {
        if (openRecord)
            m_openEditor = open;
        // Sent even when openRecord is null, which tells the receiver that the open app has no
        // record in this delivery.
        emit openAppDataChanged(devSn, openRecord);
    }
}

void AppParameterPanel::updateListOrder(const QList<std::shared_ptr<TikoraAppData>>& records)
{
    if (m_order.size() < 2)
        return;
    // Ordered by (index, type): records that share an index, or whose index lies beyond the
    // list, keep their card in the order, so no app drops out of dragging or of the order sent.
    QList<std::shared_ptr<TikoraAppData>> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        // Indexes 0, 5, 5 for types 302, 301, 300 give the order 302, 300, 301.
        return a->index != b->index ? a->index < b->index : a->type < b->type;
    });
    // Types with a record come first, each once, and the other cards follow in their former order.
    // From A, B, C, D with records for B at 0 and D at 1, the result is B, D, A, C.
    QList<TikoraAppType> order;
    for (const auto& record : sorted)
        if (m_order.contains(record->type) && !order.contains(record->type))
            order.append(record->type);
    for (TikoraAppType type : std::as_const(m_order))
        if (!order.contains(type))
            order.append(type);
    for (int j = 0; j < order.size(); ++j) {
        AppItemEditor* card = m_editors.value(order.at(j));
        // Taking a card out of the layout does not delete it. Rows are filled from the top, so
        // those before j are already final and the stretch stays last.
        m_listLayout->removeWidget(card);
        m_listLayout->insertWidget(j, card);
    }
    m_order = order;
}

// Decides only whether a card is shown. Hidden types still count as rows, and so take up a number
// when the order is renumbered.
bool AppParameterPanel::isVisible(TikoraAppType type) const
{
    switch (type) {
    case AppXiaohongshu:
    case AppFacebook:
    case AppX:
        return false;
    case AppDouyin:
        return TikoraLocale::instance()->isZH();
    case AppAlarm:
        return m_supportV114;
    default:
        return true;
    }
}

void AppParameterPanel::setDragEnabled(bool enabled)
{
    // Kept as well as passed on: eventFilter tests it, and cards made later start with it.
    m_dragEnabled = enabled;
    for (AppItemEditor* card : std::as_const(m_editors))
        card->setDragEnabled(enabled);
}

void AppParameterPanel::setOffline(bool offline)
{
    m_offline = offline;
    for (AppItemEditor* card : std::as_const(m_editors))
        card->setOffline(offline);
    // Going online again must not switch dragging on for the DIY category, so the category is
    // tested here as in createItemList.
    setDragEnabled(!offline && m_category != CategoryDiy);
}

void AppParameterPanel::setSupportV114(bool support)
{
    if (support == m_supportV114)
        return;
    m_supportV114 = support;
    // The alarm has a card in the tools category only; elsewhere the lookup gives null, and the
    // stored flag takes effect when that list is built.
    if (AppItemEditor* alarm = m_editors.value(AppAlarm))
        alarm->setVisible(support);
}

bool AppParameterPanel::autoScrolling() const
{
    return m_autoScrollTimer->isActive();
}

bool AppParameterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // With dragging off, drag events go on to the default handling and are not accepted here.
    if (watched == m_scrollContent && m_dragEnabled && handleDragEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool AppParameterPanel::handleDragEvent(QEvent* event)
{
    const int scroll = m_scrollArea->verticalScrollBar()->value();
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Drags that do not carry an app card are left alone.
        if (!drag->mimeData()->hasFormat(QLatin1String(kAppItemMimeType)))
            return false;
        drag->acceptProposedAction();
        const QPoint pos = drag->position().toPoint();
        // Stored relative to the viewport: a content y of 500 with the list scrolled by 300 is
        // kept as 200. Scrolling moves the content under a resting cursor, so this value stays
        // true while a content position would not.
        m_dragPos = QPoint(pos.x(), pos.y() - scroll);
        updateAutoScroll();
        return true;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasFormat(QLatin1String(kAppItemMimeType)))
            return false;
        const QPoint pos = drag->position().toPoint();
        m_dragPos = QPoint(pos.x(), pos.y() - scroll);
        showDropIndicator(calcDropRow(pos));
        updateAutoScroll();
        drag->acceptProposedAction();
        return true;
    }
    // This event carries no mime data, so there is no format to test.
    case QEvent::DragLeave:
        hideDropIndicator();
        stopAutoScroll();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(QLatin1String(kAppItemMimeType)))
            return false;
        // Worked out before the indicator goes, so that it matches the row the user saw marked.
        const int row = calcDropRow(drop->position().toPoint());
        bool ok = false;
        const int type = QString::fromLatin1(drop->mimeData()->data(QLatin1String(kAppItemMimeType))).toInt(&ok);
        // Text that is no number, or a type without a row here, gives -1 and nothing is moved.
        const int from = ok ? m_order.indexOf(TikoraAppType(type)) : -1;
        // Must precede performDrop, whose layout positions hold only once the indicator is out of
        // the layout.
        hideDropIndicator();
        stopAutoScroll();
        if (from >= 0)
            performDrop(from, row);
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

// Returns the gap to insert at, from 0 to n: the upper half of a card means before it, the lower
// half after it. With three cards 60 high from y 0, a y of 70 gives 1 and a y of 160 gives 3.
int AppParameterPanel::calcDropRow(const QPoint& point) const
{
    const int n = m_order.size();
    for (int i = 0; i < n; ++i) {
        const AppItemEditor* card = m_editors.value(m_order.at(i));
        if (!card)
            continue;
        const QRect geometry = card->geometry();
        if (point.y() < geometry.top() + geometry.height() / 2)
            return i;
    }
    return n;
}

void AppParameterPanel::showDropIndicator(int row)
{
    // Moves arrive far more often than the row changes, and each insertion lays the list out anew.
    if (row == m_dropRow)
        return;
    m_dropRow = row;
    m_dropIndicator->hide();
    if (m_order.isEmpty())
        return;
    // Taken out first, so the row counts cards alone; row 2 then puts the line above the third
    // card. The upper limit keeps it in front of the stretch.
    m_listLayout->removeWidget(m_dropIndicator);
    m_listLayout->insertWidget(row <= 0 ? 0 : qMin(row, int(m_order.size())), m_dropIndicator);
    m_dropIndicator->show();
}

void AppParameterPanel::hideDropIndicator()
{
    m_dropIndicator->hide();
    // Gives card i layout position i again, which performDrop and updateListOrder rely on.
    m_listLayout->removeWidget(m_dropIndicator);
    m_dropRow = -1;
}

void AppParameterPanel::performDrop(int from, int to)
{
    const int n = m_order.size();
    // Here from names a card and to names a gap, so to may equal n, the gap behind the last card.
    if (from == to || from < 0 || to < 0 || from >= n || to > n)
        return;
    const TikoraAppType type = m_order.at(from);
    AppItemEditor* card = m_editors.value(type);
    if (!card)
        return;
    m_listLayout->removeWidget(card);
    m_order.removeAt(from);
    // Removing the card moves the rows behind it up by one. Card 1 dropped at gap 4 goes to row 3,
    // while card 4 dropped at gap 1 goes to row 1.
    const int target = from < to ? to - 1 : to;
    m_order.insert(target, type);
    m_listLayout->insertWidget(target, card);
    updateSort();
}

void AppParameterPanel::updateSort()
{
    // The clock keeps its DIY pictures in their own order; the category is never renumbered.
    if (m_category == CategoryDiy)
        return;
    QList<std::shared_ptr<TikoraAppData>> list;
    for (int i = 0; i < m_order.size(); ++i) {
        const TikoraAppType type = m_order.at(i);
        // The alarm is not sent to a clock without support for it, but its row still counts: with
        // the alarm in row 1 of three, the others get 0 and 2.
        if (type == AppAlarm && !m_supportV114)
            continue;
        AppItemEditor* card = m_editors.value(type);
        if (!card || !card->data())
            continue;
        // Written through the shared pointer, so the card's own record carries the new index at
        // once.
        card->data()->index = i;
        list.append(card->data());
    }
    if (list.isEmpty())
        return;
    qCDebug(lcTikoraPanels) << "AppParameterPanel: new order of category" << m_category << "for" << m_sn;
    TikoraDataManagerController::instance()->updateAppDataByCategory(m_sn, list, m_category, true);
    // The store and the clock are given the same list, with the indexes already set.
    DeviceSyncService::instance()->pushCategoryOrderToDevice(m_sn, list, m_category);
}

void AppParameterPanel::updateAutoScroll()
{
    const QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const int y = m_dragPos.y();
    const int h = m_scrollArea->viewport()->height();
    // In a viewport 400 high, a y below 40 scrolls up and one above 360 scrolls down, as long as
    // the bar has room that way.
    const bool up = y < kScrollZone && bar->value() > bar->minimum();
    const bool down = y > h - kScrollZone && bar->value() < bar->maximum();
    if (up || down) {
        // Starting a running timer would begin its 50 ms again, so frequent moves could keep it
        // from firing.
        if (!m_autoScrollTimer->isActive())
            m_autoScrollTimer->start();
    } else {
        stopAutoScroll();
    }
}

void AppParameterPanel::stopAutoScroll()
{
    if (m_autoScrollTimer->isActive())
        m_autoScrollTimer->stop();
}

void AppParameterPanel::autoScroll()
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    const int y = m_dragPos.y();
    const int h = m_scrollArea->viewport()->height();
    // The step grows with the depth in the band: a y of 10 gives (40 - 10) / 8 = 3 pixels a tick,
    // and a y of 39 would give 0 and is raised to 1.
    int step = 0;
    if (y < kScrollZone && bar->value() > bar->minimum())
        step = -qMax(1, (kScrollZone - y) / 8);
    else if (y > h - kScrollZone && bar->value() < bar->maximum())
        step = qMax(1, (y - (h - kScrollZone)) / 8);
    else {
        stopAutoScroll();
        return;
    }
    bar->setValue(qBound(bar->minimum(), bar->value() + step, bar->maximum()));
    // A resting cursor need not send moves, so the marked row is worked out again here. Adding the
    // new scroll value turns the stored position back into a content position.
    showDropIndicator(calcDropRow(QPoint(m_dragPos.x(), bar->value() + m_dragPos.y())));
    // Stops the timer once the bar has reached its end.
    updateAutoScroll();
}
