#pragma once

#include <QDialog>
#include <QVariantList>

class QQuickWidget;

// The clocks a Bluetooth LE search found, one card each ({"sn": address, "name": shown name});
// reports the card whose connect button was pressed and the back arrow, and decides nothing.
class DeviceListDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DeviceListDialog(QWidget *parent = nullptr);
    ~DeviceListDialog() override;

    void setDevices(const QVariantList &devices);

    QQuickWidget *quickWidget() const { return m_quickWidget; }

signals:
    void backClicked();
    void deviceConnectRequested(const QString &sn, const QString &name);

public slots:
    void onBackClicked();
    void onDeviceConnectRequested(const QString &sn, const QString &name);

private:
    bool connectPage();

    QQuickWidget *m_quickWidget = nullptr;
    QVariantList m_deviceList;
};
