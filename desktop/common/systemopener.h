#pragma once

#include <functional>

class QUrl;

// The one way the program hands a web address, a link or a file to the system. When the system
// cannot open it (no xdg-open, no handler), the failure is logged and reported through the port
// the main window sets, which tells the user; lower layers never reach the window themselves.
namespace SystemOpener {
// Call in the GUI thread. Returns whether the system took the URL.
bool open(const QUrl &url);

using FailurePort = std::function<void(const QUrl &url)>;
// Set by the main window while it exists; an empty port only logs.
void setFailurePort(FailurePort port);
}
