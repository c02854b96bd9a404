#pragma once

#include <QtGlobal>

#include <atomic>

// What the door did with answers' bytes, and its engine's wakes, since the process began, counted on either of its threads
// as it happens: figures of the door's own work that a machine's load does not sway, for a
// benchmark to weigh beside the times it prints.
struct DoorCounts
{
    // Answers' bytes the engine handed on (out of curl's buffer), and the bytes copied on their way
    // to the reply's buffer, that first copy among them; the caller's own read is not counted.
    static inline std::atomic<qint64> handedOnBytes{0};
    static inline std::atomic<qint64> copiedBytes{0};
    // Calls queued between the engine's thread and a caller's for an answer: its news handed on,
    // and the notes of what was taken.
    static inline std::atomic<qint64> handOffs{0};
    // The times curl stood still for a caller's thread that had not taken its read-ahead yet.
    static inline std::atomic<qint64> waitsForCaller{0};
    // The times the engine's thread woke for curl: a socket found ready, or one of its timers.
    static inline std::atomic<qint64> engineWakes{0};
    // The times it awaited an upload's window update awake, instead of asleep.
    static inline std::atomic<qint64> awakeWaits{0};
    // The most bytes one transfer handed on ahead of what its caller's thread took; a test may set
    // it back to 0.
    static inline std::atomic<qint64> mostUntaken{0};

    static void add(std::atomic<qint64> &count, qint64 n) { count.fetch_add(n, std::memory_order_relaxed); }
    static void noteUntaken(qint64 bytes)
    {
        qint64 most = mostUntaken.load(std::memory_order_relaxed);
        while (bytes > most && !mostUntaken.compare_exchange_weak(most, bytes, std::memory_order_relaxed)) {
        }
    }
};
