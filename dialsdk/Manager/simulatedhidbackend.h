#pragma once

#include "hidbackend.h"

namespace halvex {
std::unique_ptr<HidBackend> createSimulatedHidBackend(const QString& folder);
std::unique_ptr<HidBackend> createHidrawBackend();
}
