#include "bundlehome.h"
#include "tavelodeck.h"
#include "deckinusenotice.h"

#include "simulateddeckpeer.h"

#include <appcontext.h>
#include <customwidgetaction.h>
#include <deckframecodec.h>
#include <devicemanager.h>
#include <hiddevicemanager.h>
#include <macwindowutils.h>
#include <menuitemwidget.h>
#include <profilemainwidget.h>
#include <profilemanager.h>
#include <settingscontroller.h>
#include <settingsdropdown.h>
#include <settingsgeneralpage.h>
#include <settingsline.h>
#include <settingsstrings.h>
#include <settingsswitch.h>
#include <settingstextblock.h>
#include <settingswindow.h>
#include <shutdown_mac.h>
#include <smallwininfo.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <memory>

namespace {
// A Q310 serial as the deck reports it; the simulated link names the deck by it.
const QString kDeck = QStringLiteral("01aaaqz31000000aa");
const QString kStandIn = QStringLiteral("20GBQ310");

QByteArray deviceInformation(const QString& serial)
{
    return QStringLiteral("{\"SerialNumber\":\"%1\",\"Dversion\":\"2.0.3\"}").arg(serial).toUtf8();
}

// Protocols of the host-to-deck frames that arrive within the time (status-screen texts left
// out: the status timer writes them whatever a test does).
QList<uint8_t> protocolsReceived(SimulatedDeckPeer& peer, int timeoutMs)
{
    QList<uint8_t> protocols;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QByteArray report = peer.readReport(50);
        if (report.size() < 8 || uchar(report.at(0)) != 0x7C || uchar(report.at(1)) != 0x7C) {
            QCoreApplication::processEvents();
            continue;
        }
        if (uint8_t(report.at(3)) != DeckProtocol::StatusScreen)
            protocols << uint8_t(report.at(3));
    }
    return protocols;
}

// Reads frames until one of the protocol arrived; false when none did within the time.
bool waitForProtocol(SimulatedDeckPeer& peer, uint8_t protocol, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (protocolsReceived(peer, 100).contains(protocol))
            return true;
    }
    return false;
}

bool inOnlineSection(const TaveloDeck& window, const QString& serial)
{
    const QList<QAction*> entries = window.deviceList().deviceRows()->menu()->actions();
    int separator = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i)->isSeparator()) {
            separator = i;
            break;
        }
    }
    const int at = entries.indexOf(window.deviceList().deviceAction(serial));
    return at >= 0 && at < separator;
}

SettingsLine* generalLine(SettingsWindow* settings, const QString& title)
{
    for (SettingsLine* line : settings->generalPage()->findChildren<SettingsLine*>()) {
        if (line->textBlock() && line->textBlock()->title() == title)
            return line;
    }
    return nullptr;
}

ProfileMainWidget* strip(const TaveloDeck& window)
{
    return window.profileStrip() ? window.profileStrip()->findChild<ProfileMainWidget*>() : nullptr;
}
} // namespace

// The main window's life with a deck on the simulated link: a deck that registers becomes the
// shown device, the connection state follows the link, renames reach the window, and the
// teardown tells the decks that the application goes.
class tst_MainWindowLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void generalSettingsWorkWithoutADevice();
    void registeredDeckIsShownAndFollowsTheLink();
    void deckServingAnotherApplicationIsSaid_data();
    void deckServingAnotherApplicationIsSaid();
    void nextStartShowsTheListedDevice();
    void renameInTheSettingsReachesTheWindow();
    void teardownSaysGoodbyeToTheDecks_data();
    void teardownSaysGoodbyeToTheDecks();
    void pluggedDeckShowsAtStartWithItsFirmware();

private:
    bool connectDeck(TaveloDeck& window);
    // The deck registered in an earlier run, as its registration leaves the device list: in the
    // stand-in's place, current.
    void listDeck();
    // The deck's link listened on anew: a window connects at its start, so the links of earlier
    // windows may still wait to be taken.
    void freshLink()
    {
        m_peer.stop();
        QVERIFY(m_peer.listen(m_socket));
    }

    QTemporaryDir m_home;
    QString m_dataRoot;
    QString m_socket;
    std::unique_ptr<AppContext> m_context;
    SimulatedDeckPeer m_peer;
};

