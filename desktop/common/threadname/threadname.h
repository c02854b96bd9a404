#pragma once

// Names the calling thread for the tools that list a process's threads (ps -L, top -H, gdb,
// Instruments). The kernel keeps at most 15 characters; longer names are cut by the caller's
// choice, not here.

#include <pthread.h>

inline void nameCurrentThread(const char* name)
{
#ifdef __APPLE__
    pthread_setname_np(name);
#else
    pthread_setname_np(pthread_self(), name);
#endif
}
