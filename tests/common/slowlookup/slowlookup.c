// A name resolver for tests, loaded with LD_PRELOAD: the names TAVELO_SLOW_LOOKUP lists take their
// time to resolve, then resolve to 127.0.0.1 or to nothing; every other name goes to the system's
// own getaddrinfo.
//
// TAVELO_SLOW_LOOKUP holds entries "name=ms" or "name=ms:fail", separated by commas; ms "never"
// blocks the asking thread for good. A name matches whatever its case and a trailing dot.
//   TAVELO_SLOW_LOOKUP=stall.lookup.test=never,late.lookup.test=1500,gone.lookup.test=200:fail
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <netdb.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>

typedef int (*GetAddrInfo)(const char *, const char *, const struct addrinfo *, struct addrinfo **);

// Found with dlsym by a test that needs the library in place.
__attribute__((visibility("default"))) const int tavelo_slow_lookup_loaded = 1;

enum Answer { Forward, Loopback, Fail };

// What TAVELO_SLOW_LOOKUP says of name: Forward when it lists no such name, else its answer
// and its time (-1 for never).
static enum Answer lookupRule(const char *name, long *ms)
{
    const char *rules = getenv("TAVELO_SLOW_LOOKUP");
    if (!rules || !name)
        return Forward;
    size_t nameLength = strlen(name);
    if (nameLength > 0 && name[nameLength - 1] == '.')
        --nameLength;
    const char *entry = rules;
    while (*entry) {
        const char *end = strchr(entry, ',');
        if (!end)
            end = entry + strlen(entry);
        const char *equals = memchr(entry, '=', (size_t)(end - entry));
        if (equals && (size_t)(equals - entry) == nameLength && strncasecmp(entry, name, nameLength) == 0) {
            const char *time = equals + 1;
            if (strncmp(time, "never", 5) == 0)
                *ms = -1;
            else
                *ms = strtol(time, NULL, 10);
            const char *colon = memchr(time, ':', (size_t)(end - time));
            return colon && (size_t)(end - colon - 1) == 4 && strncmp(colon + 1, "fail", 4) == 0 ? Fail : Loopback;
        }
        entry = *end ? end + 1 : end;
    }
    return Forward;
}

static void holdFor(long ms)
{
    for (;;) {
        struct timespec pause = {ms < 0 ? 3600 : ms / 1000, ms < 0 ? 0 : (ms % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
        if (ms >= 0)
            return;
    }
}

__attribute__((visibility("default"))) int getaddrinfo(const char *node, const char *service,
                                                       const struct addrinfo *hints, struct addrinfo **res)
{
    static GetAddrInfo real;
    if (!real)
        real = (GetAddrInfo)dlsym(RTLD_NEXT, "getaddrinfo");
    if (!real)
        return EAI_SYSTEM;
    long ms = 0;
    const enum Answer answer = lookupRule(node, &ms);
    if (answer == Forward)
        return real(node, service, hints, res);
    holdFor(ms);
    if (answer == Fail)
        return EAI_NONAME;
    return real("127.0.0.1", service, hints, res);
}
