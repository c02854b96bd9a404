#include "limitgridlayout.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>

LimitGridLayout::LimitGridLayout(QWidget* parent, int maxItems, int revealCount)
    : QGridLayout(parent)
    , m_maxItems(maxItems)
    , m_revealCount(revealCount)
{
}

void LimitGridLayout::addWidget(QWidget* widget, QLabel* label, int row, int column, Qt::Alignment alignment)
{
    if (count() < m_maxItems) {
        QGridLayout::addWidget(widget, row, column, alignment);
        emit loadWidget(widget, label);
        return;
    }
    // Held back: a child of the grid's widget that is not in the layout must not show.
    widget->hide();
    m_buffer.append({widget, label, row, column, alignment});
    if (count() == m_maxItems)
        placeEllipsis(m_buffer.first());
}

void LimitGridLayout::placeEllipsis(const Held& next)
{
    auto* ellipsis = new QLabel(QStringLiteral("..."));
    ellipsis->setAlignment(Qt::AlignCenter);
    ellipsis->setStyleSheet(next.widget->styleSheet());
    ellipsis->setFixedSize(next.widget->size());
    ellipsis->setProperty("isEllipsis", 1);
    ellipsis->installEventFilter(this);
    QGridLayout::addWidget(ellipsis, next.row, next.column);
}

bool LimitGridLayout::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || event->type() != QEvent::MouseButtonPress || label->property("isEllipsis").toInt() != 1)
        return QGridLayout::eventFilter(watched, event);
    removeWidget(label);
    label->deleteLater();
    for (int i = 0; i < m_revealCount && !m_buffer.isEmpty(); ++i) {
        const Held held = m_buffer.takeFirst();
        QGridLayout::addWidget(held.widget, held.row, held.column);
        held.widget->show();
        emit loadWidget(held.widget, held.label);
    }
    if (!m_buffer.isEmpty())
        placeEllipsis(m_buffer.first());
    return true;
}
