#include <applog.h>
#include <logredaction.h>

#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <time.h>

namespace {

double threadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// A line of the key road without anything to mask, and one that holds a token.
const QString kPlainLine = QStringLiteral(
    R"(PluginJsManager::keyEvent com.tavelo.e2e.relay {"actionid":"62b42d29-593b-47ea-bc63-afc6b04dc0ba","cmd":"keydown","key":"0_0","state":0})");
const QString kSecretLine = QStringLiteral(
    R"(login answer {"user":"ann","token":"tok-6d2a91","expires_in":3600} from https://h.example/api in 12 ms)");

// The caller's processor time per call, the least of a few rounds: a busy machine only adds.
double usPerCall(const std::function<void()> &call)
{
    constexpr int kCalls = 20000;
    double best = -1;
    for (int round = 0; round < 5; ++round) {
        const double before = threadCpuUs();
        for (int i = 0; i < kCalls; ++i)
            call();
        const double us = (threadCpuUs() - before) / kCalls;
        if (best < 0 || us < best)
            best = us;
    }
    return best;
}

} // namespace

// What a log line costs the thread that writes it through the application's log: Qt's message
// handler masks it (the cheap test, then the scanner for a line that holds a secret's marker),
// makes the record and hands it to the day's file and its memory-mapped buffer (the file is
// compressed and written on the writer's own thread). Beside it, the mask alone on the same line:
// the sink without the scanner costs the difference.
class bench_AppLogSink : public QObject
{
    Q_OBJECT
private slots:
    void theScannerAddsLittleToALineWithoutSecrets();
};

void bench_AppLogSink::theScannerAddsLittleToALineWithoutSecrets()
{
    QTemporaryDir dir;
    AppLog &log = AppLog::getInstance();
    log.init(dir.path());
    QVERIFY(log.isOpen());
    const double plainSink = usPerCall([] { qInfo().noquote() << kPlainLine; });
    const double secretSink = usPerCall([] { qInfo().noquote() << kSecretLine; });
    log.deInit();
    QString masked;
    const double plainMask = usPerCall([&] { masked = LogRedaction::redactLine(kPlainLine); });
    QCOMPARE(masked, kPlainLine);
    const double secretMask = usPerCall([&] { masked = LogRedaction::redactLine(kSecretLine); });
    QVERIFY(!masked.contains(QLatin1String("tok-6d2a91")));

    qInfo("per line on the caller's thread, without a secret: %.2f us through the sink, %.2f us of it the mask "
          "(%.2f us without it)",
          plainSink, plainMask, plainSink - plainMask);
    qInfo("per line on the caller's thread, with a token: %.2f us through the sink, %.2f us of it the mask "
          "(%.2f us without it)",
          secretSink, secretMask, secretSink - secretMask);
    // The cheap test reads a line without a marker once and copies nothing: well under what the
    // rest of the sink costs the line, with room for a busy machine.
    QVERIFY2(plainMask < 0.5 * (plainSink - plainMask) + 0.2,
             qPrintable(QStringLiteral("the mask costs %1 us of a line's %2 us").arg(plainMask).arg(plainSink)));
}

QTEST_GUILESS_MAIN(bench_AppLogSink)
#include "bench_applogsink.moc"
