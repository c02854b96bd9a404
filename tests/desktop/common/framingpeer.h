#pragma once

#include "loopbacktls.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QUrl>

// framingpeer.py in a process of its own, serving one mode with the trusted loopback certificate.
class FramingPeer
{
public:
    explicit FramingPeer(const QString &mode)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    // What an endless answer had handed to the system when its client left; -1 before.
    qint64 sent() const
    {
        const qsizetype at = m_output.indexOf("sent ");
        const qsizetype end = m_output.indexOf('\n', at);
        return at < 0 || end < 0 ? -1 : m_output.mid(at + 5, end - at - 5).toLongLong();
    }

private:
    QProcess m_process;
    QByteArray m_output;
};
