#include "marketplacewidget.h"

#include "placewidget.h"

#include <busevents.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <eventbus.h>
#include <externallinks.h>
#include <networkaccessmanager.h>
#include <orderitemwidget.h>

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>

Q_LOGGING_CATEGORY(lcMarketplace, "tavelo.marketplace")

namespace {

const char kFeedbackUrl[] = "https://www.tavelo.com/feedback";

QString webLanguage(const QString& language)
{
    return LOCALE_FORMAT_MAP.value(language, QStringLiteral("en-US"));
}

} // namespace

MarketplaceWidget::MarketplaceWidget(const QString& language, QWidget* parent)
    : QWidget(parent),
      m_services(std::make_shared<MarketplaceServices>()),
      m_network(new NetworkAccessManager(this)),
      m_language(language)
{
    setObjectName(QStringLiteral("MarketplaceWidget"));
    setWindowTitle(tr("应用市场"));
    resize(1280, 768);
    setMinimumSize(1280, 768);
    setStyleSheet(QStringLiteral("#MarketplaceWidget{background:rgb(43,46,49);}"
                                 "QLabel{color:#FFFFFF;} QGroupBox{border:none;}"));
    m_sortNames = {tr("Popular"), tr("Recent"), tr("A-Z"), tr("Z-A")};

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(m_stack);

    auto* page = new QWidget(m_stack);
    page->setObjectName(QStringLiteral("page"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setAlignment(Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Tavelo Studio MarketPlace"), page);
    title->setObjectName(QStringLiteral("label"));
    title->setStyleSheet(QStringLiteral("font-size:32px;font-weight:bold;color:#FFFFFF;"));
    pageLayout->addWidget(title, 0, Qt::AlignHCenter);
    auto* column = new QWidget(page);
    column->setObjectName(QStringLiteral("widget"));
    column->setFixedWidth(760);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setSpacing(18);
    pageLayout->addWidget(column, 1, Qt::AlignHCenter);

    m_search = new QLineEdit(column);
    m_search->setObjectName(QStringLiteral("lineEdit"));
    m_search->setMinimumSize(448, 48);
    m_search->setStyleSheet(QStringLiteral("background:#1E1F22;border:1px solid #393A3C;border-radius:8px;color:#FFFFFF;"));
    m_clearSearchAction = m_search->addAction(QIcon(QStringLiteral(":/TaveloDeck/marketplace/images/remove.png")),
                                              QLineEdit::TrailingPosition);
    m_clearSearchAction->setVisible(false);
    connect(m_clearSearchAction, &QAction::triggered, this, &MarketplaceWidget::onClearSearch);
    connect(m_search, &QLineEdit::textEdited, this, &MarketplaceWidget::onSearch);
    columnLayout->addWidget(m_search);

    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(12);
    m_typeButtons = new QButtonGroup(this);
    m_typeButtons->setExclusive(false);
    const QList<QPair<int, QString>> types{{1, tr("插件")}, {2, tr("预设文件")}, {4, tr("图标")}};
    const char* names[] = {"pushButtonPlugin", "pushButtonProfile", "pushButtonIcon"};
    for (int i = 0; i < types.size(); ++i) {
        auto* button = new QPushButton(types[i].second, column);
        button->setObjectName(QLatin1String(names[i]));
        button->setCheckable(true);
        button->setFixedSize(232, 48);
        button->setStyleSheet(QStringLiteral("QPushButton{background:#404249;border:1px solid #65686D;color:#FFFFFF;}"
                                             "QPushButton:checked{background:#1E1F22;border-color:#00FFE6;color:#00FFE6;}"));
        m_typeButtons->addButton(button, types[i].first);
        typeRow->addWidget(button);
    }
    connect(m_typeButtons, &QButtonGroup::idClicked, this, &MarketplaceWidget::onBttonClicked);
    columnLayout->addLayout(typeRow);

    auto* controls = new QHBoxLayout;
    m_labelType = new QLabel(tr("发现"), column);
    m_labelType->setObjectName(QStringLiteral("labelType"));
    m_labelType->setProperty("Text", m_labelType->text());
    m_refresh = new QPushButton(tr("刷新"), column);
    m_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    m_refresh->setStyleSheet(QStringLiteral("QPushButton{color:#FFFFFF;background:transparent;border:none;}"));
    connect(m_refresh, &QPushButton::clicked, this, &MarketplaceWidget::onClickRefresh);
    auto* sortLabel = new QLabel(tr("排序"), column);
    m_sortButton = new QToolButton(column);
    m_sortButton->setObjectName(QStringLiteral("toolButton"));
    m_sortButton->setText(m_sortNames.value(0));
    m_sortButton->setPopupMode(QToolButton::InstantPopup);
    m_sortMenu = new QMenu(this);
    for (int i = 0; i < m_sortNames.size(); ++i) {
        auto* action = new QWidgetAction(m_sortMenu);
        auto* item = new OrderItemWidget(m_sortNames[i], i, this);
        action->setDefaultWidget(item);
        m_sortMenu->addAction(action);
        connect(item, &OrderItemWidget::clicked, this, [this](int index) {
            m_sortIndex = index;
            onSort(index);
            m_sortButton->setText(m_sortNames.value(index));
            m_sortMenu->hide();
        });
    }
    m_sortButton->setMenu(m_sortMenu);
    m_classifyButton = new QToolButton(column);
    m_classifyButton->setObjectName(QStringLiteral("toolButton_classify"));
    m_classifyButton->setText(tr("类别"));
    m_classifyButton->setPopupMode(QToolButton::InstantPopup);
    m_classifyMenu = new QMenu(this);
    m_classifyButton->setMenu(m_classifyMenu);
    controls->addWidget(m_labelType);
    controls->addStretch();
    controls->addWidget(m_refresh);
    controls->addWidget(sortLabel);
    controls->addWidget(m_sortButton);
    controls->addWidget(m_classifyButton);
    columnLayout->addLayout(controls);

    m_scrollArea = new QScrollArea(column);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFixedWidth(760);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(20, 0, 0, 0);
    contentsLayout->setSpacing(12);
    auto addBox = [&](const QString& boxName, int type) {
        auto* box = new QGroupBox(contents);
        box->setObjectName(boxName);
        auto* grid = new QGridLayout(box);
        grid->setSpacing(12);
        grid->setContentsMargins(0, 0, 20, 0);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        box->hide();
        contentsLayout->addWidget(box);
        if (type == 0) {
            m_searchBox = box;
            m_searchGrid = grid;
        } else {
            m_gridByType.insert(type, grid);
            m_groupBoxByType.insert(type, box);
        }
    };
    addBox(QStringLiteral("groupBox_search"), 0);
    addBox(QStringLiteral("groupBox"), 1);
    addBox(QStringLiteral("groupBox_profile"), 2);
    addBox(QStringLiteral("groupBox_icon"), 4);
    contentsLayout->addStretch();
    m_scrollArea->setWidget(contents);
    columnLayout->addWidget(m_scrollArea, 1);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && !m_searchBox->isVisible() && value == m_scrollArea->verticalScrollBar()->maximum())
            placeShow(2);
    });

    m_notFoundLabel = new QLabel(contents);
    m_notFoundLabel->setObjectName(QStringLiteral("notFoundLabel"));
    m_notFoundLabel->setWordWrap(true);
    m_notFoundLabel->setText(QStringLiteral("<a style='color:#FFFFFF' href=\"%1\">%2</a>")
                                 .arg(QString::fromLatin1(kFeedbackUrl).toHtmlEscaped(),
                                      tr("未找到，点击这里提交反馈").toHtmlEscaped()));
    connect(m_notFoundLabel, &QLabel::linkActivated, this,
            [](const QString& link) { ExternalLinks::openExternally(QUrl(link)); });
    m_notFoundLabel->hide();
    m_queryMessageLabel = new QLabel(contents);
    m_queryMessageLabel->setObjectName(QStringLiteral("queryMessageLabel"));
    m_queryMessageLabel->setWordWrap(true);
    m_queryMessageLabel->setAlignment(Qt::AlignCenter);
    m_queryMessageLabel->hide();

    m_retryTimer.setInterval(5000);
    connect(&m_retryTimer, &QTimer::timeout, this, &MarketplaceWidget::onClickRefresh);
    connect(m_network, &NetworkAccessManager::responseReceived, this, &MarketplaceWidget::receiveData);
    m_stack->addWidget(page);

    // The details page.
    auto* details = new QWidget(m_stack);
    details->setObjectName(QStringLiteral("page_productDetails"));
    auto* detailsLayout = new QVBoxLayout(details);
    auto* back = new QPushButton(tr("返回"), details);
    back->setObjectName(QStringLiteral("pushButtonBack"));
    connect(back, &QPushButton::clicked, this, [this] { m_stack->setCurrentIndex(0); });
    m_detailsName = new QLabel(details);
    m_detailsName->setTextFormat(Qt::PlainText);
    m_detailsName->setStyleSheet(QStringLiteral("font-size:24px;font-weight:bold;"));
    m_detailsAuthor = new QLabel(details);
    m_detailsAuthor->setTextFormat(Qt::PlainText);
    m_detailsOverview = new QLabel(details);
    m_detailsOverview->setTextFormat(Qt::PlainText);
    m_detailsOverview->setWordWrap(true);
    detailsLayout->addWidget(back, 0, Qt::AlignLeft);
    detailsLayout->addWidget(m_detailsName);
    detailsLayout->addWidget(m_detailsAuthor);
    detailsLayout->addWidget(m_detailsOverview, 1, Qt::AlignTop);
    m_stack->addWidget(details);

    auto* first = new QWidgetAction(m_classifyMenu);
    auto* firstItem = new OrderItemWidget(tr("类别"), -1, this);
    first->setDefaultWidget(firstItem);
    m_classifyMenu->addAction(first);
    connect(firstItem, &OrderItemWidget::clicked, this, &MarketplaceWidget::onClassify);

    EventBus::instance()->subscribe<SwitchDeviceEvent>(
        this, [this](const SwitchDeviceEvent& event) { onSwitchDevice(event.deviceType); });
}

