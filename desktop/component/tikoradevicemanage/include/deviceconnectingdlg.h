#pragma once

#include <QDialog>

class QQuickWidget;

// Progress while a clock joins the Wi-Fi: a bar on a fixed 50-second schedule of the page's own,
// the two failure words the clock shows and a troubleshooting link. It knows nothing of the
// clock: the opener accepts it when the clock is online.
class DeviceConnectingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit DeviceConnectingDlg(QWidget *parent = nullptr);
    ~DeviceConnectingDlg() override;

    QQuickWidget *quickWidget() const { return m_quickWidget; }

signals:
    // The page's back arrow; emitted before the dialog rejects itself.
    void backClicked();

private slots:
    void onBackClicked();

private:
    void setupQml();

    QQuickWidget *m_quickWidget = nullptr;
};
