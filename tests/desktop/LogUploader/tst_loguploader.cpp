#include "chainservice.h"
#include "hostileclock.h"
#include "loguploader.h"
#include "loguploaderthread.h"
#include "recordinghttpserver.h"

#include <JlCompress.h>
#include <httpdoor.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The upload service: the shared recording server, answering every request with one status.
struct UploadServer : RecordingHttpServer
{
    explicit UploadServer(int status) { answerAllWith = status; }
    QString url() const { return origin().toString() + QStringLiteral("/deck/uploadLogs?ver=1.2.3"); }
};

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}
}

class tst_LogUploader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void uploadsTodaysLog();
    void secondUploadReplacesArchive();
    void failures_data();
    void failures();
    void silentServiceEndsTheUpload_data();
    void silentServiceEndsTheUpload();
    void endlessAnswerEndsTheUpload();
    void redirectOfTheFormIsCheckedBeforeItIsAsked_data();
    void redirectOfTheFormIsCheckedBeforeItIsAsked();
    void uploadsProfilesV1();
    void otherModeDoesNothing();

private:
    // Runs one upload; returns the result signal's arguments (empty when none came). stallMs 0
    // leaves the stall time as the program has it.
    QList<QVariant> runUpload(int mode, const QString &url, const QJsonObject &req = {}, int stallMs = 0,
                              int waitMs = 10000);
    QString logPath(const QString &suffix) const
    {
        return m_root->path() + "/logs/TaveloDeck_" + QDate::currentDate().toString("yyyyMMdd") + suffix;
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

void tst_LogUploader::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_LogUploader::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

QList<QVariant> tst_LogUploader::runUpload(int mode, const QString &url, const QJsonObject &req, int stallMs, int waitMs)
{
    LogUploaderThread thread;
    thread.setDataRoot(m_root->path());
    if (stallMs > 0)
        thread.setStallTimeout(stallMs);
    QSignalSpy result(&thread, &LogUploaderThread::uploadFinished);
    QSignalSpy finished(&thread, &QThread::finished);
    thread.startUpload(req, url, mode);
    thread.start();
    if (!finished.wait(waitMs))
        return {QStringLiteral("timeout")};
    QCoreApplication::processEvents();
    if (result.isEmpty())
        return {};
    // Emitted in the thread that owns the thread object.
    return result.takeFirst();
}

void tst_LogUploader::uploadsTodaysLog()
{
    UploadServer server(200);
    QVERIFY(server.listen());
    const QByteArray log = "line one\nline two\n";
    QVERIFY(writeFile(logPath(".xlog"), log));

    QJsonObject req;
    req["deviceName"] = QStringLiteral("Corvane Deck – 桌面");
    req["sn"] = QStringLiteral("A1B2CQZ33XYZ01234");
    const QList<QVariant> result = runUpload(0, server.url(), req);
    QCOMPARE(result, QList<QVariant>{true});

    QCOMPARE(server.requests.size(), 1);
    const QByteArray head = server.requests.first().head;
    QVERIFY2(head.startsWith("POST /deck/uploadLogs?ver=1.2.3 HTTP/1.1"), head.constData());
    const QList<FormPart> parts = multipartParts(head, server.requests.first().body);
    QCOMPARE(parts.size(), 2);

    const QString zipName = QFileInfo(logPath(".zip")).fileName();
    QCOMPARE(parts[0].disposition, "form-data; name=\"file\"; filename=\"" + zipName.toUtf8() + "\"");
    QVERIFY(parts[0].otherHeaders.isEmpty());
    QCOMPARE(parts[1].disposition, QByteArray("form-data; name=\"req\""));
    QVERIFY(parts[1].otherHeaders.isEmpty());
    // Compact UTF-8 JSON, unchanged.
    QCOMPARE(parts[1].content, QJsonDocument(req).toJson(QJsonDocument::Compact));
    QVERIFY(parts[1].content.contains(QStringLiteral("桌面").toUtf8()));

    // The sent archive holds today's log file.
    QTemporaryDir unpack;
    const QString sent = unpack.filePath("sent.zip");
    QVERIFY(writeFile(sent, parts[0].content));
    const QStringList files = JlCompress::extractDir(sent, unpack.filePath("out"));
    QCOMPARE(files.size(), 1);
    QCOMPARE(QFileInfo(files.first()).fileName(), QFileInfo(logPath(".xlog")).fileName());
    QFile extracted(files.first());
    QVERIFY(extracted.open(QIODevice::ReadOnly));
    QCOMPARE(extracted.readAll(), log);
}

void tst_LogUploader::secondUploadReplacesArchive()
{
    UploadServer server(200);
    QVERIFY(server.listen());
    QVERIFY(writeFile(logPath(".xlog"), "fresh\n"));
    // An archive left from earlier the same day, not a zip at all.
    QVERIFY(writeFile(logPath(".zip"), "stale"));

    QCOMPARE(runUpload(0, server.url()), QList<QVariant>{true});
    QCOMPARE(JlCompress::getFileList(logPath(".zip")),
             QStringList{QFileInfo(logPath(".xlog")).fileName()});
}

void tst_LogUploader::failures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("prepare");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");

    QTest::newRow("no log file today") << 0 << false << 200 << 0;
    QTest::newRow("no ProfilesV1 folder") << 1 << false << 200 << 0;
    QTest::newRow("server error status") << 0 << true << 500 << 1;
}