MarketplaceWidget::~MarketplaceWidget()
{
    EventBus::instance()->unsubscribe<SwitchDeviceEvent>(this);
    m_retryTimer.stop();
}

void MarketplaceWidget::setServices(const MarketplaceServices& services)
{
    m_services = std::make_shared<MarketplaceServices>(services);
    if (!services.serviceBase.isEmpty())
        m_network->setBaseUrl(services.serviceBase);
}

void MarketplaceWidget::init()
{
    m_refresh->setEnabled(false);
    m_catalogue.clear();
    m_typeMask = 7;
    checkTypeButtons();
    QString deviceType;
    DeviceManager& devices = DeviceManager::instance();
    const QString current = devices.currentDevice();
    if (!current.isEmpty())
        deviceType = devices.deviceType(current);
    m_network->queryProductList(2, 7, webLanguage(m_language), deviceType);
}

void MarketplaceWidget::receiveData(const QJsonObject& json, int type)
{
    Q_UNUSED(type)
    m_catalogue.clear();
    qCDebug(lcMarketplace) << "======================" << QJsonDocument(json).toJson(QJsonDocument::Compact);
    const QJsonValue data = json.value(QStringLiteral("data"));
    if (json.value(QStringLiteral("succ")).toBool(false) && data.isArray()) {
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
    m_refresh->setEnabled(true);
    showQueryMsg(!m_needsReload);
    onSort(m_sortIndex);
    onIcon();
    showDetails();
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
    if (!m_search->text().isEmpty()) {
        clearDetails();
        search(m_search->text());
    }
    scrollTop();
}

void MarketplaceWidget::clearGrid(QGridLayout* grid)
{
    while (grid->count() > 0) {
        QLayoutItem* item = grid->takeAt(grid->count() - 1);
        delete item->widget();
        delete item;
    }
}

PlaceWidget* MarketplaceWidget::makeCard(int type, const std::shared_ptr<PlaceData>& data)
{
    auto* card = new PlaceWidget(type, data, m_language, m_services, this);
    connect(card, &PlaceWidget::updatePlugin, this, &MarketplaceWidget::updatePlugin);
    connect(card, &PlaceWidget::sigProductDetails, this, &MarketplaceWidget::onShowProductDetails);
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
    m_searchBox->setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        m_notFoundLabel->hide();
        for (auto it = m_groupBoxByType.cbegin(); it != m_groupBoxByType.cend(); ++it) {
            if ((it.key() & m_typeMask) && m_gridByType.value(it.key())->count() > 0)
                it.value()->show();
        }
        placeShow(3);
        return;
    }
    for (QGroupBox* box : std::as_const(m_groupBoxByType))
        box->hide();
    clearGrid(m_searchGrid);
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
            m_searchGrid->addWidget(makeCard(it.key(), results[k]), row + k / 3, k % 3, Qt::AlignLeft);
        if (!results.isEmpty())
            row += int(results.size()) / 3 + 1;
    }
    if (m_searchGrid->count() > 0) {
        m_notFoundLabel->hide();
    } else if (!m_notFoundLabel->isVisible()) {
        m_notFoundLabel->setFixedWidth(m_scrollArea->width() - 40);
        const QRect bounds = m_notFoundLabel->fontMetrics().boundingRect(tr("未找到，点击这里提交反馈"));
        m_notFoundLabel->move((m_scrollArea->width() - bounds.width() + bounds.left()) / 2,
                              (m_scrollArea->height() - bounds.height() + bounds.top()) / 2);
        m_notFoundLabel->show();
        m_notFoundLabel->raise();
    }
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
    m_search->setText(QString());
    for (auto it = m_groupBoxByType.cbegin(); it != m_groupBoxByType.cend(); ++it) {
        if ((it.key() & m_typeMask) && m_gridByType.value(it.key())->count() > 0)
            it.value()->show();
    }
    m_searchBox->hide();
    m_notFoundLabel->hide();
    placeShow(3);
}

