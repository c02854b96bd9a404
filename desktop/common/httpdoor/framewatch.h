#pragma once

#include <memory>

class PeerFrames;

// The frames of the HTTP/2 sessions curl runs on the engine's thread, as nghttp2 takes them in and
// gives them out: of each session made there, the peer's bytes after TLS, in order, and the DATA
// frames of each request's body are told to the session's PeerFrames.
//
// curl tells none of them (its debug callback tells TLS records, whose sizes say nothing of the
// frames they hold). On Linux the program's own definitions of the few nghttp2 functions curl
// calls for them take the place of the shared library's for every caller in the process (the
// executable's symbols come first), and call the library's through dlsym(RTLD_NEXT): a session
// made (nghttp2_session_client_new2), the peer's bytes it took (nghttp2_session_mem_recv), a
// request submitted with its body's source (nghttp2_submit_request), the session's end
// (nghttp2_session_del). A body's source is kept while its stream may read it. A session made
// another way (a libcurl that calls nghttp2's later variants of these, as nghttp2 1.61 offers), a
// program that stands in for some of them only, or a system where they cannot stand in (macOS),
// leaves the frames unseen (no request on it is told of a session, or the session tells none of
// the peer's bytes: PeerFrames::readsPeer()): the door logs it once a connection, and an upload's
// bound on it is a small multiple of the body (bounds.h).
namespace FrameWatch {

class Watcher
{
public:
    // A request of the watcher's went on an HTTP/2 session whose frames are told to frames.
    virtual void goesOnSession(const std::shared_ptr<PeerFrames> &frames) = 0;

protected:
    ~Watcher() = default;
};

// Requests whose stream is given this pointer (curl hands nghttp2 a transfer's easy handle) are
// the watcher's, on the calling thread, until unwatched.
void watch(const void *stream, Watcher *watcher);
void unwatch(const void *stream);

// The sessions of this thread that have not ended, and the bodies they still read.
struct Kept
{
    int sessions = 0;
    int bodies = 0;
};
Kept kept();

} // namespace FrameWatch
