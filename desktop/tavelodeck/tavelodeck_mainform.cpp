// The main form: the title bar with the device button, the device area with its profile strip,
// the editor area, the catalogue panel and the device-management container. Widgets carry the
// object names by which the window's parts address them.
#include "tavelodeck.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
}  // namespace

void TaveloDeck::setupMainForm()
{
    MainForm &f = m_form;
    auto *central = named(new QWidget(this), "centralwidget");
    auto *root = new QVBoxLayout(central);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Title bar, left to right.
    f.titleBar = named(new QWidget(central), "titleBar");
    f.horizontalLayout_5 = named(new QHBoxLayout(f.titleBar), "horizontalLayout_5");
    f.pushButtonBack = named(new QPushButton(f.titleBar), "pushButtonBack");
    f.labelBack = named(new QLabel(f.titleBar), "labelBack");
    f.spacerA = new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
    f.spacerB = new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
    f.lb_deviceName = named(new QLabel(f.titleBar), "lb_deviceName");
    f.label_battery = named(new QLabel(f.titleBar), "label_battery");
    f.widget_5 = named(new QWidget(f.titleBar), "widget_5");
    auto *deviceRow = new QHBoxLayout(f.widget_5);
    deviceRow->setContentsMargins(0, 0, 0, 0);
    f.toolButton_tikora = named(new QToolButton(f.widget_5), "toolButton_tikora");
    f.toolButton_tikora->setFixedSize(20, 20);
    f.toolButton_tikora->setText(tr("设备离线"));
    f.toolButton_tikora->hide();
    f.device_tool = named(new QToolButton(f.widget_5), "device_tool");
    deviceRow->addWidget(f.toolButton_tikora);
    deviceRow->addWidget(f.device_tool);
    f.toolButtonExploreMore = named(new QToolButton(f.titleBar), "toolButtonExploreMore");
    f.pushButtonUser = named(new QPushButton(f.titleBar), "pushButtonUser");
    f.toolButton_4 = named(new QToolButton(f.titleBar), "toolButton_4");
    f.toolButtonShop = named(new QToolButton(f.titleBar), "toolButtonShop");
    f.toolButtonFeedback = named(new QToolButton(f.titleBar), "toolButtonFeedback");
    f.horizontalLayout_5->addWidget(f.pushButtonBack);
    f.horizontalLayout_5->addWidget(f.labelBack);
    f.horizontalLayout_5->addSpacerItem(f.spacerA);
    f.horizontalLayout_5->addSpacerItem(f.spacerB);
    f.horizontalLayout_5->addWidget(f.lb_deviceName);
    f.horizontalLayout_5->addWidget(f.label_battery);
    f.horizontalLayout_5->addWidget(f.widget_5);
    f.horizontalLayout_5->addStretch(1);
    for (QWidget *button : {static_cast<QWidget *>(f.toolButtonExploreMore), static_cast<QWidget *>(f.pushButtonUser),
                            static_cast<QWidget *>(f.toolButton_4), static_cast<QWidget *>(f.toolButtonShop),
                            static_cast<QWidget *>(f.toolButtonFeedback)})
        f.horizontalLayout_5->addWidget(button);
    f.pushButtonBack->hide();
    f.labelBack->hide();
    f.label_battery->hide();
    root->addWidget(f.titleBar);

    // Body: the device-management container, or the splitter with the device and editor areas
    // and the catalogue panel.
    auto *body = named(new QWidget(central), "bodyWidget");
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    f.deviceManagementPanel = named(new QWidget(body), "deviceManagementPanel");
    f.deviceManagementPanelLayout = named(new QVBoxLayout(f.deviceManagementPanel), "deviceManagementPanelLayout");
    f.deviceManagementPanelLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(f.deviceManagementPanel);

    f.splitter = named(new QSplitter(Qt::Vertical, body), "splitter");
    auto *deviceArea = named(new QWidget(f.splitter), "deviceArea");
    auto *deviceLayout = new QVBoxLayout(deviceArea);
    deviceLayout->setContentsMargins(0, 0, 0, 0);
    f.profile_tool = named(new QToolButton(deviceArea), "profile_tool");
    f.frame = named(new QFrame(deviceArea), "frame");
    f.horizontalLayout_profile = named(new QHBoxLayout(f.frame), "horizontalLayout_profile");
    f.horizontalLayout_profile->setContentsMargins(0, 0, 0, 0);
    f.frame_11 = named(new QStackedWidget(deviceArea), "frame_11");
    for (const char *page : {"frameKevraKey", "frameKevraRing", "frameKevraTalk", "frameTurnlet", "frame_13", "frame_17"})
        f.frame_11->addWidget(named(new QWidget(f.frame_11), page));
    deviceLayout->addWidget(f.profile_tool);
    deviceLayout->addWidget(f.frame);
    deviceLayout->addWidget(f.frame_11, 1);
    f.splitter->addWidget(deviceArea);
    f.scrollArea = named(new QScrollArea(f.splitter), "scrollArea");
    f.scrollArea->setWidgetResizable(true);
    f.splitter->addWidget(f.scrollArea);
    bodyLayout->addWidget(f.splitter, 1);

    f.itemPanel = named(new QWidget(body), "itemPanel");
    auto *itemLayout = new QVBoxLayout(f.itemPanel);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    f.widget_3 = named(new QWidget(f.itemPanel), "widget_3");
    auto *searchRow = new QHBoxLayout(f.widget_3);
    searchRow->setContentsMargins(0, 0, 0, 0);
    f.lineEdit = named(new QLineEdit(f.widget_3), "lineEdit");
    f.pushButton_2 = named(new QPushButton(f.widget_3), "pushButton_2");
    searchRow->addWidget(f.lineEdit);
    searchRow->addWidget(f.pushButton_2);
    f.widget_2 = named(new QWidget(f.itemPanel), "widget_2");
    auto *catalogueLayout = new QVBoxLayout(f.widget_2);
    catalogueLayout->setContentsMargins(0, 0, 0, 0);
    f.widget_pluginListTab = named(new QWidget(f.widget_2), "widget_pluginListTab");
    f.widget_pluginListTab->hide();
    catalogueLayout->addWidget(f.widget_pluginListTab);
    catalogueLayout->addStretch(1);
    itemLayout->addWidget(f.widget_3);
    itemLayout->addWidget(f.widget_2, 1);
    bodyLayout->addWidget(f.itemPanel);
    root->addWidget(body, 1);

    setCentralWidget(central);
}

void TaveloDeck::initMainPanels()
{
    addBluetoothButtonToMenu();
    addWifiButtonToMenu();
    setupMenuStyle();
    initDefaultNoDevicePanel();
    initProfileMainWidget();
    initSearchLineEdit();
    initAccountMenu();
    connect(m_form.toolButtonExploreMore, &QToolButton::clicked, this, &TaveloDeck::onExploreMoreBtnClicked);
    connect(m_form.toolButton_tikora, &QToolButton::clicked, this, &TaveloDeck::onShowDeviceOffineDlg);
    connect(m_form.toolButton_4, &QToolButton::clicked, this, &TaveloDeck::OpenSetting);
    connect(m_form.toolButtonShop, &QToolButton::clicked, this, &TaveloDeck::onShowMarketplace);
    connect(this, &TaveloDeck::sigCurrentDefaultProfile, this, &TaveloDeck::onSetCurrentDefaultProfile);
}
