// Ctrl+Q in the desk clock's Wi-Fi set-up windows, as the main window built and started by the
// program opens them: the key takes the application's one quit path there too, which keeps the
// program while a firmware update runs and ends it otherwise.
#include "bundlehome.h"
#include "knowndeck.h"
#include "quitkeys.h"
#include "ownrun.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <devicemanager.h>
#include <devicenetworkguidedlg.h>
#include <otaactivitygate.h>
#include <tikoradevicemanager.h>
#include <trayicon.h>
#include <wificonfigdlg.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kDeck = QStringLiteral("01aaaqz31000000w1");

} // namespace

class tst_DeskClockQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void ctrlQTakesTheQuitPath_data();
    void ctrlQTakesTheQuitPath();
    // Ends the program: it has a run of its own.
    void ctrlQEndsTheProgramFromTheWifiForm();

private:
    // The Wi-Fi form as the onboarding opens it once the network scan is done.
    QPointer<QWidget> openWifiForm();

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
    QAction* m_quit = nullptr;
};

void tst_DeskClockQuit::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    QVERIFY(startWithKnownDeck(m_context, kDeck));
}

void tst_DeskClockQuit::cleanupTestCase()
{
    qApp->setProperty("AppContext", QVariant());
}

void tst_DeskClockQuit::init()
{
    // As the application starts it: built, started, shown.
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->deskClockWatch().onboarding());
    m_quit = quitkeys::quitAction(m_window.get());
    QVERIFY(m_quit);
}

void tst_DeskClockQuit::cleanup()
{
    m_quit = nullptr;
    m_window.reset();
}

QPointer<QWidget> tst_DeskClockQuit::openWifiForm()
{
    WifiScanResult scan;
    scan.availableSsids = {QStringLiteral("HomeNet")};
    m_window->deskClockWatch().onboarding()->handleWifiConfigRequest(scan);
    return m_window->deskClockWatch().onboarding()->wifiConfigDialog();
}

void tst_DeskClockQuit::ctrlQTakesTheQuitPath_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("network guide") << "DeviceNetworkGuideDlg";
    QTest::newRow("Wi-Fi form") << "WifiConfigDlg";
}

// Each window blocks the main window; Ctrl+Q in it triggers the application's quit action all
// the same. A firmware update runs meanwhile, and the quit path keeps the program for it.
void tst_DeskClockQuit::ctrlQTakesTheQuitPath()
{
    QFETCH(QString, window);
    OtaActivityGate* gate = OtaActivityGate::instance();
    const int hold = gate->acquire();
    const auto release = qScopeGuard([gate, hold] { gate->release(hold); });
    QVERIFY(gate->isActive());
    QSignalSpy quits(m_quit, &QAction::triggered);

    if (window == QLatin1String("WifiConfigDlg")) {
        QPointer<QWidget> form = openWifiForm();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(QApplication::activeModalWidget(), form.data());
        QVERIFY(quitkeys::pressCtrlQ(form));
        QTRY_COMPARE(quits.size(), 1);
        // The quit path ran and kept the program for the update: the form is still there.
        QCoreApplication::processEvents();
        QVERIFY(form && form->isVisible());
        QVERIFY(m_window->isVisible());
        form->close();
        QTRY_VERIFY(!form);
        return;
    }

    // The guide runs modally: it is handled from the event loop it runs.
    QString shown;
    bool pressed = false;
    int quitsInside = -1;
    bool keptOpen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible())
            return;
        poll.stop();
        shown = QString::fromLatin1(top->metaObject()->className());
        pressed = quitkeys::pressCtrlQ(top);
        (void)QTest::qWaitFor([&] { return !quits.isEmpty(); }, 10000);
        quitsInside = int(quits.size());
        // The queued quit runs, and keeps the program for the update.
        QCoreApplication::processEvents();
        keptOpen = top->isVisible() && m_window->isVisible();
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
    });
    poll.start(20);
    m_window->deskClockWatch().onboarding()->showDeviceNetworkGuideDlg();
    QCOMPARE(shown, window);
    QVERIFY(pressed);
    QCOMPARE(quitsInside, 1);
    QVERIFY(keptOpen);
    QVERIFY(!QApplication::activeModalWidget());
}

// Without a firmware update, Ctrl+Q in the Wi-Fi form ends the program as it does in the main
// window: every window closes and the tray's teardown has run.
void tst_DeskClockQuit::ctrlQEndsTheProgramFromTheWifiForm()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    QVERIFY(!OtaActivityGate::instance()->isActive());
    QVERIFY(TrayIcon::Instance()->menu());
    QSignalSpy quits(m_quit, &QAction::triggered);
    QPointer<QWidget> form = openWifiForm();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(quitkeys::pressCtrlQ(form));
    QTRY_COMPARE(quits.size(), 1);
    QTRY_VERIFY(!TrayIcon::Instance()->menu());
    QTRY_VERIFY(!form || !form->isVisible());
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(tst_DeskClockQuit)
#include "tst_deskclockquit.moc"
