#include "xlogwriter.h"

#include "logredaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <zlib.h>

#include <threadname.h>

#include <chrono>
#include <cstring>

namespace {
constexpr int kFlushBytes = 16 * 1024;
constexpr auto kFlushInterval = std::chrono::milliseconds(1000);
constexpr qint64 kBufferSize = 150 * 1024; // 4-byte length, then the records not yet written

// Whether a record of the application's log begins at at: "[I][2026-01-02 03:04:05.678][".
bool isRecordStart(const QByteArray &records, qsizetype at)
{
    static const QByteArray shape = "[x][dddd-dd-dd dd:dd:dd.ddd][";
    if (records.size() - at < shape.size())
        return false;
    for (qsizetype i = 0; i < shape.size(); ++i) {
        const char c = records.at(at + i);
        const char want = shape.at(i);
        if (want == 'x' ? !(c >= 'A' && c <= 'Z') : want == 'd' ? !(c >= '0' && c <= '9') : c != want)
            return false;
    }
    return true;
}

// The end of the record at from: before the next line that begins a record. Text that is no
// record of that form (an older version's, or a test's) goes line by line.
qsizetype recordEnd(const QByteArray &records, qsizetype from)
{
    const bool record = isRecordStart(records, from);
    for (qsizetype end = records.indexOf('\n', from); end >= 0; end = records.indexOf('\n', end + 1)) {
        if (!record || end + 1 == records.size() || isRecordStart(records, end + 1))
            return end + 1;
    }
    return records.size();
}
}

XlogWriter::~XlogWriter()
{
    close();
}

bool XlogWriter::isEncryptionKey(const QString &pubKey)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{128}$"));
    return hex.match(pubKey).hasMatch();
}

QString XlogWriter::fileNameFor(const QDate &date) const
{
    return m_config.namePrefix + QLatin1Char('_') + date.toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral(".xlog");
}

QString XlogWriter::currentFilePath() const
{
    return QDir(m_config.logDir).filePath(fileNameFor(QDate::currentDate()));
}

bool XlogWriter::open(const XlogConfig &config)
{
    close();
    if (config.logDir.isEmpty() || config.namePrefix.isEmpty())
        return false;
    if (!QDir().mkpath(config.logDir))
        return false;
    m_config = config;
    removeOldFiles();
    openBuffer();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A restart on the same day continues the day's count.
        m_day = QDate::currentDate();
        m_daySecond = QDateTime::currentSecsSinceEpoch();
        m_dayBytes = plainBytesOf(currentFilePath());
        m_dayCapReached = false;
        m_stop = false;
        m_open = true;
        m_pending.clear();
        m_appendedSeq = m_writtenSeq = 0;
    }
    m_thread = std::thread([this] {
        nameCurrentThread("LogWriter");
        run();
    });
    return true;
}

bool XlogWriter::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open;
}

void XlogWriter::removeOldFiles() const
{
    const QDateTime limit = QDateTime::currentDateTime().addDays(-m_config.maxAgeDays);
    const QFileInfoList files = QDir(m_config.logDir).entryInfoList({QStringLiteral("*.xlog")}, QDir::Files);
    for (const QFileInfo &info : files) {
        if (info.lastModified() < limit)
            QFile::remove(info.absoluteFilePath());
    }
}

qint64 XlogWriter::plainBytesOf(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    char header[12];
    while (file.read(header, 12) == 12 && std::memcmp(header, "TVX1", 4) == 0) {
        total += qFromBigEndian<quint32>(header + 8);
        if (!file.seek(file.pos() + qFromBigEndian<quint32>(header + 4)))
            break;
    }
    return total;
}

// Under the lock: whether the record fits in the day's allowance. The first record refused on a
// day is replaced by one warning record.
bool XlogWriter::admit(const QByteArray &record)
{
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != m_daySecond) {
        m_daySecond = second;
        const QDate today = QDate::currentDate();
        if (today != m_day) {
            m_day = today;
            m_dayBytes = 0;
            m_dayCapReached = false;
        }
    }
    if (m_dayCapReached)
        return false;
    if (m_dayBytes + record.size() <= m_config.maxBytesPerDay) {
        m_dayBytes += record.size();
        return true;
    }
    m_dayCapReached = true;
    const QByteArray warning = "[W]["
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1()
        + "][log][xlogwriter] The log of " + m_day.toString(Qt::ISODate).toLatin1() + " reached "
        + QByteArray::number(m_config.maxBytesPerDay) + " bytes; further messages of the day are dropped\n";
    m_pending.append(warning);
    mirror(warning);
    ++m_appendedSeq;
    m_wake.notify_one();
    return false;
}

