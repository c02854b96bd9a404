// The one masking of secrets in log lines: every secret field the program holds, in each form it
// takes (JSON at any depth and in strings, query and form fields, headers, plain "name: value",
// addresses with a user part, XML, Qt's debug text), and the usual names of OAuth and API secrets;
// each value masked to its own end, and what is no secret stays as it is; linear on large bodies.
#include "logredaction.h"
#include "logstreammask.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

#include <time.h>

class tst_LogRedaction : public QObject
{
    Q_OBJECT

private slots:
    void redaction_data();
    void redaction();
    void namesByTheirWords_data();
    void namesByTheirWords();
    void linesOfBytes();
    void aLongLineIsWrittenAsItsWholeMask_data();
    void aLongLineIsWrittenAsItsWholeMask();
    void jsonObjects();
    void largeBodies_data();
    void largeBodies();
    void aLongWordIsReadOnFromItsEnd_data();
    void aLongWordIsReadOnFromItsEnd();
    void aWideLineCostsAByteAsMuchAsAnAsciiLine_data();
    void aWideLineCostsAByteAsMuchAsAnAsciiLine();
};

namespace {
// An account session token of the form the account service gives: "sv2.s.", the session id, a secret.
const QString kSessionId = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kSessionToken = QStringLiteral("sv2.s.") + kSessionId + QStringLiteral(".AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_AbCdE");

// What a stream writes of a line that comes in two reads, the first ending at `at`.
QByteArray writtenInTwoReads(const QByteArray &line, qsizetype at,
                             qsizetype bound = LogRedaction::StreamMask::kMaxLineBytes)
{
    LogRedaction::StreamMask stream(bound);
    stream.add(QByteArrayView(line).first(at));
    QByteArray written = stream.take();
    stream.add(QByteArrayView(line).sliced(at));
    written += stream.take();
    written += stream.take(true);
    return written;
}
// What each sink writes of a line: the application's log and a plug-in's log message (text), the
// buffer of a run that crashed (UTF-8 bytes), a plug-in's output (a stream, in two reads that part
// the line in its middle).
QList<std::pair<const char *, QString>> writtenByEverySink(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    return {{"text", LogRedaction::redactLine(line)},
            {"bytes", QString::fromUtf8(LogRedaction::redactLine(bytes))},
            {"stream", QString::fromUtf8(writtenInTwoReads(bytes, bytes.size() / 2))}};
}
} // namespace

