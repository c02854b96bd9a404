/*
 * Fills the grid up to its limit and queues the remaining cells in order. A press on the ellipsis
 * reaches eventFilter, which removes that label and lets processBuffer place the next batch.
 * loadWidget is emitted only when a cell is placed, so held-back cells cause no loading.
 */
#include "limitgridlayout.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>

LimitGridLayout::LimitGridLayout(QWidget* parent, int maxItems, int batchSize)
    : QGridLayout(parent)
    , m_maxItems(maxItems)
    , m_batchSize(batchSize)
{
}

void LimitGridLayout::addWidget(QWidget* widget, QLabel* label, int row, int column, Qt::Alignment alignment)
{
    add({widget, label, row, column, 0, 0, alignment});
}

void LimitGridLayout::addWidget(QWidget* widget, int row, int column, int rowSpan, int columnSpan,
                                Qt::Alignment alignment)
{
    add({widget, nullptr, row, column, rowSpan, columnSpan, alignment});
}

void LimitGridLayout::add(const WidgetInfo& info)
{
    // With a limit of 24, the 25th widget is buffered and the ellipsis takes its cell, raising
    // count() to 25; the 26th is only buffered, as 25 no longer equals 24.
    if (count() < m_maxItems) {
        place(info);
        return;
    }
    // Held back: a child of the grid's widget that is not in the layout must not show.
    info.widget->hide();
    m_buffer.append(info);
    // The ellipsis counts as an item itself, so only the first held-back widget adds one.
    if (count() == m_maxItems)
        placeEllipsis(info);
}

void LimitGridLayout::insert(const WidgetInfo& info)
{
    // Spans of 0 mark a cell added without spans.
    if (info.rowSpan > 0 || info.columnSpan > 0)
        QGridLayout::addWidget(info.widget, info.row, info.column, info.rowSpan, info.columnSpan, info.alignment);
    else
        QGridLayout::addWidget(info.widget, info.row, info.column, info.alignment);
}

void LimitGridLayout::place(const WidgetInfo& info)
{
    insert(info);
    emit loadWidget(info.widget, info.label);
}

void LimitGridLayout::placeEllipsis(const WidgetInfo& info)
{
    auto* ellipsis = new QLabel(QStringLiteral("..."));
    ellipsis->setAlignment(Qt::AlignCenter);
    // Copies the look and size of the widget whose cell it occupies.
    ellipsis->setStyleSheet(info.widget->styleSheet());
    ellipsis->setFixedSize(info.widget->size());
    ellipsis->setProperty("isEllipsis", 1);
    ellipsis->installEventFilter(this);
    insert({ellipsis, nullptr, info.row, info.column, info.rowSpan, info.columnSpan, info.alignment});
}

void LimitGridLayout::processBuffer()
{
    const int n = qMin(int(m_buffer.size()), m_batchSize);
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        const WidgetInfo info = m_buffer.takeFirst();
        place(info);
        // Undoes the hide() from add().
        info.widget->show();
    }
    if (!m_buffer.isEmpty()) {
        WidgetInfo next = m_buffer.first();
        next.rowSpan = next.columnSpan = 0;
        next.alignment = {};
        placeEllipsis(next);
    }
}

bool LimitGridLayout::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || event->type() != QEvent::MouseButtonPress || label->property("isEllipsis").toInt() != 1)
        return QGridLayout::eventFilter(watched, event);
    // The ellipsis leaves the layout first, because the next widget goes into the same cell.
    // deleteLater is used since the label is still handling this event.
    removeWidget(label);
    label->deleteLater();
    processBuffer();
    return true;
}
