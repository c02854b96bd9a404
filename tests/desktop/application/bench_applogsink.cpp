#include <applog.h>
#include <logredaction.h>

#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>

#include <time.h>

// Every allocation of the process passes here, Qt's string data's too (it takes malloc, not
// operator new); a thread counts its own while it asks to.
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);

namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
} // namespace

extern "C" void *malloc(size_t size)
{
    if (tCounting)
        ++tAllocations;
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size)
{
    if (tCounting)
        ++tAllocations;
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *block, size_t size)
{
    if (tCounting)
        ++tAllocations;
    return __libc_realloc(block, size);
}

namespace {

// The allocations the calling thread makes in one call, after a first call has made what is kept.
long allocationsOfCall(const std::function<void()> &call)
{
    call();
    tAllocations = 0;
    tCounting = true;
    call();
    tCounting = false;
    return tAllocations;
}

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
    // What the mask does for a line is counted, not timed: the share of two different pieces of
    // work in a line's time sways with the machine (the mask took a fifth of the rest of the sink
    // here and four fifths on a busy machine of the same kind), so only the times are printed.
    // A line without a marker is left to the cheap test alone, which reads it once into buffers
    // its thread keeps: it allocates nothing and hands the caller's own line back.
    QVERIFY2(!LogRedaction::mayHoldSecret(QStringView(kPlainLine)), "a plain line goes on to the scanner");
    QString back;
    const long plainAllocations = allocationsOfCall([&] { back = LogRedaction::redactLine(kPlainLine); });
    QVERIFY(back.constData() == kPlainLine.constData());
    const long secretAllocations = allocationsOfCall([&] { back = LogRedaction::redactLine(kSecretLine); });
    qInfo("allocations of the mask per line: %ld without a secret, %ld with a token", plainAllocations,
          secretAllocations);
    QCOMPARE(plainAllocations, 0L);
    // The scanner reads a line with a secret in a few passes, each building what it finds, never
    // anything per character.
    QVERIFY2(secretAllocations > 0 && secretAllocations < 40,
             qPrintable(QStringLiteral("the mask makes %1 allocations of a line with a token").arg(secretAllocations)));
}

QTEST_GUILESS_MAIN(bench_AppLogSink)
#include "bench_applogsink.moc"
