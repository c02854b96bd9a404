/*
 * Reads processor, memory and graphics load from /proc and /sys, and plays sound files by path.
 * The get functions fetch the text and the SystemLoad functions calculate from it, so the
 * arithmetic can be run on sample data. Processor load compares two readings, so getCpuUsage keeps
 * the previous counters between calls. Playback keeps one player per path in a table guarded by a
 * mutex, and creates, stops and deletes players on the application's thread.
 */
#include "player.h"

#include "platformlog.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMediaPlayer>
#include <QMutex>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

namespace {
const char kDrmRoot[] = "/sys/class/drm";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Lists the graphics cards in numeric order, so card2 comes before card10. Names with a hyphen,
// such as card0-HDMI-A-1, are a card's connectors and are removed.
QStringList drmCards(const QString &drmRoot)
{
    QStringList cards = QDir(drmRoot).entryList({QStringLiteral("card*")},
                                                QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [](const QString &name) { return name.contains(QLatin1Char('-')); }),
                cards.end());
    std::sort(cards.begin(), cards.end(), [](const QString &a, const QString &b) {
        return a.mid(4).toInt() < b.mid(4).toInt();
    });
    return cards;
}

struct AudioPlayers
{
    QMutex mutex;
    QHash<QString, QMediaPlayer *> players;
};

AudioPlayers &getAudioPlayers()
{
    static AudioPlayers players;
    return players;
}

// Players live on the application's thread, which runs their event handling.
template <typename Work>
void onApplicationThread(Work work)
{
    // Without an application object the work is dropped. On the application's own thread it runs
    // directly, because a blocking queued call would deadlock there; from other threads the caller
    // waits until the work is done.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        work();
    else
        QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}
} // namespace

namespace SystemLoad {

bool parseCpuTicks(const QByteArray &procStat, quint64 &totalTicks, quint64 &idleTicks)
{
    for (const QByteArray &line : procStat.split('\n')) {
        // simplified() collapses the double space after "cpu", which would otherwise produce an
        // empty field. The exact comparison skips the per-core lines such as "cpu0".
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty() || fields.first() != "cpu")
            continue;
        if (fields.size() < 5)
            return false;
        // user nice system idle iowait irq softirq steal; guest time is already in user.
        quint64 values[8] = {};
        // At least the first four counters must be present; later ones missing from the line count
        // as 0. For 100 0 50 800 50 0 0 0 the total is 1000 and idle is 800 + 50 = 850.
        for (int i = 0; i < 8 && i + 1 < fields.size(); ++i) {
            bool ok = false;
            values[i] = fields.at(i + 1).toULongLong(&ok);
            if (!ok)
                return false;
        }
        totalTicks = 0;
        for (quint64 value : values)
            totalTicks += value;
        idleTicks = values[3] + values[4];
        return true;
    }
    return false;
}

double cpuUsageBetween(quint64 prevTotal, quint64 prevIdle, quint64 total, quint64 idle)
{
    // These checks also keep the unsigned subtractions below from wrapping around when a counter
    // has gone backwards.
    if (prevTotal == 0 || total <= prevTotal || idle < prevIdle)
        return 0;
    const double elapsed = double(total - prevTotal);
    // From total 1000 and idle 800 to total 1200 and idle 900, 100 of 200 ticks were idle, so the
    // result is 50.
    const double idleShare = double(idle - prevIdle) / elapsed;
    return std::clamp((1.0 - idleShare) * 100.0, 0.0, 100.0);
}

double memoryUsageFromMeminfo(const QByteArray &meminfo)
{
    QHash<QByteArray, quint64> values;
    for (const QByteArray &line : meminfo.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // Keeps the number and drops the unit after it; lines whose value is not a number are
        // ignored.
        const QList<QByteArray> rest = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const quint64 value = rest.value(0).toULongLong(&ok);
        if (ok)
            values.insert(line.left(colon), value);
    }
    const quint64 total = values.value("MemTotal");
    if (total == 0)
        return -1;
    quint64 available = 0;
    // MemAvailable is the kernel's own estimate; without it, free memory plus buffers and cache
    // stands in.
    if (values.contains("MemAvailable")) {
        available = values.value("MemAvailable");
    } else {
        available = values.value("MemFree") + values.value("Buffers") + values.value("Cached");
    }
    // Capping at the total keeps the unsigned subtraction from wrapping. With a total of 16000000
    // and 4000000 available the result is 75.
    available = std::min(available, total);
    return double(total - available) / double(total) * 100.0;
}

