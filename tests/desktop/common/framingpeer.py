#!/usr/bin/env python3
"""A TLS peer on loopback whose answers are framed oddly or without end, for the door's tests.

framingpeer.py CERT KEY MODE: listens on 127.0.0.1, port chosen by the system, and prints
"port N"; then for each connection "connection", and for an endless answer "sent N" with the bytes
it had handed to the system when the client closed, and "closed" once a connection has ended. Modes:
  h2-byte-data      HTTP/2: a 200 of 20,000 bytes, each in a DATA frame and a TLS record of its own
  h2-empty-data     HTTP/2: a 200, then empty DATA frames without end
  h2-empty-data-go  HTTP/2: a 200, then, once a line comes on standard input, empty DATA frames
                    without end
  h2-empty-data-held  HTTP/2: a 200, then, once a line comes on standard input, 1 MiB of empty
                    DATA frames, waiting for room as needed ("backlog N": the bytes sent by then),
                    then on without end
  h2-large-then-flood-M  HTTP/2: the first stream a 200 of M MiB of "L", sent as the client's windows
                    let it; the next stream a 200, then, once a line comes on standard input, empty
                    DATA frames without end
  h2-part-then-flood-M  HTTP/2: the first stream a 200 announcing twice M MiB, of which M MiB are
                    sent; the next stream a 200, then at once empty DATA frames without end ("flooded
                    N" for each 16 MiB of them sent)
  h2-continuation   HTTP/2: a 200 whose header block goes on in CONTINUATION frames without end
  h2-endless-header HTTP/2: a 200 with one header field whose value never ends
  h2-slow-beside    HTTP/2: the first stream 640 bytes, 64 every 250 ms; every later stream
                    4 MiB at once
  h2-flood-beside-K HTTP/2: on each odd connection, the first K streams 64 of their 640 bytes, then
                    nothing more, the next stream a 200, then DATA frames of padding alone without
                    end; on each even one, every stream answered (1,000 bytes)
  h2-tail-K[-F]     HTTP/2: the first stream's headers announce 16 MiB; once the client resets that
                    stream, K KiB of its DATA follow (in frames of F bytes, 16 KiB unless told), as a
                    server's bytes on their way do; every later stream is answered (1,000 bytes)
                    after them
  h2-letgo-N-L-END-FLOOD  HTTP/2: the first stream 64 of its 640 bytes, then nothing more; the next
                    N streams a 200 announcing L bytes (none for 0), and where END is "reset" a reset
                    of the peer's own; the stream after them, once the client let each go, starts
                    the flood: empty DATA frames without end, "ahead" on the first let-go stream,
                    "beside" on the first stream, "after" on the first stream once that stream's
                    headers are sent (else it is not answered)
  h2-spent-F-B      HTTP/2: the first stream a 200 without a length, then nothing more; once the
                    client resets it, F MiB of empty DATA frames on it; every later stream, after
                    them, a 200 of B bytes, its body 200 ms after its headers
  h2-unanswered-H-F HTTP/2: the first H streams a 200 without a length, then nothing more; every
                    later stream nothing at all; each stream the client resets, F MiB of empty DATA
                    frames on it ("flooded N": the bytes of all floods handed to the system so far);
                    "asked" for each request
  h1-byte-records   HTTP/1.1: a 200 of 20,000 bytes, each byte in a TLS record of its own
  h1-endless-chunk-line  HTTP/1.1: a chunked 200 whose first chunk-size line never ends
  h1-body-go        HTTP/1.1: "asked" for each request; once a line comes on standard input, a 200 of
                    1 MiB on each, sent whole into the system's buffers ("answered" for each)
  h1-huge-go        HTTP/1.1: once a line comes on standard input, a 200 announcing 1 TB, and
                    nothing more
"""
import itertools
import select
import socket
import ssl
import struct
import sys
import threading
import time

DATA, HEADERS, RST_STREAM, SETTINGS, WINDOW_UPDATE, CONTINUATION = 0, 1, 3, 4, 8, 9
END_STREAM, ACK, END_HEADERS, PADDED = 1, 1, 4, 8
SO_SNDBUFFORCE = 32  # Linux
# No answer of these runs longer: a client that never closes still ends the test's peer.
MOST_SENT = 256 << 20
# What a held answer sends before it tells its backlog.
HELD_BACKLOG = 1 << 20


