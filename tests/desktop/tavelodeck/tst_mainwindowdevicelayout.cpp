// The window's layout for the device it shows, on the window the program builds and starts: a
// desk clock before and after the clock module has loaded, a deck beside it, and no device at
// all, at a start and once the user deleted the last one. Each state is kept as a grab.
#include "bundlehome.h"
#include "deskclockports.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <configintegritymanager.h>
#include <customtreeview.h>
#include <customwidgetaction.h>
#include <devicemanager.h>
#include <modaldialogrunner.h>
#include <pluginwidget.h>
#include <settingdialog.h>
#include <settingspanelpages.h>
#include <settingsstrings.h>
#include <settingswindow.h>
#include <tikora.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A helper's check that failed ends the test function too.
#define STEP(call)                          \
    do {                                    \
        call;                               \
        if (QTest::currentTestFailed())     \
            return;                         \
    } while (false)

namespace {
// A desk clock (product code at index 5..8) and a deck, both known from an earlier run.
const QString kClock = QStringLiteral("01AAAQZ35000000L1");
const QString kDeck = QStringLiteral("01aaaqz31000000l2");
const QString kClockName = QStringLiteral("Kitchen Clock");
const QString kDeckName = QStringLiteral("Studio Deck");
// The clock's side bar as its module builds it.
const QStringList kSideBar{QStringLiteral("Social Media"), QStringLiteral("Schedule"), QStringLiteral("DIY"),
                           QStringLiteral("Tools"), QStringLiteral("General"), QStringLiteral("About Device")};

// The side bar's entries a user sees: rows not hidden under groups not hidden.
QStringList shownEntries(const CustomTreeView *tree)
{
    QStringList shown;
    const QStandardItemModel *model = tree->model();
    for (int g = 0; g < model->rowCount(); ++g) {
        if (tree->isRowHidden(g, QModelIndex()))
            continue;
        const QStandardItem *group = model->item(g);
        for (int a = 0; a < group->rowCount(); ++a) {
            if (!tree->isRowHidden(a, group->index()))
                shown << group->child(a)->text();
        }
    }
    return shown;
}

QString hiddenOnes(const QList<QWidget *> &widgets, bool wantShown, const QWidget *window)
{
    QStringList wrong;
    for (const QWidget *widget : widgets) {
        if (widget && widget->isVisibleTo(window) != wantShown)
            wrong << widget->objectName();
    }
    return wrong.join(QLatin1Char(' '));
}
}  // namespace

class tst_MainWindowDeviceLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // A clock current at the start is laid out as a clock before its module has loaded, and a
    // switch to the deck and back at that time lays out each; once loaded, the module's panels.
    void clockBeforeTheModuleLoads();
    // The search row with the clock shown: there, empty, and filtering the clock's side bar;
    // the deck's search text never reaches the clock's page, nor the clock's the deck's.
    void searchRowBesideTheClock();
    // No device at the start, and the last device deleted in the settings: the no-device panel
    // in place of the editor and of the right-hand column.
    void noDeviceAtTheStart();
    void lastDeviceDeleted();

private:
    // The device list as an earlier run left it: these devices, the first one current.
    void listDevices(const QList<QPair<QString, QString>> &serialAndModel);
    // The window as the application builds it, shown; startUp as the application calls it next.
    void buildWindow(bool startUp);
    // The clock module's side bar entries: the program reads them from its bundle, beside it,
    // where a test program has none; the module reads them from the source's bundle here.
    void startUpWithTheSideBar();
    void pick(const QString &serial);
    void grab(const QString &name);
    // The window's layout for the current clock (offline here: no clock is on the LAN); with the
    // module loaded, its panels too.
    void verifyClockLayout(const QString &state);
    void verifyDeckLayout(const QString &state);
    void verifyNoDeviceView(const QString &state);

    QTemporaryDir m_home;
    QString m_dataRoot;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_MainWindowDeviceLayout::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_dataRoot = prepareBundleHome(m_home);
    QVERIFY(!m_dataRoot.isEmpty());
    // The built-in plug-ins as the bundle sync puts them into the data folder: the deck's catalogue.
    const QDir bundled(QStringLiteral(TAVELO_BUNDLE_PLUGINS_DIR));
    for (const QString &name : {QStringLiteral("com.tavelo.deck.system"), QStringLiteral("com.tavelo.obsstudio.taveloPlugin")})
        QVERIFY(copyFolder(bundled.filePath(name), m_dataRoot + QStringLiteral("System/Plugins/") + name));
    // The panels the program's main() lends the settings and the preferences.
    const auto pluginPanel = [](QWidget *parent) -> QWidget * { return new PluginWidget(parent); };
    SettingsPluginPage::setPanelFactory(pluginPanel);
    SettingDialog::setPluginPanelFactory(pluginPanel);
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    // The device files as the bundle ships them: the stand-in deck, current.
    DeviceManager::instance().init();
}

