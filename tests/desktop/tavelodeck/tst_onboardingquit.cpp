// Ctrl+Q in every window that the device menu's "add" entries open over the main window the
// program builds and starts: the Bluetooth guide and what it leads to, and each window of the desk
// clock's onboarding. Each blocks the main window, and the key takes the application's one quit
// path there all the same. A firmware update is held meanwhile, so the quit path keeps the program.
#include "bundlehome.h"
#include "knowndeck.h"
#include "quitkeys.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <bledevicemanager.h>
#include <bluetoothguidedlg.h>
#include <devicecontroller.h>
#include <devicelistdialog.h>
#include <devicemanager.h>
#include <guidedialogs.h>
#include <hotkeyselectordialog.h>
#include <deviceofflinedlg.h>
#include <otaactivitygate.h>
#include <tikoradevicemanager.h>
#include <tikoraloadingdialog.h>
#include <wifichecker.h>

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPluginLoader>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidgetAction>

#include <functional>
#include <memory>

namespace {

const QString kDeck = QStringLiteral("01aaaqz31000000w1");

// A notice by its name, any other window by its class.
QString nameOf(const QWidget* window)
{
    const QString name = window->objectName();
    return name == QLatin1String("windowNotice") || name == QLatin1String("bluetoothOffNotice")
               ? name
               : QString::fromLatin1(window->metaObject()->className());
}

// The button of one of the device menu's "add" entries.
QPushButton* entryButton(QWidgetAction* entry)
{
    return entry && entry->defaultWidget() ? entry->defaultWidget()->findChild<QPushButton*>() : nullptr;
}

} // namespace

class tst_OnboardingQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void ctrlQQuitsFromTheAddEntriesWindows_data();
    void ctrlQQuitsFromTheAddEntriesWindows();
    void ctrlQQuitsFromTheOnboardingsOwnWindows_data();
    void ctrlQQuitsFromTheOnboardingsOwnWindows();
    void ctrlQQuitsFromAnyWindowTheProgramShows_data();
    void ctrlQQuitsFromAnyWindowTheProgramShows();
    void ctrlQIsAHotkeyWhileOneIsRecorded();

private:
    // The host's Bluetooth (1 none, 2 off, 3 on) and Wi-Fi as the controller reads them.
    void setHost(int bluetooth, bool hasWifi, bool wifiOn);

    // The simulated Bluetooth LE plug-in the window's onboarding loads (one instance per process).
    QObject* plugin()
    {
        static QPluginLoader loader(QStringLiteral(SIMULATED_ZQBLE_DIR "/") + BleDeviceManager::pluginFileName());
        return loader.instance();
    }

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
    QAction* m_quit = nullptr;
    int m_hold = 0;
};

void tst_OnboardingQuit::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    QVERIFY2(!DeviceController::hasBluetoothSettingsProgram(), "this test stands for a desktop without blueman-manager");
    QVERIFY(startWithKnownDeck(m_context, kDeck));
    // As the application starts it: built, started, shown.
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->deskClockWatch().onboarding());
    m_quit = quitkeys::quitAction(m_window.get());
    QVERIFY(m_quit);
}

void tst_OnboardingQuit::cleanupTestCase()
{
    m_window.reset();
    qApp->setProperty("AppContext", QVariant());
}

void tst_OnboardingQuit::init()
{
    // A search finds nothing and goes on until the test ends it.
    QVERIFY(plugin());
    plugin()->setProperty("scanScript", QVariantList());
    plugin()->setProperty("scanFinishes", false);
    // The quit path keeps the program while a firmware update runs.
    m_hold = OtaActivityGate::instance()->acquire();
    QVERIFY(OtaActivityGate::instance()->isActive());
}

void tst_OnboardingQuit::cleanup()
{
    OtaActivityGate::instance()->release(m_hold);
}

