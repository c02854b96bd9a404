#include "wificonfigdlg.h"

#include "documentationlink.h"
#include "guidedialogs.h"
#include "onboardingpage.h"
#include "wificredentials.h"

#include <maclocationpermission.h>
#include <screenfit.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QThreadPool>
#include <QTimer>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString tr2(const char *text)
{
    return QCoreApplication::translate("TikoraStrTranslations", text);
}

// The toggle row's texts name the number of unavailable networks in the plural form it takes, so
// they are translated again with each list.
void setUnavailableNetworkTexts(QQuickItem *root, int count)
{
    root->setProperty("wifiHiddenUnavailableNetworksText",
                      QCoreApplication::translate("TikoraStrTranslations", "已隐藏%n个 不可用网络", nullptr, count));
    root->setProperty("wifiShownUnavailableNetworksText",
                      QCoreApplication::translate("TikoraStrTranslations", "已显示%n个 不可用网络", nullptr, count));
}

} // namespace

WifiConfigDlg::WifiConfigDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("TikoraStrTranslations", "Wi-Fi 配置"));
    resize(1280, 832);
    // Its form scrolls, with its pop-ups, where the height lacks: it takes what of 1280 x 832 the
    // screen's free area holds, and the keeper places it there.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 832));
    m_quickWidget = OnboardingPage::install(this, QStringLiteral("WifiConfig.qml"));

    m_scanTimeoutTimer = new QTimer(this);
    m_scanTimeoutTimer->setObjectName(QStringLiteral("scanTimeoutTimer"));
    m_scanTimeoutTimer->setSingleShot(true);
    m_scanTimeoutTimer->setInterval(10000);
    connect(m_scanTimeoutTimer, &QTimer::timeout, this, &WifiConfigDlg::onScanTimeout);

    m_scanWatcher = new QFutureWatcher<WifiScanResult>(this);
    connect(m_scanWatcher, &QFutureWatcher<WifiScanResult>::finished, this, &WifiConfigDlg::onScanFinished);

    QQuickItem *root = m_quickWidget->rootObject();
    if (!root)
        return;
    // The page's own defaults are these source texts; lupdate needs them spelled out here.
    static const struct { const char *property; const char *text; } texts[] = {
        {"wifiPageTitle", QT_TRANSLATE_NOOP("TikoraStrTranslations", "设置 Wi-Fi")},
        {"wifiNameLabel", QT_TRANSLATE_NOOP("TikoraStrTranslations", "Wi-Fi 名称")},
        {"wifiPasswordLabel", QT_TRANSLATE_NOOP("TikoraStrTranslations", "Wi-Fi 密码")},
        {"confirmButtonText", QT_TRANSLATE_NOOP("TikoraStrTranslations", "确认")},
        {"wifiNamePlaceholder", QT_TRANSLATE_NOOP("TikoraStrTranslations", "请选择 Wi-Fi")},
        {"wifiPasswordPlaceholder", QT_TRANSLATE_NOOP("TikoraStrTranslations", "请输入 Wi-Fi 密码")},
        {"wifi2_4GHzTip", QT_TRANSLATE_NOOP("TikoraStrTranslations", "设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi")},
        {"wifiErrorTip", QT_TRANSLATE_NOOP("TikoraStrTranslations", "Wi-Fi 信息有误，请核对名称和密码")},
        {"wifiSelectText", QT_TRANSLATE_NOOP("TikoraStrTranslations", "可用网络")},
        {"wifiUnavailableNetworks", QT_TRANSLATE_NOOP("TikoraStrTranslations", "不可用网络")},
        {"wifiShowText", QT_TRANSLATE_NOOP("TikoraStrTranslations", "显示")},
        {"wifiCollapseText", QT_TRANSLATE_NOOP("TikoraStrTranslations", "收起")},
        {"wifi24GTitle", QT_TRANSLATE_NOOP("TikoraStrTranslations", "只支持2.4GHzWi-Fi")},
        {"wifi24GDesc", QT_TRANSLATE_NOOP("TikoraStrTranslations",
                                          "WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。")},
        {"wifiDualBandTitle", QT_TRANSLATE_NOOP("TikoraStrTranslations", "双频合一")},
        {"wifiDualBandDesc", QT_TRANSLATE_NOOP("TikoraStrTranslations",
                                               "如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。")},
        {"wifiViewTutorial", QT_TRANSLATE_NOOP("TikoraStrTranslations", "查看设置教程")},
    };
    for (const auto &entry : texts)
        root->setProperty(entry.property, tr2(entry.text));
    root->setProperty("wifiPasswordRuleTip", WifiCredentials::passwordRule());
    setUnavailableNetworkTexts(root, 0);
    root->setProperty("wifiNotSupportedUrl",
                      TikoraNameSpace::makeDocumentationLink(QStringLiteral("faq/wifi-not-supported.html")));
    connect(root, SIGNAL(confirmClicked()), this, SLOT(onConfirmClicked()));
    connect(root, SIGNAL(backClicked()), this, SLOT(onBackClicked()));
    connect(root, SIGNAL(refreshClicked()), this, SLOT(onRefreshClicked()));
}

WifiConfigDlg::~WifiConfigDlg() = default;

