/*
 * Drives the tray icon's menu, microphone submenu, quit entry, picture and tooltip without real
 * audio hardware. A fake audio backend is installed once and reads the test's own device list, so
 * a test changes the "hardware" by editing that list. Before each test or data row the list and
 * the manual microphone choice are emptied and a new window and tray are built. The microphone
 * manager and the firmware-update gate are shared by the whole process, so whatever a test leaves
 * in them reaches the next one unless it is undone.
 */
#include "micinputmanager.h"
#include "systemaudioinputservice.h"
#include "otaactivitygate.h"
#include "trayicon.h"
#include "traystatusitem.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

class tst_TrayIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuBuiltOnce();
    void microphoneMenu_data();
    void microphoneMenu();
    void choosingDeviceStoresAndRechecks();
    void quitFollowsFirmwareUpdate();
    void visibilityKeepsImageAndToolTip();
    void showMainWidget();
    void closeAll();
    void valueRules_data();
    void valueRules();
    void microphoneMenuState();

private:
    QStringList micEntries() const;
    // The submenu sits second in the tray menu. value(1) gives a null action when the menu is
    // shorter, but the menu itself must exist, so this can't be called after closeAll().
    QAction *micMenuAction() const { return m_tray->menu()->actions().value(1); }

    QTemporaryDir m_settingsDir;
    // The installed backend keeps a pointer to this list, so edit it in place.
    QList<SystemAudioInputDevice> m_devices;
    std::unique_ptr<QWidget> m_main;
    // Declared after the window, so it is destroyed first even if cleanup() has not run.
    std::unique_ptr<TrayIcon> m_tray;
};

namespace {
// The sound server's inputs as the test lists them.
class ListBackend : public AudioInputBackend
{
public:
    explicit ListBackend(const QList<SystemAudioInputDevice> *devices) : m_devices(devices) {}
    // Reads through the pointer on each call, so edits to the list show up at the next query.
    // Nothing is signalled when the list changes.
    QList<SystemAudioInputDevice> inputDevices() const override { return *m_devices; }
    QByteArray defaultInputId() const override { return m_default; }
    // Accepts any id, even one that is not in the list, and always reports success.
    bool setDefaultInput(const QByteArray &id) override
    {
        m_default = id;
        return true;
    }

private:
    const QList<SystemAudioInputDevice> *m_devices;
    QByteArray m_default;
};
} // namespace

void tst_TrayIcon::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    // Installed before init() builds the first tray, so no test lists the machine's real inputs.
    SystemAudioInputService::setInstanceBackend(std::make_unique<ListBackend>(&m_devices));
}

void tst_TrayIcon::init()
{
    m_devices.clear();
    // The manager outlives each tray; without this, the choice of the previous row would turn up
    // in the next row's submenu.
    MicInputManager::instance()->setManualDevice({}, {});
    m_main = std::make_unique<QWidget>();
    m_tray = std::make_unique<TrayIcon>();
    m_tray->setMainWidget(m_main.get());
}

void tst_TrayIcon::cleanup()
{
    // The tray was handed a raw pointer to the window, so it goes first here. showMainWidget()
    // covers the opposite order.
    m_tray.reset();
    m_main.reset();
}

QStringList tst_TrayIcon::micEntries() const
{
    // Text, then markers: c checked, d disabled.
    QStringList entries;
    for (QAction *a : micMenuAction()->menu()->actions()) {
        // The plus signs bind tighter than <<, so text and markers form one entry: a checked,
        // disabled "Headset" gives "Headset|cd", a plain one "Headset|".
        entries << a->text() + (a->isChecked() ? "|c" : "|") + (a->isEnabled() ? "" : "d");
    }
    return entries;
}

void tst_TrayIcon::menuBuiltOnce()
{
    // init() has already set the window. Setting it again must not append a second set of entries,
    // hence exactly three below.
    m_tray->setMainWidget(m_main.get());
    m_tray->setExitDirect(false);
    const QList<QAction *> actions = m_tray->menu()->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QStringLiteral("主界面"));
    QVERIFY(actions[1]->menu());
    QCOMPARE(actions[1]->text(), QStringLiteral("麦克风输入"));
    QCOMPARE(actions[2]->text(), QStringLiteral("退出"));
    for (QAction *a : actions) {
        QVERIFY(!a->isSeparator());
        QVERIFY(a->icon().isNull());
    }
}

