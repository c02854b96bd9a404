#pragma once

#include <obs.h>

#include <QString>

// Stable ids of sources and filters. libobs 29.1 gives every source a uuid; below it the module
// keeps its own in the source's private settings, which OBS saves with the scene collection.
namespace SourceUuid {

// The source's id; empty for a null source.
QString get(obs_source_t *source);
// A new reference to the source or filter with that id (release it), or null.
obs_source_t *find(const QString &uuid);

} // namespace SourceUuid
