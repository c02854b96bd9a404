#!/usr/bin/env python3
"""A marketplace web service on 127.0.0.1 whose answers are too long or too slow.

streamingmarket.py MODE [ARG]   (the port is printed on the first line)
    endless         every answer is a product list that never ends, sent as fast as the client reads
    list BYTES      every answer is a valid product list of about BYTES bytes, with its length
    trickle MS N    every answer is N bytes of a list, one byte every MS milliseconds
"""
import socket, sys, threading, time

PRODUCT = (b'{"id":1,"type":1,"productName":"Stream","popular":0,"overview":"' + b'x' * 400 +
           b'","uuid":"com.example.stream","version":"1.0"},')


def product_list(size):
    body = bytearray(b'{"succ":true,"code":200,"data":[')
    n = 0
    while len(body) < size:
        body += PRODUCT.replace(b'"id":1,', b'"id":%d,' % (n + 1), 1)
        n += 1
    body[-1:] = b']}'
    return bytes(body)


def serve(conn, mode, args):
    try:
        head = b''
        while b'\r\n\r\n' not in head:
            chunk = conn.recv(4096)
            if not chunk:
                return
            head += chunk
        if mode == 'endless':
            conn.sendall(b'HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n'
                         b'{"succ":true,"code":200,"data":[')
            block = PRODUCT * 256
            while True:
                conn.sendall(block)
        elif mode == 'list':
            body = product_list(int(args[0]))
            conn.sendall(b'HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n'
                         b'Content-Length: %d\r\n\r\n' % len(body) + body)
        elif mode == 'trickle':
            interval, count = int(args[0]) / 1000.0, int(args[1])
            body = product_list(count)[:count]
            conn.sendall(b'HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n'
                         b'Content-Length: %d\r\n\r\n' % count)
            for i in range(count):
                conn.sendall(body[i:i + 1])
                time.sleep(interval)
    except OSError:
        pass
    finally:
        conn.close()


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(('127.0.0.1', 0))
    server.listen(16)
    print(server.getsockname()[1], flush=True)
    while True:
        conn, _ = server.accept()
        threading.Thread(target=serve, args=(conn, mode, args), daemon=True).start()


if __name__ == '__main__':
    main()
