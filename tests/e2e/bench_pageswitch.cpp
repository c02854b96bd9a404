// A page switch end to end, with the real application and the real deck program on the tapped
// simulated link: from a deck key report bound to "page.next" (or "page.prev" on the way back)
// entering the application until the new page's package has fully passed the link to the deck
// program. Each page has 15 keys with 196x196 PNG icons. Beside it, in the same run, the same
// package's report stream sent bare over the same link. With -idle S, the application's and the
// deck program's processor time and each thread's wake-ups and time on a processor over S
// seconds of quiet are measured first; with -tray the application starts as at log-in, its
// window in the tray. Built with the tests, run by hand:
// bench_pageswitch [-rounds N] [-idle S] [-tray] [-app PROGRAM].
#include "deckappfixture.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QProcess>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUuid>

#include <algorithm>

#include <unistd.h>

using namespace decktap;
using e2e::DeckAppFixture;

namespace {
constexpr int kKeys = 15;
constexpr uint8_t kSwitchKey = 1; // "1_0" on both pages

QByteArray iconPng(int seed)
{
    QImage image(196, 196, QImage::Format_ARGB32);
    QRadialGradient gradient(98, 98, 120);
    gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 200, 240));
    gradient.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 255, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 255, 255, 160));
    painter.drawEllipse(QPointF(98, 90), 50 + seed % 20, 40);
    painter.drawText(image.rect(), Qt::AlignBottom | Qt::AlignHCenter, QStringLiteral("Key %1").arg(seed));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(std::min(qsizetype(values.size() - 1), qsizetype(p * values.size())));
}

