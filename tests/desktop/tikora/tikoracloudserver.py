#!/usr/bin/env python3
"""A loopback stand-in for the desk clock module's cloud, content service and CDN.

It checks signed requests the way the service does: recomputes "Token" from "Version",
"Timestamp" and "DeviceSN", refuses a timestamp more than five minutes off, checks the query,
and opens the sealed envelope with its own copy of the labels. Anything else is refused with
HTTP 403 and {"code": 403, "message": reason}.

Control (tests only):
  POST /__script  {"method","path","status","headers","body_b64","hang","cut","redirect","joined"}
                  scripts the answer to METHOD path (files, resources, or a cloud reply)
  GET  /__log     every request so far: method, path, query, headers, opened plaintext, verdict
  POST /__zip     {"path","entries":[{"name","text"}]} serves a zip built from the entries

Prints the port on the first line of stdout.
"""
import base64
import hashlib
import io
import json
import sys
import threading
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

LABELS = {
    "/api/tikora/caldav/fetchServerEvents": b"tikora/caldav-events/v1",
    "/api/tikora/caldav/fetchWebCalEvents": b"tikora/webcal-events/v1",
    "/api/tikora/weibo/tokenInfo": b"tikora/weibo-token-info/v1",
    "/api/tikora/weather/weatherInfo": b"tikora/weather/v1",
}
FOLLOWER = "/api/tikora/follower/"
PLATFORMS = {"weibo", "twitter", "facebook", "tiktok", "instagram", "youtube", "xiaohongshu", "bilibili", "douyin"}
SIGNED_GET = {"/api/tikora/firmware/checkUpdate"}

scripts = {}
log = []
lock = threading.Lock()


def md5hex(text):
    return hashlib.md5(text.encode()).hexdigest()


def unb64(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


class Refused(Exception):
    pass


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, ctype="application/json", extra=None, length=None):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def refuse(self, reason):
        self.send(403, json.dumps({"code": 403, "message": reason}).encode())

    def check_signature(self):
        h = self.headers
        version, ts, sn, token = h.get("Version"), h.get("Timestamp"), h.get("DeviceSN"), h.get("Token")
        if None in (version, ts, sn, token):
            raise Refused("missing signed header")
        if not ts.isdigit() or abs(int(ts) - time.time()) > 300:
            raise Refused("stale timestamp")
        if token != md5hex(md5hex(version + ts) + sn):
            raise Refused("bad token")
        return token

    def open_envelope(self, token, label, body):
        try:
            envelope = json.loads(body)
            iv, ct, tag = (unb64(envelope[k]) for k in ("iv", "ciphertext", "tag"))
        except Exception:
            raise Refused("bad envelope")
        if len(iv) != 12 or len(tag) != 16:
            raise Refused("bad envelope")
        key = hashlib.sha256(token.encode()).digest()
        try:
            plain = AESGCM(key).decrypt(iv, ct + tag, label)
        except Exception:
            raise Refused("envelope does not open")
        return json.loads(plain)

    def scripted(self, method, path):
        with lock:
            return scripts.get(method + " " + path)

    def answer_script(self, script, entry):
        if script.get("endless"):
            self.send_endless(script, entry)
            return
        if script.get("hang"):
            time.sleep(script.get("hang"))
            return
        if script.get("delay"):
            # A slow service: answers as scripted after this many seconds.
            time.sleep(script.get("delay"))
        if script.get("redirect"):
            self.send(302, b"", extra={"Location": script["redirect"]})
            return
        body = base64.b64decode(script.get("body_b64", ""))
        headers = script.get("headers", {})
        ctype = headers.pop("Content-Type", "application/octet-stream")
        if script.get("joined"):
            # An answer whose fields come twice, the type first as another's: a client joins
            # them ("application/json, image/png", "6, 6") as it joins any repeated field.
            self.send_response(script.get("status", 200))
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
            return
        if script.get("cut"):
            # Announce the whole body, send half of it, and hang up.
            self.send(script.get("status", 200), body[: len(body) // 2], ctype, headers, length=len(body))
            self.close_connection = True
            return
        self.send(script.get("status", 200), body, ctype, headers)

    def send_endless(self, script, entry):
        # A body that never ends; with "length", after announcing that many bytes (a lie). The
        # bytes sent so far are kept in the request's log entry as "sent".
        self.send_response(script.get("status", 200))
        self.send_header("Content-Type", script.get("headers", {}).get("Content-Type", "application/zip"))
        if script.get("length") is not None:
            self.send_header("Content-Length", str(script["length"]))
        self.end_headers()
        chunk = b"\0" * (1 << 20)
        sent = 0
        try:
            while True:
                self.wfile.write(chunk)
                sent += len(chunk)
                with lock:
                    entry["sent"] = sent
        except OSError:
            pass
        self.close_connection = True

    def handle_any(self, method):
        parts = urlsplit(self.path)
        path, query = parts.path, dict(parse_qsl(parts.query, keep_blank_values=True))
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        entry = {"method": method, "path": path, "query": parts.query, "headers": dict(self.headers.items())}

        if path == "/__log":
            with lock:
                self.send(200, json.dumps(log).encode())
            return
        if path == "/__script":
            s = json.loads(body)
            with lock:
                scripts[s["method"] + " " + s["path"]] = s
            self.send(200, b"{}")
            return
        if path == "/__zip":
            s = json.loads(body)
            buf = io.BytesIO()
            with zipfile.ZipFile(buf, "w") as z:
                for e in s["entries"]:
                    z.writestr(e["name"], e["text"])
            with lock:
                scripts["GET " + s["path"]] = {"body_b64": base64.b64encode(buf.getvalue()).decode(),
                                               "headers": {"Content-Type": "application/zip"}}
            self.send(200, b"{}")
            return

        try:
            if method == "POST" and (path in LABELS or path.startswith(FOLLOWER)):
                if path.startswith(FOLLOWER):
                    platform = path[len(FOLLOWER):]
                    if platform not in PLATFORMS:
                        raise Refused("unknown platform")
                    label = b"tikora/follower/v1\n" + platform.encode()
                else:
                    label = LABELS[path]
                token = self.check_signature()
                if query.get("source") != "app" or query.get("enc") != "1":
                    raise Refused("bad query")
                if path == "/api/tikora/weibo/tokenInfo" and "lang" in query:
                    raise Refused("bad query")
                entry["plain"] = self.open_envelope(token, label, body)
            elif method == "GET" and path in SIGNED_GET:
                self.check_signature()
        except Refused as reason:
            entry["verdict"] = str(reason)
            with lock:
                log.append(entry)
            self.refuse(str(reason))
            return
        entry["verdict"] = "ok"
        with lock:
            log.append(entry)
        script = self.scripted(method, path)
        if script:
            self.answer_script(dict(script), entry)
        elif "plain" in entry:
            self.send(200, json.dumps({"code": 200, "data": {}}).encode())
        else:
            self.send(404, json.dumps({"code": 404, "message": "not found"}).encode())

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
