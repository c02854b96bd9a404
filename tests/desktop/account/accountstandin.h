#pragma once

// The stand-in account service (data/accountservice.py, written apart from the client) on
// loopback, and what the account's tests share around it: the answers it is scripted with and
// the account store of the application as the dialog sees it.

#include <shellcontext.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <testpeer.h>

namespace accountstandin {

inline const QString kScript = QStringLiteral(TAVELO_TEST_DATA_DIR "/accountservice.py");
inline const QString kId = QStringLiteral("0123456789abcdef0123456789abcdef");
inline const QString kToken =
    QStringLiteral("sv2.s.") + kId + QStringLiteral(".abcdefghijklmnopqrstuvwxyzABCDEFGHIJ012345w");

inline QJsonObject ok(const QJsonObject &data = {})
{
    return QJsonObject{{"status", 200}, {"body", QJsonObject{{"code", 200}, {"data", data}}}};
}
inline QJsonObject fail(int status, const QString &msg, const QString &message = {})
{
    return QJsonObject{{"status", status}, {"body", QJsonObject{{"code", status}, {"msg", msg}, {"message", message}}}};
}
inline QJsonObject loginOk()
{
    return ok({{"sessionId", kId}, {"sessionToken", kToken}, {"tokenType", "Bearer"}});
}
inline QJsonObject userOk(const QString &nickname)
{
    return ok({{"id", 12345}, {"nickname", nickname}, {"email", "ann@example.com"}, {"phonenumber", ""}});
}

// The account store of the application as the dialog sees it.
class FakeContext : public QObject, public ShellContext
{
public:
    QString getLanguageCode() override { return QStringLiteral("en_US"); }
    int getKnobTriggerSmallWindowOpenStatus(const QString &) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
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
        saves << QStringList{account, token, uid, name};
        return !saveFails;
    }
    QString applicationId() override { return QStringLiteral("{6f9619ff-8b86-d011-b42d-00cf4fc964ff}"); }

    QString storedAccount;
    QString storedToken;
    QString storedPassword;
    QList<QStringList> saves;
    bool saveFails = false;
};

// Writes the test keys into folder: RSA 2048 and 4096 with their private keys, public keys of
// 1024 and 8192 bits, an EC key.
inline bool writeKeys(const QString &folder)
{
    return QProcess::execute("python3", {kScript, "keys", folder}) == 0;
}

// The opening of a sealed body by the service's side, with the private key in folder.
inline QJsonObject openSealed(const QString &folder, const QString &path, const QByteArray &body)
{
    QProcess process;
    process.start("python3", {kScript, "open", QDir(folder).filePath("rsa2048.key"), path});
    process.write(body);
    process.closeWriteChannel();
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// One running stand-in on 127.0.0.1, serving the public key of folder's RSA 2048 key, its
// script and its log the files `name`.json and `name`.jsonl of folder.
class Service
{
public:
    ~Service()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Over TLS with the certificate and key given, or over plain HTTP when both are "-".
    void start(const QString &folder, const QString &name, const QString &certificate, const QString &key)
    {
        m_script = QDir(folder).filePath(name + QStringLiteral(".json"));
        m_log = QDir(folder).filePath(name + QStringLiteral(".jsonl"));
        reset();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        testpeer::endWithTest(m_process);
        m_process.start("python3", {kScript, "serve", certificate, key, QDir(folder).filePath("rsa2048.key"),
                                    m_script, m_log});
        QVERIFY(m_process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_process.canReadLine(), 20000);
        m_port = m_process.readLine().trimmed().toInt();
        QVERIFY(m_port > 0);
    }

    // "SCHEME://127.0.0.1:port/api"
    QUrl base(const QString &scheme = QStringLiteral("https")) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/api").arg(scheme).arg(m_port));
    }
    int port() const { return m_port; }

    // The answers from now on: {path: [answers]}, the last one repeated.
    void script(const QJsonObject &answers)
    {
        QFile file(m_script);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QJsonObject numbered = answers;
        numbered.insert("_generation", ++m_scripts);
        file.write(QJsonDocument(numbered).toJson());
    }

    // Every request since the last reset, sealed bodies opened.
    QList<QJsonObject> log() const
    {
        QList<QJsonObject> entries;
        QFile file(m_log);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    entries << QJsonDocument::fromJson(line).object();
        }
        return entries;
    }

    // No script and no request seen.
    void reset()
    {
        script({});
        QFile::remove(m_log);
    }

private:
    QProcess m_process;
    QString m_script;
    QString m_log;
    int m_port = 0;
    int m_scripts = 0;
};

} // namespace accountstandin
