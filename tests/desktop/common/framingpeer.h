#pragma once

#include "loopbacktls.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QUrl>
#include <testpeer.h>

// framingpeer.py in a process of its own, serving one mode with the trusted loopback certificate.
class FramingPeer
{
public:
    explicit FramingPeer(const QString &mode)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        testpeer::endWithTest(m_process);
        m_process.start(QStringLiteral("python3"), {QStringLiteral(TAVELO_FRAMING_PEER),
                                                    LoopbackTls::instance().serverCertificateFile(),
                                                    LoopbackTls::instance().serverKeyFile(), mode});
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { m_output += m_process.readAllStandardOutput(); });
    }
    ~FramingPeer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // The port, once the peer listens; 0 before.
    int port() const
    {
        const qsizetype at = m_output.indexOf("port ");
        const qsizetype end = m_output.indexOf('\n', at);
        return at < 0 || end < 0 ? 0 : m_output.mid(at + 5, end - at - 5).toInt();
    }
    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/answer").arg(port())); }
    int connections() const { return int(m_output.count("connection\n")); }
    // The most connections it had open at once, as it told them ("connection", "closed").
    int mostOpenAtOnce() const
    {
        int open = 0;
        int most = 0;
        for (const QByteArray &line : m_output.split('\n')) {
            open += line == "connection" ? 1 : line == "closed" ? -1 : 0;
            most = qMax(most, open);
        }
        return most;
    }
    // What an endless answer had handed to the system when its client left; -1 before.
    qint64 sent() const { return number("sent "); }
    // What a held answer had handed to the system before it told its backlog; -1 before.
    qint64 backlog() const { return number("backlog "); }
    // What a peer that holds an upload's window took of its body until then; -1 before.
    qint64 held() const { return number("held "); }
    // What such a peer took of the body in all once its end came; -1 before.
    qint64 received() const { return number("received "); }
    // The PINGs a peer that sends them had sent once its client was gone; -1 before.
    qint64 pinged() const { return number("pinged "); }
    // The requests a peer that tells them has had.
    int asked() const { return int(m_output.count("asked\n")); }
    // The answers a peer that tells them has sent whole.
    int answered() const { return int(m_output.count("answered\n")); }
    // What a peer that floods had handed to the system by its last flood; -1 before.
    qint64 flooded() const
    {
        const qsizetype at = m_output.lastIndexOf("flooded ");
        const qsizetype end = m_output.indexOf('\n', at);
        return at < 0 || end < 0 ? -1 : m_output.mid(at + 8, end - at - 8).toLongLong();
    }
    // A line on the peer's standard input lets a held answer go.
    void letGo() { m_process.write("go\n"); }
    // Wait, blocking the caller's thread, until the peer has told its backlog, or what it sent.
    bool waitForBacklog(int ms) { return waitFor("backlog ", ms); }
    bool waitForSent(int ms) { return waitFor("sent ", ms); }

private:
    bool waitFor(const char *word, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (number(word) < 0 && clock.elapsed() < ms)
            m_process.waitForReadyRead(int(qMax<qint64>(ms - clock.elapsed(), 1)));
        return number(word) >= 0;
    }
    qint64 number(const char *word) const
    {
        const qsizetype at = m_output.indexOf(word);
        const qsizetype end = m_output.indexOf('\n', at);
        const qsizetype from = at + qsizetype(qstrlen(word));
        return at < 0 || end < 0 ? -1 : m_output.mid(from, end - from).toLongLong();
    }

    QProcess m_process;
    QByteArray m_output;
};
