#include "player.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_Player : public QObject
{
    Q_OBJECT

private slots:
    void cpuTicks_data();
    void cpuTicks();
    void cpuUsage_data();
    void cpuUsage();
    void memoryUsage_data();
    void memoryUsage();
    void gpuUsage();
};

void tst_Player::cpuTicks_data()
{
    QTest::addColumn<QByteArray>("stat");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("idle");
    QTest::newRow("full line") << QByteArray("cpu  10 2 30 400 5 6 7 8 99 99\ncpu0 1 1 1 1\n")
                               << true << quint64(468) << quint64(405);
    QTest::newRow("old kernel, four fields")
        << QByteArray("cpu 1 2 3 4\n") << true << quint64(10) << quint64(4);
    QTest::newRow("summary line later") << QByteArray("intr 5\ncpu 1 1 1 1 0\n") << true
                                        << quint64(4) << quint64(1);
    QTest::newRow("per-core lines only") << QByteArray("cpu0 1 2 3 4\n") << false << quint64(0)
                                         << quint64(0);
    QTest::newRow("garbage") << QByteArray("cpu a b c d\n") << false << quint64(0) << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
}

void tst_Player::cpuTicks()
{
    QFETCH(QByteArray, stat);
    QFETCH(bool, ok);
    QFETCH(quint64, total);
    QFETCH(quint64, idle);
    quint64 readTotal = 0, readIdle = 0;
    QCOMPARE(SystemLoad::parseCpuTicks(stat, readTotal, readIdle), ok);
    if (ok) {
        QCOMPARE(readTotal, total);
        QCOMPARE(readIdle, idle);
    }
}

void tst_Player::cpuUsage_data()
{
    QTest::addColumn<quint64>("prevTotal");
    QTest::addColumn<quint64>("prevIdle");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("idle");
    QTest::addColumn<double>("usage");
    QTest::newRow("first reading") << quint64(0) << quint64(0) << quint64(1000) << quint64(900)
                                   << 0.0;
    QTest::newRow("quarter busy") << quint64(1000) << quint64(900) << quint64(1400)
                                  << quint64(1200) << 25.0;
    QTest::newRow("no ticks elapsed") << quint64(1000) << quint64(900) << quint64(1000)
                                      << quint64(900) << 0.0;
    QTest::newRow("counters went back") << quint64(1000) << quint64(900) << quint64(500)
                                        << quint64(400) << 0.0;
    QTest::newRow("fully busy") << quint64(100) << quint64(50) << quint64(200) << quint64(50)
                                << 100.0;
}

void tst_Player::cpuUsage()
{
    QFETCH(quint64, prevTotal);
    QFETCH(quint64, prevIdle);
    QFETCH(quint64, total);
    QFETCH(quint64, idle);
    QFETCH(double, usage);
    QCOMPARE(SystemLoad::cpuUsageBetween(prevTotal, prevIdle, total, idle), usage);
}

void tst_Player::memoryUsage_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<double>("usage");
    QTest::newRow("available")
        << QByteArray("MemTotal:       1000 kB\nMemFree:  100 kB\nMemAvailable:   250 kB\n") << 75.0;
    QTest::newRow("old kernel without MemAvailable")
        << QByteArray("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 350 kB\n")
        << 50.0;
    QTest::newRow("no total") << QByteArray("MemFree: 100 kB\n") << -1.0;
    QTest::newRow("empty") << QByteArray() << -1.0;
}

void tst_Player::memoryUsage()
{
    QFETCH(QByteArray, meminfo);
    QFETCH(double, usage);
    QCOMPARE(SystemLoad::memoryUsageFromMeminfo(meminfo), usage);
}

void tst_Player::gpuUsage()
{
    QTemporaryDir drm;
    QCOMPARE(SystemLoad::gpuUsageFromDrm(drm.path()), -1.0);

    // Connector folders and cards without the reading are passed over.
    QDir(drm.path()).mkpath("card0-HDMI-A-1");
    QDir(drm.path()).mkpath("card0/device");
    QDir(drm.path()).mkpath("card10/device");
    QDir(drm.path()).mkpath("card2/device");
    QFile busy(drm.filePath("card2/device/gpu_busy_percent"));
    QVERIFY(busy.open(QIODevice::WriteOnly));
    busy.write("37\n");
    busy.close();
    QFile later(drm.filePath("card10/device/gpu_busy_percent"));
    QVERIFY(later.open(QIODevice::WriteOnly));
    later.write("90\n");
    later.close();
    QCOMPARE(SystemLoad::gpuUsageFromDrm(drm.path()), 37.0);
}

QTEST_MAIN(tst_Player)
#include "tst_player.moc"
