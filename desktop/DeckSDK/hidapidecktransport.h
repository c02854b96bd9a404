#pragma once

#include "decktransport.h"

// USB decks through hidapi. hid_init/hid_exit are counted across all instances, so one user
// shutting down does not pull hidapi from under another.
class HidapiDeckTransport : public DeckTransport
{
public:
    HidapiDeckTransport() = default;
    ~HidapiDeckTransport() override;

    bool init() override;
    void exit() override;
    QList<DeckTransportEntry> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<DeckLinkHandle> open(const QString& path) override;
    // Every path except the simulated decks' sockets.
    bool handlesPath(const QString& path) const override;

private:
    bool m_initialised = false;
};