void tst_OnboardingQuit::setHost(int bluetooth, bool hasWifi, bool wifiOn)
{
    DeviceController* controller = m_window->addDevice().deviceController();
    controller->setHostProbe([bluetooth]() -> std::optional<QBluetoothLocalDevice::HostMode> {
        if (bluetooth == 1)
            return std::nullopt;
        return bluetooth == 2 ? QBluetoothLocalDevice::HostPoweredOff : QBluetoothLocalDevice::HostConnectable;
    });
    // No system settings program is started from here.
    controller->setLauncher([](const QString&, const QStringList&) { return true; });
    delete controller->m_wifiChecker;
    controller->m_wifiChecker = new WifiChecker([=] { return WifiChecker::Status{hasWifi, wifiOn}; }, controller);
    controller->m_wifiChecker->setSystemRunner([](const QByteArray&) { return 0; });
}

void tst_OnboardingQuit::ctrlQQuitsFromTheAddEntriesWindows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("bluetooth");
    QTest::addColumn<bool>("hasWifi");
    QTest::addColumn<bool>("wifiOn");
    // Windows passed on the way, each with what moves it on.
    QTest::addColumn<QStringList>("through");
    QTest::addColumn<QString>("window");
    QTest::newRow("Bluetooth entry: its guide") << "bluetooth" << 3 << true << true << QStringList() << "BluetoothGuideDlg";
    QTest::newRow("Bluetooth entry: cannot scan") << "bluetooth" << 1 << true << true
                                                  << QStringList{"BluetoothGuideDlg"} << "Bluetooth_Scan_FailedDlg";
    QTest::newRow("Bluetooth entry: turned off") << "bluetooth" << 2 << true << true
                                                 << QStringList{"BluetoothGuideDlg"} << "windowNotice";
    QTest::newRow("Bluetooth entry: pair in the system") << "bluetooth" << 3 << true << true
                                                         << QStringList{"BluetoothGuideDlg"} << "windowNotice";
    // With a Bluetooth settings program installed, the notice over the window says to turn it on.
    QTest::newRow("Bluetooth entry: turned off, settings program") << "bluetooth settings" << 2 << true << true
                                                                   << QStringList{"BluetoothGuideDlg"}
                                                                   << "bluetoothOffNotice";
    QTest::newRow("Wi-Fi entry: cannot scan") << "wifi" << 1 << true << true << QStringList() << "Bluetooth_Scan_FailedDlg";
    QTest::newRow("Wi-Fi entry: Bluetooth off") << "wifi" << 2 << true << true << QStringList() << "BluetoothTikoraGuideDlg";
    QTest::newRow("Wi-Fi entry: no Wi-Fi") << "wifi" << 3 << false << false << QStringList() << "WIFI_NOT_GuideDlg";
    QTest::newRow("Wi-Fi entry: Wi-Fi off") << "wifi" << 3 << true << false << QStringList() << "WifiGuideDlg";
    // The search runs on the simulated Bluetooth LE plug-in: its window, and the one that says
    // no clock was found once the scan ends.
    QTest::newRow("Wi-Fi entry: the search") << "wifi" << 3 << true << true << QStringList()
                                             << "Device_ConnectingGuidDlg";
    QTest::newRow("Wi-Fi entry: no clock found") << "wifi" << 3 << true << true
                                                 << QStringList{"Device_ConnectingGuidDlg"}
                                                 << "Bluetooth_Not_device_FoundDlg";
}

