// The deck link and the dial SDK enumerate HID devices from different threads of one process.
// hidapi frees and replaces a process-wide error text on every enumeration, so without the one
// shared lock two enumerations at once free the same text twice.
#include "hidapidecktransport.h"
#include "hidapiguard.h"

#include "Manager/hidbackend.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

#include <dlfcn.h>

class tst_HidapiGuard : public QObject
{
    Q_OBJECT
private slots:
    void bothSidesEnumerateAtOnce();
    void dialSdkLibraryUsesTheSameLock();
    void enumerationWaitsForTheLock();
};

void tst_HidapiGuard::bothSidesEnumerateAtOnce()
{
    HidapiDeckTransport deckSide;
    QVERIFY(deckSide.init());
    const QList<halvex::HidMatch> matching { { 0x1234, 0x5678, 0xff00 } };

    constexpr int kThreadsPerSide = 4;
    constexpr int kRounds = 400;
    std::atomic<int> done { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreadsPerSide; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i)
                deckSide.enumerate(0x0001, 0x0002);
            ++done;
        });
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i)
                halvex::enumerateHidraw(matching);
            ++done;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(done.load(), 2 * kThreadsPerSide);
    deckSide.exit();
}

// The dial SDK is a shared library of its own: it must import the lock from the one shared
// helper, not carry a private copy that the host's deck link would never see.
void tst_HidapiGuard::dialSdkLibraryUsesTheSameLock()
{
    void* library = dlopen(TAVELO_STUDIO_PATH, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(library, dlerror());
    void* lockOfLibrary = dlsym(library, "tavelo_hidapi_lock");
    QVERIFY2(lockOfLibrary, "the dial SDK does not reach the shared hidapi lock");
    QCOMPARE(lockOfLibrary, reinterpret_cast<void*>(&tavelo_hidapi_lock));
    Dl_info where {};
    QVERIFY(dladdr(lockOfLibrary, &where));
    QVERIFY2(QByteArray(where.dli_fname).contains("libTaveloHidGuard"), where.dli_fname);
    dlclose(library);
}

// While another thread holds the lock, an enumeration of either side does not begin.
void tst_HidapiGuard::enumerationWaitsForTheLock()
{
    HidapiDeckTransport deckSide;
    QVERIFY(deckSide.init());
    std::atomic<int> finished { 0 };
    tavelo_hidapi_lock();
    std::thread deck([&] { deckSide.enumerate(0x0001, 0x0002); ++finished; });
    std::thread dial([&] { halvex::enumerateHidraw({}); ++finished; });
    QTest::qWait(200);
    const int whileHeld = finished.load();
    tavelo_hidapi_unlock();
    deck.join();
    dial.join();
    QCOMPARE(whileHeld, 0);
    QCOMPARE(finished.load(), 2);
    deckSide.exit();
}

QTEST_GUILESS_MAIN(tst_HidapiGuard)
#include "tst_hidapiguard.moc"
