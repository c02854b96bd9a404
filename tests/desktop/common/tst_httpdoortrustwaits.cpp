#include "trustfixture.h"

#include <cstdio>
#include <cstdlib>

// The build of the store of authorities holds no caller, waits behind no other work, counts
// against a request's deadline alone and holds no quit. What is read once per process is checked in
// a run of its own, which builds the store afresh.
class tst_HttpDoorTrustWaits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aBusyGlobalPoolHoldsNoRequest();
    void aLongBuildHoldsNoCaller();
    void aLongBuildCountsAgainstTheDeadlineOnly();
    void aBundleThatNeverReadsHoldsNoQuit();
    void aHashLinkThatNeverReadsHoldsNoCaller();
    void manyAuthoritiesUnderOneHashHoldNoCaller();
    void aQuitStopsALongBuild();
    void anExitStopsALongBuild();
    void aQuitStopsAHashedFolder();
    void aReadThatNeverEndsHoldsNoQuit();
    void aPlainRequestReadsNoAuthorities();
    void anExitAsTheSystemsAuthoritiesAreReadWaitsForNothing();

private:
    void quitDuringALongBuild(bool byExit);
    ChainService *tls();
    std::unique_ptr<ChainService> m_tls;
};

void tst_HttpDoorTrustWaits::initTestCase()
{
    // The run of a plain request's own leaves Qt's TLS untouched: the test authority, read by Qt,
    // would have it read the system's authorities first, on this thread.
    if (qgetenv(ownrun::kFunctionVariable) == "aPlainRequestReadsNoAuthorities")
        return;
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
}

// Made as a function first asks for it: its TLS configuration has Qt read the system's
// authorities, which a plain function's run is to see done by nothing else.
ChainService *tst_HttpDoorTrustWaits::tls()
{
    if (!m_tls)
        m_tls = std::make_unique<ChainService>(true);
    return m_tls.get();
}

// The global pool's threads all taken by others' long work (pictures decoded, imports): the first
// https request of the process is answered meanwhile, its stall untouched.
void tst_HttpDoorTrustWaits::aBusyGlobalPoolHoldsNoRequest()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    LoopbackTls::instance().trustAuthority();
    BusyPool busy;
    QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), QThreadPool::globalInstance()->maxThreadCount());
    HttpDoor::Limits limits;
    limits.stallMs = 3000;
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, tls()->url(QStringLiteral("/content/100")), limits);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY2(finished.wait(20000), "the request did not end while the global pool was busy");
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), QThreadPool::globalInstance()->maxThreadCount());
}

// A system bundle that takes seconds to read: the first https request's call returns at once,
// and the caller's loop goes on turning while the store is built.
void tst_HttpDoorTrustWaits::aLongBuildHoldsNoCaller()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(passesInOwnRunWithLargeBundle());
        return;
    }
    constexpr double kMostCallMs = 50;
    constexpr double kMostHeldMs = 100;
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    LoopWatch loop;
    const double beforeCall = LoopWatch::threadCpuMs();
    const std::unique_ptr<QNetworkReply> reply = asked(&network, tls()->url(QStringLiteral("/content/100")));
    const double callMs = LoopWatch::threadCpuMs() - beforeCall;
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(60000));
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    qInfo("the call took %.1f ms of the caller's thread; its loop worked %.1f ms at the most without a turn",
          callMs, loop.mostBusyMs());
    QVERIFY2(callMs < kMostCallMs, qPrintable(QString::number(callMs)));
    QVERIFY2(loop.mostBusyMs() < kMostHeldMs, qPrintable(QString::number(loop.mostBusyMs())));
}

