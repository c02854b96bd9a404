// Stands in for TaveloDeck: notes its start and its SIGTERM in events.log beside itself, and
// takes a moment to shut down, as the application does.
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

static std::string logPath()
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path(buffer, n > 0 ? size_t(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + "events.log";
}

static void note(const char *what)
{
    if (FILE *f = std::fopen(logPath().c_str(), "a")) {
        std::fprintf(f, "%s %d\n", what, int(::getpid()));
        std::fclose(f);
    }
}

int main()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    note("start");
    int signal = 0;
    sigwait(&set, &signal);
    note("term");
    ::usleep(700 * 1000);
    note("exit");
    return 0;
}
