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

// A request's body as its stream reads it: each piece read is one DATA frame.
struct BodySource
{
#ifdef __linux__
    nghttp2_data_provider given;
    PeerFrames *frames;
#endif
};

// A session made on this thread, and the sources of its requests' bodies (nghttp2 reads them
// until the session ends).
struct Session
{
    std::shared_ptr<PeerFrames> frames = std::make_shared<PeerFrames>();
    std::vector<std::unique_ptr<BodySource>> bodies;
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
    auto *body = static_cast<BodySource *>(source->ptr);
    const ssize_t read =
        body->given.read_callback(session, stream, buffer, length, flags, &body->given.source, sessionData);
    if (read > 0)
        body->frames->bodySent(qint64(read));
    return read;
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
    nghttp2_data_provider counted{};
    if (body) {
        known->bodies.push_back(std::make_unique<BodySource>(BodySource{*body, known->frames.get()}));
        counted.source.ptr = known->bodies.back().get();
        counted.read_callback = &readBody;
    }
    const int32_t stream = submit(session, priority, fields, count, body ? &counted : nullptr, streamData);
    if (stream < 0) {
        if (body)
            known->bodies.pop_back();
        return stream;
    }
    watcher->second->goesOnSession(known->frames);
    return stream;
}

} // extern "C"

#endif
