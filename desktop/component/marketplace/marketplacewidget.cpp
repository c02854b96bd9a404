#include "marketplacewidget.h"

#include "checkableiconbutton.h"
#include "marketplaceinstalls.h"
#include "marketplacekitlog.h"
#include "marketplacewidgetform.h"
#include "placewidget.h"
#include "productinformationwidget.h"
#include "progressbutton.h"
#include "searchlineedit.h"

#include <busevents.h>
#include <common.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <eventbus.h>
#include <externallinks.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <networkaccessmanager.h>
#include <orderitemwidget.h>
#include <replyfailure.h>
#include <shellcontext.h>

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidgetAction>

Q_LOGGING_CATEGORY(lcMarketplace, "tavelo.marketplace")

namespace {

const char kFeedbackUrl[] = "https://feedback.tavelo.com/forms/en";

// The drop-down menus of the sort and category buttons: frameless, translucent, rounded.
void styleMenu(QMenu* menu)
{
    menu->setContentsMargins(0, 4, 0, 8);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(QStringLiteral("QMenu{background:#18191B;border:1px solid #545454;border-radius:8px;"
                                       "margin-left:4px;margin-right:4px;margin-bottom:4px;}"));
}

QString webLanguage(const QString& language)
{
    return LOCALE_FORMAT_MAP.value(language, QStringLiteral("en-US"));
}

} // namespace