void tst_MainWindowDeviceLayout::cleanup()
{
    ModalDialogRunner::setRunner({});
    m_window.reset();
}

void tst_MainWindowDeviceLayout::listDevices(const QList<QPair<QString, QString>> &serialAndModel)
{
    DeviceManager &devices = DeviceManager::instance();
    for (const QString &serial : devices.deviceList())
        devices.removeDeviceByUUID(serial);
    for (const auto &[serial, model] : serialAndModel) {
        const QString name = model == QLatin1String("WM415") ? kClockName : kDeckName;
        devices.addDeviceIfNotExists(model, name, model, serial, QString());
        QVERIFY(devices.AddDeviceToProfile(serial, model));
    }
    if (!serialAndModel.isEmpty())
        devices.setCurrentDevice(serialAndModel.first().first);
}

void tst_MainWindowDeviceLayout::buildWindow(bool startUp)
{
    m_window = std::make_unique<TaveloDeck>();
    m_window->resize(1280, 768);
    m_window->show();
    if (startUp)
        startUpWithTheSideBar();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_MainWindowDeviceLayout::startUpWithTheSideBar()
{
    m_window->startUp();
    auto *tikora = qobject_cast<Tikora *>(m_window->wiringPeer(QStringLiteral("Tikora")));
    QVERIFY(tikora);
    tikora->setPluginFolder(QStringLiteral(TAVELO_BUNDLE_TIKORA_PLUGINS_DIR));
    tikora->loadPlugin();
    tikora->defaultSelect();
}

void tst_MainWindowDeviceLayout::pick(const QString &serial)
{
    // The device menu's row, as the user clicks it.
    CustomWidgetAction *row = m_window->deviceList().deviceAction(serial);
    QVERIFY2(row, qPrintable(serial));
    emit row->singleSelected();
    QCOMPARE(m_window->currentDeviceSerial(), serial);
}

void tst_MainWindowDeviceLayout::grab(const QString &name)
{
    const QString path = QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(QStringLiteral("devicelayout-%1.png").arg(name));
    QVERIFY(m_window->grab().save(path));
    qInfo().noquote() << "Window grab:" << path;
}

void tst_MainWindowDeviceLayout::verifyClockLayout(const QString &state)
{
    const TaveloDeck::MainForm &f = m_window->form();
    const QWidget *window = m_window.get();
    // None of the deck editor nor of the no-device view; the search row over the clock's column.
    const QString deckShown = hiddenOnes({f.splitter, f.widget_2, f.widget_3, f.toolButtonShop, f.deviceManagementPanel,
                                          f.label_battery, f.pushButtonBack},
                                         false, window);
    QVERIFY2(deckShown.isEmpty(), qPrintable(state + QStringLiteral(": shown: ") + deckShown));
    const QString missing = hiddenOnes({f.itemPanel, f.itemEdit, f.lineEdit, f.device_tool, f.toolButton_tikora,
                                        f.toolButtonExploreMore, f.pushButtonUser, f.toolButton_4},
                                       true, window);
    QVERIFY2(missing.isEmpty(), qPrintable(state + QStringLiteral(": hidden: ") + missing));
    QVERIFY2(f.lineEdit->isEnabled(), qPrintable(state));
    // The title bar names the clock at its left, with the clock's own state.
    QCOMPARE(f.lb_deviceName->text(), DeviceManager::instance().deviceInfo(kClock).name);
    QCOMPARE(f.spacerA->sizeHint().width(), 0);
    QTRY_VERIFY2(f.lb_deviceName->mapTo(window, QPoint()).x() < 100,
                 qPrintable(QStringLiteral("%1: the title starts at %2").arg(state).arg(f.lb_deviceName->mapTo(window, QPoint()).x())));
    QCOMPARE(f.device_tool->text(), TaveloDeck::tr("未连接"));
    if (!m_window->wiringPeer(QStringLiteral("Tikora")))
        return;
    // The module's panel and side bar, every entry of it.
    const QString panels = hiddenOnes({m_window->deskClockLink().tikoraConfigPanel(), m_window->deskClockLink().tikoraTree()}, true, window);
    QVERIFY2(panels.isEmpty(), qPrintable(state + QStringLiteral(": hidden: ") + panels));
    auto *tree = m_window->deskClockLink().tikoraTree()->findChild<CustomTreeView *>();
    QVERIFY(tree);
    QVERIFY2(tree->isVisibleTo(window), qPrintable(state));
    for (const QString &entry : kSideBar)
        QVERIFY2(shownEntries(tree).contains(entry), qPrintable(state + QStringLiteral(": ") + entry));
}

void tst_MainWindowDeviceLayout::verifyDeckLayout(const QString &state)
{
    const TaveloDeck::MainForm &f = m_window->form();
    const QWidget *window = m_window.get();
    const QString missing = hiddenOnes({f.splitter, f.widget_2, f.widget_3, f.toolButtonShop, f.itemPanel, f.itemEdit,
                                        f.lineEdit, f.device_tool},
                                       true, window);
    QVERIFY2(missing.isEmpty(), qPrintable(state + QStringLiteral(": hidden: ") + missing));
    const QString shown = hiddenOnes({m_window->deskClockLink().tikoraConfigPanel(), m_window->deskClockLink().tikoraTree(), f.deviceManagementPanel,
                                      f.toolButton_tikora},
                                     false, window);
    QVERIFY2(shown.isEmpty(), qPrintable(state + QStringLiteral(": shown: ") + shown));
    QCOMPARE(f.lb_deviceName->text(), kDeckName);
    QCOMPARE(f.device_tool->text(), TaveloDeck::tr("未连接"));
}

void tst_MainWindowDeviceLayout::verifyNoDeviceView(const QString &state)
{
    const TaveloDeck::MainForm &f = m_window->form();
    const QWidget *window = m_window.get();
    QCOMPARE(m_window->currentDeviceSerial(), WindowDeviceList::virtualDeviceSerial());
    // The panel in place of the editor and of the whole right-hand column, the search row
    // included: the stand-in deck has no catalogue to search.
    QVERIFY2(f.deviceManagementPanel->isVisibleTo(window), qPrintable(state));
    const QString shown = hiddenOnes({f.splitter, f.scrollArea, f.widget_2, f.widget_3, f.itemPanel, f.toolButtonShop,
                                      f.pushButtonUser, f.toolButton_4, f.device_tool, f.label_battery,
                                      f.toolButton_tikora, m_window->deskClockLink().tikoraConfigPanel(), m_window->deskClockLink().tikoraTree()},
                                     false, window);
    QVERIFY2(shown.isEmpty(), qPrintable(state + QStringLiteral(": shown: ") + shown));
    QVERIFY2(!f.lineEdit->isVisibleTo(window), qPrintable(state));
    // The panel takes the column's width; the title bar centres the program's name.
    QTRY_VERIFY2(f.deviceManagementPanel->width() > window->width() * 3 / 4,
                 qPrintable(QStringLiteral("%1: %2 of %3 px").arg(state).arg(f.deviceManagementPanel->width()).arg(window->width())));
    QCOMPARE(f.lb_deviceName->text(), TaveloDeck::tr("Tavelo Studio"));
    const auto offCentre = [&f, window] {
        return qAbs(f.lb_deviceName->mapTo(window, f.lb_deviceName->rect().center()).x() - window->width() / 2);
    };
    QTRY_VERIFY2(offCentre() < 24, qPrintable(QStringLiteral("%1: the title is %2 px off the centre").arg(state).arg(offCentre())));
}

void tst_MainWindowDeviceLayout::clockBeforeTheModuleLoads()
{
    STEP(listDevices({{kClock, QStringLiteral("WM415")}, {kDeck, QStringLiteral("Q310")}}));
    STEP(buildWindow(false));
    QVERIFY(!m_window->wiringPeer(QStringLiteral("Tikora")));
    QCOMPARE(m_window->currentDeviceSerial(), kClock);
    STEP(verifyClockLayout(QStringLiteral("built, module not loaded")));
    STEP(grab(QStringLiteral("clock-before-module")));

    // Away to the deck and back before the module has loaded.
    STEP(pick(kDeck));
    STEP(verifyDeckLayout(QStringLiteral("deck picked before the module loaded")));
    STEP(grab(QStringLiteral("deck-before-module")));
    STEP(pick(kClock));
    STEP(verifyClockLayout(QStringLiteral("clock picked again before the module loaded")));

    STEP(startUpWithTheSideBar());
    STEP(verifyClockLayout(QStringLiteral("module loaded")));
    STEP(grab(QStringLiteral("clock-module-loaded")));
    STEP(pick(kDeck));
    STEP(verifyDeckLayout(QStringLiteral("deck picked with the module loaded")));
}

void tst_MainWindowDeviceLayout::searchRowBesideTheClock()
{
    STEP(listDevices({{kClock, QStringLiteral("WM415")}, {kDeck, QStringLiteral("Q310")}}));
    STEP(buildWindow(true));
    const TaveloDeck::MainForm &f = m_window->form();
    STEP(verifyClockLayout(QStringLiteral("at the start")));
    auto *tree = m_window->deskClockLink().tikoraTree()->findChild<CustomTreeView *>();
    QVERIFY(tree);
    QVERIFY(f.lineEdit->text().isEmpty());
    const QStringList whole = shownEntries(tree);

    // Typed into the search row, the text filters the clock's side bar.
    QTest::keyClicks(f.lineEdit, QStringLiteral("Tools"));
    QCOMPARE(shownEntries(tree), QStringList{QStringLiteral("Tools")});
    STEP(grab(QStringLiteral("clock-search")));

    // The deck's page starts with the search empty, and a search there does not follow the
    // user back to the clock.
    STEP(pick(kDeck));
    STEP(verifyDeckLayout(QStringLiteral("deck after a search on the clock")));
    QVERIFY(f.lineEdit->text().isEmpty());
    QTest::keyClicks(f.lineEdit, QStringLiteral("Hotkey"));
    STEP(pick(kClock));
    STEP(verifyClockLayout(QStringLiteral("clock after a search on the deck")));
    QVERIFY(f.lineEdit->text().isEmpty());
    QCOMPARE(shownEntries(tree), whole);
}

void tst_MainWindowDeviceLayout::noDeviceAtTheStart()
{
    // The user's device list is empty: the start's check of the device files puts the shipped
    // pair back, as the application does before it builds the window.
    STEP(listDevices({}));
    const QString config = m_dataRoot + QStringLiteral("Config/");
    ConfigIntegrityManager check(config + QStringLiteral("device_source.json"), config + QStringLiteral("setting_source.json"));
    check.setDefaultConfigPaths(QStringLiteral(TAVELO_BUNDLE_CONFIG_DIR "/device_source.json"),
                                QStringLiteral(TAVELO_BUNDLE_CONFIG_DIR "/setting_source.json"));
    QVERIFY(check.validateAndSyncConfigs());
    QVERIFY(check.factoryRestoreRan());
    DeviceManager::instance().init();
    STEP(buildWindow(true));
    STEP(verifyNoDeviceView(QStringLiteral("no device at the start")));
    STEP(grab(QStringLiteral("no-device-at-start")));

    // The first clock's set-up ends: the clock takes the stand-in's place, laid out as a clock
    // with its side bar and search row in the column the no-device view had hidden.
    emit m_window->deskClockLink().deviceTikoraManager()->deviceTikoraConnected(QStringLiteral("AA:BB:CC:00:00:01"), kClock);
    QTRY_COMPARE(m_window->currentDeviceSerial(), kClock);
    QTRY_VERIFY(!m_window->deviceList().deviceAction(WindowDeviceList::virtualDeviceSerial()));
    STEP(verifyClockLayout(QStringLiteral("first clock set up")));
    STEP(grab(QStringLiteral("clock-after-no-device")));
}

void tst_MainWindowDeviceLayout::lastDeviceDeleted()
{
    // The only device, a deck that is not plugged in, deleted from its settings page.
    STEP(listDevices({{kDeck, QStringLiteral("Q310")}}));
    STEP(buildWindow(true));
    STEP(verifyDeckLayout(QStringLiteral("the deck shown")));
    // The settings window on the device page, which offers the deletion of a deck not plugged in.
    m_window->settingsHost().open(1);
    SettingsWindow *settings = m_window->settingsHost().existingWindow();
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    QAbstractButton *remove = nullptr;
    QTRY_VERIFY((remove = [settings]() -> QAbstractButton * {
        for (QAbstractButton *button : settings->findChildren<QAbstractButton *>()) {
            if (button->text() == SettingsStrings::deleteDeviceButton() && button->isVisible())
                return button;
        }
        return nullptr;
    }()));
    QStringList asked;
    ModalDialogRunner::setRunner([&asked](QDialog *dialog) {
        asked << dialog->objectName();
        return int(QDialog::Accepted);
    });
    QVERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(asked, QStringList{QStringLiteral("deleteDeviceConfirm")});
    QVERIFY(!m_window->deviceList().deviceAction(kDeck));
    QTRY_VERIFY(!settings->isVisible());
    STEP(verifyNoDeviceView(QStringLiteral("last device deleted")));
    STEP(grab(QStringLiteral("no-device-after-delete")));
}

QTEST_MAIN(tst_MainWindowDeviceLayout)
#include "tst_mainwindowdevicelayout.moc"
