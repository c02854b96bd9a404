#pragma once

#include <hiddevice.h>

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The queued way to a deck: frames whose payload is a file or bytes held in memory, written one
// after the other in arrival order by one worker thread for all decks. A newer page package replaces the page and
// key packages still waiting for the same deck, a newer key package the waiting package of the
// same key; the files of replaced tasks are deleted.
class SendDataQueue
{
public:
    struct Task
    {
        uint8_t commandCode = 0;
        uint8_t protocolId = 0;
        QString path;  // payload file; empty for a frame without payload or with bytes
        QByteArray payload;  // the payload itself when there is no file
        QString key;   // key position of a key package, only used to find the one it replaces
        QSharedPointer<HIDDevice> device;  // null when the deck was not open
        quint64 sequence = 0;  // order of arrival, set by the queue
        // Called on the worker once the frame has been written or has failed; not for a task
        // that was replaced or discarded.
        std::function<void()> written{};
    };

    // Starts the worker at once.
    SendDataQueue();
    // Waiting tasks are discarded (their files stay); the task being written is finished first.
    ~SendDataQueue();

    SendDataQueue(const SendDataQueue&) = delete;
    SendDataQueue& operator=(const SendDataQueue&) = delete;

    // Any thread. Returns the task's number for waitUntilWritten.
    quint64 enqueue(uint8_t commandCode, uint8_t protocolID, const QString& path, const QString& key,
                    QSharedPointer<HIDDevice> device);
    // The same with the payload in memory: nothing is read from or left on the disk. The bytes
    // are shared, not copied.
    quint64 enqueueBytes(uint8_t commandCode, uint8_t protocolID, const QByteArray& payload, const QString& key,
                         QSharedPointer<HIDDevice> device);
    // The same; when the worker is idle, the caller then waits until it has taken the task, at
    // most `limit`. For a frame that should leave at once while the caller has more work of its
    // own: on a busy machine that work would hold the processor the worker needs. When the
    // worker is busy with other frames the call returns at once. True when the worker took the
    // task before the call returned. `written` is the task's call once its frame is out.
    bool enqueueBytesAndHandOver(uint8_t commandCode, uint8_t protocolID, const QByteArray& payload, const QString& key,
                                 QSharedPointer<HIDDevice> device, std::chrono::microseconds limit,
                                 std::function<void()> written = {});
    // Waits until the task of that number, and so every task queued before it, has been written
    // or has failed, at most `limit`. True when it has; false after the limit or once the queue
    // stops. Only for a task that nothing replaces (not a page or key package): the number of a
    // replaced task is passed only by the next one written.
    bool waitUntilWritten(quint64 sequence, std::chrono::milliseconds limit);
    int pendingCount() const;

    // Payload files of these protocols are temporary: deleted once read, replaced or undeliverable.
    static bool isTemporaryPayload(uint8_t protocolId);
    // Reads the whole file into a new buffer the caller frees with delete[]. False, with buffer
    // null and length 0, when the file cannot be opened or read whole.
    static bool GenerateBufferEx(uint8_t** buffer, size_t& length, const QString& path);
    // The whole payload file, with the same checks; false when it cannot be used.
    static bool readPayload(const QString& path, QByteArray* payload);

private:
    // The task's sequence number; `idle` (when given) tells whether the worker was waiting for
    // work with nothing queued.
    quint64 push(Task task, bool* idle = nullptr);
    void processQueue();
    // As HIDDevice::sendDataToDeck: 0 sent, 1 not sent, -1 no open deck.
    int sendToDeck(const Task& task);

    std::deque<Task> m_tasks;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_taken;  // a task was taken, for callers that wait for that
    std::condition_variable m_done;   // a task was written, for callers that wait for that
    quint64 m_lastSequence = 0;
    quint64 m_takenSequence = 0;  // of the last task the worker took
    quint64 m_doneSequence = 0;   // of the last task the worker finished
    int m_handOverWaiters = 0;
    int m_doneWaiters = 0;
    bool m_busy = false;  // the worker is on a task
    bool m_stop = false;
    std::thread m_worker;
};
