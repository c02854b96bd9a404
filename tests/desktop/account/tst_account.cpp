// The account client against a stand-in service written apart from it (Python): sealed requests
// opened on the other side, the reading of replies, and the dialog's flows.
#include <accountdialog.h>
#include <error.h>
#include <loopbacktls.h>
#include <serviceoriginrows.h>
#include <settingsstore.h>
#include <shellcontext.h>
#include <studioauth.h>
#include <translatorresources.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QUrlQuery>
#include <QTest>

namespace {

const QString kScript = QStringLiteral(TAVELO_TEST_DATA_DIR "/accountservice.py");
const QString kId = QStringLiteral("0123456789abcdef0123456789abcdef");
// The token embeds kId, so the sessionId and sessionToken that loginOk() hands out belong
// together.
const QString kToken = QStringLiteral("sv2.s.") + kId + QStringLiteral(".abcdefghijklmnopqrstuvwxyzABCDEFGHIJ012345w");

// The account store of the application as the dialog sees it.
class FakeContext : public QObject, public ShellContext
{
    Q_OBJECT
public:
    QString getLanguageCode() override { return QStringLiteral("en_US"); }
    int getKnobTriggerSmallWindowOpenStatus(const QString &) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
    // Returns true even when nothing is stored, so "no account" reaches the dialog as empty
    // strings and not as a failed load. The password pointer may be null, the two references may
    // not.
    bool loadAccount(QString &account, QString &token, QString *password) override
    {
        account = storedAccount;
        token = storedToken;
        if (password)
            *password = storedPassword;
        return true;
    }
    bool saveAccount(const QString &account, const QString &token, const QString &uid, const QString &name) override
    {
        // Recorded before the result is decided, so saves counts attempts. With saveFails set, a
        // sign-in still leaves its two entries here.
        saves << QStringList{account, token, uid, name};
        return !saveFails;
    }
    // The application id carries braces, while the instance id in a login must not.
    // loginSignsInAndStoresTheSession checks that the dialog strips them on the way.
    QString applicationId() override { return QStringLiteral("{6f9619ff-8b86-d011-b42d-00cf4fc964ff}"); }

    QString storedAccount;
    QString storedToken;
    QString storedPassword;
    // One entry per call in the order account, token, uid, name. Four empty strings are the dialog
    // clearing the store on sign-out.
    QList<QStringList> saves;
    bool saveFails = false;
};

// The outer object is what the service's script takes: the HTTP status and the JSON body to send.
// The body is the account service's own envelope, whose code is separate from the HTTP status.
QJsonObject ok(const QJsonObject &data = {})
{
    return QJsonObject{{"status", 200}, {"body", QJsonObject{{"code", 200}, {"data", data}}}};
}
// msg holds the machine-readable reason and message the words for the user. The reply's text is
// message when it is filled, otherwise msg: "payload_expired" with "Too late" reads as "Too late",
// "session_invalid" alone reads as itself. With both empty the client has to word the failure on
// its own.
QJsonObject fail(int status, const QString &msg, const QString &message = {})
{
    return QJsonObject{{"status", status}, {"body", QJsonObject{{"code", status}, {"msg", msg}, {"message", message}}}};
}
QJsonObject loginOk()
{
    return ok({{"sessionId", kId}, {"sessionToken", kToken}, {"tokenType", "Bearer"}});
}
// The id goes out as a JSON number. The client hands it on as the string "12345", both in UserInfo
// and in the stored account.
QJsonObject userOk(const QString &nickname)
{
    return ok({{"id", 12345}, {"nickname", nickname}, {"email", "ann@example.com"}, {"phonenumber", ""}});
}

} // namespace

// Runs the account client and its dialog against one Python service that lives for the whole run.
// Qt Test calls the private slots in the order declared, with init() before each test function and
// each data row, so tests share the process, the key and the folder but start with an empty
// script, log, store and list of notices. A test scripts the answers first, then acts, then reads
// what the service logged.
class tst_Account : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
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

    void formatErrorsSendNothing_data();
    void formatErrorsSendNothing();
    void loginSignsInAndStoresTheSession();
    void localSaveFailureIsSaidOnce();
    void rejectedKeyIsRetriedOnce_data();
    void rejectedKeyIsRetriedOnce();
    void storedSessionRejectedAtStart();
    void redirectIsNotFollowed();
    void signInFailureToldByKind_data();
    void signInFailureToldByKind();
    void passwordResetSignsOut();
    void codeCountdownStopsOnViewSwitch();
    void logoutClearsTheSession();
    void fieldIconsAreShown();

private:
    QJsonObject openSealed(const QString &path, const QByteArray &body);
    QList<QJsonObject> log() const;
    void script(const QJsonObject &answers);
    StudioAuth::Response fetch(const QString &path, const QString &method = QStringLiteral("GET"));
    AccountDialog *dialog(const QString &lang = QStringLiteral("en_US"));

    // Holds the generated keys, the service's script and its log. Declared before m_server, so the
    // folder is removed after the process object has gone.
    QTemporaryDir m_dir;
    QProcess m_server;
    QUrl m_base;
    // The application property AppContext points at this member, and the dialog writes to it. It
    // is declared before m_dialog and is therefore destroyed after it.
    FakeContext m_context;
    QStringList m_notices;
    std::unique_ptr<AccountDialog> m_dialog;
    // A key the tests seal with directly, without asking the service for it. Its private half is
    // the one the service runs with, so both the service and openSealed() can open the result.
    StudioAuth::PublicKey m_key2048;
    // Counts on over the whole run and is not reset by init(). A reset would let two scripts carry
    // the same number.
    int m_scripts = 0;
};

// The order matters: the keys have to exist before the service is started with one of them, and
// the address is known only after the service has printed its port. A check that fails here keeps
// the test functions from running.
void tst_Account::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QCOMPARE(QProcess::execute("python3", {kScript, "keys", m_dir.path()}), 0);
    QFile pem(m_dir.filePath("rsa2048.pem"));
    QVERIFY(pem.open(QIODevice::ReadOnly));
    // The last value is the server time that came with the key. encryptRequest() writes it into
    // the plaintext as issuedAt, which sealedBodiesOpenOnTheServer compares.
    m_key2048 = {QStringLiteral("k1"), pem.readAll(), 1700000000};
    script({});
    // Python's errors appear in the test's own output, while standard output stays readable here
    // for the line with the port.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start("python3", {kScript, "serve", LoopbackTls::instance().serverCertificateFile(),
                               LoopbackTls::instance().serverKeyFile(), m_dir.filePath("rsa2048.key"),
                               m_dir.filePath("script.json"), m_dir.filePath("log.jsonl")});
    QVERIFY(m_server.waitForStarted());
    // The first line of output is the port the service listens on. Waiting for a full line, not
    // merely for the process to start, means the service has got that far before a test sends
    // anything.
    QTRY_VERIFY_WITH_TIMEOUT(m_server.canReadLine(), 20000);
    m_base = QUrl(QStringLiteral("https://127.0.0.1:%1/api").arg(m_server.readLine().trimmed().toInt()));
    // The dialog finds its account store through this property. It is stored as QObject *, so
    // FakeContext has to derive from QObject as well as from ShellContext.
    qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(&m_context));
}

