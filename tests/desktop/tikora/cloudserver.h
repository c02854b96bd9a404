/*
 * Launches a Python HTTP server as a child process, learns its port from the first line it prints,
 * and then drives it with blocking requests to 127.0.0.1. A test calls start() first, since the
 * URLs are built from the port it stores. It then scripts answers, lets the code under test make
 * its requests, and reads the server's log to see what arrived.
 */
#pragma once

// The loopback cloud, content service and CDN (tikoracloudserver.py) run as a child process.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTest>

#include <testpeer.h>

class CloudServer
{
public:
    bool start()
    {
        m_process.setProgram(QStringLiteral("python3"));
        m_process.setArguments({QStringLiteral(TAVELO_TEST_DATA_DIR "/tikoracloudserver.py")});
        testpeer::endWithTest(m_process);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        // Waits in slices of 200 ms until a whole line is there, for about 20 seconds at most.
        // With no output the text converts to 0, so start() returns false; "40123\n" gives port
        // 40123.
        while (!m_process.canReadLine() && timer.elapsed() < 20000)
            m_process.waitForReadyRead(200);
        m_port = m_process.readLine().trimmed().toInt();
        return m_port > 0;
    }
    ~CloudServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString apiBase() const { return base() + QStringLiteral("/api"); }

    // The answer to METHOD path: status, content type, body (after `delay` seconds when set), or a
    // hang of `hang` seconds, a body cut after half its announced length, or a redirect.
    void script(const QByteArray& method, const QString& path, const QByteArray& body, int status = 200,
                const QString& contentType = QStringLiteral("application/json"), const QJsonObject& extra = {})
    {
        // The extra fields go in first, so the five keys below win over equal ones, including a
        // "headers" object passed in extra.
        QJsonObject s = extra;
        s.insert(QStringLiteral("method"), QString::fromLatin1(method));
        s.insert(QStringLiteral("path"), path);
        s.insert(QStringLiteral("status"), status);
        // Base64 lets binary bodies such as images pass through JSON unchanged.
        s.insert(QStringLiteral("body_b64"), QString::fromLatin1(body.toBase64()));
        s.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), contentType}});
        call("/__script", QJsonDocument(s).toJson());
    }
    void zip(const QString& path, const QJsonArray& entries)
    {
        call("/__zip", QJsonDocument(QJsonObject{{QStringLiteral("path"), path},
                                                 {QStringLiteral("entries"), entries}})
                           .toJson());
    }
    QJsonArray log() { return QJsonDocument::fromJson(call("/__log", QByteArray(), false)).array(); }
    int count(const QString& path)
    {
        int n = 0;
        // The comparison adds 1 or 0. An unreadable log parses to an empty array and so counts 0.
        for (const QJsonValue& entry : log())
            n += entry.toObject().value(QStringLiteral("path")).toString() == path;
        return n;
    }
    QJsonObject lastEntry(const QString& path)
    {
        const QJsonArray entries = log();
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).toObject().value(QStringLiteral("path")).toString() == path)
                return entries.at(i).toObject();
        }
        return {};
    }

private:
    QByteArray call(const QString& path, const QByteArray& body, bool post = true)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(base() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = post ? manager.post(request, body) : manager.get(request);
        // The local loop blocks the caller but keeps this thread's events running, so its timers
        // and slots can fire during a call.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray answer = reply->readAll();
        delete reply;
        return answer;
    }

    QProcess m_process;
    int m_port = 0;
};