void tst_MainWindowLifecycle::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_dataRoot = prepareBundleHome(m_home);
    QVERIFY(!m_dataRoot.isEmpty());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    // The texts are checked as the code writes them: the stored choice of language is the source
    // language, whatever the environment the program runs in.
    m_context->setLanguageCode(QStringLiteral("zh_CN"));
    DeviceManager::instance().init();
    // The profile store is already in its current format: a deck registers without a migration.
    QVERIFY(ProfileManager::instance()->isV2ProfileFileExists(true));
    m_socket = m_home.filePath(QStringLiteral("decks/") + kDeck + QStringLiteral(".sock"));
}

// Each function starts as a first start does: the device list the bundle ships, with its
// stand-in deck, and the deck's link listened on anew.
void tst_MainWindowLifecycle::init()
{
    for (const QString& name : {QStringLiteral("device_source.json"), QStringLiteral("setting_source.json")}) {
        QFile file(m_dataRoot + QStringLiteral("Config/") + name);
        const QByteArray bundled = bundleConfigFile(name);
        QVERIFY(!bundled.isEmpty());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bundled) == bundled.size());
    }
    DeviceManager::instance().init();
    freshLink();
}

void tst_MainWindowLifecycle::listDeck()
{
    DeviceManager& devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), kDeck, QString());
    QVERIFY(devices.AddDeviceToProfile(kDeck, QStringLiteral("Q310")));
    QVERIFY(devices.removeDeviceByUUID(kStandIn));
    devices.setCurrentDevice(kDeck);
    QCOMPARE(devices.deviceList(), QStringList{kDeck});
}

bool tst_MainWindowLifecycle::connectDeck(TaveloDeck& window)
{
    // The deck link starts as the program's start-up starts it, after the plug-ins.
    window.startDeckLink();
    QMetaObject::invokeMethod(window.hidDeviceManager(), &HIDDeviceManager::scanDevices, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return window.openDecks().contains(kDeck); }, 10000))
        return false;
    return m_peer.acceptHost();
}

// Before any deck was ever found, the stand-in deck the program ships is the only device and
// the window offers to add one; the general settings show the application's version, its
// language and its stored switches, and a change there is stored.
void tst_MainWindowLifecycle::generalSettingsWorkWithoutADevice()
{
    QCOMPARE(DeviceManager::instance().deviceList(), QStringList{kStandIn});
    TaveloDeck window;
    QCOMPARE(window.currentDeviceSerial(), kStandIn);
    QVERIFY(!window.form().deviceManagementPanel->isHidden());
    QVERIFY(window.form().itemPanel->isHidden());
    QVERIFY(window.form().splitter->isHidden());
    window.settingsHost().open(0);
    SettingsWindow* settings = window.settingsHost().existingWindow();
    QVERIFY(settings && settings->generalPage());

    // The page is made anew once the settings take the stand-in deck: its rows are read after.
    const QString versionText = QStringLiteral("v%1").arg(QLatin1String(AppContext::kAppVersion));
    QTRY_VERIFY(generalLine(settings, SettingsStrings::softwareVersionTitle())
                && generalLine(settings, SettingsStrings::softwareVersionTitle())->textBlock()->subtitle() == versionText);
    auto* language = settings->generalPage()->findChild<SettingsDropdown*>();
    QVERIFY(language);
    QVERIFY(language->isEnabled());
    QVERIFY2(language->currentText() != QStringLiteral("--"), qPrintable(language->items().join(u',')));

    SettingsLine* prompt = generalLine(settings, SettingsStrings::presetSwitchHintTitle());
    QVERIFY(prompt);
    auto* promptSwitch = prompt->findChild<SettingsSwitch*>();
    QVERIFY(promptSwitch);
    const bool stored = m_context->getPopupSwitchProfile();
    QCOMPARE(promptSwitch->isChecked(), stored);
    promptSwitch->click();
    QCOMPARE(m_context->getPopupSwitchProfile(), !stored);
    QCOMPARE(promptSwitch->isChecked(), !stored);
    promptSwitch->click();
    QCOMPARE(m_context->getPopupSwitchProfile(), stored);
    settings->closeSettings();
}

