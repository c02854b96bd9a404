#include "OpenAccessibilityPrefs.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <testpeer.h>

// Trust follows the display: without one nothing can be simulated, on an X server with XTEST
// it can. The test starts its own virtual X server and lets the server pick a free display
// number (-displayfd), so parallel runs of other X tests cannot hand it a display that
// belongs to someone else.
class tst_OpenAccessibilityPrefs : public QObject
{
    Q_OBJECT

private slots:
    void trustFollowsTheDisplay_data();
    void trustFollowsTheDisplay();
    void cleanup();

private:
    bool startVirtualDisplay(QString *display);

    QProcess m_server;
};

bool tst_OpenAccessibilityPrefs::startVirtualDisplay(QString *display)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return false;
    // The server writes its display number to standard output once it accepts clients.
    // Without -noreset it restarts whenever its last client leaves and refuses connections
    // meanwhile; every trust check opens and closes its own connection.
    testpeer::endWithTest(m_server);
    m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                             QStringLiteral("-noreset"),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                             QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("640x480x24")});
    if (!m_server.waitForStarted(5000))
        return false;
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    while (!number.contains('\n') && timer.elapsed() < 10000
           && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    number = number.trimmed();
    if (number.isEmpty())
        return false;
    *display = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

void tst_OpenAccessibilityPrefs::cleanup()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(2000);
        }
    }
}

void tst_OpenAccessibilityPrefs::trustFollowsTheDisplay_data()
{
    QTest::addColumn<bool>("display");
    QTest::newRow("no display") << false;
    QTest::newRow("virtual X server") << true;
}

void tst_OpenAccessibilityPrefs::trustFollowsTheDisplay()
{
    QFETCH(bool, display);
    QString name;
    if (display && !startVirtualDisplay(&name))
        QFAIL("The virtual X server did not start");
    qputenv("DISPLAY", name.toLatin1());

    OpenAccessibilityPrefs prefs;
    QCOMPARE(prefs.isAccessibilityTrusted(), display);
    QCOMPARE(prefs.checkAccessibilityEnable(), display);
    QCOMPARE(OpenAccessibilityPrefs::requestAccessibilityPermissionOnce(), display);
    QCOMPARE(OpenAccessibilityPrefs::requestAccessibilityPermissionStatic(), display);
    // A finished request leaves the way open for the next one.
    QCOMPARE(OpenAccessibilityPrefs::requestAccessibilityPermissionOnce(), display);
}

QTEST_GUILESS_MAIN(tst_OpenAccessibilityPrefs)
#include "tst_openaccessibilityprefs.moc"