// The dialog goes first, while the service and the store it uses still exist. Waiting after kill()
// makes sure the process has ended before the folder with its files is removed.
void tst_Account::cleanupTestCase()
{
    m_dialog.reset();
    m_server.kill();
    m_server.waitForFinished();
}

// The dialog is destroyed before anything is cleared. A call it still had running could otherwise
// add a notice or a save to the next test's lists.
void tst_Account::init()
{
    m_dialog.reset();
    script({});
    // Removing the log is enough to empty it, because log() reads a missing file as no requests.
    QFile::remove(m_dir.filePath("log.jsonl"));
    m_notices.clear();
    m_context.saves.clear();
    m_context.saveFails = false;
    m_context.storedAccount.clear();
    m_context.storedToken.clear();
    m_context.storedPassword.clear();
}

// Replaces all the answers at once: a path left out here has none from the previous script. The
// file is closed when the function returns, so the script is completely on disk before the caller
// sends a request.
void tst_Account::script(const QJsonObject &answers)
{
    QFile file(m_dir.filePath("script.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QJsonObject numbered = answers;
    // The rising number makes two scripts with equal answers differ, for instance the same login
    // answers in two data rows. Without it the service could not tell a new script from the old
    // one by its content.
    numbered.insert("_generation", ++m_scripts);
    file.write(QJsonDocument(numbered).toJson());
}

// The log has one JSON object per line in the order of arrival, so at(0) is the first request. The
// line feed at the end of the file yields an empty last piece, which is skipped.
QList<QJsonObject> tst_Account::log() const
{
    QList<QJsonObject> entries;
    QFile file(m_dir.filePath("log.jsonl"));
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty())
                entries << QJsonDocument::fromJson(line).object();
    }
    return entries;
}

// path names the call the body was sealed for, since the additional data differ from call to call.
// A timeout or a non-zero exit gives an empty object, in which aadOk reads as false, so callers
// need no separate check for failure.
QJsonObject tst_Account::openSealed(const QString &path, const QByteArray &body)
{
    QProcess process;
    process.start("python3", {kScript, "open", m_dir.filePath("rsa2048.key"), path});
    process.write(body);
    // Ends the script's standard input. A reader that takes its input up to the end would
    // otherwise wait until the 20 seconds are over.
    process.closeWriteChannel();
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Sends one request without token or language and blocks until the reply is in. On a timeout the
// result is a default Response.
StudioAuth::Response tst_Account::fetch(const QString &path, const QString &method)
{
    QNetworkAccessManager network;
    QNetworkRequest request = StudioAuth::request(m_base, path, QString(), QString());
    QNetworkReply *reply = method == "POST" ? network.post(request, QByteArray("{}")) : network.get(request);
    // wait() runs the event loop, which the network code needs to make progress at all.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(20000))
        return {};
    const StudioAuth::Response response = StudioAuth::readResponse(reply);
    // Deleted while the manager still exists. deleteLater() would leave the reply to an event loop
    // that runs after this function's manager has gone.
    delete reply;
    return response;
}

// The pointer is owned by m_dialog and is valid until the next call or the next init(). The
// account store must be filled before a test calls login() on it. Notices go to m_notices, where
// tests compare their text and number and where timers look to see that a call has failed.
AccountDialog *tst_Account::dialog(const QString &lang)
{
    m_dialog = std::make_unique<AccountDialog>(lang);
    m_dialog->setServiceBase(m_base);
    m_dialog->setNoticeRunner([this](const QString &text) { m_notices << text; });
    return m_dialog.get();
}

// ---- requests ----

void tst_Account::serviceBaseFromSettings_data()
{
    serviceoriginrows::addRows();
}

// The address the sign-in, the stored session's key and the accessory firmware checks use.
void tst_Account::serviceBaseFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(bool, accepted);
    const QUrl builtIn(QStringLiteral("https://account.tavelo.com/api"));
    const QString key = QStringLiteral("Account/serviceBase");
    // Set up before the setting is read, because the read is what may write to the log.
    serviceoriginrows::expectLog(key, setting, accepted, builtIn);
    // The read is handed over as a function so that it happens while the setting is in place.
    const QUrl base = serviceoriginrows::readWithSetting(key, setting, [] { return StudioAuth::serviceBase(); });
    QCOMPARE(base, serviceoriginrows::expected(setting, accepted, builtIn));
}

// An empty expected value means that endpoint() refuses the pair and returns an empty URL.
void tst_Account::endpoint_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Base and path both contain /api, and the result has it once: the path takes the place of the
    // base's own path.
    QTest::newRow("plain") << "https://a.example/api" << "/api/userInfo" << "https://a.example/api/userInfo?source=app";
    // The caller's source=web is dropped, x=1 stays and source=app is appended, so the caller
    // cannot override it. The port of the base is kept and its fragment is not.
    QTest::newRow("source replaced, last") << "https://a.example:8443/api#f" << "/api/userInfo?source=web&x=1"
                                           << "https://a.example:8443/api/userInfo?x=1&source=app";
    // The next five rows are refused: a base without TLS, a base with credentials in it, a path
    // with a fragment, and two paths that do not start with exactly "/api/". The prefix is
    // compared with case.
    QTest::newRow("http") << "http://a.example/api" << "/api/userInfo" << "";
    QTest::newRow("user info") << "https://u:p@a.example/api" << "/api/userInfo" << "";
    QTest::newRow("fragment in path") << "https://a.example/api" << "/api/x#y" << "";
    QTest::newRow("not below /api/") << "https://a.example/api" << "/v2/auth/key" << "";
    QTest::newRow("capital API") << "https://a.example/api" << "/API/userInfo" << "";
}

void tst_Account::endpoint()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(StudioAuth::endpoint(QUrl(base), path).toString(QUrl::FullyEncoded), expected);
}

