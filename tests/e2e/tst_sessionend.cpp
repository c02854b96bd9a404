// The end of a desktop session, as at a logout: the real application is sent SIGTERM and its X
// server goes at once after it (or a moment later), with the input backend's own X connection
// open (a hotkey pressed on the deck was typed through it). Whatever the order, the application
// ends by an exit of its own, never by a crash inside its exit.

#include "deckappfixture.h"

#include <decklinktap.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

#include <signal.h>

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

using namespace decktap;
using e2e::DeckAppFixture;

class tst_SessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void endsCleanlyWhenTheServerGoes_data();
    void endsCleanlyWhenTheServerGoes();
    void lostConnectionEndsAtOnce_data();
    void lostConnectionEndsAtOnce();
    void cleanup();

private:
    // Starts an X server of the test's own on a display it finds free; false when none starts.
    bool startServer();
    // Starts the deck program and the application (in a fixture made already) on the test's server
    // with a hotkey on the first key, and has the deck press it, so that it is typed through the
    // input backend's own X connection; false, with why, when any step fails.
    bool startTypingApp(DeckAppFixture &fixture, const QString &log, const QMap<QString, QString> &environment,
                        QString *why);

    QProcess m_server;
    QString m_display;
};

bool tst_SessionEnd::startServer()
{
    // The server takes the first free display itself and writes its number on its standard
    // output. Servers starting at the same moment may trip over each other's keymap and end at
    // once; a few tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1280x800x24")});
        if (!m_server.waitForStarted(10000))
            return false;
        QByteArray number;
        DeckAppFixture::waitFor([&] {
            number += m_server.readAllStandardOutput();
            return number.contains('\n') || m_server.state() != QProcess::Running;
        }, 30000);
        if (number.contains('\n') && m_server.state() == QProcess::Running) {
            m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
            return true;
        }
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    return false;
}

static QByteArray readLog(const QString &log)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool tst_SessionEnd::startTypingApp(DeckAppFixture &fixture, const QString &log,
                                    const QMap<QString, QString> &environment, QString *why)
{
    if (!fixture.startDeck()) {
        *why = fixture.errorString();
        return false;
    }
    fixture.writeProfile({DeckAppFixture::keypadPage(
        {{QStringLiteral("0_0"),
          DeckAppFixture::keyAction(QStringLiteral("com.tavelo.tavelodeck.system.hotkey"), QStringLiteral("Keys"),
                                    QJsonObject{{QStringLiteral("Hotkey"), QStringLiteral("⇧+A")}})}})});
    if (!fixture.markInstalled()) {
        *why = QStringLiteral("the fixture's home was not marked installed");
        return false;
    }
    e2e::AppOptions app = DeckAppFixture::deckLogged(log);
    app.platform = QStringLiteral("xcb");
    app.environment.insert(QStringLiteral("DISPLAY"), m_display);
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        app.environment.insert(it.key(), it.value());
    if (!fixture.startApp(app)) {
        *why = fixture.errorString();
        return false;
    }
    // The deck gets its page, then a key press types the hotkey through the input backend.
    if (!DeckAppFixture::waitFor([&] { return !fixture.tap().toDeck(1).isEmpty(); }, 60000)) {
        *why = QString::fromUtf8(readLog(log).right(3000));
        return false;
    }
    if (!fixture.tap().sendToHost(deckKeyReport(0, 1)) || !fixture.tap().sendToHost(deckKeyReport(0, 0))) {
        *why = QStringLiteral("the key press did not reach the application");
        return false;
    }
    if (!DeckAppFixture::waitFor([&] { return readLog(log).contains("Input goes to the X display"); }, 30000)) {
        *why = QString::fromUtf8(readLog(log).right(3000));
        return false;
    }
    return true;
}

void tst_SessionEnd::cleanup()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

void tst_SessionEnd::endsCleanlyWhenTheServerGoes_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<bool>("serverFirst");
    // The abort came in 3 of 5 runs with the server gone at once; a few rounds of it.
    QTest::newRow("the server gone at once, round 1") << 0 << false;
    QTest::newRow("the server gone at once, round 2") << 0 << false;
    QTest::newRow("the server gone at once, round 3") << 0 << false;
    QTest::newRow("the server gone 300 ms later") << 300 << false;
    QTest::newRow("the server gone first, the signal at once") << 0 << true;
    QTest::newRow("the server gone first, the signal 300 ms later") << 300 << true;
}

