#!/usr/bin/env python3
"""A TLS peer on loopback that answers an upload before it has read its body, for the door's tests.

earlyanswerpeer.py CERT KEY MODE: the command line and output of framingpeer.py ("port N", then
"connection" for each connection; the frame helpers are its own). Every request is answered at its
headers, with a 200 whose body is ANSWER bytes (0, 1, ... 250 over and over), and the peer does
nothing with the request's body. Modes:
  h2-whole          HTTP/2: the answer whole, its stream ended from the peer's side; the request's
                    stream gets no window (SETTINGS_INITIAL_WINDOW_SIZE 0), so the client can
                    send nothing of its body
  h2-no-content     HTTP/2: a 204, its stream ended with its headers; no window, as h2-whole
  h2-no-content-flood  HTTP/2: as h2-no-content for the first request; every later request is
                    not answered, and starts a flood: empty DATA frames without end on the first
                    request's stream ("sent N" once the client closes, as framingpeer.py's)
  h2-half-reset     HTTP/2: the headers announce the answer, half its body follows, then the
                    stream is reset (CANCEL)
  h2-whole-reset    HTTP/2: the answer whole, then the stream reset (NO_ERROR), as nghttpd's
                    --early-response and servers that refuse a body do; the stream has a window
  h2-whole-later-reset  HTTP/2: as h2-whole-reset, the reset 100 ms after the answer, in a TLS
                    record of its own
  h2-unsized-later-reset  HTTP/2: as h2-whole-later-reset, the answer without a length
  h2-unsized-part-reset  HTTP/2: the answer without a length, half its body without the stream's
                    end, then 100 ms later the stream reset (NO_ERROR): the answer is not whole
  h2-unsized-head-reset  HTTP/2: as h2-unsized-part-reset with the headers alone
  h1-whole-close    HTTP/1.1: the answer whole, then the connection closed with the body unread
  h1-whole          HTTP/1.1: the answer whole; the connection stays open and is read no further
  h1-two-lengths    HTTP/1.1: as h1-whole, the headers announcing half the answer and then the
                    whole, half of it sent: the last length is the answer's, and it is not whole
  h1-lengths:HEX:N  HTTP/1.1: the answer's header lines are the bytes HEX (in hexadecimal: its
                    Content-Length lines), its body the first N of ANSWER; the connection stays
                    open and is read no further
  h1-chunked        HTTP/1.1: the answer whole in chunks (ANSWER bytes in chunks of 100, with an
                    extension, then the last chunk and a trailer); the connection stays open and is
                    read no further
  h1-chunked-unended  HTTP/1.1: as h1-chunked without its last chunk: a chunk whose bytes read
                    "0\r\n\r\n" ends what is sent, and the answer is not whole
  h1-chunked-long-size  HTTP/1.1: as h1-chunked, each size in 16 hex digits
  h1-chunked-no-crlf  HTTP/1.1: as h1-chunked, the first chunk's data followed by "X\r\n"
  h1-chunked-bad-trailer  HTTP/1.1: as h1-chunked, its trailer line without a colon
  h1-chunked-cr-trailer  HTTP/1.1: as h1-chunked, a CR before its trailer line
  h1-whole-then-read  HTTP/1.1: the answer whole, then 50 ms later the request's body read whole
                    (as a service answers just before the last of a body comes), and the connection
                    kept for the next request; a GET is answered as it comes. The peer's receive
                    buffer is small: the client's upload waits for the peer to read it
  h2-window-held    HTTP/2: not answered at the headers; the peer reads the body up to the window
                    its SETTINGS give (65,535 bytes), says "held N" (the bytes it took), and opens
                    no window until a line comes on standard input; then it opens the windows, reads
                    the body to its end, says "received N" (of the whole body) and answers it whole
  h2-window-flood   HTTP/2: not answered at the headers; the request's stream gets a window of 3
                    bytes, and for each frame of the body the peer opens the stream and the
                    connection again by what it took, then floods the connection with 200 window
                    updates of one byte; it reads the body to its end and answers it whole
  h2-window-bytes   HTTP/2: not answered at the headers; the request's stream gets a window of 16
                    bytes, and for each byte of the body the peer opens the stream and the
                    connection again by one, each window update in a TLS record of its own; it reads
                    the body to its end and answers it whole, and each later request as it comes
  h2-ping-W         HTTP/2: nothing answered, no window opened; the request's stream gets a window
                    of W bytes (the connection's opened to match), and the peer sends PINGs, each
                    in a TLS record of its own once the last one's ACK came ("pinged N" once the
                    client is gone)
  h2-small-window   HTTP/2: its SETTINGS give a stream a window of 16,383 bytes (14 bits); what
                    comes of the body before the client acknowledged them is given back once
                    half the starting window (32,767 bytes) has come, by one update, and what is
                    not given back when the acknowledgement comes, past that window, resets the stream
                    (FLOW_CONTROL_ERROR), as nghttpd does; else the body is read to its end, the
                    windows opened by what came, and answered whole. Says "early N"
  both-whole-reset  HTTP/2 and HTTP/1.1, as the client picks: h2-whole-reset or h1-whole
A mode starting "plain-" is served without TLS (http), its HTTP/1.1 modes alike.
"""
import socket
import ssl
import struct
import sys
import threading
import time

