// The marketplace window's cards: the grids of each product type, sorted and filtered by
// category, and the search through the catalogue.
#include "marketplacewidget.h"
#include "marketplacewidget_p.h"
#include "marketplacewidgetform.h"

#include "checkableiconbutton.h"
#include "placewidget.h"
#include "searchlineedit.h"

#include <orderitemwidget.h>

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QWidgetAction>

// Turns the catalogue's product lists into cards and keeps the grids in step with sort order, type
// mask, category and search text. Each type has a grid that placeShow fills a few cards at a time;
// a product's shown flag records that it already has a card there, so a new order or category
// needs a rebuild with mode 0. Search builds its own cards in a separate grid and leaves those
// flags alone. While the search field holds text, the sort, type and category handlers end in
// search, which hides the type boxes again.
void MarketplaceWidget::onSort(int index)
{
    using Ptr = std::shared_ptr<PlaceData>;
    std::function<bool(const Ptr&, const Ptr&)> less;
    switch (index) {
    case 0:
        less = [](const Ptr& a, const Ptr& b) {
            return a->popular != b->popular ? a->popular > b->popular
                                            : QString::compare(a->productName, b->productName, Qt::CaseSensitive) < 0;
        };
        break;
    case 1:
        // Times are compared as text, so newest first holds only for a format whose text order is
        // its time order: "2024-10-02" sorts before "2024-09-30" here.
        less = [](const Ptr& a, const Ptr& b) { return QString::compare(a->updateTime, b->updateTime) > 0; };
        break;
    case 2:
        less = [](const Ptr& a, const Ptr& b) { return QString::compare(a->productName, b->productName) < 0; };
        break;
    case 3:
        less = [](const Ptr& a, const Ptr& b) { return QString::compare(a->productName, b->productName) > 0; };
        break;
    default:
        break;
    }
    // An index outside 0 to 3 leaves less empty: the lists keep their order and the cards are
    // merely rebuilt. The stable sort keeps products that compare equal in the order they had.
    if (less) {
        for (auto it = m_catalogue.begin(); it != m_catalogue.end(); ++it)
            std::stable_sort(it->begin(), it->end(), less);
    }
    // This brings the type boxes back, so with text in the field search has to run after it, not
    // before.
    placeShow(0);
    if (!ui->lineEdit->innerEdit->text().isEmpty()) {
        clearDetails();
        search(ui->lineEdit->innerEdit->text());
    }
    scrollTop();
}

void MarketplaceWidget::clearGrid(QGridLayout* grid)
{
    while (grid->count() > 0) {
        // takeAt hands over the layout item but not the widget in it, so both need disposing of,
        // the widget first because it is reached through the item.
        QLayoutItem* item = grid->takeAt(grid->count() - 1);
        if (auto* card = qobject_cast<PlaceWidget*>(item->widget()))
            card->retire();
        else
            delete item->widget();
        delete item;
    }
}

PlaceWidget* MarketplaceWidget::makeCard(int type, const std::shared_ptr<PlaceData>& data)
{
    auto* card = new PlaceWidget(type, data, m_language, m_services, this);
    connect(card, &PlaceWidget::updatePlugin, this, &MarketplaceWidget::updatePlugin);
    connect(card, &PlaceWidget::sigProductDetails, this, &MarketplaceWidget::onShowProductDetails);
    // A press handed over by a card goes on at the card that now stands for the same product. The
    // type's grid is looked through before the search results, and only the first match is
    // pressed, since a product can have a card in both.
    connect(card, &PlaceWidget::pressHandedOver, this, [this](int type, int productId) {
        QList<PlaceWidget*> shown = cards(type);
        shown += searchCards();
        for (PlaceWidget* successor : std::as_const(shown)) {
            if (successor->type() == type && successor->getId() == productId && !successor->isRetired()) {
                // After the old card's press has returned.
                QMetaObject::invokeMethod(successor, &PlaceWidget::onPushButtonClicked, Qt::QueuedConnection);
                return;
            }
        }
        qCInfo(lcMarketplace) << "Product" << productId << "is no longer in the catalogue; the press ends";
    });
    return card;
}

