#include "smallwininfo.h"

#include <QtTest>

// The status screen's usage figures from /proc texts.
class tst_SmallWinInfo : public QObject
{
    Q_OBJECT

private slots:
    void cpuPercent_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("percent");
        QTest::newRow("half busy") << QByteArray("cpu  100 0 100 800 0 0 0 0 0 0")
                                   << QByteArray("cpu  150 0 150 900 0 0 0 0 0 0") << 50;
        QTest::newRow("iowait counts as idle") << QByteArray("cpu  0 0 0 0 0 0 0")
                                               << QByteArray("cpu  25 0 0 50 25 0 0") << 25;
        QTest::newRow("no time passed") << QByteArray("cpu  1 2 3 4") << QByteArray("cpu  1 2 3 4") << 0;
        QTest::newRow("unreadable line") << QByteArray() << QByteArray("cpu  1 2 3 4") << -1;
        QTest::newRow("counters going back") << QByteArray("cpu  9 9 9 9") << QByteArray("cpu  1 1 1 1") << 0;
    }
    void cpuPercent()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, percent);
        QCOMPARE(SmallWinInfo::cpuPercent(before, after), percent);
    }

    void memoryPercent_data()
    {
        QTest::addColumn<QByteArray>("meminfo");
        QTest::addColumn<int>("percent");
        QTest::newRow("a quarter used") << QByteArray("MemTotal:  1000 kB\nMemFree: 10 kB\nMemAvailable:  750 kB\n") << 25;
        QTest::newRow("no total") << QByteArray("MemAvailable: 10 kB\n") << -1;
        QTest::newRow("more available than there is") << QByteArray("MemTotal: 10 kB\nMemAvailable: 20 kB\n") << -1;
    }
    void memoryPercent()
    {
        QFETCH(QByteArray, meminfo);
        QFETCH(int, percent);
        QCOMPARE(SmallWinInfo::memoryPercent(meminfo), percent);
    }

    void reportsEveryTwoSeconds()
    {
        QSignalSpy values(SmallWinInfo::instance(), &SmallWinInfo::updateValue);
        QVERIFY(values.wait(5000));
        const QList<QVariant> first = values.takeFirst();
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(first.at(2).toString()).hasMatch());
        QVERIFY(values.wait(5000)); // the second report carries the CPU load between two samples
        bool ok = false;
        const int cpu = values.takeFirst().at(0).toString().toInt(&ok);
        QVERIFY(ok && cpu >= 0 && cpu <= 100);
    }
};

QTEST_GUILESS_MAIN(tst_SmallWinInfo)
#include "tst_smallwininfo.moc"
