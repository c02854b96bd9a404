// The central over Qt Bluetooth (BlueZ). It reports the adapter's state: 2 (unsupported) without
// an adapter, 4 while it is powered off, 5 while it is on.
#include "blebackend.h"
#include "maincontext.h"

#include <QBluetoothLocalDevice>
#include <QTimer>

#include <atomic>

namespace halvex {

std::unique_ptr<BleBackend> createSimulatedBleBackend(const QString& folder);

namespace {

class QtBleBackend : public BleBackend
{
public:
    void start(Events events) override
    {
        m_events = std::move(events);
        postToMain([this] {
            poll();
            auto* timer = new QTimer(mainContext());
            QObject::connect(timer, &QTimer::timeout, timer, [this] { poll(); });
            timer->start(2000);
        });
    }

    int state() const override { return m_state; }

    // BlueZ offers no listing of LE peripherals the system holds connected with given services;
    // peripherals are not taken up on this platform.
    QList<BlePeripheralPtr> retrieveConnectedPeripherals(const QStringList&) override { return {}; }
    void connectPeripheral(const BlePeripheralPtr&) override {}

private:
    void poll()
    {
        int state = 2;
        if (!QBluetoothLocalDevice::allDevices().isEmpty()) {
            QBluetoothLocalDevice local;
            state = local.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? 4 : 5;
        }
        if (state != m_state.exchange(state) && m_events.stateChanged)
            m_events.stateChanged(state);
    }

    Events m_events;
    std::atomic<int> m_state { -1 };
};

} // namespace

std::unique_ptr<BleBackend> BleBackend::create()
{
    const QString folder = qEnvironmentVariable("TAVELO_STUDIO_SIMULATED_BLE");
    if (!folder.isEmpty())
        return createSimulatedBleBackend(folder);
    return std::make_unique<QtBleBackend>();
}

} // namespace halvex
