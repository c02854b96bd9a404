// The end of a desktop session, as at a logout: the real application is sent SIGTERM and its X
// server goes at once after it (or a moment later), with the input backend's own X connection
// open (a hotkey pressed on the deck was typed through it). Whatever the order, the application
// ends by an exit of its own, never by a crash inside its exit.

#include "deckappfixture.h"

#include <decklinktap.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>

#include <signal.h>

using namespace decktap;
using e2e::DeckAppFixture;

class tst_SessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void endsCleanlyWhenTheServerGoes_data();
    void endsCleanlyWhenTheServerGoes();
    void cleanup();

private:
    // Starts an X server of the test's own on a display it finds free; false when none starts.
    bool startServer();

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
    QVERIFY2(fixture.startDeck(), qPrintable(fixture.errorString()));
    fixture.writeProfile({DeckAppFixture::keypadPage(
        {{QStringLiteral("0_0"),
          DeckAppFixture::keyAction(QStringLiteral("com.tavelo.tavelodeck.system.hotkey"), QStringLiteral("Keys"),
                                    QJsonObject{{QStringLiteral("Hotkey"), QStringLiteral("⇧+A")}})}})});
    QVERIFY(fixture.markInstalled());

    const QString log = fixture.path(QStringLiteral("app.txt"));
    e2e::AppOptions app = DeckAppFixture::deckLogged(log);
    app.platform = QStringLiteral("xcb");
    app.environment.insert(QStringLiteral("DISPLAY"), m_display);
    QVERIFY2(fixture.startApp(app), qPrintable(fixture.errorString()));
    const auto logText = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The deck gets its page, then a key press types the hotkey through the input backend.
    QVERIFY2(DeckAppFixture::waitFor([&] { return !fixture.tap().toDeck(1).isEmpty(); }, 60000), logText().right(3000).constData());
    QVERIFY(fixture.tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(fixture.tap().sendToHost(deckKeyReport(0, 0)));
    QVERIFY2(DeckAppFixture::waitFor([&] { return logText().contains("Input goes to the X display"); }, 30000),
             logText().right(3000).constData());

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

QTEST_GUILESS_MAIN(tst_SessionEnd)
#include "tst_sessionend.moc"
