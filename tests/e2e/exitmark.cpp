// Loaded before a program under test (LD_PRELOAD): when the program ends by exit(), its exit
// handlers run, this one last, and it writes "exit handlers ran" to the file named by
// TAVELO_TEST_EXIT_MARK with ".PID" after it (programs it starts have marks of their own). A
// program that ends at once (_exit) leaves no such file.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {
void markExit()
{
    const char *path = std::getenv("TAVELO_TEST_EXIT_MARK");
    if (!path || !*path)
        return;
    const std::string named = std::string(path) + '.' + std::to_string(::getpid());
    if (std::FILE *file = std::fopen(named.c_str(), "w")) {
        std::fputs("exit handlers ran\n", file);
        std::fclose(file);
    }
}

__attribute__((constructor)) void registerMark()
{
    std::atexit(markExit);
}
} // namespace
