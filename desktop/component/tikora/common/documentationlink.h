#pragma once

#include <QString>

namespace TikoraNameSpace {

// The documentation site's base address: setting "DocsOrigin" of the application's settings
// store (the one the main window's tutorial links use), or the built-in site when it is unset or
// not an http(s) address with a host. No trailing "/".
QString documentationBaseUrl();

// The desk clock's help page `path` under the documentation site, as fully encoded URL text:
// <base>/wm415/<path>?lang=<language>, the language "en_US" when empty.
QString makeDocumentationLink(const QString& path, const QString& language);

} // namespace TikoraNameSpace
