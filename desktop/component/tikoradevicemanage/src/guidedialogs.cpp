/*
 * Builds a family of guide dialogs that share one QML page and differ mainly in picture and texts.
 * BaseGuideDialog loads GuidePage.qml through OnboardingPage, pushes four values into the page's
 * root object and listens to its two signals; the derived constructors just choose the values. A
 * press travels from the page's buttonClicked through onButtonClicked to guideButtonClicked, and
 * what follows is up to whoever is connected. Dialogs that offer no action pass an empty button
 * text.
 */
#include "guidedialogs.h"

#include "onboardingpage.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWidget>

#include <screenfit.h>

namespace {

// The name is read as Latin-1, so keep file names in ASCII. Only the address is built here;
// install registers the resources behind it before the page loads.
QString images(const char *file)
{
    return QStringLiteral("qrc:/tikoradevicemanage/images/") + QLatin1String(file);
}

} // namespace

BaseGuideDialog::BaseGuideDialog(const QString &iconSource, const QString &title, const QString &description,
                                 const QString &buttonText, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tavelo Studio"));
    resize(1280, 770);
    // Its page centres its content: it takes what of 1280 x 770 the screen's free area holds.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 770));
    m_quickWidget = OnboardingPage::install(this, QStringLiteral("GuidePage.qml"));
    // A page that failed to load has no root object. The dialog then keeps its window title and
    // size but gets neither texts nor connections.
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        root->setProperty("iconSource", iconSource);
        root->setProperty("title", title);
        root->setProperty("description", description);
        root->setProperty("buttonText", buttonText);
        // The signals are declared in QML and have no C++ member to point to, hence the string
        // form. It is checked only at run time: a renamed signal or slot still compiles and merely
        // stops working.
        connect(root, SIGNAL(buttonClicked()), this, SLOT(onButtonClicked()));
        connect(root, SIGNAL(backClicked()), this, SLOT(close()));
    }
}

// Passes the press on and leaves the dialog open; closing it is left to the receiver.
void BaseGuideDialog::onButtonClicked()
{
    emit guideButtonClicked();
}

BluetoothTikoraGuideDlg::BluetoothTikoraGuideDlg(QWidget *parent)
    : BaseGuideDialog(images("bluetooth_open.png"),
                      QCoreApplication::translate("TikoraStrTranslations", "请开启蓝牙"),
                      QCoreApplication::translate("TikoraStrTranslations", "以便于查找附近的蓝牙设备"),
                      QCoreApplication::translate("TikoraStrTranslations", "立即开启"), parent)
{
    setObjectName(QStringLiteral("BluetoothTikoraGuideDlg"));
}

// Changes a dialog that is already built: the description is replaced and the button text emptied,
// while title and picture stay. Without a loaded page the call does nothing.
void BluetoothTikoraGuideDlg::setTurnOnByHand(const QString &description)
{
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        root->setProperty("description", description);
        root->setProperty("buttonText", QString());
    }
}

WifiGuideDlg::WifiGuideDlg(QWidget *parent)
    : BaseGuideDialog(images("wifi_open.png"),
                      QCoreApplication::translate("TikoraStrTranslations", "请开启Wi-Fi"),
                      QCoreApplication::translate("TikoraStrTranslations", "以便于对设备Wi-Fi配网"),
                      QCoreApplication::translate("TikoraStrTranslations", "立即开启"), parent)
{
    setObjectName(QStringLiteral("WifiGuideDlg"));
}

LocationPermissionDlg::LocationPermissionDlg(QWidget *parent)
    : BaseGuideDialog(images("location_permission.svg"),
                      QCoreApplication::translate("TikoraStrTranslations", "请开启位置"),
                      QCoreApplication::translate("TikoraStrTranslations", "以便于查找附近的 Wi-Fi 设备"),
                      QCoreApplication::translate("TikoraStrTranslations", "立即开启"), parent)
{
    setObjectName(QStringLiteral("LocationPermissionDlg"));
}

// The adjacent literals join into one string, and that whole string is the translation key:
// changing any part of it, even a line break, loses the existing translation.
Bluetooth_Scan_FailedDlg::Bluetooth_Scan_FailedDlg(QWidget *parent)
    : BaseGuideDialog(images("bluetooth_scan_failed.png"),
                      QCoreApplication::translate("TikoraStrTranslations", "无法扫描蓝牙设备"),
                      QCoreApplication::translate("TikoraStrTranslations",
                                                  "当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。\n\n"
                                                  "解决方法：\n购买一个 USB 蓝牙 5.0 适配器。\n"
                                                  "插入电脑 USB 接口并安装驱动（多数即插即用）。\n重启 TaveloDeck 后重试。"),
                      QString(), parent)
{
    setObjectName(QStringLiteral("Bluetooth_Scan_FailedDlg"));
}

WIFI_NOT_GuideDlg::WIFI_NOT_GuideDlg(QWidget *parent)
    : BaseGuideDialog(images("wifi_close.png"),
                      QCoreApplication::translate("TikoraStrTranslations", "配网受限"),
                      QCoreApplication::translate("TikoraStrTranslations",
                                                  "当前电脑未连接Wi-Fi，无法自动配网\n请在已连接2.4Gz Wi-Fi的设备上运行本软件"),
                      QString(), parent)
{
    setObjectName(QStringLiteral("WIFI_NOT_GuideDlg"));
}

Device_ConnectingGuidDlg::Device_ConnectingGuidDlg(QWidget *parent)
    : BaseGuideDialog(images("find_devices.gif"),
                      QCoreApplication::translate("TikoraStrTranslations", "自动搜寻设备中...."),
                      QCoreApplication::translate("TikoraStrTranslations", "请尽量靠近要添加的设备"), QString(), parent)
{
    setObjectName(QStringLiteral("Device_ConnectingGuidDlg"));
}
