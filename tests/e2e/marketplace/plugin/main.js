// A Node.js plug-in installed from the marketplace by the end-to-end test: it connects to the
// host and records every command it hears in "events.txt" beside it.
const fs = require('fs');
const path = require('path');
const WebSocket = require('ws');

const uuid = JSON.parse(fs.readFileSync(path.join(__dirname, 'manifest.json'), 'utf8')).UUID;
const [address, port] = process.argv.slice(2);
const events = path.join(__dirname, 'events.txt');

const socket = new WebSocket(`ws://${address}:${port}`);
socket.on('open', () => {
    fs.appendFileSync(events, 'open\n');
    socket.send(JSON.stringify({ cmd: 'connected', code: 0, uuid }));
});
socket.on('message', (data) => {
    let message;
    try { message = JSON.parse(data.toString()); } catch (e) { return; }
    fs.appendFileSync(events, `${message.cmd}\n`);
});
socket.on('error', (error) => process.stderr.write(`socket error ${error}\n`));
setInterval(() => {}, 1 << 30);