// An empty token or language leaves its part out altogether: there is no Authorization header, and
// no lang in the query.
void tst_Account::requestAttributes()
{
    const QNetworkRequest plain = StudioAuth::request(QUrl("https://a.example/api"), "/api/userInfo", "", "");
    QVERIFY(!plain.hasRawHeader("Authorization"));
    QCOMPARE(plain.url().query(), QStringLiteral("source=app"));
    QCOMPARE(plain.attribute(QNetworkRequest::Http2AllowedAttribute).toBool(), false);
    // Manual keeps the network manager from sending stored cookies and from storing new ones.
    // Automatic is the default and has the value 0, so a request without the attributes fails
    // these two checks.
    QCOMPARE(plain.attribute(QNetworkRequest::CookieLoadControlAttribute).toInt(), int(QNetworkRequest::Manual));
    QCOMPARE(plain.attribute(QNetworkRequest::CookieSaveControlAttribute).toInt(), int(QNetworkRequest::Manual));
    const QNetworkRequest full = StudioAuth::request(QUrl("https://a.example/api"), "/api/userInfo", kToken, "de-DE");
    QCOMPARE(full.rawHeader("Authorization"), "Bearer " + kToken.toUtf8());
    QCOMPARE(full.url().query(), QStringLiteral("source=app&lang=de-DE"));
    // A base that endpoint() refuses leaves the request with an empty URL. The language must not
    // turn that into a URL made of a query alone.
    QCOMPARE(StudioAuth::request(QUrl("http://a.example/api"), "/api/userInfo", "", "de-DE").url(), QUrl());
}

// `which` picks the input type and `fields` fills its members by position. sealed tells whether
// encryptRequest() returns a body; input that breaks a rule gives none, so there is nothing that
// could be sent.
void tst_Account::inputRules_data()
{
    using namespace StudioAuth;
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("sealed");
    const QString uuid = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    // In the order of LoginInput: user name, password, instance id, platform, version. The
    // registration rows append the nickname and the code to it.
    const QStringList login{"ann@example.com", "pw", uuid, "macos", "3.4.16"};
    QTest::newRow("login") << 0 << login << true;
    QTest::newRow("instance id with braces") << 0 << QStringList{"a", "pw", "{" + uuid + "}", "macos", "1"} << false;
    // The limit belongs to the allowed range: 1024 characters are sealed, 1025 are not. The
    // nickname works the same way with 64 and 65.
    QTest::newRow("password 1024") << 0 << QStringList{"a", QString(1024, 'p'), uuid, "macos", "1"} << true;
    QTest::newRow("password 1025") << 0 << QStringList{"a", QString(1025, 'p'), uuid, "macos", "1"} << false;
    QTest::newRow("password blanks") << 0 << QStringList{"a", "   ", uuid, "macos", "1"} << false;
    QTest::newRow("password tab") << 0 << QStringList{"a", "p\tw", uuid, "macos", "1"} << false;
    QTest::newRow("password line feed") << 0 << QStringList{"a", "p\nw", uuid, "macos", "1"} << false;
    QTest::newRow("empty user") << 0 << QStringList{"", "pw", uuid, "macos", "1"} << false;
    // The nickname may be empty, but not made of blanks, as the row with two spaces shows. The
    // code "000000" has to pass, which it does as text of six digits; as a number it would be 0.
    QTest::newRow("register, no nick") << 1 << (login + QStringList{"", "000000"}) << true;
    QTest::newRow("register, nick 64") << 1 << (login + QStringList{QString(64, 'n'), "123456"}) << true;
    QTest::newRow("register, nick 65") << 1 << (login + QStringList{QString(65, 'n'), "123456"}) << false;
    QTest::newRow("register, nick blanks") << 1 << (login + QStringList{"  ", "123456"}) << false;
    QTest::newRow("code 5 digits") << 1 << (login + QStringList{"", "12345"}) << false;
    QTest::newRow("code 7 digits") << 1 << (login + QStringList{"", "1234567"}) << false;
    QTest::newRow("code with letter") << 1 << (login + QStringList{"", "12345a"}) << false;
    // These are six Unicode digits, which QChar::isDigit() accepts. The rule is six of the
    // characters 0 to 9.
    QTest::newRow("code full-width") << 1 << (login + QStringList{"", QString::fromUtf8("１２３４５６")}) << false;
    QTest::newRow("reset") << 2 << QStringList{"a", "pw", "123456"} << true;
    QTest::newRow("reset, bad code") << 2 << QStringList{"a", "pw", "1234"} << false;
    QTest::newRow("send code") << 3 << QStringList{"a"} << true;
    QTest::newRow("send code, control char") << 3 << QStringList{QStringLiteral("a\x01")} << false;
}

void tst_Account::inputRules()
{
    QFETCH(int, which);
    QFETCH(QStringList, fields);
    QFETCH(bool, sealed);
    StudioAuth::Input input;
    // value() returns an empty string for an index past the end, where at() would assert.
    const auto f = [&fields](int i) { return fields.value(i); };
    switch (which) {
    case 0: input = StudioAuth::LoginInput{f(0), f(1), f(2), f(3), f(4)}; break;
    case 1: input = StudioAuth::RegisterInput{f(0), f(1), f(2), f(3), f(4), f(5), f(6)}; break;
    case 2: input = StudioAuth::ResetPasswordInput{f(0), f(1), f(2)}; break;
    default: input = StudioAuth::SendCodeInput{f(0)}; break;
    }
    // The key is the same good one in each row, so a refusal can come from the input alone.
    QCOMPARE(StudioAuth::encryptRequest(m_key2048, input).has_value(), sealed);
}

// encryptedKeyChars is the length of the wrapped content key in base64 without padding, 0 where
// the key is refused. RSA output is as long as the modulus: 2048 bits are 256 bytes, that is 85
// groups of three and one byte over, 85 * 4 + 2 = 342 characters. 4096 bits are 512 bytes, 170
// groups and two bytes over, 170 * 4 + 3 = 683.
void tst_Account::keyKinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("keyId");
    QTest::addColumn<int>("encryptedKeyChars");
    QTest::newRow("2048") << "rsa2048.pem" << "k1" << 342;
    QTest::newRow("4096") << "rsa4096.pem" << "k1" << 683;
    QTest::newRow("1024") << "rsa1024.pem" << "k1" << 0;
    QTest::newRow("8192") << "rsa8192.pem" << "k1" << 0;
    QTest::newRow("EC") << "ec.pem" << "k1" << 0;
    // Here the PEM is good and the key id alone is the reason: 129 characters are too long, and a
    // blank one counts as missing.
    QTest::newRow("key id 129") << "rsa2048.pem" << QString(129, 'k') << 0;
    QTest::newRow("key id blank") << "rsa2048.pem" << " " << 0;
}

