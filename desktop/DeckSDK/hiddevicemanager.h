#pragma once

#include "decktransport.h"
#include "deckstructs.h"
#include "hiddevice.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <memory>

// Finds the decks, keeps one open HIDDevice per deck keyed by its lower-case serial number,
// passes their frames on and drops decks that vanish or fail. Rescans every 5000 ms; call
// scanDevices() to scan at once. A deck that said it serves another application is not opened
// again for InUseRetryMs, twice as long each time it says so again (up to InUseRetryMaxMs). Lives in one thread (the device-manager thread); signals are
// never emitted while the device map is locked, so receivers may call back into the manager.
class HIDDeviceManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int RescanIntervalMs = 5000;
    static constexpr int InUseRetryMs = 30000;
    static constexpr int InUseRetryMaxMs = 300000;
    static constexpr uint16_t DeckVendorId = 0x2207;
    static constexpr uint16_t DeckProductId = 0x0019;

    // Uses the default transport: hidapi, plus the simulated decks when configured.
    explicit HIDDeviceManager(QObject* parent = nullptr);
    explicit HIDDeviceManager(std::shared_ptr<DeckTransport> transport, QObject* parent = nullptr);
    ~HIDDeviceManager() override;

    static HIDDeviceManager* instance();

    QMap<QString, QSharedPointer<HIDDevice>> connectedDevices_info() const;
    QStringList connectedDevices() const;

    // Writes the bytes unframed to every deck.
    void sendCommand(const QByteArray& bytes);
    // Sends the same frame to every deck.
    void sendDataToDeck(uint8_t commandCode, uint8_t protocolId, const uint8_t* data, size_t length);

    static QString createDeviceId(const DeckTransportEntry& info);

public slots:
    void scanDevices();
    void handleDeviceError(const QString& message);
    void removeDevice(const QString& deviceId);

signals:
    void deviceConnected(const QString& deviceId);
    void deviceDisconnected(const QString& deviceId);
    // Emitted on the deck's reader thread.
    void frameReceived(DeckFrame frame, QString deviceId);
    void errorOccurred(const QString& message);
    // The deck serves another application; after its disconnection, with the time until it is
    // asked again.
    void deckInUse(const QString& deviceId, int retryMs);

private:
    static QString mapKey(const DeckTransportEntry& entry);
    void removeIfCurrent(const QString& deviceId, const HIDDevice* device);
    void closeAndAnnounce(const QString& deviceId, const QSharedPointer<HIDDevice>& device);

    QTimer* m_timer = nullptr;
    mutable QMutex m_mutex;
    QMap<QString, QSharedPointer<HIDDevice>> m_devices;
    // Decks that serve another application: when they are asked again, and the wait before.
    struct InUseHold
    {
        QDeadlineTimer until;
        int waitMs = 0;
    };
    QMap<QString, InUseHold> m_inUse;
    uint16_t m_vendorId = DeckVendorId;
    uint16_t m_productId = DeckProductId;
    std::shared_ptr<DeckTransport> m_transport;
};