void tst_SessionEnd::endsCleanlyWhenTheServerGoes()
{
    QFETCH(int, gapMs);
    QFETCH(bool, serverFirst);
    QVERIFY2(startServer(), "no X server of the test's own started");

    DeckAppFixture fixture;
    QVERIFY2(fixture.init(), qPrintable(fixture.errorString()));
    const QString log = fixture.path(QStringLiteral("app.txt"));
    QString why;
    QVERIFY2(startTypingApp(fixture, log, {}, &why), qPrintable(why));
    const auto logText = [&log] { return readLog(log); };

    QProcess &process = fixture.app();
    const auto signalApp = [&process] {
        const qint64 pid = process.processId();
        if (process.state() == QProcess::Running && pid > 0)
            ::kill(pid_t(pid), SIGTERM);
    };
    const auto endServer = [this] {
        m_server.kill();
        return m_server.state() == QProcess::NotRunning || m_server.waitForFinished(10000);
    };
    if (serverFirst)
        QVERIFY(endServer());
    else
        signalApp();
    // The second end may find the application gone already; that is one of the orders too.
    if (gapMs > 0)
        QTest::qWait(gapMs);
    if (serverFirst)
        signalApp();
    else
        QVERIFY(endServer());
    QVERIFY2(DeckAppFixture::waitFor([&] { return process.state() == QProcess::NotRunning; }, 30000),
             "the application kept running after its X server went");
    const QByteArray output = logText();
    for (const QByteArray &crash : {QByteArray("corrupted"), QByteArray("double free"), QByteArray("free():")}) {
        const qsizetype at = output.indexOf(crash);
        QVERIFY2(at < 0, output.mid(std::max<qsizetype>(0, at - 2500), 3000).constData());
    }
    // Its own exit: 0 when the teardown ran, 1 when the toolkit saw the server gone first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0 || process.exitCode() == 1, qPrintable(QString::number(process.exitCode())));
    fixture.stopAll(false);
}

namespace {
// The resource bases of the X clients a process holds on the display, by the server's word.
QList<XID> clientsOf(Display *display, qint64 pid)
{
    QList<XID> clients;
    XResClientIdSpec spec{0, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue *values = nullptr;
    if (XResQueryClientIds(display, 1, &spec, &count, &values) != Success)
        return clients;
    for (long i = 0; i < count; ++i) {
        if (XResGetClientPid(&values[i]) == pid)
            clients << values[i].spec.client;
    }
    XResClientIdsDestroy(count, values);
    std::sort(clients.begin(), clients.end());
    return clients;
}
} // namespace

void tst_SessionEnd::lostConnectionEndsAtOnce_data()
{
    QTest::addColumn<bool>("inputConnection");
    QTest::addColumn<QByteArrayList>("said");
    const QByteArray ended("the session has ended, and so does the program");
    // The toolkit finds its connection broken (it would exit() from its event loop), or Xlib does
    // inside one of the toolkit's requests (it would exit() there): whichever comes first.
    QTest::newRow("the windows' connection") << false << QByteArrayList{"The X11 connection broke", ended};
    // The input backend's request fails on its own connection: Xlib would exit() inside it.
    QTest::newRow("the input connection") << true << QByteArrayList{ended};
}

// The server ends one connection of the application while it runs (as it does those of a session
// that ends): the application ends at once with status 1 and a line that says why, before any of
// its exit handlers, which would free what its other threads still use.
void tst_SessionEnd::lostConnectionEndsAtOnce()
{
    QFETCH(bool, inputConnection);
    QFETCH(QByteArrayList, said);
    QVERIFY2(startServer(), "no X server of the test's own started");
    Display *display = XOpenDisplay(m_display.toLatin1().constData());
    QVERIFY(display);
    auto closeDisplay = qScopeGuard([display] { XCloseDisplay(display); });

    DeckAppFixture fixture;
    QVERIFY2(fixture.init(), qPrintable(fixture.errorString()));
    const QString log = fixture.path(QStringLiteral("app.txt"));
    const QString mark = fixture.path(QStringLiteral("exit-mark"));
    QString why;
    QVERIFY2(startTypingApp(fixture, log,
                            {{QStringLiteral("LD_PRELOAD"), QStringLiteral(TAVELO_EXIT_MARK_LIBRARY)},
                             {QStringLiteral("TAVELO_TEST_EXIT_MARK"), mark}},
                            &why),
             qPrintable(why));
    const auto logText = [&log] { return readLog(log); };
    QProcess &process = fixture.app();
    const qint64 pid = process.processId();
    // The toolkit's connection is the first the application opens; the others are its own (the
    // input backend's among them, and the front window's watch, which only logs a loss).
    QList<XID> ended = clientsOf(display, pid);
    QVERIFY2(ended.size() >= 2, "the server knows no connection of the application beside the toolkit's");
    if (inputConnection)
        ended.removeFirst();
    else
        ended = ended.mid(0, 1);
    for (XID client : std::as_const(ended))
        XKillClient(display, client);
    XSync(display, False);
    if (inputConnection) {
        // The next key press finds the input connection gone.
        QVERIFY(fixture.tap().sendToHost(deckKeyReport(0, 1)));
        QVERIFY(fixture.tap().sendToHost(deckKeyReport(0, 0)));
    }
    QVERIFY2(DeckAppFixture::waitFor([&] { return process.state() == QProcess::NotRunning; }, 30000),
             "the application kept running after its connection was lost");
    const QByteArray output = logText();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(std::any_of(said.cbegin(), said.cend(), [&output](const QByteArray &line) { return output.contains(line); }),
             output.right(1500).constData());
    QVERIFY2(!QFile::exists(mark + QLatin1Char('.') + QString::number(pid)),
             "the application ended by exit(), its exit handlers running beside its threads");
    fixture.stopAll(false);
}

QTEST_GUILESS_MAIN(tst_SessionEnd)
#include "tst_sessionend.moc"
