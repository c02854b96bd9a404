#pragma once

#include <QString>

namespace ProfileFallback {
// Makes the device's first profile (in the stored order) its current one when the stored current
// profile does not exist: never imported, removed or renamed elsewhere. True when it changed the
// current profile; a device without any profile keeps what is stored.
bool fallBackToFirstProfile(const QString& sn);
}
