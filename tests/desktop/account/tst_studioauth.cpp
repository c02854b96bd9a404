// The account service's client without its window, against the stand-in service written apart
// from it (Python): its addresses, the sealed requests opened on the other side, the reading of
// replies.
#include "accountstandin.h"

#include <loopbacktls.h>
#include <serviceoriginrows.h>
#include <settingsstore.h>
#include <studioauth.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace accountstandin;

class tst_StudioAuth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void serviceBaseFromSettings_data();
    void serviceBaseFromSettings();
    void endpoint_data();
    void endpoint();
    void requestAttributes();
    void inputRules_data();
    void inputRules();
    void keyKinds_data();
    void keyKinds();
    void sealedBodiesOpenOnTheServer();
    void plaintextLimit();
    void gcmRefusesAlteredInput();
    void readResponse_data();
    void readResponse();

private:
    QJsonObject openSealed(const QString &path, const QByteArray &body)
    {
        return accountstandin::openSealed(m_dir.path(), path, body);
    }
    void script(const QJsonObject &answers) { m_service.script(answers); }
    StudioAuth::Response fetch(const QString &path, const QString &method = QStringLiteral("GET"));

    QTemporaryDir m_dir;
    Service m_service;
    QUrl m_base;
    StudioAuth::PublicKey m_key2048;
};

void tst_StudioAuth::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QVERIFY(writeKeys(m_dir.path()));
    QFile pem(m_dir.filePath("rsa2048.pem"));
    QVERIFY(pem.open(QIODevice::ReadOnly));
    m_key2048 = {QStringLiteral("k1"), pem.readAll(), 1700000000};
    m_service.start(m_dir.path(), QStringLiteral("service"), LoopbackTls::instance().serverCertificateFile(),
                    LoopbackTls::instance().serverKeyFile());
    QVERIFY(m_service.port() > 0);
    m_base = m_service.base();
}

void tst_StudioAuth::init()
{
    m_service.reset();
}

StudioAuth::Response tst_StudioAuth::fetch(const QString &path, const QString &method)
{
    QNetworkAccessManager network;
    QNetworkRequest request = StudioAuth::request(m_base, path, QString(), QString());
    QNetworkReply *reply = method == "POST" ? network.post(request, QByteArray("{}")) : network.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(20000))
        return {};
    const StudioAuth::Response response = StudioAuth::readResponse(reply);
    delete reply;
    return response;
}

// ---- requests ----

void tst_StudioAuth::serviceBaseFromSettings_data()
{
    serviceoriginrows::addRows();
}

// The address the sign-in, the stored session's key and the accessory firmware checks use.
void tst_StudioAuth::serviceBaseFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(bool, accepted);
    const QUrl builtIn(QStringLiteral("https://account.tavelo.com/api"));
    const QString key = QStringLiteral("Account/serviceBase");
    serviceoriginrows::expectLog(key, setting, accepted, builtIn);
    const QUrl base = serviceoriginrows::readWithSetting(key, setting, [] { return StudioAuth::serviceBase(); });
    QCOMPARE(base, serviceoriginrows::expected(setting, accepted, builtIn));
}

void tst_StudioAuth::endpoint_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "https://a.example/api" << "/api/userInfo" << "https://a.example/api/userInfo?source=app";
    QTest::newRow("source replaced, last") << "https://a.example:8443/api#f" << "/api/userInfo?source=web&x=1"
                                           << "https://a.example:8443/api/userInfo?x=1&source=app";
    QTest::newRow("http") << "http://a.example/api" << "/api/userInfo" << "";
    QTest::newRow("http, loopback") << "http://127.0.0.1:9/api" << "/api/userInfo"
                                    << "http://127.0.0.1:9/api/userInfo?source=app";
    QTest::newRow("http, localhost") << "http://localhost:9/api" << "/api/userInfo"
                                     << "http://localhost:9/api/userInfo?source=app";
    QTest::newRow("ftp, loopback") << "ftp://127.0.0.1:9/api" << "/api/userInfo" << "";
    QTest::newRow("user info") << "https://u:p@a.example/api" << "/api/userInfo" << "";
    QTest::newRow("fragment in path") << "https://a.example/api" << "/api/x#y" << "";
    QTest::newRow("not below /api/") << "https://a.example/api" << "/v2/auth/key" << "";
    QTest::newRow("capital API") << "https://a.example/api" << "/API/userInfo" << "";
}

