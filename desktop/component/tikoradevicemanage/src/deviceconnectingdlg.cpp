#include "deviceconnectingdlg.h"

#include "documentationlink.h"
#include "onboardingpage.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWidget>

#include <screenfit.h>

DeviceConnectingDlg::DeviceConnectingDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("TikoraStrTranslations", "设备连接"));
    resize(1280, 770);
    // Its page centres its content and scrolls where the height lacks: it takes what of 1280 x 770 the
    // screen's free area holds, and the keeper places it there.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 770));
    setupQml();
}

DeviceConnectingDlg::~DeviceConnectingDlg() = default;

void DeviceConnectingDlg::setupQml()
{
    m_quickWidget = OnboardingPage::install(this, QStringLiteral("DeviceConnecting.qml"));
    QQuickItem *root = m_quickWidget->rootObject();
    if (!root)
        return;
    root->setProperty("titleText", QCoreApplication::translate("TikoraStrTranslations", "设备正在连接Wi-Fi路由器"));
    root->setProperty("tipTitle",
                      QCoreApplication::translate("TikoraStrTranslations", "如果进度停留在100%，可以尝试以下步骤："));
    root->setProperty("tipContent",
                      QCoreApplication::translate("TikoraStrTranslations", "1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。")
                          + QLatin1Char('\n')
                          + QCoreApplication::translate("TikoraStrTranslations", "2、WEAK：信号弱，请靠近路由器操作。"));
    root->setProperty("troubleshootPrefix", QCoreApplication::translate("TikoraStrTranslations", "仍无法解决？"));
    root->setProperty("troubleshootLinkText", QCoreApplication::translate("TikoraStrTranslations", "点击查看完整排查方案"));
    root->setProperty("troubleshootUrl",
                      TikoraNameSpace::makeDocumentationLink(QStringLiteral("faq/connection-troubleshooting.html")));
    root->setProperty("progressValue", 0);
    root->setProperty("isConnecting", false);
    connect(root, SIGNAL(backClicked()), this, SLOT(onBackClicked()));
}

void DeviceConnectingDlg::onBackClicked()
{
    emit backClicked();
    reject();
}