// The store's build is no service's silence: a short stall waits it out. The deadline is the
// caller's whole wait, the build's included.
void tst_HttpDoorTrustWaits::aLongBuildCountsAgainstTheDeadlineOnly()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(passesInOwnRunWithLargeBundle());
        return;
    }
    constexpr int kShortDeadlineMs = 400;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("past its deadline")));
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const QUrl url = tls()->url(QStringLiteral("/content/100"));
    HttpDoor::Limits stalling;
    stalling.stallMs = kShortStallMs;
    HttpDoor::Limits dueSoon;
    dueSoon.stallMs = 0;
    dueSoon.deadlineMs = kShortDeadlineMs;
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply> stalls = asked(&network, url, stalling);
    const std::unique_ptr<QNetworkReply> due = asked(&network, url, dueSoon);
    QSignalSpy stallsEnded(stalls.get(), &QNetworkReply::finished);
    QVERIFY(stallsEnded.wait(60000));
    const qint64 tookMs = clock.elapsed();
    qInfo("the first request took %lld ms, the store's build with it", tookMs);
    QVERIFY2(stalls->error() == QNetworkReply::NoError, qPrintable(told(stalls.get())));
    // Else the build was too quick to show what it counts against.
    QVERIFY2(tookMs > 2 * kShortStallMs, qPrintable(QStringLiteral("the first request took %1 ms").arg(tookMs)));
    QTRY_VERIFY(due->isFinished());
    QVERIFY2(HttpDoor::isPastDeadline(due.get()), qPrintable(told(due.get())));
    QVERIFY(!HttpDoor::isStalled(due.get()));
}

// A bundle that never reads (a FIFO no one writes, as a stalled mount would be) is left out with
// a line in the log: the store is built of the rest, and the application quits at once.
void tst_HttpDoorTrustWaits::aBundleThatNeverReadsHoldsNoQuit()
{
    if (!ownrun::isOwnRun()) {
        WatchedRun run;
        checkQuit(run, false);
        return;
    }
    QTemporaryDir folder;
    const QString bundle = folder.filePath(QStringLiteral("stalled.pem"));
    QVERIFY(folder.isValid() && ::mkfifo(QFile::encodeName(bundle).constData(), 0600) == 0);
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));
    QTest::ignoreMessage(QtWarningMsg, kNoRegularFile);
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, tls()->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    tellQuits();
}

// A link of the hashed folder that never reads holds no handshake on the caller's thread: it is
// left out, and the authority is trusted by its next link.
void tst_HttpDoorTrustWaits::aHashLinkThatNeverReadsHoldsNoCaller()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY2(useHashedFolder(folder, 1, Ahead::Fifos), "no hashed folder could be made");
    QTest::ignoreMessage(QtWarningMsg, kNoRegularFile);
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, tls()->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
}

// Thousands of names under the hash of the authority a chain is checked against: the first
// handshake reads none of them on the caller's thread.
void tst_HttpDoorTrustWaits::manyAuthoritiesUnderOneHashHoldNoCaller()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY2(useHashedFolder(folder, 1999, Ahead::Links), "no hashed folder could be made");
    constexpr double kMostHeldMs = 100;
    QNetworkAccessManager network;
    LoopWatch loop;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, tls()->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    qInfo("the caller's loop worked %.1f ms at the most without a turn", loop.mostBusyMs());
    QVERIFY2(loop.mostBusyMs() < kMostHeldMs, qPrintable(QString::number(loop.mostBusyMs())));
}

// The application quits in the middle of a build that would take long yet: the build stops, and
// the quit waits for its end, not for the whole bundle. A build left to run on into the process's
// end would use what Qt and OpenSSL free there, and crash it.
void tst_HttpDoorTrustWaits::aQuitStopsALongBuild()
{
    quitDuringALongBuild(false);
}

// The process ends by exit() with the application still up, as a library that gives up ends it,
// while the build reads: the build stops before the handlers of OpenSSL and Qt free what it uses.
void tst_HttpDoorTrustWaits::anExitStopsALongBuild()
{
    quitDuringALongBuild(true);
}

// In the run of its own: a build of the largest bundle under way, then the quit, or exit() after it.
void tst_HttpDoorTrustWaits::quitDuringALongBuild(bool byExit)
{
    if (!ownrun::isOwnRun()) {
        WatchedRun run;
        checkQuit(run, false);
        return;
    }
    // Written here: the openssl tool that made the test's certificates would have read it too.
    QTemporaryDir folder;
    const QString bundle = writtenLargestBundle(folder);
    QVERIFY(!bundle.isEmpty());
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, tls()->url(QStringLiteral("/content/100")));
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(bundle), 30000);
    QVERIFY(!reply->isFinished());
    tellQuits();
    if (byExit) {
        std::fflush(nullptr);
        std::exit(0);
    }
}

