/*
 * Draws square colour swatches and keeps a single choice among them. A left press on a swatch
 * emits clicked(), which the group turns into an index and hands to selectItem(), the one place
 * where a choice is made and announced. The swatch list, the layout and the selected index
 * describe the same swatches, so adding, removing and clearing have to keep all three in step.
 */
#include "colorgroup.h"

#include "flowlayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kSwatchSize = 32;
constexpr int kGap = 12;
}

ColorItem::ColorItem(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSwatchSize, kSwatchSize);
    setCursor(Qt::PointingHandCursor);
}

ColorItem::ColorItem(const QColor &color, QWidget *parent) : ColorItem(parent)
{
    setColor(color);
}

void ColorItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorItem::setSelected(bool selected)
{
    // Returning early limits selectedChanged() to real changes of this swatch's state.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
    emit selectedChanged(selected);
}

QSize ColorItem::sizeHint() const
{
    return QSize(kSwatchSize, kSwatchSize);
}

QSize ColorItem::minimumSizeHint() const
{
    return QSize(kSwatchSize, kSwatchSize);
}

void ColorItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // The base handler ignores the press, so it also travels on to the parent widget.
    QWidget::mousePressEvent(event);
}

void ColorItem::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ColorItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void ColorItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Selection outranks hover for the ring colour. The fill is inset by 2 px on each side, so a
    // 32 px swatch shows a 28 px square of its colour.
    QColor ring(255, 255, 255, 41);
    if (m_selected)
        ring = QColor(0, 255, 230);
    else if (m_hovered)
        ring = QColor(255, 255, 255, 100);
    painter.setPen(QPen(ring, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(2, 2, width() - 4, height() - 4), 4, 4);
}

ColorGroup::ColorGroup(QWidget *parent) : QWidget(parent)
{
    m_layout = new FlowLayout(this, 0, kGap, kGap);
}

// An empty list leaves the group without a selection and emits nothing; otherwise the first new
// colour ends up selected.
void ColorGroup::setColors(const QList<QColor> &colors)
{
    clearColors();
    for (const QColor &color : colors)
        addColor(color);
    if (!m_items.isEmpty())
        selectItem(0);
}

void ColorGroup::addColor(const QColor &color)
{
    auto *swatch = new ColorItem(color, this);
    connect(swatch, &ColorItem::clicked, this, &ColorGroup::onItemClicked);
    m_layout->addWidget(swatch);
    m_items.append(swatch);
    // The first swatch is selected at once, so a group that holds swatches has a selection from
    // the start.
    if (m_items.size() == 1)
        selectItem(0);
}

void ColorGroup::removeColor(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    ColorItem *swatch = m_items.takeAt(index);
    m_layout->removeWidget(swatch);
    delete swatch;

    if (index == m_selectedIndex) {
        if (m_items.isEmpty()) {
            m_selectedIndex = -1;
        } else {
            // The removed swatch's index no longer names a swatch to deselect.
            m_selectedIndex = -1;
            // When the last of five swatches, index 4, is removed while selected, four remain and
            // qMin(4, 3) selects index 3.
            selectItem(qMin(index, int(m_items.size()) - 1));
        }
    } else if (index < m_selectedIndex) {
        // If swatch 1 goes while 3 is selected, the index becomes 2. The same swatch stays
        // selected, so no signal is sent.
        --m_selectedIndex;
    }
}

void ColorGroup::clearColors()
{
    for (ColorItem *swatch : std::as_const(m_items)) {
        m_layout->removeWidget(swatch);
        delete swatch;
    }
    m_items.clear();
    m_selectedIndex = -1;
}

// An index out of range is ignored. Choosing the current index again still runs through and emits
// the signal.
void ColorGroup::selectItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    if (m_selectedIndex >= 0 && m_selectedIndex < m_items.size())
        m_items.at(m_selectedIndex)->setSelected(false);
    m_selectedIndex = index;
    ColorItem *swatch = m_items.at(index);
    swatch->setSelected(true);
    emit selectedChanged(index, swatch->color());
}

QColor ColorGroup::selectedColor() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_items.size())
        return QColor();
    return m_items.at(m_selectedIndex)->color();
}

int ColorGroup::indexOfColor(const QColor &color) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->color() == color)
            return i;
    }
    return -1;
}

bool ColorGroup::setSelectedColor(const QColor &color)
{
    const int index = indexOfColor(color);
    if (index < 0)
        return false;
    selectItem(index);
    return true;
}

void ColorGroup::setItemSize(const QSize &size)
{
    for (ColorItem *swatch : std::as_const(m_items))
        swatch->setFixedSize(size);
}

void ColorGroup::setSpacing(int)
{
}

void ColorGroup::onItemClicked()
{
    // A direct call has no sender; the cast then gives null, which is not in the list, and the
    // call does nothing.
    const int index = m_items.indexOf(qobject_cast<ColorItem *>(sender()));
    if (index >= 0)
        selectItem(index);
}
