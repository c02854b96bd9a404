#pragma once

// Only the library's C interface leaves the shared library; a linker version script
// (exports.map) keeps every other symbol local.
#define TAVELO_STUDIO_API extern "C" __attribute__((visibility("default")))