void tst_StudioAuth::endpoint()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(StudioAuth::endpoint(QUrl(base), path).toString(QUrl::FullyEncoded), expected);
}

void tst_StudioAuth::requestAttributes()
{
    const QNetworkRequest plain = StudioAuth::request(QUrl("https://a.example/api"), "/api/userInfo", "", "");
    QVERIFY(!plain.hasRawHeader("Authorization"));
    QCOMPARE(plain.url().query(), QStringLiteral("source=app"));
    QCOMPARE(plain.attribute(QNetworkRequest::Http2AllowedAttribute).toBool(), false);
    QCOMPARE(plain.attribute(QNetworkRequest::CookieLoadControlAttribute).toInt(), int(QNetworkRequest::Manual));
    QCOMPARE(plain.attribute(QNetworkRequest::CookieSaveControlAttribute).toInt(), int(QNetworkRequest::Manual));
    const QNetworkRequest full = StudioAuth::request(QUrl("https://a.example/api"), "/api/userInfo", kToken, "de-DE");
    QCOMPARE(full.rawHeader("Authorization"), "Bearer " + kToken.toUtf8());
    QCOMPARE(full.url().query(), QStringLiteral("source=app&lang=de-DE"));
    QCOMPARE(StudioAuth::request(QUrl("http://a.example/api"), "/api/userInfo", "", "de-DE").url(), QUrl());
}

void tst_StudioAuth::inputRules_data()
{
    using namespace StudioAuth;
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("sealed");
    const QString uuid = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    const QStringList login{"ann@example.com", "pw", uuid, "macos", "3.4.16"};
    QTest::newRow("login") << 0 << login << true;
    QTest::newRow("instance id with braces") << 0 << QStringList{"a", "pw", "{" + uuid + "}", "macos", "1"} << false;
    QTest::newRow("password 1024") << 0 << QStringList{"a", QString(1024, 'p'), uuid, "macos", "1"} << true;
    QTest::newRow("password 1025") << 0 << QStringList{"a", QString(1025, 'p'), uuid, "macos", "1"} << false;
    QTest::newRow("password blanks") << 0 << QStringList{"a", "   ", uuid, "macos", "1"} << false;
    QTest::newRow("password tab") << 0 << QStringList{"a", "p\tw", uuid, "macos", "1"} << false;
    QTest::newRow("password line feed") << 0 << QStringList{"a", "p\nw", uuid, "macos", "1"} << false;
    QTest::newRow("empty user") << 0 << QStringList{"", "pw", uuid, "macos", "1"} << false;
    QTest::newRow("register, no nick") << 1 << (login + QStringList{"", "000000"}) << true;
    QTest::newRow("register, nick 64") << 1 << (login + QStringList{QString(64, 'n'), "123456"}) << true;
    QTest::newRow("register, nick 65") << 1 << (login + QStringList{QString(65, 'n'), "123456"}) << false;
    QTest::newRow("register, nick blanks") << 1 << (login + QStringList{"  ", "123456"}) << false;
    QTest::newRow("code 5 digits") << 1 << (login + QStringList{"", "12345"}) << false;
    QTest::newRow("code 7 digits") << 1 << (login + QStringList{"", "1234567"}) << false;
    QTest::newRow("code with letter") << 1 << (login + QStringList{"", "12345a"}) << false;
    QTest::newRow("code full-width") << 1 << (login + QStringList{"", QString::fromUtf8("１２３４５６")}) << false;
    QTest::newRow("reset") << 2 << QStringList{"a", "pw", "123456"} << true;
    QTest::newRow("reset, bad code") << 2 << QStringList{"a", "pw", "1234"} << false;
    QTest::newRow("send code") << 3 << QStringList{"a"} << true;
    QTest::newRow("send code, control char") << 3 << QStringList{QStringLiteral("a\x01")} << false;
}