void MarketplaceWidget::checkTypeButtons()
{
    for (QAbstractButton* button : m_typeButtons->buttons())
        button->setChecked(m_typeMask == m_typeButtons->id(button));
}

void MarketplaceWidget::onBttonClicked(int id)
{
    clearDetails();
    if (id == m_typeMask) {
        m_typeMask = 7;
        m_labelType->setText(m_labelType->property("Text").toString());
    } else {
        m_typeMask = id;
        if (QAbstractButton* button = m_typeButtons->button(id))
            m_labelType->setText(button->text());
    }
    checkTypeButtons();
    if (!m_search->text().isEmpty()) {
        search(m_search->text());
    } else {
        placeShow(1);
        scrollTop();
    }
}

void MarketplaceWidget::onClassify(int id)
{
    m_currentClassify = id;
    m_classifyButton->setText(id == -1 ? tr("类别") : m_categories.value(id));
    m_classifyMenu->hide();
    if (!m_search->text().isEmpty()) {
        clearDetails();
        search(m_search->text());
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
    m_classifyButton->setText(tr("类别"));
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
        m_refresh->show();
        return;
    }
    ++m_retryCount;
    QString text = tr("产品数据为空, 重新查询. 第") + QString::number(m_retryCount) + tr("/3次. ");
    if (m_retryCount == 1) {
        m_retryTimer.start();
        m_refresh->hide();
    }
    if (m_retryCount > 2) {
        m_retryTimer.stop();
        m_retryCount = 0;
        text += tr("全部查询结束");
        m_refresh->show();
    }
    m_queryMessageLabel->setText(text);
    if (!m_queryMessageLabel->isVisible()) {
        m_queryMessageLabel->setFixedWidth(m_scrollArea->width() - 40);
        const QRectF area = m_scrollArea->widget()->contentsRect();
        m_queryMessageLabel->move(int(area.center().x() - m_queryMessageLabel->width() / 2.0),
                                  int(area.center().y() - m_queryMessageLabel->height() / 2.0));
        m_queryMessageLabel->show();
    }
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
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void MarketplaceWidget::onClickRefresh()
{
    clearDetails();
    m_labelType->setText(m_labelType->property("Text").toString());
    m_needsReload = true;
    init();
}

void MarketplaceWidget::showDetailsOf(const std::shared_ptr<PlaceData>& data)
{
    m_detailsId = data->id;
    m_detailsName->setText(data->productName);
    m_detailsAuthor->setText(data->author);
    m_detailsOverview->setText(data->overview);
    m_stack->setCurrentIndex(1);
}

void MarketplaceWidget::onShowProductDetails(int id)
{
    clearDetails();
    if (id == -1)
        return;
    for (const auto& list : std::as_const(m_catalogue)) {
        for (const auto& data : list) {
            if (data->id == id) {
                showDetailsOf(data);
                return;
            }
        }
    }
}

bool MarketplaceWidget::detailsShown() const
{
    return m_stack->currentIndex() == 1;
}

void MarketplaceWidget::jumpToPluginDetails(const QString& uuid)
{
    if (uuid.isEmpty() || m_pendingJump == 1)
        return;
    m_pendingUuid = uuid;
    m_pendingJump = 1;
    if (isVisible()) {
        activateWindow();
        raise();
    } else {
        show();
    }
    if (!m_needsReload)
        showDetails();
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
            const QSignalBlocker blocker(m_search);
            m_search->setText(data->productName);
        }
        if (QAbstractButton* button = m_typeButtons->button(1))
            m_labelType->setText(button->text());
        checkTypeButtons();
        search(data->productName);
        showDetailsOf(data);
        return;
    }
}

