#pragma once

#include <tikoraappdata.h>

#include <QString>

namespace TikoraNameSpace {

// The help page of an app type under the documentation site, or an empty string for a type
// without one.
QString getAppLink(TikoraAppType type, const QString& language);

} // namespace TikoraNameSpace
