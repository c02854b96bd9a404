#pragma once

#include "decktransport.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <QMap>
#include <QStringList>

#include <atomic>
#include <cstring>
#include <utility>
#include <memory>

// What one fake deck link records and plays back; shared between the test and the handle.
struct FakeLinkState
{
    QMutex mutex;
    QWaitCondition readable;
    QList<QByteArray> writes;     // every report passed to write(), report id included
    QList<QByteArray> reads;      // reports to hand to the reader; an empty one means a read error
    int failWriteAt = -1;         // index of the write that fails
    int failWriteResult = -1;     // what that write returns (-1, or a short count)
    unsigned long writeDelayUs = 0;
    bool hasSerial = true;
    QString serial;
    bool closed = false;
    // A link whose waiting reads close() can cut short, as the socket link; hidapi's cannot.
    bool interruptible = true;
    bool interrupted = false;
    std::atomic<int> readCalls{0};
    // While held, write() waits (writers already inside it count in heldWriters) until released.
    bool holdWrites = false;
    int heldWriters = 0;
    QWaitCondition writesReleased;

    void pushRead(const QByteArray& report)
    {
        QMutexLocker lock(&mutex);
        reads << report;
        readable.wakeAll();
    }
    QList<QByteArray> takeWrites()
    {
        QMutexLocker lock(&mutex);
        return std::exchange(writes, {});
    }
    void holdAllWrites()
    {
        QMutexLocker lock(&mutex);
        holdWrites = true;
    }
    void releaseWrites()
    {
        QMutexLocker lock(&mutex);
        holdWrites = false;
        writesReleased.wakeAll();
    }
    int writersHeld()
    {
        QMutexLocker lock(&mutex);
        return heldWriters;
    }
    int writeCount()
    {
        QMutexLocker lock(&mutex);
        return static_cast<int>(writes.size());
    }
};

class FakeLinkHandle : public DeckLinkHandle
{
public:
    explicit FakeLinkHandle(std::shared_ptr<FakeLinkState> state) : m_state(std::move(state)) {}
    ~FakeLinkHandle() override
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->closed = true;
    }

    int write(const uint8_t* data, size_t length, int) override
    {
        if (m_state->writeDelayUs)
            QThread::usleep(m_state->writeDelayUs);
        QMutexLocker lock(&m_state->mutex);
        if (m_state->holdWrites) {
            ++m_state->heldWriters;
            while (m_state->holdWrites)
                m_state->writesReleased.wait(&m_state->mutex);
            --m_state->heldWriters;
        }
        const int index = static_cast<int>(m_state->writes.size());
        m_state->writes << QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        if (index == m_state->failWriteAt)
            return m_state->failWriteResult;
        return static_cast<int>(length);
    }

    int readTimeout(uint8_t* buffer, size_t length, int milliseconds) override
    {
        QMutexLocker lock(&m_state->mutex);
        ++m_state->readCalls;
        if (m_state->reads.isEmpty() && !m_state->interrupted) {
            if (milliseconds < 0)
                m_state->readable.wait(&m_state->mutex);
            else
                m_state->readable.wait(&m_state->mutex, static_cast<unsigned long>(milliseconds));
        }
        if (m_state->reads.isEmpty() || m_state->interrupted)
            return 0;
        const QByteArray report = m_state->reads.takeFirst();
        if (report.isEmpty())
            return -1;
        const size_t size = qMin(length, static_cast<size_t>(report.size()));
        std::memcpy(buffer, report.constData(), size);
        return static_cast<int>(size);
    }

    bool serialNumber(QString* serial) override
    {
        *serial = m_state->serial;
        return m_state->hasSerial;
    }
    bool setNonBlocking(bool) override { return true; }
    QString errorText() const override { return QStringLiteral("fake error"); }
    bool interruptReads() override
    {
        QMutexLocker lock(&m_state->mutex);
        if (!m_state->interruptible)
            return false;
        m_state->interrupted = true;
        m_state->readable.wakeAll();
        return true;
    }
    bool readsInterruptible() const override
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->interruptible;
    }

private:
    std::shared_ptr<FakeLinkState> m_state;
};

// Enumerates the entries the test sets and opens the paths that have a link state.
class FakeDeckTransport : public DeckTransport
{
public:
    QList<DeckTransportEntry> entries;
    QMap<QString, std::shared_ptr<FakeLinkState>> links; // path -> link; a missing path fails to open
    QStringList opened;                                   // paths in the order open() was asked
    int initCount = 0;
    int exitCount = 0;

    std::shared_ptr<FakeLinkState> addDeck(const QString& path, const QString& serial, int interfaceNumber = 0)
    {
        DeckTransportEntry entry;
        entry.path = path;
        entry.serialNumber = serial;
        entry.vendorId = 0x2207;
        entry.productId = 0x0019;
        entry.interfaceNumber = interfaceNumber;
        entries << entry;
        auto state = std::make_shared<FakeLinkState>();
        state->serial = serial;
        links.insert(path, state);
        return state;
    }

    bool init() override
    {
        ++initCount;
        return true;
    }
    void exit() override { ++exitCount; }
    QList<DeckTransportEntry> enumerate(uint16_t, uint16_t) override { return entries; }
    std::unique_ptr<DeckLinkHandle> open(const QString& path) override
    {
        opened << path;
        const auto state = links.value(path);
        if (!state)
            return nullptr;
        {
            QMutexLocker lock(&state->mutex);
            state->closed = false;
        }
        return std::make_unique<FakeLinkHandle>(state);
    }
    bool handlesPath(const QString&) const override { return true; }
};