// Opened by clicking the entry of the device menu of the window the program built; each window
// runs modally, so it is handled from the event loop it runs.
void tst_OnboardingQuit::ctrlQQuitsFromTheAddEntriesWindows()
{
    QFETCH(QString, entry);
    QFETCH(int, bluetooth);
    QFETCH(bool, hasWifi);
    QFETCH(bool, wifiOn);
    QFETCH(QStringList, through);
    QFETCH(QString, window);
    setHost(bluetooth, hasWifi, wifiOn);
    // A stand-in settings program on PATH, never started: the controller's launcher is the test's.
    QTemporaryDir programs;
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
    if (entry == QLatin1String("bluetooth settings")) {
        QFile program(programs.filePath(QStringLiteral("blueman-manager")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
        qputenv("PATH", programs.path().toLocal8Bit() + ':' + path);
        QVERIFY(DeviceController::hasBluetoothSettingsProgram());
    }
    QPushButton* button = entryButton(entry == QLatin1String("wifi") ? m_window->addDevice().wifiDeviceEntry()
                                                                     : m_window->addDevice().bluetoothDeviceEntry());
    QVERIFY(button);
    QSignalSpy quits(m_quit, &QAction::triggered);

    QStringList seen;
    bool pressed = false;
    int quitsInside = -1;
    bool keptOpen = false;
    // A window that runs a loop of its own is taken from inside it, a level deeper than the loop
    // the window before it was taken in. Without the application's own loop running, as in a test,
    // Qt spins the events once while it shows a splash-screen window (the Bluetooth-off notice),
    // before the window's exec() begins: one closed from there is shown again by that exec(). The
    // search's window has no loop of its own.
    int takenAt = QThread::currentThread()->loopLevel();
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible() || (!seen.isEmpty() && seen.last() == nameOf(top)))
            return;
        const int level = QThread::currentThread()->loopLevel();
        if (quitsInside < 0 && level <= takenAt && !qobject_cast<Device_ConnectingGuidDlg*>(top))
            return;
        takenAt = level;
        seen << nameOf(top);
        if (quitsInside >= 0) {
            // Done: what is still open on the way closes.
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->reject();
            return;
        }
        if (seen.size() <= through.size()) {
            // Its button, pressed once this poll has returned: what it opens runs a loop of its own.
            // Pressed late, as on a busy machine, so that the next poll is due while what it opens
            // is being shown.
            if (auto* guide = qobject_cast<BluetoothGuideDlg*>(top)) {
                QTimer::singleShot(0, guide->button(), [button = guide->button(), late = 2 * poll.interval()] {
                    QThread::msleep(late);
                    button->click();
                });
            }
            // The scan ends without a clock, as the plug-in tells it.
            if (qobject_cast<Device_ConnectingGuidDlg*>(top))
                QMetaObject::invokeMethod(m_window->deskClockWatch().onboarding(), "onBleDeviceScanFinished",
                                          Qt::QueuedConnection, Q_ARG(int, 0));
            return;
        }
        poll.stop();
        pressed = quitkeys::pressCtrlQ(top);
        QTest::qWaitFor([&] { return !quits.isEmpty(); }, 10000);
        quitsInside = int(quits.size());
        // The queued quit runs, and keeps the program for the update.
        QCoreApplication::processEvents();
        keptOpen = top->isVisible() && m_window->isVisible();
        poll.start(20);
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
    });
    poll.start(20);
    // Returns once the window closes, or at once for the search's window, which has no loop of its own.
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(quitsInside >= 0, 15000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(seen.mid(0, through.size() + 1), through + QStringList{window});
    QVERIFY(pressed);
    QCOMPARE(quitsInside, 1);
    QVERIFY(keptOpen);
}

void tst_OnboardingQuit::ctrlQQuitsFromTheOnboardingsOwnWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("clock list") << "DeviceListDialog";
    QTest::newRow("busy box") << "TikoraLoadingDialog";
    QTest::newRow("clock offline") << "DeviceOfflineDlg";
}

