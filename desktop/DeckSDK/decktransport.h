#pragma once

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

// One HID interface found by an enumeration.
struct DeckTransportEntry
{
    QString path;
    QString serialNumber; // empty when the device reports none
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;
};

// An open link to one deck, with hidapi's calling conventions: a written report starts with its
// report id and the result counts it; reads return 0 on time-out and a negative value on failure.
class DeckLinkHandle
{
public:
    virtual ~DeckLinkHandle() = default;
    // Fails (negative) when the deck has not taken the report within `milliseconds`.
    virtual int write(const uint8_t* data, size_t length, int milliseconds) = 0;
    // A negative time-out waits until a report comes, the link fails or the reads are interrupted.
    virtual int readTimeout(uint8_t* buffer, size_t length, int milliseconds) = 0;
    // Makes a read waiting on another thread return 0 at once, and every read after it. False
    // when the link cannot: its reader then notices a close only when its read times out.
    virtual bool interruptReads() { return false; }
    virtual bool readsInterruptible() const { return false; }
    // False when the device gives no serial number.
    virtual bool serialNumber(QString* serial) = 0;
    virtual bool setNonBlocking(bool nonBlocking) = 0;
    virtual QString errorText() const = 0;
};

// Finds and opens decks. Implementations must allow enumerate and open from one thread while
// handles they gave out are used from others.
class DeckTransport
{
public:
    virtual ~DeckTransport() = default;
    virtual bool init() = 0;
    virtual void exit() = 0;
    virtual QList<DeckTransportEntry> enumerate(uint16_t vendorId, uint16_t productId) = 0;
    virtual std::unique_ptr<DeckLinkHandle> open(const QString& path) = 0;
    // Whether `path` is one of this transport's paths.
    virtual bool handlesPath(const QString& path) const = 0;

    // hidapi, plus the simulated decks of the folder named by TAVELODECK_SIMULATED_DECKS when
    // that variable is set.
    static std::shared_ptr<DeckTransport> createDefault();
};

// Consults several transports: enumerations are joined in order, and a path is opened by the
// first transport that claims it.
class CompositeDeckTransport : public DeckTransport
{
public:
    explicit CompositeDeckTransport(QList<std::shared_ptr<DeckTransport>> transports);

    bool init() override;
    void exit() override;
    QList<DeckTransportEntry> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<DeckLinkHandle> open(const QString& path) override;
    bool handlesPath(const QString& path) const override;

private:
    QList<std::shared_ptr<DeckTransport>> m_transports;
};
