// The marketplace window's product details: the page a card opens, and the jumps other windows
// ask for (a plug-in's details, the icon packs).
#include "marketplacewidget.h"
#include "marketplacewidget_p.h"
#include "marketplacewidgetform.h"

#include "placewidget.h"
#include "productinformationwidget.h"
#include "progressbutton.h"
#include "searchlineedit.h"

#include <networkaccessmanager.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

// Opens the details page, which is page 1 of the stacked widget, and carries out jumps asked for
// from elsewhere. A jump is kept in m_pendingJump (1 for a plug-in, 2 for the icon packs, 0 for
// none) and runs at once if the catalogue is loaded; otherwise receiveData calls showDetails and
// onIcon later. Each of them returns unless its own jump is pending and resets it before acting,
// so a repeated call does nothing. clearDetails only forgets the pending jump; it does not leave
// the page.
void MarketplaceWidget::clearDetails()
{
    m_pendingJump = 0;
    m_pendingUuid.clear();
}

void MarketplaceWidget::scrollTop()
{
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void MarketplaceWidget::openDetails(PlaceWidget* card, int id)
{
    // Null is passed explicitly, so the page is not left with the button of a card opened earlier.
    if (card)
        m_productInfo->setLinkProgressButton(qobject_cast<ProgressButton*>(card->progressButton()));
    else
        m_productInfo->setLinkProgressButton(nullptr);
    // The page asks the same service as the list.
    m_productInfo->setServiceBase(m_network->baseUrl());
    m_productInfo->getDetails(id);
    if (ui->stackedWidget->currentIndex() != 1)
        ui->stackedWidget->setCurrentIndex(1);
}

void MarketplaceWidget::onShowProductDetails(int id)
{
    clearDetails();
    if (id == -1)
        return;
    // sender() is the card whose signal led here; in a direct call the cast gives null and the
    // page opens without a linked button.
    openDetails(qobject_cast<PlaceWidget*>(sender()), id);
}

bool MarketplaceWidget::detailsShown() const
{
    return ui->stackedWidget->currentIndex() == 1;
}

void MarketplaceWidget::jumpToPluginDetails(const QString& uuid)
{
    // A plug-in jump already waiting keeps its uuid and the new one is ignored, whereas a waiting
    // icon jump is replaced.
    if (uuid.isEmpty() || m_pendingJump == 1)
        return;
    m_pendingUuid = uuid;
    if (startJump(1))
        showDetails();
}

bool MarketplaceWidget::startJump(int kind)
{
    m_pendingJump = kind;
    if (isVisible()) {
        activateWindow();
        raise();
    } else {
        show();
    }
    return !m_needsReload;
}

void MarketplaceWidget::showDetails()
{
    if (m_pendingJump != 1)
        return;
    m_pendingJump = 0;
    const QString uuid = m_pendingUuid;
    m_pendingUuid.clear();
    if (uuid.isEmpty())
        return;
    for (const auto& data : m_catalogue.value(1)) {
        if (data->uuid != uuid || data->id == -1)
            continue;
        // Set directly, because onBttonClicked(1) would switch back to all types if 1 were already
        // chosen.
        m_typeMask = 1;
        {
            // The field's signals stay blocked for the change, as search is called explicitly
            // below.
            const QSignalBlocker blocker(ui->lineEdit->innerEdit);
            ui->lineEdit->innerEdit->setText(data->productName);
        }
        if (QAbstractButton* button = m_typeButtons->button(1))
            ui->labelType->setText(button->text());
        checkTypeButtons();
        search(data->productName);
        // Stays null if the category filter leaves the product out; the page then opens without a
        // card. The name may match several products, so the uuid decides.
        PlaceWidget* card = nullptr;
        for (PlaceWidget* candidate : searchCards()) {
            if (candidate->getPluginUuid() == uuid) {
                card = candidate;
                break;
            }
        }
        openDetails(card, data->id);
        return;
    }
}

void MarketplaceWidget::jumpToIcon()
{
    if (m_pendingJump == 2)
        return;
    if (startJump(2))
        onIcon();
}

void MarketplaceWidget::onIcon()
{
    if (m_pendingJump != 2)
        return;
    m_pendingJump = 0;
    if (ui->stackedWidget->currentIndex() == 1) {
        clearDetails();
        m_productInfo->backHome();
    }
    // With signals blocked, emptying the field starts no search, so its traces are hidden by hand.
    // onBttonClicked then finds no text and shows the grid.
    if (!ui->lineEdit->innerEdit->text().isEmpty()) {
        m_clearSearchAction->setVisible(false);
        const QSignalBlocker blocker(ui->lineEdit->innerEdit);
        ui->lineEdit->innerEdit->clear();
        ui->groupBox_search->hide();
        m_notFoundLabel->hide();
    }
    if (m_typeMask == 4) {
        placeShow(1);
        scrollTop();
    } else {
        onBttonClicked(4);
    }
}
