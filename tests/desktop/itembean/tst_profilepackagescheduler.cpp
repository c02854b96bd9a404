/*
 * Checks in which order ProfilePackageScheduler builds requests, which pending ones a newer
 * request replaces, and what happens to the rest on destruction. GatedBuilder stops a build at a
 * semaphore, so a test can fill the queue while one build is known to be running. Requests are
 * written as short strings and carry a tag in the manifest, by which the builder and the received
 * signals are matched with what was submitted. The last two tests use the real builder and the
 * bare pending queue.
 */
#include "profilepackagebuilder.h"
#include "profileresourceleaseregistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

namespace {

// A builder the test holds back: every build announces its start and waits for a permit.
struct GatedBuilder
{
    // Released once per build, after its archive has been written. A test that acquires it knows
    // that the build runs and that the file exists.
    QSemaphore started;
    // A build consumes one permit before it returns. Releasing 1000 opens the gate for good, as no
    // test runs that many builds.
    QSemaphore gate;
    // Guards built and threads, which are filled on the scheduler's build thread.
    QMutex mutex;
    QStringList built;
    QList<QThread*> threads;
    QString archiveFolder;

    ProfilePackageBuildResult build(const ProfilePackageSnapshot& snapshot)
    {
        const QString tag = snapshot.manifest.value("tag").toString();
        {
            QMutexLocker lock(&mutex);
            built << tag;
            threads << QThread::currentThread();
        }
        ProfilePackageBuildResult result;
        result.archivePath = archiveFolder + "/" + tag + ".zip";
        QFile archive(result.archivePath);
        if (archive.open(QIODevice::WriteOnly))
            archive.write("zip");
        started.release();
        gate.acquire();
        result.success = tag != "bad";
        // The tag "bad" plays a failing build: the file is removed, and the path remains set in
        // the result.
        if (!result.success) {
            QFile::remove(result.archivePath);
            result.error = "zip-compress: " + result.archivePath;
        }
        return result;
    }

    ProfilePackageScheduler::Builder function()
    {
        // The function refers to this object, so the builder must outlive the scheduler. The tests
        // declare it first, which makes it the last to be destroyed.
        return [this](const ProfilePackageSnapshot& s) { return build(s); };
    }

    QStringList builtTags()
    {
        QMutexLocker lock(&mutex);
        return built;
    }
};

// "tag:kind:serial/page[:key]"
ProfilePackageRequest request(const QString& text)
{
    // Ids start at 1, so 0 stays free for the empty request that pendingQueueDirectly gets from an
    // empty queue.
    static quint64 ids = 0;
    const QStringList parts = text.split(':');
    // "K1:1:SN1/P:0_1" gives tag K1, kind 1, device SN1, page P and key 0_1. "F1:0:SN1/P" has no
    // fourth part and gets an empty key.
    const QStringList page = parts.value(2, "SN1/P").split('/');
    ProfilePackageRequest r;
    r.requestId = ++ids;
    r.kind = ProfilePackageJobKind(parts.value(1, "0").toInt());
    r.identity = ProfilePageIdentity{page.value(0), "Profile", page.value(1)};
    r.key = parts.value(3);
    r.messageType = r.kind == ProfilePackageJobKind::FullPage ? 1 : 13;
    r.snapshot.identity = r.identity;
    // The builder receives the snapshot and not the request, so the tag has to travel inside the
    // manifest.
    r.snapshot.manifest = QJsonObject{{"tag", parts.value(0)}};
    return r;
}

QString tagOf(const QVariant& request)
{
    return request.value<ProfilePackageRequest>().snapshot.manifest.value("tag").toString();
}
}

class tst_ProfilePackageScheduler : public QObject
{
    Q_OBJECT

private slots:
    void supersession_data();
    void supersession();
    void failedBuildDoesNotStopTheQueue();
    void destructionWaitsAndDropsTheRest();
    void realBuilderEndToEnd();
    void pendingQueueDirectly();

private:
    QTemporaryDir m_dir;
};

