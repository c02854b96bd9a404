#pragma once

#include <QObject>
#include <QString>

// The accessory upgrade manager as the main window reaches it: the settings' firmware requests
// and the small dial's first-connection sequence. The manager that runs the upgrades implements
// it; a window without one skips what would go to it.
class AccessoryUpgradePort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AccessoryUpgradePort() override = default;

    // The device the next upgrade request is for.
    virtual void setTargetSerial(const QString &serial) = 0;
    // Transmitter (or the chain with the receiver), receiver, and small dial upgrades.
    virtual void onMicUpdateClicked() = 0;
    virtual void onDongleUpdateClicked() = 0;
    virtual void onTurnletUpdateClicked() = 0;

    // The small dial's firmware check is still waiting for its answer.
    virtual bool turnletCheckPending() const = 0;
    // The upgrade dialog is on screen.
    virtual bool upgradeDialogOpen() const = 0;
    // The last small-dial check was for this device, found newer firmware, and this device was
    // not offered an upgrade yet in this run.
    virtual bool turnletUpgradeDue(const QString &flashId) const = 0;
    // Offers the small dial's upgrade; turnletOtaSettled follows when it is over.
    virtual void performTurnletOta() = 0;

signals:
    // The small dial's check or upgrade came to an end.
    void turnletOtaSettled();
    void turnletUpdateAvailabilityChanged(const QString &serial, bool checked, bool updateAvailable);
    void kevraUpdateAvailabilityChanged(const QString &serial, bool checked, bool micUpdate, bool dongleUpdate,
                                        bool chain);
};
