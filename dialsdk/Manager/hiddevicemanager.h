#pragma once

#include "hidbackend.h"

#include <atomic>
#include <memory>

namespace halvex {

class HIDManagerDelegate
{
public:
    virtual ~HIDManagerDelegate() = default;
    virtual void onHidDeviceLinked(HidHandle*) {}
    virtual void onHidDeviceUnlinked(HidHandle*) {}
};

// The one USB HID manager of the library: matches the current customer's devices and reports
// them attached and removed. Lives in the library's namespace: the desktop application has a
// class of the same name.
class HIDDeviceManager
{
public:
    static HIDDeviceManager& instance();

    HIDManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(HIDManagerDelegate* delegate) { m_delegate = delegate; }
    HidBackend& backend() { return *m_backend; }

    void matchDevice(HidHandle* handle);
    void removeDevice(HidHandle* handle);

private:
    HIDDeviceManager();
    std::unique_ptr<HidBackend> m_backend;
    std::atomic<HIDManagerDelegate*> m_delegate { nullptr };
};

} // namespace halvex
