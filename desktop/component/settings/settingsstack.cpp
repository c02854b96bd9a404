/*
 * Keeps the pages in a list and in a box layout, with m_currentIndex marking the one that shows.
 * The first page added is shown, later ones stay hidden until setCurrentIndex picks them, and a
 * removal adjusts the index so that it still names the right page. The index is -1 while the list
 * is empty.
 */
#include "settingsstack.h"

#include <QVBoxLayout>

SettingsStack::SettingsStack(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void SettingsStack::showCurrent()
{
    if (QWidget *page = currentWidget())
        page->show();
    m_layout->activate();
    updateGeometry();
}

void SettingsStack::addWidget(QWidget *page)
{
    if (!page)
        return;
    m_pages.append(page);
    m_layout->addWidget(page);
    page->hide();
    if (m_currentIndex < 0) {
        m_currentIndex = 0;
        showCurrent();
    }
}

void SettingsStack::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_currentIndex)
        return;
    if (QWidget *previous = currentWidget())
        previous->hide();
    m_currentIndex = index;
    showCurrent();
}

void SettingsStack::removeWidget(QWidget *page)
{
    const int position = m_pages.indexOf(page);
    if (position < 0)
        return;
    m_layout->removeWidget(page);
    m_pages.removeAt(position);
    // With three pages, removing current page 2 selects page 1; removing page 0 after that shifts
    // the index from 1 to 0.
    if (position == m_currentIndex) {
        m_currentIndex = -1;
        if (!m_pages.isEmpty()) {
            m_currentIndex = qMin(position, int(m_pages.size()) - 1);
            showCurrent();
        }
    } else if (position < m_currentIndex) {
        --m_currentIndex;
    }
}
