// A Node.js plug-in for the end-to-end test: it writes every command the host sends it, one per
// line, to "events.txt" beside it, and answers a "run" with a new title for the key that ran.
const fs = require('fs');
const path = require('path');
const WebSocket = require('ws');

const uuid = JSON.parse(fs.readFileSync(path.join(__dirname, 'manifest.json'), 'utf8')).UUID;
const [address, port] = process.argv.slice(2);
const events = path.join(__dirname, 'events.txt');

const socket = new WebSocket(`ws://${address}:${port}`);
socket.on('open', () => socket.send(JSON.stringify({ cmd: 'connected', code: 0, uuid })));
socket.on('message', (data) => {
    let message;
    try { message = JSON.parse(data.toString()); } catch (e) { return; }
    fs.appendFileSync(events, `${message.cmd}\n`);
    if (message.cmd === 'run') {
        socket.send(JSON.stringify({ cmd: 'setTitle', param: { uuid: message.uuid, actionid: message.actionid,
                                                                key: message.key, text: 'Ran by plug-in' } }));
    }
});
socket.on('error', (error) => process.stderr.write(`socket error ${error}\n`));
setInterval(() => {}, 1 << 30);
