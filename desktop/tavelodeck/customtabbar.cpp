#include "customtabbar.h"

#include <QMouseEvent>

CustomTabBar::CustomTabBar(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("pageTab"));
}

void CustomTabBar::setHighlightedTab(int index)
{
    m_highlightedTab = index;
    update();
}

void CustomTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    QTabBar::mouseReleaseEvent(event);
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && event->button() == Qt::LeftButton)
        emit tabReleased(index);
}
