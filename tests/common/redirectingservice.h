#pragma once

#include "hostileclock.h"

#include <QByteArray>
#include <QString>
#include <QTest>
#include <QUrl>

// A service address whose every answer is a redirect to a second server of this machine, which
// gives every request one whole answer and counts its connections. The redirect names that
// server by 127.0.0.1, which the rule of service addresses allows, or by 0.0.0.0, which the rule
// refuses (no loopback address) and Linux still takes to this machine: it stands for a host of
// the network, so a test sees whether a refused hop was asked at all. Nothing leaves the machine.
class RedirectingService
{
public:
    // The column "allowed": whether the redirect's target is one the rule allows.
    static void addRows()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("redirected to loopback") << true;
        QTest::newRow("redirected to a host the rule refuses") << false;
    }

    // body: what the target answers (status 200) to every request.
    RedirectingService(bool allowed, const QByteArray &body, const QByteArray &contentType = "application/json")
        : m_target(HostileClock::Whole, "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: "
                                            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body)
        , m_targetUrl(QStringLiteral("http://%1:%2/redirected")
                          .arg(allowed ? QStringLiteral("127.0.0.1") : QStringLiteral("0.0.0.0"))
                          .arg(m_target.port()))
        , m_redirect(HostileClock::Redirect, m_targetUrl.toEncoded())
    {
    }

    // The service address to configure; any path of it is redirected.
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_redirect.port())); }
    QUrl target() const { return m_targetUrl; }
    // Requests the service address answered with its redirect.
    int redirects() const { return m_redirect.requests(); }
    // Connections the redirect's target was asked for.
    int targetConnections() const { return m_target.connections(); }

private:
    HostileClock m_target;
    QUrl m_targetUrl;
    HostileClock m_redirect;
};