void tst_LogRedaction::redaction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The clock's own fields: Wi-Fi and CalDAV "password", MQTT "mqtt_pwd", social and weather "token".
    QTest::newRow("strings") << R"({"ssid":"home","password":"p\"w","mqtt_pwd":"m"})"
                             << R"({"ssid":"home","password":"***","mqtt_pwd":"***"})";
    QTest::newRow("number and spacing") << R"({ "token" : 12345, "a": 1})" << R"({ "token" : "***", "a": 1})";
    QTest::newRow("key in any case") << R"({"Token":"abc"})" << R"({"Token":"***"})";
    QTest::newRow("answer cut short") << R"({"password":"abcdef)" << R"({"password":"***")";
    QTest::newRow("a plural, a word before the name")
        << R"({"tokens":"x","userToken":"y","tokenCount":4})" << R"({"tokens":"***","userToken":"***","tokenCount":4})";
    QTest::newRow("spaces and escaped quotes in the value")
        << R"({"password":"a \"b\" c, d}","ssid":"x y"})" << R"({"password":"***","ssid":"x y"})";
    QTest::newRow("literals") << R"({"token":null,"pwd":12.5e3,"on":true})" << R"({"token":"***","pwd":"***","on":true})";
    QTest::newRow("escaped letters in the key") << R"({"pass\u0077ord":"x"})" << R"({"pass\u0077ord":"***"})";

    // The records' weather key, the account's session, the usual names of OAuth and API secrets.
    QTest::newRow("weather record") << R"({"type":301,"apiKey":"wk-1","city":"Bonn"})"
                                    << R"({"type":301,"apiKey":"***","city":"Bonn"})";
    QTest::newRow("account session")
        << QString(R"({"account":"me@example.com","sessionId":"%1","sessionToken":"%2"})").arg(kSessionId, kSessionToken)
        << QString(R"({"account":"me@example.com","sessionId":"***","sessionToken":"***"})");
    QTest::newRow("OAuth answer")
        << R"({"access_token":"at-1","token_type":"Bearer","expires_in":3600,"refresh_token":"rt-1","id_token":"it-1"})"
        << R"({"access_token":"***","token_type":"Bearer","expires_in":3600,"refresh_token":"***","id_token":"***"})";
    QTest::newRow("other spellings")
        << R"({"accessToken":"a","RefreshToken":"r","clientSecret":"c","client_secret":"c2","api_key":"k","X-Api-Key":"k2","client_id":"app"})"
        << R"({"accessToken":"***","RefreshToken":"***","clientSecret":"***","client_secret":"***","api_key":"***","X-Api-Key":"***","client_id":"app"})";

    QTest::newRow("secrets and keys") << R"({"secret":"s","private_key":"pk","app_secret":"as","keyId":"k1"})"
                                      << R"({"secret":"***","private_key":"***","app_secret":"***","keyId":"k1"})";
    QTest::newRow("key and token headers")
        << "X-Api-Key: k1\nX-Auth-Token: t1\nProxy-Authorization: Basic Ym9iOmh1bnRlcjI=\nAccept: */*"
        << "X-Api-Key: ***\nX-Auth-Token: ***\nProxy-Authorization: ***\nAccept: */*";

    // Names in other spellings, which the sinks' cheap test must not pass over: a letter
    // percent-encoded or JSON-escaped, a separator inside the word, the letter outside ASCII that
    // lower-cases into it (KELVIN SIGN).
    QTest::newRow("percent-encoded letter") << "/get?%70assword=pw&x=1" << "/get?%70assword=***&x=1";
    QTest::newRow("escaped first letter") << R"({"\u0074oken":"t"})" << R"({"\u0074oken":"***"})";
    QTest::newRow("dot inside the word") << R"({"to.ken":"t"})" << R"({"to.ken":"***"})";
    QTest::newRow("kelvin sign") << QString::fromUtf8("{\"api\u212Aey\":\"k\"}") << QString::fromUtf8("{\"api\u212Aey\":\"***\"}");

    // Percent-encoded text that spells a separator or a quote, read as what it stands for: a query
    // held in a query's value, an address held in one, JSON sent as a form field.
    QTest::newRow("encoded separator") << "/cb?q=token%3DS-pct-99cc&x=1" << "/cb?q=token%3D***&x=1";
    QTest::newRow("encoded separator, the query logged alone") << "token%3DS-pct-99cc done" << "token%3D*** done";
    QTest::newRow("encoded fields after another")
        << "next=uid%3D7%26password%3Dpw-77%26lang%3Dde" << "next=uid%3D7%26password%3D***%26lang%3Dde";
    QTest::newRow("encoded address in a query")
        << "https://h.example/login?redirect=https%3A%2F%2Fapp.example%2Fcb%3Faccess_token%3dat-5%26uid%3D7&lang=de"
        << "https://h.example/login?redirect=https%3A%2F%2Fapp.example%2Fcb%3Faccess_token%3d***%26uid%3D7&lang=de";
    QTest::newRow("encoded JSON") << "body=%7B%22password%22%3A%22pw-9%22%2C%22user%22%3A%22bob%22%7D"
                                  << "body=%7B%22password%22%3A%22***%22%2C%22user%22%3A%22bob%22%7D";
    QTest::newRow("encoded key and value") << "%22password%22%3A%22pw-3%22" << "%22password%22%3A%22***%22";
    QTest::newRow("encoded in a JSON string") << R"({"next":"/a?t%3D1%26apiKey%3Dk-2","n":1})"
                                              << R"({"next":"/a?t%3D1%26apiKey%3D***","n":1})";
    QTest::newRow("separator encoded twice") << "/cb?next=access_token%253Dat-77%2526uid%253D7&x=1"
                                             << "/cb?next=access_token%253D***%2526uid%253D7&x=1";
    QTest::newRow("JSON encoded twice") << "body=%257B%2522userPassword%2522%253A%2522pw-4%2522%257D"
                                        << "body=%257B%2522userPassword%2522%253A%2522***%2522%257D";
    QTest::newRow("name encoded twice") << "/get?access%255Ftoken=at-3&x=1" << "/get?access%255Ftoken=***&x=1";
    QTest::newRow("name's last letters encoded twice") << "/get?pass%2577ord=pw-2&x=1" << "/get?pass%2577ord=***&x=1";
    QTest::newRow("encoded text kept") << "q=caf%C3%A9%20au%20lait%3F&tokenCount%3D4" << "q=caf%C3%A9%20au%20lait%3F&tokenCount%3D4";

    // What ends a value in words and stands beside it stays: a ";" or "," before a space.
    QTest::newRow("semicolon beside a secret") << "PASSWORD=v; Secret: w" << "PASSWORD=***; Secret: ***";
    QTest::newRow("comma beside a secret") << "token=t1, uid=7" << "token=***, uid=7";
    QTest::newRow("semicolon inside a value") << "password=a;b,c; ok" << "password=***; ok";

    // At any depth, and in JSON held as a string.
    QTest::newRow("nested") << R"({"data":{"list":[{"token":"t","uid":"u"}],"weather":{"apiKey":"w"}}})"
                            << R"({"data":{"list":[{"token":"***","uid":"u"}],"weather":{"apiKey":"***"}}})";
    QTest::newRow("object as the value") << R"({"password":{"value":"x","old":["y"]},"a":1})"
                                         << R"({"password":"***","a":1})";
    QTest::newRow("JSON in a string") << R"({"code":500,"data":"{\"apiKey\":\"k-9\",\"city\":\"Bonn\"}"})"
                                      << R"({"code":500,"data":"{\"apiKey\":\"***\",\"city\":\"Bonn\"}"})";
    QTest::newRow("JSON cut out of a string") << R"({\"token\":\"abc\",\"uid\":\"u\"})"
                                              << R"({\"token\":\"***\",\"uid\":\"u\"})";

    // JSON held in a string, read as the text it stands for: only the secret's value changes, every
    // other character (a path's backslashes, an escape spelt another way, a line break) stays.
    QTest::newRow("escaped JSON after a path")
        << R"(saved C:\Users\bob\notes.txt after {\"token\":\"t-1\"})"
        << R"(saved C:\Users\bob\notes.txt after {\"token\":\"***\"})";
    QTest::newRow("escaped JSON over a real line break")
        << "saved {\\\"uid\\\":1,\n\\\"password\\\":\\\"p w\\\"}\r\ndone\tnow"
        << "saved {\\\"uid\\\":1,\n\\\"password\\\":\\\"***\\\"}\r\ndone\tnow";
    QTest::newRow("escaped JSON with escapes of its own")
        << R"({\"path\":\"C:\\\\tmp\\\/x\",\"name\":\"Caf\\u00e9\\t1\",\"apiKey\":\"k\\\"1\"})"
        << R"({\"path\":\"C:\\\\tmp\\\/x\",\"name\":\"Caf\\u00e9\\t1\",\"apiKey\":\"***\"})";
    QTest::newRow("JSON in a string, escapes kept as spelt")
        << R"({"data":"{\"url\":\"https:\/\/h.example\/\",\"city\":\"K\u00f6ln\",\"token\":\"t\"}","n":1})"
        << R"({"data":"{\"url\":\"https:\/\/h.example\/\",\"city\":\"K\u00f6ln\",\"token\":\"***\"}","n":1})";
    QTest::newRow("a query in a string, a real tab and line break after it")
        << "{\"note\":\"GET /x?token=abc\tC:\\\\b\"}\nnext line" << "{\"note\":\"GET /x?token=***\tC:\\\\b\"}\nnext line";

    // Query and form fields: each to the next "&" or "#", its name possibly percent-encoded.
    QTest::newRow("query") << "https://h.example/cb?password=pw&access_token=at&uid=7"
                           << "https://h.example/cb?password=***&access_token=***&uid=7";
    QTest::newRow("encoded value") << "/get?token=a%26b%3Dc&x=1" << "/get?token=***&x=1";
    QTest::newRow("encoded name") << "/get?access%5Ftoken=at&x=1" << "/get?access%5Ftoken=***&x=1";
    QTest::newRow("numeric value") << "/get?token=123456&x=1" << "/get?token=***&x=1";
    QTest::newRow("form body") << "grant_type=refresh_token&refresh_token=rt&client_id=app&client_secret=cs"
                               << "grant_type=refresh_token&refresh_token=***&client_id=app&client_secret=***";
    QTest::newRow("fragment") << "https://h.example/cb#access_token=at&state=s"
                              << "https://h.example/cb#access_token=***&state=s";
    QTest::newRow("decoded spaces in an address")
        << R"(QUrl("tikora://auth/callback?token=a b c&uid=9"))" << R"(QUrl("tikora://auth/callback?token=***&uid=9"))";
    QTest::newRow("decoded spaces to the end of an address")
        << R"(QUrl("tikora://auth/callback?token=a b c"))" << R"(QUrl("tikora://auth/callback?token=***"))";
    QTest::newRow("address in JSON") << R"({"url":"https://h.example/f?signature=sig&id=1","ok":true})"
                                     << R"({"url":"https://h.example/f?signature=***&id=1","ok":true})";

    // Headers and plain "name: value", to the end of the line; bearer tokens; the session token by its form.
    QTest::newRow("authorization") << "Authorization: Bearer abc.def" << "Authorization: ***";
    QTest::newRow("cookie") << "Cookie: sid=1; theme=dark" << "Cookie: ***";
    QTest::newRow("header block") << "Version: 1\nToken: 5f2b\r\nDeviceSN: SN1" << "Version: 1\nToken: ***\r\nDeviceSN: SN1";
    QTest::newRow("quoted value after the name") << R"(password: "hunter 2" ssid: "home")"
                                                 << R"(password: "***" ssid: "home")";
    QTest::newRow("bearer alone") << "refused Bearer eyJhbGciOi.x-y_z for /me" << "refused Bearer *** for /me";
    QTest::newRow("session token by its form") << "refused " + kSessionToken + " at /api" << "refused *** at /api";

    // Addresses with a user part: the user and the password are both masked, the rest stays.
    QTest::newRow("address with user and password")
        << "GET http://bob:hunter2@127.0.0.1/api failed: 401" << "GET http://***:***@127.0.0.1/api failed: 401";
    QTest::newRow("broker address") << "MQTT connect to mqtt://user:pw@broker:1883 refused"
                                    << "MQTT connect to mqtt://***:***@broker:1883 refused";
    QTest::newRow("address with a user only") << R"(QUrl("https://bob@h.example/dav/"))"
                                               << R"(QUrl("https://***@h.example/dav/"))";
    QTest::newRow("@ in the password") << "mqtt://u:p@ss@broker:1883/t" << "mqtt://***:***@broker:1883/t";
    // What a line means is known within a bound of where it began: a user part up to it is masked,
    // a longer run before an "@" is none.
    QTest::newRow("a long user part") << "http://" + QString(4000, u'u') + ":p@h.example/x" << "http://***:***@h.example/x";
    QTest::newRow("a run past the bound before its @")
        << "http://" + QString(5000, u'u') + "@h.example/x" << "http://" + QString(5000, u'u') + "@h.example/x";

    // OBS's websocket and plug-in fields, other services' names.
    QTest::newRow("OBS identify") << R"({"op":1,"d":{"rpcVersion":1,"authentication":"Dj2vQ=="}})"
                                  << R"({"op":1,"d":{"rpcVersion":1,"authentication":"***"}})";
    QTest::newRow("OBS plug-in settings")
        << R"({"server":"127.0.0.1","server_port":4455,"server_password":"sp","obs_password":"op"})"
        << R"({"server":"127.0.0.1","server_port":4455,"server_password":"***","obs_password":"***"})";
    QTest::newRow("OAuth 1 callback") << "/cb?oauth_token=ot&oauth_verifier=v" << "/cb?oauth_token=***&oauth_verifier=v";
    QTest::newRow("password change") << R"({"newPassword":"n","currentPassword":"c","uid":7})"
                                     << R"({"newPassword":"***","currentPassword":"***","uid":7})";
    QTest::newRow("credentials") << R"({"credentials":{"user":"bob","pass":"x"},"ok":false})"
                                 << R"({"credentials":"***","ok":false})";
    QTest::newRow("analytics app key") << "/i?app_key=ak&device_id=d1" << "/i?app_key=***&device_id=d1";
    QTest::newRow("session token in words") << "sessionToken=st-1 refused; Session-Token: st-2"
                                            << "sessionToken=*** refused; Session-Token: ***";
    QTest::newRow("debug text of strings") << R"("sessionToken:" "st-1" "uid:" "7")" << R"("sessionToken:" "***" "uid:" "7")";

    // Quoted values: a credential header to the end of its line, a quoted value to its closing quote.
    QTest::newRow("cookie with a quoted value") << "Cookie: session=\"a b\"; theme=dark\nHost: h"
                                                << "Cookie: ***\nHost: h";
    QTest::newRow("cookie beginning with a quote") << R"(Cookie: "a b"; sid=s2)" << "Cookie: ***";
    QTest::newRow("digest authorization")
        << R"(Authorization: Digest username="bob", realm="r", nonce="n", uri="/a", response="6629fae4")"
        << "Authorization: ***";
    QTest::newRow("quotes inside a value") << R"(password: ab"cd ef"gh next)" << "password: ***";
    QTest::newRow("quoted field value") << R"(token="a b" uid=7)" << R"(token="***" uid=7)";
    QTest::newRow("single-quoted field value") << "password='a b' ssid='home'" << "password='***' ssid='home'";

    // A name stands whole however it is begun, keyed or quoted: a digit, "_", "-" or "." first, a
    // key in brackets or backquotes with an array's index after it, a quoted name before "=".
    QTest::newRow("names begun by digits beside kept ones")
        << "v1.2=3 http2=on 2fa_token=t 2fa_enabled=1 1_PWD=p" << "v1.2=3 http2=on 2fa_token=*** 2fa_enabled=1 1_PWD=***";
    QTest::newRow("options") << "run --password=pw --api-key=k -v" << "run --password=*** --api-key=*** -v";
    QTest::newRow("bracketed keys") << "creds[password]=pw ok; creds[token]: t\nnext"
                                    << "creds[password]=*** ok; creds[token]: ***\nnext";
    QTest::newRow("bracketed keys of a form") << "/login?user[password]=a b&user[name]=bob&tokens[0]=t&pin[]=1"
                                              << "/login?user[password]=***&user[name]=bob&tokens[0]=***&pin[]=***";
    QTest::newRow("form body with bracketed keys") << "password=a&user[name]=b&creds[token]=t ok"
                                                   << "password=***&user[name]=b&creds[token]=*** ok";
    QTest::newRow("percent-encoded brackets") << "/login?user%5Bpassword%5D=pw&a=1" << "/login?user%5Bpassword%5D=***&a=1";
    QTest::newRow("bracketed keys in JSON") << R"({"creds[password]":"x","tokens[0]":"t","user[name]":"bob"})"
                                            << R"({"creds[password]":"***","tokens[0]":"***","user[name]":"bob"})";
    QTest::newRow("quoted keys in brackets") << R"(creds["password"]="a b" creds['token']='t' ok)"
                                             << R"(creds["password"]="***" creds['token']='***' ok)";
    QTest::newRow("quoted names before equals") << R"("password" = "a b", 'secret'=s ok)"
                                                << R"("password" = "***", 'secret'=*** ok)";
    QTest::newRow("backquoted column") << "UPDATE users SET `password`='x' WHERE id=1"
                                       << "UPDATE users SET `password`='***' WHERE id=1";

    // Other texts the program writes or relays.
    QTest::newRow("CalDAV XML") << "<d:user>bob</d:user><d:password>hu&lt;2</d:password><d:url>/dav</d:url>"
                                << "<d:user>bob</d:user><d:password>***</d:password><d:url>/dav</d:url>";
    QTest::newRow("single-quoted keys") << "{'password': 'hunter2', 'token': 42, 'user': 'bob'}"
                                        << "{'password': '***', 'token': ***, 'user': 'bob'}";
    QTest::newRow("Qt map")
        << R"(QMap(("password", QVariant(QString, "hunter2"))("port", QVariant(int, 1883))("user", QVariant(QString, "bob"))))"
        << R"(QMap(("password", QVariant(QString, "***"))("port", QVariant(int, 1883))("user", QVariant(QString, "bob"))))";
    QTest::newRow("Qt map of strings") << R"(QMap(("token", "t")("uid", "7")))" << R"(QMap(("token", "***")("uid", "7")))";
    QTest::newRow("basic credentials in words") << "refused Basic Ym9iOmh1bnRlcjI= for /me" << "refused Basic *** for /me";

    // JSON held as a string in JSON held as a string.
    QTest::newRow("JSON two strings deep")
        << R"({"msg":"{\"data\":\"{\\\"token\\\":\\\"t\\\",\\\"uid\\\":1}\"}"})"
        << R"({"msg":"{\"data\":\"{\\\"token\\\":\\\"***\\\",\\\"uid\\\":1}\"}"})";

    // Nothing after a masked value is lost.
    QTest::newRow("failure after a query")
        << "Error transferring https://h.example/api?token=abc - server replied: Unauthorized"
        << "Error transferring https://h.example/api?token=*** - server replied: Unauthorized";
    QTest::newRow("fields in words") << "key=k apikey=a appKey=b next=kept" << "key=k apikey=*** appKey=*** next=kept";
    QTest::newRow("form body first") << "password=pw&user=bob" << "password=***&user=bob";
    QTest::newRow("fragment after a query") << "/cb?token=t#top" << "/cb?token=***#top";
    QTest::newRow("line after a header") << "Token: 5f2b\nDeviceSN: SN1" << "Token: ***\nDeviceSN: SN1";
    // The separators of the scripts the program speaks, and a name that goes on past the secret's
    // word in a script without breaks.
    QTest::newRow("full-width colon") << "パスワード：v9 ok" << "パスワード：***";
    QTest::newRow("full-width colon in JSON") << R"({"密码"："v9","n":1})" << R"({"密码"："***","n":1})";
    QTest::newRow("full-width equals") << "wifi密碼＝v9 ok" << "wifi密碼＝*** ok";
    QTest::newRow("word before an error") << "密碼錯誤:12345678" << "密碼錯誤:***";
    QTest::newRow("full-width name and separator") << "ａｐｉ＿ｋｅｙ：ｋ１ ok" << "ａｐｉ＿ｋｅｙ：***";

    // A phrase that names a secret before its separator, in the order of the program's languages;
    // a sentence before a colon is none, nor is a keyboard's key or cryptography.
    QTest::newRow("phrases before a separator")
        << "Contraseña de Wi-Fi: h 2\nSenha do Wi-Fi: s2\napi key=k1 next=kept\n인증 코드: 123456\ncódigo de verificación = 42 ok"
        << "Contraseña de Wi-Fi: ***\nSenha do Wi-Fi: ***\napi key=*** next=kept\n인증 코드: ***\ncódigo de verificación = *** ok";
    QTest::newRow("a phrase in a JSON string") << R"({"msg":"Passwort für das WLAN: geheim","n":1})"
                                               << R"({"msg":"Passwort für das WLAN: ***","n":1})";
    QTest::newRow("a noun and its adjective") << "contraseña nueva: h2\nsenha atual = s2 ok"
                                              << "contraseña nueva: ***\nsenha atual = *** ok";
    QTest::newRow("sentences before a colon kept")
        << "Failed to fetch resource info: API error code: 500; token refresh failed: 401\n"
           "Plug-in com.example.secrets logMessage: press 1 done"
        << "Failed to fetch resource info: API error code: 500; token refresh failed: 401\n"
           "Plug-in com.example.secrets logMessage: press 1 done";
    QTest::newRow("keyboard key kept") << "Atalho de teclado: chave=F1" << "Atalho de teclado: chave=F1";
    QTest::newRow("cryptography kept") << "密码学: AES-256, 密碼學：RSA" << "密码学: AES-256, 密碼學：RSA";

    // What is no secret stays.
    QTest::newRow("words kept") << "Token info fetch failed: timeout; password length 8"
                                << "Token info fetch failed: timeout; password length 8";
    QTest::newRow("fields kept") << "code=200&msg=ok #1 key=k" << "code=200&msg=ok #1 key=k";
    QTest::newRow("plain line kept") << R"([Tikora] Automatic firmware check failed: "SN1" [Server|500] down)"
                                     << R"([Tikora] Automatic firmware check failed: "SN1" [Server|500] down)";
    QTest::newRow("path with backslashes kept") << R"(open "C:\Users\me\x.json": denied)"
                                                << R"(open "C:\Users\me\x.json": denied)";
    QTest::newRow("names listed kept") << R"({"fields":["password","ssid"],"basic":"Basic plan"})"
                                       << R"({"fields":["password","ssid"],"basic":"Basic plan"})";
    QTest::newRow("address without a user kept") << "mail me@example.com about https://h.example/a@b"
                                                 << "mail me@example.com about https://h.example/a@b";
    QTest::newRow("tags kept") << "<user>bob</user> a <b> c" << "<user>bob</user> a <b> c";
    QTest::newRow("empty") << "" << "";

    // A credential's scheme after any separator is masked with the credential, and a cookie's pairs
    // with the first; a name after another field's "=" is read as a name.
    QTest::newRow("schemes after a name's equals sign")
        << "authorization=Bearer abc123secret ok\nAuthorization=Basic dXNlcjpwYXNz ok\ntoken=Bearer t0k3n ok\n"
           "authorization = Bearer abc123secret ok\nheaders=Authorization=Bearer abc123secret ok\n"
           "auth=token t0k3n ok\nauthorization=Digest username=\"bob\", response=\"6629fae4\"\nnext"
        << "authorization=*** ok\nAuthorization=*** ok\ntoken=*** ok\nauthorization = *** ok\n"
           "headers=Authorization=*** ok\nauth=*** ok\nauthorization=***\nnext";
    QTest::newRow("cookie's pairs after its equals sign") << "cookie=a=1; sid=s3ss10n ok; Set-Cookie=sid=s2; theme=dark next"
                                                          << "cookie=*** ok; Set-Cookie=*** next";
    QTest::newRow("a scheme's word in a sentence kept") << "Token expired for deck 2; basic plan" << "Token expired for deck 2; basic plan";
    // A phrase read by its words in the order its language puts them, a verb saying what it is
    // after it.
    QTest::newRow("phrases read by their words")
        << "your password is: hunter2\ndie Geheimzahl: 1234\napi key of user: k-77\nla contraseña es: c-1\n"
           "das Passwort lautet: p-2\nyour password is incorrect: 3 tries left"
        << "your password is: ***\ndie Geheimzahl: ***\napi key of user: ***\nla contraseña es: ***\n"
           "das Passwort lautet: ***\nyour password is incorrect: 3 tries left";
}

