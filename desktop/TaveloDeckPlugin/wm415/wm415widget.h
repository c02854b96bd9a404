#pragma once

#include "wm415actionparam.h"
#include "wm415discovery.h"

#include <QJsonObject>
#include <QSharedPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;

// The parameter panel of the desk-clock actions: find a clock by a LAN scan or by its address,
// choose it, watch that it still answers, and pick the action's value.
class Wm415Widget : public QWidget
{
    Q_OBJECT
public:
    enum DeviceState : int { Search = 0, Scanning = 1, Verifying = 2, Connected = 3 };
    Q_ENUM(DeviceState)

    Wm415Widget(Wm415PluginType pluginType, const QSharedPointer<Wm415Discovery>& discovery,
                QWidget* parent = nullptr);
    ~Wm415Widget() override;

    void updateParam(const QJsonObject& json);
    void setState(DeviceState newState);
    void showBottomMessage(const QString& text, bool isError, bool visible);
    void verifySavedDevice();
    void applyStylesheet();
    void noticeStateChanged();
    void clearBottomMessage();

    DeviceState state() const { return m_state; }
    Wm415DeviceInfo device() const { return m_device; }
    QList<Wm415DeviceInfo> devices() const { return m_devices; }

    // The complete-address rule of the verify button.
    static const QRegularExpression& completeAddress();

signals:
    void paramChanged(const QJsonObject& param);
    void stateChanged(Wm415PluginType pluginType, int iconIndex);

public slots:
    void onStartScan();
    void onCancelScan();
    void onVerifyIp();
    void onSelectDevice();
    void onChangeDevice();
    void onDiscoveryFinished(const QList<Wm415DeviceInfo>& devices);
    void onConnectionChecked(const ConnectionCheckResult& result);
    void onDeviceProbed(const Wm415DeviceInfo& info);
    void onActionTriggered(int index);
    void onBrightnessLevelChanged(int index);
    void onHeartbeatCheck();
    void onHeartbeatHttpPinged(const HttpPingResult& result);

private:
    void setupUi();
    void updateScanButtonState();
    void refreshDeviceList();
    void updateConnectionStatus(bool online);
    void updateDeviceInfoLabel();
    void noticeParamChanged();
    void startCheck(const QString& ip, quint16 port);
    int currentValue() const;

    QSharedPointer<Wm415Discovery> m_discovery;
    QList<Wm415DeviceInfo> m_devices;
    DeviceState m_state = Search;
    Wm415PluginType m_pluginType;
    Wm415DeviceInfo m_device;
    int m_brightnessLevel = 0;
    int m_actionIndex = 0;
    QTimer* m_heartbeat = nullptr;
    // The discovery front is shared by every panel of the plug-in and its results carry no
    // request id: a panel takes a scan result only after asking for one, and a check only for
    // the address it asked about.
    bool m_scanRequested = false;
    QString m_checkIp;
    quint16 m_checkPort = 0;

public:
    // Widgets, kept for the panel's life (public for the panel's tests).
    QStackedWidget* stack = nullptr;
    QLabel* bottomMessage = nullptr;
    QLineEdit* addressEdit = nullptr;
    QPushButton* verifyButton = nullptr;
    QPushButton* scanButton = nullptr;
    QPushButton* connectButton = nullptr;
    QListWidget* deviceList = nullptr;
    QLabel* scanningHint = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* verifyingHint = nullptr;
    QLabel* statusDot = nullptr;
    QLabel* deviceLine = nullptr;
    QPushButton* switchButton = nullptr;
    QComboBox* brightnessCombo = nullptr;
    QComboBox* actionCombo = nullptr;
};