from framingpeer import (ACK, DATA, END_HEADERS, END_STREAM, HEADERS, RST_STREAM, SETTINGS, STATUS_200, WINDOW_UPDATE,
                         H2, endless, frame, literal, read_head)

ANSWER = 1000
# What an h1-whole-close peer takes of the body before it closes.
LINGER_BYTES = 512 * 1024
# The receive buffer of an h1-whole-then-read peer's connections.
SMALL_RECEIVE_BUFFER = 64 * 1024
STATUS_204 = b"\x89"  # :status 204 from the static table
NO_ERROR, FLOW_CONTROL_ERROR, CANCEL = 0, 3, 8
PING = 6
# However long its client takes to end it, an h2-ping peer sends no more PINGs than this.
MOST_PINGS = 300000
SETTINGS_INITIAL_WINDOW_SIZE = 4
# What an HTTP/2 peer lets a client send before it opens more, its SETTINGS saying nothing of it.
DEFAULT_WINDOW = 65535
# Set once a line comes on standard input.
OPEN = threading.Event()


def body():
    return bytes(i % 251 for i in range(ANSWER))


def serve_h2(conn, mode):
    h2 = H2(conn)
    # Not H2.start(): this peer's SETTINGS say no stream may send it a byte of DATA.
    if not h2.take_preface():
        return
    windowed = mode in ("h2-whole-reset", "h2-whole-later-reset") or mode.startswith("h2-unsized")
    window = b"" if windowed else struct.pack(">HI", SETTINGS_INITIAL_WINDOW_SIZE, 0)
    conn.sendall(frame(SETTINGS, 0, 0, window))
    first = None
    while True:
        stream = h2.next_request()
        if stream is None:
            return
        if mode == "h2-no-content-flood" and first is not None:
            endless(conn, frame(DATA, 0, first) * 1000)
            return
        first = stream if first is None else first
        if mode.startswith("h2-no-content"):
            conn.sendall(frame(HEADERS, END_HEADERS | END_STREAM, stream, STATUS_204))
            continue
        length = b"" if mode.startswith("h2-unsized") else literal(b"content-length", str(ANSWER).encode())
        head = frame(HEADERS, END_HEADERS, stream, STATUS_200 + length)
        if mode == "h2-whole":
            conn.sendall(head + frame(DATA, END_STREAM, stream, body()))
        elif mode == "h2-whole-reset":
            conn.sendall(head + frame(DATA, END_STREAM, stream, body())
                         + frame(RST_STREAM, 0, stream, struct.pack(">I", NO_ERROR)))
        elif mode in ("h2-whole-later-reset", "h2-unsized-later-reset"):
            conn.sendall(head + frame(DATA, END_STREAM, stream, body()))
            time.sleep(0.1)
            conn.sendall(frame(RST_STREAM, 0, stream, struct.pack(">I", NO_ERROR)))
        elif mode in ("h2-unsized-part-reset", "h2-unsized-head-reset"):
            part = frame(DATA, 0, stream, body()[:ANSWER // 2]) if mode == "h2-unsized-part-reset" else b""
            conn.sendall(head + part)
            time.sleep(0.1)
            conn.sendall(frame(RST_STREAM, 0, stream, struct.pack(">I", NO_ERROR)))
        else:
            conn.sendall(head + frame(DATA, 0, stream, body()[:ANSWER // 2])
                         + frame(RST_STREAM, 0, stream, struct.pack(">I", CANCEL)))


def chunked(mode):
    """The answer's body in chunks of 100 bytes, framed as an h1-chunked mode says."""
    data, out = body(), b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
    size = b"%016x" if mode == "h1-chunked-long-size" else b"%x"
    for at in range(0, len(data), 100):
        piece = data[at:at + 100]
        after = b"X\r\n" if mode == "h1-chunked-no-crlf" and at == 0 else b"\r\n"
        out += size % len(piece) + b";piece=%d\r\n" % (at // 100) + piece + after
    if mode == "h1-chunked-unended":
        return out + b"5\r\n0\r\n\r\n\r\n"
    trailer = {"h1-chunked-bad-trailer": b"X-Trailer done\r\n",
               "h1-chunked-cr-trailer": b"\rX-Trailer: done\r\n"}.get(mode, b"X-Trailer: done\r\n")
    return out + size % 0 + b"\r\n" + trailer + b"\r\n"


def serve_h1_kept(conn):
    """Each request answered whole at its head, its body read 50 ms later; the connection kept."""
    pending = b""
    while True:
        while b"\r\n\r\n" not in pending:
            chunk = conn.recv(65536)
            if not chunk:
                return
            pending += chunk
        head, pending = pending.split(b"\r\n\r\n", 1)
        length = 0
        for line in head.split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip())
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % ANSWER + body())
        if length:
            time.sleep(0.05)
        while len(pending) < length:
            chunk = conn.recv(65536)
            if not chunk:
                return
            pending += chunk
        pending = pending[length:]


def serve_h1(conn, mode):
    if mode == "h1-whole-then-read":
        serve_h1_kept(conn)
        return
    if read_head(conn) is None:
        return
    if mode.startswith("h1-lengths:"):
        _, lines, size = mode.split(":")
        conn.sendall(b"HTTP/1.1 200 OK\r\n" + bytes.fromhex(lines) + b"\r\n\r\n" + body()[:int(size)])
        threading.Event().wait()
    if mode.startswith("h1-chunked"):
        conn.sendall(chunked(mode))
        threading.Event().wait()
    if mode == "h1-two-lengths":
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nContent-Length: %d\r\n\r\n" % (ANSWER // 2, ANSWER)
                     + body()[:ANSWER // 2])
        threading.Event().wait()
    conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % ANSWER + body())
    if mode == "h1-whole-close":
        # Closed with the rest of the body unread, so the client's sending fails; first some of
        # the body the client sent after the answer reached it is taken, as a closing server
        # lingers: closed at once, the client's send may fail before it has read the answer.
        taken = 0
        while taken < LINGER_BYTES:
            chunk = conn.recv(65536)
            if not chunk:
                break
            taken += len(chunk)
        return
    # Read no further: the client's body waits in the buffers until it lets go.
    threading.Event().wait()


def serve_held_window(conn):
    """The first request's body taken up to the window, held there until told, then read whole and answered."""
    h2 = H2(conn)
    if not h2.start():  # SETTINGS of its own that say nothing of the window
        return
    stream = h2.next_request()
    if stream is None:
        return
    received, ended = 0, False

    def take():
        nonlocal received, ended
        got = h2.read_frame()
        if got is None:
            return False
        kind, flags, on, payload = got
        if kind == DATA and on == stream:
            received += len(payload)
            ended = bool(flags & END_STREAM)
        return True

    while received < DEFAULT_WINDOW and not ended:
        if not take():
            return
    print("held", received, flush=True)
    OPEN.wait()
    opened = struct.pack(">I", (1 << 31) - 1 - DEFAULT_WINDOW)
    conn.sendall(frame(WINDOW_UPDATE, 0, 0, opened) + frame(WINDOW_UPDATE, 0, stream, opened))
    while not ended:
        if not take():
            return
    print("received", received, flush=True)
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", str(ANSWER).encode()))
                 + frame(DATA, END_STREAM, stream, body()))
    while h2.read_frame() is not None:
        pass


def body_read_opening_windows(conn, h2, stream, beside=b"", bytewise=False):
    """The stream's body read to its end, the stream's and the connection's windows opened again by
    each frame of it, beside sent with each opening (or, bytewise, a byte at a time, each window
    update sent on its own); False when the client went first."""
    while True:
        got = h2.read_frame()
        if got is None:
            return False
        kind, flags, on, payload = got
        if kind == DATA and on == stream:
            if flags & END_STREAM:
                return True
            if payload and bytewise:
                one = struct.pack(">I", 1)
                for _ in range(len(payload)):
                    conn.sendall(frame(WINDOW_UPDATE, 0, stream, one))
                    conn.sendall(frame(WINDOW_UPDATE, 0, 0, one))
            elif payload:
                taken = struct.pack(">I", len(payload))
                conn.sendall(frame(WINDOW_UPDATE, 0, stream, taken) + frame(WINDOW_UPDATE, 0, 0, taken) + beside)


def whole_answer(stream):
    return (frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", str(ANSWER).encode()))
            + frame(DATA, END_STREAM, stream, body()))


def answer_whole_to_the_end(conn, h2, stream):
    """The answer whole on stream, then the connection read until the client closes it."""
    conn.sendall(whole_answer(stream))
    while h2.read_frame() is not None:
        pass


def asked_in_window(conn, window):
    """The client's preface taken, SETTINGS giving a stream a window of window bytes, and its first
    request's stream; None once the client is gone."""
    h2 = H2(conn)
    if not h2.take_preface():
        return h2, None
    conn.sendall(frame(SETTINGS, 0, 0, struct.pack(">HI", SETTINGS_INITIAL_WINDOW_SIZE, window)))
    return h2, h2.next_request()


def serve_window_flood(conn):
    """A stream window of 3 bytes, each frame of the body answered by far more window updates than it earns."""
    h2, stream = asked_in_window(conn, 3)
    if stream is None:
        return
    if body_read_opening_windows(conn, h2, stream, frame(WINDOW_UPDATE, 0, 0, struct.pack(">I", 1)) * 200):
        answer_whole_to_the_end(conn, h2, stream)


def serve_window_bytes(conn):
    """A stream window of 16 bytes, given back a byte at a time as the body comes."""
    h2, stream = asked_in_window(conn, 16)
    if stream is None or not body_read_opening_windows(conn, h2, stream, bytewise=True):
        return
    while stream is not None:
        conn.sendall(whole_answer(stream))
        stream = h2.next_request()


def serve_pings(conn, window):
    """A stream window of window bytes, never opened again, and PINGs one at a time without end."""
    h2 = H2(conn)
    if not h2.take_preface():
        return
    conn.sendall(frame(SETTINGS, 0, 0, struct.pack(">HI", SETTINGS_INITIAL_WINDOW_SIZE, window)))
    if window > DEFAULT_WINDOW:
        conn.sendall(frame(WINDOW_UPDATE, 0, 0, struct.pack(">I", window - DEFAULT_WINDOW)))
    pinged = 0
    try:
        while pinged < MOST_PINGS:
            conn.sendall(frame(PING, 0, 0, struct.pack(">Q", pinged)))
            pinged += 1
            while True:
                got = h2.read_frame()
                if got is None:
                    return
                if got[0] == PING and got[1] & ACK:
                    break
        while h2.read_frame() is not None:
            pass
    finally:
        print("pinged", pinged, flush=True)


def serve_small_window(conn):
    """SETTINGS of a small stream window, and what came of the body before the client took them,
    given back as nghttp2 gives what comes in one read: once half the starting window has come, one
    update, the rest only at the next read (here: once the acknowledgement has come)."""
    h2 = H2(conn)
    if not h2.take_preface():
        return
    window = 16383
    half = 65535 // 2
    conn.sendall(frame(SETTINGS, 0, 0, struct.pack(">HI", SETTINGS_INITIAL_WINDOW_SIZE, window)))
    stream, early, kept, ended, updated = None, 0, 0, False, False
    while True:
        got = h2.read_frame()
        if got is None:
            return
        kind, flags, on, payload = got
        if kind == HEADERS and flags & END_HEADERS:
            stream = on
        elif kind == DATA:
            early += len(payload)
            kept += len(payload)
            ended = ended or bool(flags & END_STREAM)
            if kept >= half and not ended and not updated:
                taken = struct.pack(">I", kept)
                conn.sendall(frame(WINDOW_UPDATE, 0, stream, taken) + frame(WINDOW_UPDATE, 0, 0, taken))
                kept, updated = 0, True
        elif kind == SETTINGS and flags & ACK:
            break
    print("early", early, flush=True)
    if stream is None:
        return
    if kept > window:
        conn.sendall(frame(RST_STREAM, 0, stream, struct.pack(">I", FLOW_CONTROL_ERROR)))
        while h2.read_frame() is not None:
            pass
        return
    if kept and not ended:
        taken = struct.pack(">I", kept)
        conn.sendall(frame(WINDOW_UPDATE, 0, stream, taken) + frame(WINDOW_UPDATE, 0, 0, taken))
    if ended or body_read_opening_windows(conn, h2, stream):
        answer_whole_to_the_end(conn, h2, stream)


def main():
    cert, key, mode = sys.argv[1:4]
    plain = mode.startswith("plain-")
    mode = mode[len("plain-"):] if plain else mode
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    both = mode.startswith("both-")
    context.set_alpn_protocols(["h2", "http/1.1"] if both else ["h2"] if mode.startswith("h2") else ["http/1.1"])
    listener = socket.socket()
    if mode == "h1-whole-then-read":
        # Taken by the connections it accepts.
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, SMALL_RECEIVE_BUFFER)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print("port", listener.getsockname()[1], flush=True)

    def handle(raw):
        raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        try:
            with raw if plain else context.wrap_socket(raw, server_side=True) as conn:
                print("connection", flush=True)
                if plain:
                    serve_h1(conn, mode)
                elif both and conn.selected_alpn_protocol() == "h2":
                    serve_h2(conn, "h2-" + mode[len("both-"):])
                elif mode == "h2-window-held":
                    serve_held_window(conn)
                elif mode == "h2-window-flood":
                    serve_window_flood(conn)
                elif mode == "h2-window-bytes":
                    serve_window_bytes(conn)
                elif mode.startswith("h2-ping-"):
                    serve_pings(conn, int(mode[len("h2-ping-"):]))
                elif mode == "h2-small-window":
                    serve_small_window(conn)
                elif mode.startswith("h2"):
                    serve_h2(conn, mode)
                else:
                    serve_h1(conn, mode)
        except (OSError, ssl.SSLError):
            pass

    threading.Thread(target=lambda: (sys.stdin.readline(), OPEN.set()), daemon=True).start()
    while True:
        raw, _ = listener.accept()
        threading.Thread(target=handle, args=(raw,), daemon=True).start()


if __name__ == "__main__":
    main()