void tst_MainWindowLifecycle::registeredDeckIsShownAndFollowsTheLink()
{
    QCOMPARE(DeviceManager::instance().deviceList(), QStringList{kStandIn});
    TaveloDeck window;
    QSignalSpy gone(&window, &TaveloDeck::deviceDisconnected);
    QCOMPARE(window.currentDeviceSerial(), kStandIn);
    // Nothing is connected before a deck is found.
    QCOMPARE(window.form().device_tool->text(), QStringLiteral("未连接"));
    QVERIFY(connectDeck(window));

    // The unknown deck is asked who it is and answers; that registers it.
    QVERIFY(waitForProtocol(m_peer, DeckProtocol::GETBASE, 10000));
    QVERIFY(m_peer.sendReport(SimulatedDeckPeer::deckReport(3, DeckProtocol::GETBASE, deviceInformation(kDeck))));
    QTRY_COMPARE_WITH_TIMEOUT(window.currentDeviceSerial(), kDeck, 10000);
    // The first real deck takes the stand-in's place: gone from the list and the menu, and the
    // board and the catalogue replace the offer to add a device.
    QTRY_COMPARE_WITH_TIMEOUT(DeviceManager::instance().deviceList(), QStringList{kDeck}, 10000);
    QVERIFY(!window.deviceList().deviceAction(kStandIn));
    QVERIFY(window.form().deviceManagementPanel->isHidden());
    QVERIFY(!window.form().itemPanel->isHidden());
    QVERIFY(!window.form().splitter->isHidden());

    const DeviceInfo stored = DeviceManager::instance().deviceInfo(kDeck);
    QCOMPARE(stored.model, QStringLiteral("Q310"));
    CustomWidgetAction* row = window.deviceList().deviceAction(kDeck);
    QVERIFY(row);
    QVERIFY(inOnlineSection(window, kDeck));
    QCOMPARE(row->connectionType(), ConnectionUsb);
    QCOMPARE(window.form().device_tool->text(), QStringLiteral("已连接"));
    QCOMPARE(window.form().lb_deviceName->text(), stored.name);
    // The profile strip works for the deck, so a profile made there belongs to it.
    QVERIFY(strip(window));
    QCOMPARE(strip(window)->device(), kDeck);

    // Pulled: the title bar, the row and the listeners follow.
    m_peer.stop();
    QTRY_COMPARE_WITH_TIMEOUT(window.form().device_tool->text(), QStringLiteral("未连接"), 15000);
    QCOMPARE(row->connectionType(), ConnectionNone);
    QVERIFY(!inOnlineSection(window, kDeck));
    QCOMPARE(gone.count(), 1);
    QCOMPARE(gone.first().first().toString(), kDeck);
    QCOMPARE(window.currentDeviceSerial(), kDeck);

    // Plugged in again.
    QVERIFY(m_peer.listen(m_socket));
    QVERIFY(connectDeck(window));
    QTRY_COMPARE_WITH_TIMEOUT(window.form().device_tool->text(), QStringLiteral("已连接"), 10000);
    QCOMPARE(row->connectionType(), ConnectionUsb);
    QVERIFY(inOnlineSection(window, kDeck));
}

void tst_MainWindowLifecycle::deckServingAnotherApplicationIsSaid_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("the deck known") << true;
    // A first start: no device is listed, the page without devices is shown.
    QTest::newRow("a fresh home") << false;
}

