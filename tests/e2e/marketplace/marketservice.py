#!/usr/bin/env python3
"""Stand-in marketplace web service for the end-to-end test.

serve CERT KEY ROUTES LOG
    an HTTPS server on 127.0.0.1 (port printed on the first line). ROUTES is a JSON file read at
    every request: {path: {"status": n, "type": mime, "json": value | "file": path}}, the query
    left out of the match. Every request is appended to LOG as one JSON line {method, path,
    query}. Unknown paths answer 404.
"""
import json, socketserver, ssl, sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit


class Server(ThreadingHTTPServer):
    def server_bind(self):
        # The base class looks its own name up in DNS, which may hang without a network.
        socketserver.TCPServer.server_bind(self)
        self.server_name = "127.0.0.1"
        self.server_port = self.server_address[1]


def serve(cert, key, routes_path, log_path):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            parts = urlsplit(self.path)
            with open(log_path, "a") as f:
                f.write(json.dumps({"method": self.command, "path": parts.path, "query": parts.query}) + "\n")
            with open(routes_path) as f:
                routes = json.load(f)
            route = routes.get(parts.path)
            if route is None:
                status, kind, data = 404, "application/json", b'{"code":404}'
            else:
                status = route.get("status", 200)
                kind = route.get("type", "application/json")
                if "file" in route:
                    with open(route["file"], "rb") as f:
                        data = f.read()
                else:
                    data = json.dumps(route.get("json")).encode()
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve(*sys.argv[2:6])
