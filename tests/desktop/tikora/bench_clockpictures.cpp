// Benchmark, built with the tests but not run by CTest: the desk clock module as the window builds
// it loads a loopback clock (a child process of this program) that lists 40 pictures of 5 MiB.
// Prints the peak memory, the data file and picture folder sizes and the longest pause of the
// window's event loop, for a first run and for the next start on the same data.
#include "clocksimulator.h"

#include <devicesyncservice.h>
#include <customtreeview.h>
#include <tikora.h>
#include <tikoradatamanagercontroller.h>

#include <QApplication>
#include <QGuiApplication>
#include <QBuffer>
#include <QImage>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int kPictures = 40;
// BENCH_PICTURE_BYTES sets another size.
int pictureBytes()
{
    const int bytes = qEnvironmentVariableIntValue("BENCH_PICTURE_BYTES");
    return bytes > 8 ? bytes : 5 << 20;
}
const QString kSn = QStringLiteral("SN-BENCH");

int peer(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ClockSimulator clock;
    if (!clock.listen(QHostAddress("127.0.0.11"), 0))
        return 1;
    clock.serveDeskClockContent(kSn);
    QJsonArray images;
    QJsonArray order;
    for (int index = 1; index <= kPictures; ++index) {
        images.append(QJsonObject{{"index", index}, {"format", "png"}, {"enable", true}});
        order.append(index);
    }
    clock.setAnswer("GET /getDiyImages", 200,
                    QJsonDocument(QJsonObject{{"images", images}, {"imageOrder", order}, {"enable", true}}).toJson());
    // A picture of the clock's display, padded to the size asked for (readers stop at its end).
    QImage image(52, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    picture.append(QByteArray(std::max<qsizetype>(0, pictureBytes() - picture.size()), '\0'));
    clock.setAnswer("GET /diyFile", 200, picture, "image/png");
    std::printf("%s %d\n", qPrintable(clock.host()), clock.port());
    std::fflush(stdout);
    return app.exec();
}

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

// One start of the module against the clock at host:port; prints its figures.
int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString host = QString::fromLocal8Bit(argv[2]);
    const int port = QByteArray(argv[3]).toInt();
    QElapsedTimer clock;
    clock.start();
    qint64 longestPause = 0;
    qint64 lastTick = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestPause = std::max(longestPause, now - lastTick);
        lastTick = now;
    });
    ticker.start(5);

    Tikora tikora;
    tikora.setLocale("en_US");
    tikora.loadData();
    tikora.defaultSelect();
    QWidget* panel = tikora.getConfigPanel();
    panel->resize(1000, 800);
    panel->show();
    tikora.setDevice(kSn, true);
    TikoraDataManagerController* store = TikoraDataManagerController::instance();
    bool loaded = false;
    QObject::connect(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice, &app,
                     [&](const QString& sn) { loaded = loaded || sn == kSn; });
    QTimer::singleShot(0, &app, [&] { tikora.loadDataFromDevice(kSn, host, port); });
    QElapsedTimer budget;
    budget.start();
    while (!loaded && budget.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 loadMs = clock.elapsed();
    // Every save queued so far is done when one queued after them is.
    bool saved = false;
    QObject::connect(store, &TikoraDataManagerController::dataSaved, &app, [&] { saved = true; });
    store->saveDataToFile(true);
    while (!saved && budget.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    QString dataFile;
    QDirIterator files(QDir::homePath(), {"data.json"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        dataFile = files.next();
    const QString pictures = QFileInfo(dataFile).absolutePath() + "/pictures";
    std::printf("loaded=%s load_ms=%lld total_ms=%lld peak_rss_mib=%.0f longest_pause_ms=%lld data_json_bytes=%lld "
                "pictures_bytes=%lld\n",
                loaded ? "yes" : "no", loadMs, clock.elapsed(), usage.ru_maxrss / 1024.0, longestPause,
                QFileInfo(dataFile).size(), folderBytes(pictures));
    std::fflush(stdout);
    // The window's quit: the store saves and ends in its thread.
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    app.exec();
    delete panel;
    delete tikora.getCustomTreeView();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--peer") == 0)
        return peer(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], "--run") == 0)
        return run(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QProcess clock;
    clock.start(QCoreApplication::applicationFilePath(), {"--peer"});
    if (!clock.waitForReadyRead(10000))
        return 1;
    const QStringList address = QString::fromLatin1(clock.readLine()).trimmed().split(' ');
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.remove("XDG_DATA_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"first run", "next start"}) {
        QProcess module;
        module.setProcessEnvironment(env);
        module.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        module.start(QCoreApplication::applicationFilePath(), {"--run", address.value(0), address.value(1)});
        module.waitForFinished(-1);
        std::printf("%s: %s", name, module.readAllStandardOutput().constData());
    }
    clock.kill();
    clock.waitForFinished();
    return 0;
}
