#pragma once

#include <QString>

namespace TikoraNameSpace {

// The documentation site's built-in base address (scheme and host, no trailing "/"), fixed when
// the program is built (TAVELO_DOCS_ORIGIN) and valid before main runs.
extern const QString linkUrl;

// The documentation site's base address: setting "DocsOrigin" of the application's settings
// store (the one the main window's tutorial links use), or linkUrl when it is unset or not an
// http(s) address with a host. No trailing "/".
QString documentationBaseUrl();

// The desk clock's help page `path` under the documentation site, as fully encoded URL text:
// <base>/wm415/<path>?lang=<language>[#fragment], the language "en_US" when empty. A query
// written into the path is replaced by "lang".
QString makeDocumentationLink(const QString& path, const QString& language);

// The interface language of the published application context; empty when there is none yet
// (a link built then asks for "en_US").
QString interfaceLanguage();

// makeDocumentationLink for the current interface language.
QString makeDocumentationLink(const QString& path);

} // namespace TikoraNameSpace
