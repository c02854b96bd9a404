// Connects with the "ws" module, announces itself and writes one log line through the host.
const fs = require('fs');
const path = require('path');
const WebSocket = require('ws');
const [address, port] = process.argv.slice(2);
const socket = new WebSocket(`ws://${address}:${port}`);
socket.on('open', () => {
  socket.send(JSON.stringify({ cmd: 'connected', code: 0, uuid: 'com.example.hello' }));
  socket.send(JSON.stringify({ cmd: 'logMessage', uuid: 'com.example.hello', message: 'hello from node', level: 'info' }));
  fs.writeFileSync(path.join(__dirname, 'started.txt'), 'node\n');
});
setInterval(() => {}, 1 << 30);
