#pragma once

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>

// Certificates for TLS servers on loopback, made once per test process with the openssl tool: a
// test authority, a certificate for 127.0.0.1 that it signed, and a self-signed one for the same
// address that nobody trusts. trustAuthority() adds the authority to the default TLS
// configuration, so a client checks the loopback server exactly as it checks any other server;
// no TLS error is ignored anywhere.
class LoopbackTls
{
public:
    static LoopbackTls &instance()
    {
        static LoopbackTls tls;
        return tls;
    }

    bool isValid() const { return m_error.isEmpty(); }
    // The PEM files of the trusted server certificate and its key, for servers in other processes.
    QString serverCertificateFile() const { return path("server.pem"); }
    QString serverKeyFile() const { return path("server.key"); }
    // The PEM file of the test authority, for a client in another process.
    QString authorityFile() const { return path("ca.pem"); }
    QString errorString() const { return m_error; }

    // Adds the authority to QSslConfiguration::defaultConfiguration(); requests built afterwards
    // trust the signed certificate.
    void trustAuthority()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        if (!configuration.caCertificates().contains(m_authority))
            configuration.addCaCertificate(m_authority);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    // What a server presents: the authority's certificate for 127.0.0.1, or the stranger's.
    QSslConfiguration serverConfiguration(bool trusted = true) const
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(trusted ? m_server : m_stranger);
        configuration.setPrivateKey(trusted ? m_serverKey : m_strangerKey);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        return configuration;
    }

private:
    LoopbackTls()
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        QFile extensions(path("server.ext"));
        if (!extensions.open(QIODevice::WriteOnly)
            || extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=critical,CA:FALSE\n"
                                "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n") < 0) {
            m_error = QStringLiteral("cannot write the extensions file");
            return;
        }
        extensions.close();
        const bool made =
            openssl(QStringList{"req", "-x509"} + ec
                    + QStringList{"-keyout", path("ca.key"), "-out", path("ca.pem"), "-days", "2", "-subj",
                                  "/CN=Loopback Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
                                  "-addext", "keyUsage=critical,keyCertSign,cRLSign"})
            && openssl(QStringList{"req", "-new"} + ec
                       + QStringList{"-keyout", path("server.key"), "-out", path("server.csr"), "-subj",
                                     "/CN=127.0.0.1"})
            && openssl({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
                        "-set_serial", "2", "-days", "2", "-extfile", path("server.ext"), "-out", path("server.pem")})
            && openssl(QStringList{"req", "-x509"} + ec
                       + QStringList{"-keyout", path("stranger.key"), "-out", path("stranger.pem"), "-days", "2",
                                     "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!made)
            return;
        m_authority = certificate("ca.pem");
        m_server = certificate("server.pem");
        m_stranger = certificate("stranger.pem");
        m_serverKey = key("server.key");
        m_strangerKey = key("stranger.key");
        if (m_authority.isNull() || m_server.isNull() || m_stranger.isNull() || m_serverKey.isNull()
            || m_strangerKey.isNull())
            m_error = QStringLiteral("the openssl tool made certificates Qt cannot read");
    }

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    bool openssl(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("openssl"), arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_error = QStringLiteral("openssl %1 failed: %2 %3")
                          .arg(arguments.join(QLatin1Char(' ')), process.errorString(),
                               QString::fromLocal8Bit(process.readAll()));
            return false;
        }
        return true;
    }

    QSslCertificate certificate(const char *name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? QSslCertificate(file.readAll(), QSsl::Pem) : QSslCertificate();
    }

    QSslKey key(const char *name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? QSslKey(file.readAll(), QSsl::Ec, QSsl::Pem) : QSslKey();
    }

    QTemporaryDir m_dir;
    QString m_error;
    QSslCertificate m_authority;
    QSslCertificate m_server;
    QSslCertificate m_stranger;
    QSslKey m_serverKey;
    QSslKey m_strangerKey;
};
