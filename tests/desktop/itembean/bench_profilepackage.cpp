// Time to build the page package of a full Q310 page, beside `zip -q -1` of the same files in
// the same run. Built with the tests, run by hand: bench_profilepackage [-iterations N].
#include "itembeanprofilemanager.h"
#include "profilepackagebuilder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRadialGradient>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// An icon-like picture (about 20 KB as PNG): a gradient, a shape and a label.
QImage icon(int seed)
{
    // Nothing here is random, so a seed gives the same drawing on each run and the iterations work
    // on the same input.
    QImage image(196, 196, QImage::Format_ARGB32);
    QRadialGradient gradient(98, 98, 120);
    // The hue moves 37 degrees per seed and wraps at 360. Seed 13 gives 481 % 360 = 121 at the
    // centre and 601 % 360 = 241 at the rim, so neighbouring icons differ in content.
    gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 200, 240));
    gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 255, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 255, 255, 160));
    painter.drawEllipse(QPointF(98, 90), 50 + seed % 20, 40);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignBottom | Qt::AlignHCenter, QStringLiteral("Key %1").arg(seed));
    // Painting ends before the image is handed back, so no painter is still active on it.
    painter.end();
    return image;
}

// Takes the list by value, so sorting leaves the caller's order alone. The list must not be empty.
// An even count yields the upper middle value: for 40 values that is index 20, the 21st smallest.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
}

// Qt Test runs initTestCase first and the other slots in declaration order. They share the
// snapshot and the unpacked folder prepared there and leave both in place, so each slot can also
// be run alone.
class bench_ProfilePackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildPackage();
    void zipSameFiles();
    void ratio();

private:
    double runBuild();
    double runZip();

    QTemporaryDir m_dir;
    QString m_pageFolder;
    QString m_zipFolder;  // the files of one package, as zip is given them
    // Taken once and reused by each build, so the cost of making the snapshot stays out of the
    // timings.
    ProfilePackageSnapshot m_snapshot;
};

void bench_ProfilePackage::initTestCase()
{
    // Switched on before the manager is first used, so that standard paths already resolve to the
    // test locations.
    QStandardPaths::setTestModeEnabled(true);
    // If zip is missing, initTestCase fails and Qt Test runs none of the benchmarks.
    QVERIFY(!QStandardPaths::findExecutable("zip").isEmpty());
    m_pageFolder = m_dir.filePath("page/Images");
    QVERIFY(QDir().mkpath(m_pageFolder));

    QList<QSharedPointer<ItemBeanProfile>> keys;
    qint64 iconBytes = 0;
    // Positions 0 to 12 are the keys; 13 ("3_2") is the wide status key.
    for (int position = 0; position < 14; ++position) {
        const QString file = m_pageFolder + QStringLiteral("/icon%1.png").arg(position);
        QVERIFY(icon(position).save(file, "PNG"));
        iconBytes += QFileInfo(file).size();
        QSharedPointer<ItemBeanProfile> key(new ItemBeanProfile());
        key->m_deviceSn = QStringLiteral("SN1");
        key->m_profile = QStringLiteral("Default");
        key->m_pageUuid = QStringLiteral("page");
        key->m_beanType = QStringLiteral("Keypad");
        // Five keys per row: position 7 lands on column 2, row 1, and position 13 on column 3, row
        // 2.
        key->m_column = position % 5;
        key->m_row = position / 5;
        key->m_actionUuid = position == 13 ? QStringLiteral("com.tavelo.tavelodeck.smallwindow.window")
                                           : QStringLiteral("com.test.plug.key");
        key->m_title = QStringLiteral("Key %1").arg(position);
        key->m_viewParam = QJsonArray{QJsonObject{{"Icon", file}, {"Text", key->m_title}}};
        keys << key;
    }
    m_snapshot = ItemBeanProfileManager::instance()->createPackageSnapshot(QStringLiteral("SN1"), keys, {});
    m_snapshot.tempRoot = m_dir.filePath("TempData");
    // Guards the comparison: with fewer icons in the snapshot, the build would be timed on a
    // smaller page than intended.
    QCOMPARE(m_snapshot.icons.size(), 14);

    // The same files, laid out as in the package, for zip.
    const ProfilePackageBuildResult once = ProfilePackageBuilder::build(m_snapshot);
    QVERIFY2(once.success, qPrintable(once.error));
    m_zipFolder = m_dir.filePath("zipinput");
    QVERIFY(QDir().mkpath(m_zipFolder + "/Images"));
    QProcess unzip;
    unzip.start("unzip", {"-q", once.archivePath, "-d", m_zipFolder});
    // The exit code is only looked at once the process has finished within 60 seconds.
    QVERIFY(unzip.waitForFinished(60000) && unzip.exitCode() == 0);
    qInfo("page: 14 PNG icons, %lld bytes; package %lld bytes", iconBytes, QFileInfo(once.archivePath).size());
    QFile::remove(once.archivePath);
}

// Returns the milliseconds of one build. The clock is read before the result is checked and the
// archive removed, so neither counts. A failure ends the program through qFatal, because QVERIFY
// returns without a value and cannot be used in a function returning double.
double bench_ProfilePackage::runBuild()
{
    QElapsedTimer timer;
    timer.start();
    const ProfilePackageBuildResult result = ProfilePackageBuilder::build(m_snapshot);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!result.success)
        qFatal("build failed: %s", qPrintable(result.error));
    QFile::remove(result.archivePath);
    return ms;
}

// Timed like runBuild, but the figure includes starting the zip process and waiting for it.
double bench_ProfilePackage::runZip()
{
    const QString archive = m_dir.filePath("zip-out.zip");
    QElapsedTimer timer;
    timer.start();
    QProcess zip;
    // The names given to zip are relative to this folder, so the entries carry no temporary path.
    zip.setWorkingDirectory(m_zipFolder);
    zip.start("zip", {"-q", "-1", "-r", archive, "manifest.json", "Images"});
    zip.waitForFinished(60000);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (zip.exitCode() != 0)
        qFatal("zip failed");
    // zip updates an archive that already exists, so leaving this one behind would make the next
    // run do different work.
    QFile::remove(archive);
    return ms;
}

void bench_ProfilePackage::buildPackage()
{
    // The macro times the whole body, so its figure also includes removing the archive. The value
    // returned by runBuild is not used here.
    QBENCHMARK {
        runBuild();
    }
}

void bench_ProfilePackage::zipSameFiles()
{
    QBENCHMARK {
        runZip();
    }
}

void bench_ProfilePackage::ratio()
{
    QList<double> build;
    QList<double> zip;
    // The two are run in turn, so a slow spell of the machine falls on both series and not on one
    // alone.
    for (int i = 0; i < 40; ++i) {
        build << runBuild();
        zip << runZip();
    }
    const double b = median(build);
    const double z = median(zip);
    // A ratio below 1 means the package build is faster: 30 ms against 60 ms prints 0.50.
    qInfo("median of 40: package build %.2f ms, zip -q -1 %.2f ms, ratio %.2f", b, z, b / z);
}

int main(int argc, char** argv)
{
    // Draws icons but shows nothing: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plug-in is chosen during this construction, so the variable has to be set
    // before it. A value already set by the caller is kept.
    QApplication app(argc, argv);
    bench_ProfilePackage bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_profilepackage.moc"
