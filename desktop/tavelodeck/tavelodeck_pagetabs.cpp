// The page tab bar of the main window: its set-up, its width and the reordering of pages by
// dragging their tabs.
#include "tavelodeck.h"

#include "customtabbar.h"
#include "devicemanager.h"
#include "profilemanager.h"

#include <QAction>
#include <QLoggingCategory>
#include <QSignalBlocker>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

void TaveloDeck::initPageTabBar()
{
    m_pageTab->setMinimumHeight(22);
    m_pageTab->setMaximumHeight(22);
    m_pageTab->setAcceptDrops(true);
    m_pageTab->setStyleSheet(CustomTabBar::pageTabStyleSheet());
    m_pageTab->setExpanding(false);
    m_pageTab->setDocumentMode(false);
    m_pageTab->setDrawBase(false);
    m_pageTab->setChangeCurrentOnDrag(false);
    m_pageTab->setMovable(true);
    connect(m_pageTab, &CustomTabBar::tabMoved, this, &TaveloDeck::onTabMoved);
    connect(m_copyPageAction, &QAction::triggered, this, &TaveloDeck::OnCopyPage);
    connect(m_deletePageAction, &QAction::triggered, this, &TaveloDeck::OnDeletePage);
}

void TaveloDeck::updateTabBarWidth()
{
    int width = 0;
    for (int i = 0; i < m_pageTab->count(); ++i) {
        const QRect rect = m_pageTab->tabRect(i);
        width += rect.right() - rect.left() + 1;
    }
    m_pageTab->setFixedWidth(width);
}

void TaveloDeck::onTabMoved(int fromIndex, int toIndex)
{
    // The tabs show only page numbers, so after a drag they are renumbered in place whatever
    // order the drag left them in; "+" stays "+".
    int numbered = 0;
    {
        const QSignalBlocker blocker(m_pageTab);
        for (int i = 0; i < m_pageTab->count(); ++i) {
            if (m_pageTab->tabText(i) == QLatin1String("+"))
                continue;
            m_pageTab->setTabText(i, QStringLiteral("%1").arg(++numbered));
        }
    }
    qCDebug(lcDispatch) << "TaveloDeck::onTabMoved" << fromIndex << toIndex;
    // A release outside every tab (-1) or a press on "+" moves no page.
    if (fromIndex < 0 || fromIndex >= numbered || toIndex < 0 || toIndex >= numbered)
        return;
    const QString sn = DeviceManager::instance().currentDevice();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    ProfileManager::instance()->switchPage(sn, profile, fromIndex, toIndex);
    OnPageChanged(toIndex, QString());
}
