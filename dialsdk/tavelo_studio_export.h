#pragma once

#if defined(TAVELO_STUDIO_BUILD)
#define TAVELO_STUDIO_API extern "C" __attribute__((visibility("default")))
#else
#define TAVELO_STUDIO_API extern "C"
#endif
