#include "devicenetworkguidedlg.h"

#include "guidedialogs.h"
#include "onboardingpage.h"

#include <maclocationpermission.h>
#include <screenfit.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

DeviceNetworkGuideDlg::DeviceNetworkGuideDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("TikoraStrTranslations", "设备配网指导"));
    resize(1280, 770);
    // Its page centres its content and scrolls where the height lacks: it takes what of 1280 x 770 the
    // screen's free area holds, and the keeper places it there.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 770));
    m_quickWidget = OnboardingPage::install(this, QStringLiteral("Deviceconfiguration.qml"));
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        root->setProperty("step1", QCoreApplication::translate("TikoraStrTranslations", "第一步：请使用附送的电源适配器..."));
        root->setProperty("step2", QCoreApplication::translate("TikoraStrTranslations", "第二步：请确保设备已经进入配网状态..."));
        root->setProperty("notes",
                          QCoreApplication::translate("TikoraStrTranslations", "---确保设备在路由器10米范围内...")
                              + QLatin1Char('\n')
                              + QCoreApplication::translate("TikoraStrTranslations", "---检查您的路由器是否正常运行...")
                              + QLatin1Char('\n')
                              + QCoreApplication::translate("TikoraStrTranslations",
                                                            "---检查您的设备是否远离任何会造成干扰的设备..."));
        root->setProperty("buttonText", QCoreApplication::translate("TikoraStrTranslations", "已进入配对状态，进行配网"));
        connect(root, SIGNAL(backClicked()), this, SLOT(onBackClicked()));
        connect(root, SIGNAL(buttonClicked()), this, SLOT(onButtonClicked()));
    }
    m_scanWatcher = new QFutureWatcher<WifiScanResult>(this);
    connect(m_scanWatcher, &QFutureWatcher<WifiScanResult>::finished, this, &DeviceNetworkGuideDlg::onScanFinished);
}

DeviceNetworkGuideDlg::~DeviceNetworkGuideDlg() = default;

void DeviceNetworkGuideDlg::onBackClicked()
{
    reject();
}

void DeviceNetworkGuideDlg::onButtonClicked()
{
    const MacLocationPermission::Status status = MacLocationPermission::currentStatus();
    qCDebug(lcTikoraOnboarding) << "[WiFiPermission][macOS] scan check status:" << int(status);
    if (status == MacLocationPermission::Authorized) {
        emit scanStarted();
        // The task holds nothing of the dialog, so it may outlive it; its result then goes nowhere.
        m_scanWatcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [] { return scanWifiNetworks(); }));
    } else if (status == MacLocationPermission::NotDetermined) {
        QPointer<DeviceNetworkGuideDlg> self(this);
        MacLocationPermission::requestWhenInUse([self](bool granted) {
            if (!self)
                return;
            if (granted)
                self->onButtonClicked();
            else
                self->showLocationPermissionGuide();
        });
    } else {
        showLocationPermissionGuide();
    }
}

void DeviceNetworkGuideDlg::onScanFinished()
{
    const WifiScanResult result = m_scanWatcher->future().result();
    emit wifiConfigRequested(result);
    emit scanFinished();
    accept();
}

void DeviceNetworkGuideDlg::showLocationPermissionGuide()
{
    LocationPermissionDlg guide(this);
    connect(&guide, &BaseGuideDialog::guideButtonClicked, &guide, [&guide] {
        MacLocationPermission::openSystemSettings();
        guide.accept();
    }, Qt::DirectConnection);
    guide.exec();
}