def tell(line):
    """A line on standard output, written whole: print() from the connections' threads writes a
    line and its end apart, and two threads' lines may run into one another."""
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def frame(kind, flags, stream, payload=b""):
    return struct.pack(">I", len(payload))[1:] + bytes([kind, flags]) + struct.pack(">I", stream) + payload


def integer(value, prefix_bits, first=0):
    """An HPACK integer with its prefix of prefix_bits bits; first holds the bits above it."""
    top = (1 << prefix_bits) - 1
    if value < top:
        return bytes([first | value])
    out = bytearray([first | top])
    value -= top
    while value >= 128:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def literal(name, value):
    """A header field, literal without indexing and without Huffman coding."""
    return b"\x00" + integer(len(name), 7) + name + integer(len(value), 7) + value


STATUS_200 = b"\x88"  # :status 200 from the static table


class H2:
    def __init__(self, conn):
        self.conn = conn
        self.buffer = b""
        # The client's windows as its SETTINGS and WINDOW_UPDATEs tell them, and the requests whose
        # headers came while an answer waited for room.
        self.initial_window = 65535
        self.connection_window = 65535
        self.stream_updates = {}
        self.requests = []

    def read_frame(self):
        while len(self.buffer) < 9 or len(self.buffer) < 9 + int.from_bytes(self.buffer[:3], "big"):
            chunk = self.conn.recv(65536)
            if not chunk:
                return None
            self.buffer += chunk
        length = int.from_bytes(self.buffer[:3], "big")
        kind, flags = self.buffer[3], self.buffer[4]
        stream = struct.unpack(">I", self.buffer[5:9])[0] & 0x7FFFFFFF
        payload = self.buffer[9:9 + length]
        self.buffer = self.buffer[9 + length:]
        if kind == SETTINGS and not flags & ACK:
            for at in range(0, len(payload) - 5, 6):
                if struct.unpack(">H", payload[at:at + 2])[0] == 4:  # SETTINGS_INITIAL_WINDOW_SIZE
                    self.initial_window = struct.unpack(">I", payload[at + 2:at + 6])[0]
            self.conn.sendall(frame(SETTINGS, ACK, 0))
        elif kind == WINDOW_UPDATE and len(payload) == 4:
            increment = struct.unpack(">I", payload)[0] & 0x7FFFFFFF
            if stream == 0:
                self.connection_window += increment
            else:
                self.stream_updates[stream] = self.stream_updates.get(stream, 0) + increment
        return kind, flags, stream, payload

    def take_preface(self):
        """The client's preface read; False when it is gone or sent another."""
        preface = b"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n"
        while len(self.buffer) < len(preface):
            chunk = self.conn.recv(65536)
            if not chunk:
                return False
            self.buffer += chunk
        if not self.buffer.startswith(preface):
            return False
        self.buffer = self.buffer[len(preface):]
        return True

    def start(self):
        if not self.take_preface():
            return False
        self.conn.sendall(frame(SETTINGS, 0, 0))
        return True

    def next_request(self):
        """The stream of the next request whose headers are whole, None once the client is gone."""
        if self.requests:
            return self.requests.pop(0)
        while True:
            got = self.read_frame()
            if got is None:
                return None
            kind, flags, stream, _ = got
            if kind in (HEADERS, CONTINUATION) and flags & END_HEADERS:
                return stream


# Set once a line comes on standard input, and once a second one comes.
GO = threading.Event()


def endless(conn, piece, sent=0, most=MOST_SENT, told=None):
    """Sends piece after piece, up to most bytes; told, "flooded N" each time told more are sent."""
    try:
        while sent < most:
            conn.sendall(piece)
            sent += len(piece)
            if told and sent // told != (sent - len(piece)) // told:
                print("flooded", sent, flush=True)
    except (OSError, ssl.SSLError):
        pass
    print("sent", sent, flush=True)


