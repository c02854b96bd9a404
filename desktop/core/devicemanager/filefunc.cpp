#include "filefunc.h"

#include "devicemanagerlog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <pendingwrites.h>
#include <threadname.h>

namespace FileFunc {

namespace {

bool commitFile(const QString& path, const QByteArray& bytes);

// How many LaterWritesHeld live on this thread, and whether a write waits for the last to go.
thread_local int t_heldDepth = 0;
thread_local bool t_wakeHeld = false;

// One thread that writes the files handed to writeFileLater, started with the first of them.
// It sleeps while nothing waits.
class LaterWriter
{
public:
    static LaterWriter& instance()
    {
        static LaterWriter writer;
        return writer;
    }
    // The writer when a write was ever handed to it; nothing is started for a caller that
    // only wants to know.
    static LaterWriter* existing() { return s_started.load() ? &instance() : nullptr; }

    ~LaterWriter()
    {
        s_started = false; // writes made later still go to the disk, by their caller
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void enqueue(const QString& path, const QJsonObject& object)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished += dropWaiting(path);
            m_waiting.push_back({path, object});
            ++m_queued;
            if (!m_thread.joinable()) {
                m_thread = std::thread([this] {
                    nameCurrentThread("FileWriter");
                    run();
                });
                s_started = true;
            }
        }
        if (t_heldDepth > 0)
            t_wakeHeld = true;
        else
            m_wake.notify_all();
    }

    void wake() { m_wake.notify_all(); }

    void flush()
    {
        // A write held back by this thread must not be waited for without the writer awake.
        m_wake.notify_all();
        std::unique_lock<std::mutex> lock(m_mutex);
        const quint64 target = m_queued;
        m_done.wait(lock, [&] { return m_finished >= target || !m_thread.joinable(); });
    }

    // A write made now by the caller's own thread: nothing waiting for the path may land on it
    // later, and one in progress ends first.
    template<typename Write>
    bool writeNow(const QString& path, Write write)
    {
        std::lock_guard<std::mutex> disk(m_diskMutex);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished += dropWaiting(path);
        }
        m_done.notify_all();
        return write();
    }

private:
    struct Job
    {
        QString path;
        QJsonObject object;
    };

    // Under m_mutex; how many waiting writes of the path were dropped.
    quint64 dropWaiting(const QString& path)
    {
        quint64 dropped = 0;
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            if (it->path == path) {
                it = m_waiting.erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
        return dropped;
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
            if (m_waiting.empty())
                return; // stopping with nothing left
            lock.unlock();
            {
                std::lock_guard<std::mutex> disk(m_diskMutex);
                Job job;
                {
                    std::lock_guard<std::mutex> again(m_mutex);
                    // A write of the caller's own may have taken the job while the disk was busy.
                    if (!m_waiting.empty()) {
                        job = std::move(m_waiting.front());
                        m_waiting.erase(m_waiting.begin());
                    }
                }
                if (!job.path.isEmpty()) {
                    commitFile(job.path, QJsonDocument(job.object).toJson(QJsonDocument::Compact));
                    std::lock_guard<std::mutex> again(m_mutex);
                    ++m_finished;
                }
            }
            m_done.notify_all();
            lock.lock();
        }
    }

    static inline std::atomic<bool> s_started{false};
    std::mutex m_diskMutex; // held while a file is written; taken before m_mutex
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<Job> m_waiting;
    quint64 m_queued = 0;
    quint64 m_finished = 0; // written, failed or superseded
    bool m_stop = false;
    std::thread m_thread;
    // However the program ends, what waits here is written: an end at once runs no destructor.
    // Last, so that it goes first.
    PendingWrites::Registration m_atEnd{PendingWrites::Stage::Queues, [this] { flush(); }};
};

} // namespace

bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (LaterWriter* writer = LaterWriter::existing())
        return writer->writeNow(path, [&] { return commitFile(path, bytes); });
    return commitFile(path, bytes);
}

void writeFileLater(const QString& path, const QJsonObject& object)
{
    LaterWriter::instance().enqueue(path, object);
}

LaterWritesHeld::LaterWritesHeld()
{
    ++t_heldDepth;
}

LaterWritesHeld::~LaterWritesHeld()
{
    if (--t_heldDepth > 0 || !t_wakeHeld)
        return;
    t_wakeHeld = false;
    if (LaterWriter* writer = LaterWriter::existing())
        writer->wake();
}

void flushLaterWrites()
{
    if (LaterWriter* writer = LaterWriter::existing())
        writer->flush();
}

namespace {

bool commitFile(const QString& path, const QByteArray& bytes)
{
    static const QString where = QStringLiteral("writeFile");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcDeviceManager).noquote()
            << QStringLiteral("[%1]: failed to open file for writing. [File Path]: %2").arg(where, path);
        return false;
    }
    // A short write (a full disk, a file size limit) can go unreported until the buffer is
    // flushed, and then only as a smaller file: check the size before the file replaces the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        file.cancelWriting();
        qCWarning(lcDeviceManager).noquote()
            << QStringLiteral("[%1]: failed to write data. [File Path]: %2").arg(where, path);
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcDeviceManager).noquote()
            << QStringLiteral("[%1]: failed to commit changes. [File Path]: %2").arg(where, path);
        return false;
    }
    return true;
}

} // namespace

bool writeFile(const QString& path, const QJsonObject& object)
{
    return writeFile(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString copyStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString keepStampedCopy(const QString& path, const QString& stamp)
{
    QString candidate = path + QStringLiteral(".backup_") + stamp;
    for (int i = 1; i <= 100 && QFileInfo::exists(candidate); ++i)
        candidate = path + QStringLiteral(".backup_%1_%2").arg(stamp).arg(i);
    if (QFileInfo::exists(candidate)) {
        qCWarning(lcDeviceManager).noquote() << "[keepStampedCopy]: too many copies already beside" << path;
        return QString();
    }
    if (!QFile::copy(path, candidate)) {
        qCWarning(lcDeviceManager).noquote() << "[keepStampedCopy]: failed to copy" << path << "to" << candidate;
        return QString();
    }
    return candidate;
}

} // namespace FileFunc
