#pragma once

#include "chainservice.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

// A download through the door that a service of its own trickles a byte every 200 ms, against a
// stall bound of a few seconds: it ends whole only if its thread goes on telling it while a
// handler elsewhere runs a nested loop or stays busy.
class TricklingDownload
{
public:
    static constexpr qint64 kBytes = 30;

    TricklingDownload(QNetworkAccessManager &network, int stallMs)
    {
        m_service.trickleEveryAnswer(200, kBytes);
        HttpDoor::Limits limits;
        limits.stallMs = stallMs;
        limits.deadlineMs = 60000;
        m_reply.reset(HttpDoor::get(&network, QNetworkRequest(m_service.url(QStringLiteral("/file"))), limits));
        QObject::connect(m_reply.get(), &QNetworkReply::readyRead, m_reply.get(),
                         [this] { m_read += m_reply->readAll(); });
    }

    // Whether its first byte came.
    bool started()
    {
        return QTest::qWaitFor([this] { return !m_read.isEmpty(); }, 10000);
    }

    QNetworkReply *reply() const { return m_reply.get(); }
    bool isFinished() const { return m_reply->isFinished(); }

    // Every byte it read, once it is finished.
    QByteArray read()
    {
        m_read += m_reply->readAll();
        return m_read;
    }

private:
    ChainService m_service;
    std::unique_ptr<QNetworkReply> m_reply;
    QByteArray m_read;
};

// Keeps the calling thread busy for a while without turning its loop, as a handler that works does.
inline void keepBusy(int ms)
{
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < ms) {
    }
}
