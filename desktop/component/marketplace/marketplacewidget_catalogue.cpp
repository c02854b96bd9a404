// The marketplace window's catalogue: the request for it, its answer read into products by type,
// and what the list says while it loads, when it fails and as it is asked again.
#include "marketplacewidget.h"
#include "marketplacewidget_p.h"
#include "marketplacewidgetform.h"

#include "placewidget.h"

#include <devicemanager.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <networkaccessmanager.h>
#include <replyfailure.h>

#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>

using marketplacewindow::webLanguage;

void MarketplaceWidget::sendCatalogueRequest()
{
    m_requestInFlight = true;
    QString deviceType;
    DeviceManager& devices = DeviceManager::instance();
    const QString current = devices.currentDevice();
    if (!current.isEmpty())
        deviceType = devices.deviceType(current);
    m_network->queryProductList(2, 7, webLanguage(m_language), deviceType);
    updateLoadingSign();
}

void MarketplaceWidget::updateLoadingSign()
{
    // Cards of the catalogue or of a search through it: nothing is loading for the user any more.
    bool empty = ui->gridSearch->count() == 0;
    for (const QGridLayout* grid : std::as_const(m_gridByType))
        empty = empty && grid->count() == 0;
    for (const auto& products : std::as_const(m_catalogue))
        empty = empty && products.isEmpty();
    // Until the first answer or failure: a message in the list says the rest.
    const bool shown = m_requestInFlight && empty && !m_queryMessageLabel->isVisibleTo(this)
                       && !m_notFoundLabel->isVisibleTo(this);
    if (shown) {
        placeInList(m_loadingLabel);
        m_loadingLabel->show();
        m_loadingLabel->raise();
    } else {
        m_loadingLabel->hide();
    }
}

void MarketplaceWidget::placeInList(QLabel* label)
{
    label->setFixedWidth(ui->scrollArea->width() - 40);
    label->adjustSize();
    const QRectF area = ui->scrollArea->widget()->contentsRect();
    label->move(int(area.center().x() - label->width() / 2.0), int(area.center().y() - label->height() / 2.0));
}

QString MarketplaceWidget::loadingMessage() const
{
    return m_loadingLabel->isVisibleTo(const_cast<MarketplaceWidget*>(this)) ? m_loadingLabel->text() : QString();
}

void MarketplaceWidget::onCatalogueAnswer(const QJsonObject& json, int type)
{
    m_requestInFlight = false;
    if (std::exchange(m_askAgain, false)) {
        // The answer to an older question; the window asks anew unless it was hidden meanwhile,
        // and then asks when it is next shown.
        if (isVisible())
            sendCatalogueRequest();
        else
            m_needsReload = true;
        updateLoadingSign();
        return;
    }
    receiveData(json, type);
}

