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
// - a "name=value" in words, to the next space (or the next field of a form body); a ";" or ","
//   before a space ends it ("PASSWORD=v; Secret: w"); the name begun by any of its characters
//   ("2fa_token", "--password"), keyed in brackets or backquotes ("creds[password]=",
//   "creds['token']=", "tokens[0]=", "`password`="), or quoted before "=" ("\"password\" = v");
// - a quoted value after "name=" or "name:", to its closing quote;
// - a header line or a "name: value" in words, to the end of the line; a credential header
//   (Authorization, Cookie) to the end of the line whatever it holds (Digest's quoted fields);
// - an XML element named for a secret (CalDAV's <d:password>), to the next tag;
// - the user part and password of an address (http://***:***@host, mqtt://***@broker);
// - a bearer token, Basic credentials ("Basic " and base64 of "user:password"), and the account's
//   session token wherever it stands.
namespace LogRedaction {

// Whether a field of that name holds a secret, by the words of the name: parted at a change of
// case, "_", "-" and ".", a secret's word also glued to the end of another, in any case. A name
// that ends in a secret's word is a secret's ("password", "pwd", "passphrase", "token", "secret",
// "psk", "credentials", "authentication", "authorization", "cookie", "signature": "userPassword",
// "dbpassword", "DB_PASSWORD", "X-Auth-Token", "mytoken"), and so is one that ends in "key" after
// a word that makes a key secret ("apiKey", "X-Api-Key", "private_key") or in "id" after
// "session" ("session_id", "sessionid"). A word after the secret's names something about it
// ("passwordLength", "tokenCount", "keyIndex"), but for one that names the secret again
// ("password_confirm", "tokenValue", "private_key_pem"); a plural is the secret's too
// ("passwords", "apiKeys"); a number at the end counts for nothing ("password2"), and a name
// past 64 characters is none; a keyed name is its last key's ("creds[password]", "tokens[0]"),
// and one written decomposed is read composed. The words hold in the program's languages ("Passwort",
// "contraseña", "mot_de_passe", "パスワード", "비밀번호", "密码"); short forms ("pass", "pw", "pin",
// "otp", "auth", "jwt", a signed address's "sig") and words that end others ("clave", "senha")
// count only as the name's own last word ("db_pw", "userPIN", not "spin", "author", "bypass"). The program's own secrets are among them: the clock's Wi-Fi,
// MQTT, social and weather fields, the records' "apiKey", the account's session token, the
// cloud's signing "Token", OBS's "authentication" and passwords.
bool isSecretName(QStringView name);

// Masks the secrets in JSON or any other text. Everything else is kept as it is, character for
// character: the escapes of JSON held in a string, a path's backslashes, line breaks.
QString redact(const QString &text);
QString redact(const QByteArray &utf8);
// A compact JSON text of the object with the secrets masked, at any depth.
QString redact(const QJsonObject &object);

// Whether the text holds anything the mask looks at: a word a secret's name ends in, alone or in a
// longer word (letters in any case, "_", "-" and "." left out: "X-Api-Key", "wifi_password",
// "session_id"), "Bearer" or "Basic", an address's "@", a percent-escape or a backslash (a name
// spelt in escapes). Every name isSecretName() takes holds such a word. A text without any is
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