void tst_LogRedaction::redaction()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LogRedaction::redact(text), expected);
    QCOMPARE(LogRedaction::redact(text.toUtf8()), expected);
    for (const auto &[sink, written] : writtenByEverySink(text))
        QVERIFY2(written == expected, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(sink), written)));
    // The sinks' cheap test lets every text the scanner changes through to it.
    if (expected != text) {
        QVERIFY(LogRedaction::mayHoldSecret(text));
        QVERIFY(LogRedaction::mayHoldSecret(text.toUtf8()));
    }
}

// A field is a secret's by the words of its name: split at a change of case, "_", "-", "." and a
// blank, a secret's word anywhere in it, glued to another or not, in any case, unless the name
// names a property of the secret. The table holds both ways: the names of secrets masked, and the
// words the program logs that hold or begin like them left as they are, each in a "name=value", a
// JSON and a "name: value" line, and let through by the sinks' cheap test.
void tst_LogRedaction::namesByTheirWords_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("secret");

    const auto masked = [](const char *name) { QTest::newRow(name) << QString::fromUtf8(name) << "v-9f2" << true; };
    for (const char *name : {"userPassword", "dbpassword", "db_password", "DB_PASSWORD", "DBPASSWORD", "mytoken",
                             "my_token", "github_token", "GITHUB-TOKEN", "userPwd", "wifiPassphrase", "session_id",
                             "sessionid", "sessionId", "JSESSIONID", "smtp-password", "smtp.password", "authToken",
                             "accessToken", "client_secret", "X-Auth-Token", "password", "Token", "apiKey",
                             "X-Api-Key", "app_key", "sshPrivateKey", "password2", "password_confirm", "tokenValue",
                             "newPassword", "mqtt_pwd", "wifi_psk", "oauth_token_secret", "Set-Cookie",
                             // The program's other languages, glued to another word too.
                             "Passwort", "wlanPasswort", "Kennwort", "contraseña", "Contraseña", "clave", "senha",
                             "mot_de_passe", "motDePasse", "パスワード", "wifiパスワード", "비밀번호", "密码", "用户密码", "口令",
                             "密碼", "wifi密碼", "密碼錯誤", "密钥", "API密鑰", "トークン", "토큰", "palavra-passe",
                             "api_Schlüssel", "APIキー", "api키",
                             // Plurals that are not the word and an "s", and those of the short words.
                             "Passwörter", "Kennwörter", "mots_de_passe", "palavras_passe", "senhas", "claves", "pins",
                             // Short forms as the name's own word, plurals, a key's PEM, a signed address.
                             "pass", "db_pass", "userPass", "PASS", "pw", "db_pw", "pin", "userPIN", "pin_confirm",
                             "otp", "auth", "X-Auth", "jwt", "passwords", "tokens", "apiKeys", "private_key_pem",
                             "sig",
                             // Names begun by a digit, "_", "-" or ".", and names written decomposed
                             // (a combining accent; Hangul's jamo; Japanese voicing marks).
                             "1_PWD", "2fa_token", "0auth_secret", "2fa_pin", "２fa_token", "_token",
                             "__Secure-token", "--password", ".token", "contrasen\u0303a", "Passwo\u0308rter",
                             "\u1107\u1175\u1106\u1175\u11af\u1107\u1165\u11ab\u1112\u1169",
                             "\u30cf\u309a\u30b9\u30ef\u30fc\u30c8\u3099",
                             // A secret's word before the words that tell which one, as the
                             // program's languages put them, glued or as a phrase; what follows
                             // it need not be known ("passworteingabe", "tokenExpiry").
                             "passwortNeu", "contraseñaNueva", "senhaAtual", "palavraPasseNova", "kennwortAlt",
                             "senhas_antigas", "Passwörtern", "passworteingabe", "tokenExpiry", "password_old",
                             "accountPassword",
                             "api key", "Contraseña de Wi-Fi", "Senha do Wi-Fi", "Passwort für das WLAN",
                             // A secret, credentials, a signature, a cookie, a PIN, one-time codes,
                             // keys and tokens, a network's keys and a security question, in the
                             // words of each language the program ships.
                             "Geheimnis", "segredo", "秘密", "シークレット", "시크릿", "クライアントシークレット", "클라이언트시크릿",
                             "Zugangsdaten", "Anmeldedaten", "credenciales", "credenciais", "凭证", "凭据", "憑證", "資格情報",
                             "자격증명", "签名", "簽名", "署名", "서명", "クッキー", "쿠키", "Geheimzahl", "Einmalcode",
                             "个人识别码", "动态码", "安全码", "校验码", "暗証コード", "認証番号", "핀번호", "일회용코드", "金鑰",
                             "API金鑰", "私密金鑰", "權杖", "存取權杖", "WLAN-Schlüssel", "Netzwerkschlüssel", "chave_wifi",
                             "wifiKey", "wpaKey", "preSharedKey", "networkKey", "privKey", "priv_key", "hmacKey", "aesKey",
                             "sharedKey", "clientKey", "deviceKey", "creds", "合言葉", "秘密の質問", "securityQuestion",
                             "Sicherheitsfrage", "pregunta de seguridad", "보안 질문", "client secret", "确认码", "激活碼",
                             // One-time codes, tokens, keys and PINs, their words in every language
                             // the program ships; a key's qualifier after it in Portuguese.
                             "验证码", "驗證碼", "認証コード", "인증코드", "인증 코드", "verificationCode", "Bestätigungscode",
                             "código_de_verificación", "令牌", "访问令牌", "通行码", "인증키", "秘密鍵", "暗号鍵", "chave_api",
                             "APIchave", "chave de acesso", "pin_code", "PIN码", "暗証番号",
                             // Full-width Latin, as Chinese and Japanese input writes it.
                             "ａｐｉ＿ｋｅｙ", "ｐａｓｓｗｏｒｄ"})
        masked(name);
    const auto kept = [](const char *name, const char *value) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(value) << false;
    };
    kept("hotkey", "Ctrl+Shift+A");
    kept("key", "12");
    kept("keyIndex", "3");
    kept("keyCode", "65");
    kept("keyId", "k1");
    kept("publicKey", "pk-1");
    kept("tokenCount", "4");
    kept("token_type", "mac");
    kept("passwordLength", "8");
    kept("password_hint", "pet");
    kept("pinned", "true");
    kept("client_id", "app");
    kept("sessionCount", "2");
    kept("secretary", "ann");
    kept("monkey", "1");
    // Names about a secret, and words that end in a short form.
    kept("passwortHinweis", "Hund");
    kept("authMethod", "totp");
    kept("pinCount", "4");
    kept("PINCount", "4");
    kept("author", "ann");
    kept("spinner", "on");
    kept("bypass", "on");
    kept("enclave", "e1");
    kept("signal", "9");
    kept("config", "a");
    // A short word that is a truth, a map's pin, an e-mail's signature, and "keyword" in Spanish and
    // Portuguese.
    kept("isPin", "true");
    kept("hasAuth", "false");
    kept("mapPin", "3");
    kept("emailSignature", "Regards");
    kept("palabraClave", "reloj");
    kept("palabra_clave", "reloj");
    kept("palavraChave", "relogio");
    // A property of a secret, in the order of each language; a word made of a secret's that names
    // something else (cryptography, encryption, an office); a key and a code without a word that
    // makes them secret: a keyboard's key, an error's code.
    kept("password_policy", "strict");
    kept("passwordStrength", "weak");
    kept("passwordRequired", "true");
    kept("密码长度", "8");
    kept("パスワードの長さ", "8");
    kept("비밀번호 길이", "8");
    kept("longitudContraseña", "8");
    kept("dica_senha", "gato");
    kept("密码学", "AES");
    kept("密碼學", "RSA");
    kept("암호화", "AES");
    kept("tokenizer", "bert");
    kept("passwordless", "true");
    kept("chave", "F1");
    kept("errorCode", "500");
    kept("countryCode", "de");
    // An office, and a consent to cookies.
    kept("secretario", "Juan");
    kept("secretaria", "Ana");
    kept("Secretaría", "Hacienda");
    kept("secretária", "Ana");
    kept("cookieConsent", "true");
    kept("cookie_consent", "all");
}

