// The application at rest with a deck: the time from its start to its first window on the
// screen, and the memory its whole process tree holds once the start is over and nothing
// happens. Each process is counted by resident size (Rss, which counts a shared library page in
// every process that maps it) and by proportional size (Pss, which divides a shared page among
// the processes that map it); the application's own mappings are then grouped (heap, anonymous,
// each library). The first start only warms the disk cache; the rounds after it are counted.
// Built with the tests, run by hand on an X server:
// tests/run-on-xvfb build/tests/bin/bench_rest [-rounds N] [-rest S] [-app PROGRAM]
#include "deckappfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTextStream>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

using e2e::DeckAppFixture;

namespace {

struct Usage
{
    qint64 rssKb = 0;
    qint64 pssKb = 0;
};

qint64 field(const QByteArray& text, const QByteArray& name)
{
    const qsizetype at = text.indexOf("\n" + name + ":");
    if (at < 0)
        return 0;
    return text.mid(at + name.size() + 2).trimmed().split(' ').value(0).toLongLong();
}

Usage usageOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = "\n" + file.readAll();
    return {field(text, "Rss"), field(text, "Pss")};
}

QList<qint64> processTree(qint64 pid)
{
    QList<qint64> tree{pid};
    for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().simplified().split(' '))
            if (!child.isEmpty())
                tree += processTree(child.toLongLong());
    }
    return tree;
}

QString commandOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().trimmed()) : QString();
}

// The application's resident kilobytes by mapping: [heap], [anon], or the mapped file's name.
QMap<QString, qint64> mappingsOf(qint64 pid)
{
    QMap<QString, qint64> byName;
    QFile file(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return byName;
    QString current;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QByteArray first = line.left(line.indexOf(' '));
        const bool header = first.contains('-') && std::all_of(first.cbegin(), first.cend(), [](char c) {
            return c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        });
        if (header) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            current = parts.size() >= 6 ? QString::fromUtf8(parts.mid(5).join(' ')).section(QLatin1Char('/'), -1)
                                        : QStringLiteral("[anon]");
        } else if (line.startsWith("Rss:")) {
            byName[current] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return byName;
}

// Waits for the first top-level window of the process to be mapped; milliseconds since `since`,
// or -1 when none is mapped within the limit.
qint64 waitForFirstWindow(Display* display, qint64 pid, const QElapsedTimer& since, int limitMs)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const auto ownedByApp = [&](Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool owned = false;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
            && data && count == 1)
            owned = *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid);
        if (data)
            XFree(data);
        return owned;
    };
    while (since.elapsed() < limitMs) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && ownedByApp(event.xmap.window))
                return since.elapsed();
        }
        QThread::usleep(500);
    }
    return -1;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const QString& name, int fallback) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? std::max(1, args.at(at + 1).toInt()) : fallback;
    };
    const int rounds = option(QStringLiteral("-rounds"), 3);
    const int restSeconds = option(QStringLiteral("-rest"), 20);
    const qsizetype appAt = args.indexOf(QStringLiteral("-app"));
    QTextStream out(stdout);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        out << "no X server: run under tests/run-on-xvfb\n";
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    DeckAppFixture fixture;
    e2e::DeckOptions deckOptions;
    deckOptions.ownLogRules = true;
    deckOptions.quiet = true;
    if (!fixture.init() || !fixture.startDeck(deckOptions)) {
        out << "the deck program did not start: " << fixture.errorString() << "\n";
        return 1;
    }
    fixture.writeProfile({DeckAppFixture::keypadPage({{QStringLiteral("0_0"),
                                                       DeckAppFixture::keyAction(QStringLiteral("com.tavelo.tavelodeck.system.hotkey"),
                                                                                 QStringLiteral("Key"))}})});
    if (!fixture.markInstalled())
        out << "no bundle version file beside the application\n";

    e2e::AppOptions appOptions;
    appOptions.platform = QStringLiteral("xcb");
    appOptions.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    appOptions.ownLogRules = true;
    appOptions.quiet = true;
    if (appAt >= 0 && appAt + 1 < args.size())
        appOptions.program = args.at(appAt + 1);

    QList<double> starts, rss, pss;
    for (int round = 0; round <= rounds; ++round) {
        XSync(display, True);  // forget earlier rounds' events
        QElapsedTimer since;
        since.start();
        if (!fixture.startApp(appOptions)) {
            out << "the application did not start: " << fixture.errorString() << "\n";
            return 1;
        }
        const qint64 pid = fixture.app().processId();
        const qint64 shown = waitForFirstWindow(display, pid, since, 60000);
        // At rest: the start is over once the deck has its page; then nothing happens.
        DeckAppFixture::waitFor([&] { return !fixture.deckPage().isEmpty(); }, 30000);
        DeckAppFixture::waitFor([] { return false; }, restSeconds * 1000);
        Usage total;
        QStringList lines;
        for (qint64 process : processTree(pid)) {
            const Usage usage = usageOf(process);
            total.rssKb += usage.rssKb;
            total.pssKb += usage.pssKb;
            lines << QStringLiteral("    %1 Rss %2 MB, Pss %3 MB").arg(commandOf(process), -18).arg(usage.rssKb / 1024.0, 6, 'f', 1).arg(usage.pssKb / 1024.0, 6, 'f', 1);
        }
        out << (round == 0 ? "warm-up" : QStringLiteral("round %1").arg(round)) << ": first window after "
            << shown << " ms; at rest, all processes Rss " << QString::number(total.rssKb / 1024.0, 'f', 1) << " MB, Pss "
            << QString::number(total.pssKb / 1024.0, 'f', 1) << " MB\n" << lines.join(QLatin1Char('\n')) << "\n";
        if (round == rounds) {
            QMap<QString, qint64> mappings = mappingsOf(pid);
            QList<QPair<qint64, QString>> largest;
            for (auto it = mappings.cbegin(); it != mappings.cend(); ++it)
                largest.append({it.value(), it.key()});
            std::sort(largest.begin(), largest.end(), std::greater<>());
            out << "  the application's largest resident mappings:\n";
            for (const auto& [kb, name] : largest.mid(0, 12))
                out << QStringLiteral("    %1 MB  %2\n").arg(kb / 1024.0, 6, 'f', 1).arg(name);
        }
        if (round > 0 && shown >= 0) {
            starts << shown;
            rss << total.rssKb / 1024.0;
            pss << total.pssKb / 1024.0;
        }
        out.flush();
        fixture.stopApp();
    }
    out << "median of " << starts.size() << " rounds: first window " << median(starts) << " ms, Rss "
        << QString::number(median(rss), 'f', 1) << " MB, Pss " << QString::number(median(pss), 'f', 1) << " MB\n";
    fixture.stopAll(false);
    XCloseDisplay(display);
    return 0;
}