void tst_Account::keyKinds()
{
    QFETCH(QString, file);
    QFETCH(QString, keyId);
    QFETCH(int, encryptedKeyChars);
    QFile pem(m_dir.filePath(file));
    QVERIFY(pem.open(QIODevice::ReadOnly));
    // The input is valid under the rules above, so the outcome depends on the key and its id.
    const auto body = StudioAuth::encryptRequest({keyId, pem.readAll(), 1}, StudioAuth::SendCodeInput{"a"});
    QCOMPARE(body.has_value(), encryptedKeyChars > 0);
    if (body)
        QCOMPARE(QJsonDocument::fromJson(*body).object().value("encryptedKey").toString().size(), encryptedKeyChars);
}

// The service opens each body with its private key and the additional data of that call only;
// the plaintext is the input's serialisation byte for byte.
void tst_Account::sealedBodiesOpenOnTheServer()
{
    const QString uuid = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    // The login's password has a character outside ASCII and a quotation mark, so UTF-8 encoding
    // and JSON escaping are part of the comparison. The registration has an empty nickname and a
    // code of zeros, both of which must arrive as they are.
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
        // Checked on the raw bytes because QJsonObject sorts its keys. The comparison after it
        // therefore proves which fields there are, not their order.
        QVERIFY(body->startsWith("{\"ciphertext\":\""));
        QCOMPARE(QJsonDocument::fromJson(*body).object().keys(),
                 (QStringList{"ciphertext", "encryptedKey", "iv", "keyId", "tag"}));
        const QJsonObject opened = openSealed(paths.at(i), *body);
        // The first check opens the body with the additional data of its own call. The second
        // shows that the data of the other calls do not open it, so a body sealed for one path
        // cannot be used on another.
        QVERIFY2(opened.value("aadOk").toBool(), qPrintable(paths.at(i)));
        QVERIFY(opened.value("otherCallsFail").toBool());
        // The sizes of AES-256-GCM: a key of 32 bytes, an IV of 12 and a tag of 16.
        QCOMPARE(opened.value("keyLength").toInt(), 32);
        QCOMPARE(opened.value("ivLength").toInt(), 12);
        QCOMPARE(opened.value("tagLength").toInt(), 16);
        const QByteArray plain = opened.value("plaintext").toString().toUtf8();
        const QJsonObject fields = QJsonDocument::fromJson(plain).object();
        // The time comes from the key, not from this computer's clock, so a wrong local clock has
        // no effect on it.
        QCOMPARE(fields.value("issuedAt").toInteger(), 1700000000);
        const QString nonce = fields.value("nonce").toString();
        // 32 bytes are 256 bits; at six bits a character that makes 43 characters without padding.
        QCOMPARE(nonce.size(), 43);
        // The nonce is random and cannot be known beforehand. It is taken from the opened
        // plaintext, and the input is serialised again with the same nonce and time. Equal bytes
        // then prove the field order and the escaping, which a comparison of parsed JSON would
        // miss.
        const QByteArray expected = std::visit(
            [&nonce](const auto &in) {
                return in.serialize(1700000000, QByteArray::fromBase64(nonce.toLatin1(), QByteArray::Base64UrlEncoding));
            },
            inputs.at(i));
        QCOMPARE(plain, expected);
        if (i == 0)
            QCOMPARE(fields.keys(), (QStringList{"instanceId", "issuedAt", "nonce", "password", "platform",
                                                 "userName", "version"}));
        // The empty nickname is sent as an empty string. A missing field would read as undefined
        // and fail here.
        if (i == 1)
            QCOMPARE(fields.value("nickName"), QJsonValue(""));
    }
    // A new content key, nonce and IV every time.
    QVERIFY(StudioAuth::encryptRequest(m_key2048, inputs.first()) != StudioAuth::encryptRequest(m_key2048, inputs.first()));
}

// The plaintext may have 4096 bytes and not one more. Both sizes are built from input that keeps
// every single field rule, so the total alone decides.
void tst_Account::plaintextLimit()
{
    // Password, platform and version of three-byte characters at their longest, and a name
    // filled up to the wanted size.
    const QString id = QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    const QString password(1024, QChar(0x4e2d));
    const QString word(32, QChar(0x4e2d));
    // Builds a login that serialises to exactly `size` bytes. `fixed` is the size with an empty
    // user name, and the name supplies the rest from characters of three bytes and of one, at most
    // 254 together. If 600 bytes are missing, 173 wide ones (519 bytes) and 81 narrow ones make
    // 254 characters and fit; with 172 wide ones it would take 84 narrow ones, 256 in all.
    const auto inputOf = [&](int size) {
        const int fixed = int(StudioAuth::LoginInput{"", password, id, word, word}.serialize(1, QByteArray(32, 'x')).size());
        const int rest = size - fixed;
        for (int wide = 0; wide <= 254; ++wide) {
            const int narrow = rest - 3 * wide;
            if (narrow >= 0 && wide + narrow <= 254)
                return StudioAuth::LoginInput{QString(wide, QChar(0x4e2d)) + QString(narrow, 'a'), password, id, word, word};
        }
        // Reached when no name of 254 characters can fill the gap. The size check in the loop
        // below then fails, so this cannot pass unnoticed.
        return StudioAuth::LoginInput{};
    };
    for (const int size : {4096, 4097}) {
        const StudioAuth::LoginInput input = inputOf(size);
        QCOMPARE(int(input.serialize(1, QByteArray(32, 'x')).size()), size);
        // The key's time is 1, the same as in the measurement. A real time with ten digits would
        // make the plaintext nine bytes longer than the size that was measured.
        QCOMPARE(StudioAuth::encryptRequest({"k1", m_key2048.publicKey, 1}, input).has_value(), size == 4096);
    }
}