void MarketplaceWidget::jumpToIcon()
{
    if (m_pendingJump == 2)
        return;
    m_pendingJump = 2;
    if (isVisible()) {
        activateWindow();
        raise();
    } else {
        show();
    }
    if (!m_needsReload)
        onIcon();
}

void MarketplaceWidget::onIcon()
{
    if (m_pendingJump != 2)
        return;
    m_pendingJump = 0;
    if (m_stack->currentIndex() == 1) {
        clearDetails();
        m_stack->setCurrentIndex(0);
    }
    if (!m_search->text().isEmpty()) {
        m_clearSearchAction->setVisible(false);
        const QSignalBlocker blocker(m_search);
        m_search->clear();
        m_searchBox->hide();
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
        m_stack->setCurrentIndex(0);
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
    for (int i = 0; i < m_searchGrid->count(); ++i) {
        if (auto* card = qobject_cast<PlaceWidget*>(m_searchGrid->itemAt(i)->widget()))
            result.append(card);
    }
    return result;
}

void MarketplaceWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_searchBox->isVisible() && event->angleDelta().y() < 0 && m_scrollArea->widget()->underMouse()
        && !m_scrollArea->verticalScrollBar()->isVisible())
        placeShow(2);
}

void MarketplaceWidget::closeEvent(QCloseEvent* event)
{
    showQueryMsg(true);
    QWidget::closeEvent(event);
}

void MarketplaceWidget::showEvent(QShowEvent* event)
{
    if (m_needsReload)
        init();
    QWidget::showEvent(event);
}