// The windows the onboarding shows without a loop of their own, as a search and a connect open
// them; they block the main window too.
void tst_OnboardingQuit::ctrlQQuitsFromTheOnboardingsOwnWindows()
{
    QFETCH(QString, window);
    TikoraDeviceManager* onboarding = m_window->deskClockWatch().onboarding();
    QSignalSpy quits(m_quit, &QAction::triggered);
    QPointer<QWidget> shown;
    const auto closeAll = qScopeGuard([onboarding] {
        if (TikoraLoadingDialog* busy = onboarding->loadingDialog())
            busy->closeImmediately();
        if (DeviceListDialog* list = onboarding->deviceListDialog())
            list->close();
        if (DeviceOfflineDlg* offline = onboarding->offlineDialog())
            offline->close();
    });
    if (window == QLatin1String("DeviceOfflineDlg")) {
        onboarding->showDeviceOfflineDlg(QStringLiteral("a4c138000021"));
        shown = onboarding->offlineDialog();
    } else {
        // A search that found one clock lists it.
        QVERIFY(QMetaObject::invokeMethod(onboarding, "onBleDeviceDiscovered", Q_ARG(int, 0),
                                          Q_ARG(QString, QStringLiteral("a4c138000021")),
                                          Q_ARG(QString, QStringLiteral("Tavelo WM415 Desk"))));
        QVERIFY(QMetaObject::invokeMethod(onboarding, "onBleDeviceScanFinished", Q_ARG(int, 1)));
        shown = onboarding->deviceListDialog();
        if (window == QLatin1String("TikoraLoadingDialog")) {
            QVERIFY(shown);
            // Picking it connects, behind a busy box without a button.
            emit onboarding->deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000021"),
                                                                        QStringLiteral("Tavelo WM415 Desk"));
            QTRY_VERIFY(onboarding->loadingDialog() && onboarding->loadingDialog()->isVisible());
            shown = onboarding->loadingDialog();
        }
    }
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(nameOf(shown), window);
    QCOMPARE(QApplication::activeModalWidget(), shown.data());
    QVERIFY(quitkeys::pressCtrlQ(shown));
    QTRY_COMPARE(quits.size(), 1);
    QCoreApplication::processEvents();
    QVERIFY(shown && shown->isVisible());
    QVERIFY(m_window->isVisible());
}

void tst_OnboardingQuit::ctrlQQuitsFromAnyWindowTheProgramShows_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("modal dialog") << "QDialog";
    QTest::newRow("input dialog") << "QInputDialog";
}

// No code lends these the quit: every window shown over the main window carries it, one that
// blocks the main window included. A menu shown meanwhile gets no entry of it.
void tst_OnboardingQuit::ctrlQQuitsFromAnyWindowTheProgramShows()
{
    QFETCH(QString, window);
    QSignalSpy quits(m_quit, &QAction::triggered);
    std::unique_ptr<QDialog> shown(window == QLatin1String("QInputDialog") ? new QInputDialog(m_window.get())
                                                                            : new QDialog(m_window.get()));
    shown->open();
    QCOMPARE(QApplication::activeModalWidget(), shown.get());
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QMenu menu(shown.get());
    menu.addAction(QStringLiteral("entry"));
    menu.popup(shown->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.actions().size(), 1);
    menu.close();
    QVERIFY(quitkeys::pressCtrlQ(shown.get()));
    QTRY_COMPARE(quits.size(), 1);
    // The queued quit runs, and keeps the program for the update.
    QCoreApplication::processEvents();
    QVERIFY(shown->isVisible());
}

// The hotkey dialog carries the quit as every window does, but a key it records is a hotkey, not a
// shortcut: Ctrl+Q there is the hotkey the user gives a key.
void tst_OnboardingQuit::ctrlQIsAHotkeyWhileOneIsRecorded()
{
    QSignalSpy quits(m_quit, &QAction::triggered);
    HotkeySelectorDialog dialog(QString(), m_window.get());
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.actions().contains(m_quit));
    dialog.setCapturing(true);
    QVERIFY(quitkeys::pressCtrlQ(dialog.inputFrame()));
    QTRY_VERIFY(dialog.inputField()->text().contains(QLatin1Char('Q')));
    QCoreApplication::processEvents();
    QCOMPARE(quits.size(), 0);
    dialog.reject();
}

QTEST_MAIN(tst_OnboardingQuit)
#include "tst_onboardingquit.moc"
