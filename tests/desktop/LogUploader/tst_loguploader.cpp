#include "loguploaderthread.h"

#include <JlCompress.h>

#include <QDate>
#include <QDir>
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
// Loopback HTTP server that records whole requests and answers each with a fixed status.
class RecordingServer : public QObject
{
    Q_OBJECT

public:
    explicit RecordingServer(int status)
        : m_status(status)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/deck/uploadLogs?ver=1.2.3").arg(m_server.serverPort());
    }

    QList<QByteArray> heads;
    QList<QByteArray> bodies;

signals:
    void requestReceived();

private:
    void onData(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        const QRegularExpression lengthRe(QStringLiteral("(?im)^content-length:\\s*(\\d+)"));
        const auto match = lengthRe.match(QString::fromLatin1(head));
        const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (buffer.size() < end + 4 + length)
            return;
        heads << head;
        bodies << buffer.mid(end + 4, length);
        m_buffers.remove(socket);
        const QByteArray reason = m_status == 200 ? "OK" : "Internal Server Error";
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " " + reason
                      + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        socket->disconnectFromHost();
        emit requestReceived();
    }

    QTcpServer m_server;
    int m_status;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

struct FormPart
{
    QByteArray disposition;
    QByteArray otherHeaders;
    QByteArray content;
};

QList<FormPart> parseMultipart(const QByteArray &head, const QByteArray &body)
{
    const QRegularExpression boundaryRe(QStringLiteral("(?im)^content-type:\\s*multipart/form-data;\\s*boundary=(\\S+)"));
    const auto match = boundaryRe.match(QString::fromLatin1(head));
    if (!match.hasMatch())
        return {};
    const QByteArray delimiter = "--" + match.captured(1).toLatin1();
    QList<FormPart> parts;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2;  // CRLF
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, headEnd);
        if (headEnd < 0 || next < 0)
            break;
        FormPart part;
        for (const QByteArray &line : body.mid(pos, headEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:"))
                part.disposition = l.mid(20).trimmed();
            else if (!l.isEmpty())
                part.otherHeaders += l;
        }
        part.content = body.mid(headEnd + 4, next - headEnd - 4);
        parts << part;
        pos = next + 2;
    }
    return parts;
}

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
    void uploadsProfilesV1();
    void otherModeDoesNothing();

private:
    // Runs one upload; returns the result signal's arguments (empty when none came).
    QList<QVariant> runUpload(int mode, const QString &url, const QJsonObject &req = {});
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

QList<QVariant> tst_LogUploader::runUpload(int mode, const QString &url, const QJsonObject &req)
{
    LogUploaderThread thread;
    thread.setDataRoot(m_root->path());
    QSignalSpy result(&thread, &LogUploaderThread::uploadFinished);
    QSignalSpy finished(&thread, &QThread::finished);
    thread.startUpload(req, url, mode);
    thread.start();
    if (!finished.wait(10000))
        return {QStringLiteral("timeout")};
    QCoreApplication::processEvents();
    if (result.isEmpty())
        return {};
    // Emitted in the thread that owns the thread object.
    return result.takeFirst();
}

void tst_LogUploader::uploadsTodaysLog()
{
    RecordingServer server(200);
    QVERIFY(server.listen());
    const QByteArray log = "line one\nline two\n";
    QVERIFY(writeFile(logPath(".xlog"), log));

    QJsonObject req;
    req["deviceName"] = QStringLiteral("Corvane Deck – 桌面");
    req["sn"] = QStringLiteral("A1B2CQZ33XYZ01234");
    const QList<QVariant> result = runUpload(0, server.url(), req);
    QCOMPARE(result, QList<QVariant>{true});

    QCOMPARE(server.heads.size(), 1);
    const QByteArray head = server.heads.first();
    QVERIFY2(head.startsWith("POST /deck/uploadLogs?ver=1.2.3 HTTP/1.1"), head.constData());
    const QList<FormPart> parts = parseMultipart(head, server.bodies.first());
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
    RecordingServer server(200);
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

    RecordingServer server(status);
    QVERIFY(server.listen());
    if (prepare)
        QVERIFY(writeFile(logPath(".xlog"), "x\n"));
    QCOMPARE(runUpload(mode, server.url()), QList<QVariant>{false});
    QCOMPARE(server.heads.size(), requests);
}

void tst_LogUploader::uploadsProfilesV1()
{
    RecordingServer server(200);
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
    const QList<FormPart> parts = parseMultipart(server.heads.first(), server.bodies.first());
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts[0].disposition.endsWith("filename=\"" + name.toUtf8() + "\""));
}

void tst_LogUploader::otherModeDoesNothing()
{
    RecordingServer server(200);
    QVERIFY(server.listen());
    QVERIFY(writeFile(logPath(".xlog"), "x\n"));
    QCOMPARE(runUpload(2, server.url()), QList<QVariant>());
    QVERIFY(server.heads.isEmpty());
    QVERIFY(!QFile::exists(logPath(".zip")));
}

QTEST_GUILESS_MAIN(tst_LogUploader)
#include "tst_loguploader.moc"
