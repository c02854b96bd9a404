#include "deviceofflinedlg.h"

#include "onboardingpage.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWidget>

#include <screenfit.h>

DeviceOfflineDlg::DeviceOfflineDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("TikoraStrTranslations", "设备离线"));
    resize(1280, 770);
    // Its page centres its content and scrolls where the height lacks: it takes what of 1280 x 770 the
    // screen's free area holds, and the keeper places it there.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 770));
    m_quickWidget = OnboardingPage::install(this, QStringLiteral("DeviceOffline.qml"));
    QQuickItem *root = m_quickWidget->rootObject();
    if (!root)
        return;
    root->setProperty("iconSource", QStringLiteral("qrc:/tikoradevicemanage/images/device_state.png"));
    root->setProperty("mainTitle", QCoreApplication::translate("TikoraStrTranslations", "设备已离线"));
    root->setProperty("subtitle", QCoreApplication::translate("TikoraStrTranslations", "请尝试以下操作重新连接设备"));
    root->setProperty("powerTip",
                      QCoreApplication::translate("TikoraStrTranslations", "请将设备接通电源，或将设备断电后重新通电"));
    root->setProperty("moreReasonsTitle", QCoreApplication::translate("TikoraStrTranslations", "更多离线原因"));
    root->setProperty("routerTip", QCoreApplication::translate(
                                       "TikoraStrTranslations",
                                       "1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。"));
    root->setProperty("wifiChangeTip", QCoreApplication::translate(
                                           "TikoraStrTranslations", "2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。"));
    root->setProperty("rebindAction", QCoreApplication::translate("TikoraStrTranslations", "3.重新绑定设备"));
    root->setProperty("detailLink", QCoreApplication::translate("TikoraStrTranslations", "查看详情"));
    root->setProperty("unresolvedTitle", QCoreApplication::translate("TikoraStrTranslations", "若仍无法解决"));
    root->setProperty("viewText", QCoreApplication::translate("TikoraStrTranslations", "请查看"));
    root->setProperty("faqText", QCoreApplication::translate("TikoraStrTranslations", "常见问题"));
    connect(root, SIGNAL(detailClicked()), this, SLOT(detailClicked()));
    connect(root, SIGNAL(faqClicked()), this, SLOT(faqClicked()));
    connect(root, SIGNAL(backClicked()), this, SLOT(close()));
}

DeviceOfflineDlg::~DeviceOfflineDlg() = default;

void DeviceOfflineDlg::detailClicked()
{
    emit signalDetailClicked();
}

void DeviceOfflineDlg::faqClicked()
{
    emit signalFaqClicked();
}