def sent_up_to(conn, piece, sent, most):
    """Sends piece after piece, waiting for room, until most bytes are sent (or the client has
    gone); what it sent in all."""
    try:
        while sent < most:
            conn.sendall(piece)
            sent += len(piece)
    except (OSError, ssl.SSLError):
        pass
    return sent


def send_within_windows(conn, h2, stream, size, announced):
    """A 200 announcing announced bytes, and size bytes of "L" of it, in frames of 16 KiB, as the
    client's windows let them go."""
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", str(announced).encode())))
    piece, sent = b"L" * 16384, 0
    while sent < size:
        room = min(h2.connection_window, h2.initial_window + h2.stream_updates.get(stream, 0) - sent)
        if room <= 0:
            got = h2.read_frame()
            if got is None:
                return False
            kind, flags, other, _ = got
            if kind in (HEADERS, CONTINUATION) and flags & END_HEADERS:
                h2.requests.append(other)
            continue
        batch = min(room, size - sent, 1 << 20)
        out = []
        for at in range(0, batch, 16384):
            one = min(16384, batch - at)
            out.append(frame(DATA, END_STREAM if sent + at + one >= announced else 0, stream, piece[:one]))
        conn.sendall(b"".join(out))
        sent += batch
        h2.connection_window -= batch
    return True


def answer_whole(conn, stream, size=1000):
    body = bytes(i % 251 for i in range(size))
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", str(size).encode()))
                 + frame(DATA, END_STREAM, stream, body))


