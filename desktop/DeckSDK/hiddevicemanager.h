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

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// Finds the decks, keeps one open HIDDevice per deck keyed by its lower-case serial number,
// passes their frames on and drops decks that vanish or fail. Rescans every 5000 ms; call
// scanDevices() to scan at once. A deck that said it serves another application (only a deck
// program on a local socket can) is asked again every InUseRetryMs, quietly: the question is the
// device-information request, and nothing is announced until the deck answers it as this
// application's deck, which is then connected. Lives in one thread (the device-manager thread);
// signals are never emitted while the device map is locked, so receivers may call back into the
// manager.
class HIDDeviceManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int RescanIntervalMs = 5000;
    // A local socket costs nothing to ask: the deck is taken within seconds of being free.
    static constexpr int InUseRetryMs = 2000;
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
    void removeDevice(const QString& deviceId);

signals:
    void deviceConnected(const QString& deviceId);
    void deviceDisconnected(const QString& deviceId);
    // Emitted on the deck's reader thread.
    void frameReceived(DeckFrame frame, QString deviceId);
    void errorOccurred(const QString& message);
    // The deck serves another application; after its disconnection, with the time until it is
    // asked again (it is asked quietly from then on until it answers).
    void deckInUse(const QString& deviceId, int retryMs);

private:
    static QString mapKey(const DeckTransportEntry& entry);
    void removeIfCurrent(const QString& deviceId, const HIDDevice* device);
    void closeAndAnnounce(const QString& deviceId, const QSharedPointer<HIDDevice>& device);
    // Opens a deck, passing its frames on once `announced` is set (a quiet one's first frame
    // promotes it instead) and hearing its end; null when it does not open.
    QSharedPointer<HIDDevice> openDevice(const QString& id, const QString& path,
                                         const std::shared_ptr<std::atomic<bool>>& announced);
    void linkEnded(const QString& id, const HIDDevice* device);
    // A deck in use asked again: its answer connects it (promoteProbe), its notice holds it again
    // (endProbe), both without a word to the window until it connects.
    void probe(const QString& id, const QString& path);
    void promoteProbe(const QString& id, const HIDDevice* device);
    void endProbe(const QString& id, const HIDDevice* device);
    void holdInUse(const QString& id);

    QTimer* m_timer = nullptr;
    mutable QMutex m_mutex;
    QMap<QString, QSharedPointer<HIDDevice>> m_devices;
    // Decks that serve another application: when they are asked again.
    QMap<QString, QDeadlineTimer> m_inUse;
    // Decks in use asked again, not announced: open until they answer or close.
    struct Probe
    {
        QSharedPointer<HIDDevice> device;
        std::shared_ptr<std::atomic<bool>> announced;
    };
    QMap<QString, Probe> m_probes;
    uint16_t m_vendorId = DeckVendorId;
    uint16_t m_productId = DeckProductId;
    std::shared_ptr<DeckTransport> m_transport;
};
