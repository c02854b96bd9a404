// A name resolver for tests, loaded with LD_PRELOAD: the names TAVELO_SLOW_LOOKUP lists take their
// time to resolve, then resolve to 127.0.0.1 or to nothing; every other name goes to the system's
// own getaddrinfo.
//
// TAVELO_SLOW_LOOKUP holds entries "name=ms" or "name=ms:fail", separated by commas; ms "never"
// blocks the asking thread for good. A name matches whatever its case and a trailing dot; an entry
// "*.zone" matches every name under zone, so that each request of a test can have a name no cache
// has seen.
//   TAVELO_SLOW_LOOKUP=*.stall.test=never,late.lookup.test=1500,gone.lookup.test=200:fail
// TAVELO_SLOW_LOOKUP_LOG names a file that gets a line "name" as each such lookup begins, for a
// test that waits until one is under way.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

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
        const size_t entryLength = equals ? (size_t)(equals - entry) : 0;
        const int matches =
            entryLength > 2 && entry[0] == '*' && entry[1] == '.'
                ? nameLength > entryLength - 1
                      && strncasecmp(name + nameLength - (entryLength - 1), entry + 1, entryLength - 1) == 0
                : entryLength == nameLength && strncasecmp(entry, name, nameLength) == 0;
        if (equals && matches) {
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

static void note(const char *name)
{
    const char *path = getenv("TAVELO_SLOW_LOOKUP_LOG");
    if (!path || !*path)
        return;
    const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    char line[1024];
    const size_t length = strnlen(name, sizeof line - 2);
    memcpy(line, name, length);
    line[length] = '\n';
    // One write of a line under PIPE_BUF is never interleaved with another thread's.
    if (write(file, line, length + 1) < 0) {
    }
    close(file);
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
    note(node);
    holdFor(ms);
    if (answer == Fail)
        return EAI_NONAME;
    return real("127.0.0.1", service, hints, res);
}