void WifiConfigDlg::setWifiList(const WifiScanResult &result)
{
    QQuickItem *root = m_quickWidget->rootObject();
    if (!root)
        return;
    QVariantList available;
    for (const QString &ssid : result.availableSsids) {
        QVariantMap entry;
        entry.insert(QStringLiteral("ssid"), ssid);
        entry.insert(QStringLiteral("level"), result.signalLevels.value(ssid, 0));
        available << entry;
    }
    QVariantList unavailable;
    for (const QString &ssid : result.unavailableSsids)
        unavailable << ssid;
    root->setProperty("wifiList", available);
    setUnavailableNetworkTexts(root, int(unavailable.size()));
    root->setProperty("unavailableWifiList", unavailable);
}

void WifiConfigDlg::showWifiError(const QString &reason)
{
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        root->setProperty("wifiErrorTip", reason.isEmpty() ? tr2(QT_TRANSLATE_NOOP("TikoraStrTranslations", "Wi-Fi 信息有误，请核对名称和密码"))
                                                           : reason);
        root->setProperty("passwordAtFault", true);
        root->setProperty("wifiErrorVisible", true);
    }
}

void WifiConfigDlg::showSendError(const QString &reason)
{
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        root->setProperty("wifiErrorTip", reason);
        root->setProperty("passwordAtFault", false);
        root->setProperty("wifiErrorVisible", true);
    }
}

void WifiConfigDlg::hideWifiError()
{
    if (QQuickItem *root = m_quickWidget->rootObject())
        root->setProperty("wifiErrorVisible", false);
}

void WifiConfigDlg::setScanning(bool scanning)
{
    if (QQuickItem *root = m_quickWidget->rootObject())
        root->setProperty("wifiScanning", scanning);
}

void WifiConfigDlg::onRefreshClicked()
{
    if (m_refreshInProgress || m_isScanning)
        return;
    m_refreshInProgress = true;
    const MacLocationPermission::Status status = MacLocationPermission::currentStatus();
    qCDebug(lcTikoraOnboarding) << "[WiFiPermission][macOS] refresh check status:" << int(status);
    if (status == MacLocationPermission::Authorized) {
        startWifiScan();
    } else if (status == MacLocationPermission::NotDetermined) {
        QPointer<WifiConfigDlg> self(this);
        MacLocationPermission::requestWhenInUse([self](bool granted) {
            if (!self)
                return;
            if (granted) {
                self->startWifiScan();
            } else {
                self->m_refreshInProgress = false;
                self->showLocationPermissionGuide();
            }
        });
    } else {
        m_refreshInProgress = false;
        showLocationPermissionGuide();
    }
}

void WifiConfigDlg::startWifiScan()
{
    if (m_scanWatcher->isRunning()) {
        qCDebug(lcTikoraOnboarding) << "[WifiConfigDlg] 上一次扫描仍在进行，复用其结果";
        m_scanTimedOut = false;
        m_isScanning = true;
        setScanning(true);
        m_scanTimeoutTimer->start();
        return;
    }
    qCDebug(lcTikoraOnboarding) << "[WifiConfigDlg] 开始刷新 Wi-Fi 列表";
    m_scanTimedOut = false;
    m_isScanning = true;
    setScanning(true);
    m_scanTimeoutTimer->start();
    m_scanWatcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [] { return scanWifiNetworks(); }));
}

void WifiConfigDlg::onScanFinished()
{
    m_scanTimeoutTimer->stop();
    const WifiScanResult result = m_scanWatcher->future().result();
    if (m_scanTimedOut) {
        m_scanTimedOut = false;
        qCWarning(lcTikoraOnboarding) << "[WifiConfigDlg] 忽略超时后返回的扫描结果";
        return;
    }
    m_isScanning = false;
    m_refreshInProgress = false;
    setScanning(false);
    if (result.availableSsids.isEmpty() && result.unavailableSsids.isEmpty()) {
        qCWarning(lcTikoraOnboarding) << "[WifiConfigDlg] 扫描失败或没有结果，保留旧列表";
        return;
    }
    qCDebug(lcTikoraOnboarding) << "[WifiConfigDlg] 刷新完成，可用网络" << result.availableSsids.size() << "个，不可用"
                                << result.unavailableSsids.size() << "个";
    setWifiList(result);
    if (QQuickItem *root = m_quickWidget->rootObject())
        QMetaObject::invokeMethod(root, "resetForm");
}

void WifiConfigDlg::onScanTimeout()
{
    qCWarning(lcTikoraOnboarding) << "[WifiConfigDlg] 刷新超时，保留旧列表并恢复刷新按钮";
    m_scanTimedOut = true;
    m_isScanning = false;
    m_refreshInProgress = false;
    setScanning(false);
}

void WifiConfigDlg::showLocationPermissionGuide()
{
    LocationPermissionDlg guide(this);
    connect(&guide, &BaseGuideDialog::guideButtonClicked, &guide, [&guide] {
        MacLocationPermission::openSystemSettings();
        guide.accept();
    }, Qt::DirectConnection);
    guide.exec();
}

void WifiConfigDlg::onConfirmClicked()
{
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        const QString ssid = root->property("currentSsid").toString();
        const QString password = root->property("currentPassword").toString();
        qCDebug(lcTikoraOnboarding) << "用户选择的 Wi-Fi：" << ssid << "password length" << password.size();
        // Refused here, with the reason beside the password: the form stays for a correction.
        const QString problem = WifiCredentials::problem(ssid, password);
        if (!problem.isEmpty()) {
            qCWarning(lcTikoraOnboarding) << "[WifiConfigDlg] not sent:" << problem;
            showWifiError(problem);
            return;
        }
        root->setProperty("wifiErrorVisible", false);
        emit sendWifiPwdClicked(ssid, password);
    }
    hide();
}

void WifiConfigDlg::onBackClicked()
{
    reject();
}
