#include "imagecontainerwidget.h"

#include "imageslotwidget.h"

#include <tikoralocale.h>

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTimer>

namespace {

const QColor kAccent(0x00, 0xFF, 0xE6);

} // namespace

ImageContainerWidget::ImageContainerWidget(QWidget* parent) : QWidget(parent)
{
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(8, 8, 8, 8);
    m_layout->setSpacing(10);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three 104 x 32 slots in two rows, whatever columns and maxCount say.
    setFixedSize(2 * 10 + 2 * 8 + 312, 10 + 2 * 8 + 64);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAcceptDrops(true);
}

void ImageContainerWidget::setMaxCount(int count)
{
    if (count <= 0 || count == m_maxCount)
        return;
    m_maxCount = count;
    while (m_items.size() > m_maxCount)
        m_items.removeLast();
    rebuildSlots();
    update();
    emit maxCountChanged(count);
}

void ImageContainerWidget::setColumns(int cols)
{
    if (cols <= 0 || cols == m_columns)
        return;
    m_columns = cols;
    rebuildSlots();
    update();
    emit columnsChanged(cols);
}

void ImageContainerWidget::showPicture(ImageSlotWidget* slot, const ImageItemData& item)
{
    if (item.base64.isEmpty()) {
        slot->setImage(QPixmap());
        return;
    }
    QString format;
    if (item.format.compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0)
        slot->setAnimatedImage(TikoraLocale::base64ToByteArray(item.base64, format));
    else
        slot->setImage(QPixmap::fromImage(TikoraLocale::base64ToQImage(item.base64, format)));
}

ImageSlotWidget* ImageContainerWidget::createSlot(int position, const ImageItemData& item)
{
    auto* slot = new ImageSlotWidget(this);
    slot->setIndex(position);
    showPicture(slot, item);
    if (position == m_selectedIndex)
        slot->setSelected(true);
    m_slots.append(slot);
    connect(slot, &ImageSlotWidget::clicked, this, &ImageContainerWidget::onSlotClicked);
    connect(slot, &ImageSlotWidget::requestReplace, this, &ImageContainerWidget::requestReplace);
    connect(slot, &ImageSlotWidget::requestDelete, this, &ImageContainerWidget::deleteImageAt);
    return slot;
}

void ImageContainerWidget::rebuildSlots()
{
    // Deferred: a slot may be the one whose menu or drag is still running.
    for (ImageSlotWidget* slot : std::as_const(m_slots)) {
        m_layout->removeWidget(slot);
        slot->hide();
        slot->disconnect(this);
        slot->deleteLater();
    }
    m_slots.clear();
    for (int p = 0; p < m_items.size(); ++p) {
        ImageSlotWidget* slot = createSlot(p, m_items.at(p));
        m_layout->addWidget(slot, p / m_columns, p % m_columns);
        slot->show();
    }
}

void ImageContainerWidget::addImageItems(const QList<ImageItemData>& items)
{
    m_items.clear();
    m_unfetched.clear();
    m_selectedIndex = -1;
    m_highlightIndex = -1;
    for (const ImageItemData& item : items) {
        if (!item.base64.isEmpty())
            m_items.append(item);
        else if (item.index >= 1)
            m_unfetched.append(item);
    }
    rebuildSlots();
    update();
}

bool ImageContainerWidget::addImageItem(const ImageItemData& item)
{
    if (item.base64.isEmpty())
        return false;
    if (m_items.size() >= m_maxCount) {
        replaceImageItemAt(m_maxCount - 1, item);
        return true;
    }
    ImageItemData added = item;
    if (added.index < 1) {
        QSet<int> used;
        for (const ImageItemData& existing : std::as_const(m_items))
            used.insert(existing.index);
        for (const ImageItemData& existing : std::as_const(m_unfetched))
            used.insert(existing.index);
        int candidate = 1;
        while (used.contains(candidate))
            ++candidate;
        added.index = candidate;
    }
    const int p = m_items.size();
    m_items.append(added);
    ImageSlotWidget* slot = createSlot(p, added);
    m_layout->addWidget(slot, p / m_columns, p % m_columns);
    slot->show();
    emit imageAdded(p, added.index);
    emit imageListUpdate();
    return true;
}

void ImageContainerWidget::replaceImageItemAt(int index, const ImageItemData& item)
{
    if (index < 0 || index >= m_items.size() || item.base64.isEmpty())
        return;
    ImageItemData& target = m_items[index];
    target.base64 = item.base64;
    target.format = item.format;
    target.enable = item.enable;
    if (index < m_slots.size())
        showPicture(m_slots.at(index), target);
    emit imageReplaced(index, target.index);
    emit imageListUpdate();
}

ImageItemData ImageContainerWidget::imageItemAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return ImageItemData{};
    return m_items.at(index);
}