def serve_h2(conn, mode, number):
    h2 = H2(conn)
    if not h2.start():
        return
    stream = h2.next_request()
    if stream is None:
        return
    if mode.startswith("h2-flood-beside-") and number % 2 == 0:
        while stream is not None:
            answer_whole(conn, stream)
            stream = h2.next_request()
        return
    if mode.startswith("h2-tail-"):
        sizes = [int(size) for size in mode.split("-")[2:]] + [16384]
        serve_tail(conn, h2, stream, sizes[0] << 10, sizes[1])
    elif mode.startswith("h2-spent-"):
        _, _, flood, size = mode.split("-")
        serve_spent(conn, h2, stream, int(flood) << 20, int(size))
    elif mode.startswith("h2-unanswered-"):
        _, _, answered, flood = mode.split("-")
        serve_unanswered(conn, h2, stream, int(answered), int(flood) << 20)
    elif mode.startswith("h2-letgo-"):
        _, _, count, length, end, flood = mode.split("-")
        serve_letgo(conn, h2, stream, int(count), int(length), end == "reset", flood)
    elif mode.startswith("h2-flood-beside-"):
        other = stream
        for _ in range(int(mode.rsplit("-", 1)[1])):
            conn.sendall(frame(HEADERS, END_HEADERS, other, STATUS_200 + literal(b"content-length", b"640"))
                         + frame(DATA, 0, other, b"s" * 64))
            other = h2.next_request()
            if other is None:
                return
        conn.sendall(frame(HEADERS, END_HEADERS, other, STATUS_200))
        endless(conn, frame(DATA, PADDED, other, bytes([255]) + bytes(255)) * 64)
    elif mode.startswith(("h2-large-then-flood-", "h2-part-then-flood-")):
        large = mode.startswith("h2-large")
        size = int(mode.rsplit("-", 1)[1]) << 20
        if not send_within_windows(conn, h2, stream, size, size if large else 2 * size):
            return
        other = h2.next_request()
        if other is None:
            return
        conn.sendall(frame(HEADERS, END_HEADERS, other, STATUS_200))
        if large:
            GO.wait()
            endless(conn, frame(DATA, 0, other) * 1000)
        else:
            # Beside an answer under way it may go on far longer: the client's end ends it.
            endless(conn, frame(DATA, 0, other) * 10000, most=4 << 30, told=16 << 20)
    elif mode == "h2-byte-data":
        conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", b"20000")))
        # Each frame in a TLS record of its own.
        for i in range(20000):
            conn.sendall(frame(DATA, END_STREAM if i == 19999 else 0, stream, b"d"))
        while h2.read_frame() is not None:
            pass
    elif mode in ("h2-empty-data", "h2-empty-data-go"):
        conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200))
        if mode == "h2-empty-data-go":
            GO.wait()
        endless(conn, frame(DATA, 0, stream) * 1000)
    elif mode == "h2-empty-data-held":
        conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200))
        GO.wait()
        piece = frame(DATA, 0, stream) * 1000
        # A known amount, waiting for room as needed (the send buffer is made large below), where a
        # send that stops at the first "no room now" stops wherever its race with the client left it.
        backlog = sent_up_to(conn, piece, 0, HELD_BACKLOG)
        print("backlog", backlog, flush=True)
        endless(conn, piece, backlog)
    elif mode == "h2-continuation":
        conn.sendall(frame(HEADERS, 0, stream, STATUS_200))
        endless(conn, frame(CONTINUATION, 0, stream, literal(b"x-flood", b"1") * 100) * 10)
    elif mode == "h2-endless-header":
        conn.sendall(frame(HEADERS, 0, stream, STATUS_200 + b"\x00" + integer(9, 7) + b"x-endless"
                           + integer(1 << 30, 7)))
        endless(conn, frame(CONTINUATION, 0, stream, b"a" * 16384))
    elif mode == "h2-slow-beside":
        conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", b"640")))
        pieces, next_at = 0, time.monotonic() + 0.25
        conn.setblocking(False)
        while pieces < 10:
            wait = max(0.0, next_at - time.monotonic())
            if conn.pending() == 0:
                select.select([conn], [], [], wait)
            try:
                got = h2.read_frame()
            except (ssl.SSLWantReadError, BlockingIOError):
                got = ()
            if got is None:
                return
            if got and got[0] in (HEADERS, CONTINUATION) and got[1] & END_HEADERS:
                other = got[2]
                body = bytes(i % 251 for i in range(251)) * (4 * 1048576 // 251 + 1)
                body = body[:4 * 1048576]
                out = frame(HEADERS, END_HEADERS, other, STATUS_200 + literal(b"content-length", b"4194304"))
                for at in range(0, len(body), 16384):
                    end = at + 16384 >= len(body)
                    out += frame(DATA, END_STREAM if end else 0, other, body[at:at + 16384])
                conn.setblocking(True)
                conn.sendall(out)
                conn.setblocking(False)
            if time.monotonic() >= next_at:
                pieces += 1
                conn.setblocking(True)
                conn.sendall(frame(DATA, END_STREAM if pieces == 10 else 0, stream, b"s" * 64))
                conn.setblocking(False)
                next_at += 0.25
        conn.setblocking(True)
        while h2.read_frame() is not None:
            pass


def serve_tail(conn, h2, stream, tail, frame_size):
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", b"16777216")))
    reset, waiting = False, []

    while True:
        got = h2.read_frame()
        if got is None:
            return
        kind, flags, other, _ = got
        if kind == RST_STREAM and other == stream and not reset:
            reset = True
            # Some 16 KiB a write, as a server's writes go.
            per_write = max(1, 16384 // frame_size)
            for at in range(0, tail, frame_size * per_write):
                conn.sendall(b"".join(frame(DATA, 0, stream, b"t" * min(frame_size, tail - one))
                                      for one in range(at, min(tail, at + frame_size * per_write), frame_size)))
            for one in waiting:
                answer_whole(conn, one)
        elif kind in (HEADERS, CONTINUATION) and flags & END_HEADERS and other != stream:
            # Behind the tail, whichever the client sent first.
            if reset:
                answer_whole(conn, other)
            else:
                waiting.append(other)


def serve_letgo(conn, h2, stream, count, length, resets, flood):
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", b"640"))
                 + frame(DATA, 0, stream, b"s" * 64))
    let_go = []
    while len(let_go) <= count:
        other = h2.next_request()
        if other is None:
            return
        let_go.append(other)
        if len(let_go) > count:
            break
        head = STATUS_200 + (literal(b"content-length", str(length).encode()) if length else b"")
        out = frame(HEADERS, END_HEADERS, other, head)
        if resets:
            out += frame(RST_STREAM, 0, other, struct.pack(">I", 2))  # INTERNAL_ERROR
        conn.sendall(out)
    trigger = let_go.pop()
    if flood == "after":
        conn.sendall(frame(HEADERS, END_HEADERS, trigger, STATUS_200 + literal(b"content-length", b"1000")))
    endless(conn, frame(DATA, 0, let_go[0] if flood == "ahead" else stream) * 1000)


def serve_spent(conn, h2, stream, flood, size):
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200))
    reset, waiting = False, []
    while True:
        got = h2.read_frame()
        if got is None:
            return
        kind, flags, other, _ = got
        if kind == RST_STREAM and other == stream and not reset:
            reset = True
            piece = frame(DATA, 0, stream) * 1000
            for _ in range(flood // len(piece) + 1):
                conn.sendall(piece)
            for one in waiting:
                answer_late(conn, one, size)
        elif kind in (HEADERS, CONTINUATION) and flags & END_HEADERS and other != stream:
            # Behind the flood, whichever the client sent first.
            if reset:
                answer_late(conn, other, size)
            else:
                waiting.append(other)


def answer_late(conn, stream, size):
    """Its headers at once, its body once the client has had time to read them."""
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", str(size).encode())))
    time.sleep(0.2)
    conn.sendall(frame(DATA, END_STREAM, stream, bytes(i % 251 for i in range(size))))


def serve_unanswered(conn, h2, stream, answered, flood):
    piece, flooded = frame(DATA, 0, stream) * 1000, 0
    while True:
        if stream is not None:
            tell("asked")
            if answered > 0:
                answered -= 1
                conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200))
            stream = None
        got = h2.read_frame()
        if got is None:
            return
        kind, flags, other, _ = got
        if kind in (HEADERS, CONTINUATION) and flags & END_HEADERS:
            stream = other
        elif kind == RST_STREAM:
            piece = frame(DATA, 0, other) * 1000
            for _ in range(flood // len(piece) + 1):
                conn.sendall(piece)
                flooded += len(piece)
            print("flooded", flooded, flush=True)


def read_head(conn):
    """An HTTP/1.1 request's head and whatever came with it; None when the client closed before it."""
    head = b""
    while b"\r\n\r\n" not in head:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        head += chunk
    return head


def serve_h1(conn, mode):
    if read_head(conn) is None:
        return
    if mode == "h1-endless-chunk-line":
        conn.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
        endless(conn, b"1" * 16384)
        return
    if mode == "h1-body-go":
        tell("asked")
        GO.wait()
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % HELD_BACKLOG + b"b" * HELD_BACKLOG)
        tell("answered")
        while conn.recv(65536):
            pass
        return
    if mode == "h1-huge-go":
        GO.wait()
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n")
        while conn.recv(65536):
            pass
        return
    conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 20000\r\nConnection: close\r\n\r\n")
    for _ in range(20000):
        conn.sendall(b"r")
    while conn.recv(65536):
        pass


