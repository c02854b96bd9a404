#include "pendingwrites.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace PendingWrites {

namespace {

struct Entry
{
    std::uint64_t id;
    Stage stage;
    std::shared_ptr<const std::function<void()>> flush;
};

struct Registry
{
    // Held while flushes run: a registration that goes on another thread waits for its flush, so
    // that no flush runs on what its owner has destroyed. Recursive: a flush may register or go.
    std::recursive_mutex mutex;
    std::vector<Entry> entries;
    std::uint64_t next = 1;
};

Registry &registry()
{
    // Never destroyed: an end at once, or an exit handler, may flush after the statics went.
    static Registry *instance = new Registry;
    return *instance;
}

thread_local bool t_flushing = false;

} // namespace

Registration::Registration(Stage stage, std::function<void()> flush)
{
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    m_id = r.next++;
    r.entries.push_back({m_id, stage, std::make_shared<const std::function<void()>>(std::move(flush))});
}

Registration::~Registration()
{
    release();
}

Registration::Registration(Registration &&other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

Registration &Registration::operator=(Registration &&other) noexcept
{
    if (this != &other) {
        release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void Registration::release()
{
    if (m_id == 0)
        return;
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.entries.erase(std::remove_if(r.entries.begin(), r.entries.end(), [this](const Entry &e) { return e.id == m_id; }),
                    r.entries.end());
    m_id = 0;
}

void flushAll()
{
    if (t_flushing)
        return;
    t_flushing = true;
    Registry &r = registry();
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        for (const Stage stage : {Stage::Edits, Stage::Queues, Stage::Log}) {
            std::vector<Entry> due;
            for (const Entry &entry : r.entries) {
                if (entry.stage == stage)
                    due.push_back(entry);
            }
            for (const Entry &entry : due) {
                const bool registered = std::any_of(r.entries.cbegin(), r.entries.cend(),
                                                    [&](const Entry &e) { return e.id == entry.id; });
                if (registered && *entry.flush)
                    (*entry.flush)();
            }
        }
    }
    t_flushing = false;
}

} // namespace PendingWrites
