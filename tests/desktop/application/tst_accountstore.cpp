#include <appcontext.h>
#include <settingsstore.h>
#include <studioauth.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AccountStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void needsStringCollection();
    void noFileThenSaveCreatesSealedFile();
    void sessionWinsOverUserRecord();
    void signOutRemovesSession();
    void legacyPasswordIsReadOnceAndRemoved();
    void badInputLeavesFileUnchanged_data();
    void badInputLeavesFileUnchanged();
    void oversizedFileIsRefused();
    void credentialRules_data();
    void credentialRules();
    void sealIsBoundToFileAndService();
    void damagedKeyRecordIsReplacedAtNextSave();
    void firstKeyIsMadeUnderTheLock();
    void filesHoldNoClearToken();

private:
    QByteArray readFile() const;
    void writeFile(const QByteArray &bytes) const;
    QJsonObject decoded() const;

    QTemporaryDir m_config;
    AppContext m_context;
    AppContext::AppStringCollection m_strings;
};

namespace {
const QString kSecret = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ012345w");
const QString kId = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kToken = "sv2.s." + kId + "." + kSecret;
}

void tst_AccountStore::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    m_strings.init();
}

void tst_AccountStore::init()
{
    QFile::remove(m_strings.m_accountFile);
    m_context.m_strings = &m_strings;
}

QByteArray tst_AccountStore::readFile() const
{
    QFile file(m_strings.m_accountFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_AccountStore::writeFile(const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(m_strings.m_accountFile).absolutePath());
    QFile file(m_strings.m_accountFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QJsonObject tst_AccountStore::decoded() const
{
    const QByteArray bytes = readFile();
    return QJsonDocument::fromJson(AppContext::decryptData(bytes.mid(9))).object();
}

void tst_AccountStore::needsStringCollection()
{
    m_context.m_strings = nullptr;
    QString account, token;
    QVERIFY(!m_context.loadAccount(account, token, nullptr));
    QVERIFY(!m_context.saveAccount("a", "", "", ""));
    QVERIFY(m_context.loadAccount().isEmpty());
}

void tst_AccountStore::noFileThenSaveCreatesSealedFile()
{
    QString account = "x", token = "y", password = "z";
    QVERIFY(m_context.loadAccount(account, token, &password));
    QVERIFY(account.isEmpty() && token.isEmpty() && password.isEmpty());

    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    const QByteArray bytes = readFile();
    QVERIFY(bytes.startsWith("ENCRYPTED"));
    QVERIFY(!bytes.contains(kSecret.toLatin1()));
    QCOMPARE(QFile::permissions(m_strings.m_accountFile) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The scrambling key is a setting of its own, not part of the program.
    QVERIFY(SettingsStore::open("Tavelo", "TaveloDeckSecrets")->contains("Account/accountFileKey"));
    QCOMPARE(AppContext::encryptData(AppContext::encryptData("round trip")), QByteArray("round trip"));

    QVERIFY(m_context.loadAccount(account, token, &password));
    QCOMPARE(account, QStringLiteral("me@example.com"));
    QCOMPARE(token, kToken);
    QCOMPARE(m_context.loadAccount().value("uid").toString(), QStringLiteral("42"));
}

void tst_AccountStore::sessionWinsOverUserRecord()
{
    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    QJsonObject object = decoded();
    object.insert("user2", QJsonObject{{"account", "other"}, {"password", "pw"}});
    object.insert("custom", 7);
    writeFile(QJsonDocument(object).toJson()); // plain JSON without the marker is read as well
    QString account, token, password;
    QVERIFY(m_context.loadAccount(account, token, &password));
    QCOMPARE(account, QStringLiteral("me@example.com"));
    QCOMPARE(token, kToken);
    QVERIFY(password.isEmpty());
    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    QCOMPARE(decoded().value("custom").toInt(), 7);
}

void tst_AccountStore::signOutRemovesSession()
{
    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    QVERIFY(m_context.saveAccount("", "", "", ""));
    const QJsonObject object = decoded();
    QVERIFY(object.value("studioSessionsV2").toObject().isEmpty());
    QCOMPARE(object.value("user2").toObject(), QJsonObject({{"account", ""}, {"username", ""}, {"uid", ""}}));
    QString account, token;
    QVERIFY(m_context.loadAccount(account, token, nullptr));
    QVERIFY(account.isEmpty() && token.isEmpty());
}

void tst_AccountStore::legacyPasswordIsReadOnceAndRemoved()
{
    writeFile(R"({"user2":{"account":"old@example.com","password":"secret","uid":"1"}})");
    QCOMPARE(m_context.loadAccount().value("password"), QJsonValue(QJsonValue::Undefined));
    QString account, token, password;
    QVERIFY(m_context.loadAccount(account, token, &password));
    QCOMPARE(account, QStringLiteral("old@example.com"));
    QCOMPARE(password, QStringLiteral("secret"));
    QVERIFY(readFile().startsWith("ENCRYPTED"));
    QVERIFY(!decoded().value("user2").toObject().contains("password"));
    QCOMPARE(decoded().value("user2").toObject().value("uid").toString(), QStringLiteral("1"));
    QVERIFY(m_context.loadAccount(account, token, &password));
    QVERIFY(password.isEmpty());
}

void tst_AccountStore::badInputLeavesFileUnchanged_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("token");
    const QByteArray good = R"({"user2":{"account":"a"}})";
    QTest::newRow("not json") << QByteArray("not json") << kToken;
    QTest::newRow("json array") << QByteArray("[1]") << kToken;
    QTest::newRow("token with two fields") << good << QString("sv2.s");
    QTest::newRow("token with bad secret") << good << QString("sv2.s." + kId + ".short");
    QTest::newRow("damaged seal") << QByteArray(R"({"studioSessionsV2":{"https://account.tavelo.com":"RjEAAAA="}})")
                                  << kToken;
}

void tst_AccountStore::badInputLeavesFileUnchanged()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, token);
    writeFile(file);
    QString account, session;
    if (QTest::currentDataTag() != QLatin1String("token with two fields")
        && QTest::currentDataTag() != QLatin1String("token with bad secret"))
        QVERIFY(!m_context.loadAccount(account, session, nullptr));
    if (QTest::currentDataTag() != QLatin1String("damaged seal"))
        QVERIFY(!m_context.saveAccount("a", token, "1", "A"));
    QCOMPARE(readFile(), file);
}

void tst_AccountStore::oversizedFileIsRefused()
{
    QByteArray big = R"({"user2":{"account":"a"},"pad":")";
    big += QByteArray(1048577 - big.size() - 2, 'x');
    big += "\"}";
    QCOMPARE(big.size(), 1048577);
    writeFile(big);
    QString account, token;
    QVERIFY(!m_context.loadAccount(account, token, nullptr));
    QVERIFY(m_context.loadAccount().isEmpty());
    QVERIFY(!m_context.saveAccount("a", "", "", ""));
    QCOMPARE(readFile().size(), 1048577);
}

void tst_AccountStore::credentialRules_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("valid");
    QTest::newRow("good") << kId << kToken << true;
    QTest::newRow("upper-case id") << kId.toUpper() << "sv2.s." + kId.toUpper() + "." + kSecret << false;
    QTest::newRow("other id in token") << kId << "sv2.s.ffffffffffffffffffffffffffffffff." + kSecret << false;
    QTest::newRow("wrong prefix") << kId << "sv1.s." + kId + "." + kSecret << false;
    QTest::newRow("last character") << kId << "sv2.s." + kId + "." + kSecret.left(42) + "B" << false;
    QTest::newRow("five fields") << kId << kToken + ".x" << false;
}

