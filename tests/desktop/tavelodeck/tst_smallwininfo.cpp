#include "smallwininfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const int kTickWait = 15000;

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

bool isClockText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    return form.match(text).hasMatch();
}
} // namespace

class tst_SmallWinInfo : public QObject
{
    Q_OBJECT

private slots:
    void cpuPercent_data();
    void cpuPercent();
    void memoryPercent_data();
    void memoryPercent();
    void wholePercentText_data();
    void wholePercentText();
    void reportsEveryTwoSeconds();
    void ticksOnFixtureProc();
    void failedMeasurements();
    void samplesOnlyWhenAsked();
};

// The processor figure of two successive readings of a fixture /proc/stat.
void tst_SmallWinInfo::cpuPercent_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<double>("percent");
    QTest::newRow("half busy") << QByteArray("cpu  100 0 100 800 0 0 0 0 0 0")
                               << QByteArray("cpu  150 0 150 900 0 0 0 0 0 0") << 50.0;
    QTest::newRow("iowait counts as idle") << QByteArray("cpu  10 0 0 10 0 0 0")
                                           << QByteArray("cpu  35 0 0 60 25 0 0") << 25.0;
    QTest::newRow("no time passed") << QByteArray("cpu  1 2 3 4") << QByteArray("cpu  1 2 3 4") << 0.0;
    QTest::newRow("unreadable file") << QByteArray("cpu  1 2 3 4") << QByteArray() << -1.0;
    QTest::newRow("counters going back") << QByteArray("cpu  9 9 9 9") << QByteArray("cpu  1 1 1 1") << 0.0;
}

void tst_SmallWinInfo::cpuPercent()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(double, percent);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString stat = root.filePath(QStringLiteral("proc/stat"));
    const SmallWinInfo::Probes probes = SmallWinInfo::systemProbes(root.path());
    QVERIFY(writeFile(stat, before));
    QCOMPARE(probes.cpu(), 0.0);  // the first reading has nothing to compare with
    QVERIFY(writeFile(stat, after));
    QCOMPARE(probes.cpu(), percent);
}

void tst_SmallWinInfo::memoryPercent_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<double>("percent");
    QTest::newRow("a quarter used") << QByteArray("MemTotal:  1000 kB\nMemFree: 10 kB\nMemAvailable:  750 kB\n") << 25.0;
    QTest::newRow("no total") << QByteArray("MemAvailable: 10 kB\n") << -1.0;
    QTest::newRow("more available than there is") << QByteArray("MemTotal: 10 kB\nMemAvailable: 20 kB\n") << 0.0;
}

void tst_SmallWinInfo::memoryPercent()
{
    QFETCH(QByteArray, meminfo);
    QFETCH(double, percent);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeFile(root.filePath(QStringLiteral("proc/meminfo")), meminfo));
    QCOMPARE(SmallWinInfo::systemProbes(root.path()).memory(), percent);
}

void tst_SmallWinInfo::reportsEveryTwoSeconds()
{
    QSignalSpy values(SmallWinInfo::instance(), &SmallWinInfo::updateValue);
    SmallWinInfo::instance()->setSampling(true);
    QVERIFY(values.wait(5000));
    const QList<QVariant> first = values.takeFirst();
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(first.at(2).toString()).hasMatch());
    QVERIFY(values.wait(5000)); // the second report carries the CPU load between two samples
    bool ok = false;
    const int cpu = values.takeFirst().at(0).toString().toInt(&ok);
    QVERIFY(ok && cpu >= 0 && cpu <= 100);
}

void tst_SmallWinInfo::wholePercentText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction cut") << 37.52 << "37";
    QTest::newRow("just below 100") << 99.97 << "99";
    QTest::newRow("exactly 100") << 100.0 << "100";
    QTest::newRow("below one") << 0.3 << "0";
    QTest::newRow("failure") << -1.0 << "-1";
    QTest::newRow("exponent form has no point") << 0.00005 << "5e-05";
}

void tst_SmallWinInfo::wholePercentText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SmallWinInfo::wholePercentText(value), text);
}