void tst_StudioAuth::inputRules()
{
    QFETCH(int, which);
    QFETCH(QStringList, fields);
    QFETCH(bool, sealed);
    StudioAuth::Input input;
    const auto f = [&fields](int i) { return fields.value(i); };
    switch (which) {
    case 0: input = StudioAuth::LoginInput{f(0), f(1), f(2), f(3), f(4)}; break;
    case 1: input = StudioAuth::RegisterInput{f(0), f(1), f(2), f(3), f(4), f(5), f(6)}; break;
    case 2: input = StudioAuth::ResetPasswordInput{f(0), f(1), f(2)}; break;
    default: input = StudioAuth::SendCodeInput{f(0)}; break;
    }
    QCOMPARE(StudioAuth::encryptRequest(m_key2048, input).has_value(), sealed);
}

void tst_StudioAuth::keyKinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("keyId");
    QTest::addColumn<int>("encryptedKeyChars");
    QTest::newRow("2048") << "rsa2048.pem" << "k1" << 342;
    QTest::newRow("4096") << "rsa4096.pem" << "k1" << 683;
    QTest::newRow("1024") << "rsa1024.pem" << "k1" << 0;
    QTest::newRow("8192") << "rsa8192.pem" << "k1" << 0;
    QTest::newRow("EC") << "ec.pem" << "k1" << 0;
    QTest::newRow("key id 129") << "rsa2048.pem" << QString(129, 'k') << 0;
    QTest::newRow("key id blank") << "rsa2048.pem" << " " << 0;
}

void tst_StudioAuth::keyKinds()
{
    QFETCH(QString, file);
    QFETCH(QString, keyId);
    QFETCH(int, encryptedKeyChars);
    QFile pem(m_dir.filePath(file));
    QVERIFY(pem.open(QIODevice::ReadOnly));
    const auto body = StudioAuth::encryptRequest({keyId, pem.readAll(), 1}, StudioAuth::SendCodeInput{"a"});
    QCOMPARE(body.has_value(), encryptedKeyChars > 0);
    if (body)
        QCOMPARE(QJsonDocument::fromJson(*body).object().value("encryptedKey").toString().size(), encryptedKeyChars);
}

// The service opens each body with its private key and the additional data of that call only;
// the plaintext is the input's serialisation byte for byte.
void tst_StudioAuth::sealedBodiesOpenOnTheServer()
{
    const QString uuid = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    const QList<StudioAuth::Input> inputs{
        StudioAuth::LoginInput{"ann@example.com", QString::fromUtf8("pä\"ss"), uuid, "macos", "3.4.16"},
        StudioAuth::RegisterInput{"ann@example.com", "pw", uuid, "macos", "3.4.16", "", "000000"},
        StudioAuth::ResetPasswordInput{"13800000000", "new", "123456"},
        StudioAuth::SendCodeInput{"ann@example.com"}};
    const QStringList paths{"/api/v2/auth/login", "/api/v2/auth/register", "/api/v2/auth/reset-password",
                            "/api/v2/auth/send-code"};
    for (int i = 0; i < inputs.size(); ++i) {
        QCOMPARE(StudioAuth::requestPath(inputs.at(i)), paths.at(i));
        const auto body = StudioAuth::encryptRequest(m_key2048, inputs.at(i));
        QVERIFY(body);
        QVERIFY(body->startsWith("{\"ciphertext\":\""));
        QCOMPARE(QJsonDocument::fromJson(*body).object().keys(),
                 (QStringList{"ciphertext", "encryptedKey", "iv", "keyId", "tag"}));
        const QJsonObject opened = openSealed(paths.at(i), *body);
        QVERIFY2(opened.value("aadOk").toBool(), qPrintable(paths.at(i)));
        QVERIFY(opened.value("otherCallsFail").toBool());
        QCOMPARE(opened.value("keyLength").toInt(), 32);
        QCOMPARE(opened.value("ivLength").toInt(), 12);
        QCOMPARE(opened.value("tagLength").toInt(), 16);
        const QByteArray plain = opened.value("plaintext").toString().toUtf8();
        const QJsonObject fields = QJsonDocument::fromJson(plain).object();
        QCOMPARE(fields.value("issuedAt").toInteger(), 1700000000);
        const QString nonce = fields.value("nonce").toString();
        QCOMPARE(nonce.size(), 43);
        const QByteArray expected = std::visit(
            [&nonce](const auto &in) {
                return in.serialize(1700000000, QByteArray::fromBase64(nonce.toLatin1(), QByteArray::Base64UrlEncoding));
            },
            inputs.at(i));
        QCOMPARE(plain, expected);
        if (i == 0)
            QCOMPARE(fields.keys(), (QStringList{"instanceId", "issuedAt", "nonce", "password", "platform",
                                                 "userName", "version"}));
        if (i == 1)
            QCOMPARE(fields.value("nickName"), QJsonValue(""));
    }
    // A new content key, nonce and IV every time.
    QVERIFY(StudioAuth::encryptRequest(m_key2048, inputs.first()) != StudioAuth::encryptRequest(m_key2048, inputs.first()));
}

