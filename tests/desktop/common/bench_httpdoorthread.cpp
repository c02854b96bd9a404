#include "chainservice.h"
#include "loopbacktls.h"

#include <httpdoor.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include <time.h>

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

// What a new https connection costs the thread that asks, through the door and through Qt's own
// client, measured in one run against one service: a TLS service on a thread of its own that
// closes every connection once it has answered, so that each request is a connection of its own.
// The door's work (the handshake, the reads) runs on its engine's thread; the caller's thread only
// takes the answer, as Qt's client, which runs its connections on a thread of its own too.
class bench_HttpDoorThread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aNewConnectionCostsTheCallerAsLittleAsQtsOwnClient();

private:
    // The caller's processor time per request, asked one after another and each read whole.
    double msPerRequest(const std::function<QNetworkReply *(QNetworkAccessManager *, const QNetworkRequest &)> &ask);

    std::unique_ptr<ChainService> m_service;
};

void bench_HttpDoorThread::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    m_service = std::make_unique<ChainService>(true);
}

double bench_HttpDoorThread::msPerRequest(
    const std::function<QNetworkReply *(QNetworkAccessManager *, const QNetworkRequest &)> &ask)
{
    constexpr int kRequests = 20;
    QNetworkAccessManager network;
    // What is made once (the store of authorities, the libraries' start, the client's thread) is
    // made before anything is counted.
    {
        std::unique_ptr<QNetworkReply> reply(ask(&network, QNetworkRequest(m_service->url("/content/1000"))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!finished.wait(20000) || reply->error() != QNetworkReply::NoError)
            return -1;
    }
    const int servedBefore = m_service->totalRequests();
    double cpu = 0;
    for (int i = 0; i < kRequests; ++i) {
        const double before = threadCpuMs();
        std::unique_ptr<QNetworkReply> reply(ask(&network, QNetworkRequest(m_service->url("/content/1000"))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!finished.wait(20000) || reply->error() != QNetworkReply::NoError || reply->readAll().size() != 1000)
            return -1;
        cpu += threadCpuMs() - before;
    }
    if (m_service->totalRequests() - servedBefore != kRequests)
        return -1;
    return cpu / kRequests;
}

void bench_HttpDoorThread::aNewConnectionCostsTheCallerAsLittleAsQtsOwnClient()
{
    const double door = msPerRequest([](QNetworkAccessManager *network, const QNetworkRequest &request) {
        return HttpDoor::get(network, request, HttpDoor::anySite(1 << 20, HttpDoor::Times().withStall(10000)));
    });
    const double qt = msPerRequest([](QNetworkAccessManager *network, const QNetworkRequest &request) {
        return network->get(request);
    });
    QVERIFY2(door >= 0, "a request through the door failed");
    QVERIFY2(qt >= 0, "a request through Qt's client failed");
    qInfo("the caller's thread per new https connection: %.3f ms through the door, %.3f ms through Qt's own client",
          door, qt);
    // Within a few times Qt's own, with room for a busy machine's wake-ups: a handshake on the
    // caller's thread costs it several ms, ten times Qt's and more.
    const double most = 3 * qt + 0.5;
    QVERIFY2(door <= most, qPrintable(QStringLiteral("%1 ms through the door, more than %2 (Qt's own client: %3 ms)")
                                          .arg(door)
                                          .arg(most)
                                          .arg(qt)));
}

int main(int argc, char **argv)
{
    // The key exchange most services take (X25519), read once as OpenSSL starts: a machine's
    // policy may put a NIST curve first, whose key alone costs a client some ms.
    qputenv("OPENSSL_CONF", TAVELO_TEST_DATA_DIR "/x25519-openssl.cnf");
    QCoreApplication app(argc, argv);
    bench_HttpDoorThread test;
    return QTest::qExec(&test, argc, argv);
}
#include "bench_httpdoorthread.moc"
