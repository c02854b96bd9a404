#include "devicelistdialog.h"

#include "onboardingpage.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTimer>
#include <QVariantMap>

#include <screenfit.h>

DeviceListDialog::DeviceListDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("TikoraStrTranslations", "设备列表"));
    resize(1280, 770);
    // Its cards flow in the rows its width holds and scroll: it takes what of 1280 x 770 the
    // screen's free area holds, and the keeper places it there.
    new ScreenFit::MinimumKeeper(this, QSize(1280, 770));
    setStyleSheet(QStringLiteral("background-color: #121212;"));
    m_quickWidget = OnboardingPage::install(this, QStringLiteral("DeviceList.qml"));
    if (QQuickItem *root = m_quickWidget->rootObject()) {
        qCDebug(lcTikoraOnboarding) << "QML root object available, connecting signals immediately";
        root->setProperty("titleText", QCoreApplication::translate("TikoraStrTranslations", "连接"));
        connectPage();
        qCDebug(lcTikoraOnboarding) << "Signals connected successfully";
    } else {
        qCDebug(lcTikoraOnboarding) << "QML root object not ready yet, will connect later";
        QTimer::singleShot(100, this, [this] {
            if (connectPage())
                qCDebug(lcTikoraOnboarding) << "Signals connected after delay";
            else
                qCWarning(lcTikoraOnboarding) << "ERROR: QML root still not ready!";
        });
    }
}

DeviceListDialog::~DeviceListDialog() = default;

bool DeviceListDialog::connectPage()
{
    QQuickItem *root = m_quickWidget->rootObject();
    if (!root)
        return false;
    connect(root, SIGNAL(backClicked()), this, SLOT(onBackClicked()));
    connect(root, SIGNAL(connectDevice(QString,QString)), this, SLOT(onDeviceConnectRequested(QString,QString)));
    return true;
}

void DeviceListDialog::setDevices(const QVariantList &devices)
{
    m_deviceList = devices;
    qCDebug(lcTikoraOnboarding) << "setDevices called with" << m_deviceList.size() << "devices";
    for (int i = 0; i < m_deviceList.size(); ++i) {
        const QVariantMap entry = m_deviceList.at(i).toMap();
        qCDebug(lcTikoraOnboarding) << "  Device" << i << ":" << "SN=" << entry.value(QStringLiteral("sn")).toString()
                                    << "name=" << entry.value(QStringLiteral("name")).toString();
    }
    QQuickItem *root = m_quickWidget->rootObject();
    if (!root) {
        qCWarning(lcTikoraOnboarding) << "ERROR: root object is null, cannot set devices";
        return;
    }
    QMetaObject::invokeMethod(root, "setDevices", Q_ARG(QVariant, QVariant(m_deviceList)));
    qCDebug(lcTikoraOnboarding) << "Devices set to QML";
}

void DeviceListDialog::onDeviceConnectRequested(const QString &sn, const QString &name)
{
    qCDebug(lcTikoraOnboarding) << "========== DEVICE CONNECT REQUESTED ==========";
    qCDebug(lcTikoraOnboarding) << "  SN:   " << sn;
    qCDebug(lcTikoraOnboarding) << "  Name: " << name;
    qCDebug(lcTikoraOnboarding) << QString(49, QLatin1Char('='));
    emit deviceConnectRequested(sn, name);
}

void DeviceListDialog::onBackClicked()
{
    qCDebug(lcTikoraOnboarding) << "========== BACK CLICKED ==========";
    emit backClicked();
    close();
}