void MarketplaceWidget::receiveData(const QJsonObject& json, int type)
{
    Q_UNUSED(type)
    m_catalogue.clear();
    // Cut before it is masked: the mask's cost grows with the text, and a catalogue may be megabytes.
    qCDebug(lcMarketplace).noquote()
        << "Catalogue answer:"
        << LogRedaction::redact(HttpDoor::logPrefix(QJsonDocument(json).toJson(QJsonDocument::Compact), 2048));
    const QJsonValue data = json.value(QStringLiteral("data"));
    m_serviceUnreachable = !(json.value(QStringLiteral("succ")).toBool(false) && data.isArray());
    if (m_serviceUnreachable) {
        qCWarning(lcMarketplace) << "Catalogue request failed:" << json.value(QStringLiteral("error")).toString()
                                 << json.value(QStringLiteral("code")).toInt();
        // The client's words for a failed request; an answer of the service that is no
        // catalogue is the service's failure.
        m_failureText = json.value(QStringLiteral("error")).toString();
        m_serviceAnswered = json.value(QStringLiteral("answered")).toBool(m_failureText.isEmpty());
        if (m_failureText.isEmpty())
            m_failureText = ReplyFailure::unreadableText();
    }
    if (!m_serviceUnreachable) {
        const QJsonArray products = data.toArray();
        for (const QJsonValue& value : products) {
            const QJsonObject product = value.toObject();
            auto place = std::make_shared<PlaceData>();
            place->id = product.value(QStringLiteral("id")).toInt();
            place->popular = product.value(QStringLiteral("popular")).toInt();
            place->classify = product.value(QStringLiteral("classify")).toInt(-1);
            place->iconUrl = product.value(QStringLiteral("iconUrl")).toString();
            place->contentType = product.value(QStringLiteral("contentType")).toString();
            place->productName = product.value(QStringLiteral("productName")).toString();
            place->author = product.value(QStringLiteral("author")).toString();
            place->overview = product.value(QStringLiteral("overview")).toString();
            place->version = product.value(QStringLiteral("version")).toString();
            place->size = product.value(QStringLiteral("size")).toVariant().toString();
            place->uuid = product.value(QStringLiteral("uuid")).toString();
            place->updateTime = product.value(QStringLiteral("updateTime")).toString();
            if (place->classify != -1 && !place->contentType.isEmpty())
                m_categories.insert(place->classify, place->contentType);
            m_catalogue[product.value(QStringLiteral("type")).toInt()].append(place);
        }
        if (!products.isEmpty())
            m_needsReload = false;
    }
    updateClassfyMenu();
    ui->pushButton_refresh->setEnabled(true);
    showQueryMsg(!m_needsReload);
    onSort(m_sortIndex);
    onIcon();
    showDetails();
    updateLoadingSign();
}

void MarketplaceWidget::showQueryMsg(bool ok)
{
    if (ok) {
        m_retryTimer.stop();
        m_retryCount = 0;
        m_queryMessageLabel->clear();
        m_queryMessageLabel->hide();
        ui->pushButton_refresh->show();
        updateLoadingSign();
        return;
    }
    ++m_retryCount;
    const bool last = m_retryCount > 2;
    QString text;
    if (m_serviceUnreachable && m_serviceAnswered) {
        // Not an empty shop, and not the network: the service answered, with an error.
        text = last ? tr("应用市场服务出错:%1。请稍后点击“刷新”重试。").arg(m_failureText)
                    : tr("应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...").arg(m_failureText).arg(m_retryCount);
    } else if (m_serviceUnreachable) {
        // Not an empty shop: the service did not answer, and the user can do something about it.
        text = last ? tr("无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。").arg(m_failureText)
                    : tr("无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...").arg(m_failureText).arg(m_retryCount);
    } else {
        text = tr("产品数据为空, 重新查询. 第") + QString::number(m_retryCount) + tr("/3次. ");
        if (last)
            text += tr("全部查询结束");
    }
    if (m_retryCount == 1)
        ui->pushButton_refresh->hide();
    if (last) {
        m_retryTimer.stop();
        m_retryCount = 0;
        ui->pushButton_refresh->show();
    } else if (isVisible()) {
        // The next try once this one has ended, by its answer or its own time-out; nothing is
        // asked for a hidden window, whose next show asks again.
        m_retryTimer.start();
    }
    // One message in the middle of the list at a time: this one says why nothing is found.
    m_notFoundLabel->hide();
    m_queryMessageLabel->setText(text);
    placeInList(m_queryMessageLabel);
    m_queryMessageLabel->show();
    updateLoadingSign();
}

QString MarketplaceWidget::queryMessage() const
{
    return m_queryMessageLabel->isVisibleTo(const_cast<MarketplaceWidget*>(this)) ? m_queryMessageLabel->text() : QString();
}

void MarketplaceWidget::onClickRefresh()
{
    clearDetails();
    ui->labelType->setText(ui->labelType->property("Text").toString());
    m_needsReload = true;
    init();
}
