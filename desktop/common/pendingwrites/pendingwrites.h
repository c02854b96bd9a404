#pragma once

#include <cstdint>
#include <functional>

// What the program keeps to write later (an edit's debounced save, the queue of a writer thread,
// the records handed to a worker, the log's buffer) is written however the process ends. Whoever
// keeps such writes registers a flush here for as long as it keeps them: the program's orderly end
// runs every flush before main returns, and an end of the process at once, which runs no
// destructor and no exit handler, runs them first.
namespace PendingWrites {

// The order flushes run in: an edit's save may hand its file to a writer's queue, and every flush
// may log.
enum class Stage { Edits, Queues, Log };

// A flush, registered for as long as this lives.
class Registration
{
public:
    Registration() = default;
    Registration(Stage stage, std::function<void()> flush);
    // Not before a flush of it that runs on another thread has returned.
    ~Registration();
    Registration(Registration &&other) noexcept;
    Registration &operator=(Registration &&other) noexcept;
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;

private:
    void release();

    std::uint64_t m_id = 0;
};

// Runs every registered flush on the calling thread, stage by stage, each stage's in the order
// they were registered. A registration that goes meanwhile is not run; asked for again from within
// a flush on the same thread (an end at once while the end flushes), it returns at once.
void flushAll();

} // namespace PendingWrites