void ImageContainerWidget::deleteImageAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const int protocolIndex = m_items.at(index).index;
    m_items.removeAt(index);
    if (m_selectedIndex == index)
        m_selectedIndex = -1;
    else if (index < m_selectedIndex)
        --m_selectedIndex;
    rebuildSlots();
    update();
    emit imageDeleted(index, protocolIndex);
    emit imageListUpdate();
}

void ImageContainerWidget::setSelectedIndex(int index)
{
    if (index < -1 || index == m_selectedIndex || index >= m_items.size())
        return;
    const int previous = m_selectedIndex;
    m_selectedIndex = index;
    if (previous >= 0 && previous < m_slots.size())
        m_slots.at(previous)->setSelected(false);
    emit selectionChanged(index == -1 ? -1 : m_items.at(index).index);
}

void ImageContainerWidget::onSlotClicked(int index, bool checked)
{
    if (checked) {
        setSelectedIndex(index);
        return;
    }
    m_selectedIndex = -1;
    emit selectionChanged(-1);
}

QList<int> ImageContainerWidget::buildImageOrder() const
{
    QList<int> order;
    for (const ImageItemData& item : m_items) {
        if (item.index >= 1)
            order.append(item.index);
    }
    return order;
}

QList<int> ImageContainerWidget::buildImageOrder(const QList<int>& storedOrder) const
{
    const QList<int> shown = buildImageOrder();
    QSet<int> unfetched;
    for (const ImageItemData& item : m_unfetched)
        unfetched.insert(item.index);
    // Unfetched pictures keep their places; the others' places take the shown order in turn.
    QList<int> order;
    QSet<int> placed;
    int next = 0;
    for (int index : storedOrder) {
        if (unfetched.contains(index)) {
            if (!placed.contains(index)) {
                order.append(index);
                placed.insert(index);
            }
        } else if (next < shown.size()) {
            order.append(shown.at(next++));
        }
    }
    while (next < shown.size())
        order.append(shown.at(next++));
    return order;
}

int ImageContainerWidget::slotAt(const QPoint& point) const
{
    for (ImageSlotWidget* slot : m_slots) {
        if (slot->geometry().contains(point))
            return slot->index();
    }
    return -1;
}

bool ImageContainerWidget::dragSource(const QMimeData* mime, int& source)
{
    if (!mime || !mime->hasFormat(ImageSlotWidget::dragMimeType()))
        return false;
    bool ok = false;
    source = QString::fromLatin1(mime->data(ImageSlotWidget::dragMimeType())).toInt(&ok, 10);
    return ok;
}

void ImageContainerWidget::dragEnterEvent(QDragEnterEvent* event)
{
    int source = -1;
    if (!dragSource(event->mimeData(), source)) {
        event->ignore();
        return;
    }
    const int target = slotAt(event->position().toPoint());
    if (target >= 0 && target < m_items.size() && target != source) {
        m_highlightIndex = target;
        update();
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void ImageContainerWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(ImageSlotWidget::dragMimeType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ImageContainerWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    m_highlightIndex = -1;
    update();
}

void ImageContainerWidget::dropEvent(QDropEvent* event)
{
    m_highlightIndex = -1;
    update();
    int source = -1;
    if (!dragSource(event->mimeData(), source))
        return;
    const int target = slotAt(event->position().toPoint());
    if (target < 0 || target >= m_items.size() || target == source || source < 0 || source >= m_items.size())
        return;

    m_items.move(source, target);
    int& s = m_selectedIndex;
    if (source == s)
        s = target;
    else if (source < s && target >= s)
        --s;
    else if (s < source && s >= target && s >= 0)
        ++s;

    event->acceptProposedAction();
    // The dragged slot's drag may still be running: replace the slots a little later.
    QTimer::singleShot(100, this, [this] {
        rebuildSlots();
        update();
    });
    emit imageListUpdate();
    emit imageOrderUpdate();
}

void ImageContainerWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && slotAt(event->position().toPoint()) < 0 && m_selectedIndex != -1) {
        const int previous = m_selectedIndex;
        m_selectedIndex = -1;
        if (previous < m_slots.size())
            m_slots.at(previous)->setSelected(false);
        emit selectionChanged(-1);
    }
    QWidget::mousePressEvent(event);
}

void ImageContainerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(background, QColor(0x18, 0x19, 0x1B));
    if (m_highlightIndex >= 0 && m_highlightIndex < m_slots.size()) {
        QPainterPath highlight;
        highlight.addRoundedRect(QRectF(m_slots.at(m_highlightIndex)->geometry()), 4, 4);
        QColor fill = kAccent;
        fill.setAlpha(30);
        painter.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(fill);
        painter.drawPath(highlight);
    }
}
