#pragma once

#include <QString>

// What the action model reads from the application context.
namespace ItemBeanContext {
// The interface language code; empty when there is no application context.
QString currentLanguageCode();
// Whether the context exists and reports the device's knob-triggered small window as on.
bool knobTriggerSmallWindowOpen(const QString& deviceSn);
}