// One function works in both directions: with true it encrypts and fills the tag, with false it
// decrypts and checks the tag it is given.
void tst_Account::gcmRefusesAlteredInput()
{
    const QByteArray key(32, 'k');
    const QByteArray iv(12, 'i');
    QByteArray tag(16, '\0');
    QByteArray ciphertext;
    QVERIFY(StudioAuth::cryptGcm("secret text", key, iv, "aad", true, tag, ciphertext));
    // GCM does not pad, so the ciphertext has the 11 bytes of "secret text".
    QCOMPARE(ciphertext.size(), 11);
    // One bit is flipped in the ciphertext, then in the tag, then in the additional data. Each
    // round works on copies, which detach when written to, so the originals stay good for the last
    // check.
    for (int which = 0; which < 3; ++which) {
        QByteArray c = ciphertext, t = tag, a = "aad";
        (which == 0 ? c : which == 1 ? t : a)[0] ^= 1;
        // Filled beforehand to show that a failed decryption empties the output. A caller that
        // overlooks the result then has no unauthenticated plaintext in hand.
        QByteArray out = "left over";
        QVERIFY(!StudioAuth::cryptGcm(c, key, iv, a, false, t, out));
        QVERIFY(out.isEmpty());
    }
    // The unaltered values open with the same key and IV, so the three refusals above were due to
    // the flipped bit.
    QByteArray out;
    QVERIFY(StudioAuth::cryptGcm(ciphertext, key, iv, "aad", false, tag, out));
    QCOMPARE(out, QByteArray("secret text"));
}

// ---- replies ----

void tst_Account::readResponse_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("flags"); // ok, session invalid, key rejected
    // The index of the payload variant: 0 none, 1 public key, 2 login, 3 user. Many rows expect ok
    // with payload 0: the envelope was good, but its data did not pass the checks for that path.
    QTest::addColumn<int>("payload");
    QTest::addColumn<QString>("message");
    const QString key = "/api/v2/auth/key";
    const QString pem = QString::fromLatin1(m_key2048.publicKey);
    // A null publicKey stands for "use the real PEM", while an empty one is sent as it is. The
    // "empty pem" row passes "", which makes a QString that is empty but not null.
    const auto keyData = [&pem](const QJsonValue &time, const QString &id = "k1", const QString &publicKey = {}) {
        return ok({{"algorithm", "RSA-OAEP-256+A256GCM"}, {"keyId", id},
                   {"publicKey", publicKey.isNull() ? pem : publicKey}, {"serverTime", time}});
    };
    QTest::newRow("key") << key << keyData(1700000000) << "100" << 1 << "";
    // Zero is a valid server time. The rows below refuse fractions, negative numbers and text.
    QTest::newRow("key, time 0") << key << keyData(0) << "100" << 1 << "";
    QTest::newRow("key, time 1.5") << key << keyData(1.5) << "100" << 0 << "";
    QTest::newRow("key, time -1") << key << keyData(-1) << "100" << 0 << "";
    QTest::newRow("key, time text") << key << keyData("1") << "100" << 0 << "";
    QTest::newRow("key, id 129") << key << keyData(1, QString(129, 'k')) << "100" << 0 << "";
    QTest::newRow("key, empty pem") << key << keyData(1, "k1", "") << "100" << 0 << "";
    // The code has to be a JSON number. As text it makes the whole reply fail, so ok is 0 here and
    // not merely the payload.
    QTest::newRow("code as text") << key << QJsonObject{{"status", 200}, {"body", QJsonObject{{"code", "200"}}}}
                                  << "000" << 0 << "";
    QTest::newRow("login") << "/api/v2/auth/login" << loginOk() << "100" << 2 << "";
    // toObject() returns a copy, so a change deep inside has to be written back level by level.
    // The row shows that "Bearer" is compared with case.
    QJsonObject lower = loginOk();
    QJsonObject lowerBody = lower["body"].toObject();
    QJsonObject lowerData = lowerBody["data"].toObject();
    lowerData["tokenType"] = "bearer";
    lowerBody["data"] = lowerData;
    lower["body"] = lowerBody;
    QTest::newRow("login, bearer lower case") << "/api/v2/auth/login" << lower << "100" << 0 << "";
    // The second flag makes the dialog drop its session, so it needs the exact word
    // "session_invalid". With capitals the same 401 is an ordinary failure that leaves the session
    // alone.
    QTest::newRow("session invalid") << "/api/userInfo" << fail(401, "session_invalid") << "010" << 0 << "session_invalid";
    QTest::newRow("session invalid, capitals") << "/api/userInfo" << fail(401, "Session_Invalid") << "000" << 0
                                               << "Session_Invalid";
    // Both key_unknown and payload_expired set the third flag, on which the sign-in fetches a new
    // key and tries again.
    QTest::newRow("key unknown") << "/api/v2/auth/login" << fail(400, "key_unknown") << "001" << 0 << "key_unknown";
    QTest::newRow("payload expired") << "/api/v2/auth/login" << fail(400, "payload_expired", "Too late") << "001" << 0
                                     << "Too late";
    // The text is shown to the user: blanks around it are removed, and in the next row it is cut
    // to 1024 characters.
    QTest::newRow("busy, trimmed") << "/api/userInfo" << fail(500, "x", " Busy ") << "000" << 0 << "Busy";
    QTest::newRow("message cut") << "/api/userInfo" << fail(500, "x", QString(2000, 'm')) << "000" << 0
                                 << QString(1024, 'm');
    QTest::newRow("user, numeric id") << "/api/userInfo" << userOk("Ann") << "100" << 3 << "";
    // Ids that are no whole number in range: negative, 1e20, which no 64-bit integer holds, a
    // boolean, and null, which is what QJsonValue() writes. ok stays 1, but no user is taken from
    // the reply.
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
    // Status and code are both 200, so it is the size alone that turns this into a failure.
    QJsonObject big = ok({{"pad", QString(262200, 'x')}});
    QTest::newRow("oversized") << key << big << "000" << 0 << "";
}

void tst_Account::readResponse()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, flags);
    QFETCH(int, payload);
    QFETCH(QString, message);
    script({{path, QJsonArray{answer}}});
    const StudioAuth::Response response = fetch(path);
    // Three digits in the order ok, session invalid, key rejected: "010" is a failed reply that
    // ends the session.
    QCOMPARE(QString("%1%2%3").arg(int(response.ok)).arg(int(response.sessionInvalid)).arg(int(response.keyRejected)),
             flags);
    QCOMPARE(int(response.payload.index()), payload);
    QCOMPARE(response.message, message);
    if (payload == 3)
        QCOMPARE(std::get<StudioAuth::UserInfo>(response.payload).id, QStringLiteral("12345"));
}

// ---- dialog ----

