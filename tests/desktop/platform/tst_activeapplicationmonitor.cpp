#include "activeapplicationmonitor.h"
#include "x11session.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <testpeer.h>

class tst_ActiveApplicationMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_front = QStringLiteral("/Applications/Editor.app"); }
    void startReportsFrontAfterReturning();
    void secondStartChangesNothing();
    void restartReportsTheSameApplicationAgain();
    void deliveriesQueuedBeforeStopAreDropped();
    void repeatsAndEmptyPathsAreIgnored();
    void destroyedWithQueuedDeliveries();
    void followsTheFrontApplication();
    void followsTheSessionsActiveWindow();
    void lostServerLeavesTheProgramRunning();

private:
    std::unique_ptr<ActiveApplicationMonitor> makeMonitor()
    {
        return std::make_unique<ActiveApplicationMonitor>([this]() { return m_front; });
    }
    QString m_front;
};

void tst_ActiveApplicationMonitor::startReportsFrontAfterReturning()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QCOMPARE(spy.size(), 0); // never from inside start
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), m_front);
}

void tst_ActiveApplicationMonitor::secondStartChangesNothing()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    const quint64 generation = monitor->generation();
    monitor->start();
    QCOMPARE(monitor->generation(), generation);
    QTest::qWait(50);
    QCOMPARE(spy.size(), 1);
}

void tst_ActiveApplicationMonitor::restartReportsTheSameApplicationAgain()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    monitor->stop();
    monitor->start();
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), m_front);
}

void tst_ActiveApplicationMonitor::deliveriesQueuedBeforeStopAreDropped()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start(); // queues the front application
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/Other.app",
                                                    monitor->generation());
    monitor->stop();
    QTest::qWait(50);
    QCOMPARE(spy.size(), 0);

    // A late delivery of the first period is not accepted in the next one either.
    const quint64 old = monitor->generation() - 1;
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/Late.app", old);
    QTest::qWait(50);
    QCOMPARE(spy.size(), 1);
}

void tst_ActiveApplicationMonitor::repeatsAndEmptyPathsAreIgnored()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    const quint64 generation = monitor->generation();
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), m_front, generation);
    QMetaObject::invokeMethod(monitor.get(), "deliverActiveApplication", Qt::QueuedConnection,
                              Q_ARG(QString, QString()), Q_ARG(quint64, generation));
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), m_front, generation);
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/B.app",
                                                    generation);
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/b.app",
                                                    generation);
    QTRY_COMPARE(spy.size(), 3);
    QCOMPARE(spy.at(1).at(0).toString(), QString("/Applications/B.app"));
    QCOMPARE(spy.at(2).at(0).toString(), QString("/Applications/b.app"));
}

void tst_ActiveApplicationMonitor::destroyedWithQueuedDeliveries()
{
    auto monitor = makeMonitor();
    int signals_ = 0;
    connect(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged, this,
            [&signals_]() { ++signals_; });
    monitor->start();
    ActiveApplicationMonitorDetail::queueBundlePath(monitor.get(), "/Applications/X.app",
                                                    monitor->generation());
    monitor.reset();
    QTest::qWait(50);
    QCOMPARE(signals_, 0);
}

void tst_ActiveApplicationMonitor::followsTheFrontApplication()
{
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &ActiveApplicationMonitor::activeApplicationChanged);
    monitor->start();
    QTRY_COMPARE(spy.size(), 1);
    m_front = QStringLiteral("/Applications/Browser.app");
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 3000);
    QCOMPARE(spy.at(1).at(0).toString(), m_front);
    m_front.clear(); // nothing in front: no report
    QTest::qWait(900);
    QCOMPARE(spy.size(), 2);
}

// The session's source: what the X server says is the active window, announced by a change of
// the root window's property (no window manager runs, so the test sets it as one would).
void tst_ActiveApplicationMonitor::followsTheSessionsActiveWindow()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        QSKIP("needs an X server");
    const auto closeDisplay = qScopeGuard([display]() { XCloseDisplay(display); });
    const Window root = DefaultRootWindow(display);
    const Atom activeWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    QList<QProcess *> children;
    const auto stopChildren = qScopeGuard([&children]() {
        for (QProcess *child : children) {
            child->kill();
            child->waitForFinished();
            delete child;
        }
    });
    // A window of a child process, whose executable is then the front application.
    const auto windowOf = [&](const QString &program, const QStringList &arguments) {
        auto *child = new QProcess;
        children << child;
        testpeer::endWithTest(*child);
        child->start(program, arguments);
        if (!child->waitForStarted())
            return std::make_pair(Window(0), QString());
        const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
        const unsigned long pid = static_cast<unsigned long>(child->processId());
        XChangeProperty(display, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&pid), 1);
        return std::make_pair(
            window,
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(child->processId())).symLinkTarget());
    };
    const auto activate = [&](Window window) {
        const unsigned long value = window;
        XChangeProperty(display, root, activeWindow, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&value), 1);
        XFlush(display);
    };
    const auto first = windowOf(QStringLiteral("sleep"), {QStringLiteral("60")});
    const auto second = windowOf(QStringLiteral("cat"), {}); // waits on its input
    QVERIFY(first.first && second.first);
    QVERIFY(!first.second.isEmpty() && first.second != second.second);
    activate(0);

    ActiveApplicationMonitor monitor;
    QSignalSpy spy(&monitor, &ActiveApplicationMonitor::activeApplicationChanged);
    monitor.start();
    activate(first.first);
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), first.second);
    activate(second.first);
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), second.second);

    // Stopped, it no longer follows; started again, it reports the front application anew.
    monitor.stop();
    activate(first.first);
    monitor.start();
    QTRY_COMPARE(spy.size(), 3);
    QCOMPARE(spy.at(2).at(0).toString(), first.second);
}

// An X server of the test's own goes away under a watching connection: the watch reports
// itself closed and the program goes on.
void tst_ActiveApplicationMonitor::lostServerLeavesTheProgramRunning()
{
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    testpeer::endWithTest(server);
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted())
        QSKIP("needs Xvfb");
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 10000);
    const QByteArray number = server.readLine().trimmed();
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":" + number);
    const auto restore = qScopeGuard([&display]() { qputenv("DISPLAY", display); });

    X11Session::ActiveWindowWatch watch;
    QVERIFY(watch.isOpen());
    server.terminate();
    QVERIFY(server.waitForFinished());
    QTRY_VERIFY((watch.takeChange(), !watch.isOpen()));
    QCOMPARE(watch.fileDescriptor(), -1);
}

QTEST_MAIN(tst_ActiveApplicationMonitor)
#include "tst_activeapplicationmonitor.moc"