// The application quits as the store's build reads the first name of a hashed folder: the build
// goes through none of the names after it, however slow each one is to open (the folder's files on
// a slow mount).
void tst_HttpDoorTrustWaits::aQuitStopsAHashedFolder()
{
    // Made here: it outlives the run's function, and the build may still go through it as the run
    // ends.
    if (!ownrun::isOwnRun()) {
        // Some 3 s of opening, far past what the quit waits.
        constexpr int kSlowNames = 3000;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString bundle = writtenBundle(folder, kLargeBundleCopies);
        QVERIFY(!bundle.isEmpty());
        QVERIFY(QFile::rename(bundle, folder.filePath(QStringLiteral("00000000.0"))));
        QVERIFY2(writtenSlowNames(folder, kSlowNames), "the slow names could not be made");
        WatchedRun run("SSL_CERT_DIR", folder.path());
        checkQuit(run, false);
        return;
    }
    const QString first = QDir(QFile::decodeName(qgetenv("SSL_CERT_DIR"))).filePath(QStringLiteral("00000000.0"));
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, tls()->url(QStringLiteral("/content/100")));
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(first), 30000);
    QVERIFY(!reply->isFinished());
    tellQuits();
}

// The store's thread held in a read of the bundle that never returns: the application waits for
// it a short while, says so, and ends without it.
void tst_HttpDoorTrustWaits::aReadThatNeverEndsHoldsNoQuit()
{
    if (!ownrun::isOwnRun()) {
        QTemporaryDir folder;
        const QString bundle = writtenBundle(folder, kLargeBundleCopies);
        QVERIFY(!bundle.isEmpty());
        WatchedRun run("SSL_CERT_FILE", bundle);
        HeldRead read(run.pid(), QStringLiteral("door store"), bundle);
        if (!read.hold(30000)) {
            if (!read.permitted())
                QSKIP(qPrintable(read.errorString()));
            QFAIL(qPrintable(read.errorString()));
        }
        run.tell();
        checkQuit(run, true, [&] { read.reaped(); });
        return;
    }
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, tls()->url(QStringLiteral("/content/100")));
    // Told once the watcher holds the store's thread.
    QTRY_VERIFY_WITH_TIMEOUT(toldOnInput(), 60000);
    QCOMPARE(threadState(QStringLiteral("door store")), 't');
    QVERIFY(!reply->isFinished());
    tellQuits();
}

// A system folder of thousands of authorities without hashed names: a first request over plain
// http reads none of them, on no thread, and its caller's loop goes on turning.
void tst_HttpDoorTrustWaits::aPlainRequestReadsNoAuthorities()
{
    if (!ownrun::isOwnRun()) {
        QTemporaryDir folder;
        QVERIFY2(writtenUnhashedFolder(folder), "the folder of authorities could not be written");
        WatchedRun run(folder.path(), nullptr, QString());
        QVERIFY2(run.ends(120000), "the run did not end");
        QVERIFY2(run.passed(), qPrintable(run.ending()));
        return;
    }
    QVERIFY2(seesUnhashedFolder(), "the run does not see its folder of authorities");
    constexpr double kMostHeldMs = 100;
    ChainService plain;
    QNetworkAccessManager network;
    LoopWatch loop;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, plain.url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    qInfo("the caller's loop worked %.1f ms at the most without a turn", loop.mostBusyMs());
    QVERIFY2(loop.mostBusyMs() < kMostHeldMs, qPrintable(QString::number(loop.mostBusyMs())));
    QVERIFY2(!hasThreadNamed(QStringLiteral("door store")), "a plain request had the store of authorities built");
}

// The process ends by exit() while the build reads that folder: the build stops between two of its
// authorities and the process ends soon and whole, the store's thread not left behind to read on
// into what OpenSSL's exit handlers free.
void tst_HttpDoorTrustWaits::anExitAsTheSystemsAuthoritiesAreReadWaitsForNothing()
{
    if (!ownrun::isOwnRun()) {
        QTemporaryDir folder;
        QVERIFY2(writtenUnhashedFolder(folder), "the folder of authorities could not be written");
        WatchedRun run(folder.path(), nullptr, QString());
        checkQuit(run, false);
        return;
    }
    QVERIFY2(seesUnhashedFolder(), "the run does not see its folder of authorities");
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, tls()->url(QStringLiteral("/content/100")));
    QTRY_VERIFY_WITH_TIMEOUT(hasThreadNamed(QStringLiteral("door store")), 30000);
    // Well into the folder's files.
    QTest::qWait(1000);
    QVERIFY(!reply->isFinished());
    tellQuits();
    std::fflush(nullptr);
    std::exit(0);
}

QTEST_GUILESS_MAIN(tst_HttpDoorTrustWaits)
#include "tst_httpdoortrustwaits.moc"