// Adds cards up to a budget shared by all selected types, not one for each. Mode 0 rebuilds from
// nothing, 1 fills a newly chosen type, 2 adds six more and 3 tops up after a search.
void MarketplaceWidget::placeShow(int mode)
{
    int budget = 9;
    if (mode == 0) {
        for (auto it = m_catalogue.cbegin(); it != m_catalogue.cend(); ++it) {
            if (QGridLayout* grid = m_gridByType.value(it.key()))
                clearGrid(grid);
        }
        // Without this reset the products whose cards were just removed would count as placed and
        // get no new card.
        for (const auto& list : std::as_const(m_catalogue)) {
            for (const auto& data : list)
                data->shown = false;
        }
    } else if (mode == 1) {
        QGridLayout* grid = m_gridByType.value(m_typeMask);
        // A single type that already has cards gets no more. A combined mask such as 7 is looked
        // up as a key too, and without a grid of that number the budget stays 9.
        budget = grid && grid->count() > 0 ? 0 : 9;
    } else if (mode == 2) {
        budget = 6;
    } else if (mode == 3) {
        bool all = true;
        // all stays true only if the mask covers every type that has a grid; then, as with a
        // chosen type that already has cards, nothing is added.
        for (int key : m_gridByType.keys())
            all = all && (key & m_typeMask);
        QGridLayout* grid = m_gridByType.value(m_typeMask);
        budget = (all || (grid && grid->count() > 0)) ? 0 : 6;
    }
    // The loop below visits only types present in the catalogue, so boxes of types without
    // products are hidden here.
    for (auto it = m_groupBoxByType.cbegin(); it != m_groupBoxByType.cend(); ++it) {
        if (!(it.key() & m_typeMask))
            it.value()->hide();
    }
    for (auto it = m_catalogue.cbegin(); it != m_catalogue.cend(); ++it) {
        QGroupBox* box = m_groupBoxByType.value(it.key());
        if (!box)
            continue;
        if (!(it.key() & m_typeMask)) {
            box->hide();
            continue;
        }
        QGridLayout* grid = m_gridByType.value(it.key());
        int n = 0;
        for (const auto& data : it.value()) {
            if (data->shown) {
                ++n;
                continue;
            }
            // No break out of the loops on a spent budget: the boxes of later types still have to
            // be shown or hidden.
            if (budget <= 0)
                continue;
            if (m_currentClassify != -1 && data->classify != m_currentClassify)
                continue;
            // n counts the cards placed before this one, so the fifth card (n = 4) lands in row 1,
            // column 1. This fits only while the shown products come first in the filtered list,
            // which is why sorting and filtering rebuild.
            grid->addWidget(makeCard(it.key(), data), n / 3, n % 3, Qt::AlignLeft);
            data->shown = true;
            --budget;
            ++n;
        }
        if (box->isHidden() && grid->count() > 0)
            box->show();
    }
}

// Unlike placeShow it has no budget: every match in the selected types and category gets a card at
// once. An empty text ends the search and brings back the type boxes that have cards.
void MarketplaceWidget::search(const QString& text)
{
    m_clearSearchAction->setVisible(!text.isEmpty());
    ui->groupBox_search->setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        m_notFoundLabel->hide();
        for (auto it = m_groupBoxByType.cbegin(); it != m_groupBoxByType.cend(); ++it) {
            if ((it.key() & m_typeMask) && m_gridByType.value(it.key())->count() > 0)
                it.value()->show();
        }
        placeShow(3);
        updateLoadingSign();
        return;
    }
    for (QGroupBox* box : std::as_const(m_groupBoxByType))
        box->hide();
    clearGrid(ui->gridSearch);
    int row = 0;
    for (auto it = m_catalogue.cbegin(); it != m_catalogue.cend(); ++it) {
        if (!(it.key() & m_typeMask))
            continue;
        QList<std::shared_ptr<PlaceData>> byName, byOverview;
        for (const auto& data : it.value()) {
            if (m_currentClassify != -1 && data->classify != m_currentClassify)
                continue;
            if (data->productName.indexOf(text, 0, Qt::CaseInsensitive) >= 0)
                byName.append(data);
            else if (data->overview.indexOf(text, 0, Qt::CaseInsensitive) >= 0)
                byOverview.append(data);
        }
        // Products matching by name come before those matching only in their overview; none is
        // listed twice.
        const QList<std::shared_ptr<PlaceData>> results = byName + byOverview;
        for (int k = 0; k < results.size(); ++k)
            ui->gridSearch->addWidget(makeCard(it.key(), results[k]), row + k / 3, k % 3, Qt::AlignLeft);
        // Each type starts on a row of its own: four results from row 0 fill rows 0 and 1, and 4 /
        // 3 + 1 moves the next type to row 2.
        if (!results.isEmpty())
            row += int(results.size()) / 3 + 1;
    }
    if (ui->gridSearch->count() > 0) {
        m_notFoundLabel->hide();
    } else if (m_queryMessageLabel->isVisibleTo(this)) {
        // The catalogue is empty and its message says why; a second one would lie on top of it.
        m_notFoundLabel->hide();
    } else if (!m_notFoundLabel->isVisible()) {
        m_notFoundLabel->setFixedWidth(ui->scrollArea->width() - 40);
        const QRect bounds = m_notFoundLabel->fontMetrics().boundingRect(tr("未找到，点击这里提交反馈"));
        m_notFoundLabel->move((ui->scrollArea->width() - bounds.width() + bounds.left()) / 2,
                              (ui->scrollArea->height() - bounds.height() + bounds.top()) / 2);
        m_notFoundLabel->show();
        m_notFoundLabel->raise();
    }
    updateLoadingSign();
}

