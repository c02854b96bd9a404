#pragma once

#include "wifiscanner.h"

#include <QDialog>
#include <QFutureWatcher>

class QQuickWidget;

// How to prepare the clock for Wi-Fi set-up; its button secures the location permission, scans
// the computer's Wi-Fi networks on the thread pool and hands the result on, then accepts.
class DeviceNetworkGuideDlg : public QDialog
{
    Q_OBJECT
public:
    explicit DeviceNetworkGuideDlg(QWidget *parent = nullptr);
    ~DeviceNetworkGuideDlg() override;

    QQuickWidget *quickWidget() const { return m_quickWidget; }

signals:
    void wifiConfigRequested(const WifiScanResult &result);
    void scanStarted();
    void scanFinished();

public slots:
    void onBackClicked();
    void onButtonClicked();

private:
    void onScanFinished();
    void showLocationPermissionGuide();

    QQuickWidget *m_quickWidget = nullptr;
    QFutureWatcher<WifiScanResult> *m_scanWatcher = nullptr;
};
