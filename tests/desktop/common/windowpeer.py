#!/usr/bin/env python3
"""An HTTP/2 server on loopback that reads an upload's body whole, giving its windows back as the
mode says, for the door's tests of what a peer sends beside its answers.

windowpeer.py CERT KEY MODE: the command line and output of framingpeer.py ("port N", then
"connection" for each connection; its frame helpers). MODE is TLS:LAYOUT:WINDOW. TLS is the
connection's: "tls1.3", or TLS 1.2 with one cipher, "tls1.2-chacha20" (ChaCha20-Poly1305) or
"tls1.2-aes128-sha" (AES-128 in CBC with SHA-1, the records of AES128-SHA). WINDOW is the stream
window its SETTINGS give ("default": they say nothing of it). For each DATA frame of the body, of N
bytes, the peer sends, by LAYOUT:
  together    a stream and a connection WINDOW_UPDATE of N, in one TLS record
  straddling  N stream WINDOW_UPDATEs of 1 and a connection one of N in one write, which TLS cuts
              into records of 16 KiB: frames straddle the records
  bytewise    a connection WINDOW_UPDATE of N and then N stream ones of 1, in one record
  ping        a stream and a connection WINDOW_UPDATE of N, each in a record of its own, then a
              PING in a record of its own
  priority    as ping, with a PRIORITY of the stream for the PING
  ping13-K    as together, then K records of 13 PINGs each (a flood)
Once the body has ended, the peer says "received N" and answers 200 with "N HASH" (the bytes it
read and the first 16 hex digits of their SHA-256); once the client of a connection it sent PINGs on
is gone, "pinged N" for them.
"""
import hashlib
import socket
import ssl
import struct
import sys
import threading

from framingpeer import (DATA, END_HEADERS, END_STREAM, HEADERS, SETTINGS, STATUS_200, WINDOW_UPDATE, H2, frame,
                         literal, tell)

PRIORITY, PING = 2, 6
SETTINGS_INITIAL_WINDOW_SIZE = 4
CIPHERS = {"tls1.2-chacha20": "ECDHE-ECDSA-CHACHA20-POLY1305", "tls1.2-aes128-sha": "ECDHE-ECDSA-AES128-SHA"}


def update(stream, increment):
    return frame(WINDOW_UPDATE, 0, stream, struct.pack(">I", increment))


class Pings:
    def __init__(self):
        self.sent = 0

    def one(self):
        self.sent += 1
        return frame(PING, 0, 0, struct.pack(">Q", self.sent))


def give_back(conn, layout, stream, taken, pings):
    """The windows opened again for a DATA frame of taken bytes on stream, as layout sends them."""
    if layout == "together":
        conn.sendall(update(stream, taken) + update(0, taken))
    elif layout == "straddling":
        conn.sendall(update(stream, 1) * taken + update(0, taken))
    elif layout == "bytewise":
        conn.sendall(update(0, taken) + update(stream, 1) * taken)
    elif layout in ("ping", "priority"):
        conn.sendall(update(stream, taken))
        conn.sendall(update(0, taken))
        # Exclusive of nothing, on the root, weight 16.
        conn.sendall(pings.one() if layout == "ping" else frame(PRIORITY, 0, stream, struct.pack(">IB", 0, 15)))
    elif layout.startswith("ping13-"):
        conn.sendall(update(stream, taken) + update(0, taken))
        for _ in range(int(layout.split("-")[1])):
            conn.sendall(b"".join(pings.one() for _ in range(13)))
    else:
        raise ValueError(layout)


def serve(conn, layout, window, pings):
    h2 = H2(conn)
    if not h2.take_preface():
        return
    conn.sendall(frame(SETTINGS, 0, 0, b"" if window is None else struct.pack(">HI", SETTINGS_INITIAL_WINDOW_SIZE,
                                                                              window)))
    stream = h2.next_request()
    if stream is None:
        return
    received, digest = 0, hashlib.sha256()
    while True:
        got = h2.read_frame()
        if got is None:
            return
        kind, flags, on, payload = got
        if kind != DATA or on != stream:
            continue
        received += len(payload)
        digest.update(payload)
        if flags & END_STREAM:
            break
        if payload:
            give_back(conn, layout, stream, len(payload), pings)
    tell("received %d" % received)
    answer = b"%d %s" % (received, digest.hexdigest()[:16].encode())
    conn.sendall(frame(HEADERS, END_HEADERS, stream, STATUS_200 + literal(b"content-length", b"%d" % len(answer)))
                 + frame(DATA, END_STREAM, stream, answer))
    while h2.read_frame() is not None:
        pass


def main():
    cert, key, mode = sys.argv[1:4]
    version, layout, window = mode.split(":")
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    context.set_alpn_protocols(["h2"])
    if version != "tls1.3":
        context.maximum_version = ssl.TLSVersion.TLSv1_2
        context.set_ciphers(CIPHERS[version])
    else:
        context.minimum_version = ssl.TLSVersion.TLSv1_3
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    tell("port %d" % listener.getsockname()[1])

    def handle(raw):
        raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        pings = Pings()
        try:
            with context.wrap_socket(raw, server_side=True) as conn:
                tell("connection")
                serve(conn, layout, None if window == "default" else int(window), pings)
        except (OSError, ssl.SSLError):
            pass
        finally:
            if pings.sent:
                tell("pinged %d" % pings.sent)

    while True:
        raw, _ = listener.accept()
        threading.Thread(target=handle, args=(raw,), daemon=True).start()


if __name__ == "__main__":
    main()
