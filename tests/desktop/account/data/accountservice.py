#!/usr/bin/env python3
"""Stand-in account service for tests, written apart from the client.

keys DIR        writes the test keys (RSA 2048 and 4096 with private keys, public keys of 1024 and
                8192 bits, an EC key) into DIR
open KEY PATH   reads a sealed body on stdin and prints {"plaintext": ..., "aadOk": ...,
                "otherCallsFail": ...} after opening it with the RSA private key KEY for the call
                PATH ("/api/v2/auth/login" and so on)
serve CERT KEY RSAKEY SCRIPT LOG
                an HTTPS server on 127.0.0.1 (port printed on the first line); answers from the
                JSON file SCRIPT ({path: [answers]}, each answer {"status": n, "body": {...}} and
                perhaps "location": a Location header, the
                last one repeated; a new "_generation" starts the lists again), serves RSAKEY's public key at /api/v2/auth/key and appends
                every request to LOG as one JSON line, sealed bodies opened. CERT and KEY "-"
                serve plain HTTP instead.
"""
import base64, json, os, ssl, sys, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec, padding, rsa
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

CALLS = ["login", "register", "reset-password", "send-code"]


def unb64(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def aad(section, key_id):
    return b"tvldauth-" + section.encode() + b"-v2\n" + key_id.encode("utf-8")


def open_body(private_key, path, body):
    envelope = json.loads(body)
    content_key = private_key.decrypt(
        unb64(envelope["encryptedKey"]),
        padding.OAEP(mgf=padding.MGF1(hashes.SHA256()), algorithm=hashes.SHA256(), label=None))
    iv, ct, tag = unb64(envelope["iv"]), unb64(envelope["ciphertext"]), unb64(envelope["tag"])
    section = path.rsplit("/", 1)[-1]
    result = {"envelope": envelope, "keyLength": len(content_key), "ivLength": len(iv), "tagLength": len(tag)}
    try:
        result["plaintext"] = AESGCM(content_key).decrypt(iv, ct + tag, aad(section, envelope["keyId"])).decode()
        result["aadOk"] = True
    except Exception:
        result["aadOk"] = False
    others = 0
    for other in CALLS:
        if other == section:
            continue
        try:
            AESGCM(content_key).decrypt(iv, ct + tag, aad(other, envelope["keyId"]))
        except Exception:
            others += 1
    result["otherCallsFail"] = others == len(CALLS) - 1
    return result


def write_keys(folder):
    def pem_public(key):
        return key.public_bytes(serialization.Encoding.PEM, serialization.PublicFormat.SubjectPublicKeyInfo)

    for bits in (2048, 4096):
        key = rsa.generate_private_key(public_exponent=65537, key_size=bits)
        with open(os.path.join(folder, "rsa%d.key" % bits), "wb") as f:
            f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                      serialization.NoEncryption()))
        with open(os.path.join(folder, "rsa%d.pem" % bits), "wb") as f:
            f.write(pem_public(key.public_key()))
    # Only the public half is needed to be refused: an odd modulus of the size will do.
    for bits in (1024, 8192):
        n = (1 << (bits - 1)) | int.from_bytes(os.urandom(bits // 8), "big") | 1
        n &= (1 << bits) - 1
        public = rsa.RSAPublicNumbers(65537, n).public_key()
        with open(os.path.join(folder, "rsa%d.pem" % bits), "wb") as f:
            f.write(pem_public(public))
    with open(os.path.join(folder, "ec.pem"), "wb") as f:
        f.write(pem_public(ec.generate_private_key(ec.SECP256R1()).public_key()))


def load_private(path):
    with open(path, "rb") as f:
        return serialization.load_pem_private_key(f.read(), password=None)


def serve(cert, key, rsa_key, script_path, log_path):
    private_key = load_private(rsa_key)
    public_pem = private_key.public_key().public_bytes(
        serialization.Encoding.PEM, serialization.PublicFormat.SubjectPublicKeyInfo).decode()
    used = {}

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def answer(self):
            parts = urlsplit(self.path)
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else b""
            entry = {"method": self.command, "path": parts.path, "query": parts.query,
                     "authorization": self.headers.get("Authorization"),
                     "contentType": self.headers.get("Content-Type")}
            if body and parts.path.rsplit("/", 1)[-1] in CALLS:
                try:
                    entry.update(open_body(private_key, parts.path, body))
                except Exception as error:
                    entry["error"] = str(error)
            with open(script_path) as f:
                script = json.load(f)
            # Each new script (the test numbers them) starts its answer lists afresh.
            if script.get("_generation") != used.get("_generation"):
                used.clear()
                used["_generation"] = script.get("_generation")
            answers = script.get(parts.path)
            if answers:
                index = used.get(parts.path, 0)
                used[parts.path] = index + 1
                reply = answers[min(index, len(answers) - 1)]
            elif parts.path == "/api/v2/auth/key":
                reply = {"status": 200, "body": {"code": 200, "data": {
                    "algorithm": "RSA-OAEP-256+A256GCM", "keyId": "k1", "publicKey": public_pem,
                    "serverTime": 1700000000}}}
            else:
                reply = {"status": 404, "body": {"code": 404, "msg": "not_found"}}
            with open(log_path, "a") as f:
                f.write(json.dumps(entry) + "\n")
            # "_delays": seconds a path's answer waits once its request is logged.
            time.sleep(script.get("_delays", {}).get(parts.path, 0))
            data = json.dumps(reply["body"]).encode()
            self.send_response(reply["status"])
            self.send_header("Content-Type", "application/json")
            if "location" in reply:
                self.send_header("Location", reply["location"])
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        do_GET = answer
        do_POST = answer

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if cert != "-":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "keys":
        write_keys(sys.argv[2])
    elif mode == "open":
        print(json.dumps(open_body(load_private(sys.argv[2]), sys.argv[3], sys.stdin.buffer.read())))
    elif mode == "serve":
        serve(*sys.argv[2:7])
