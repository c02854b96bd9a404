#include "hidapiguard.h"

#include <hidapi.h>

#include <mutex>

namespace {
std::recursive_mutex &hidapiMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}
int s_users = 0;
}

void tavelo_hidapi_lock(void)
{
    hidapiMutex().lock();
}

void tavelo_hidapi_unlock(void)
{
    hidapiMutex().unlock();
}

int tavelo_hidapi_acquire(void)
{
    std::lock_guard<std::recursive_mutex> lock(hidapiMutex());
    if (s_users == 0) {
        const int result = hid_init();
        if (result != 0)
            return result;
    }
    ++s_users;
    return 0;
}

void tavelo_hidapi_release(void)
{
    std::lock_guard<std::recursive_mutex> lock(hidapiMutex());
    if (s_users == 0)
        return;
    if (--s_users == 0)
        hid_exit();
}
