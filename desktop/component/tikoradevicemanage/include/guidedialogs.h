#pragma once

#include <QDialog>

class QQuickWidget;

// A full-size notice of the desk clock onboarding (GuidePage.qml): a picture, a title, a
// description, at most one action button and a back arrow that closes it. What the button does
// is the opener's: it connects guideButtonClicked.
class BaseGuideDialog : public QDialog
{
    Q_OBJECT
public:
    BaseGuideDialog(const QString &iconSource, const QString &title, const QString &description,
                    const QString &buttonText, QWidget *parent);

    QQuickWidget *quickWidget() const { return m_quickWidget; }

signals:
    void guideButtonClicked();

public slots:
    void onButtonClicked();

protected:
    QQuickWidget *m_quickWidget = nullptr;
};

// Bluetooth is off.
class BluetoothTikoraGuideDlg : public BaseGuideDialog
{
    Q_OBJECT
public:
    explicit BluetoothTikoraGuideDlg(QWidget *parent = nullptr);
    // No program here can turn Bluetooth on: the guide says where to do it and offers no button.
    void setTurnOnByHand(const QString &description);
};

// Wi-Fi is off.
class WifiGuideDlg : public BaseGuideDialog
{
    Q_OBJECT
public:
    explicit WifiGuideDlg(QWidget *parent = nullptr);
};

// The location permission that Wi-Fi network names need is missing.
class LocationPermissionDlg : public BaseGuideDialog
{
    Q_OBJECT
public:
    explicit LocationPermissionDlg(QWidget *parent = nullptr);
};

// The computer has no usable Bluetooth hardware.
class Bluetooth_Scan_FailedDlg : public BaseGuideDialog
{
    Q_OBJECT
public:
    explicit Bluetooth_Scan_FailedDlg(QWidget *parent = nullptr);
};

// The computer has no Wi-Fi hardware.
class WIFI_NOT_GuideDlg : public BaseGuideDialog
{
    Q_OBJECT
public:
    explicit WIFI_NOT_GuideDlg(QWidget *parent = nullptr);
};

// Shown while a Bluetooth LE search for clocks runs; its back arrow ends the search.
class Device_ConnectingGuidDlg : public BaseGuideDialog
{
    Q_OBJECT
public:
    explicit Device_ConnectingGuidDlg(QWidget *parent = nullptr);
};
