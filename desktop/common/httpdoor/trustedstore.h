#pragma once

#include <QList>
#include <QSslCertificate>

#include <functional>

class QObject;

// The authorities every https connection of the door trusts, in one store that all connections
// share, whatever thread they run on: the system's as Qt reads them (which Qt's default
// configuration may leave out until a handshake of its own asks for them) and as OpenSSL finds
// them (its bundle, and its folder's files named by hash: an authority added by hand often lies
// there under a name Qt does not read), and those of Qt's default configuration (a test's
// loopback authority is added there). Reading the system's and building the store take tens of
// ms: both run on a thread of the store's own, once per process and again when the default
// configuration's list changes; no caller's thread waits for them or reads a file of them, and
// they wait for no other work. Only regular files of a sound size are read, each and all together;
// as the application ends a build stops, and one held in a read that never returns, or in Qt's own
// read of the system's authorities, is left behind within the door's bound of two seconds; one left
// in Qt's read has the process end at once at its exit, what the program registered with
// PendingWrites written first. Each build logs how many authorities the store holds.
namespace TrustedStore {

// The largest file of authorities read: a bundle of every public authority is some 220 KiB
// (Debian's), so this leaves a margin of more than thirty times. A file past it is passed over
// with a line in the log that names it and its size.
constexpr qint64 kMostFileBytes = qint64(8) << 20;
// The most bytes of all files of authorities read together (a bundle and a folder's files, in
// that order, the folder's by name): a folder of a large organisation's 20,000 authorities is some
// 12 MiB. A file that would take them past it is passed over; one line in the log names those.
constexpr qint64 kMostTotalBytes = qint64(16) << 20;

// Whether the store holds the default configuration's authorities of now. When it does not, a
// build starts, and then() runs on context's thread once it is done (unless forget(context) came
// first).
bool whenReady(QObject *context, std::function<void()> then);
void forget(QObject *context);
// Hands the shared store to an OpenSSL SSL_CTX that curl is about to connect with (its verify
// store, which curl's own set-up of the context does not touch).
bool applyTo(void *sslContext);

} // namespace TrustedStore