void tst_LogRedaction::namesByTheirWords()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, secret);
    const QString shown = secret ? QStringLiteral("***") : value;
    const QString quoted = secret ? QStringLiteral("\"***\"") : u'"' + value + u'"';
    const QString singleQuoted = secret ? QStringLiteral("'***'") : u'\'' + value + u'\'';
    // A name and its value, in JSON, a phrase before a colon, and an object as a plug-in prints it
    // on its output (Node's inspection of it, which quotes a key that is no identifier).
    static const QRegularExpression identifier(QStringLiteral(R"(^[\p{L}_$][\p{L}\p{M}\p{N}_$]*$)"));
    const QString key = identifier.match(name).hasMatch() ? name : u'\'' + name + u'\'';
    const QList<std::pair<QString, QString>> forms{
        {QStringLiteral("connect %1=%2 ok").arg(name, value), QStringLiteral("connect %1=%2 ok").arg(name, shown)},
        {QStringLiteral(R"({"%1":"%2","n":1})").arg(name, value), QStringLiteral(R"({"%1":%2,"n":1})").arg(name, quoted)},
        {QStringLiteral("%1: %2").arg(name, value), QStringLiteral("%1: %2").arg(name, shown)},
        {QStringLiteral("{ %1: '%2', n: 1 }\n").arg(key, value), QStringLiteral("{ %1: %2, n: 1 }\n").arg(key, singleQuoted)},
    };
    for (const auto &[line, expected] : forms) {
        for (const auto &[sink, written] : writtenByEverySink(line))
            QVERIFY2(written == expected, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(sink), written)));
        if (secret) {
            QVERIFY2(LogRedaction::mayHoldSecret(line), qPrintable(line));
            QVERIFY2(LogRedaction::mayHoldSecret(line.toUtf8()), qPrintable(line));
        }
    }
    QCOMPARE(LogRedaction::isSecretName(name), secret);
}

