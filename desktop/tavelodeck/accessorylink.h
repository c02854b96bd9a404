#pragma once

#include <dialdeviceinfo.h>
#include <menuitemwidget.h>

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class DialDevicePort;
class DispatchDialDevices;
class TaveloDeck;

// The window's link to the accessories: the dial SDK bridge is wired once, its table of accessories
// is mirrored here, an accessory's first serial-number report lists it, and its key reports go to
// the dial-event pipeline unless a firmware upgrade holds them back.
class AccessoryLink : public QObject
{
    Q_OBJECT
public:
    explicit AccessoryLink(TaveloDeck *window);
    ~AccessoryLink() override;

    static ::ConnectionType connectionTypeOfMode(int mode);
    // Model code of an accessory's printed serial number; "Dial" when it names none.
    static QString accessoryModelOfSerial(const QString &serialNumber);
    static void synchronizeDeviceListsWithDialDeviceInfo(QList<DialDeviceInfo> &local,
                                                         const QList<DialDeviceInfo> &actual);

    // The accessory bridge; not owned. init wires it once.
    void setPort(DialDevicePort *port) { m_port = port; }
    DialDevicePort *port() const { return m_port; }
    bool init();
    // The bridge started and is wired.
    bool isReady() const { return m_ready; }
    // The accessories as the bridge last reported them, with the battery of their own reports.
    const QList<DialDeviceInfo> &devices() const { return m_devices; }
    QList<DialDeviceInfo> &devices() { return m_devices; }

    void onDeviceStateChanged(QString flashId, DialDeviceInfo info);
    void onDeviceDisconnectedForDial(QString flashId, DialDeviceInfo info);
    void onDialKeyPressed(QString flashId, int position, int status);
    void onDeviceSnReceived(QString flashId, QString deviceSn);
    void onDialDeviceOnline(QString flashId);
    bool updateDeviceActionStatus(QString deviceSn, ::ConnectionType type);

signals:
    // An accessory key or knob report that passed the OTA gate.
    void sigDialKeyEvent(const QString &flashId, int position, int status);

private:
    TaveloDeck *m_window = nullptr;
    DialDevicePort *m_port = nullptr;
    bool m_ready = false;
    QList<DialDeviceInfo> m_devices;
    // Key programming of the accessories through the bridge, when no other port was given.
    std::unique_ptr<DispatchDialDevices> m_buttonFunctions;
};
