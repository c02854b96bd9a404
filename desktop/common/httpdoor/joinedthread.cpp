/*
 * Runs a function on a std::thread whose end can be awaited with a time limit, which join() alone
 * does not offer. start() shares one Returned between the handle and the new thread; the thread
 * raises its flag once the function is done, and end() waits for the flag before it joins. Because
 * both sides hold the shared_ptr, a detached thread can still raise the flag after its handle is
 * gone.
 */
#include "joinedthread.h"

#include <QString>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <pthread.h>

namespace HttpDoor {

struct JoinedThread::Returned
{
    std::mutex mutex;
    std::condition_variable done;
    bool returned = false;
};

JoinedThread &JoinedThread::operator=(JoinedThread &&other)
{
    if (this != &other) {
        // Assigning to a std::thread that is still joinable calls std::terminate(), so the old
        // thread is let go first. The destructor detaches for the same reason.
        if (m_thread.joinable())
            m_thread.detach();
        m_thread = std::move(other.m_thread);
        m_returned = std::move(other.m_returned);
    }
    return *this;
}

JoinedThread::~JoinedThread()
{
    if (m_thread.joinable())
        m_thread.detach();
}

JoinedThread JoinedThread::start(const char *name, std::function<void()> run)
{
    JoinedThread thread;
    auto returned = std::make_shared<Returned>();
    thread.m_returned = returned;
    thread.m_thread = std::thread([name = QString::fromLatin1(name), run = std::move(run), returned] {
#if defined(__APPLE__)
        pthread_setname_np(name.toLatin1().constData());
#else
        pthread_setname_np(pthread_self(), name.toLatin1().constData());
#endif
        QThread::currentThread()->setObjectName(name);
        run();
        std::lock_guard<std::mutex> lock(returned->mutex);
        returned->returned = true;
        returned->done.notify_all();
    });
    return thread;
}

bool JoinedThread::end(int ms)
{
    if (!m_thread.joinable())
        return true;
    // A thread that joined itself would never finish.
    if (m_thread.get_id() == std::this_thread::get_id())
        return false;
    {
        std::unique_lock<std::mutex> lock(m_returned->mutex);
        const auto returned = [this] { return m_returned->returned; };
        // The predicate is checked under the mutex, so neither a spurious wake-up nor a
        // notification sent before the wait began is mistaken or lost. On a timeout the thread
        // stays joinable.
        if (ms < 0)
            m_returned->done.wait(lock, returned);
        else if (!m_returned->done.wait_for(lock, std::chrono::milliseconds(ms), returned))
            return false;
    }
    // What is left of it is the end of its thread-locals.
    m_thread.join();
    return true;
}

} // namespace HttpDoor
