// A Node.js plug-in for the end-to-end test of the logs: on every key press it logs secrets
// through the host's "logMessage" in the forms plug-ins write them (a JSON password, a "token="
// field, a bearer header and word, an "apiKey", one value where the host cuts a long line, a
// query with its separator percent-encoded, names that carry a secret's word after another word,
// names in the program's other languages and short forms, names that put the secret's word first,
// phrases, codes and keys, full-width Latin)
// and prints some on its standard output (a JSON value
// on the line after its key), then logs "press N done". Every command it hears goes, one
// per line, to "events.txt" beside it.
const fs = require('fs');
const path = require('path');
const WebSocket = require('ws');

const uuid = JSON.parse(fs.readFileSync(path.join(__dirname, 'manifest.json'), 'utf8')).UUID;
const [address, port] = process.argv.slice(2);
const events = path.join(__dirname, 'events.txt');
let presses = 0;
// The standard output of the presses, one after another.
let output = Promise.resolve();

const socket = new WebSocket(`ws://${address}:${port}`);
const log = (message, level) => socket.send(JSON.stringify({ cmd: 'logMessage', uuid, message, level }));
socket.on('open', () => socket.send(JSON.stringify({ cmd: 'connected', code: 0, uuid })));
socket.on('message', (data) => {
    let message;
    try { message = JSON.parse(data.toString()); } catch (e) { return; }
    fs.appendFileSync(events, `${message.cmd}\n`);
    if (message.cmd !== 'keydown')
        return;
    ++presses;
    log(JSON.stringify({ user: 'ann', password: 'plugPw-5c1e' }), 'warn');
    log('GET /feed?token=plugTok-77ab&page=2', 'debug');
    log('request header Authorization: Bearer plugHdr-3f9d', 'warn');
    log('retrying with bearer plugBearer-a0c7 after 401', 'error');
    log(JSON.stringify({ service: 'weather', apiKey: 'plugApi-90d2' }), 'error');
    // The host keeps the first 1,024 characters of a line in its own log: this value stands across.
    log(`${'x'.repeat(960)} password=plugCut-${'Z'.repeat(200)} end`, 'warn');
    // A query held in a query's value, its separator percent-encoded.
    log('GET /cb?q=token%3DplugPct-99cc&x=1', 'debug');
    // Names whose secret's word comes after another word, glued or not.
    log(JSON.stringify({ userPassword: 'plugUserPw-2a71', github_token: 'plugGh-58e0' }), 'warn');
    log('connect dbpassword=plugDbPw-6c13 mytoken=plugMyTok-0f4b as ann', 'warn');
    // A password in the languages the program speaks, short forms, plurals and a key's PEM, a
    // signed address; then names about a secret, which stay.
    log(JSON.stringify({ Passwort: 'plugDe-1a', Kennwort: 'plugDe-2b', 'contraseña': 'plugEs-3c', clave: 'plugEs-4d',
                         senha: 'plugPt-5e', mot_de_passe: 'plugFr-6f', 'パスワード': 'plugJa-7a', '비밀번호': 'plugKo-8b',
                         '密码': 'plugZh-9c', '口令': 'plugZh-0d' }), 'warn');
    log('login pass=plugPass-1e pw=plugShortPw-2f pin=plugPin-3a otp=plugOtp-4b auth=plugAuth-5c jwt=plugJwt-6d', 'warn');
    log(JSON.stringify({ passwords: 'plugPws-7e', tokens: 'plugToks-8f', apiKeys: 'plugKeys-9a',
                         private_key_pem: 'plugPem-0b' }), 'warn');
    log('GET https://cdn.example/f.bin?sv=2024&sig=plugSig-1c&se=9', 'debug');
    log('form passwordLength=8 passwortHinweis=Hund authMethod=totp pinCount=4 author=ann spinner=on', 'warn');
    // The words of the program's translations, their plurals, the separators of their scripts and
    // a name that goes on past the secret's word; then ordinary names that end like a secret's.
    log(JSON.stringify({ 'palavra-passe': 'plugTrPt-1a', 'トークン': 'plugTrJa-2b', '토큰': 'plugTrKo-3c',
                         '密钥': 'plugTrZh-4d', '密鑰': 'plugTrHk-5e', 'Passwörter': 'plugTrDe-6f',
                         'Kennwörter': 'plugTrDe-7a', senhas: 'plugTrPt-8b', claves: 'plugTrEs-9c',
                         mots_de_passe: 'plugTrFr-0d' }), 'warn');
    log('join wifi密碼=plugTrHk-1e ok', 'warn');
    log('密碼錯誤:plugTrHk-2f12345678', 'warn');
    log('パスワード：plugTrJa-3a', 'warn');
    log('form isPin=true mapPin=3 emailSignature=Regards palabraClave=reloj palabra_clave=reloj', 'warn');
    // Names that put the secret's word first, phrases before a separator, the words of one-time
    // codes, tokens, keys and PINs, inflections and full-width Latin; then a keyboard's key and
    // cryptography, which stay.
    log('login passwortNeu=plugHf-1a contraseñaNueva=plugHf-2b senhaAtual=plugHf-3c palavraPasseNova=plugHf-4d '
        + 'kennwortAlt=plugHf-5e ok', 'warn');
    log('Contraseña de Wi-Fi: plugPh-1f', 'warn');
    log('Senha do Wi-Fi: plugPh-2a', 'warn');
    log('api key=plugPh-3b next', 'warn');
    log(JSON.stringify({ '验证码': 'plugCd-1c', '驗證碼': 'plugCd-2d', '認証コード': 'plugCd-3e', '인증코드': 'plugCd-4f',
                         '인증키': 'plugCd-5a', '令牌': 'plugCd-6b', '访问令牌': 'plugCd-7c', '秘密鍵': 'plugCd-8d',
                         '暗号鍵': 'plugCd-9e', pin_code: 'plugCd-0f', 'PIN码': 'plugCd-1a', '暗証番号': 'plugCd-2b',
                         'Passwörtern': 'plugCd-3c', senhas_antigas: 'plugCd-4d', 'ａｐｉ＿ｋｅｙ': 'plugCd-5e',
                         chave_api: 'plugCd-6f', APIchave: 'plugCd-7a' }), 'warn');
    // A scheme and a cookie's pairs after an equals sign, the words of the program's other
    // languages for cookies, tokens, PINs, credentials and keys, a phrase with its verb; then an
    // office and a consent to cookies, which stay.
    log('retry headers=Authorization=Bearer plugSch-1a cookie=a=1; sid=plugSch-2b ok', 'warn');
    log(JSON.stringify({ 'クッキー': 'plugLw-1c', '存取權杖': 'plugLw-2d', Geheimzahl: 'plugLw-3e', creds: 'plugLw-4f',
                         wifiKey: 'plugLw-5a', secretario: 'Juan', cookieConsent: 'all' }), 'warn');
    log('your password is: plugLw-6b', 'warn');
    log('Atalho de teclado: chave=F1', 'warn');
    log('密码学: AES 密碼學: RSA', 'warn');
    // A JSON key on one line and its value on the next, written later. The output of a press
    // that comes meanwhile waits for that value: it is the next line of the output, as in any JSON
    // text a plug-in writes in parts.
    const press = presses;
    output = output.then(() => new Promise((done) => {
        process.stdout.write(`stdout secret="plugOut-4e2a"\n`);
        process.stdout.write('fetch /a?next=%2Fb%3Fpassword%3DplugPctOut-1d%26y%3D2\n');
        process.stdout.write('session_id: plugSid-7d22\n');
        process.stdout.write('wifi Kennwort=plugOutDe-2c\nパスワード: plugOutJa-3d\n');
        process.stdout.write('wifi密碼=plugOutHk-4b\n');
        process.stdout.write("{ 'WLAN-Schlüssel': 'plugOutLw-7c', secretario: 'Juan' }\n");
        process.stdout.write('passwortNeu=plugOutHf-6f\nContraseña de Wi-Fi: plugOutPh-4c\nａｐｉ＿ｋｅｙ＝plugOutFw-5d\n');
        process.stdout.write('GET /cb?next=access_token%253DplugTwice-41%2526x%253D1\n');
        process.stdout.write('{"user":"ann","password":\n');
        setTimeout(() => {
            process.stdout.write('"plugNext-8b"}\n');
            log(`press ${press} done`, 'info');
            done();
        }, 30);
    }));
});
socket.on('error', (error) => process.stderr.write(`socket error ${error}\n`));
setInterval(() => {}, 1 << 30);
