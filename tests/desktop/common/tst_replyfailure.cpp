#include <windowlanguage.h>
#include "framingpeer.h"
#include "loopbacktls.h"

#include <httpdoor.h>
#include <replyfailure.h>
#include <translatorresources.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// A peer on loopback that reads a request's headers and then writes what its row gives, closing
// the connection when the row says so; a row without bytes answers nothing.
class ScriptedPeer : public QObject
{
public:
    explicit ScriptedPeer(QTcpServer *server) : m_server(server)
    {
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
    }

    QByteArray answer;
    // Hang up once the request is in, answering nothing.
    bool hangUp = false;

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request[socket].append(socket->readAll());
            if (!m_request[socket].contains("\r\n\r\n") || (answer.isEmpty() && !hangUp))
                return;
            m_request.remove(socket);
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }

    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_request;
};

// A reply the door could not make on loopback without a resolver or a network: its error and
// status as the door sets them.
class StubReply : public QNetworkReply
{
public:
    StubReply(const QUrl &url, NetworkError error, const QString &text)
    {
        setUrl(url);
        setError(error, text);
        setFinished(true);
        open(QIODevice::ReadOnly);
    }
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

QByteArray withBody(const QByteArray &head, const QByteArray &body)
{
    return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray repeated(char c, int n)
{
    return QByteArray(n, c);
}

} // namespace

// Each way a request can fail, as a real reply of the door shows it, told in the window's
// language in its own words.
class tst_ReplyFailure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kindsInWords_data();
    void kindsInWords();
};

void tst_ReplyFailure::initTestCase()
{
    // The flood's peer presents the authority's certificate; the untrusted row a stranger's.
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
}

void tst_ReplyFailure::kindsInWords_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    const QByteArray json = "Content-Type: application/json\r\n";
    const struct Row
    {
        const char *name;
        const char *peer;
        QByteArray answer;
        ReplyFailure::Kind kind;
        const char *english;
        const char *german;
    } rows[] = {
        {"refused", "closed", {}, ReplyFailure::Kind::ConnectionRefused, "Connection refused by %1",
         "Verbindung von %1 abgelehnt"},
        {"no answer in time", "silent", {}, ReplyFailure::Kind::Late, "No answer in time",
         "Keine rechtzeitige Antwort"},
        {"host not found", "stub", {}, ReplyFailure::Kind::HostNotFound, "Host not found: %1",
         "Host nicht gefunden: %1"},
        {"closed before an answer", "hang up", {}, ReplyFailure::Kind::ConnectionClosed,
         "The connection closed before an answer", "Die Verbindung wurde vor einer Antwort getrennt"},
        {"closed before the whole answer", "tcp",
         "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 100\r\n\r\n{\"succ\":true,", ReplyFailure::Kind::AnswerCut,
         "The connection closed before the whole answer had arrived",
         "Die Verbindung wurde getrennt, bevor die Antwort vollständig ankam"},
        {"redirect not followed", "tcp",
         "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n", ReplyFailure::Kind::Redirected,
         "The server sent the request elsewhere (HTTP 302)", "Der Server leitete die Anfrage anderswohin (HTTP 302)"},
        {"not modified", "tcp", "HTTP/1.1 304 Not Modified\r\n\r\n", ReplyFailure::Kind::Redirected,
         "The server answered that nothing changed (HTTP 304)",
         "Der Server antwortete, dass sich nichts geändert hat (HTTP 304)"},
        {"server error", "tcp",
         withBody("HTTP/1.1 500 Internal Server Error\r\n" + json, R"({"succ":false,"code":500,"error":"internal"})"),
         ReplyFailure::Kind::ServiceError, "The server answered with an error (HTTP 500)",
         "Der Server antwortete mit einem Fehler (HTTP 500)"},
        {"TLS failure", "untrusted tls", {}, ReplyFailure::Kind::Insecure, "No secure connection could be made",
         "Es konnte keine sichere Verbindung hergestellt werden"},
        {"answer too large", "tcp", "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\n" + repeated('x', 4096),
         ReplyFailure::Kind::TooLarge, "The answer is too large", "Die Antwort ist zu groß"},
        {"no HTTP answer", "tcp", "hello, this is no protocol of yours\r\n\r\n", ReplyFailure::Kind::Unreadable,
         "The answer cannot be read", "Die Antwort ist nicht lesbar"},
        {"header line too long", "tcp",
         "HTTP/1.1 200 OK\r\nX-Long: " + repeated('a', 4 << 20) + "\r\nContent-Length: 0\r\n\r\n",
         ReplyFailure::Kind::HeaderTooLong, "The answer's headers were too long",
         "Die Kopfzeilen der Antwort waren zu lang"},
        {"header lines without end", "tcp", "HTTP/1.1 200 OK\r\n" + QByteArray("X-Line: a\r\n").repeated(32 << 10),
         ReplyFailure::Kind::HeaderTooLong, "The answer's headers were too long",
         "Die Kopfzeilen der Antwort waren zu lang"},
        {"a flood of empty frames", "flood", {}, ReplyFailure::Kind::ConnectionShut,
         "The server sent more than its answers hold; the connection was closed",
         "Der Server sandte mehr, als seine Antworten enthalten; die Verbindung wurde geschlossen"},
    };
    for (const Row &row : rows) {
        QTest::addRow("%s", row.name) << QString::fromLatin1(row.peer) << row.answer << int(row.kind)
                                      << QString::fromUtf8(row.english) << QString::fromUtf8(row.german);
    }
}

