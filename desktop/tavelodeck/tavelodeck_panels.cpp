// The device-management view that replaces the editing area while no real device is shown, and
// the desk clock's offline dialog behind the title bar's offline button.
#include "tavelodeck.h"
#include "systemopener.h"

#include "deviceiolog.h"
#include "exploremenuhoverfilter.h"

#include <common.h>
#include <confirmdialogimpl.h>
#include <decktypes.h>
#include <iconrightmenuitem.h>
#include <devicemanager.h>
#include <settingsstore.h>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

void TaveloDeck::initDefaultNoDevicePanel()
{
    if (m_noDevicePanel)
        return;
    if (m_makerSiteOrigin.isEmpty()) {
        const auto store = SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
        m_makerSiteOrigin = QUrl(store->value(QStringLiteral("MakerSite"), QStringLiteral("https://www.tavelo.com")).toString());
    }
    m_noDevicePanel = new QWidget(this);
    m_noDevicePanel->setObjectName(QStringLiteral("noDevicePanel"));
    m_noDevicePanel->setStyleSheet(QStringLiteral("background-color: #1E1F22;"));
    auto *layout = new QVBoxLayout(m_noDevicePanel);
    layout->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    auto *picture = new QLabel(m_noDevicePanel);
    QPixmap image(QStringLiteral(":/tikoradevicemanage/images/default_no_device.png"));
    image.setDevicePixelRatio(2.0);
    picture->setPixmap(image);
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(40);

    const QString buttonStyle = QStringLiteral(
        "QPushButton { background: transparent; border: 1px solid #00ffe6; border-radius: 16px; color: #00ffe6; "
        "font-size: 14px; } QPushButton:hover { background: #00ffe6; color: #1E1F21; }");
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    auto *bluetooth = new QPushButton(tr("添加蓝牙设备"), m_noDevicePanel);
    bluetooth->setObjectName(QStringLiteral("noDeviceBluetoothButton"));
    auto *wifi = new QPushButton(tr("添加WiFi设备"), m_noDevicePanel);
    wifi->setObjectName(QStringLiteral("noDeviceWifiButton"));
    // As wide as the longer of the two texts needs (German runs far longer than English), both
    // the same width, at least 160 px.
    int width = 160;
    for (QPushButton *button : {bluetooth, wifi}) {
        button->setStyleSheet(buttonStyle);
        button->ensurePolished();
        width = std::max(width, button->fontMetrics().horizontalAdvance(button->text()) + 32);
    }
    for (QPushButton *button : {bluetooth, wifi}) {
        button->setFixedSize(width, 32);
        buttons->addWidget(button);
    }
    connect(bluetooth, &QPushButton::clicked, this, &TaveloDeck::showBluetoothGuide);
    connect(wifi, &QPushButton::clicked, this, &TaveloDeck::sigGetTikoraDeviceList);
    layout->addLayout(buttons);
    layout->setAlignment(buttons, Qt::AlignHCenter);

    layout->addSpacing(24);
    auto *usb = new QLabel(tr("或使用USB连接有线设备"), m_noDevicePanel);
    usb->setStyleSheet(QStringLiteral("color: #ffffff; font-size: 14px;"));
    usb->setAlignment(Qt::AlignCenter);
    layout->addWidget(usb, 0, Qt::AlignHCenter);
    layout->addSpacing(100);

    auto *supported = new QLabel(m_noDevicePanel);
    supported->setObjectName(QStringLiteral("supportedDevicesLink"));
    supported->setTextFormat(Qt::RichText);
    supported->setText(QStringLiteral("<a href='supported_devices' style='color:#ffffff; font-size:14px;'>%1</a>")
                           .arg(tr("查看可支持的设备")));
    supported->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    supported->setAlignment(Qt::AlignCenter);
    // The link text only marks the place; the page opened is the maker's device list.
    connect(supported, &QLabel::linkActivated, this, [this] {
        QUrl page = m_makerSiteOrigin;
        page.setPath(QStringLiteral("/home/"));
        SystemOpener::open(page);
    });
    layout->addWidget(supported, 0, Qt::AlignHCenter);

    m_form.deviceManagementPanelLayout->addWidget(m_noDevicePanel);
    m_form.deviceManagementPanel->hide();
}

void TaveloDeck::showNoDevicePanel()
{
    setDeviceManagementShow(true);
    if (m_form.lb_deviceName)
        m_form.lb_deviceName->setText(tr("Tavelo Studio"));
}

