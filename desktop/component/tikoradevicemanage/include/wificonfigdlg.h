#pragma once

#include "wifiscanner.h"

#include <QDialog>
#include <QFutureWatcher>

class QQuickWidget;
class QTimer;

// The form in which the user picks the 2.4 GHz network a new clock joins and types its
// password. Rescans on request behind the location permission, waits at most 10 s for a scan
// and adopts a scan still running from an earlier wait instead of starting a second one.
// Confirming only hides the form, so the opener can show it again with showWifiError() or, when
// nothing says the entries are wrong, hideWifiError().
class WifiConfigDlg : public QDialog
{
    Q_OBJECT
public:
    explicit WifiConfigDlg(QWidget *parent = nullptr);
    ~WifiConfigDlg() override;

    void setWifiList(const WifiScanResult &result);
    // Shows the reason a send failed under the password; without one, that the network name or
    // password is wrong.
    void showWifiError(const QString &reason = QString());
    void hideWifiError();

    QQuickWidget *quickWidget() const { return m_quickWidget; }

signals:
    void sendWifiPwdClicked(const QString &ssid, const QString &password);

public slots:
    void onConfirmClicked();
    void onBackClicked();
    void onRefreshClicked();

private:
    void startWifiScan();
    void onScanFinished();
    void onScanTimeout();
    void showLocationPermissionGuide();
    void setScanning(bool scanning);

    QQuickWidget *m_quickWidget = nullptr;
    QTimer *m_scanTimeoutTimer = nullptr;
    QFutureWatcher<WifiScanResult> *m_scanWatcher = nullptr;
    bool m_isScanning = false;
    bool m_refreshInProgress = false;
    bool m_scanTimedOut = false;
};