// The deck serves another application and says so to this one's first frame: the window tells
// it where the user looks (the deck's status and its row as the menu draws it, or the page
// without devices), asks the deck again every few seconds without changing a word, and takes
// it as soon as it answers.
void tst_MainWindowLifecycle::deckServingAnotherApplicationIsSaid()
{
    QFETCH(bool, known);
    if (known)
        listDeck();
    TaveloDeck window;
    QVERIFY(connectDeck(window));
    QVERIFY(waitForProtocol(m_peer, DeckProtocol::GETBASE, 10000));
    const QByteArray notice = QStringLiteral(R"({"InUse":"1","SerialNumber":"%1"})").arg(kDeck).toUtf8();
    QVERIFY(m_peer.sendReport(SimulatedDeckPeer::deckReport(3, DeckProtocol::GETBASE, notice)));
    m_peer.dropHost();

    auto* page = window.noDevicePanel()->findChild<QLabel*>(QStringLiteral("noDeviceInUseNotice"));
    QVERIFY(page);
    CustomWidgetAction* row = window.deviceList().deviceAction(kDeck);
    QCOMPARE(bool(row), known);
    const auto saysInUse = [&] {
        if (!known)
            return page->isVisibleTo(&window) && page->text() == DeckInUseNotice::pageText();
        const QLabel* note = row->rowWidget() ? row->rowWidget()->noteLabel() : nullptr;
        return window.form().device_tool->text() == DeckInUseNotice::text() && note
            && note->isVisibleTo(row->rowWidget()) && note->text() == DeckInUseNotice::text();
    };
    QTRY_VERIFY_WITH_TIMEOUT(saysInUse(), 15000);
    if (known) {
        QCOMPARE(row->connectionType(), ConnectionNone);
        QVERIFY(!window.form().deviceManagementPanel->isVisibleTo(&window));
    } else {
        QVERIFY(window.form().deviceManagementPanel->isVisibleTo(&window));
        QCOMPARE(window.currentDeviceSerial(), kStandIn);
    }

    // Asked again within seconds, it says so again: nothing changes in the window.
    const auto askedAgain = [&] {
        return QTest::qWaitFor([&] { return m_peer.acceptHost(0); }, HIDDeviceManager::InUseRetryMs + 10000)
            && waitForProtocol(m_peer, DeckProtocol::GETBASE, 10000);
    };
    QVERIFY2(askedAgain(), "the deck in use was not asked again");
    QVERIFY(m_peer.sendReport(SimulatedDeckPeer::deckReport(3, DeckProtocol::GETBASE, notice)));
    m_peer.dropHost();
    QVERIFY2(askedAgain(), "the deck in use was not asked again");
    QVERIFY(saysInUse());
    QVERIFY(!window.openDecks().contains(kDeck));

    // Free, it answers: the window greets it, and its answer there registers or connects it.
    QVERIFY(m_peer.sendReport(SimulatedDeckPeer::deckReport(3, DeckProtocol::GETBASE, deviceInformation(kDeck))));
    QTRY_VERIFY_WITH_TIMEOUT(window.openDecks().contains(kDeck), 10000);
    QVERIFY(waitForProtocol(m_peer, DeckProtocol::GETBASE, 10000));
    QVERIFY(m_peer.sendReport(SimulatedDeckPeer::deckReport(3, DeckProtocol::GETBASE, deviceInformation(kDeck))));
    QTRY_COMPARE_WITH_TIMEOUT(window.currentDeviceSerial(), kDeck, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(window.form().device_tool->text(), QStringLiteral("已连接"), 10000);
    QVERIFY(page->isHidden());
    row = window.deviceList().deviceAction(kDeck);
    QVERIFY(row);
    QCOMPARE(row->connectionType(), ConnectionUsb);
    QVERIFY(row->note().isEmpty());
}

void tst_MainWindowLifecycle::nextStartShowsTheListedDevice()
{
    listDeck();
    QCOMPARE(DeviceManager::instance().currentDevice(), kDeck);
    TaveloDeck window;
    QCOMPARE(window.currentDeviceSerial(), kDeck);
    QVERIFY(window.deviceList().deviceAction(kDeck));
    QCOMPARE(window.form().device_tool->text(), QStringLiteral("未连接"));
    QVERIFY(strip(window));
    QCOMPARE(strip(window)->device(), kDeck);

    // Shown, the window prepares the settings of its deck; closed, it goes to the tray without a
    // task-bar entry, and showing it brings the entry back. The usage figures are measured
    // only while the window shows them: not in the tray, not minimised.
    SmallWinInfo* sampler = SmallWinInfo::instance();
    QVERIFY(!sampler->isSampling());
    QVERIFY(!window.settingsHost().existingWindow());
    window.show();
    QVERIFY(isMacOSDockVisible());
    QVERIFY(sampler->isSampling());
    QTRY_VERIFY_WITH_TIMEOUT(window.settingsHost().existingWindow() && window.settingsHost().existingWindow()->prewarmCount() == 1, 10000);
    QVERIFY(!window.settingsHost().existingWindow()->isVisible());
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QVERIFY(!isMacOSDockVisible());
    QVERIFY(!sampler->isSampling());
    window.show();
    QVERIFY(isMacOSDockVisible());
    QVERIFY(sampler->isSampling());
    window.showMinimized();
    QTRY_VERIFY(!sampler->isSampling());
    window.showNormal();
    QTRY_VERIFY(sampler->isSampling());
    QVERIFY(window.close());
    QVERIFY(!sampler->isSampling());
}

void tst_MainWindowLifecycle::renameInTheSettingsReachesTheWindow()
{
    listDeck();
    TaveloDeck window;
    window.settingsHost().install();
    SettingsController* controller = window.settingsHost().controller();
    QVERIFY(controller);
    controller->setCurrentDevice(QStringLiteral("Q310"), kDeck, DeviceVariant(window.deviceVariant(QStringLiteral("Q310"), kDeck)));
    controller->onDeviceNameEdited(QStringLiteral("Desk left"));
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Desk left"));
    QCOMPARE(window.form().device_tool->toolTip(), QStringLiteral("Desk left"));
    QCOMPARE(window.deviceList().deviceAction(kDeck)->data().value<DeviceInfo>().name, QStringLiteral("Desk left"));
    QCOMPARE(DeviceManager::instance().deviceInfo(kDeck).name, QStringLiteral("Desk left"));
}

void tst_MainWindowLifecycle::teardownSaysGoodbyeToTheDecks_data()
{
    QTest::addColumn<int>("shutdownState");
    QTest::addColumn<QList<uint8_t>>("expected");
    QTest::newRow("quit") << 0 << QList<uint8_t>{DeckProtocol::APP_EXIT};
    QTest::newRow("system shuts down") << 1 << QList<uint8_t>{DeckProtocol::SHUTDOWN, DeckProtocol::APP_EXIT};
}

void tst_MainWindowLifecycle::teardownSaysGoodbyeToTheDecks()
{
    QFETCH(int, shutdownState);
    QFETCH(QList<uint8_t>, expected);

    listDeck();
    auto window = std::make_unique<TaveloDeck>();
    QSignalSpy released(window.get(), &TaveloDeck::deviceDisconnected);
    QVERIFY(connectDeck(*window));
    QTRY_COMPARE_WITH_TIMEOUT(window->form().device_tool->text(), QStringLiteral("已连接"), 10000);
    // What the greeting sent is read away first.
    protocolsReceived(m_peer, 500);

    ShutDown::m_state = shutdownState;
    window.reset();
    ShutDown::m_state = 0;

    QList<uint8_t> goodbye;
    for (uint8_t protocol : protocolsReceived(m_peer, 1000)) {
        if (protocol == DeckProtocol::APP_EXIT || protocol == DeckProtocol::SHUTDOWN)
            goodbye << protocol;
    }
    QCOMPARE(goodbye, expected);
    // Listeners released what they held for the deck before it went.
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.first().first().toString(), kDeck);
}

