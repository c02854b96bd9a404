#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Settings of the daily log files.
struct XlogConfig
{
    QString logDir;
    QString namePrefix;
    QString pubKey;        // only a key of 128 hexadecimal digits would switch encryption on
    QString cacheDir;
    int compressLevel = 6; // zlib level
    int maxAgeDays = 10;   // older ".xlog" files in the folder are deleted when the writer opens
    // Plain bytes one day's file takes; past it the day's further records are dropped after one
    // warning record, so a flood of messages cannot fill the disk.
    qint64 maxBytesPerDay = qint64(64) << 20;
};

// Asynchronous writer of the daily "<prefix>_yyyyMMdd.xlog" files. Records are buffered in memory
// and mirrored into the memory-mapped "<prefix>.mmap3" file in the same folder, so records of a
// run that crashed before the next write are recovered when the writer opens again. The writer's
// own thread appends them as zlib-compressed blocks to the day's file:
// every block is "TVX1", the compressed length and the plain length (32-bit big-endian), then the
// compressed bytes. XlogReader reads them back.
class XlogWriter
{
public:
    XlogWriter() = default;
    ~XlogWriter();
    XlogWriter(const XlogWriter &) = delete;
    XlogWriter &operator=(const XlogWriter &) = delete;

    bool open(const XlogConfig &config);
    bool isOpen() const;

    // Safe from any thread; the text is one complete record (line end included).
    void append(const QByteArray &record);
    // Writes everything buffered; with synchronous set, returns only when it is on disk.
    void flush(bool synchronous);
    void close();

    QString fileNameFor(const QDate &date) const;
    QString currentFilePath() const;

    static bool isEncryptionKey(const QString &pubKey);

private:
    void run();
    bool writeBlock(const QByteArray &plain);
    void removeOldFiles() const;
    void openBuffer();
    void mirror(const QByteArray &record);
    void clearBuffer();
    bool admit(const QByteArray &record);
    qint64 plainBytesOf(const QString &path) const;

    XlogConfig m_config;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_flushed;
    std::thread m_thread;
    QByteArray m_pending;
    quint64 m_appendedSeq = 0;
    quint64 m_writtenSeq = 0;
    bool m_flushRequested = false;
    bool m_stop = false;
    bool m_open = false;
    QFile m_bufferFile;
    uchar *m_buffer = nullptr;
    bool m_bufferOverflow = false;
    qint64 m_daySecond = -1; // the second in which the day was last checked
    QDate m_day;
    qint64 m_dayBytes = 0;
    bool m_dayCapReached = false;
};
