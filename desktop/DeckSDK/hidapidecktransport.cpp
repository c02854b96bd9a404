#include "hidapidecktransport.h"

#include "boundedwriter.h"
#include "decksdklog.h"
#include "hidapiguard.h"

#include <hidapi.h>

#include <mutex>
#include <optional>

// Calls that reach hidapi's process-wide state (hid_init, hid_exit, hid_enumerate, hid_open_path,
// hid_close) hold the process-wide hidapi lock; reads and writes on an open device touch only that
// device's state and may block for seconds, so they run without it.
namespace {

QString fromWide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

class HidapiLinkHandle : public DeckLinkHandle
{
public:
    explicit HidapiLinkHandle(hid_device* device)
        : m_device(device)
        , m_writer(std::in_place, [this](const uint8_t* data, size_t length) { return writeNow(data, length); })
    {
    }
    ~HidapiLinkHandle() override
    {
        m_writer.reset(); // waits for a write still in progress
        HidapiLock lock;
        hid_close(m_device);
    }

    // hidapi has no timed write, and hid_write blocks until the deck takes the report (on Linux
    // up to the USB stack's five seconds), so the write runs on a thread of its own.
    int write(const uint8_t* data, size_t length, int milliseconds) override
    {
        const std::optional<int> result = m_writer->write(data, length, milliseconds);
        if (result)
            return *result;
        const QString error = QStringLiteral("the deck took no report within %1 ms").arg(milliseconds);
        qCWarning(lcDeckSdk) << "Write to deck timed out:" << error;
        setError(error);
        return -1;
    }

    int readTimeout(uint8_t* buffer, size_t length, int milliseconds) override
    {
        const int result = hid_read_timeout(m_device, buffer, length, milliseconds);
        if (result < 0)
            setError(fromWide(hid_error(m_device)));
        return result;
    }

    bool serialNumber(QString* serial) override
    {
        wchar_t buffer[256] = {};
        if (hid_get_serial_number_string(m_device, buffer, 256) != 0)
            return false;
        buffer[255] = L'\0';
        *serial = QString::fromWCharArray(buffer);
        return !serial->isEmpty();
    }

    bool setNonBlocking(bool nonBlocking) override { return hid_set_nonblocking(m_device, nonBlocking ? 1 : 0) == 0; }

    // The error of the last failed read or write, taken when it failed: hidapi keeps one error
    // text per device, which the other thread may replace at any time.
    QString errorText() const override
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        return m_error;
    }

private:
    int writeNow(const uint8_t* data, size_t length)
    {
        const int result = hid_write(m_device, data, length);
        if (result < 0)
            setError(fromWide(hid_error(m_device)));
        return result;
    }

    void setError(const QString& error)
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_error = error;
    }

    hid_device* m_device;
    mutable std::mutex m_errorMutex;
    QString m_error;
    std::optional<BoundedWriter> m_writer;
};

}

HidapiDeckTransport::~HidapiDeckTransport()
{
    exit();
}

bool HidapiDeckTransport::init()
{
    HidapiLock lock;
    if (m_initialised)
        return true;
    if (tavelo_hidapi_acquire() != 0) {
        qCWarning(lcDeckSdk) << "hid_init failed:" << fromWide(hid_error(nullptr));
        return false;
    }
    m_initialised = true;
    return true;
}

void HidapiDeckTransport::exit()
{
    HidapiLock lock;
    if (!m_initialised)
        return;
    m_initialised = false;
    tavelo_hidapi_release();
}

QList<DeckTransportEntry> HidapiDeckTransport::enumerate(uint16_t vendorId, uint16_t productId)
{
    QList<DeckTransportEntry> entries;
    HidapiLock lock;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (hid_device_info* info = list; info; info = info->next) {
        DeckTransportEntry entry;
        entry.path = QString::fromUtf8(info->path ? info->path : "");
        entry.serialNumber = fromWide(info->serial_number);
        entry.vendorId = info->vendor_id;
        entry.productId = info->product_id;
        entry.interfaceNumber = info->interface_number;
        entries << entry;
    }
    hid_free_enumeration(list);
    return entries;
}

std::unique_ptr<DeckLinkHandle> HidapiDeckTransport::open(const QString& path)
{
    hid_device* device = nullptr;
    {
        HidapiLock lock;
        device = hid_open_path(path.toUtf8().constData());
    }
    if (!device)
        return nullptr;
    return std::make_unique<HidapiLinkHandle>(device);
}

bool HidapiDeckTransport::handlesPath(const QString& path) const
{
    return !path.endsWith(QStringLiteral(".sock"));
}