double gpuUsageFromDrm(const QString &drmRoot)
{
    for (const QString &card : drmCards(drmRoot)) {
        const QByteArray text =
            readFile(drmRoot + QLatin1Char('/') + card + QStringLiteral("/device/gpu_busy_percent"))
                .trimmed();
        // A card without this file, or with an empty one, is passed over. The first card with any
        // text decides the result, and text that is no number gives 0, not -1.
        if (text.isEmpty())
            continue;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok)
            return value;
        qCDebug(lcPlatform) << "Failed to get Device Utilization % from PerformanceStatistics property";
        return 0;
    }
    qCDebug(lcPlatform) << "Failed to find GPU service";
    return -1;
}

} // namespace SystemLoad

double getCpuUsage()
{
    static quint64 prevTotalTicks = 0;
    static quint64 prevIdleTicks = 0;
    quint64 total = 0, idle = 0;
    if (!SystemLoad::parseCpuTicks(readFile(QStringLiteral("/proc/stat")), total, idle)) {
        qCWarning(lcPlatform) << "Error with host_statistics: cannot read /proc/stat";
        return -1;
    }
    // The first successful call has no earlier reading and returns 0; later calls give the average
    // load since the previous successful call. A failed read leaves the stored counters as they
    // were.
    const double usage = SystemLoad::cpuUsageBetween(prevTotalTicks, prevIdleTicks, total, idle);
    prevTotalTicks = total;
    prevIdleTicks = idle;
    return usage;
}

double getMemoryUsage()
{
    const double usage =
        SystemLoad::memoryUsageFromMeminfo(readFile(QStringLiteral("/proc/meminfo")));
    if (usage < 0)
        qCWarning(lcPlatform) << "Error with host_statistics64: cannot read /proc/meminfo";
    return usage;
}

double getGpuUsage()
{
    return SystemLoad::gpuUsageFromDrm(QString::fromLatin1(kDrmRoot));
}

std::string getCpuType()
{
    const QString architecture = QSysInfo::currentCpuArchitecture();
    if (architecture == QLatin1String("arm64"))
        return "IOGPU";
    if (architecture == QLatin1String("x86_64"))
        return "IOAccelerator";
    return "";
}

void CheckScreenState()
{
    qCDebug(lcPlatform) << "CheckScreenState: ";
}

void printGpuProperties(unsigned int entry)
{
    const QString folder = QStringLiteral("%1/card%2/device").arg(QLatin1String(kDrmRoot)).arg(entry);
    const QByteArray uevent = readFile(folder + QStringLiteral("/uevent"));
    if (uevent.isEmpty()) {
        qCDebug(lcPlatform) << "Failed to create CFProperties:" << entry;
        return;
    }
    // Each line has the form key=value and is split at the first equals sign, so a value may
    // contain further ones. Lines without a key are skipped.
    for (const QByteArray &line : uevent.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            qCDebug(lcPlatform).noquote() << QStringLiteral("Key: %1, Value: %2")
                                                 .arg(QString::fromUtf8(line.left(equals)),
                                                      QString::fromUtf8(line.mid(equals + 1)));
    }
}

void playAudioFile(const char *path)
{
    const QString file = QString::fromUtf8(path ? path : "");
    qCDebug(lcPlatform) << "playAudioFile: " << file;
    // Playing a path again restarts it: the running player is removed first. A null path is
    // treated as an empty one.
    stopAudioFile(path);
    onApplicationThread([file]() {
        auto *player = new QMediaPlayer;
        // The output is a child of the player, so deleting the player deletes it too.
        auto *output = new QAudioOutput(player);
        player->setAudioOutput(output);
        player->setSource(QUrl::fromLocalFile(file));
        player->play();
        AudioPlayers &players = getAudioPlayers();
        QMutexLocker lock(&players.mutex);
        // Another thread may have started the same path after the stop above; its player is
        // discarded here so that the table does not lose track of it.
        if (QMediaPlayer *previous = players.players.value(file))
            previous->deleteLater();
        players.players.insert(file, player);
    });
}

void stopAudioFile(const char *path)
{
    const QString file = QString::fromUtf8(path ? path : "");
    qCDebug(lcPlatform) << "stopAudioFile: " << file;
    onApplicationThread([file]() {
        QMediaPlayer *player = nullptr;
        {
            AudioPlayers &players = getAudioPlayers();
            QMutexLocker lock(&players.mutex);
            // Taking the entry out under the lock leaves this call as the one that stops and
            // deletes the player; the lock is released before the player is touched. A path that
            // is not playing gives null and nothing happens.
            player = players.players.take(file);
        }
        if (player) {
            player->stop();
            player->setPosition(0);
            player->deleteLater();
        }
    });
}
