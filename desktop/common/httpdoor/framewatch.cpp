#include "framewatch.h"

#include "peerframes.h"

#include <memory>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <nghttp2/nghttp2.h>

#include <dlfcn.h>

#include <cstdlib>
#endif

namespace {

// A request's body as its stream reads it: each piece read is one DATA frame. nghttp2 is handed
// curl's own source with the door's read function, so that whatever of nghttp2's reaches curl
// with it (a send_data_callback of NGHTTP2_DATA_FLAG_NO_COPY) is curl's; the read function finds
// curl's by the session and the stream.
struct BodySource
{
#ifdef __linux__
    nghttp2_data_source_read_callback read = nullptr;
#endif
};

// A session made on this thread, and the sources of its requests' bodies by their stream, each
// dropped once its stream has read its end, or is found closed as the session's next request goes.
struct Session
{
    std::shared_ptr<PeerFrames> frames = std::make_shared<PeerFrames>();
    std::unordered_map<int32_t, BodySource> bodies;
};

// Of this thread (curl runs each session on the thread of its multi handle): the watched streams'
// watchers, and the sessions by their address, each dropped once it ends or a session made at the
// same address takes its place.
struct Watched
{
    std::unordered_map<const void *, FrameWatch::Watcher *> watchers;
    std::unordered_map<const void *, Session> sessions;
};

Watched &watched()
{
    thread_local Watched ofThisThread;
    return ofThisThread;
}

} // namespace

void FrameWatch::watch(const void *stream, Watcher *watcher)
{
    watched().watchers[stream] = watcher;
}

void FrameWatch::unwatch(const void *stream)
{
    watched().watchers.erase(stream);
}

FrameWatch::Kept FrameWatch::kept()
{
    Kept kept;
    for (const auto &[at, session] : watched().sessions) {
        ++kept.sessions;
        kept.bodies += int(session.bodies.size());
    }
    return kept;
}

#ifdef __linux__

namespace {

// nghttp2's own function of that name, past the program's.
template <typename Function>
Function library(Function, const char *name)
{
    void *found = ::dlsym(RTLD_NEXT, name);
    // curl was loaded with nghttp2 beside it, or it would not call these: a program without it has
    // nothing to call.
    if (!found)
        std::abort();
    return reinterpret_cast<Function>(found);
}

Session *sessionAt(const void *session)
{
    auto &sessions = watched().sessions;
    const auto it = sessions.find(session);
    return it == sessions.end() ? nullptr : &it->second;
}

ssize_t readBody(nghttp2_session *session, int32_t stream, uint8_t *buffer, size_t length, uint32_t *flags,
                 nghttp2_data_source *source, void *sessionData)
{
    Session *known = sessionAt(session);
    const auto body = known ? known->bodies.find(stream) : decltype(known->bodies)::iterator();
    // Submitted through the door's function, read only while its session lives.
    if (!known || body == known->bodies.end())
        return NGHTTP2_ERR_CALLBACK_FAILURE;
    const auto read = body->second.read;
    const ssize_t given = read(session, stream, buffer, length, flags, source, sessionData);
    if (given > 0)
        known->frames->bodySent(qint64(given));
    // nghttp2 reads no more of a body once it has told its end.
    if (given >= 0 && (*flags & NGHTTP2_DATA_FLAG_EOF))
        known->bodies.erase(stream);
    return given;
}

// The bodies of streams that closed before their end was read (reset, or the peer answered).
void dropClosed(nghttp2_session *session, Session &known)
{
    static const auto findStream = library(&nghttp2_session_find_stream, "nghttp2_session_find_stream");
    for (auto it = known.bodies.begin(); it != known.bodies.end();) {
        if (findStream(session, it->first))
            ++it;
        else
            it = known.bodies.erase(it);
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int nghttp2_session_client_new2(nghttp2_session **made,
                                                                       const nghttp2_session_callbacks *callbacks,
                                                                       void *sessionData, const nghttp2_option *option)
{
    static const auto made2 = library(&nghttp2_session_client_new2, "nghttp2_session_client_new2");
    const int result = made2(made, callbacks, sessionData, option);
    if (result == 0 && made && *made)
        watched().sessions[*made] = Session();
    return result;
}

__attribute__((visibility("default"))) void nghttp2_session_del(nghttp2_session *session)
{
    static const auto del = library(&nghttp2_session_del, "nghttp2_session_del");
    del(session);
    watched().sessions.erase(session);
}

__attribute__((visibility("default"))) ssize_t nghttp2_session_mem_recv(nghttp2_session *session, const uint8_t *in,
                                                                       size_t length)
{
    static const auto memRecv = library(&nghttp2_session_mem_recv, "nghttp2_session_mem_recv");
    const ssize_t taken = memRecv(session, in, length);
    // Looked up after: the callbacks curl ran meanwhile may have ended the session.
    if (taken > 0) {
        if (Session *known = sessionAt(session))
            known->frames->received(in, qint64(taken), qint64(length));
    }
    return taken;
}

__attribute__((visibility("default"))) int32_t nghttp2_submit_request(nghttp2_session *session,
                                                                     const nghttp2_priority_spec *priority,
                                                                     const nghttp2_nv *fields, size_t count,
                                                                     const nghttp2_data_provider *body,
                                                                     void *streamData)
{
    static const auto submit = library(&nghttp2_submit_request, "nghttp2_submit_request");
    // Another caller's request in the process goes on as it was asked.
    Session *known = sessionAt(session);
    const auto watcher = watched().watchers.find(streamData);
    if (!known || watcher == watched().watchers.end())
        return submit(session, priority, fields, count, body, streamData);
    dropClosed(session, *known);
    nghttp2_data_provider counted{};
    if (body) {
        counted.source = body->source;
        counted.read_callback = &readBody;
    }
    const int32_t stream = submit(session, priority, fields, count, body ? &counted : nullptr, streamData);
    if (stream < 0)
        return stream;
    // nghttp2 reads a body only as the session sends, after this returns.
    if (body)
        known->bodies[stream] = BodySource{body->read_callback};
    watcher->second->goesOnSession(known->frames);
    return stream;
}

} // extern "C"

#endif
