#include "decktransport.h"

#include "hidapidecktransport.h"
#include "simulateddecktransport.h"

#include <QtGlobal>

std::shared_ptr<DeckTransport> DeckTransport::createDefault()
{
    QList<std::shared_ptr<DeckTransport>> transports;
    transports << std::make_shared<HidapiDeckTransport>();
    const QString folder = qEnvironmentVariable(SimulatedDeckTransport::FolderVariable);
    if (!folder.isEmpty())
        transports << std::make_shared<SimulatedDeckTransport>(folder);
    return std::make_shared<CompositeDeckTransport>(transports);
}

CompositeDeckTransport::CompositeDeckTransport(QList<std::shared_ptr<DeckTransport>> transports)
    : m_transports(std::move(transports))
{
}

bool CompositeDeckTransport::init()
{
    bool ok = true;
    for (const auto& transport : m_transports)
        ok = transport->init() && ok;
    return ok;
}

void CompositeDeckTransport::exit()
{
    for (const auto& transport : m_transports)
        transport->exit();
}

QList<DeckTransportEntry> CompositeDeckTransport::enumerate(uint16_t vendorId, uint16_t productId)
{
    QList<DeckTransportEntry> entries;
    for (const auto& transport : m_transports)
        entries += transport->enumerate(vendorId, productId);
    return entries;
}

std::unique_ptr<DeckLinkHandle> CompositeDeckTransport::open(const QString& path)
{
    for (const auto& transport : m_transports) {
        if (transport->handlesPath(path))
            return transport->open(path);
    }
    return nullptr;
}

bool CompositeDeckTransport::handlesPath(const QString& path) const
{
    for (const auto& transport : m_transports) {
        if (transport->handlesPath(path))
            return true;
    }
    return false;
}