void tst_LogUploader::failures()
{
    QFETCH(int, mode);
    QFETCH(bool, prepare);
    QFETCH(int, status);
    QFETCH(int, requests);

    UploadServer server(status);
    QVERIFY(server.listen());
    if (prepare)
        QVERIFY(writeFile(logPath(".xlog"), "x\n"));
    QCOMPARE(runUpload(mode, server.url()), QList<QVariant>{false});
    QCOMPARE(server.requests.size(), requests);
}

void tst_LogUploader::silentServiceEndsTheUpload_data()
{
    QTest::addColumn<int>("stallMs");  // 0: the program's own
    QTest::newRow("stall time of the test") << 1000;
    QTest::newRow("the program's stall time") << 0;
}

// A service that takes the connection and the form and never answers: the upload fails once
// nothing moved for the stall time a test sets, or else once no header came for the door's time
// of a hop's headers after the form was sent (before the program's 30 s stall time).
void tst_LogUploader::silentServiceEndsTheUpload()
{
    QFETCH(int, stallMs);
    const int expectedMs = stallMs > 0 ? stallMs : HttpDoor::kDefaultHeadersMs;
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, &silent, [&silent, &held] {
        while (QTcpSocket *socket = silent.nextPendingConnection()) {
            held << socket;
            connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        }
    });
    QVERIFY(writeFile(logPath(".xlog"), "x\n"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/deck/uploadLogs").arg(silent.serverPort());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(runUpload(0, url, {}, stallMs, expectedMs + 30000), QList<QVariant>{false});
    QVERIFY2(clock.elapsed() >= expectedMs - 500, qPrintable(QString::number(clock.elapsed())));
    // By the headers' time, not by the stall time after it: nearer the one than the other.
    if (stallMs == 0)
        QVERIFY2(clock.elapsed() < (HttpDoor::kDefaultHeadersMs + LogUploader::kStallTimeoutMs) / 2,
                 qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(held.size(), 1);
}

// The upload never reads the service's answer: one without end is cut at the answers' bound and
// the upload fails, rather than Qt buffering it until the memory runs out.
void tst_LogUploader::endlessAnswerEndsTheUpload()
{
    HostileClock endless(HostileClock::Endless);
    QVERIFY(writeFile(logPath(".xlog"), "x\n"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/deck/uploadLogs").arg(endless.port());
    QCOMPARE(runUpload(0, url, {}, 0, 60000), QList<QVariant>{false});
    QVERIFY2(endless.sent() < (qint64(64) << 20), qPrintable(QString::number(endless.sent())));
}

void tst_LogUploader::redirectOfTheFormIsCheckedBeforeItIsAsked_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("host");    // of the redirect's target
    QTest::addColumn<QString>("refusal"); // the end of the log line of a refused redirect; empty: followed
    QTest::addColumn<bool>("uploaded");
    // The service took the form and names its result: that is fetched, the form is not sent again.
    QTest::newRow("301 to the result") << 301 << "127.0.0.1" << QString() << true;
    QTest::newRow("302 to the result") << 302 << "127.0.0.1" << QString() << true;
    QTest::newRow("303 to the result") << 303 << "127.0.0.1" << QString() << true;
    // A redirect that asks for the form again: the upload fails, and nothing goes to the target.
    QTest::newRow("307") << 307 << "127.0.0.1" << "an upload is not sent twice" << false;
    QTest::newRow("308") << 308 << "127.0.0.1" << "an upload is not sent twice" << false;
    // No loopback address by the rule, yet Linux takes a connection to it to this machine: it
    // stands for a host of the network, so the test sees that it is never asked.
    QTest::newRow("302 to a host the rule refuses") << 302 << "0.0.0.0" << "https only*" << false;
    QTest::newRow("307 to a host the rule refuses") << 307 << "0.0.0.0" << "https only*" << false;
}

// The upload service's address passes the address rule, yet answers with a redirect: the form
// follows it only where the rule allows, and a refused hop is never asked. A redirect to a
// result is fetched with GET; one that would send the form again is refused.
void tst_LogUploader::redirectOfTheFormIsCheckedBeforeItIsAsked()
{
    QFETCH(int, status);
    QFETCH(QString, host);
    QFETCH(QString, refusal);
    QFETCH(bool, uploaded);
    RecordingHttpServer target;
    QVERIFY(target.listen());
    target.bodies.insert(QStringLiteral("/result"), "{}");
    QUrl result = target.origin().resolved(QUrl(QStringLiteral("/result")));
    result.setHost(host);
    ChainService service;
    service.setAnswer(QStringLiteral("/deck/uploadLogs"), "HTTP/1.1 " + QByteArray::number(status)
                                                              + " Redirect\r\nLocation: " + result.toEncoded()
                                                              + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    QVERIFY(writeFile(logPath(".xlog"), "x\n"));
    const QString url = service.url(QStringLiteral("/deck/uploadLogs")).toString();
    if (!refusal.isEmpty()) {
        QString hop = QRegularExpression::escape(QStringLiteral("Redirect of %1 to %2 refused: ").arg(url, result.toString()));
        hop += refusal.endsWith(QLatin1Char('*')) ? QRegularExpression::escape(refusal.chopped(1))
                                                  : QRegularExpression::escape(refusal) + QLatin1Char('$');
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + hop));
    }
    QCOMPARE(runUpload(0, url + QStringLiteral("?ver=1.2.3")), QList<QVariant>{uploaded});
    QCOMPARE(service.requests(QStringLiteral("/deck/uploadLogs")), 1);
    QCOMPARE(target.requests.size(), uploaded ? 1 : 0);
    if (uploaded) {
        QCOMPARE(target.requests.first().method, QByteArray("GET"));
        QVERIFY(target.requests.first().body.isEmpty());
    }
}

void tst_LogUploader::uploadsProfilesV1()
{
    UploadServer server(200);
    QVERIFY(server.listen());
    const QString profiles = m_root->path() + "/ProfilesV1";
    QVERIFY(writeFile(profiles + "/A.sdProfile/manifest.json", R"({"Version":"1.0"})"));
    QVERIFY(writeFile(profiles + "/A.sdProfile/Images/key.png", "png"));
    const QString zipFolder = m_root->path() + "/Version/ProfileZip";
    QVERIFY(writeFile(zipFolder + "/ProfilesV1_2000_01_01.zip", "old"));

    QCOMPARE(runUpload(1, server.url()), QList<QVariant>{true});
    const QDate today = QDate::currentDate();
    const QString name = QStringLiteral("ProfilesV1_%1_%2_%3.zip")
                             .arg(today.year())
                             .arg(today.month(), 2, 10, QLatin1Char('0'))
                             .arg(today.day(), 2, 10, QLatin1Char('0'));
    // Only the newest archive is kept.
    QCOMPARE(QDir(zipFolder).entryList(QDir::Files), QStringList{name});
    QStringList files = JlCompress::getFileList(zipFolder + "/" + name);
    QVERIFY2(files.contains("A.sdProfile/manifest.json"), qPrintable(files.join(',')));
    QVERIFY(files.contains("A.sdProfile/Images/key.png"));
    const QList<FormPart> parts = multipartParts(server.requests.first().head, server.requests.first().body);
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts[0].disposition.endsWith("filename=\"" + name.toUtf8() + "\""));
}

void tst_LogUploader::otherModeDoesNothing()
{
    UploadServer server(200);
    QVERIFY(server.listen());
    QVERIFY(writeFile(logPath(".xlog"), "x\n"));
    QCOMPARE(runUpload(2, server.url()), QList<QVariant>());
    QVERIFY(server.requests.isEmpty());
    QVERIFY(!QFile::exists(logPath(".zip")));
}

QTEST_GUILESS_MAIN(tst_LogUploader)
#include "tst_loguploader.moc"
