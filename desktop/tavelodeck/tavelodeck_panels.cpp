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
    connect(bluetooth, &QPushButton::clicked, &m_addDevice, &AddDeviceEntries::showBluetoothGuide);
    connect(wifi, &QPushButton::clicked, this, &TaveloDeck::sigGetTikoraDeviceList);
    layout->addLayout(buttons);
    layout->setAlignment(buttons, Qt::AlignHCenter);

    layout->addSpacing(24);
    auto *usb = new QLabel(tr("或使用USB连接有线设备"), m_noDevicePanel);
    usb->setStyleSheet(QStringLiteral("color: #ffffff; font-size: 14px;"));
    usb->setAlignment(Qt::AlignCenter);
    layout->addWidget(usb, 0, Qt::AlignHCenter);
    // Shown while a deck is there but serves another application (DeckInUseNotice).
    auto *inUse = new QLabel(m_noDevicePanel);
    inUse->setObjectName(QStringLiteral("noDeviceInUseNotice"));
    inUse->setStyleSheet(QStringLiteral("color: #F5A623; font-size: 14px;"));
    inUse->setAlignment(Qt::AlignCenter);
    inUse->setWordWrap(true);
    inUse->setFixedWidth(480);
    inUse->hide();
    layout->addSpacing(12);
    layout->addWidget(inUse, 0, Qt::AlignHCenter);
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

void TaveloDeck::openUrl(const QUrl &url)
{
    if (m_urlOpener)
        m_urlOpener(url);
    else
        SystemOpener::open(url);
}