// A page of 15 keys, each with its own icon; "1_0" switches to the other page.
QJsonObject page(const QString& folder, const QString& switchAction, int seed)
{
    QJsonObject actions;
    for (int key = 0; key < kKeys; ++key) {
        const QString position = QStringLiteral("%1_%2").arg(key % 5).arg(key / 5);
        const QString icon = folder + QStringLiteral("/Images/key%1.png").arg(key);
        DeckAppFixture::writeFile(icon, iconPng(seed + key));
        const bool switching = position == QLatin1String("1_0");
        actions.insert(position,
                       QJsonObject{{QStringLiteral("Action"),
                                    switching ? switchAction : QStringLiteral("com.tavelo.tavelodeck.system.open")},
                                   {QStringLiteral("ActionID"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                   {QStringLiteral("Name"), position},
                                   {QStringLiteral("ActionParam"),
                                    switching ? QJsonObject() : QJsonObject{{QStringLiteral("Path"), QStringLiteral("/bin/true")}}},
                                   {QStringLiteral("ViewParam"),
                                    QJsonArray{QJsonObject{{QStringLiteral("Icon"), icon}, {QStringLiteral("Text"), QString()}}}}});
    }
    return DeckAppFixture::keypadPage(actions);
}

// utime + stime of a process or thread, in clock ticks, from its stat file.
qint64 cpuTicks(const QString& statPath)
{
    QFile file(statPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The name in parentheses may hold blanks; the fields after it are counted from field 3.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

struct ThreadSample
{
    QString name;
    qint64 switches = 0; // voluntary and involuntary context switches
    qint64 ticks = 0;
    qint64 runNs = -1; // time on a processor, from the scheduler's own count
};

// A thread's time on a processor in nanoseconds (the first field of its schedstat), or -1.
qint64 runNanoseconds(const QString& schedstatPath)
{
    QFile file(schedstatPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 ns = file.readAll().split(' ').value(0).toLongLong(&ok);
    return ok ? ns : -1;
}

QMap<QString, ThreadSample> threadSamples(qint64 pid)
{
    QMap<QString, ThreadSample> samples;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadSample sample;
        QFile status(tasks + QLatin1Char('/') + tid + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& row : status.readAll().split('\n')) {
            if (row.startsWith("Name:"))
                sample.name = QString::fromUtf8(row.mid(5).trimmed());
            else if (row.startsWith("voluntary_ctxt_switches:") || row.startsWith("nonvoluntary_ctxt_switches:"))
                sample.switches += row.mid(row.indexOf(':') + 1).trimmed().toLongLong();
        }
        sample.ticks = cpuTicks(tasks + QLatin1Char('/') + tid + QStringLiteral("/stat"));
        sample.runNs = runNanoseconds(tasks + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
        samples.insert(tid, sample);
    }
    return samples;
}

// The share of one core each process used over `seconds` of quiet, and the threads that woke.
void measureIdle(QTextStream& out, const QList<std::pair<const char*, qint64>>& processes, int seconds)
{
    QList<qint64> ticksBefore;
    QList<QMap<QString, ThreadSample>> before;
    for (const auto& process : processes) {
        ticksBefore << cpuTicks(QStringLiteral("/proc/%1/stat").arg(process.second));
        before << threadSamples(process.second);
    }
    QElapsedTimer clock;
    clock.start();
    QThread::sleep(static_cast<unsigned long>(seconds));
    const double elapsed = clock.elapsed() / 1000.0;
    const double hz = double(::sysconf(_SC_CLK_TCK));
    for (qsizetype i = 0; i < processes.size(); ++i) {
        const qint64 ticks = cpuTicks(QStringLiteral("/proc/%1/stat").arg(processes.at(i).second)) - ticksBefore.at(i);
        const QMap<QString, ThreadSample> after = threadSamples(processes.at(i).second);
        // The ticks count whole 1/CLK_TCK steps; the scheduler's own counts, summed over the
        // threads that lived through the interval, resolve a quiet process's share.
        qint64 runNs = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const ThreadSample was = before.at(i).value(it.key());
            if (was.runNs >= 0 && it->runNs >= 0)
                runNs += it->runNs - was.runNs;
        }
        out << QStringLiteral("%1 idle %2 % of a core over %3 s (%4 % by the scheduler's counts)\n")
                   .arg(QLatin1String(processes.at(i).first), -40)
                   .arg(100.0 * double(ticks) / hz / elapsed, 0, 'f', 3)
                   .arg(elapsed, 0, 'f', 1)
                   .arg(100.0 * double(runNs) / 1e9 / elapsed, 0, 'f', 3);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const ThreadSample was = before.at(i).value(it.key());
            const qint64 woke = it->switches - was.switches;
            if (woke <= 0)
                continue;
            out << QStringLiteral("    thread %1 %2 %3 wake-ups/s, %4 ticks, %5 ms\n")
                       .arg(it.key(), 7)
                       .arg(it->name, -16)
                       .arg(double(woke) / elapsed, 6, 'f', 2)
                       .arg(it->ticks - was.ticks)
                       .arg(was.runNs >= 0 && it->runNs >= 0 ? double(it->runNs - was.runNs) / 1e6 : -1.0, 0, 'f', 2);
        }
    }
    out.flush();
}

QString line(const char* what, const QList<double>& ns)
{
    return QStringLiteral("%1 median %2 ms, p90 %3 ms, p99 %4 ms\n")
        .arg(QLatin1String(what), -40)
        .arg(percentile(ns, 0.5) / 1e6, 0, 'f', 3)
        .arg(percentile(ns, 0.9) / 1e6, 0, 'f', 3)
        .arg(percentile(ns, 0.99) / 1e6, 0, 'f', 3);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int rounds = 100;
    int idleSeconds = 0;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("-rounds"));
    if (at >= 0 && at + 1 < args.size())
        rounds = std::max(10, args.at(at + 1).toInt());
    const qsizetype idleAt = args.indexOf(QStringLiteral("-idle"));
    if (idleAt >= 0 && idleAt + 1 < args.size())
        idleSeconds = std::max(1, args.at(idleAt + 1).toInt());
    QTextStream out(stdout);

    DeckAppFixture fixture;
    e2e::DeckOptions deckOptions;
    deckOptions.ownLogRules = true;
    deckOptions.quiet = true;
    if (!fixture.init() || !fixture.startDeck(deckOptions)) {
        out << "the deck program did not start: " << fixture.errorString() << "\n";
        return 1;
    }
    LinkTap& tap = fixture.tap();
    tap.keepStreamsOf(1);

    // The pages' icons lie in their own folders, so the page ids are chosen first.
    QStringList ids{QUuid::createUuid().toString(QUuid::WithoutBraces), QUuid::createUuid().toString(QUuid::WithoutBraces)};
    const QString profile = fixture.newProfileFolder();
    const QJsonObject first = page(DeckAppFixture::pageFolder(profile, ids.at(0)), QStringLiteral("com.tavelo.tavelodeck.page.next"), 0);
    const QJsonObject second = page(DeckAppFixture::pageFolder(profile, ids.at(1)), QStringLiteral("com.tavelo.tavelodeck.page.prev"), 20);
    fixture.writeProfile({first, second}, QStringLiteral("Default Profile"), e2e::kDeckSerial, &ids, profile);

    if (!fixture.markInstalled())
        qWarning() << "no bundle version file beside the application";

    // The application as a user starts it: its own log settings.
    e2e::AppOptions appOptions;
    appOptions.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    if (args.contains(QStringLiteral("-tray")))
        appOptions.arguments << QStringLiteral("--autorun");
    // Another build of the application (a copy kept beside the built one), for before and after.
    const qsizetype appAt = args.indexOf(QStringLiteral("-app"));
    if (appAt >= 0 && appAt + 1 < args.size())
        appOptions.program = args.at(appAt + 1);
    appOptions.ownLogRules = true;
    appOptions.quiet = true;
    fixture.startApp(appOptions);

    const auto stop = [&] { fixture.stopAll(false); };
    // The first page reaches the deck once the application has found it.
    QElapsedTimer wait;
    wait.start();
    while (tap.toDeck(1).isEmpty() && wait.elapsed() < 60000)
        QThread::msleep(50);
    if (tap.toDeck(1).isEmpty()) {
        out << "no page reached the deck\n";
        stop();
        return 1;
    }
    // Start-up traffic is over once the link to the deck has been quiet for half a second.
    wait.restart();
    for (qsizetype seen = -1; wait.elapsed() < 60000;) {
        const qsizetype now = tap.toDeck(1).size();
        if (now == seen)
            break;
        seen = now;
        QThread::msleep(500);
    }

    if (idleSeconds > 0) {
        // Timers of the start-up (settings window, plug-in starts, first checks) have run by then.
        QThread::sleep(10);
        measureIdle(out, {{"application:", fixture.app().processId()}, {"deck program:", fixture.deck().processId()}},
                    idleSeconds);
    }

    QList<double> road;
    QList<double> share;
    int missed = 0;
    for (int r = 0; r < rounds + 5; ++r) {
        const qsizetype before = tap.toDeck(1).size();
        tap.sendToHost(deckKeyReport(kSwitchKey, 1));
        tap.sendToHost(deckKeyReport(kSwitchKey, 0));
        wait.restart();
        QList<LinkFrame> pages;
        while (wait.elapsed() < 10000) {
            pages = tap.toDeck(1);
            if (pages.size() > before && pages.last().doneNs > 0)
                break;
            QThread::usleep(200);
        }
        if (pages.size() <= before || pages.last().doneNs == 0) {
            ++missed;
            continue;
        }
        const QList<qint64> injected = tap.injectedNs();
        const qint64 pressNs = injected.at(injected.size() - 2);
        if (r >= 5) {
            road << double(pages.at(before).doneNs - pressNs);
            // The application's own part: until the package's first report leaves it.
            share << double(pages.at(before).atNs - pressNs);
        }
        QThread::msleep(300); // the deck unpacks and draws before the next switch
    }

    const QByteArray stream = tap.keptStream();
    for (int r = 0; r < rounds + 5; ++r) {
        tap.sendToDeck(stream);
        QThread::msleep(300);
    }
    QList<double> bare;
    const QList<qint64> sends = tap.bareSendNs();
    for (qsizetype i = 5; i < sends.size(); ++i)
        bare << double(sends.at(i));
    stop();

    out << "page: " << kKeys << " keys with 196x196 PNG icons, package stream " << stream.size() << " bytes; rounds "
        << rounds << " (" << missed << " without a page)\n";
    out << line("key report to page passed to the deck:", road);
    out << line("key report to the package's first report:", share);
    out << line("same stream sent bare over the link:", bare);
    out << QStringLiteral("ratio (median): %1x\n").arg(percentile(road, 0.5) / percentile(bare, 0.5), 0, 'f', 1);
    return missed > rounds / 10 ? 1 : 0;
}