void tst_ProfilePackageScheduler::supersession_data()
{
    QTest::addColumn<QStringList>("submitted");
    // The expected tags in build order, without the "running" and "last" requests that
    // supersession() puts around them.
    QTest::addColumn<QStringList>("built");
    QTest::newRow("repeated key requests leave the last")
        << QStringList{"K1:1:SN1/P:0_1", "K2:1:SN1/P:0_1", "K3:1:SN1/P:0_1"} << QStringList{"K3"};
    // F2 removes F1 and both keys of page P, K1 and K2. N1 is of another kind and O1 belongs to
    // page Q, so they stay, in their old order and ahead of F2.
    QTest::newRow("page drops keys and older page, keeps knob page and other pages")
        << QStringList{"K1:1:SN1/P:0_1", "F1:0:SN1/P", "N1:2:SN1/P:__small_window_knob__", "O1:1:SN1/Q:0_1",
                       "K2:1:SN1/P:0_2", "F2:0:SN1/P"}
        << QStringList{"N1", "O1", "F2"};
    QTest::newRow("key keeps the pending page, page first")
        << QStringList{"F1:0:SN1/P", "K1:1:SN1/P:0_1"} << QStringList{"F1", "K1"};
    QTest::newRow("knob page replaces knob page")
        << QStringList{"N1:2:SN1/P:__small_window_knob__", "N2:2:SN1/P:__small_window_knob__"}
        << QStringList{"N2"};
    // N1 has the page and key of K1 but another kind, which is enough to keep both.
    QTest::newRow("other keys and kinds stay")
        << QStringList{"K1:1:SN1/P:0_1", "K2:1:SN1/P:0_2", "N1:2:SN1/P:0_1"} << QStringList{"K1", "K2", "N1"};
    QTest::newRow("same page of another deck stays")
        << QStringList{"F1:0:SN1/P", "F2:0:SN2/P"} << QStringList{"F1", "F2"};
}

void tst_ProfilePackageScheduler::supersession()
{
    QFETCH(QStringList, submitted);
    QFETCH(QStringList, built);
    GatedBuilder builder;
    builder.archiveFolder = m_dir.path();
    ProfilePackageScheduler scheduler(builder.function());
    QSignalSpy ready(&scheduler, &ProfilePackageScheduler::packageReady);
    QList<QThread*> emittedOn;
    connect(&scheduler, &ProfilePackageScheduler::packageReady, this, [&] { emittedOn << QThread::currentThread(); });

    // A build of the same page runs while the rest arrives: it is never superseded.
    scheduler.submit(request("running:0:SN1/P"));
    // The rest may be submitted only once this build has begun. Still pending, it would itself be
    // replaced by a full-page request for SN1/P.
    QVERIFY(builder.started.tryAcquire(1, 60000));
    QHash<QString, quint64> ids;
    for (const QString& text : submitted) {
        ProfilePackageRequest r = request(text);
        ids.insert(text.section(':', 0, 0), r.requestId);
        scheduler.submit(r);
    }
    // Then one more, to know that nothing else is left to come.
    scheduler.submit(request("last:1:SN9/Z:9_9"));
    builder.gate.release(1000);

    const QStringList expected = QStringList{"running"} + built + QStringList{"last"};
    // The waiting macro runs the event loop, through which reports from the build thread reach
    // this one.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), expected.size(), 60000);
    QStringList order;
    for (const QList<QVariant>& signal : ready) {
        order << tagOf(signal.at(0));
        const auto req = signal.at(0).value<ProfilePackageRequest>();
        const auto result = signal.at(1).value<ProfilePackageBuildResult>();
        QVERIFY(result.success);
        QCOMPARE(result.archivePath, m_dir.path() + "/" + order.last() + ".zip");
        // Holds the submitted tags but not "running" or "last". The id must be that of the
        // surviving request, not of one it replaced.
        if (ids.contains(order.last()))
            QCOMPARE(req.requestId, ids.value(order.last()));
    }
    QCOMPARE(order, expected);
    QCOMPARE(builder.builtTags(), expected);

    // Built on one thread of its own, reported on the scheduler's.
    QVERIFY(!builder.threads.contains(QThread::currentThread()));
    QCOMPARE(QSet<QThread*>(builder.threads.begin(), builder.threads.end()).size(), 1);
    for (QThread* t : emittedOn)
        QCOMPARE(t, QThread::currentThread());
}

void tst_ProfilePackageScheduler::failedBuildDoesNotStopTheQueue()
{
    GatedBuilder builder;
    builder.archiveFolder = m_dir.path();
    // The gate is opened beforehand, so the builds run through without stopping.
    builder.gate.release(1000);
    ProfilePackageScheduler scheduler(builder.function());
    QSignalSpy ready(&scheduler, &ProfilePackageScheduler::packageReady);
    scheduler.submit(request("bad:0:SN1/P"));
    // Another page than the failing request, so neither can replace the other.
    scheduler.submit(request("good:0:SN1/Q"));
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 60000);
    const auto failed = ready.at(0).at(1).value<ProfilePackageBuildResult>();
    QVERIFY(!failed.success);
    QVERIFY(failed.error.startsWith("zip-compress: "));
    QVERIFY(ready.at(1).at(1).value<ProfilePackageBuildResult>().success);
}

