#pragma once

// Debian's nghttpd, a real HTTP/2 server, on a loopback port of its own with the test authority's
// certificate (loopbacktls.h): it serves a folder's files, with whatever options a test adds
// (--echo-upload: a POST or a PUT is answered with its own body), and logs each frame (-v).

#include "loopbacktls.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTest>

#include <csignal>

#include <sys/types.h>
#include <testpeer.h>

class NghttpdPeer
{
public:
    static constexpr const char *kProgram = "/usr/sbin/nghttpd";

    ~NghttpdPeer() { stop(); }
    static bool exists() { return QFile::exists(QString::fromLatin1(kProgram)); }

    // Started anew, listening; false when it would not listen (log() tells why).
    bool start(const QString &htdocs, const QStringList &options)
    {
        stop();
        for (int attempt = 0; attempt < 5 && m_server.state() != QProcess::Running; ++attempt) {
            // A port nothing holds now; the namespace of the test is its own.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            m_port = probe.serverPort();
            probe.close();
            m_log.clear();
            m_server.setProcessChannelMode(QProcess::MergedChannels);
            testpeer::endWithTest(m_server);
            m_server.start(QString::fromLatin1(kProgram),
                           QStringList{QStringLiteral("-v"), QStringLiteral("-a"), QStringLiteral("127.0.0.1"),
                                       QStringLiteral("-d"), htdocs}
                               + options
                               + QStringList{QString::number(m_port), LoopbackTls::instance().serverKeyFile(),
                                             LoopbackTls::instance().serverCertificateFile()});
            if (!m_server.waitForStarted(10000))
                continue;
            (void)QTest::qWaitFor(
                [this] { return log().contains("listen 127.0.0.1") || m_server.state() != QProcess::Running; }, 10000);
        }
        return m_server.state() == QProcess::Running;
    }
    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool isRunning() const { return m_server.state() == QProcess::Running; }
    int port() const { return m_port; }
    QUrl url(const QString &path) const { return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path)); }
    // All it logged since it started.
    QByteArray log()
    {
        m_log += m_server.readAll();
        return m_log;
    }
    // What it logged so far is dropped (a test of many frames keeps none of it).
    void forget()
    {
        m_server.readAll();
        m_log.clear();
    }
    // Stopped, the server keeps every stream and handshake asked of it waiting.
    bool hold(bool held) { return ::kill(pid_t(m_server.processId()), held ? SIGSTOP : SIGCONT) == 0; }

private:
    QProcess m_server;
    QByteArray m_log;
    int m_port = 0;
};