// A deck already plugged in when the window starts: "Connected" shows without waiting for the
// periodic rescan, and the settings' device page shows the firmware version the deck reports,
// also when the report comes while the page is open.
void tst_MainWindowLifecycle::pluggedDeckShowsAtStartWithItsFirmware()
{
    listDeck();
    TaveloDeck window;
    QCOMPARE(window.currentDeviceSerial(), kDeck);
    QElapsedTimer started;
    started.start();
    window.startDeckLink();
    QTRY_COMPARE_WITH_TIMEOUT(window.form().device_tool->text(), QStringLiteral("已连接"), 10000);
    QVERIFY2(started.elapsed() < HIDDeviceManager::RescanIntervalMs,
             qPrintable(QStringLiteral("connected after %1 ms").arg(started.elapsed())));
    QVERIFY(m_peer.acceptHost());
    QVERIFY(waitForProtocol(m_peer, DeckProtocol::GETBASE, 10000));

    window.settingsHost().open(0);
    SettingsController* controller = window.settingsHost().existingController();
    QVERIFY(controller);
    QVERIFY(m_peer.sendReport(SimulatedDeckPeer::deckReport(3, DeckProtocol::GETBASE, deviceInformation(kDeck))));
    QTRY_COMPARE_WITH_TIMEOUT(controller->deviceState().firmwareVersion, QStringLiteral("2.0.3"), 10000);
    QVERIFY(controller->deviceState().online);

    // Opened again once the deck has answered, the page shows the same version.
    window.settingsHost().open(0);
    QCOMPARE(controller->deviceState().firmwareVersion, QStringLiteral("2.0.3"));
}

QTEST_MAIN(tst_MainWindowLifecycle)
#include "tst_mainwindowlifecycle.moc"
