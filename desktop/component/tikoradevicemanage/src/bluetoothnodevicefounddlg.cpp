#include "bluetoothnodevicefounddlg.h"

#include "documentationlink.h"
#include "onboardingpage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWidget>
#include <QUrl>

#include <screenfit.h>

Bluetooth_Not_device_FoundDlg::Bluetooth_Not_device_FoundDlg(QWidget *parent)
    : QDialog(parent)
{
    resize(1280, 770);
    // Its page centres its content and scrolls where the height lacks: it takes what of 1280 x 770 the
    // screen's free area holds, and the keeper places it there.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 770));
    m_quickWidget = OnboardingPage::install(this, QStringLiteral("BluetoothNoDevicePage.qml"));
    QQuickItem *root = m_quickWidget->rootObject();
    if (!root)
        return;
    root->setProperty("iconSource", QStringLiteral("qrc:/tikoradevicemanage/images/bluetooth_no_device_found.png"));
    root->setProperty("titleText", QCoreApplication::translate("TikoraStrTranslations", "没有找到设备"));
    root->setProperty("beforeLinkText",
                      QCoreApplication::translate("TikoraStrTranslations", "请确认设备已开机。如仍无法搜索到设备，"));
    root->setProperty("preLinkText", QCoreApplication::translate("TikoraStrTranslations", "可前往"));
    root->setProperty("linkText", QCoreApplication::translate("TikoraStrTranslations", "帮助中心"));
    root->setProperty("afterLinkText", QCoreApplication::translate("TikoraStrTranslations", "查看完整排查步骤。"));
    root->setProperty("buttonText", QCoreApplication::translate("TikoraStrTranslations", "重新搜索"));
    root->setProperty("helpCenterUrl", TikoraNameSpace::makeDocumentationLink(QStringLiteral("faq/")));
    connect(root, SIGNAL(buttonClicked()), this, SLOT(onRescanClicked()));
    connect(root, SIGNAL(helpLinkClicked()), this, SLOT(onHelpCenterClicked()));
    connect(root, SIGNAL(backClicked()), this, SLOT(onBackClicked()));
}

void Bluetooth_Not_device_FoundDlg::onRescanClicked()
{
    emit signalRescanClicked();
    accept();
}

void Bluetooth_Not_device_FoundDlg::onHelpCenterClicked()
{
    emit signalHelpCenterClicked();
    QQuickItem *root = m_quickWidget->rootObject();
    if (!root)
        return;
    const QString link = root->property("helpCenterUrl").toString();
    if (!link.isEmpty())
        QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

void Bluetooth_Not_device_FoundDlg::onBackClicked()
{
    accept();
}
