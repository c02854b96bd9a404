#include "senddataqueue.h"

#include "deviceiolog.h"

#include <deckframecodec.h>

#include <QFile>

#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <threadname.h>

SendDataQueue::SendDataQueue()
{
    m_worker = std::thread([this] {
        nameCurrentThread("DeckSend");
        processQueue();
    });
}

SendDataQueue::~SendDataQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_taken.notify_all();
    m_done.notify_all();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_tasks.empty())
            qCDebug(lcDeviceIo) << "SendDataQueue: discarding" << m_tasks.size() << "waiting tasks";
        m_tasks.clear();
    }
    if (m_worker.joinable())
        m_worker.join();
}

bool SendDataQueue::isTemporaryPayload(uint8_t protocolId)
{
    return protocolId == DeckProtocol::PagePackage || protocolId == DeckProtocol::KeyPackage
        || protocolId == DeckProtocol::RUNRESULT;
}

quint64 SendDataQueue::enqueue(uint8_t commandCode, uint8_t protocolID, const QString& path, const QString& key,
                               QSharedPointer<HIDDevice> device)
{
    return push(Task{commandCode, protocolID, path, QByteArray(), key, std::move(device)});
}

quint64 SendDataQueue::enqueueBytes(uint8_t commandCode, uint8_t protocolID, const QByteArray& payload,
                                    const QString& key, QSharedPointer<HIDDevice> device)
{
    return push(Task{commandCode, protocolID, QString(), payload, key, std::move(device)});
}

bool SendDataQueue::waitUntilWritten(quint64 sequence, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_doneWaiters;
    // Tasks are written in the order of their numbers.
    const bool done = m_done.wait_for(lock, limit, [this, sequence] { return m_doneSequence >= sequence || m_stop; });
    --m_doneWaiters;
    return done && m_doneSequence >= sequence;
}

bool SendDataQueue::enqueueBytesAndHandOver(uint8_t commandCode, uint8_t protocolID, const QByteArray& payload,
                                            const QString& key, QSharedPointer<HIDDevice> device,
                                            std::chrono::microseconds limit, std::function<void()> written)
{
    bool idle = false;
    Task task{commandCode, protocolID, QString(), payload, key, std::move(device)};
    task.written = std::move(written);
    const quint64 sequence = push(std::move(task), &idle);
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto taken = [this, sequence] { return m_takenSequence >= sequence || m_stop; };
    if (!idle || taken())
        return m_takenSequence >= sequence;
    ++m_handOverWaiters;
    m_taken.wait_for(lock, limit, taken);
    --m_handOverWaiters;
    return m_takenSequence >= sequence;
}

quint64 SendDataQueue::push(Task task, bool* idle)
{
    QStringList obsoleteFiles;
    quint64 sequence = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (idle)
            *idle = !m_busy && m_tasks.empty();
        sequence = ++m_lastSequence;
        task.sequence = sequence;
        const auto replaced = [&task](const Task& waiting) {
            // Decks are told apart by object: a deck that came back is a new object, and what
            // waits for the old one is not the new one's business.
            if (waiting.device != task.device)
                return false;
            if (task.protocolId == DeckProtocol::PagePackage)
                return waiting.protocolId == DeckProtocol::PagePackage || waiting.protocolId == DeckProtocol::KeyPackage;
            if (task.protocolId == DeckProtocol::KeyPackage)
                return waiting.protocolId == DeckProtocol::KeyPackage && waiting.key == task.key;
            return false;
        };
        for (auto it = m_tasks.begin(); it != m_tasks.end();) {
            if (replaced(*it)) {
                if (!it->path.isEmpty() && it->path != task.path)
                    obsoleteFiles << it->path;
                it = m_tasks.erase(it);
            } else {
                ++it;
            }
        }
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
    for (const QString& file : std::as_const(obsoleteFiles)) {
        if (QFile::exists(file) && !QFile::remove(file))
            qCWarning(lcDeviceIo) << "SendDataQueue: cannot delete replaced package" << file;
    }
    return sequence;
}

int SendDataQueue::pendingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_tasks.size());
}

