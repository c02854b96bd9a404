/*
 * Checks that a file asked to be deleted stays on disk while leases on its path are held, and goes
 * when the last of them ends. The tests share one registry: acquire hands out a shared pointer as
 * the lease, and removeOrDefer deletes at once and returns true, or returns false and leaves the
 * deletion to the end of the last lease. As the registry's state outlives a single test, each test
 * uses file names of its own in the common temporary directory.
 */
#include "profileresourceleaseregistry.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// The file is closed when the local QFile goes out of scope, so no open handle is left to get in
// the way of a later deletion.
QString touch(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
    return path;
}
}

class tst_ProfileResourceLeaseRegistry : public QObject
{
    Q_OBJECT

private slots:
    void removalWaitsForTheLastLease();
    void laterLeaseDoesNotCancelRemoval();
    void removalWithoutLeases();
    void leasesEndingWithoutRemovalKeepTheFile();
    void pathsAreCountedCleanedAndCaseSensitive();
    void leasesEndOnSeveralThreads();

private:
    ProfileResourceLeaseRegistry* r = ProfileResourceLeaseRegistry::instance();
    QTemporaryDir m_dir;
};

void tst_ProfileResourceLeaseRegistry::removalWaitsForTheLastLease()
{
    const QString file = touch(m_dir.filePath("two.png"));
    auto first = r->acquire(file);
    auto second = r->acquire(file);
    QVERIFY(first && second);

    QVERIFY(!r->removeOrDefer(file));
    QVERIFY(!r->removeOrDefer(file));  // asked twice, deleted once
    QVERIFY(QFile::exists(file));
    first.reset();
    QVERIFY(QFile::exists(file));
    second.reset();
    QVERIFY(!QFile::exists(file));

    // The entry went with the last lease: a new file at the path is not marked for deletion.
    touch(file);
    auto lease = r->acquire(file);
    // Had the mark from the earlier removal survived, ending this lease would delete the new file.
    lease.reset();
    QVERIFY(QFile::exists(file));
}

void tst_ProfileResourceLeaseRegistry::laterLeaseDoesNotCancelRemoval()
{
    const QString file = touch(m_dir.filePath("late.png"));
    auto older = r->acquire(file);
    QVERIFY(!r->removeOrDefer(file));
    // Taken while the removal is already pending, this lease joins the same entry and puts the
    // deletion off until it ends too.
    auto later = r->acquire(file);
    older.reset();
    QVERIFY(QFile::exists(file));
    // Copies of one lease count once; the last copy ends it.
    auto copy = later;
    later.reset();
    QVERIFY(QFile::exists(file));
    copy.reset();
    QVERIFY(!QFile::exists(file));
}

void tst_ProfileResourceLeaseRegistry::removalWithoutLeases()
{
    const QString file = touch(m_dir.filePath("free.png"));
    QVERIFY(r->removeOrDefer(file));
    QVERIFY(!QFile::exists(file));
    // A file that is already gone counts as removed.
    QVERIFY(r->removeOrDefer(m_dir.filePath("missing.png")));

    // A path that cannot be deleted as a file: reported, and nothing retries it later.
    const QString folder = m_dir.filePath("folder");
    QVERIFY(QDir().mkpath(folder + "/inside"));
    // So false has two meanings: deferred because of a lease, or, as here with no lease held, a
    // deletion that failed.
    QVERIFY(!r->removeOrDefer(folder));
    QVERIFY(QFileInfo(folder).isDir());

    QVERIFY(!r->removeOrDefer(QString()));
    QVERIFY(!r->acquire(QString()));
}

void tst_ProfileResourceLeaseRegistry::leasesEndingWithoutRemovalKeepTheFile()
{
    const QString file = touch(m_dir.filePath("kept.png"));
    {
        auto a = r->acquire(file);
        auto b = r->acquire(file);
    }
    QVERIFY(QFile::exists(file));
    // True here shows that both leases were counted back to zero; one left over would have
    // deferred the removal.
    QVERIFY(r->removeOrDefer(file));
    QVERIFY(!QFile::exists(file));
}

void tst_ProfileResourceLeaseRegistry::pathsAreCountedCleanedAndCaseSensitive()
{
    QVERIFY(QDir().mkpath(m_dir.filePath("sub")));
    const QString file = touch(m_dir.filePath("same.png"));
    const QString withDot = m_dir.path() + "/./same.png";
    const QString withDotDot = m_dir.path() + "/sub/../same.png";
    QCOMPARE(ProfileResourceLeaseRegistry::normalizedPath(withDot), file);
    QCOMPARE(ProfileResourceLeaseRegistry::normalizedPath(withDotDot), file);
    QCOMPARE(ProfileResourceLeaseRegistry::normalizedPath(m_dir.path() + "//same.png"), file);
    QCOMPARE(ProfileResourceLeaseRegistry::normalizedPath(QString()), QString());
    QCOMPARE(ProfileResourceLeaseRegistry::normalizedPath("rel/a.png"), QDir::current().filePath("rel/a.png"));

    // The lease and the removal use two spellings of one path, so they meet only if both are
    // normalized before the lookup.
    auto lease = r->acquire(withDot);
    QVERIFY(!r->removeOrDefer(withDotDot));
    QVERIFY(QFile::exists(file));
    lease.reset();
    QVERIFY(!QFile::exists(file));

    // Another letter case is another entry: its lease does not hold this file.
    touch(file);
    auto upper = r->acquire(m_dir.path() + "/SAME.png");
    QVERIFY(r->removeOrDefer(file));
    QVERIFY(!QFile::exists(file));
}

void tst_ProfileResourceLeaseRegistry::leasesEndOnSeveralThreads()
{
    const QString file = touch(m_dir.filePath("threads.png"));
    constexpr int kThreads = 8;
    QSemaphore acquired;
    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop changes it. Odd threads use the plain
        // path and even ones the dotted spelling, so 8 x 50 = 400 leases fall on one entry.
        threads.emplace_back(QThread::create([&, i] {
            // Each thread takes leases of its own and shares one with the others' copies.
            std::vector<std::shared_ptr<ProfileResourceLease>> held;
            for (int n = 0; n < 50; ++n)
                held.push_back(r->acquire(i % 2 ? file : m_dir.path() + "/./threads.png"));
            // Released only after all 50 leases are held, so eight permits mean that the whole 400
            // are in place before the removal is asked for.
            acquired.release();
            go.acquire();
        }));
        threads.back()->start();
    }
    QVERIFY(acquired.tryAcquire(kThreads, 60000));

    QVERIFY(!r->removeOrDefer(file));
    // Seven threads may end, dropping 350 leases, while one keeps its 50 and with them the file.
    // Which thread stays is not fixed, hence the count of finished threads instead of a wait on
    // particular ones.
    go.release(kThreads - 1);
    const auto finishedThreads = [&] {
        return int(std::count_if(threads.begin(), threads.end(), [](const auto& t) { return t->isFinished(); }));
    };
    QTRY_COMPARE_WITH_TIMEOUT(finishedThreads(), kThreads - 1, 60000);
    QVERIFY(QFile::exists(file));
    go.release();
    for (auto& t : threads)
        QVERIFY(t->wait(60000));
    QVERIFY(!QFile::exists(file));
}

QTEST_GUILESS_MAIN(tst_ProfileResourceLeaseRegistry)
#include "tst_profileresourceleaseregistry.moc"
