#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
QStringList events(const QString &folder)
{
    QFile file(folder + QStringLiteral("/events.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

// TvldeckUpdate beside a stand-in "TaveloDeck": it stops that one, waits for its end and starts
// it again, and leaves a namesake in another folder running.
class tst_Relauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void restartsOnlyTheApplicationOfItsFolder();
    void startsTheApplicationWhenNoneRuns();

private:
    bool prepare(QTemporaryDir &dir, bool withRelauncher);
    qint64 startApp(const QString &folder);
    QList<qint64> m_started;
    QTemporaryDir m_ours;
    QTemporaryDir m_other;
};

bool tst_Relauncher::prepare(QTemporaryDir &dir, bool withRelauncher)
{
    return dir.isValid() && QFile::copy(QStringLiteral(TAVELO_FAKE_APP_PATH), dir.filePath(QStringLiteral("TaveloDeck")))
        && (!withRelauncher
            || QFile::copy(QStringLiteral(TAVELO_RELAUNCHER_PATH), dir.filePath(QStringLiteral("TvldeckUpdate"))));
}

qint64 tst_Relauncher::startApp(const QString &folder)
{
    qint64 pid = 0;
    if (QProcess::startDetached(folder + QStringLiteral("/TaveloDeck"), {}, folder, &pid))
        m_started << pid;
    return pid;
}

void tst_Relauncher::init()
{
    QVERIFY(prepare(m_ours, true));
    QVERIFY(prepare(m_other, false));
}

void tst_Relauncher::cleanup()
{
    // Every stand-in this test or the relauncher started, found by its own log.
    for (const QString &folder : {m_ours.path(), m_other.path()}) {
        for (const QString &line : events(folder)) {
            if (line.startsWith(QLatin1String("start ")))
                ::kill(pid_t(line.section(QLatin1Char(' '), 1).toLongLong()), SIGKILL);
        }
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

void tst_Relauncher::restartsOnlyTheApplicationOfItsFolder()
{
    const qint64 namesake = startApp(m_other.path());
    const qint64 old = startApp(m_ours.path());
    QVERIFY(namesake > 0 && old > 0);
    QTRY_COMPARE_WITH_TIMEOUT(events(m_ours.path()).size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(events(m_other.path()).size(), 1, 10000);

    // The application passes "kill" (or its own arguments); either way it is restarted.
    QProcess relauncher;
    relauncher.start(m_ours.filePath(QStringLiteral("TvldeckUpdate")), {QStringLiteral("kill")});
    QVERIFY(relauncher.waitForFinished(30000));
    QCOMPARE(relauncher.exitCode(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(events(m_ours.path()).size(), 4, 10000);
    const QStringList ours = events(m_ours.path());
    const QString oldPid = QString::number(old);
    // The new instance starts only after the old one has ended.
    QCOMPARE(ours.mid(0, 3), (QStringList{"start " + oldPid, "term " + oldPid, "exit " + oldPid}));
    QVERIFY(ours.at(3).startsWith(QLatin1String("start ")));
    QVERIFY(ours.at(3) != "start " + oldPid);
    QCOMPARE(events(m_other.path()), QStringList{"start " + QString::number(namesake)});
    QCOMPARE(::kill(pid_t(namesake), 0), 0);
}

void tst_Relauncher::startsTheApplicationWhenNoneRuns()
{
    QProcess relauncher;
    relauncher.start(m_ours.filePath(QStringLiteral("TvldeckUpdate")), {});
    QVERIFY(relauncher.waitForFinished(30000));
    QCOMPARE(relauncher.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(events(m_ours.path()).size(), 1, 10000);
    QVERIFY(events(m_ours.path()).first().startsWith(QLatin1String("start ")));
}

QTEST_GUILESS_MAIN(tst_Relauncher)
#include "tst_relauncher.moc"
