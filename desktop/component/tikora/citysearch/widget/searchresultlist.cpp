/*
 * Shows the cities found for a text, or a panel saying that there are none. The text goes to the
 * model through setSearchText; the model's signals lead back to updateUI, which chooses what is
 * visible, and a click passes the city on through itemClicked. The model is missing until
 * initializeModel runs, and a text set earlier is kept and handed over then.
 */
#include "searchresultlist.h"

#include "iconlabel.h"
#include "searchbox.h"
#include "itemtextlabel.h"
#include "widgetcitysearchmodel.h"

#include <QCoreApplication>
#include <QListView>
#include <QVBoxLayout>

SearchResultList::SearchResultList(QWidget* parent)
    : QWidget(parent)
{
    initCitySearchResources();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_listView = new QListView(this);
    m_listView->setContentsMargins(0, 0, 0, 0);
    m_listView->setSpacing(0);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setStyleSheet(QStringLiteral(
        "QListView { background: transparent; border: none; outline: none; font-family: \"Source Han Sans CN\"; "
        "font-weight: 400; font-size: 12px; line-height: 16px; letter-spacing: 0px; }"
        "QListView::item { height: 16px; color: #FFFFFF; background: transparent; border: none; border-radius: 4px; "
        "margin-top: 1px; margin-bottom: 1px; padding: 6px 8px 6px 8px; outline: none; }"
        "QListView::item:selected { background: #313338; color: #00E6C0; border: none; outline: none; }"
        "QListView::item:hover, QListView::item:focus { background: #313338; border: none; outline: none; }"
        "QScrollBar:vertical { width: 8px; margin: 0px 1px 0px 1px; background: transparent; }"
        "QScrollBar::handle:vertical { min-height: 20px; border-radius: 3px; background: #4F5058; }"
        "QScrollBar::handle:vertical:hover { background: #5A5B63; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; width: 0px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));

    m_emptyPanel = new QWidget(this);
    m_emptyPanel->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* emptyLayout = new QVBoxLayout(m_emptyPanel);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(0);
    auto* icon = new IconLabel(m_emptyPanel);
    icon->setFixedSize(28, 28);
    icon->setIcon(QStringLiteral(":/resource/images/search.svg"));
    auto* text = new ItemDesTextLabel(m_emptyPanel);
    text->setText(QCoreApplication::translate("TikoraStrTranslations", "暂无搜索结果"));
    text->setFixedHeight(20);
    text->setAlignment(Qt::AlignCenter);
    // The stretches above and below keep icon and text in the vertical middle of the panel.
    emptyLayout->addStretch();
    emptyLayout->addWidget(icon, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(text);
    emptyLayout->addStretch();
    m_emptyPanel->hide();

    layout->addWidget(m_listView);
    layout->addWidget(m_emptyPanel);
    connect(m_listView, &QListView::clicked, this, &SearchResultList::onItemClicked);
}

void SearchResultList::setSearchText(const QString& text)
{
    // The same row can hold another city after a new search; with the old row remembered, a click
    // on it would be ignored.
    m_lastClickedRow = -1;
    m_searchText = text;
    if (m_model)
        m_model->setSearchText(text);
}

// Also forgets the last clicked row, so that the same city can be picked again.
void SearchResultList::clearSelection()
{
    m_lastClickedRow = -1;
    m_listView->clearSelection();
}

void SearchResultList::initializeModel()
{
    // Later calls keep the first model, so its signals are not connected to a second one.
    if (m_model)
        return;
    m_model = new WidgetCitySearchModel(this);
    m_listView->setModel(m_model);
    connect(m_model, &WidgetCitySearchModel::countChanged, this, &SearchResultList::updateUI);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SearchResultList::updateUI);
    // Handed over after the connections are made, so that no change it causes is missed.
    if (!m_searchText.isEmpty())
        m_model->setSearchText(m_searchText);
    updateUI();
}

void SearchResultList::updateUI()
{
    // Without a model the list stays visible, though empty. With one, 3 hits show the list, no
    // hits for "xyz" show the panel, and no hits for an empty text show neither.
    if (!m_model || m_model->count() > 0) {
        m_listView->show();
        m_emptyPanel->hide();
        return;
    }
    m_listView->hide();
    m_emptyPanel->setVisible(!m_model->searchText().isEmpty());
}

void SearchResultList::onItemClicked(const QModelIndex& index)
{
    if (!m_model || index.row() < 0 || index.column() < 0 || !index.model())
        return;
    // Clicks on rows 2, 2 and 3 emit twice: a repeated click on the same row is dropped until the
    // text or the selection is reset.
    if (index.row() == m_lastClickedRow)
        return;
    m_lastClickedRow = index.row();
    emit itemClicked(m_model->getCityData(index.row()));
}