MarketplaceWidget::MarketplaceWidget(const QString& language, QWidget* parent, const CatalogueTiming& timing)
    : QWidget(parent),
      ui(new Ui_MarketplaceWidget),
      m_services(std::make_shared<MarketplaceServices>()),
      m_network(new NetworkAccessManager(this)),
      m_installs(new MarketplaceInstalls(m_services, this)),
      m_language(language)
{
    m_services->installs = m_installs;
    connect(m_installs, &MarketplaceInstalls::installFinished, this,
            [this](qint64, int type, int productId, const QString& name, bool ok, int error, bool heard) {
                onInstallFinished(type, productId, name, ok, error, heard);
            });
    ensureMarketplaceResources();
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/logo.png")));
    ui->labelType->setProperty("Text", ui->labelType->text());
    m_sortNames = {tr("Popular"), tr("Recent"), tr("A-Z"), tr("Z-A")};
    ui->toolButton->setText(m_sortNames.value(0));
    ui->toolButton->show();
    // The form of the user's language when the application says which; else the general one.
    if (ShellContext* context = Common::getShellContext())
        m_feedbackUrl = context->feedbackUrl();
    if (m_feedbackUrl.isEmpty())
        m_feedbackUrl = QString::fromLatin1(kFeedbackUrl);
    m_gridByType = {{1, ui->gridPlace}, {2, ui->gridPlace_profile}, {4, ui->gridPlace_icon}};
    m_groupBoxByType = {{1, ui->groupBox}, {2, ui->groupBox_profile}, {4, ui->groupBox_icon}};

    m_sortMenu = new QMenu(this);
    m_sortMenu->installEventFilter(this);
    for (int i = 0; i < m_sortNames.size(); ++i) {
        auto* action = new QWidgetAction(m_sortMenu);
        auto* item = new OrderItemWidget(m_sortNames[i], i, this);
        action->setDefaultWidget(item);
        m_sortMenu->addAction(action);
        connect(item, &OrderItemWidget::clicked, this, [this](int index) {
            m_sortIndex = index;
            onSort(index);
            ui->toolButton->setText(m_sortNames.value(index));
            m_sortMenu->hide();
        });
    }
    styleMenu(m_sortMenu);
    m_sortMenu->setFixedSize(120, 124);
    ui->toolButton->setMenu(m_sortMenu);

    QLineEdit* searchEdit = ui->lineEdit->innerEdit;
    m_clearSearchAction = searchEdit->addAction(QIcon(QStringLiteral(":/TaveloDeck/marketplace/images/remove.png")),
                                                QLineEdit::TrailingPosition);
    m_clearSearchAction->setVisible(false);
    connect(m_clearSearchAction, &QAction::triggered, this, &MarketplaceWidget::onClearSearch);

    ui->scrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && !ui->groupBox_search->isVisible() && value == ui->scrollArea->verticalScrollBar()->maximum())
            placeShow(2);
    });

    QWidget* contents = ui->scrollAreaWidgetContents;
    m_notFoundLabel = new QLabel(contents);
    m_notFoundLabel->setObjectName(QStringLiteral("notFoundLabel"));
    m_notFoundLabel->setWordWrap(true);
    m_notFoundLabel->setText(QStringLiteral("<a style='color:#FFFFFF' href=\"%1\">%2</a>")
                                 .arg(m_feedbackUrl.toHtmlEscaped(),
                                      tr("未找到，点击这里提交反馈").toHtmlEscaped()));
    connect(m_notFoundLabel, &QLabel::linkActivated, this,
            [](const QString& link) { ExternalLinks::openExternally(QUrl(link)); });
    m_notFoundLabel->hide();
    const QString feedback = m_feedbackUrl;
    connect(ui->pushButtonHelp, &QPushButton::clicked, this,
            [feedback] { ExternalLinks::openExternally(QUrl(feedback)); });
    m_queryMessageLabel = new QLabel(contents);
    m_queryMessageLabel->setObjectName(QStringLiteral("queryMessageLabel"));
    m_queryMessageLabel->setWordWrap(true);
    m_queryMessageLabel->setAlignment(Qt::AlignCenter);
    m_queryMessageLabel->hide();
    m_loadingLabel = new QLabel(tr("正在读取应用市场的目录..."), contents);
    m_loadingLabel->setObjectName(QStringLiteral("loadingLabel"));
    m_loadingLabel->setWordWrap(true);
    m_loadingLabel->setAlignment(Qt::AlignCenter);
    m_loadingLabel->hide();
    // Kept in the middle of the list as the window is laid out and resized.
    ui->scrollArea->viewport()->installEventFilter(this);

    m_network->setTimes(timing.times);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(timing.retryDelayMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &MarketplaceWidget::onClickRefresh);
    connect(ui->pushButton_refresh, &QPushButton::clicked, this, &MarketplaceWidget::onClickRefresh);

    m_typeButtons = new QButtonGroup(this);
    m_typeButtons->setExclusive(false);
    const QString images = QStringLiteral(":/TaveloDeck/marketplace/images/");
    const QList<std::tuple<CheckableIconButton*, int, QString>> types{{ui->pushButtonPlugin, 1, QStringLiteral("btn_plugin")},
                                                                     {ui->pushButtonProfile, 2, QStringLiteral("btn_profile")},
                                                                     {ui->pushButtonIcon, 4, QStringLiteral("btn_icon")}};
    for (const auto& [button, id, icon] : types) {
        m_typeButtons->addButton(button, id);
        button->setIcons(QIcon(images + icon + QStringLiteral(".svg")), QIcon(images + icon + QStringLiteral("_selected.svg")));
    }
    connect(m_typeButtons, &QButtonGroup::idClicked, this, &MarketplaceWidget::onBttonClicked);

    connect(m_network, &NetworkAccessManager::responseReceived, this, &MarketplaceWidget::onCatalogueAnswer);
    connect(searchEdit, &QLineEdit::textEdited, this, &MarketplaceWidget::onSearch);

    // The details page: back to the list through its own back action.
    m_productInfo = new ProductInformationWidget(webLanguage(m_language), ui->stackedWidget);
    m_productInfo->setServiceBase(m_network->baseUrl());
    m_productInfo->setTimes(timing.times);
    ui->verticalLayout_productDetails->addWidget(m_productInfo);
    connect(m_productInfo, &ProductInformationWidget::sigBackMain, this, [this] { ui->stackedWidget->setCurrentIndex(0); });

    m_classifyMenu = new QMenu(this);
    m_classifyMenu->installEventFilter(this);
    styleMenu(m_classifyMenu);
    ui->toolButton_classify->setText(tr("类别"));
    auto* first = new QWidgetAction(m_classifyMenu);
    auto* firstItem = new OrderItemWidget(tr("类别"), -1, this);
    first->setDefaultWidget(firstItem);
    m_classifyMenu->addAction(first);
    connect(firstItem, &OrderItemWidget::clicked, this, &MarketplaceWidget::onClassify);
    ui->toolButton_classify->setMenu(m_classifyMenu);

    EventBus::instance()->subscribe<SwitchDeviceEvent>(
        this, [this](const SwitchDeviceEvent& event) { onSwitchDevice(event.deviceType); });
}