void tst_ReplyFailure::kindsInWords()
{
    QFETCH(QString, peer);
    QFETCH(QByteArray, answer);
    QFETCH(int, kind);
    QFETCH(QString, english);
    QFETCH(QString, german);

    std::unique_ptr<FramingPeer> flood;
    std::unique_ptr<QTcpServer> server;
    if (peer == QLatin1String("flood")) {
        flood = std::make_unique<FramingPeer>(QStringLiteral("h2-empty-data"));
        QTRY_VERIFY_WITH_TIMEOUT(flood->port() > 0, 10000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut")));
        server = std::make_unique<QTcpServer>();
    } else if (peer == QLatin1String("untrusted tls")) {
        QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
        auto tls = std::make_unique<QSslServer>();
        tls->setSslConfiguration(LoopbackTls::instance().serverConfiguration(false));
        server = std::move(tls);
    } else {
        server = std::make_unique<QTcpServer>();
    }
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    const quint16 port = server->serverPort();
    const QString where = QStringLiteral("127.0.0.1:%1").arg(port);
    if (peer == QLatin1String("closed"))
        server->close();
    ScriptedPeer scripted(server.get());
    scripted.answer = answer;
    scripted.hangUp = peer == QLatin1String("hang up");

    const QString scheme = peer == QLatin1String("untrusted tls") ? QStringLiteral("https") : QStringLiteral("http");
    const QUrl url = flood ? flood->url() : QUrl(QStringLiteral("%1://%2/check").arg(scheme, where));
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply;
    if (peer == QLatin1String("stub")) {
        reply = std::make_unique<StubReply>(url, QNetworkReply::HostNotFoundError,
                                            QStringLiteral("Host 127.0.0.1 not found"));
    } else {
        HttpDoor::Limits limits = HttpDoor::serviceAnswer(1024, HttpDoor::Times().withStall(400).withDeadline(5000));
        limits.followRedirects = false;
        reply.reset(HttpDoor::get(&network, QNetworkRequest(url), limits));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait(10000));
    }

    const ReplyFailure failure = ReplyFailure::of(reply.get());
    QVERIFY2(int(failure.kind()) == kind,
             qPrintable(QStringLiteral("kind %1, error %2 \"%3\", status %4")
                            .arg(int(failure.kind()))
                            .arg(int(reply->error()))
                            .arg(reply->errorString())
                            .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())));

    for (const auto &[language, words] : {std::pair{QStringLiteral("en"), english}, std::pair{QStringLiteral("de"), german}}) {
        const WindowLanguage windowLanguage(language);
        QVERIFY(windowLanguage.isLoaded());
        QCOMPARE(failure.text(), words.contains(QLatin1String("%1")) ? words.arg(where) : words);
    }
}

QTEST_MAIN(tst_ReplyFailure)
#include "tst_replyfailure.moc"
