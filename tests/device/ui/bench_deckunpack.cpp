// A host page of 15 keys with 196x196 PNG icons reaching the deck program over the simulated link,
// again and again: from the package's last report received to the page's files written (the first
// key update the window gets, which follows the unpack and the manifest) and to the page drawn.
// Beside it, in the same run, the same archive unpacked by the zip library alone and by the deck's
// checked unpack alone. The deck runs as its program does: window, service, worker thread, socket
// link and log file; the host side is a thread of this program. Built with the tests, run by
// hand: bench_deckunpack [-rounds N].
#include "../link/iconpage.h"
#include "../link/testhost.h"
#include "board.h"
#include "decklog.h"
#include "hostevent.h"
#include "mainwindow.h"
#include "process_file.h"
#include "service.h"
#include "ui_resources.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <unzip.h>

namespace {

constexpr uint8_t kPage = 1, kGetBase = 3;
constexpr int kTiles = 14; // a host page updates every tile, whatever the manifest lists

QElapsedTimer g_clock;

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(std::min(int(values.size() - 1), int(p * values.size())));
}

QString line(const char *what, const QList<double> &ns)
{
    return QStringLiteral("%1 median %2 ms, p99 %3 ms\n")
        .arg(QLatin1String(what), -34)
        .arg(percentile(ns, 0.5) / 1e6, 0, 'f', 2)
        .arg(percentile(ns, 0.99) / 1e6, 0, 'f', 2);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// Every entry read out of the archive and written to its file, with no checks at all.
bool unpackWithLibrary(const QString &zip, const QString &folder)
{
    unzFile archive = unzOpen64(QFile::encodeName(zip).constData());
    if (!archive)
        return false;
    static char buffer[64 * 1024];
    bool ok = unzGoToFirstFile(archive) == UNZ_OK;
    while (ok) {
        char name[512];
        unz_file_info64 info;
        ok = unzGetCurrentFileInfo64(archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK
            && unzOpenCurrentFile(archive) == UNZ_OK;
        if (!ok)
            break;
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        int read = 0;
        while (ok && (read = unzReadCurrentFile(archive, buffer, sizeof(buffer))) > 0)
            ok = out.write(buffer, read) == read;
        ok = ok && read == 0 && unzCloseCurrentFile(archive) == UNZ_OK;
        if (!ok)
            break;
        const int next = unzGoToNextFile(archive);
        if (next == UNZ_END_OF_LIST_OF_FILE)
            break;
        ok = next == UNZ_OK;
    }
    unzClose(archive);
    return ok;
}

// What the deck's window has done with the current round, read by the host thread.
struct Round
{
    std::atomic<int> tiles{0};
    std::atomic<qint64> keysAt{0};
    std::atomic<qint64> drawnAt{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool drawn = false;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int rounds = 200;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-rounds") == 0)
            rounds = std::max(10, QByteArray(argv[i + 1]).toInt());
    }

    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("info/cmdline")), "console=ttyS0 androidboot.serialno=ABC123 rootwait\n");
    writeFile(root.filePath(QStringLiteral("sys/class/backlight/backlight/max_brightness")), "255\n");
    writeFile(root.filePath(QStringLiteral("sys/class/backlight/backlight/brightness")), "0");
    Board::setRoot(root.path());
    const QString socketPath = root.filePath(QStringLiteral("ABC123.sock"));
    Board::setLinkPath(socketPath);
    DeckLog::init(); // the deck logs to its file as on the board

    QApplication app(argc, argv);
    deckUiInitResources();
    qRegisterMetaType<HostEvent>("HostEvent");
    MainWindow window;
    window.initialization();
    window.show();
    Service service;
    QObject::connect(&service, &Service::hostEvent, &window, &MainWindow::slotHostEvent);
    QObject::connect(&window, &MainWindow::sendCommandMessage, &service, [&service](int command, int id, const QString &text) {
        service.slotSendCommandMessage(uint8_t(command), uint8_t(id), text);
    });

    const QByteArray package = iconpage::package();
    const QByteArray stream = TestHost::frameStream(kPage, package);
    Round round;
    // Connected after the window: runs once the window has taken the same event.
    QObject::connect(&service, &Service::hostEvent, &window, [&](const HostEvent &event) {
        if (event.type() != HostEvent::KeyUpdate)
            return;
        const int seen = ++round.tiles;
        if (seen == 1)
            round.keysAt = g_clock.nsecsElapsed();
        if (seen == kTiles) {
            window.repaint();
            round.drawnAt = g_clock.nsecsElapsed();
            std::lock_guard<std::mutex> lock(round.mutex);
            round.drawn = true;
            round.wake.notify_one();
        }
    });

    QList<double> toFiles, toDrawn;
    int uncounted = 0;
    QString failure;
    g_clock.start();
    std::thread host([&] {
        TestHost link;
        if (!link.connectTo(socketPath) || !link.sendFrame(kGetBase, {}) || !link.waitFor(3, kGetBase)) {
            failure = QStringLiteral("the deck did not answer on %1").arg(socketPath);
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
            return;
        }
        const int fd = link.descriptor();
        // What the deck does on a new host (its built-in page, the first wake-up) is over first.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        for (int r = 0; r < rounds + 10 && failure.isEmpty(); ++r) {
            link.drain(0);
            round.tiles = 0;
            {
                std::lock_guard<std::mutex> lock(round.mutex);
                round.drawn = false;
            }
            // All reports but the last, then wait until the deck has read them: the clock starts
            // as the last one leaves, which the deck receives at once.
            if (!link.sendReports(stream.left(stream.size() - 1024))) {
                failure = QStringLiteral("link closed");
                break;
            }
            int queued = 1;
            while (::ioctl(fd, SIOCOUTQ, &queued) == 0 && queued > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            const qint64 start = g_clock.nsecsElapsed();
            link.sendReports(stream.right(1024));
            // Waits without taking a core from the deck; the clock stopped when the page was drawn.
            std::unique_lock<std::mutex> lock(round.mutex);
            if (!round.wake.wait_for(lock, std::chrono::seconds(10), [&round] { return round.drawn; })) {
                failure = QStringLiteral("round %1: the page was not drawn (%2 tiles)").arg(r).arg(round.tiles.load());
                break;
            }
            lock.unlock();
            // The deck settles before the next round; a round whose page brought other key
            // updates than its own tiles is not counted.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (round.tiles != kTiles) {
                ++uncounted;
                continue;
            }
            if (r >= 10) { // warm-up rounds are not counted
                toFiles.append(double(round.keysAt - start));
                toDrawn.append(double(round.drawnAt - start));
            }
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    host.join();

    QTextStream out(stdout);
    if (!failure.isEmpty()) {
        out << failure << "\n";
        return 1;
    }

    // The same archive, unpacked by the library alone and by the deck's checked unpack alone.
    const QString zip = root.filePath(QStringLiteral("bench/page.zip"));
    writeFile(zip, package);
    QList<double> library, checked;
    for (int r = 0; r < rounds + 10; ++r) {
        const QString folder = root.filePath(QStringLiteral("bench/library%1").arg(r % 2));
        QDir(folder).removeRecursively();
        qint64 start = g_clock.nsecsElapsed();
        if (!unpackWithLibrary(zip, folder)) {
            out << "the library did not unpack the page\n";
            return 1;
        }
        const qint64 libraryNs = g_clock.nsecsElapsed() - start;
        const QString target = root.filePath(QStringLiteral("bench/checked"));
        QDir().mkpath(target);
        start = g_clock.nsecsElapsed();
        if (!ProcessFile::decompressionZipFile(zip, target)) {
            out << "the deck's unpack refused the page\n";
            return 1;
        }
        if (r >= 10) {
            library.append(double(libraryNs));
            checked.append(double(g_clock.nsecsElapsed() - start));
        }
    }

    out << "page: " << iconpage::kKeys << " icons of " << iconpage::kIconSize << "x" << iconpage::kIconSize
        << ", package " << package.size() << " bytes, " << stream.size() / 1024 << " reports; rounds " << rounds
        << " (" << uncounted << " not counted)\n";
    out << line("deck: last report to files written", toFiles);
    out << line("deck: last report to page drawn", toDrawn);
    out << line("deck's checked unpack alone", checked);
    out << line("zip library alone", library);
    out << QStringLiteral("ratio (median): files written / library %1x, page drawn / library %2x\n")
               .arg(percentile(toFiles, 0.5) / percentile(library, 0.5), 0, 'f', 1)
               .arg(percentile(toDrawn, 0.5) / percentile(library, 0.5), 0, 'f', 1);
    DeckLog::shutdown();
    return 0;
}