void SendDataQueue::processQueue()
{
    quint64 finished = 0;
    for (;;) {
        Task task;
        size_t waiting = 0;
        bool stopping = false;
        bool waited = false;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_busy = false;
            if (finished != 0) {
                m_doneSequence = finished;
                if (m_doneWaiters > 0)
                    m_done.notify_all();
            }
            if (m_stop && m_tasks.empty())
                return;
            // Sleeps until a task or the stop comes: an empty queue never wakes the worker.
            m_wake.wait(lock, [this] { return !m_tasks.empty() || m_stop; });
            if (m_tasks.empty()) {
                if (m_stop)
                    return;
                continue;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
            waiting = m_tasks.size();
            stopping = m_stop;
            m_busy = true;
            m_takenSequence = task.sequence;
            waited = m_handOverWaiters > 0;
        }
        if (waited)
            m_taken.notify_all();
        const int result = sendToDeck(task);
        // Written once the frame is out: nothing is formatted between taking a task and its
        // first report.
        qCDebug(lcDeviceIo) << "SendDataQueue: protocolID:" << task.protocolId << "command:" << task.commandCode
                            << "result:" << result << "waiting:" << waiting << "stop:" << stopping
                            << "device:" << static_cast<const void*>(task.device.data()) << "path:" << task.path;
        if (task.written)
            task.written();
        finished = task.sequence;
    }
}

bool SendDataQueue::readPayload(const QString& path, QByteArray* payload)
{
    payload->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDeviceIo) << "Cannot open payload file" << path << file.errorString();
        return false;
    }
    const qint64 size = file.size();
    if (size < 0 || quint64(size) > DeckFrameCodec::MaxFrameLength) {
        qCWarning(lcDeviceIo) << "Payload file" << path << "has an unusable size" << size;
        return false;
    }
    QByteArray bytes;
    bytes.resize(qsizetype(size));
    if (bytes.size() != size) {
        qCWarning(lcDeviceIo) << "No memory for payload file" << path << "of" << size << "bytes";
        return false;
    }
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(bytes.data() + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    // A file that shrank or failed part-way would go out as a truncated package.
    if (done != size || !file.atEnd()) {
        qCWarning(lcDeviceIo) << "Payload file" << path << "could not be read whole:" << done << "of" << size
                              << "bytes" << file.errorString();
        return false;
    }
    *payload = std::move(bytes);
    return true;
}

bool SendDataQueue::GenerateBufferEx(uint8_t** buffer, size_t& length, const QString& path)
{
    *buffer = nullptr;
    length = 0;
    QByteArray payload;
    if (!readPayload(path, &payload))
        return false;
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size_t(payload.size()) + 1]);
    if (!bytes) {
        qCWarning(lcDeviceIo) << "No memory for payload file" << path << "of" << payload.size() << "bytes";
        return false;
    }
    std::memcpy(bytes.get(), payload.constData(), size_t(payload.size()));
    *buffer = bytes.release();
    length = size_t(payload.size());
    return true;
}

int SendDataQueue::sendToDeck(const Task& task)
{
    const bool temporary = isTemporaryPayload(task.protocolId) && !task.path.isEmpty();
    const auto dropFile = [&task, temporary] {
        if (temporary && QFile::exists(task.path) && !QFile::remove(task.path))
            qCWarning(lcDeviceIo) << "Cannot delete sent package" << task.path;
    };
    if (!task.device || !task.device->getRunningState()) {
        dropFile();
        return -1;
    }
    // Read once into the buffer the frame is sent from.
    QByteArray payload = task.payload;
    if (!task.path.isEmpty()) {
        const bool read = readPayload(task.path, &payload);
        dropFile();
        if (!read) {
            // An empty frame would tell the deck to unpack nothing; better to send nothing.
            qCWarning(lcDeviceIo) << "Task dropped: payload file unreadable, protocolID:" << task.protocolId
                                  << "path:" << task.path;
            return 1;
        }
    }
    if (quint64(payload.size()) > DeckFrameCodec::MaxFrameLength) {
        qCWarning(lcDeviceIo) << "Task dropped: payload of" << payload.size() << "bytes too long, protocolID:"
                              << task.protocolId;
        return 1;
    }
    return task.device->sendDataToDeck(task.commandCode, task.protocolId, payload);
}