// Every emission carries what was measured at the tick before it.
void tst_SmallWinInfo::ticksOnFixtureProc()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString stat = root.filePath(QStringLiteral("proc/stat"));
    const QString meminfo = root.filePath(QStringLiteral("proc/meminfo"));
    const QString gpu = root.filePath(QStringLiteral("sys/class/drm/card0/device/gpu_busy_percent"));
    QVERIFY(writeFile(stat, "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 100 0 100 800 0 0 0 0 0 0\n"));
    QVERIFY(writeFile(meminfo, "MemTotal:       1000 kB\nMemFree:         100 kB\nMemAvailable:    250 kB\n"));
    QVERIFY(writeFile(gpu, "12\n"));

    QElapsedTimer clock;
    clock.start();
    SmallWinInfo sampler(SmallWinInfo::systemProbes(root.path()));
    QSignalSpy spy(&sampler, &SmallWinInfo::updateValue);
    sampler.setSampling(true);

    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, kTickWait);
    QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
    QList<QVariant> first = spy.at(0);
    QCOMPARE(first.at(0).toString(), QString());
    QCOMPARE(first.at(1).toString(), QString());
    QVERIFY(isClockText(first.at(2).toString()));
    QCOMPARE(first.at(3).toString(), QString());

    // 300 ticks pass, 100 of them idle.
    QVERIFY(writeFile(stat, "cpu  200 0 200 900 0 0 0 0 0 0\n"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, kTickWait);
    const QList<QVariant> second = spy.at(1);
    QCOMPARE(second.at(0).toString(), QStringLiteral("0"));  // the first processor reading has no base
    QCOMPARE(second.at(1).toString(), QStringLiteral("75"));
    QVERIFY(isClockText(second.at(2).toString()));
    QCOMPARE(second.at(3).toString(), QStringLiteral("12"));

    // Memory and GPU figures vanish: memory reads -1, the GPU keeps its last value.
    QVERIFY(QFile::remove(meminfo));
    QVERIFY(QFile::remove(gpu));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, kTickWait);
    const QList<QVariant> third = spy.at(2);
    QCOMPARE(third.at(0).toString(), QStringLiteral("66"));
    QCOMPARE(third.at(1).toString(), QStringLiteral("75"));
    QCOMPARE(third.at(3).toString(), QStringLiteral("12"));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 4, kTickWait);
    QCOMPARE(spy.at(3).at(1).toString(), QStringLiteral("-1"));
    QCOMPARE(spy.at(3).at(3).toString(), QStringLiteral("12"));
}

// Nothing to read at all: processor and memory report -1, the GPU text stays empty.
void tst_SmallWinInfo::failedMeasurements()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    SmallWinInfo sampler(SmallWinInfo::systemProbes(root.path()));
    QSignalSpy spy(&sampler, &SmallWinInfo::updateValue);
    sampler.setSampling(true);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 2 * kTickWait);
    const QList<QVariant> second = spy.at(1);
    QCOMPARE(second.at(0).toString(), QStringLiteral("-1"));
    QCOMPARE(second.at(1).toString(), QStringLiteral("-1"));
    QCOMPARE(second.at(3).toString(), QString());
}

// Not sampling, the sampler stays quiet; refresh() measures and reports at once.
void tst_SmallWinInfo::samplesOnlyWhenAsked()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString stat = root.filePath(QStringLiteral("proc/stat"));
    QVERIFY(writeFile(stat, "cpu  100 0 100 800 0 0 0 0 0 0\n"));
    QVERIFY(writeFile(root.filePath(QStringLiteral("proc/meminfo")),
                      "MemTotal:       1000 kB\nMemFree:         100 kB\nMemAvailable:    250 kB\n"));
    SmallWinInfo sampler(SmallWinInfo::systemProbes(root.path()));
    QSignalSpy spy(&sampler, &SmallWinInfo::updateValue);
    QVERIFY(!sampler.isSampling());

    sampler.refresh();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("75"));
    QVERIFY(isClockText(spy.at(0).at(2).toString()));
    QVERIFY(writeFile(stat, "cpu  200 0 200 900 0 0 0 0 0 0\n"));
    sampler.refresh();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("66")); // the load since the refresh before

    sampler.setSampling(true);
    QVERIFY(sampler.isSampling());
    sampler.setSampling(false);
    QVERIFY(!sampler.isSampling());
}

QTEST_GUILESS_MAIN(tst_SmallWinInfo)
#include "tst_smallwininfo.moc"