void tst_AccountStore::credentialRules()
{
    QFETCH(QString, id);
    QFETCH(QString, token);
    QTEST(StudioAuth::validCredential({id, token, "a"}), "valid");
}

void tst_AccountStore::sealIsBoundToFileAndService()
{
    const QByteArray sealed = StudioAuth::seal("secret", "/a/user.json", "https://one.example");
    QVERIFY(sealed.startsWith("F1"));
    QCOMPARE(sealed.size(), 2 + 12 + 16 + 6);
    QCOMPARE(StudioAuth::unseal(sealed, "/a/user.json", "https://one.example").value_or(QByteArray()), QByteArray("secret"));
    QVERIFY(!StudioAuth::unseal(sealed, "/b/user.json", "https://one.example"));
    QVERIFY(!StudioAuth::unseal(sealed, "/a/user.json", "https://two.example"));
    QVERIFY(StudioAuth::seal("secret", "/a/user.json", "https://one.example") != sealed); // fresh nonce
}

void tst_AccountStore::damagedKeyRecordIsReplacedAtNextSave()
{
    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    SettingsStore::open("Tavelo", "TaveloDeckSecrets")->setValue("Account/sessionKey", QByteArray("c2hvcnQ=")); // 5 bytes
    QString account, token;
    QVERIFY(!m_context.loadAccount(account, token, nullptr)); // the old seal cannot be opened
    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    QVERIFY(m_context.loadAccount(account, token, nullptr));
    QCOMPARE(token, kToken);
}

void tst_AccountStore::firstKeyIsMadeUnderTheLock()
{
    SettingsStore::open("Tavelo", "TaveloDeckSecrets")->remove("Account/sessionKey");
    {
        // Another process is making the key: this save fails and leaves the file as it was.
        QLockFile other(SettingsStore::filePath("Tavelo", "TaveloDeckSecrets") + ".auth.lock");
        QVERIFY(other.tryLock(0));
        QVERIFY(!m_context.saveAccount("me@example.com", kToken, "42", "Me"));
        QVERIFY(!QFile::exists(m_strings.m_accountFile));
        QVERIFY(!SettingsStore::open("Tavelo", "TaveloDeckSecrets")->contains("Account/sessionKey"));
    }
    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    QString account, token;
    QVERIFY(m_context.loadAccount(account, token, nullptr));
    QCOMPARE(token, kToken);
}

// Read from outside the program: no file under the configuration and data folders holds the
// token or its secret part, and the account file and the key store are the owner's only.
void tst_AccountStore::filesHoldNoClearToken()
{
    QVERIFY(m_context.saveAccount("me@example.com", kToken, "42", "Me"));
    const QString script = QStringLiteral(
        "import os, stat, sys, json\n"
        "secret = sys.argv[1].encode()\n"
        "found = []\n"
        "for root in sys.argv[2:4]:\n"
        "    for folder, _, files in os.walk(root):\n"
        "        for name in files:\n"
        "            path = os.path.join(folder, name)\n"
        "            if secret in open(path, 'rb').read(): found.append(path)\n"
        "modes = [oct(stat.S_IMODE(os.stat(p).st_mode)) for p in sys.argv[4:]]\n"
        "print(json.dumps({'found': found, 'modes': modes}))\n");
    QProcess python;
    python.start("python3", {"-c", script, kSecret, m_config.path(), m_strings.m_dataRoot, m_strings.m_accountFile,
                             SettingsStore::filePath("Tavelo", "TaveloDeckSecrets")});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonObject result = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(result.value("found").toArray(), QJsonArray());
    QCOMPARE(result.value("modes").toArray(), (QJsonArray{"0o600", "0o600"}));
}

QTEST_GUILESS_MAIN(tst_AccountStore)
#include "tst_accountstore.moc"
