#include "marketplacewidget.h"
#include "marketplacewidget_p.h"

#include "checkableiconbutton.h"
#include "marketplaceinstalls.h"
#include "marketplacekitlog.h"
#include "marketplacewidgetform.h"
#include "placewidget.h"
#include "productinformationwidget.h"
#include "searchlineedit.h"

#include <common.h>
#include <eventbus.h>
#include <externallinks.h>
#include <networkaccessmanager.h>
#include <orderitemwidget.h>
#include <screenfit.h>
#include <shellcontext.h>

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>

Q_LOGGING_CATEGORY(lcMarketplace, "tavelo.marketplace")

using marketplacewindow::webLanguage;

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
    // Its whole 1280 x 768 where the screen's free area holds it.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 768));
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
