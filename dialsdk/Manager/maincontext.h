#pragma once

#include <QObject>

#include <functional>

namespace halvex {

// Runs the call on the host's main thread from its event loop (the library has no loop of its
// own). Dropped when the host has no application object.
void postToMain(std::function<void()> call);
QObject* mainContext();

} // namespace halvex