void tst_StudioAuth::plaintextLimit()
{
    // Password, platform and version of three-byte characters at their longest, and a name
    // filled up to the wanted size.
    const QString id = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    const QString password(1024, QChar(0x4e2d));
    const QString word(32, QChar(0x4e2d));
    const auto inputOf = [&](int size) {
        const int fixed = int(StudioAuth::LoginInput{"", password, id, word, word}.serialize(1, QByteArray(32, 'x')).size());
        const int rest = size - fixed;
        for (int wide = 0; wide <= 254; ++wide) {
            const int narrow = rest - 3 * wide;
            if (narrow >= 0 && wide + narrow <= 254)
                return StudioAuth::LoginInput{QString(wide, QChar(0x4e2d)) + QString(narrow, 'a'), password, id, word, word};
        }
        return StudioAuth::LoginInput{};
    };
    for (const int size : {4096, 4097}) {
        const StudioAuth::LoginInput input = inputOf(size);
        QCOMPARE(int(input.serialize(1, QByteArray(32, 'x')).size()), size);
        QCOMPARE(StudioAuth::encryptRequest({"k1", m_key2048.publicKey, 1}, input).has_value(), size == 4096);
    }
}

void tst_StudioAuth::gcmRefusesAlteredInput()
{
    const QByteArray key(32, 'k');
    const QByteArray iv(12, 'i');
    QByteArray tag(16, '\0');
    QByteArray ciphertext;
    QVERIFY(StudioAuth::cryptGcm("secret text", key, iv, "aad", true, tag, ciphertext));
    QCOMPARE(ciphertext.size(), 11);
    for (int which = 0; which < 3; ++which) {
        QByteArray c = ciphertext, t = tag, a = "aad";
        (which == 0 ? c : which == 1 ? t : a)[0] ^= 1;
        QByteArray out = "left over";
        QVERIFY(!StudioAuth::cryptGcm(c, key, iv, a, false, t, out));
        QVERIFY(out.isEmpty());
    }
    QByteArray out;
    QVERIFY(StudioAuth::cryptGcm(ciphertext, key, iv, "aad", false, tag, out));
    QCOMPARE(out, QByteArray("secret text"));
}

// ---- replies ----

