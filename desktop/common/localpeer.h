#pragma once

// Who is at the other end of a connected local socket. The suite's local sockets carry commands
// (start recording, switch scenes), so each end talks only to a peer of its own user account,
// even where the socket file's permissions would let another account in.
// Header-only and Qt Core only (Qt 5 and Qt 6).

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace LocalPeer {

// The user id of the peer of a connected Unix-domain socket; -1 when it cannot be told.
inline qint64 peerUid(qintptr descriptor)
{
#if defined(Q_OS_LINUX)
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (descriptor < 0 || getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return -1;
    return qint64(credentials.uid);
#else
    Q_UNUSED(descriptor)
    return -1;
#endif
}

// True when the peer runs as this process's user. Where the platform cannot tell, the socket's
// owner-only permissions are the only guard, and the peer is accepted.
inline bool isSameUser(qintptr descriptor)
{
#if defined(Q_OS_LINUX)
    return peerUid(descriptor) == qint64(::geteuid());
#else
    Q_UNUSED(descriptor)
    return true;
#endif
}

} // namespace LocalPeer
