#pragma once

#include "wifiscanner.h"

#include <QDialog>
#include <QFutureWatcher>

class QQuickWidget;
class QTimer;

// The form in which the user picks the 2.4 GHz network a new clock joins and types its
// password. Rescans on request behind the location permission, waits at most 10 s for a scan
// and adopts a scan still running from an earlier wait instead of starting a second one.
// Confirming only hides the form, so the opener can show it again with showWifiError() when the
// entries are wrong, showSendError() when the send failed for another reason, or hideWifiError()
// when nothing failed.
class WifiConfigDlg : public QDialog
{
    Q_OBJECT
public:
    explicit WifiConfigDlg(QWidget *parent = nullptr);
    ~WifiConfigDlg() override;

    void setWifiList(const WifiScanResult &result);
    // Shows why the entries are wrong under the password, whose box it outlines; without a
    // reason, that the network name or password is wrong.
    void showWifiError(const QString &reason = QString());
    // Shows why a send failed where the entries are not the cause: the password box is left as
    // it is.
    void showSendError(const QString &reason);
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