void tst_Account::formatErrorsSendNothing_data()
{
    // View 1 is the sign-in, view 2 the registration. The language decides what an account is:
    // 13800000000 is a good phone number in Chinese and a malformed mail address in English. The
    // notices are Chinese in the English rows too, because no translator is installed here.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("notice");
    QTest::newRow("phone in English") << "en_US" << 1 << "13800000000" << "pw" << "" << "邮箱格式输入不正确";
    QTest::newRow("short phone in Chinese") << "zh_CN" << 1 << "12345" << "pw" << "" << "手机号格式不正确，请输入11位手机号";
    QTest::newRow("empty password") << "zh_CN" << 1 << "13800000000" << "" << "" << "密码不能为空";
    QTest::newRow("five-digit code") << "en_US" << 2 << "ann@example.com" << "pw" << "12345"
                                     << "验证码格式不对,请输入6位数的验证码";
}

void tst_Account::formatErrorsSendNothing()
{
    QFETCH(QString, lang);
    QFETCH(int, view);
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, code);
    QFETCH(QString, notice);
    AccountDialog *d = dialog(lang);
    // showDialog() does not return while the dialog is open, so the steps are queued and run
    // inside its event loop. reject() at the end lets it return. The fields can be set by name
    // even where the view hides them.
    QTimer::singleShot(0, d, [&] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText(account);
        d->findChild<QLineEdit *>("lineEdit_password")->setText(password);
        d->findChild<QLineEdit *>("lineEdit_verification")->setText(code);
        d->findChild<QPushButton *>(view == 1 ? "pushButton_login" : "pushButton_confirm_login")->click();
        d->reject();
    });
    d->showDialog(view);
    QCOMPARE(m_notices, QStringList{notice});
    // Gives a request sent by mistake the time to arrive and be logged before the log is read.
    QTest::qWait(200);
    QVERIFY(log().isEmpty());
}

void tst_Account::loginSignsInAndStoresTheSession()
{
    script({{"/api/v2/auth/login", QJsonArray{loginOk()}}, {"/api/userInfo", QJsonArray{userOk("nick name")}}});
    AccountDialog *d = dialog();
    QSignalSpy names(d, &AccountDialog::showAccountName);
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    // Ends the dialog if the sign-in hangs; showDialog() then returns Rejected and the comparison
    // fails instead of the run standing still.
    QTimer::singleShot(30000, d, &QDialog::reject);
    QCOMPARE(d->showDialog(1), int(QDialog::Accepted));
    QVERIFY(d->isLogin());
    QCOMPARE(names.size(), 1);
    // The signal carries the text to display, which for this nickname is not what the service
    // sent. The store gets the service's own string, as the second save shows.
    QCOMPARE(names.first().first().toString(), QStringLiteral("昵称"));
    // The session is saved as soon as the login succeeds, still without uid and name. The second
    // save adds them after the user request.
    QCOMPARE(m_context.saves.size(), 2);
    QCOMPARE(m_context.saves.at(0), (QStringList{"ann@example.com", kToken, "", ""}));
    QCOMPARE(m_context.saves.at(1), (QStringList{"ann@example.com", kToken, "12345", "nick name"}));
    const QList<QJsonObject> requests = log();
    // The key, the login and the user data, in this order.
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).value("path").toString(), QStringLiteral("/api/v2/auth/key"));
    QCOMPARE(requests.at(1).value("contentType").toString(), QStringLiteral("application/json; charset=utf-8"));
    // The login goes out without a token. The service logs the plaintext of a sealed body, which
    // makes the fields inside it readable here.
    QVERIFY(requests.at(1).value("authorization").isNull());
    const QJsonObject plain = QJsonDocument::fromJson(requests.at(1).value("plaintext").toString().toUtf8()).object();
    QCOMPARE(plain.value("instanceId").toString(), QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff"));
    QCOMPARE(plain.value("platform").toString(), QStringLiteral("macos"));
    QCOMPARE(requests.at(2).value("authorization").toString(), "Bearer " + kToken);
    // The dialog's en_US becomes en-US in the query.
    QCOMPARE(requests.at(2).value("query").toString(), QStringLiteral("source=app&lang=en-US"));
    QVERIFY(m_notices.isEmpty());
}

// A sign-in the service accepted but the account store refused: the user hears that once, as a
// failure of this computer, not of the network.
void tst_Account::localSaveFailureIsSaidOnce()
{
    script({{"/api/v2/auth/login", QJsonArray{loginOk()}}, {"/api/userInfo", QJsonArray{userOk("Ann")}}});
    m_context.saveFails = true;
    AccountDialog *d = dialog();
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    QTimer::singleShot(30000, d, &QDialog::reject);
    // The sign-in counts as successful although neither of the two saves worked. Both attempts
    // together lead to one notice.
    QCOMPARE(d->showDialog(1), int(QDialog::Accepted));
    QCOMPARE(m_context.saves.size(), 2);
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices.first().contains(QStringLiteral("无法在这台电脑上保存账号")), qPrintable(m_notices.first()));
}

void tst_Account::rejectedKeyIsRetriedOnce_data()
{
    QTest::addColumn<int>("rejections");
    QTest::newRow("once") << 1;
    QTest::newRow("twice") << 2;
}

void tst_Account::rejectedKeyIsRetriedOnce()
{
    // The good answer comes last in the queue. With one rejection the answers are 400, 200 and the
    // second attempt succeeds. With two they are 400, 400, 200, and the good one is reached only
    // by a third attempt, which must not happen.
    QFETCH(int, rejections);
    QJsonArray answers;
    for (int i = 0; i < rejections; ++i)
        answers << fail(400, "key_unknown", "Key unknown");
    answers << loginOk();
    script({{"/api/v2/auth/login", answers}, {"/api/userInfo", QJsonArray{userOk("Ann")}}});
    AccountDialog *d = dialog();
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    // A failed sign-in leaves the dialog open, so the timer closes it once a notice has appeared.
    // A successful one closes the dialog itself.
    QTimer timer;
    connect(&timer, &QTimer::timeout, d, [this, d] {
        if (!m_notices.isEmpty())
            d->reject();
    });
    timer.start(50);
    QTimer::singleShot(30000, d, &QDialog::reject);
    const int result = d->showDialog(1);
    // Two logins and two key requests in both cases: the retry has to seal with a freshly fetched
    // key, since the service has just refused the old one.
    int posts = 0, keys = 0;
    for (const QJsonObject &entry : log()) {
        posts += entry.value("path").toString() == "/api/v2/auth/login";
        keys += entry.value("path").toString() == "/api/v2/auth/key";
    }
    QVERIFY2(posts == 2 && keys == 2, qPrintable(QString("posts %1, keys %2, notices: %3").arg(posts).arg(keys).arg(m_notices.join('|'))));
    QCOMPARE(result == QDialog::Accepted, rejections == 1);
    QCOMPARE(m_notices, rejections == 1 ? QStringList() : QStringList{"Key unknown"});
    // The button is disabled while a call runs and must come back after success and failure alike.
    QVERIFY(d->findChild<QPushButton *>("pushButton_login")->isEnabled());
}