// A plug-in's output line is written as it came but for what a mask replaces: bytes that are no
// UTF-8 stay so, beside a secret too, and a character of several bytes is never taken apart.
void tst_LogRedaction::linesOfBytes()
{
    const QByteArray plain("started \xff\xfe 50% done \xe5\x93\x8d\xe5\xba\x94\n");
    QCOMPARE(LogRedaction::redactLine(plain), plain);
    QCOMPARE(LogRedaction::redactLine(QByteArray("token=abc \xff\n")), QByteArray("token=*** \xff\n"));
    QCOMPARE(LogRedaction::redactLine(QByteArray("\xc3( \xed\xa0\x80 password=p\xffw \xf0\x9f\x98\x80 \xe2\x82\n")),
             QByteArray("\xc3( \xed\xa0\x80 password=*** \xf0\x9f\x98\x80 \xe2\x82\n"));
    QCOMPARE(LogRedaction::redactLine(QByteArray("{\"k\xf0\x9f\x98\x80\":1,\"token\":\"\xfe\"}\xfe")),
             QByteArray("{\"k\xf0\x9f\x98\x80\":1,\"token\":\"***\"}\xfe"));
}

// A line past the stream's bound, read in two parts that end at every place of what stands near
// its end, is written in parts that together are the whole line's mask: the scanner's reading of
// a thing the first read ended in (an address before its "@", a name before its separator) is
// not what the file gets. A secret's name stands early in the line, so that the scanner reads it;
// in the last rows the line's end stands in a string, or a query's value, begun before the bound.
void tst_LogRedaction::aLongLineIsWrittenAsItsWholeMask_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("maskedHead");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QByteArray>("maskedTail");
    // What fills the line between its head and its tail, over and over.
    QTest::addColumn<QByteArray>("unit");
    const auto row = [](const char *name, const char *head, const char *maskedHead, const char *tail,
                        const char *maskedTail, const char *unit = "word ") {
        QTest::newRow(name) << QByteArray(head) << QByteArray(maskedHead) << QByteArray(tail) << QByteArray(maskedTail)
                            << QByteArray(unit);
    };
    const char *name = "password=abc ";
    const char *masked = "password=*** ";
    row("address", name, masked, "GET http://bob:hunter2xyz@host/x", "GET http://***:***@host/x");
    row("broker", name, masked, "GET mqtt://bob:hunter2xyz@host/x", "GET mqtt://***:***@host/x");
    row("bearer", name, masked, "retry Bearer hunter2xyz now", "retry Bearer *** now");
    row("single-quoted name", name, masked, "{'password': 'hunter2xyz'}", "{'password': '***'}");
    row("JSON key, blanks before its colon", name, masked, R"({"password"    : "hunter2xyz"})",
        R"({"password"    : "***"})");
    row("name, blanks before its separator", name, masked, "dbpassword   = hunter2xyz ok", "dbpassword   = *** ok");
    row("phrase before its separator", name, masked, "Contraseña de Wi-Fi = hunter2xyz ok", "Contraseña de Wi-Fi = *** ok");
    row("address in a long string", R"({"note":"password=abc )", R"({"note":"password=*** )",
        R"(GET http://bob:hunter2xyz@host/x"})", R"(GET http://***:***@host/x"})");
    row("escaped JSON in a long string", R"({"note":"password=abc )", R"({"note":"password=*** )",
        R"(saved {\"userPassword\":\"hunter2xyz\"}"})", R"(saved {\"userPassword\":\"***\"}"})");
    row("escaped JSON after a long line of it", R"(saved {\"password\":\"abc\", \"note\":\"a b\", )",
        R"(saved {\"password\":\"***\", \"note\":\"a b\", )", R"(\"userPassword\":\"hunter2xyz\"})",
        R"(\"userPassword\":\"***\"})", "\\\"n\\\":1, ");
    // A field far after a query's value holds no spaces in it: the value ends at its first space.
    row("field far after a query's value", "GET /a?password=abc ", "GET /a?password=*** ", "x y&uid=7", "x y&uid=7");
    // One word alone past the bound, in a string or not, ending in percent-encoded JSON.
    row("encoded JSON after a long word", name, masked, "%22password%22%3A%22hunter2xyz%22",
        "%22password%22%3A%22***%22", "x");
    row("encoded JSON after a long word in a string", R"({"note":"password=abc )", R"({"note":"password=*** )",
        "%22password%22%3A%22hunter2xyz%22", "%22password%22%3A%22***%22", "x");
    // A masked value that ends the long thing read so far, with what closes it and more after it.
    row("query's value in a long address", R"({"url":"https://h.example/a?password=abc&q=)",
        R"({"url":"https://h.example/a?password=***&q=)", R"(&token=hunter2xyz"} and more)",
        R"(&token=***"} and more)");
    row("field in long encoded JSON", "body=%7B%22password%22%3A%22abc%22%2C%22note%22%3A%22",
        "body=%7B%22password%22%3A%22***%22%2C%22note%22%3A%22", "%22%2C%22token%22%3A%22hunter2xyz%22%7D and more",
        "%22%2C%22token%22%3A%22***%22%7D and more", "word%20");
    row("escaped JSON after a long word in a string", R"({"note":"password=abc )", R"({"note":"password=*** )",
        R"({\"token\":\"hunter2xyz\",\"uid\":\"u\"}"} and more)", R"({\"token\":\"***\",\"uid\":\"u\"}"} and more)",
        "x");
    row("query after a long line of escaped JSON", R"(saved {\"password\":\"abc\", )",
        R"(saved {\"password\":\"***\", )", "/get?%70assword=hunter2xyz&x=1 and more",
        "/get?%70assword=***&x=1 and more", "\\\"n\\\":1, ");
    row("field in a long encoded query", "next=password%3Dabc%26", "next=password%3D***%26",
        "token%3Dhunter2xyz%26b%3D1 and more", "token%3D***%26b%3D1 and more", "a%3D1%26");
}