void TaveloDeck::setDeviceManagementShow(bool show)
{
    MainForm &f = m_form;
    f.deviceManagementPanel->setVisible(show);
    f.toolButtonExploreMore->show();
    f.toolButtonFeedback->show();
    f.pushButtonUser->setVisible(!show);
    f.toolButton_4->setVisible(!show);
    f.toolButtonShop->setVisible(!show);
    f.pushButtonBack->hide();
    f.labelBack->hide();

    if (show) {
        // Spacer A as wide as the buttons on the right keeps the device name in the middle.
        f.spacerB->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
        const int width = f.toolButtonExploreMore->sizeHint().width() + f.pushButtonUser->sizeHint().width()
            + f.toolButton_4->sizeHint().width() + f.toolButtonFeedback->sizeHint().width();
        f.spacerA->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        f.label_battery->hide();
        f.toolButton_tikora->hide();
        f.device_tool->hide();
    } else {
        f.spacerA->changeSize(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
        f.spacerB->changeSize(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
        f.device_tool->show();
    }
    f.horizontalLayout_5->invalidate();
    // The search row stays: only the catalogue and its buttons give way to the panel.
    for (QWidget *area : {static_cast<QWidget *>(f.scrollArea), static_cast<QWidget *>(f.splitter), f.widget_2,
                          f.widget_3})
        area->setVisible(!show);
}

void TaveloDeck::onShowDeviceOffineDlg()
{
    auto *dialog = new ConfirmDialogImpl(DialogClockOffline, this);
    dialog->setObjectName(QStringLiteral("deviceOfflineDialog"));
    const int result = dialog->exec();
    delete dialog;
    if (result != QDialog::Accepted) {
        qCDebug(lcDeviceIo) << "取消";
        return;
    }
    qCDebug(lcDeviceIo) << "打开更多建议";
    if (!m_deskClockOfflineHelp)
        return;
    const QString mac = DeviceManager::instance().deviceMacAddr(mCurrentDeviceSN);
    if (mac.isEmpty()) {
        qCWarning(lcDeviceIo) << "获取mac地址失败,请检查配置文件 SN:" << mCurrentDeviceSN;
        return;
    }
    m_deskClockOfflineHelp(mac);
}

QString TaveloDeck::serviceSite()
{
    const auto store = SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
    return store->value(QStringLiteral("ServiceSite"), QStringLiteral("https://www.tavelo.com")).toString();
}

QUrl TaveloDeck::explorePageUrl(int row) const
{
    const auto store = SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
    const auto site = [&store](const char *key, const char *fallback) {
        return store->value(QString::fromLatin1(key), QString::fromLatin1(fallback)).toString();
    };
    AppContext *context = Common::getAppContext();
    switch (row) {
    case 0:
        return QUrl(QStringLiteral("%1/deck/support?lang=%2")
                        .arg(serviceSite(),
                             LOCALE_FORMAT_MAP.value(m_language, QStringLiteral("en-US"))));
    case 1:
        return QUrl(site("ForumSite", "https://forum.tavelo.com") + QLatin1Char('/'));
    case 2: {
        const QString language = context ? context->getLanguageCode() : QString();
        const bool chinese = language.startsWith(QLatin1String("zh_"), Qt::CaseInsensitive);
        return QUrl(site("AccountApiBase", "https://account.tavelo.com/api") + QStringLiteral("/usergroup/")
                    + (chinese ? QStringLiteral("wechat") : QStringLiteral("discord")));
    }
    case 3:
        return QUrl(serviceSite() + QStringLiteral("/home/"));
    case 4:
        if (m_language == QLatin1String("zh_CN"))
            return QUrl(site("MakerSiteCn", "https://www.tavelo.cn") + QStringLiteral("/software/tavelo_connect_desktop"));
        return QUrl(m_makerSiteOrigin.toString() + QStringLiteral("/pages/downloads"));
    default:
        return QUrl();
    }
}

void TaveloDeck::setExploreMenu()
{
    if (m_exploreMenu)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("exploreMenu"));
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    const auto makeRow = [menu](const QString &text, const QString &icon) {
        auto *row = new IconRightMenuItem(text, icon, QSize(16, 16), QSize(176, 28), QSize(140, 16), QPoint(8, 4),
                                          QPoint(8, 4), 4, 12, QStringLiteral("#FFFFFF"),
                                          QStringLiteral("Source Han Sans SC"), QStringLiteral("#404249"), 4);
        auto *action = new QWidgetAction(menu);
        action->setDefaultWidget(row);
        return std::make_pair(row, action);
    };
    const QString base = QStringLiteral(":/TaveloDeck/resource/");
    auto title = makeRow(tr("探索更多"), QString());
    title.first->setEnabled(false);
    title.first->setCursor(Qt::ArrowCursor);
    title.second->setEnabled(false);
    menu->addAction(title.second);
    menu->addSeparator();
    // FAQ, forum, contact, products, companion app: the order of the rows and of explorePageUrl.
    const std::pair<QString, const char *> links[] = {{tr("常见问题"), "faq.svg"},
                                                      {tr("社区论坛"), "forum_website.svg"},
                                                      {tr("联系创始人"), "contact.svg"},
                                                      {tr("产品生态"), "more_products.svg"},
                                                      {tr("Tavelo Connect"), "tavelo_connect_desktop.svg"}};
    QList<IconRightMenuItem *> rows{title.first};
    for (int i = 0; i < 5; ++i) {
        auto row = makeRow(links[i].first, base + QLatin1String(links[i].second));
        row.second->setObjectName(QStringLiteral("exploreRow%1").arg(i));
        menu->addAction(row.second);
        rows << row.first;
        connect(row.first, &IconRightMenuItem::triggered, this, [this, menu, i] {
            menu->hide();
            const QUrl url = explorePageUrl(i);
            if (m_urlOpener)
                m_urlOpener(url);
            else
                SystemOpener::open(url);
        });
    }
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background-color: #18191B; border: 1px solid #545454; border-radius: 12px; padding: 12px 8px 12px 8px; "
        "font-family: \"Source Han Sans SC\"; font-size: 12px; } "
        "QMenu::item:disabled { background-color: transparent; color: #FFFFFF; } "
        "QMenu::separator { height: 1px; width: 160px; background: #313338; margin: 8px; }"));
    auto *hover = new ExploreMenuHoverFilter(rows, menu);
    for (IconRightMenuItem *row : rows)
        row->installEventFilter(hover);
    menu->installEventFilter(hover);
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (QToolButton *button = m_form.toolButtonExploreMore) {
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->update();
        }
    });
    m_exploreMenu = menu;
}

void TaveloDeck::openUrl(const QUrl &url)
{
    if (m_urlOpener)
        m_urlOpener(url);
    else
        SystemOpener::open(url);
}