def main():
    cert, key, mode = sys.argv[1:4]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    context.set_alpn_protocols(["h2"] if mode.startswith("h2") else ["http/1.1"])
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print("port", listener.getsockname()[1], flush=True)

    connections = itertools.count(1)

    def handle(raw, number):
        raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if mode in ("h2-empty-data-held", "h1-body-go"):
            # Room for a backlog far larger than what a connection's answers allow; root may pass
            # the system's own bound.
            try:
                raw.setsockopt(socket.SOL_SOCKET, SO_SNDBUFFORCE, 8 << 20)
            except OSError:
                raw.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 8 << 20)
        else:
            # What it counts as sent is then near what the client took in.
            raw.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 65536)
        told = False
        try:
            with context.wrap_socket(raw, server_side=True) as conn:
                tell("connection")
                told = True
                if mode.startswith("h2"):
                    serve_h2(conn, mode, number)
                else:
                    serve_h1(conn, mode)
        except (OSError, ssl.SSLError):
            pass
        if told:
            tell("closed")

    threading.Thread(target=lambda: (sys.stdin.readline(), GO.set()),
                     daemon=True).start()
    while True:
        raw, _ = listener.accept()
        threading.Thread(target=handle, args=(raw, next(connections)), daemon=True).start()


if __name__ == "__main__":
    main()
