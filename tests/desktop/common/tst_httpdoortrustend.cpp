#include "trustfixture.h"

#include <pendingwrites.h>

#include <cstdio>
#include <cstdlib>

// Qt's own first read of the system's authorities, which the store's thread asks for and nothing
// stops, holds neither the application's end past the door's bound nor any request meanwhile. Each
// case runs in a process of its own that sees a system folder of the test's (/etc/ssl/certs, where
// Qt reads first) without hashed names, so that Qt reads it whole; no https peer runs in it, as
// Qt's TLS of its own would have Qt read that folder on the run's thread first.
class tst_HttpDoorTrustEnd : public QObject
{
    Q_OBJECT
private slots:
    void aQuitAsQtReadsALargeBundleEndsWithinTheBound();
    void anExitAsQtReadsALargeBundleEndsWithinTheBound();
    void aQuitAsQtReadsManyFilesEndsWithinTheBound();
    void anExitAsQtReadsManyFilesEndsWithinTheBound();
    void qtsReadHoldsNoRequest();

private:
    enum class Folder { LargeBundle, ManyFiles };
    void endDuringQtsRead(Folder folder, bool byExit);
};

namespace {

// From the run's quit to its process's end: the door's bound of two seconds, and the rest of the
// process's end beside it on two busy cores.
constexpr qint64 kMostEndMs = 3000;
// What the run writes as its log's flush, the line after the store's last.
constexpr char kFlushed[] = "the run's log is written";
// Copies of one authority in a bundle that Qt takes several seconds to read (some 0.2 ms each).
constexpr int kBundleCopies = 30000;
// Names of the folder that Qt takes seconds to list: each resolves through a long chain of links.
constexpr int kSlowNames = 1000;

// An https request the store must be built for: nothing listens there, and the build comes first.
const QUrl kUnanswered(QStringLiteral("https://127.0.0.1:9/"));

bool writtenLargeBundle(const QTemporaryDir &folder)
{
    QFile authority(LoopbackTls::instance().authorityFile());
    return folder.isValid() && authority.open(QIODevice::ReadOnly)
           && writeFile(folder.filePath(QStringLiteral("bundle.pem")), authority.readAll().repeated(kBundleCopies));
}

// The names Qt reads (*.pem), each slow to resolve and open: what a slow mount's many files cost
// Qt, made in a moment.
bool writtenSlowFolder(const QTemporaryDir &folder)
{
    return folder.isValid()
           && writtenSlowLinks(folder, kSlowNames, [](int i) { return QStringLiteral("authority-%1.pem").arg(i); });
}

// Whether this process has the system folder open: Qt lists it as it reads the system's
// authorities (the store's thread reads it only after Qt).
bool listsSystemFolder()
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == QLatin1String("/etc/ssl/certs"))
            return true;
    }
    return false;
}

// In the run: the log's flush, which the door runs before it ends the process at once.
void writeRunLog()
{
    std::fputs(kFlushed, stderr);
    std::fputc('\n', stderr);
}

QString lastLines(const QString &output, int count)
{
    const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
    return lines.mid(qMax(qsizetype(0), lines.size() - count)).join(QLatin1Char('\n'));
}

} // namespace

// The application quits, or the process exits, while Qt reads the store's first authorities: the
// process ends within the door's bound with the status its end was given, its log written to its
// last line, the store's thread left to the process's end (a bundle of 511 MB would take Qt more
// than a minute). Waited for instead, the end would take as long as Qt's read; run on into the
// exit handlers, the read would use what they free.
void tst_HttpDoorTrustEnd::endDuringQtsRead(Folder kind, bool byExit)
{
    if (!ownrun::isOwnRun()) {
        QTemporaryDir folder;
        QVERIFY2(kind == Folder::LargeBundle ? writtenLargeBundle(folder) : writtenSlowFolder(folder),
                 "the system folder could not be written");
        WatchedRun run(folder.path(), nullptr, QString());
        QVERIFY2(run.ends(120000), "the run did not end");
        QVERIFY2(run.passed(), qPrintable(run.ending()));
        const qint64 endMs = run.quitMs();
        qInfo("the run ended %lld ms after it quit", endMs);
        QVERIFY2(endMs >= 0 && endMs < kMostEndMs, qPrintable(QString::number(endMs)));
        // Else Qt's read was over before the end: the case was not made.
        const QString last = lastLines(run.output(), 2);
        QVERIFY2(last.contains(QLatin1String("The process ends at once")), qPrintable(last));
        QVERIFY2(last.endsWith(QLatin1String(kFlushed)), qPrintable(last));
        // Nothing of Qt's own teardown ran beside the read (its statics, a lock the read holds).
        QVERIFY2(!run.output().contains(QLatin1String("destroying locked")), qPrintable(run.output()));
        // A quit lets the test's own last lines out first.
        QVERIFY(byExit || run.output().contains(QLatin1String("Totals: ")));
        return;
    }
    QVERIFY2(QDir(QStringLiteral("/etc/ssl/certs")).exists(kind == Folder::LargeBundle ? QStringLiteral("bundle.pem")
                                                                                       : QStringLiteral("step0")),
             "the run does not see its system folder");
    static const PendingWrites::Registration runLog(PendingWrites::Stage::Log, writeRunLog);
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, kUnanswered);
    if (kind == Folder::LargeBundle)
        QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(QStringLiteral("/etc/ssl/certs/bundle.pem")), 30000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(listsSystemFolder(), 30000);
    QVERIFY(!reply->isFinished());
    tellQuits();
    if (byExit) {
        std::fflush(nullptr);
        std::exit(0);
    }
}

void tst_HttpDoorTrustEnd::aQuitAsQtReadsALargeBundleEndsWithinTheBound()
{
    endDuringQtsRead(Folder::LargeBundle, false);
}

void tst_HttpDoorTrustEnd::anExitAsQtReadsALargeBundleEndsWithinTheBound()
{
    endDuringQtsRead(Folder::LargeBundle, true);
}

void tst_HttpDoorTrustEnd::aQuitAsQtReadsManyFilesEndsWithinTheBound()
{
    endDuringQtsRead(Folder::ManyFiles, false);
}

void tst_HttpDoorTrustEnd::anExitAsQtReadsManyFilesEndsWithinTheBound()
{
    endDuringQtsRead(Folder::ManyFiles, true);
}

// Qt's read of the system's authorities is asked for on the store's thread, before any other: a
// plain request asked while it reads is answered at once, the door's engine not held by it.
void tst_HttpDoorTrustEnd::qtsReadHoldsNoRequest()
{
    if (!ownrun::isOwnRun()) {
        QTemporaryDir folder;
        QVERIFY2(writtenLargeBundle(folder), "the system folder could not be written");
        WatchedRun run(folder.path(), nullptr, QString());
        QVERIFY2(run.ends(120000), "the run did not end");
        QVERIFY2(run.passed(), qPrintable(run.ending()));
        return;
    }
    constexpr qint64 kMostAnswerMs = 1000;
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> https = asked(&network, kUnanswered);
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(QStringLiteral("/etc/ssl/certs/bundle.pem")), 30000);
    ChainService plain;
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, plain.url(QStringLiteral("/content/100")));
    const qint64 tookMs = clock.elapsed();
    qInfo("the plain request took %lld ms while Qt read the system's authorities", tookMs);
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    // Else the read was over before the request: the case was not made.
    QVERIFY(!https->isFinished());
    QVERIFY2(tookMs < kMostAnswerMs, qPrintable(QString::number(tookMs)));
}

QTEST_GUILESS_MAIN(tst_HttpDoorTrustEnd)
#include "tst_httpdoortrustend.moc"