void tst_TrayIcon::microphoneMenu_data()
{
    QTest::addColumn<QByteArray>("manualId");
    QTest::addColumn<QString>("manualName");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("entries");

    // With neither a device nor a choice the submenu has no entries and is disabled, yet it stays
    // visible.
    QTest::newRow("nothing at all") << QByteArray() << QString() << false << false << QStringList();
    QTest::newRow("no manual choice: none checked")
        << QByteArray() << QString() << true << true << QStringList{"Built-in|", "USB Mic|"};
    QTest::newRow("manual choice present")
        << QByteArray("usb-1") << "USB Mic" << true << true << QStringList{"Built-in|", "USB Mic|c"};
    // A chosen device that is missing from the list gets an entry of its own ahead of the present
    // ones, checked but disabled, so the choice stays visible without being selectable.
    QTest::newRow("manual choice unplugged")
        << QByteArray("headset-9") << "Headset" << true << true
        << QStringList{"Headset [已离线]|cd", "Built-in|", "USB Mic|"};
    // The offline entry alone is enough to keep the submenu enabled.
    QTest::newRow("manual choice, no devices")
        << QByteArray("headset-9") << "Headset" << false << true
        << QStringList{"Headset [已离线]|cd"};
}

void tst_TrayIcon::microphoneMenu()
{
    QFETCH(QByteArray, manualId);
    QFETCH(QString, manualName);
    QFETCH(bool, present);
    QFETCH(bool, enabled);
    QFETCH(QStringList, entries);

    if (present)
        m_devices = {{"Built-in", "builtin-0"}, {"USB Mic", "usb-1"}};
    // The manager's change signal rebuilds the submenu without opening the menu.
    MicInputManager::instance()->setManualDevice(manualId, manualName);
    QVERIFY(micMenuAction()->isVisible());
    QCOMPARE(micMenuAction()->isEnabled(), enabled);
    QCOMPARE(micEntries(), entries);
}

void tst_TrayIcon::choosingDeviceStoresAndRechecks()
{
    m_devices = {{"Built-in", "builtin-0"}, {"USB Mic", "usb-1"}};
    // Filling the list announces nothing, so the handler for opening the menu is called directly
    // to make the submenu read it.
    m_tray->onMenuAboutToShow();
    QCOMPARE(micEntries(), (QStringList{"Built-in|", "USB Mic|"}));

    // No offline entry is in front here, so index 1 is the USB microphone.
    micMenuAction()->menu()->actions().at(1)->trigger();
    // Stored through a deferred call, then the submenu is rebuilt.
    QTRY_COMPARE(MicInputManager::instance()->manualDeviceId(), QByteArray("usb-1"));
    QCOMPARE(micEntries(), (QStringList{"Built-in|", "USB Mic|c"}));
    // A separate QSettings object shows that the choice reached the stored settings and not just
    // the manager's memory.
    QCOMPARE(QSettings("Tavelo", "TaveloDeck").value("MIC_INPUT_MANUAL_ID").toByteArray(),
             QByteArray("usb-1"));
}

void tst_TrayIcon::quitFollowsFirmwareUpdate()
{
    QAction *quit = m_tray->menu()->actions().at(2);
    QVERIFY(quit->isEnabled());
    // This is the shared gate the tray follows, so both holds must end inside this test or
    // quitting would stay blocked for later ones.
    const int token = OtaActivityGate::instance()->acquire();
    QVERIFY(!quit->isEnabled());
    {
        QObject holder;
        OtaActivityGate::instance()->acquire(&holder);
        // The object took its hold before the token goes, so the gate never falls idle and the
        // entry stays disabled.
        OtaActivityGate::instance()->release(token);
        QVERIFY(!quit->isEnabled());
        // Refused while the update runs: nothing is torn down.
        m_tray->closeAll();
        QVERIFY(m_tray->menu());
    }
    // Leaving the block destroyed the holder, which ended the last hold.
    QVERIFY(quit->isEnabled());
}

