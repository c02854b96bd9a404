/*
 * Forwards its calls to an IpcClientPrivate, a child object that owns the socket, emits this
 * class's signals and is deleted with it.
 */
#include "ipcclient.h"

#include "ipcclientprivate.h"

IpcClient::IpcClient() : QObject(nullptr), d(new IpcClientPrivate(this)) {}

IpcClient::~IpcClient() { d->disconnectFromServer(); }

bool IpcClient::connectToServer(const QString &name) { return d->connectToServer(name); }

void IpcClient::disconnectFromServer() { d->disconnectFromServer(); }

bool IpcClient::sendMessage(const QString &text) { return d->sendMessage(text); }

bool IpcClient::isConnected() const { return d->isConnected(); }