// The dialog is never shown here: login() tries the stored token by itself. The refusal must clear
// the store, announce an empty name and still tell the user why.
void tst_Account::storedSessionRejectedAtStart()
{
    m_context.storedAccount = "ann@example.com";
    m_context.storedToken = kToken;
    script({{"/api/userInfo", QJsonArray{fail(401, "session_invalid", "Signed out elsewhere")}}});
    AccountDialog *d = dialog();
    QSignalSpy names(d, &AccountDialog::showAccountName);
    d->login();
    QTRY_COMPARE_WITH_TIMEOUT(m_notices, QStringList{"Signed out elsewhere"}, 20000); // shown while hidden
    QCOMPARE(m_context.saves, (QList<QStringList>{{"", "", "", ""}}));
    QCOMPARE(names.size(), 1);
    QVERIFY(names.first().first().toString().isEmpty());
    QVERIFY(!d->isLogin());
}

// The account service answers every call itself: a redirect, even on its own origin, ends the call
// as a network failure, and its target is never asked.
void tst_Account::redirectIsNotFollowed()
{
    // The body is that of a good login under status 302, so a client that looked at the body alone
    // would sign in and fail the test.
    const auto moved = [](const QString &to) {
        QJsonObject answer = loginOk();
        answer["status"] = 302;
        answer["location"] = to;
        return answer;
    };
    // The target and the user request are scripted to succeed, so following the redirect would
    // show as an accepted sign-in and as an extra path in the log.
    script({{"/api/v2/auth/login", QJsonArray{moved("/api/v2/auth/login2")}},
            {"/api/v2/auth/login2", QJsonArray{loginOk()}},
            {"/api/userInfo", QJsonArray{userOk("Ann")}}});
    AccountDialog *d = dialog();
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    QTimer timer;
    connect(&timer, &QTimer::timeout, d, [this, d] {
        if (!m_notices.isEmpty())
            d->reject();
    });
    timer.start(50);
    QTimer::singleShot(30000, d, &QDialog::reject);
    QCOMPARE(d->showDialog(1), int(QDialog::Rejected));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(!d->isLogin());
    QStringList paths;
    for (const QJsonObject &entry : log())
        paths << entry.value("path").toString();
    QCOMPARE(paths, (QStringList{"/api/v2/auth/key", "/api/v2/auth/login"}));
    QVERIFY(m_context.saves.isEmpty());
}

// %1 stands for host and port, which are known only once the test has its port.
void tst_Account::signInFailureToldByKind_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cause");
    QTest::newRow("silent, en") << "silent" << "en" << "No answer in time";
    QTest::newRow("silent, de") << "silent" << "de" << "Keine rechtzeitige Antwort";
    QTest::newRow("refused, en") << "refused" << "en" << "Connection refused by %1";
    QTest::newRow("refused, de") << "refused" << "de" << "Verbindung von %1 abgelehnt";
    QTest::newRow("HTTP 500, en") << "HTTP 500" << "en" << "The server answered with an error (HTTP 500)";
    QTest::newRow("HTTP 500, de") << "HTTP 500" << "de" << "Der Server antwortete mit einem Fehler (HTTP 500)";
}

// A sign-in that fails without the service's words: the account's own sentence, then how it
// failed, so that a service that is gone, one that refuses and one that errs read apart.
void tst_Account::signInFailureToldByKind()
{
    QFETCH(QString, service);
    QFETCH(QString, language);
    QFETCH(QString, cause);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
    QCoreApplication::installTranslator(&translator);
    // A failing check returns from the function at once. The guard removes the translator on that
    // way out too, before the local translator is destroyed.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    QTcpServer peer;
    QList<QTcpSocket *> held;
    QUrl base = m_base;
    if (service == QLatin1String("HTTP 500")) {
        // No reason and no words in the reply, so the dialog has to name the kind of failure
        // itself.
        script({{"/api/v2/auth/key", QJsonArray{fail(500, QString())}}});
    } else {
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        // The port is read while the server still listens. Closing it afterwards leaves a port on
        // which nobody answers, and the connection is refused.
        base.setPort(peer.serverPort());
        if (service == QLatin1String("refused"))
            peer.close();
        // Accepted sockets are kept without a reply, so the connection stands but the TLS
        // handshake gets no answer.
        connect(&peer, &QTcpServer::newConnection, &peer, [&peer, &held] {
            while (QTcpSocket *socket = peer.nextPendingConnection())
                held << socket;  // takes the connection, says nothing
        });
    }
    AccountDialog *d = dialog(language == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
    // Replaces the base that dialog() has just set. The short call times let the silent case fail
    // by itself, well before the 30 second timer would close the dialog without a notice.
    d->setServiceBase(base);
    d->setCallTimes(HttpDoor::Times().withStall(800).withDeadline(5000));
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    QTimer timer;
    connect(&timer, &QTimer::timeout, d, [this, d] {
        if (!m_notices.isEmpty())
            d->reject();
    });
    timer.start(50);
    QTimer::singleShot(30000, d, &QDialog::reject);
    QCOMPARE(d->showDialog(1), int(QDialog::Rejected));
    QCOMPARE(m_notices.size(), 1);
    const QString where = QStringLiteral("127.0.0.1:%1").arg(base.port());
    // Two lines: the account's general sentence, then the cause. arg() is called only where there
    // is a %1 to fill, because Qt prints a warning otherwise.
    QCOMPARE(m_notices.first(), Error::instance()->toString(Error::NetworkError) + QLatin1Char('\n')
                                    + (cause.contains(QLatin1String("%1")) ? cause.arg(where) : cause));
    QVERIFY(!d->isLogin());
    QVERIFY(m_context.saves.isEmpty());
}

void tst_Account::passwordResetSignsOut()
{
    script({{"/api/v2/auth/reset-password", QJsonArray{ok()}}});
    AccountDialog *d = dialog();
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("new");
        d->findChild<QLineEdit *>("lineEdit_verification")->setText("123456");
        d->findChild<QPushButton *>("pushButton_confirm_login")->click();
    });
    QTimer timer;
    connect(&timer, &QTimer::timeout, d, [this, d] {
        // A successful reset leaves the dialog open and raises no notice. The save that clears the
        // store is the sign that it is done.
        if (!m_context.saves.isEmpty())
            d->reject();
    });
    timer.start(50);
    QTimer::singleShot(30000, d, &QDialog::reject);
    d->showDialog(4);
    QCOMPARE(m_context.saves, (QList<QStringList>{{"", "", "", ""}}));
    // The dialog was opened with view 4, the password reset, and has gone back to view 1 by
    // itself, with the password emptied and the code field hidden.
    QCOMPARE(d->state(), 1);
    QVERIFY(d->findChild<QLineEdit *>("lineEdit_password")->text().isEmpty());
    // isVisibleTo() asks whether the field would show if the dialog did. isVisible() would be
    // false for everything here, since the dialog is already closed.
    QVERIFY(!d->findChild<QWidget *>("frame_verification")->isVisibleTo(d));
}