void tst_TrayIcon::visibilityKeepsImageAndToolTip()
{
    QVERIFY(m_tray->getVisible());
    QCOMPARE(macTrayCachedToolTip(), QStringLiteral("Tavelo Studio"));
    QVERIFY(!macTrayCachedImage().isNull());
    // 32 points square: qRound(32 x ratio) pixels at the screen's pixel ratio (this test runs
    // at ratio 2, where asking the icon for a size in points would double it again).
    const qreal dpr = qApp->devicePixelRatio();
    QCOMPARE(macTrayCachedImage().size(), QSize(qRound(32 * dpr), qRound(32 * dpr)));
    QCOMPARE(macTrayCachedImage().devicePixelRatio(), dpr);
    m_tray->setToolTip("Deck connected");
    // Kept as an image because QImage compares pixel contents, which QPixmap offers no operator
    // for.
    const QImage before = macTrayCachedImage().toImage();

    m_tray->setVisible(false);
    QVERIFY(!m_tray->getVisible());
    // Showing the icon again must bring back the tooltip and picture set before it was hidden.
    m_tray->setVisible(true);
    QVERIFY(m_tray->getVisible());
    QCOMPARE(macTrayCachedToolTip(), QStringLiteral("Deck connected"));
    QCOMPARE(macTrayCachedImage().toImage(), before);

    // The dark icon differs from the light one.
    m_tray->updateIconForTheme(true);
    QVERIFY(macTrayCachedImage().toImage() != before);
}

void tst_TrayIcon::showMainWidget()
{
    QVERIFY(!m_main->isVisible());
    // A context activation must leave the window hidden; a double click opens it.
    m_tray->iconIsActived(QSystemTrayIcon::Context);
    QVERIFY(!m_main->isVisible());
    m_tray->iconIsActived(QSystemTrayIcon::DoubleClick);
    QVERIFY(m_main->isVisible());
    // Hidden again so that the menu entry has to show the window by itself.
    m_main->hide();
    m_tray->menu()->actions().at(0)->trigger();
    QVERIFY(m_main->isVisible());

    // The main window goes before the process-wide tray object: the entry then does nothing.
    m_main.reset();
    m_tray->menu()->actions().at(0)->trigger();
    m_tray->iconIsActived(QSystemTrayIcon::Trigger);
    m_tray->setExitDirect(false);
}

void tst_TrayIcon::closeAll()
{
    m_main->show();
    m_tray->closeAll();
    // The menu is gone after closing, so any code that reads menu() must expect null from here on.
    QVERIFY(!m_tray->menu());
    QVERIFY(!m_main->isVisible());
    QVERIFY(!m_tray->getVisible());
    // After closing, later calls change nothing.
    m_tray->setMainWidget(m_main.get());
    m_tray->refreshMicrophoneInputMenu();
    QVERIFY(!m_tray->menu());
}

void tst_TrayIcon::valueRules_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii colon") << "Microphone Input:" << "Microphone Input";
    QTest::newRow("full-width colon") << "麦克风输入：" << "麦克风输入";
    // Only the last colon goes: "Input::" becomes "Input:".
    QTest::newRow("only one removed") << "Input::" << "Input:";
    QTest::newRow("none") << "Input" << "Input";
}

void tst_TrayIcon::valueRules()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(trayMicrophoneInputMenuTitle(title), expected);
}

void tst_TrayIcon::microphoneMenuState()
{
    // Builds the state from plain values, with no tray or audio service involved. The id "b"
    // matches the second device, so only that item is checked.
    const auto state = TrayMicrophoneMenuState::from({{"A", "a"}, {"B", "b"}}, "b");
    QVERIFY(state.isVisible());
    QVERIFY(state.isEnabled());
    QCOMPARE(state.items().size(), 2);
    QVERIFY(!state.items()[0].checked);
    QVERIFY(state.items()[1].checked);
    // With no devices, a chosen id by itself does not enable the menu. The row "manual choice, no
    // devices" expects it enabled, but there the choice also has a name.
    QVERIFY(!TrayMicrophoneMenuState::from({}, "b").isEnabled());
}

// Widgets and menus need a QApplication, which this macro creates; the gate's test gets by with
// the GUI-less one.
QTEST_MAIN(tst_TrayIcon)
#include "tst_trayicon.moc"