void XlogWriter::append(const QByteArray &record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open || !admit(record))
        return;
    const bool first = m_pending.isEmpty();
    m_pending.append(record);
    mirror(record);
    ++m_appendedSeq;
    if (first || m_pending.size() >= kFlushBytes)
        m_wake.notify_one();
}

void XlogWriter::flush(bool synchronous)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_open)
        return;
    m_flushRequested = true;
    m_wake.notify_one();
    if (synchronous) {
        const quint64 target = m_appendedSeq;
        m_flushed.wait(lock, [&] { return m_writtenSeq >= target || !m_open; });
    }
}

void XlogWriter::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_open)
            return;
        m_stop = true;
        m_wake.notify_one();
    }
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = false;
    if (m_buffer) {
        m_bufferFile.unmap(m_buffer);
        m_buffer = nullptr;
    }
    m_bufferFile.close();
    m_flushed.notify_all();
}

void XlogWriter::openBuffer()
{
    m_bufferFile.setFileName(QDir(m_config.logDir).filePath(m_config.namePrefix + QStringLiteral(".mmap3")));
    if (!m_bufferFile.open(QIODevice::ReadWrite))
        return;
    if (m_bufferFile.size() != kBufferSize && !m_bufferFile.resize(kBufferSize))
        return;
    m_buffer = m_bufferFile.map(0, kBufferSize);
    if (!m_buffer)
        return;
    // Records a crashed run left behind go into the day's file first, through the mask as every
    // line is: the run may have been of an older version that wrote them unmasked.
    const quint32 used = qFromBigEndian<quint32>(m_buffer);
    if (used > 0 && used <= kBufferSize - 4) {
        const QByteArray records(reinterpret_cast<const char *>(m_buffer) + 4, int(used));
        QByteArray masked;
        masked.reserve(records.size());
        // Record by record, as the live path masked each message whole: a message's lines (a
        // JSON key and its value on the next) are masked together.
        for (qsizetype from = 0; from < records.size();) {
            const qsizetype next = recordEnd(records, from);
            masked += LogRedaction::redactLine(records.mid(from, next - from));
            from = next;
        }
        writeBlock(masked);
    }
    qToBigEndian<quint32>(0, m_buffer);
    m_bufferOverflow = false;
}

void XlogWriter::mirror(const QByteArray &record)
{
    if (!m_buffer || m_bufferOverflow)
        return;
    const quint32 used = qFromBigEndian<quint32>(m_buffer);
    if (4 + qint64(used) + record.size() > kBufferSize) {
        m_bufferOverflow = true; // the writer empties it with its next block
        m_wake.notify_one();
        return;
    }
    std::memcpy(m_buffer + 4 + used, record.constData(), size_t(record.size()));
    qToBigEndian<quint32>(used + quint32(record.size()), m_buffer);
}

void XlogWriter::clearBuffer()
{
    // Called under the lock once the pending records are on disk: what remains buffered is
    // exactly m_pending (records appended while the block was written).
    if (!m_buffer)
        return;
    m_bufferOverflow = false;
    qToBigEndian<quint32>(0, m_buffer);
    const QByteArray rest = m_pending;
    if (!rest.isEmpty())
        mirror(rest);
}

void XlogWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const auto due = [&] {
            return m_stop || m_flushRequested || m_bufferOverflow || m_pending.size() >= kFlushBytes;
        };
        // With nothing to write the writer sleeps until a record comes; the records of the
        // interval after it then go into the same block.
        m_wake.wait(lock, [&] { return due() || !m_pending.isEmpty(); });
        m_wake.wait_for(lock, kFlushInterval, due);
        const QByteArray plain = m_pending;
        const quint64 seq = m_appendedSeq;
        const bool stop = m_stop;
        m_pending.clear();
        m_flushRequested = false;
        if (!plain.isEmpty()) {
            lock.unlock();
            writeBlock(plain);
            lock.lock();
            clearBuffer();
        }
        m_writtenSeq = seq;
        m_flushed.notify_all();
        if (stop)
            return;
    }
}

bool XlogWriter::writeBlock(const QByteArray &plain)
{
    uLongf packedSize = compressBound(uLong(plain.size()));
    QByteArray packed(int(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef *>(plain.constData()), uLong(plain.size()),
                  m_config.compressLevel) != Z_OK)
        return false;
    packed.truncate(int(packedSize));

    QByteArray header("TVX1");
    char sizes[8];
    qToBigEndian<quint32>(quint32(packed.size()), sizes);
    qToBigEndian<quint32>(quint32(plain.size()), sizes + 4);
    header.append(sizes, 8);

    QFile file(currentFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(header + packed) == header.size() + packed.size();
}