MarketplaceWidget::~MarketplaceWidget()
{
    EventBus::instance()->unsubscribe<SwitchDeviceEvent>(this);
    m_retryTimer.stop();
    showQueryMsg(true);
    m_network->deleteLater();
    m_network = nullptr;
    delete ui;
}

void MarketplaceWidget::setServices(const MarketplaceServices& services)
{
    m_services = std::make_shared<MarketplaceServices>(services);
    m_services->installs = m_installs;
    m_installs->setServices(m_services);
    if (!services.serviceBase.isEmpty()) {
        m_network->setBaseUrl(services.serviceBase);
        m_productInfo->setServiceBase(services.serviceBase);
    }
}

void MarketplaceWidget::init()
{
    ui->pushButton_refresh->setEnabled(false);
    m_catalogue.clear();
    m_typeMask = 7;
    checkTypeButtons();
    if (m_requestInFlight) {
        m_askAgain = true;
        return;
    }
    sendCatalogueRequest();
}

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
    if (less) {
        for (auto it = m_catalogue.begin(); it != m_catalogue.end(); ++it)
            std::stable_sort(it->begin(), it->end(), less);
    }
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
        QLayoutItem* item = grid->takeAt(grid->count() - 1);
        if (auto* card = qobject_cast<PlaceWidget*>(item->widget()))
            card->retire();
        else
            delete item->widget();
        delete item;
    }
}

void MarketplaceWidget::onInstallFinished(int type, int productId, const QString& productName, bool ok, int error,
                                          bool heard)
{
    // The cards of the product made during the install leave their installing state.
    QList<PlaceWidget*> shown = cards(type);
    shown += searchCards();
    for (PlaceWidget* card : std::as_const(shown)) {
        if (card->type() == type && card->getId() == productId)
            card->refreshState();
    }
    if (!heard)
        PlaceWidget::showNotice(productName, PlaceWidget::installMessage(type, ok, error));
}

PlaceWidget* MarketplaceWidget::makeCard(int type, const std::shared_ptr<PlaceData>& data)
{
    auto* card = new PlaceWidget(type, data, m_language, m_services, this);
    connect(card, &PlaceWidget::updatePlugin, this, &MarketplaceWidget::updatePlugin);
    connect(card, &PlaceWidget::sigProductDetails, this, &MarketplaceWidget::onShowProductDetails);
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

void MarketplaceWidget::placeShow(int mode)
{
    int budget = 9;
    if (mode == 0) {
        for (auto it = m_catalogue.cbegin(); it != m_catalogue.cend(); ++it) {
            if (QGridLayout* grid = m_gridByType.value(it.key()))
                clearGrid(grid);
        }
        for (const auto& list : std::as_const(m_catalogue)) {
            for (const auto& data : list)
                data->shown = false;
        }
    } else if (mode == 1) {
        QGridLayout* grid = m_gridByType.value(m_typeMask);
        budget = grid && grid->count() > 0 ? 0 : 9;
    } else if (mode == 2) {
        budget = 6;
    } else if (mode == 3) {
        bool all = true;
        for (int key : m_gridByType.keys())
            all = all && (key & m_typeMask);
        QGridLayout* grid = m_gridByType.value(m_typeMask);
        budget = (all || (grid && grid->count() > 0)) ? 0 : 6;
    }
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
            if (budget <= 0)
                continue;
            if (m_currentClassify != -1 && data->classify != m_currentClassify)
                continue;
            grid->addWidget(makeCard(it.key(), data), n / 3, n % 3, Qt::AlignLeft);
            data->shown = true;
            --budget;
            ++n;
        }
        if (box->isHidden() && grid->count() > 0)
            box->show();
    }
}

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
        const QList<std::shared_ptr<PlaceData>> results = byName + byOverview;
        for (int k = 0; k < results.size(); ++k)
            ui->gridSearch->addWidget(makeCard(it.key(), results[k]), row + k / 3, k % 3, Qt::AlignLeft);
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

