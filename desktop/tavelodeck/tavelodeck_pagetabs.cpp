// The page tab bar of the main window: its set-up, its width and the reordering of pages by
// dragging their tabs.
#include "tavelodeck.h"

#include "customtabbar.h"
#include "devicemanager.h"
#include "profilemanager.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QSignalBlocker>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

void TaveloDeck::initPageTabBar()
{
    m_pageTab->setObjectName(QStringLiteral("pageTab"));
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
    placePageRow();
}

void TaveloDeck::placePageRow()
{
    // The page row sits under the board, inside the grid deck's page of the device area.
    QFrame* row = m_form.frame_5;
    if (!row || !m_pageContainer || m_pageContainer->parentWidget() == row)
        return;
    m_pageContainer->setParent(row);
    m_pageContainer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pageContainer->setMinimumHeight(22);
    if (auto* layout = qobject_cast<QHBoxLayout*>(m_pageContainer->layout())) {
        layout->setObjectName(QStringLiteral("horizontalLayout_7"));
        layout->setSpacing(6);
        auto* label = new QLabel(tr("页码："), m_pageContainer);
        label->setObjectName(QStringLiteral("label"));
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->insertWidget(0, label);
    }
    m_pageTab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pageTab->setFixedHeight(22);
    if (row->layout())
        row->layout()->addWidget(m_pageContainer);
    m_pageContainer->show();

    // Over the board, in the room of the grid's top spacer: the folder open on the shown deck.
    if (auto* grid = m_form.frame_17 ? qobject_cast<QGridLayout*>(m_form.frame_17->layout()) : nullptr) {
        m_folderTitle = new QLabel(m_form.frame_17);
        m_folderTitle->setObjectName(QStringLiteral("lb_folderName"));
        m_folderTitle->setFixedHeight(20);
        m_folderTitle->setAlignment(Qt::AlignCenter);
        m_folderTitle->setStyleSheet(QStringLiteral("color: #E6E6E6; font-size: 14px; background: transparent;"));
        grid->addWidget(m_folderTitle, 0, 1, Qt::AlignHCenter | Qt::AlignVCenter);
        m_folderTitle->hide();
    }
}

void TaveloDeck::showFolderTrail(const QString& sn)
{
    if (!isCurrentDevice(sn) || !m_folderTitle)
        return;
    if (ProfileManager::instance()->subKeyEmpty(sn))
        m_folderTrail.remove(sn);
    const QStringList trail = m_folderTrail.value(sn);
    m_folderTitle->setText(trail.isEmpty() ? QString() : tr("文件夹：%1").arg(trail.join(QStringLiteral(" › "))));
    m_folderTitle->setVisible(!trail.isEmpty());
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
    // order the drag left them in; a last "+" tab is the add tab and keeps its text.
    int pages = m_pageTab->count();
    if (pages > 0 && m_pageTab->tabText(pages - 1) == QLatin1String("+"))
        --pages;
    {
        const QSignalBlocker blocker(m_pageTab);
        for (int i = 0; i < pages; ++i)
            m_pageTab->setTabText(i, QString::number(i + 1));
    }
    qCDebug(lcDispatch) << "TaveloDeck::onTabMoved" << fromIndex << toIndex;
    // A release on the add tab, past it or outside every tab moves and shows no page. A press
    // outside the tabs (-1) is refused by the store, which keeps the order; the page under the
    // release is still shown.
    if (toIndex < 0 || toIndex >= pages)
        return;
    const QString sn = DeviceManager::instance().currentDevice();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    ProfileManager::instance()->switchPage(sn, profile, fromIndex, toIndex);
    OnPageChanged(toIndex, QString());
}
