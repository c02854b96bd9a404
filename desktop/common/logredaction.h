#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <QStringView>

// The one place that keeps secrets out of log lines. Every log line that prints a request or an
// answer of a device or a service (JSON, an address, raw text, possibly cut short) goes through it.
// A secret is masked as "***" in each form the program writes or relays, each value to its own end
// so that what follows it in the line stays:
// - a JSON key and its value, at any depth, also in JSON held as a string value (up to four strings
//   deep: {"data":"{\"token\":1}"}); a single-quoted key ({'password': 'x'});
// - Qt's debug text of a map (QMap(("password", QVariant(QString, "x")))) and of strings one after
//   another ("token:" "x");
// - a field of a query or a form body (?access_token=...&password=...), its name possibly
//   percent-encoded, to the next "&" or "#", a quote or a space (a space stays in the value when
//   another field follows, or when the string is one address);
// - percent-encoded text that spells a separator or a quote (a query held in a query's value, a
//   request logged whole: "token%3Dabc", "%22password%22%3A%22x%22"), read as the text it stands for;
// - a phrase that names a secret before its separator, by its last word as English reads it
//   ("api key=v", "PIN code: v"), by its first before an article or a preposition ("Contraseña de
//   Wi-Fi: v", "Senha do Wi-Fi: v"), by a Spanish or Portuguese noun before its adjective
//   ("contraseña nueva: v"), by its English words before a preposition ("api key of user: v"),
//   a verb after it read past ("your password is: v"); a sentence before a colon is none ("Token
//   refresh failed: 401");
// - a "name=value" in words, to the next space (or the next field of a form body); a ";" or ","
//   before a space ends it ("PASSWORD=v; Secret: w"); the name begun by any of its characters
//   ("2fa_token", "--password"), keyed in brackets or backquotes ("creds[password]=",
//   "creds['token']=", "tokens[0]=", "`password`="), or quoted before "=" ("\"password\" = v");
// - a quoted value after "name=" or "name:", to its closing quote;
// - a header line or a "name: value" in words, to the end of the line; a credential header
//   (Authorization, Cookie) to the end of the line whatever it holds (Digest's quoted fields);
//   after "=", a credential's scheme with the credential after it ("token=Bearer t",
//   "headers=Authorization=Basic b") and a cookie's pairs ("cookie=a=1; sid=s");
// - an XML element named for a secret (CalDAV's <d:password>), to the next tag;
// - the user part and password of an address (http://***:***@host, mqtt://***@broker);
// - a bearer token, Basic credentials ("Basic " and base64 of "user:password"), and the account's
//   session token wherever it stands.
namespace LogRedaction {

// Whether a field of that name holds a secret, by the words of the name: parted at a change of
// case, "_", "-", ".", a blank and where a script without breaks meets another, in any case. The
// rule fails safe: a name that holds a secret's word anywhere is a secret's ("password", "pwd",
// "passphrase", "token", "secret", "psk", "credential", "authentication", "authorization",
// "cookie", "signature": "userPassword", "dbpassword", "X-Auth-Token", "passwortNeu",
// "tokenExpiry", "Contraseña de Wi-Fi"), inflected too ("passwords", "Passwörtern"), unless it names
// a property of the secret: its length, count, policy, type, hint, strength, whether it is
// required, its method ("passwordLength", "tokenCount", "token_type", "密码长度",
// "longitudContraseña", "isPin"), or a word made of the secret's with an ending that makes another
// word ("secretary", "tokenizer", "密码学", cryptography). A key's or a code's word counts after a
// word that makes it a secret's ("apiKey", "private_key", "verification code", "Bestätigungscode",
// "인증코드", "APIキー"), or before it where the language puts it after ("chave_api", "código de
// verificación"); "id" after "session": "key", "hotkey", "keyId", "errorCode" are none. The words
// come from one table of the concepts a secret is named by against the program's languages
// (logsecretnames.h: "Passwort", "Geheimzahl", "contraseña", "credenciais", "パスワード", "クッキー",
// "비밀번호", "자격증명", "密码", "凭证", "權杖", "wifiKey"); an office is no secret ("secretario"),
// nor a consent to cookies ("cookieConsent"); short forms ("pass", "pw", "pin", "otp", "auth", "jwt", a
// signed address's "sig") and words that end others ("clave", "senha") count only as a word of
// their own ("db_pw", "userPIN", "PIN码", "senhaAtual", not "spin", "author", "bypass"); a word names
// something else after some ("mapPin", "emailSignature", "palabraClave"). A name past 64
// characters is none; a keyed name is its last key's ("creds[password]", "tokens[0]"), and one
// written decomposed or in full-width forms is read in its compatibility form ("ａｐｉ＿ｋｅｙ").
// The program's own secrets are among them: the clock's Wi-Fi, MQTT, social and weather fields, the
// records' "apiKey", the account's session token, the cloud's signing "Token", OBS's
// "authentication" and passwords.
bool isSecretName(QStringView name);

// Masks the secrets in JSON or any other text. Everything else is kept as it is, character for
// character: the escapes of JSON held in a string, a path's backslashes, line breaks.
QString redact(const QString &text);
QString redact(const QByteArray &utf8);
// A compact JSON text of the object with the secrets masked, at any depth.
QString redact(const QJsonObject &object);

// Whether the text holds anything the mask looks at: a secret's word, alone or in a longer word
// (letters in any case, the full-width forms of ASCII read as ASCII, "_", "-", "." and blanks left
// out: "X-Api-Key", "wifi_password", "session_id", "api key"), "Bearer" or "Basic", an address's
// "@", a percent-escape, a backslash or a combining mark (a name spelt in escapes or decomposed).
// Every name isSecretName() takes holds such a word. A text without any is
// returned by the mask as it is, so this is the cheap test a log sink makes for every line before
// the scanner reads it.
bool mayHoldSecret(QStringView text);
bool mayHoldSecret(QByteArrayView utf8);

// A log line as a sink writes it (standard output, the application's log files, a plug-in's log):
// masked as redact() masks, after whatever cut the line was given. A line the cheap test passes
// over is handed back as it is, not copied. Of bytes, only what a mask replaces changes: bytes
// that are no UTF-8 stay as they came, in a masked line too.
// The sinks call it with every line whole: the net behind the sites that mask what they hold.
QString redactLine(const QString &line);
QByteArray redactLine(const QByteArray &utf8);

// A part of a longer text masked as the text would be (see StreamMask): what the scan of the bytes,
// begun at scanFrom, masks from emitFrom on. A mask begun before emitFrom was written with what
// came before; nothing of it is written again.
struct MaskedPart
{
    // The bytes from emitFrom on, masked.
    QByteArray bytes;
    // The last place the scan began to read something at: nothing read before reaches past it, so
    // a scan begun there afresh goes on as this one. headBytes of bytes stand for what is before it
    // (-1 when a mask stands across it).
    qsizetype lastStop = 0;
    qsizetype headBytes = 0;
    // What was read there is a string that reaches the end.
    bool lastStopIsQuote = false;
    // In that string, a place after a character read as nothing of its own (whose bytes begin at
    // charBefore) at which a scan of the string's text begun afresh with it goes on so, or -1;
    // inStringHeadBytes of bytes stand for what is before it.
    qsizetype inString = -1;
    qsizetype charBefore = -1;
    qsizetype inStringHeadBytes = -1;
    // What is read before that character's bytes for the scan to go on so (the string's quote...).
    QByteArray lead;
    // The text ends in a secret's name and its separator: the value comes after it.
    bool endsInName = false;
    // A mask runs to the end: the value goes on in what comes after.
    bool maskReachesEnd = false;
};
MaskedPart redactPart(QByteArrayView utf8, qsizetype scanFrom, qsizetype emitFrom);

} // namespace LogRedaction