void tst_Account::codeCountdownStopsOnViewSwitch()
{
    script({{"/api/v2/auth/send-code", QJsonArray{ok()}}});
    AccountDialog *d = dialog();
    auto *time = d->findChild<QToolButton *>("toolButton_time");
    auto *send = d->findChild<QToolButton *>("toolButton_postVerification");
    auto *code = d->findChild<QLineEdit *>("lineEdit_verification");
    QStringList seen;
    QTimer::singleShot(0, d, [&] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        send->click();
    });
    QTimer poll;
    // Collects each new text of the counter while it is visible. At "57" it types part of a code,
    // switches to the sign-in view and closes the dialog, so the switch happens in the middle of a
    // countdown.
    connect(&poll, &QTimer::timeout, d, [&] {
        if (time->isVisible() && !seen.contains(time->text()))
            seen << time->text();
        if (seen.contains("57")) {
            code->setText("123");
            d->findChild<QPushButton *>("pushButton_toLogin")->click();
            d->reject();
        }
    });
    poll.start(20);
    QTimer::singleShot(30000, d, &QDialog::reject);
    d->showDialog(2);
    QCOMPARE(seen, (QStringList{"59", "58", "57"}));
    // After the switch the counter is hidden and back at its starting text, the send button is
    // there again, and the half-typed code is gone.
    QVERIFY(!time->isVisibleTo(d));
    QVERIFY(!send->isHidden());
    QCOMPARE(time->text(), QStringLiteral("59"));
    QVERIFY(code->text().isEmpty());
    QCOMPARE(log().size(), 2); // the key, then the sealed request
}

// A stored session signs in at start; logging out ends it on the service and in the store.
void tst_Account::logoutClearsTheSession()
{
    m_context.storedAccount = "ann@example.com";
    m_context.storedToken = kToken;
    script({{"/api/userInfo", QJsonArray{userOk("Ann")}}, {"/api/v2/auth/logout", QJsonArray{ok()}}});
    AccountDialog *d = dialog();
    QSignalSpy names(d, &AccountDialog::showAccountName);
    d->login();
    // The first signal is the sign-in with the stored token. Waiting for it makes sure there is a
    // session to end before loginOut() is called.
    QTRY_COMPARE_WITH_TIMEOUT(names.size(), 1, 20000);
    QCOMPARE(names.first().first().toString(), QStringLiteral("Ann"));
    d->loginOut();
    QTRY_COMPARE_WITH_TIMEOUT(names.size(), 2, 20000);
    QVERIFY(names.last().first().toString().isEmpty());
    QVERIFY(!d->isLogin());
    QCOMPARE(m_context.saves.last(), (QStringList{"", "", "", ""}));
    QCOMPARE(log().last().value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(log().last().value("authorization").toString(), "Bearer " + kToken);
    d->loginOut(); // no token any more: nothing is sent
    QTest::qWait(200);
    // Still the user request and the one logout.
    QCOMPARE(log().size(), 2);
}

// Every field of the dialog shows its icon, set off from the field's ground, and the eye changes
// with the password's visibility.
void tst_Account::fieldIconsAreShown()
{
    AccountDialog *d = dialog();
    const char *const names[] = {"toolButton_verificationIcon", "toolButton_accountIcon", "toolButton_passwordIcon",
                                 "toolButton_showPassword", "toolButton_nickName"};
    // Problems are collected and checked after the dialog has closed. A QVERIFY inside the lambda
    // would return from the lambda alone, skip reject() and leave the dialog open.
    QStringList problems;
    // The registration view shows every field; it is modal, so it is looked at while open.
    QTimer::singleShot(0, d, [&] {
        for (const char *name : names) {
            auto *button = d->findChild<QToolButton *>(QLatin1String(name));
            if (!button || button->icon().pixmap(button->iconSize()).isNull()) {
                problems << QStringLiteral("%1: no icon").arg(QLatin1String(name));
                continue;
            }
            // The parent is grabbed, not the button, so the picture includes the field's ground.
            // geometry() is in the parent's coordinates and therefore fits the picture.
            const QImage image = button->parentWidget()->grab().toImage();
            const QRect area = button->geometry();
            // A pixel just inside the corner stands for the ground, on the assumption that the
            // icon does not reach that far.
            const QColor ground = image.pixelColor(area.left() + 1, area.top() + 1);
            int marked = 0;
            // right() and bottom() of a QRect are the last column and row inside it, hence <=. A
            // pixel counts when its lightness, from 0 to 255, is more than 60 away from the
            // ground; an icon in nearly the field's own colour thus fails although it exists.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    marked += qAbs(image.pixelColor(x, y).lightness() - ground.lightness()) > 60;
            if (marked < 20)
                problems << QStringLiteral("%1: %2 pixels stand out from the field").arg(QLatin1String(name)).arg(marked);
        }
        // The address the code is sent to comes before the code and its "Send code".
        const QWidget *address = d->findChild<QWidget *>(QStringLiteral("frame_account"));
        const QWidget *code = d->findChild<QWidget *>(QStringLiteral("frame_verification"));
        if (!address || !code || !address->isVisible() || !code->isVisible() || address->y() >= code->y())
            problems << QStringLiteral("the code is asked for above the address it is sent to");
        d->reject();
    });
    d->showDialog(2);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    auto *eye = d->findChild<QToolButton *>(QStringLiteral("toolButton_showPassword"));
    auto *password = d->findChild<QLineEdit *>(QStringLiteral("lineEdit_password"));
    // Taken before the click and rendered at the same size as the later one, so a difference
    // between the two images means a different icon.
    const QImage hidden = eye->icon().pixmap(24, 24).toImage();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    eye->click();
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    const QImage shown = eye->icon().pixmap(24, 24).toImage();
    QVERIFY(!shown.isNull());
    QVERIFY(shown != hidden);
}

QTEST_MAIN(tst_Account)
#include "tst_account.moc"
