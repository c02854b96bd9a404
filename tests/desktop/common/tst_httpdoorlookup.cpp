#include "chainservice.h"
#include "loopwatch.h"
#include "slowlookup/slowlookup.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Names under stall.test resolve only after far longer than any test waits; under late.test,
// after 1.5 s; under gone.test, to nothing after 300 ms.
constexpr char kRules[] = "*.stall.test=10000,*.late.test=1500,*.gone.test=300:fail";
constexpr int kLateLookupMs = 1500;
// How long the caller's thread may be held by the door: a turn of a busy machine's scheduler,
// far below a lookup's seconds.
constexpr int kMostHeldMs = 250;

// A name no cache of the process has seen, under zone.
QString freshName(const char *zone)
{
    static int serial = 0;
    return QStringLiteral("n%1.%2").arg(++serial).arg(QLatin1String(zone));
}

} // namespace

// A name being looked up holds neither the caller's thread nor the request's times: ending a
// request, or its manager, never waits for the lookup.
class tst_HttpDoorLookup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void timesHoldWhileANameIsLookedUp();
    void endingALookupReturnsAtOnce_data();
    void endingALookupReturnsAtOnce();
    void lookupOutcomes_data();
    void lookupOutcomes();

private:
    std::unique_ptr<ChainService> m_service;
};

void tst_HttpDoorLookup::initTestCase()
{
    QVERIFY(slowlookup::isLoaded());
    // Names it does not list are the system's: the test's own are answered at once.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(QHostInfo::fromName(QStringLiteral("localhost")).addresses().contains(QHostAddress(QHostAddress::LocalHost)));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    m_service = std::make_unique<ChainService>(false);
}

// The stall and the deadline end a request whose host is still being looked up, on time, and the
// caller's loop goes on turning meanwhile.
void tst_HttpDoorLookup::timesHoldWhileANameIsLookedUp()
{
    constexpr int kStallMs = 2000;
    constexpr int kDeadlineMs = 3000;
    constexpr int kSlackMs = 1500;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stalled|past its deadline")));
    HttpDoor::Limits limits;
    limits.rule = HttpDoor::Rule::AnySite;
    limits.stallMs = kStallMs;
    limits.deadlineMs = kDeadlineMs;
    QNetworkAccessManager network;
    const QString name = freshName("stall.test");
    LoopWatch loop;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_service->url("/content/10", name)), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    const qint64 took = clock.elapsed();
    QVERIFY(slowlookup::hasBegun(name));
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QVERIFY(HttpDoor::isStalled(reply.get()) || HttpDoor::isPastDeadline(reply.get()));
    QVERIFY2(took >= kStallMs && took <= kDeadlineMs + kSlackMs, qPrintable(QStringLiteral("ended after %1 ms").arg(took)));
    QVERIFY2(loop.longestGapMs() < kMostHeldMs,
             qPrintable(QStringLiteral("the loop stood still for %1 ms").arg(loop.longestGapMs())));
}

void tst_HttpDoorLookup::endingALookupReturnsAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("abort") << "abort";
    QTest::newRow("reply deleted") << "reply";
    QTest::newRow("manager deleted") << "manager";
}

// What the caller does to a request whose host is being looked up returns at once.
void tst_HttpDoorLookup::endingALookupReturnsAtOnce()
{
    QFETCH(QString, how);
    HttpDoor::Limits limits;
    limits.rule = HttpDoor::Rule::AnySite;
    auto network = std::make_unique<QNetworkAccessManager>();
    const QString name = freshName("stall.test");
    QPointer<QNetworkReply> reply = HttpDoor::get(network.get(), QNetworkRequest(m_service->url("/content/10", name)), limits);
    QTRY_VERIFY_WITH_TIMEOUT(slowlookup::hasBegun(name), 10000);
    QElapsedTimer clock;
    clock.start();
    if (how == QLatin1String("abort")) {
        reply->abort();
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    } else if (how == QLatin1String("reply")) {
        delete reply;
    } else {
        network.reset();
        QVERIFY(!reply);  // a child of its manager
    }
    const qint64 took = clock.elapsed();
    QVERIFY2(took < kMostHeldMs, qPrintable(QStringLiteral("%1 took %2 ms").arg(how).arg(took)));
    // Nothing the ended lookup leaves behind holds the loop later either.
    LoopWatch loop;
    QTest::qWait(200);
    QVERIFY2(loop.longestGapMs() < kMostHeldMs, qPrintable(QString::number(loop.longestGapMs())));
    delete reply;
}

void tst_HttpDoorLookup::lookupOutcomes_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("bodyBytes");

    QTest::newRow("resolved late") << "late.test" << int(QNetworkReply::NoError) << 100;
    QTest::newRow("resolved to nothing") << "gone.test" << int(QNetworkReply::HostNotFoundError) << -1;
}

// A lookup that takes longer than the headers' time still leaves the headers their time, which
// starts once the request is on the wire; one that finds nothing says so.
void tst_HttpDoorLookup::lookupOutcomes()
{
    QFETCH(QString, zone);
    QFETCH(int, error);
    QFETCH(int, bodyBytes);
    static_assert(kLateLookupMs > 1000, "the lookup outlasts the headers' time");
    HttpDoor::Limits limits;
    limits.rule = HttpDoor::Rule::AnySite;
    limits.headersMs = 1000;
    limits.stallMs = 5000;
    QNetworkAccessManager network;
    const QString name = freshName(zone.toLatin1().constData());
    LoopWatch loop;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_service->url("/content/100", name)), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QVERIFY(slowlookup::hasBegun(name));
    QCOMPARE(int(reply->error()), error);
    if (bodyBytes >= 0)
        QCOMPARE(reply->readAll().size(), bodyBytes);
    else
        QVERIFY2(reply->errorString().contains(name, Qt::CaseInsensitive), qPrintable(reply->errorString()));
    QVERIFY2(loop.longestGapMs() < kMostHeldMs, qPrintable(QString::number(loop.longestGapMs())));
}

int main(int argc, char **argv)
{
    slowlookup::enter(argv, TAVELO_SLOW_LOOKUP_LIBRARY, kRules);
    QCoreApplication app(argc, argv);
    tst_HttpDoorLookup test;
    const int result = QTest::qExec(&test, argc, argv);
    QFile::remove(slowlookup::logFile());
    return result;
}

#include "tst_httpdoorlookup.moc"