void tst_StudioAuth::readResponse_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("flags"); // ok, session invalid, key rejected
    QTest::addColumn<int>("payload");
    QTest::addColumn<QString>("message");
    const QString key = "/api/v2/auth/key";
    const QString pem = QString::fromLatin1(m_key2048.publicKey);
    const auto keyData = [&pem](const QJsonValue &time, const QString &id = "k1", const QString &publicKey = {}) {
        return ok({{"algorithm", "RSA-OAEP-256+A256GCM"}, {"keyId", id},
                   {"publicKey", publicKey.isNull() ? pem : publicKey}, {"serverTime", time}});
    };
    QTest::newRow("key") << key << keyData(1700000000) << "100" << 1 << "";
    QTest::newRow("key, time 0") << key << keyData(0) << "100" << 1 << "";
    QTest::newRow("key, time 1.5") << key << keyData(1.5) << "100" << 0 << "";
    QTest::newRow("key, time -1") << key << keyData(-1) << "100" << 0 << "";
    QTest::newRow("key, time text") << key << keyData("1") << "100" << 0 << "";
    QTest::newRow("key, id 129") << key << keyData(1, QString(129, 'k')) << "100" << 0 << "";
    QTest::newRow("key, empty pem") << key << keyData(1, "k1", "") << "100" << 0 << "";
    QTest::newRow("code as text") << key << QJsonObject{{"status", 200}, {"body", QJsonObject{{"code", "200"}}}}
                                  << "000" << 0 << "";
    QTest::newRow("login") << "/api/v2/auth/login" << loginOk() << "100" << 2 << "";
    QJsonObject lower = loginOk();
    QJsonObject lowerBody = lower["body"].toObject();
    QJsonObject lowerData = lowerBody["data"].toObject();
    lowerData["tokenType"] = "bearer";
    lowerBody["data"] = lowerData;
    lower["body"] = lowerBody;
    QTest::newRow("login, bearer lower case") << "/api/v2/auth/login" << lower << "100" << 0 << "";
    QTest::newRow("session invalid") << "/api/userInfo" << fail(401, "session_invalid") << "010" << 0 << "session_invalid";
    QTest::newRow("session invalid, capitals") << "/api/userInfo" << fail(401, "Session_Invalid") << "000" << 0
                                               << "Session_Invalid";
    QTest::newRow("key unknown") << "/api/v2/auth/login" << fail(400, "key_unknown") << "001" << 0 << "key_unknown";
    QTest::newRow("payload expired") << "/api/v2/auth/login" << fail(400, "payload_expired", "Too late") << "001" << 0
                                     << "Too late";
    QTest::newRow("busy, trimmed") << "/api/userInfo" << fail(500, "x", " Busy ") << "000" << 0 << "Busy";
    QTest::newRow("message cut") << "/api/userInfo" << fail(500, "x", QString(2000, 'm')) << "000" << 0
                                 << QString(1024, 'm');
    QTest::newRow("user, numeric id") << "/api/userInfo" << userOk("Ann") << "100" << 3 << "";
    for (const auto &[name, id] : std::initializer_list<std::pair<const char *, QJsonValue>>{
             {"user, id -1", -1}, {"user, id 1e20", 1e20}, {"user, id true", true}, {"user, no id", QJsonValue()}}) {
        QJsonObject answer = userOk("Ann");
        QJsonObject body = answer["body"].toObject();
        QJsonObject data = body["data"].toObject();
        data["id"] = id;
        body["data"] = data;
        answer["body"] = body;
        QTest::newRow(name) << "/api/userInfo" << answer << "100" << 0 << "";
    }
    QJsonObject big = ok({{"pad", QString(262200, 'x')}});
    QTest::newRow("oversized") << key << big << "000" << 0 << "";
}

void tst_StudioAuth::readResponse()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, flags);
    QFETCH(int, payload);
    QFETCH(QString, message);
    script({{path, QJsonArray{answer}}});
    const StudioAuth::Response response = fetch(path);
    QCOMPARE(QString("%1%2%3").arg(int(response.ok)).arg(int(response.sessionInvalid)).arg(int(response.keyRejected)),
             flags);
    QCOMPARE(int(response.payload.index()), payload);
    QCOMPARE(response.message, message);
    if (payload == 3)
        QCOMPARE(std::get<StudioAuth::UserInfo>(response.payload).id, QStringLiteral("12345"));
}


QTEST_MAIN(tst_StudioAuth)
#include "tst_studioauth.moc"