void tst_LogRedaction::aLongLineIsWrittenAsItsWholeMask()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, maskedHead);
    QFETCH(QByteArray, tail);
    QFETCH(QByteArray, maskedTail);
    QFETCH(QByteArray, unit);
    QByteArray words;
    while (words.size() < 306 * 1000)
        words += unit;
    const QByteArray line = head + words + tail + "\n";
    const QByteArray whole = LogRedaction::redactLine(line);
    QCOMPARE(whole, maskedHead + words + maskedTail + "\n");
    const qsizetype tailAt = head.size() + words.size();
    QStringList wrong;
    for (qsizetype at = tailAt; at < line.size(); ++at) {
        const QByteArray written = writtenInTwoReads(line, at);
        if (written != whole)
            wrong << QStringLiteral("read ends after \"%1\": \"%2\"")
                         .arg(QString::fromUtf8(line.mid(tailAt, at - tailAt)),
                              QString::fromUtf8(written.right(tail.size() + 8)));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// A word alone past a stream's bound goes on in parts: the next part is read after the word's last
// bytes, from the beginning of an escape, so that percent-encoded text spelling a secret's field
// right after a read's end is masked as in the whole line, wherever the read ends.
void tst_LogRedaction::aLongWordIsReadOnFromItsEnd_data()
{
    QTest::addColumn<qsizetype>("bound");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("a small bound, a field after an escaped separator")
        << qsizetype(1024) << QByteArray("%26api%5FKey%3Dsecret-71%26n%3D1\n");
    QTest::newRow("a small bound, a password field") << qsizetype(1024) << QByteArray("%26password%3Dsecret-71%26n%3D1\n");
    QTest::newRow("the sinks' bound") << LogRedaction::StreamMask::kMaxLineBytes << QByteArray("%26password%3Dsecret-71%26n%3D1\n");
}

void tst_LogRedaction::aLongWordIsReadOnFromItsEnd()
{
    QFETCH(qsizetype, bound);
    QFETCH(QByteArray, tail);
    QByteArray word = "x ";
    while (word.size() < 2 * bound)
        word += "%41";
    const QByteArray line = word + tail;
    const QByteArray whole = LogRedaction::redactLine(line);
    QVERIFY2(!whole.contains("secret-71"), whole.right(64).constData());
    QStringList wrong;
    for (qsizetype at = word.size() - 6; at < word.size() + tail.size() - 1; ++at) {
        const QByteArray written = writtenInTwoReads(line, at, bound);
        if (written != whole)
            wrong << QStringLiteral("read ends %1 bytes after the run: %2")
                         .arg(at - word.size())
                         .arg(QString::fromUtf8(written.right(48)));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void tst_LogRedaction::jsonObjects()
{
    QCOMPARE(LogRedaction::redact(QJsonObject{{"nested", QJsonObject{{"password", "x"}}}}),
             QString(R"({"nested":{"password":"***"}})"));
    const QJsonObject answer{{"data", QJsonArray{QJsonObject{{"refresh_token", "r"}, {"n", 1}}}},
                             {"note", "token=abc&x=1"}};
    QCOMPARE(LogRedaction::redact(answer), QString(R"({"data":[{"n":1,"refresh_token":"***"}],"note":"token=***&x=1"})"));
}

// A body of 5 MB in shapes that would make a scan that looks back or ahead from each place quadratic:
// masking stays linear, and no secret is left.
void tst_LogRedaction::largeBodies_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("JSON") << R"({"a":"b","password":"s3cr3t","n":[1,{"t":"v"}],"d":"{\"token\":\"s3cr3t\"}"},)";
    QTest::newRow("query fields with spaces") << "?token=s3cr3t x y ";
    QTest::newRow("form fields") << "password=s3cr3t&a=1&";
    QTest::newRow("unclosed quotes") << "\"";
    QTest::newRow("names without values") << "password   ";
    QTest::newRow("headers") << "Token: s3cr3t\n";
    QTest::newRow("tags") << "<password>s3cr3t<";
    QTest::newRow("addresses") << "http://u:s3cr3t@h http://a";
    QTest::newRow("Qt map") << R"(("password", QVariant(QString, "s3cr3t")))";
}

void tst_LogRedaction::largeBodies()
{
    QFETCH(QString, unit);
    QString body;
    body.reserve(5 * 1024 * 1024 + unit.size());
    while (body.size() < 5 * 1024 * 1024)
        body += unit;
    QElapsedTimer timer;
    timer.start();
    const QString masked = LogRedaction::redact(body);
    const qint64 ms = timer.elapsed();
    // A linear scan takes well under a second here; a quadratic one would take hours.
    QVERIFY2(ms < 20000, qPrintable(QStringLiteral("took %1 ms").arg(ms)));
    QVERIFY(!masked.contains(QLatin1String("s3cr3t")));
}

namespace {
double threadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double cpuUsOf(int calls, const std::function<void()> &call)
{
    const double before = threadCpuUs();
    for (int i = 0; i < calls; ++i)
        call();
    return threadCpuUs() - before;
}
} // namespace

// A line of 20,000 characters of Chinese, Japanese or Korean without a secret's word costs the
// sinks' mask, a byte, at most three times what a line of ASCII of as many characters costs: the
// two are timed by the thread's own processor time, in turns within one process, and the median of
// the rounds' ratios is held, so that a busy machine slows both alike. Both forms the sinks hand
// over, text and UTF-8 bytes.
void tst_LogRedaction::aWideLineCostsAByteAsMuchAsAnAsciiLine_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("Chinese") << QStringLiteral("设备已连接，按键图标已更新，配置文件已保存到本地。");
    QTest::newRow("Japanese") << QStringLiteral("デバイスが接続されました。プロファイルを保存しました。");
    QTest::newRow("Korean") << QStringLiteral("장치가 연결되었습니다. 프로필을 저장했습니다. ");
}

