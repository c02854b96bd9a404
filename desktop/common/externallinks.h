#pragma once

class QUrl;

namespace ExternalLinks {
// Hands a link from a web page to the system's default handler. Only http, https and mailto
// links leave the application: pages must not make the system run file:, custom-scheme or
// other handlers. Returns whether the link was handed over.
bool openExternally(const QUrl &url);
}