void tst_ProfilePackageScheduler::destructionWaitsAndDropsTheRest()
{
    GatedBuilder builder;
    builder.archiveFolder = m_dir.path();
    auto scheduler = std::make_unique<ProfilePackageScheduler>(builder.function());
    int reported = 0;
    connect(scheduler.get(), &ProfilePackageScheduler::packageReady, this, [&] { ++reported; });

    scheduler->submit(request("running:0:SN1/P"));
    QVERIFY(builder.started.tryAcquire(1, 60000));

    // A pending request holds a lease on an icon whose deletion waits for it.
    const QString icon = m_dir.filePath("pending-icon.png");
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(icon).open(QIODevice::WriteOnly);
    ProfilePackageRequest pending = request("pending:1:SN1/P:0_1");
    ProfilePackageIconSnapshot leased;
    leased.kind = ProfilePackageIconSnapshot::CopyFile;
    leased.sourcePath = icon;
    leased.lease = ProfileResourceLeaseRegistry::instance()->acquire(icon);
    pending.snapshot.icons << leased;
    // Drops the test's own hold on the lease. Together with the move below, this leaves the
    // pending request as its holder.
    leased = {};
    scheduler->submit(std::move(pending));
    // False means that the deletion is postponed until the last lease on the file ends.
    QVERIFY(!ProfileResourceLeaseRegistry::instance()->removeOrDefer(icon));

    // The build ends while the destructor waits for it (or just before; either way nobody takes
    // its archive).
    std::thread releaser([&] {
        QThread::msleep(50);
        builder.gate.release();
    });
    scheduler.reset();
    releaser.join();

    QCOMPARE(builder.builtTags(), QStringList{"running"});
    QVERIFY(!QFile::exists(m_dir.filePath("running.zip")));
    // Dropping the pending request ended its lease, and with it the postponed deletion was carried
    // out.
    QVERIFY(!QFile::exists(icon));
    // Delivers anything still queued for this thread, so a late report would be counted before the
    // check.
    QCoreApplication::processEvents();
    QCOMPARE(reported, 0);
}

void tst_ProfilePackageScheduler::realBuilderEndToEnd()
{
    // Without an argument the scheduler uses its own builder, which needs the tempRoot set below;
    // the archive is expected in a subfolder named after the device.
    ProfilePackageScheduler scheduler;
    QSignalSpy ready(&scheduler, &ProfilePackageScheduler::packageReady);
    ProfilePackageRequest r = request("real:0:SN1/P");
    r.snapshot.tempRoot = m_dir.filePath("TempData");
    r.snapshot.revision = 7;
    scheduler.submit(r);
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 60000);
    const auto req = ready.at(0).at(0).value<ProfilePackageRequest>();
    const auto result = ready.at(0).at(1).value<ProfilePackageBuildResult>();
    QVERIFY2(result.success, qPrintable(result.error));
    QVERIFY(result.archivePath.startsWith(m_dir.filePath("TempData/SN1/")));
    QVERIFY(QFileInfo(result.archivePath).size() > 0);
    QCOMPARE(req.requestId, r.requestId);
    QCOMPARE(req.snapshot.revision, quint64(7));
    QCOMPARE(req.messageType, 1);
}

void tst_ProfilePackageScheduler::pendingQueueDirectly()
{
    ProfilePackagePendingQueue queue;
    QVERIFY(queue.isEmpty());
    QCOMPARE(queue.takeNext().requestId, quint64(0));
    queue.enqueue(request("a:1:SN1/P:0_1"));
    queue.enqueue(request("b:1:SN1/P:0_1"));
    queue.enqueue(request("c:2:SN1/P:0_1"));
    // b replaces a, having the same kind, page and key. c differs in kind, so two requests are
    // left and come out as b, then c.
    QCOMPARE(queue.size(), 2);
    QCOMPARE(queue.takeNext().snapshot.manifest.value("tag").toString(), QString("b"));
    QCOMPARE(queue.takeNext().snapshot.manifest.value("tag").toString(), QString("c"));
    QVERIFY(queue.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ProfilePackageScheduler)
#include "tst_profilepackagescheduler.moc"
