#include "fuzzsupport.h"

#include <protocolclient.h>

// Whatever a desk clock (or whoever answers in its place) sends back is read without harm.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        FuzzSupport::init(FuzzSupport::App::Core);
        return true;
    }();
    Q_UNUSED(ready);
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const ProtocolClient::ApiResponse response = ProtocolClient::parseResponse(body);
    if (body.isEmpty() && response.message.isEmpty())
        abort();
    return 0;
}
