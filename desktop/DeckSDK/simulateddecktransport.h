#pragma once

#include "decktransport.h"

// Decks reached through AF_UNIX SOCK_SEQPACKET sockets: every NAME.sock in the folder is one
// deck on interface 0 with serial number NAME. One datagram carries one 1024-byte report: to the
// deck the report without its report-id byte, from the deck the whole frame report.
class SimulatedDeckTransport : public DeckTransport
{
public:
    static constexpr const char* FolderVariable = "TAVELODECK_SIMULATED_DECKS";
    static constexpr uint16_t DeckVendorId = 0x2207;
    static constexpr uint16_t DeckProductId = 0x0019;

    explicit SimulatedDeckTransport(const QString& folder);

    QString folder() const { return m_folder; }

    bool init() override { return true; }
    void exit() override {}
    // Lists the sockets only when asked for the deck's ids (or for any device with 0, 0).
    QList<DeckTransportEntry> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<DeckLinkHandle> open(const QString& path) override;
    // Paths of sockets directly inside the folder.
    bool handlesPath(const QString& path) const override;

private:
    QString m_folder;
};
