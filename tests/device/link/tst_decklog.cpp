#include "board.h"
#include "decklog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <sys/syscall.h>
#include <unistd.h>

class tst_DeckLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void qtMessagesReachTheFile();
    void rotates();

private:
    QByteArray log(const QString &name = QStringLiteral("log.txt")) const;
    QTemporaryDir m_dir;
};

QByteArray tst_DeckLog::log(const QString &name) const
{
    QFile file(m_dir.path() + QStringLiteral("/userdata/logs/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DeckLog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Board::setRoot(m_dir.path());
    DeckLog::debug(QStringLiteral("before init")); // no logger yet: nothing, and no failure
    QVERIFY(DeckLog::init());
    // Once a process, at its start: a rotation later leaves the line in no file.
    QTRY_VERIFY(log().contains("Log init success"));
}

void tst_DeckLog::cleanupTestCase()
{
    DeckLog::shutdown();
}

void tst_DeckLog::qtMessagesReachTheFile()
{
    QString threadId;
    QThread *worker = QThread::create([&threadId] {
        threadId = QString::number(long(::syscall(SYS_gettid))); // the id the log pattern writes
        qDebug() << "from the worker";
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    qWarning("a warning");
    qCritical("a critical line");

    QTRY_VERIFY(log().contains("a critical line"));
    const QString text = QString::fromUtf8(log());
    QVERIFY(!text.contains("before init"));
    QVERIFY(QRegularExpression(QStringLiteral("\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] \\[thread \\d+\\] \\[debug\\] from the worker"))
                .match(text)
                .hasMatch());
    QVERIFY(text.contains(QStringLiteral("[thread %1] [debug] from the worker").arg(threadId)));
    QVERIFY(text.contains("[warning] a warning"));
    QVERIFY(text.contains("[critical] a critical line"));
}

void tst_DeckLog::rotates()
{
    const QString line(1000, QLatin1Char('x'));
    for (int i = 0; i < 1600; ++i)
        DeckLog::info(line);
    DeckLog::info(QStringLiteral("last line"));
    QTRY_VERIFY(log().contains("last line"));
    const QStringList files = QDir(m_dir.path() + QStringLiteral("/userdata/logs")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({"log.1.txt", "log.2.txt", "log.txt"}));
    QVERIFY(log("log.1.txt").size() <= 512000);
}

QTEST_GUILESS_MAIN(tst_DeckLog)
#include "tst_decklog.moc"