void tst_LogRedaction::aWideLineCostsAByteAsMuchAsAnAsciiLine()
{
    QFETCH(QString, unit);
    constexpr qsizetype kChars = 20000;
    const auto filled = [](const QString &unit) {
        QString line;
        while (line.size() < kChars)
            line += unit;
        return line.left(kChars);
    };
    const QString ascii = filled(QStringLiteral("deck 2 sent frame 17 of the board, page up; "));
    const QString wide = filled(unit);
    const QByteArray asciiBytes = ascii.toUtf8();
    const QByteArray wideBytes = wide.toUtf8();
    QCOMPARE(LogRedaction::redactLine(ascii), ascii);
    QCOMPARE(LogRedaction::redactLine(wide), wide);
    QCOMPARE(LogRedaction::redactLine(wideBytes), wideBytes);
    constexpr int kCalls = 40;
    constexpr int kRounds = 15;
    for (const bool bytes : {false, true}) {
        std::vector<double> ratios;
        double asciiUs = 0;
        double wideUs = 0;
        for (int round = 0; round < kRounds; ++round) {
            const double a = bytes ? cpuUsOf(kCalls, [&] { LogRedaction::redactLine(asciiBytes); })
                                   : cpuUsOf(kCalls, [&] { LogRedaction::redactLine(ascii); });
            const double w = bytes ? cpuUsOf(kCalls, [&] { LogRedaction::redactLine(wideBytes); })
                                   : cpuUsOf(kCalls, [&] { LogRedaction::redactLine(wide); });
            asciiUs += a;
            wideUs += w;
            ratios.push_back((w / double(wideBytes.size())) / (a / double(asciiBytes.size())));
        }
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        const QString told = QStringLiteral("%1: %2 us the wide line, %3 us the ASCII line, %4 times a byte")
                                 .arg(bytes ? QStringLiteral("bytes") : QStringLiteral("text"))
                                 .arg(wideUs / (kCalls * kRounds), 0, 'f', 1)
                                 .arg(asciiUs / (kCalls * kRounds), 0, 'f', 1)
                                 .arg(median, 0, 'f', 2);
        qInfo("%s", qPrintable(told));
        QVERIFY2(median < 3, qPrintable(told));
    }
}

QTEST_APPLESS_MAIN(tst_LogRedaction)
#include "tst_logredaction.moc"