void MarketplaceWidget::checkTypeButtons()
{
    // The buttons' own setChecked, so each shows its selected icon only while selected.
    for (QAbstractButton* button : m_typeButtons->buttons()) {
        if (auto* typeButton = qobject_cast<CheckableIconButton*>(button))
            typeButton->setChecked(m_typeMask == m_typeButtons->id(button));
    }
}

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
    for (int i = 1; i < actions.size(); ++i) {
        m_classifyMenu->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    ui->toolButton_classify->setText(tr("类别"));
    m_currentClassify = -1;
    for (auto it = m_categories.cbegin(); it != m_categories.cend(); ++it) {
        auto* action = new QWidgetAction(this);
        auto* item = new OrderItemWidget(it.value(), it.key(), this);
        action->setDefaultWidget(item);
        m_classifyMenu->addAction(action);
        connect(item, &OrderItemWidget::clicked, this, &MarketplaceWidget::onClassify);
    }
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

void MarketplaceWidget::clearDetails()
{
    m_pendingJump = 0;
    m_pendingUuid.clear();
}

void MarketplaceWidget::scrollTop()
{
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void MarketplaceWidget::onClickRefresh()
{
    clearDetails();
    ui->labelType->setText(ui->labelType->property("Text").toString());
    m_needsReload = true;
    init();
}

void MarketplaceWidget::openDetails(PlaceWidget* card, int id)
{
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
    openDetails(qobject_cast<PlaceWidget*>(sender()), id);
}

bool MarketplaceWidget::detailsShown() const
{
    return ui->stackedWidget->currentIndex() == 1;
}

void MarketplaceWidget::jumpToPluginDetails(const QString& uuid)
{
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
        m_typeMask = 1;
        {
            const QSignalBlocker blocker(ui->lineEdit->innerEdit);
            ui->lineEdit->innerEdit->setText(data->productName);
        }
        if (QAbstractButton* button = m_typeButtons->button(1))
            ui->labelType->setText(button->text());
        checkTypeButtons();
        search(data->productName);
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

void MarketplaceWidget::onSwitchDevice(const QString& deviceType)
{
    if (!m_lastDeviceType.isEmpty() && m_lastDeviceType == deviceType)
        return;
    qCDebug(lcMarketplace) << "SwitchDeviceEvent MarketplaceWidget visible" << isVisible();
    if (isVisible()) {
        ui->stackedWidget->setCurrentIndex(0);
        onClickRefresh();
    } else {
        m_needsReload = true;
    }
    m_lastDeviceType = deviceType;
}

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

bool MarketplaceWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->scrollArea->viewport() && event->type() == QEvent::Resize && m_loadingLabel->isVisibleTo(this))
        placeInList(m_loadingLabel);
    // The sort menu opens right-aligned under its button, a little past its right edge.
    if (watched == m_sortMenu && event->type() == QEvent::Show) {
        m_sortMenu->move(m_sortMenu->x() + ui->toolButton->width() - m_sortMenu->width() + 4, m_sortMenu->y());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MarketplaceWidget::wheelEvent(QWheelEvent* event)
{
    if (!ui->groupBox_search->isVisible() && event->angleDelta().y() < 0 && ui->scrollArea->widget()->underMouse()
        && !ui->scrollArea->verticalScrollBar()->isVisible())
        placeShow(2);
}

void MarketplaceWidget::closeEvent(QCloseEvent* event)
{
    showQueryMsg(true);
    QWidget::closeEvent(event);
}

void MarketplaceWidget::showEvent(QShowEvent* event)
{
    // Shown by the program or the user, not restored by the window system.
    if (m_needsReload && !event->spontaneous()) {
        // A fresh round of tries: one told while the window was hidden does not count.
        showQueryMsg(true);
        init();
    }
    QWidget::showEvent(event);
}

void MarketplaceWidget::hideEvent(QHideEvent* event)
{
    // Hidden by the program or the user, not minimised by the window system: the cycle ends.
    if (!event->spontaneous())
        showQueryMsg(true);
    QWidget::hideEvent(event);
}
