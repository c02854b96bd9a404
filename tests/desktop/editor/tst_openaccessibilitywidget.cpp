/*
 * Tests the accessibility notice with and without a display to simulate input on. Removing DISPLAY
 * makes the notice appear; a virtual X server started for the test makes it stay hidden. The
 * button's link is caught by a URL handler, and the layout test compares the two ways of lining up
 * side by side. Cleanup after each test stops the server and removes DISPLAY again.
 */
#include "openaccessibilitywidget.h"
#include "openaccessibilitywidgetform.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QTest>
#include <testpeer.h>

// Takes the URLs the notice opens instead of the system.
class UrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    // Called by name, as setUrlHandler is given the string "open", so it has to stay a slot with
    // this name and a QUrl argument.
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// The accessibility notice: shown exactly when input cannot be simulated, its button to the
// settings, and its two ways of lining up with an editor.
class tst_OpenAccessibilityWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void missingPermission();
    void grantedPermission();
    void layouts();

private:
    bool startVirtualDisplay(QString* display);

    QProcess m_server;
};

// Starts Xvfb and sets *display to its name, for example ":7" for the output "7\n". Returns false
// and leaves *display alone if the program is missing, does not start or reports no number.
bool tst_OpenAccessibilityWidget::startVirtualDisplay(QString* display)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return false;
    // The server picks a free display number and reports it once it accepts clients.
    testpeer::endWithTest(m_server);
    // "-displayfd 1" makes the server write the chosen number to its standard output, where it is
    // read below.
    m_server.start(program, {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    if (!m_server.waitForStarted(5000))
        return false;
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    // The number may arrive in pieces, so reading goes on until the line end. A server that exits
    // or ten seconds without an answer end the loop as well.
    while (!number.contains('\n') && timer.elapsed() < 10000 && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    number = number.trimmed();
    if (number.isEmpty())
        return false;
    *display = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

// Runs after a failed test too. The server gets five seconds to end by itself before it is killed,
// and DISPLAY is removed so that the next test does not look for a server that is gone.
void tst_OpenAccessibilityWidget::cleanup()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(2000);
        }
    }
    qunsetenv("DISPLAY");
}

void tst_OpenAccessibilityWidget::missingPermission()
{
    qunsetenv("DISPLAY");  // nothing to simulate input on
    UrlRecorder recorder;
    // Handlers are registered per scheme for the whole process, so the test takes this one out
    // again at its end, before the recorder is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("x-apple.systempreferences"), &recorder, "open");
    QWidget editor;
    auto* notice = new OpenAccessibilityWidget(&editor);
    QVERIFY(!notice->isHidden());
    QCOMPARE(notice->form()->labelHotkeyEnableTip->text(),
             QString("Tavelo Studio需要访问辅助功能才能正常启用热键功能。"));
    editor.show();
    QVERIFY(notice->isVisible());
    QTest::mouseClick(notice->form()->btnOpenSysSetting, Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls.first().scheme(), QString("x-apple.systempreferences"));
    QVERIFY(recorder.urls.first().toString().contains("Privacy_Accessibility"));
    QVERIFY(notice->isVisible());
    QDesktopServices::unsetUrlHandler(QStringLiteral("x-apple.systempreferences"));
}

void tst_OpenAccessibilityWidget::grantedPermission()
{
    QString display;
    if (!startVirtualDisplay(&display))
        QFAIL("The virtual X server did not start");
    // Set before the notice is created, whose state is checked without any later refresh.
    qputenv("DISPLAY", display.toLatin1());
    QWidget editor;
    auto* layout = new QVBoxLayout(&editor);
    auto* notice = new OpenAccessibilityWidget(&editor);
    layout->addWidget(notice);
    editor.show();
    QVERIFY(notice->isHidden());
    // No room is kept for the hidden notice.
    QCOMPARE(layout->sizeHint().height(), layout->contentsMargins().top() + layout->contentsMargins().bottom());
}

void tst_OpenAccessibilityWidget::layouts()
{
    qunsetenv("DISPLAY");
    QWidget editor;
    auto* layout = new QVBoxLayout(&editor);
    auto* aligned = new OpenAccessibilityWidget(&editor);
    auto* flush = new OpenAccessibilityWidget(&editor);
    layout->addWidget(aligned);
    layout->addWidget(flush);
    // One notice leaves a title column of 80 pixels before its text; the other gives up that
    // column and its spacing, so its text starts at 0.
    aligned->alignTitleWidth(80);
    flush->updateUI();
    editor.resize(500, 300);
    editor.show();
    QVERIFY(editor.isVisible());
    QVERIFY(aligned->form()->labelHotkeyEnableTip->x() >= 80);
    QCOMPARE(flush->form()->labelHotkeyEnableTip->x(), 0);
    QCOMPARE(flush->form()->label->width(), 0);
    QCOMPARE(flush->form()->horizontalLayout_2->spacing(), 0);
}

QTEST_MAIN(tst_OpenAccessibilityWidget)
#include "tst_openaccessibilitywidget.moc"
