#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace HttpDoor {

// A thread of the door's that the process's end can wait for whole. A QThread cannot be joined:
// its wait() returns once its function has returned, while the thread still ends its
// thread-locals (OpenSSL's and curl's state of the thread among them), beside the exit handlers
// that free what they use. This one is joined once its function has returned.
class JoinedThread
{
public:
    JoinedThread() = default;
    JoinedThread(JoinedThread &&) = default;
    JoinedThread &operator=(JoinedThread &&other);
    // One that still runs is let go: its process ends without it.
    ~JoinedThread();

    // Runs `run` on a new thread of that name (at most 15 characters).
    static JoinedThread start(const char *name, std::function<void()> run);

    bool started() const { return m_thread.joinable(); }
    // Waits up to `ms` for its function to return, then for the thread's own end. False where
    // it has not returned by then (it may be waited for again), or where this is that thread;
    // below 0, without a bound.
    bool end(int ms);

private:
    struct Returned;
    std::thread m_thread;
    std::shared_ptr<Returned> m_returned;
};

} // namespace HttpDoor
