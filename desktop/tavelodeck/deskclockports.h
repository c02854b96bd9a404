#pragma once

#include <devicetikorainfo.h>

#include <QDateTime>
#include <QObject>
#include <QString>

class QWidget;

// What the main window needs of the desk-clock onboarding and device manager.
class TikoraDeviceManagerPort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TikoraDeviceManagerPort() override = default;

    // The LAN record of a serial; an empty record when the watcher does not know it.
    virtual DeviceTikoraInfo getDeviceInfoBySn(const QString &sn) const = 0;
    // Name under which the watcher knows the clock; empty when unknown.
    virtual QString nameDeviceTikoraBySn(const QString &sn) const = 0;
    virtual bool isDeviceOnlineBySn(const QString &sn) const = 0;
    // Checks Bluetooth and Wi-Fi, then shows the matching guide or starts the clock search.
    virtual void checkBluetoothAndShowWifiGuide() = 0;
    // Remembers the clock and shows the network guide to give it a Wi-Fi network again; a manager
    // without that guide starts the clock search.
    virtual void showDeviceNetworkGuideDlgForReset(const QString &sn)
    {
        Q_UNUSED(sn)
        checkBluetoothAndShowWifiGuide();
    }

signals:
    // The clock being added came online, or was picked from the list of found clocks.
    void deviceTikoraConnected(QString mac, QString sn);
    // A watched clock went online, went offline or changed.
    void deviceTikoraUpdateState(QString mac, QString sn);
    void signalsShowBluetoothGuide();
};

// What the main window needs of the desk-clock module (its content editor and panels).
class TikoraModulePort
{
public:
    virtual ~TikoraModulePort() = default;
    virtual void setModel(const QString &sn, const QString &model) = 0;
    // Connects the clock's content service and loads its content.
    virtual void loadDataFromDevice(const QString &sn, const QString &address, quint16 port) = 0;
    virtual QWidget *getConfigPanel() = 0;
    virtual QWidget *getCustomTreeView() = 0;
    // The clock is registered with the module; the current one is shown in its panels.
    virtual void setDevice(const QString &sn, bool isCurrent) { Q_UNUSED(sn) Q_UNUSED(isCurrent) }
    virtual void setDeviceConnectState(const QString &sn, bool connected) { Q_UNUSED(sn) Q_UNUSED(connected) }
    virtual void setUpdateButtonVisible(const QString &sn, bool visible) { Q_UNUSED(sn) Q_UNUSED(visible) }
    // The clock whose firmware the module checks once per run; empty for none.
    virtual void setAutomaticFirmwareCheckDevice(const QString &sn) { Q_UNUSED(sn) }
};
