#pragma once

#include <QList>
#include <QSslCertificate>

// The authorities every https connection of the door trusts, read once per process into one
// store that all connections share, whatever thread they run on: the system's (which Qt's
// default configuration may leave out until a handshake of its own asks for them) and those of
// Qt's default configuration (a test's loopback authority is added there). The system's are read
// on a worker thread ahead of the first connection; a change of the default configuration's list
// makes a new store for the connections that follow.
namespace TrustedStore {

// Starts reading the system's authorities, once per process; returns at once.
void prepare();
// Hands the shared store to an OpenSSL SSL_CTX that curl is about to connect with (its verify
// store, which curl's own set-up of the context does not touch). Waits only for a read that
// prepare() started and that has not finished yet.
bool applyTo(void *sslContext);
// For a test: the authorities the store was last built from.
QList<QSslCertificate> authorities();

} // namespace TrustedStore