void MarketplaceWidget::onSearch(const QString& text)
{
    clearDetails();
    search(text);
}

// Does itself what search does for an empty text, so the list is restored whether or not changing
// the field triggers a search.
void MarketplaceWidget::onClearSearch()
{
    clearDetails();
    m_clearSearchAction->setVisible(false);
    ui->lineEdit->innerEdit->setText(QString());
    for (auto it = m_groupBoxByType.cbegin(); it != m_groupBoxByType.cend(); ++it) {
        if ((it.key() & m_typeMask) && m_gridByType.value(it.key())->count() > 0)
            it.value()->show();
    }
    ui->groupBox_search->hide();
    m_notFoundLabel->hide();
    placeShow(3);
}

// Compares the whole mask, not single bits: at mask 7 the button with id 1 is unchecked, though
// its type is listed.
void MarketplaceWidget::checkTypeButtons()
{
    // The buttons' own setChecked, so each shows its selected icon only while selected.
    for (QAbstractButton* button : m_typeButtons->buttons()) {
        if (auto* typeButton = qobject_cast<CheckableIconButton*>(button))
            typeButton->setChecked(m_typeMask == m_typeButtons->id(button));
    }
}

// The mask is a set of bits, and 7 selects types 1, 2 and 4 together. Clicking the type already
// chosen goes back to 7: from mask 1, id 1 gives 7 while id 4 gives 4. Code that wants a type
// selected for certain must check the mask first, as onIcon does.
void MarketplaceWidget::onBttonClicked(int id)
{
    clearDetails();
    if (id == m_typeMask) {
        m_typeMask = 7;
        ui->labelType->setText(ui->labelType->property("Text").toString());
    } else {
        m_typeMask = id;
        if (QAbstractButton* button = m_typeButtons->button(id))
            ui->labelType->setText(button->text());
    }
    checkTypeButtons();
    if (!ui->lineEdit->innerEdit->text().isEmpty()) {
        search(ui->lineEdit->innerEdit->text());
    } else {
        placeShow(1);
        scrollTop();
    }
}

// An id of -1 lifts the filter. Cards of the former category are still in the grids, hence the
// full rebuild.
void MarketplaceWidget::onClassify(int id)
{
    m_currentClassify = id;
    ui->toolButton_classify->setText(id == -1 ? tr("类别") : m_categories.value(id));
    m_classifyMenu->hide();
    if (!ui->lineEdit->innerEdit->text().isEmpty()) {
        clearDetails();
        search(ui->lineEdit->innerEdit->text());
    } else {
        placeShow(0);
        scrollTop();
    }
}

void MarketplaceWidget::updateClassfyMenu()
{
    const QList<QAction*> actions = m_classifyMenu->actions();
    // The first entry is permanent. The loop runs over a copy of the action list, so removing
    // entries does not shift the indexes.
    for (int i = 1; i < actions.size(); ++i) {
        m_classifyMenu->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    ui->toolButton_classify->setText(tr("类别"));
    // receiveData calls this before it sorts and places the cards, so a new catalogue starts
    // unfiltered.
    m_currentClassify = -1;
    for (auto it = m_categories.cbegin(); it != m_categories.cend(); ++it) {
        auto* action = new QWidgetAction(this);
        auto* item = new OrderItemWidget(it.value(), it.key(), this);
        action->setDefaultWidget(item);
        m_classifyMenu->addAction(action);
        connect(item, &OrderItemWidget::clicked, this, &MarketplaceWidget::onClassify);
    }
}

// Follows the grid's item order and gives an empty list for a type without a grid.
QList<PlaceWidget*> MarketplaceWidget::cards(int type) const
{
    QList<PlaceWidget*> result;
    if (QGridLayout* grid = m_gridByType.value(type)) {
        for (int i = 0; i < grid->count(); ++i) {
            if (auto* card = qobject_cast<PlaceWidget*>(grid->itemAt(i)->widget()))
                result.append(card);
        }
    }
    return result;
}

QList<PlaceWidget*> MarketplaceWidget::searchCards() const
{
    QList<PlaceWidget*> result;
    for (int i = 0; i < ui->gridSearch->count(); ++i) {
        if (auto* card = qobject_cast<PlaceWidget*>(ui->gridSearch->itemAt(i)->widget()))
            result.append(card);
    }
    return result;
}
