#include "hiddevicemanager.h"

#include "Service/halvexservice.h"
#include "Utils/hlog.h"

namespace halvex {

HIDDeviceManager& HIDDeviceManager::instance()
{
    static HIDDeviceManager* manager = new HIDDeviceManager;
    return *manager;
}

HIDDeviceManager::HIDDeviceManager()
    : m_backend(HidBackend::create())
{
    if (m_backend->open() != 0)
        HLOGE(QStringLiteral("Open HID Manager Failed"));
    else
        HLOGI(QStringLiteral("Open HID Manager Successfully"));
    const auto matching = HalvexService::instance().getHidDevices();
    if (!matching)
        return;
    m_backend->registerDeviceCallbacks([this](HidHandle* h) { matchDevice(h); },
                                       [this](HidHandle* h) { removeDevice(h); });
    m_backend->setDeviceMatching(*matching);
}

void HIDDeviceManager::matchDevice(HidHandle* handle)
{
    if (HIDManagerDelegate* delegate = m_delegate)
        delegate->onHidDeviceLinked(handle);
}

void HIDDeviceManager::removeDevice(HidHandle* handle)
{
    if (HIDManagerDelegate* delegate = m_delegate)
        delegate->onHidDeviceUnlinked(handle);
}

} // namespace halvex
