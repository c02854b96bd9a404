// A Node.js plug-in for the end-to-end test: once connected it subscribes to the states of the
// agent "codex" and writes every message of the AI-agent commands it receives, one JSON object
// per line, to "events.txt" beside it.
const fs = require('fs');
const path = require('path');
const WebSocket = require('ws');

const uuid = JSON.parse(fs.readFileSync(path.join(__dirname, 'manifest.json'), 'utf8')).UUID;
const [address, port] = process.argv.slice(2);
const events = path.join(__dirname, 'events.txt');

const socket = new WebSocket(`ws://${address}:${port}`);
socket.on('open', () => {
    socket.send(JSON.stringify({ cmd: 'connected', code: 0, uuid }));
    socket.send(JSON.stringify({ cmd: 'subscribeAiAgentState', uuid, payload: { agent_id: 'codex' } }));
});
socket.on('message', (data) => {
    let message;
    try { message = JSON.parse(data.toString()); } catch (e) { return; }
    if (String(message.cmd).includes('AiAgent'))
        fs.appendFileSync(events, JSON.stringify(message) + '\n');
});
socket.on('error', (error) => process.stderr.write(`socket error ${error}\n`));
setInterval(() => {}, 1 << 30);
