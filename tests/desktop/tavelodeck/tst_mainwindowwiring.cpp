// The main window's connections as the program makes them: the window is built and started the
// way the application starts it, and every connection its neighbours rely on is checked on it.
#include "bundlehome.h"
#include "knowndeck.h"
#include "customtabbar.h"
#include "tavelodeck.h"

#include <accountdialog.h>
#include <actionmanager.h>
#include <actionringwindow.h>
#include <actiontreewidget.h>
#include <itembeanprofilemanager.h>
#include <kevraotamanager.h>
#include <loguploaderthread.h>
#include <multiactionlistwidget.h>
#include <nativepluginmanager.h>
#include <plugininstall.h>
#include <pluginlisttab.h>
#include <pluginmanager.h>
#include <pluginproxy.h>
#include <pluginupdatechecker.h>
#include <popkeyruntimecontroller.h>
#include <popringwindow.h>
#include <profilemanager.h>
#include <profilepackagebuilder.h>
#include <smallwininfo.h>
#include <tikora.h>
#include <appconfigpanel.h>
#include <configpanel.h>
#include <customtreeview.h>
#include <devicesettinspanel.h>
#include <devicesyncservice.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <tikoradevicemanager.h>
#include <taskforappbindingconfig.h>
#include <marketplacewidget.h>
#include <micinputmanager.h>
#include <pluginwidget.h>
#include <settingdialog.h>
#include <settingscontroller.h>
#include <settingspanelpages.h>
#include <settingstab.h>
#include <settingswindow.h>
#include <profilewidget.h>
#include <profilewidgetpresetpanel.h>
#include <ui/mac/ui_profilewidget.h>

#include <appcontext.h>
#include <baseeditor.h>
#include <devicemanager.h>
#include <hiddevicemanager.h>
#include <itembeanprofile.h>

#include <QSet>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QMenu>
#include <QTabBar>
#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// QObject::isSignalConnected is protected; a member pointer taken through a class that makes it
// public calls it on any object.
struct SignalProbe : QObject
{
    using QObject::isSignalConnected;
};

// Whether any overload of the named signal of the sender reaches a receiver.
bool signalReachesReceiver(QObject* sender, const QByteArray& signal, bool* found)
{
    // A using-declaration does not change the member's own class, so the pointer has a type of
    // QObject and fits a sender of any class. Access is checked where the member is named, which
    // is why it is named through SignalProbe and never through QObject.
    bool (QObject::*connected)(const QMetaMethod&) const = &SignalProbe::isSignalConnected;
    *found = false;
    // metaObject() is virtual and methodCount() includes inherited methods, so starting at index 0
    // also finds a signal declared in a base class, such as clicked of QAbstractButton on a tool
    // button.
    const QMetaObject* meta = sender->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // name() leaves out the parameters, so the bare name from the table matches each overload.
        // The loop goes on after an unconnected match, because another overload of the same name
        // may be the connected one.
        if (method.methodType() != QMetaMethod::Signal || method.name() != signal)
            continue;
        *found = true;
        // This says only that something listens to the signal, not who does. connection()
        // therefore still has to prove the receiver by taking the connection down.
        if ((sender->*connected)(method))
            return true;
    }
    // False has two meanings, told apart by *found: true there means the signal exists but nothing
    // listens to it, false means the class has no signal of that name.
    return false;
}

// The first object of the class among the descendants of root (only its children with direct).
QObject* firstOfClass(QObject* root, const QString& className, bool direct = false)
{
    const auto options = direct ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively;
    for (QObject* child : root->findChildren<QObject*>(QString(), options)) {
        // The comparison is with the exact dynamic class name, so an object of a derived class
        // does not match as it would with qobject_cast. In return, the caller needs no declaration
        // of the class, just its name as text.
        if (QLatin1String(child->metaObject()->className()) == className)
            return child;
    }
    return nullptr;
}

// The desk clock module's peers: the process-wide services the module's root and panels connect
// to, and the module's own panels, found by class under the window the program built.
QObject* deskClockPeer(QObject* window, const QString& name)
{
    // The hub is a process-wide instance and does not belong to the window, so a window built anew
    // by buildWindow() meets the same hub, store and synchronisation service again.
    TikoraLocale* hub = TikoraLocale::instance();
    if (name == QLatin1String("TikoraLocale"))
        return hub;
    // The service is a member held inside the hub, so its address is taken. The pointer stays good
    // as long as the hub exists.
    if (name == QLatin1String("ApiService"))
        return &hub->m_apiService;
    if (name == QLatin1String("TikoraDataManagerController"))
        return TikoraDataManagerController::instance();
    if (name == QLatin1String("DeviceSyncService"))
        return DeviceSyncService::instance();
    // The search is limited to the direct children of the API service, so an object of the same
    // class deeper in the tree is not taken for it. The result is null when the service has no
    // such child.
    if (name == QLatin1String("CityDataUpdateController"))
        return firstOfClass(&hub->m_apiService, name, true);
    // These panels belong to one window, so they are looked up under the window passed in and not
    // through an instance. The names are class names, spelled as the classes spell them,
    // "DeviceSettinsPanel" included.
    for (const char* panel : {"CustomTreeView", "ConfigPanel", "AppConfigPanel", "AppParameterPanel", "DeviceSettinsPanel"}) {
        if (name == QLatin1String(panel))
            return firstOfClass(window, name);
    }
    // Null means either that the name is not handled here or that the panel was not found.
    // connection() then asks the window's wiringPeer(), which is also how "Tikora" itself is
    // found.
    return nullptr;
}

// Takes down the connection of the sender's signal to the receiver's named member, if there is one.
using SlotCheck = bool (*)(QObject*, QObject*);
// The lambda captures nothing, so it converts to the plain function pointer SlotCheck.
// disconnect() with member pointers returns true only if it removed a connection to that very
// member. The casts are not checked at run time, so the classes named in a row must fit the
// objects that its sender and receiver names lead to. A base class will do: the closeAction row
// uses QWidget as receiver, because close is declared there, while the object is the TaveloDeck
// window.
#define SLOT_OF(Sender, signal, Receiver, member)                                                              \
    [](QObject* from, QObject* to) -> bool {                                                                  \
        return QObject::disconnect(static_cast<Sender*>(from), &Sender::signal, static_cast<Receiver*>(to),   \
                                   &Receiver::member);                                                        \
    }

// The same for an overloaded slot, named by its parameters.
#define SLOT_OF_OVERLOAD(Sender, signal, Receiver, member, ...)                                                \
    [](QObject* from, QObject* to) -> bool {                                                                  \
        return QObject::disconnect(static_cast<Sender*>(from), &Sender::signal, static_cast<Receiver*>(to),   \
                                   qOverload<__VA_ARGS__>(&Receiver::member));                                \
    }

// builtInEditorGetsItsPluginFolder() gives this identifier to its item, and the editor opened for
// it is expected to use the folder of the com.tavelo.deck.system plug-in.
const char kMediaAction[] = "com.tavelo.tavelodeck.system.multimedia";
// The start-up, the profile store calls and the edited item all use this one serial, so the
// profiles added, renamed and removed belong to the deck the window was started with.
const QString kDeck = QStringLiteral("01aaaqz31000000w1");

}  // namespace

// Qt Test runs the private slots in the order of their declaration here, not in the order of the
// definitions below. The functions share one window and one data folder, so each leaves behind
// what the next one starts from. connection() stands last because it destroys the connections the
// others need; init() covers the cases where the functions are called in another order.
class tst_MainWindowWiring : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows this name and runs it once before the test functions. If a check in it fails,
    // the test functions are not run, but cleanupTestCase() still is, possibly with no window
    // built.
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test function and also before each single row of connection(), which is
    // what lets it decide row by row whether the window can be kept.
    void init();

    // What the start-up did besides connecting: folders, the order of the deck link, the plug-in
    // folders the editors are given.
    void startUpFolders();
    void deskClockModuleInTheWindow();
    void deckLinkStartsAfterThePlugins();
    void builtInEditorGetsItsPluginFolder();
    void marketplaceCardsAskTheAccountDialog();
    void settingsPluginPanelReachesTheWindow();
    void settingsProfileListsFollowTheStore();
    void settingsMicrophoneLabelFollowsTheInputs();
    void deskClockWifiResetGoesToTheLanGuide();

    // Every connection of the window's table, group by group. Each row is proved by taking its
    // connection down: the functions after it get a window built anew.
    void connection_data();
    // Runs once for each row that connection_data() added. A row that fails ends only itself, and
    // the next row goes on with the same window.
    void connection();

private:
    // The window as the application's event-loop method makes it: built, then started.
    void buildWindow();

    // Members are destroyed in reverse order, so the folder, declared first, is removed last,
    // after the window and the context that work with files in it.
    QTemporaryDir m_home;
    // Paths are made by appending to this string with no separator between, for example m_dataRoot
    // + "Version/sw_app", so the value has to end with a slash.
    QString m_dataRoot;
    // Declared before m_window, so that the context outlives the window when the test object is
    // destroyed.
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
    // Starts as true, the value deckLinkStartsAfterThePlugins() rejects, so that test cannot pass
    // unless buildWindow() has really looked at a window between its construction and its start.
    bool m_linkBeforeStartUp = true;
    QSet<QByteArray> m_takenApart;  // rows of connection() whose connection was taken down
    // The test data table takes only types known to the meta-type system, so a row carries an
    // index into this list and not the function pointer. Rows without a named slot have a null
    // entry here, which keeps one entry for each row.
    QList<SlotCheck> m_slotChecks;
};

// The order matters: the data folder, the plug-ins, the old installer files and the panel
// factories have to be in place before buildWindow() at the end, since starting the window is what
// makes use of them. Each QVERIFY returns from this function when it fails, so later steps can
// rely on the earlier ones.
void tst_MainWindowWiring::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_dataRoot = prepareBundleHome(m_home);
    QVERIFY(!m_dataRoot.isEmpty());
    // The built-in plug-ins as the bundle sync puts them into the data folder.
    const QDir bundled(QStringLiteral(TAVELO_BUNDLE_PLUGINS_DIR));
    // builtInEditorGetsItsPluginFolder() later looks for a picture inside the copy of the first of
    // these folders, so the copy has to be complete and not just an empty folder of the right
    // name.
    for (const QString& name : {QStringLiteral("com.tavelo.deck.system"), QStringLiteral("com.tavelo.obsstudio.taveloPlugin")})
        QVERIFY(copyFolder(bundled.filePath(name), m_dataRoot + QStringLiteral("System/Plugins/") + name));
    // An installer downloaded by an earlier run, hidden files included.
    QVERIFY(QDir().mkpath(m_dataRoot + QStringLiteral("Version/sw_app")));
    // One name is ordinary and one begins with a dot, which makes it hidden on Unix-like systems.
    // A clean-up that lists files without asking for hidden ones would leave ".partial" behind,
    // and startUpFolders() would report it.
    for (const QString& name : {QStringLiteral("Tavelo-3.4.dmg"), QStringLiteral(".partial")}) {
        // Opening for writing creates the file with no content, and the destructor closes it at
        // the end of each pass, so neither file is still held open when the window starts.
        QFile stale(m_dataRoot + QStringLiteral("Version/sw_app/") + name);
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }

    // The panels the program's main() lends the settings and the preferences, made the same way.
    const auto pluginPanel = [](QWidget* parent) -> QWidget* { return new PluginWidget(parent); };
    // The factories are set on the classes, not on an object, so one call serves each window that
    // buildWindow() makes later. The settings page and the preferences dialog get the same
    // function, but each call of it makes a panel of its own for the given parent.
    SettingsPluginPage::setPanelFactory(pluginPanel);
    SettingDialog::setPluginPanelFactory(pluginPanel);
    // settingsProfileListsFollowTheStore() later looks for a ProfileWidget under the preset page,
    // whose content comes from this factory.
    SettingsPresetPage::setPanelFactory([](QWidget* parent) { return new ProfileWidgetPresetPanel(parent); });

    // A deck known from an earlier run, shown with its keys.
    QVERIFY(startWithKnownDeck(m_context, kDeck));
    // Called last, when the context is filled. The same method is used again by init(), so a
    // rebuilt window goes through exactly the steps of the first one.
    buildWindow();
}

void tst_MainWindowWiring::buildWindow()
{
    // The old window has to go before the new one is made. With the assignment below alone, the
    // new window would be constructed while the old one was still alive, and both would be
    // connected to the process-wide services at the same time.
    m_window.reset();
    // The same two calls as the application's event-loop method.
    m_window = std::make_unique<TaveloDeck>();
    // This is the one moment when the window is built but not started, so the state of the deck
    // link is noted here for deckLinkStartsAfterThePlugins(), which runs too late to see it.
    m_linkBeforeStartUp = m_window->hidDeviceManager() != nullptr;
    m_window->startUp();
    // The editor area's container panels come one event-loop pass after construction.
    QTRY_VERIFY(m_window->findChild<QObject*>(QStringLiteral("multi_list_view")));
}

void tst_MainWindowWiring::init()
{
    // Each row of connection() takes down only its own connection, so its rows share one window;
    // any other function, or a row run again, gets the window whole.
    const bool connectionRow = QLatin1String(QTest::currentTestFunction()) == QLatin1String("connection");
    // An empty set means the window is whole and is kept. Suppose rows A and B run and then
    // startUpFolders(): before A the set is empty; before B it holds A, but B is a connection row
    // not in it, so the window is shared; before startUpFolders() connectionRow is false, so the
    // window is rebuilt. Running A twice also rebuilds, since its connection is already gone. The
    // data tag is read only for connection rows, as other functions have none.
    if (!m_takenApart.isEmpty() && (!connectionRow || m_takenApart.contains(QTest::currentDataTag()))) {
        // Cleared together with the rebuild, because the new window has its connections again. If
        // the set were kept, the following functions would each rebuild the window without need.
        m_takenApart.clear();
        buildWindow();
    }
}

void tst_MainWindowWiring::cleanupTestCase()
{
    // The window is destroyed while the application property is still set and the context is still
    // alive. The reset does nothing if the preparation stopped before a window was built.
    m_window.reset();
    // Setting an invalid QVariant removes a dynamic property. m_context lives until the test
    // object is destroyed, so the property is gone before the context is.
    qApp->setProperty("AppContext", QVariant());
}

// Qt Test calls this by its name, the name of the test with "_data" added, before the rows of
// connection() are run. It touches no window; the names in the table are turned into objects only
// when a row runs.
void tst_MainWindowWiring::connection_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QString>("receiver");
    // An index into m_slotChecks, valid for each row even when the entry it points to is null.
    QTest::addColumn<int>("slotCheck");
    // Keeps the list at one entry for each row if the data is produced again. The indexes would
    // stay right without it, as they are taken from the list's size, but the list would grow with
    // each run.
    m_slotChecks.clear();

    // The first five fields are joined into the row's name, which is also its key in m_takenApart.
    // Two rows with the same five values would therefore count as one row run twice, and the
    // second would get a rebuilt window.
    struct Row
    {
        // Used only in the row's name. It does not affect the check, and the rows need not be
        // sorted by it.
        int group;
        // A name to be looked up, first by deskClockPeer() and then by the window's wiringPeer().
        // Some are class names, such as "SettingDialog", others name a single object, such as
        // "closeAction" or "multi_0".
        const char* sender;
        // The bare name, without parameters, because it is compared with QMetaMethod::name(). A
        // full signature here would match nothing and the row would fail as having no such signal.
        const char* signal;
        const char* receiver;     // the object the signal must reach
        // Text for the reader of a result and nothing more: no check compares it with the
        // connection. What is checked is the slot field, so the two have to be kept in step by
        // hand.
        const char* description;  // its slot or handler
        // Takes down exactly the connection to the named slot; null for a handler with no name
        // of its own (a lambda), whose row can only take down the connection to the receiver.
        SlotCheck slot;
    };
    // The rows share one window, so none may take down what another one needs. A row with a named
    // slot removes just that connection. A row with nullptr removes each connection of its signal
    // between its two objects, so a further row with the same sender, signal and receiver would
    // find nothing left. For handlers in the same receiver, rows differ in their signal, as
    // openAppDataChanged and dataChanged of AppParameterPanel do.
    const Row rows[] = {
        {1, "ProfilePackageScheduler", "packageReady", "TaveloDeck", "onProfilePackageReady", SLOT_OF(ProfilePackageScheduler, packageReady, TaveloDeck, onProfilePackageReady)},
        {1, "ProfileSwitchPipeline", "applyRequested", "TaveloDeck", "OnProfileChanged", nullptr},
        {2, "closeAction", "triggered", "TaveloDeck", "close", SLOT_OF(QAction, triggered, QWidget, close)},
        {2, "minimizeAction", "triggered", "TaveloDeck", "showMinimized", nullptr},
        {3, "PluginListTab", "sigTabType", "ActionTreeWidget", "ActionTreeWidget::onSelectType", SLOT_OF(PluginListTab, sigTabType, ActionTreeWidget, onSelectType)},
        {3, "ActionTreeWidget", "startDragType", "TaveloDeck", "onTreeStartDrag", SLOT_OF(ActionTreeWidget, startDragType, TaveloDeck, onTreeStartDrag)},
        {4, "TaskForAppBindingConfig", "switchCurrentProfile", "TaveloDeck", "onSwitchProfile", SLOT_OF(TaskForAppBindingConfig, switchCurrentProfile, TaveloDeck, onSwitchProfile)},
        {5, "LogUploaderThread", "uploadFinished", "LogUpload", "LogUpload::onUploadFinished", SLOT_OF(LogUploaderThread, uploadFinished, LogUpload, onUploadFinished)},
        {6, "SettingDialog", "requestDeleteDevice", "WindowDeviceList", "WindowDeviceList::onDeleteDeviceRequested", SLOT_OF(SettingDialog, requestDeleteDevice, WindowDeviceList, onDeleteDeviceRequested)},
        {6, "SettingDialog", "OnDefaultFontChanged", "TaveloDeck", "OnDefaultFontChanged", nullptr},
        {6, "SettingDialog", "OnDeviceNameChanged", "WindowDeviceList", "WindowDeviceList::OnDeviceNameChanged", SLOT_OF(SettingDialog, OnDeviceNameChanged, WindowDeviceList, OnDeviceNameChanged)},
        {6, "SettingDialog", "signalsSetScreenPath", "TaveloDeck", "OnSetScreenPath", SLOT_OF(SettingDialog, signalsSetScreenPath, TaveloDeck, OnSetScreenPath)},
        {6, "SettingDialog", "signalsSetBrightness", "TaveloDeck", "OnSetBrightness", SLOT_OF(SettingDialog, signalsSetBrightness, TaveloDeck, OnSetBrightness)},
        {6, "SettingDialog", "signalsSetUpdateBin", "UpdateChecks", "UpdateChecks::OnSetUpdateBin", SLOT_OF(SettingDialog, signalsSetUpdateBin, UpdateChecks, OnSetUpdateBin)},
        {6, "SettingDialog", "signalsSetUpdateApp", "TaveloDeck", "OnSetUpdateApp", nullptr},
        {6, "SettingDialog", "signalsSendUpdateBin", "TaveloDeck", "OnSendUpdateBin", SLOT_OF(SettingDialog, signalsSendUpdateBin, TaveloDeck, OnSendUpdateBin)},
        {6, "SettingDialog", "signalsSwitchLang", "InterfaceLanguage", "InterfaceLanguage::onSwitchLang", SLOT_OF(SettingDialog, signalsSwitchLang, InterfaceLanguage, onSwitchLang)},
        {6, "SettingDialog", "signalsSetSleepTimeDeck", "TaveloDeck", "OnSetSleepTimeDeck", SLOT_OF(SettingDialog, signalsSetSleepTimeDeck, TaveloDeck, OnSetSleepTimeDeck)},
        {6, "SettingDialog", "sigUpdateFirmwareToast", "TaveloDeck", "onUpdateFirmwareToast", SLOT_OF(SettingDialog, sigUpdateFirmwareToast, TaveloDeck, onUpdateFirmwareToast)},
        {6, "SettingDialog", "sigKevraUpdateAvailabilityChanged", "AccessoryPlayMenus", "AccessoryPlayMenus::updateFirmwareUpdateDots", SLOT_OF(SettingDialog, sigKevraUpdateAvailabilityChanged, AccessoryPlayMenus, updateFirmwareUpdateDots)},
        {6, "SettingDialog", "sigAgentSyncPanelShown", "AgentSync", "AgentSync::onAgentSyncPanelShown", SLOT_OF(SettingDialog, sigAgentSyncPanelShown, AgentSync, onAgentSyncPanelShown)},
        {6, "SettingDialog", "sigAgentSyncEnableRequested", "AgentSync", "AgentSync::onAgentSyncEnableRequested", SLOT_OF(SettingDialog, sigAgentSyncEnableRequested, AgentSync, onAgentSyncEnableRequested)},
        {6, "SettingDialog", "sigAgentSyncDisableRequested", "AgentSync", "AgentSync::onAgentSyncDisableRequested", SLOT_OF(SettingDialog, sigAgentSyncDisableRequested, AgentSync, onAgentSyncDisableRequested)},
        {6, "SettingDialog", "signalsLogUploader", "LogUpload", "LogUpload::onLogUploader", SLOT_OF(SettingDialog, signalsLogUploader, LogUpload, onLogUploader)},
        {6, "SettingDialog", "sigActionRingGuideShow", "SettingsWindowHost", "SettingsWindowHost::onActionRingGuideShow", SLOT_OF(SettingDialog, sigActionRingGuideShow, SettingsWindowHost, onActionRingGuideShow)},
        {6, "SettingDialog", "sigActionRingStatus", "TaveloDeck", "onActionRingStatusChanged", nullptr},
        {6, "PluginWidget", "addPlugin", "TaveloDeck", "onShowMarketplace", nullptr},
        {6, "PluginWidget", "removePlugin", "WindowPlugins", "WindowPlugins::onUnloadPlugin", nullptr},
        {7, "TaveloDeck", "agentSyncStateChanged", "SettingDialog", "SettingDialog::setAgentSyncEnabled", nullptr},
        {7, "TaveloDeck", "firmwareUpdateMessage", "UpdateChecks", "UpdateChecks::showFirmwareMessage", nullptr},
        {7, "TaveloDeck", "agentSyncOperationFinished", "SettingDialog", "SettingDialog::onAgentSyncResult", SLOT_OF(TaveloDeck, agentSyncOperationFinished, SettingDialog, onAgentSyncResult)},
        {7, "WindowDeviceList", "OnSetDeviceName", "SettingDialog", "SettingDialog::OnSetDeviceName", SLOT_OF(WindowDeviceList, OnSetDeviceName, SettingDialog, OnSetDeviceName)},
        {7, "AccessoryParams", "sigSetDeviceMotorLevel", "SettingDialog", "SettingDialog::OnSetDeviceMotorLevel", SLOT_OF(AccessoryParams, sigSetDeviceMotorLevel, SettingDialog, OnSetDeviceMotorLevel)},
        {7, "AccessoryParams", "sigSetDeviceSleepTime", "SettingDialog", "SettingDialog::OnSetDeviceSleepTime", SLOT_OF(AccessoryParams, sigSetDeviceSleepTime, SettingDialog, OnSetDeviceSleepTime)},
        {7, "AccessoryParams", "sigSetDeviceLightMode", "SettingDialog", "SettingDialog::OnSetDeviceLightMode", SLOT_OF(AccessoryParams, sigSetDeviceLightMode, SettingDialog, OnSetDeviceLightMode)},
        {7, "AccessoryParams", "sigSetDeviceLightBrightness", "SettingDialog", "SettingDialog::OnSetDeviceLightBrightness", SLOT_OF(AccessoryParams, sigSetDeviceLightBrightness, SettingDialog, OnSetDeviceLightBrightness)},
        {7, "AccessoryParams", "sigSetDeviceDenoiseLevel", "SettingDialog", "SettingDialog::OnSetDeviceDenoiseLevel", SLOT_OF(AccessoryParams, sigSetDeviceDenoiseLevel, SettingDialog, OnSetDeviceDenoiseLevel)},
        {8, "SettingDialog", "sigKevraDongleUpdateClicked", "KevraOtaManager", "KevraOtaManager::onDongleUpdateClicked", SLOT_OF(SettingDialog, sigKevraDongleUpdateClicked, KevraOtaManager, onDongleUpdateClicked)},
        {8, "SettingDialog", "sigKevraMicUpdateClicked", "KevraOtaManager", "KevraOtaManager::onMicUpdateClicked", SLOT_OF(SettingDialog, sigKevraMicUpdateClicked, KevraOtaManager, onMicUpdateClicked)},
        {8, "SettingDialog", "sigTurnletUpdateClicked", "KevraOtaManager", "KevraOtaManager::onTurnletUpdateClicked", SLOT_OF(SettingDialog, sigTurnletUpdateClicked, KevraOtaManager, onTurnletUpdateClicked)},
        {8, "KevraOtaManager", "otaFinished", "AccessoryOta", "the OTA-finished handler", nullptr},
        {8, "KevraOtaManager", "turnletOtaActiveChanged", "AccessoryOta", "SettingsWindow::setOtaActive", nullptr},
        {8, "TaveloDeck", "deviceDisconnected_close_window", "KevraOtaManager", "KevraOtaManager::onDeviceDisconnected", SLOT_OF(TaveloDeck, deviceDisconnected_close_window, KevraOtaManager, onDeviceDisconnected)},
        {9, "PluginInstall", "loadPluginAction", "WindowPlugins", "WindowPlugins::installPlugin", SLOT_OF(PluginInstall, loadPluginAction, WindowPlugins, installPlugin)},
        {9, "PluginManager", "paramUpdated", "WindowPlugins", "WindowPlugins::onNativeActionParamChanged", SLOT_OF(PluginManager, paramUpdated, WindowPlugins, onNativeActionParamChanged)},
        {9, "PluginManager", "viewParamUpdated", "WindowPlugins", "WindowPlugins::onItemBeanViewParamUpdate", SLOT_OF(PluginManager, viewParamUpdated, WindowPlugins, onItemBeanViewParamUpdate)},
        {9, "PluginManager", "stateUpdated", "ProfilePresenter", "ProfilePresenter::onItemBeanState", SLOT_OF_OVERLOAD(PluginManager, stateUpdated, ProfilePresenter, onItemBeanState, const PluginStateUpdate&)},
        {9, "PluginManager", "titleUpdated", "ProfilePresenter", "ProfilePresenter::onItemBeanTitle", SLOT_OF(PluginManager, titleUpdated, ProfilePresenter, onItemBeanTitle)},
        {9, "PluginManager", "runtimeIconUpdated", "ProfilePresenter", "ProfilePresenter::onItemBeanRuntimeIcon", SLOT_OF_OVERLOAD(PluginManager, runtimeIconUpdated, ProfilePresenter, onItemBeanRuntimeIcon, const PluginRuntimeIconUpdate&)},
        {9, "PluginManager", "unavailableUpdated", "ProfilePresenter", "ProfilePresenter::onPluginUnavailable", SLOT_OF(PluginManager, unavailableUpdated, ProfilePresenter, onPluginUnavailable)},
        {9, "PluginJsManager", "state", "ProfilePresenter", "ProfilePresenter::onItemBeanState", nullptr},
        {9, "PluginJsManager", "stateUpdated", "ProfilePresenter", "ProfilePresenter::onItemBeanState", SLOT_OF_OVERLOAD(PluginJsManager, stateUpdated, ProfilePresenter, onItemBeanState, const PluginStateUpdate&)},
        {9, "PluginJsManager", "titleUpdated", "ProfilePresenter", "ProfilePresenter::onItemBeanTitle", SLOT_OF(PluginJsManager, titleUpdated, ProfilePresenter, onItemBeanTitle)},
        {9, "PluginJsManager", "runtimeIconUpdated", "ProfilePresenter", "ProfilePresenter::onItemBeanRuntimeIcon", SLOT_OF_OVERLOAD(PluginJsManager, runtimeIconUpdated, ProfilePresenter, onItemBeanRuntimeIcon, const PluginActionRef&, const QJsonObject&)},
        {9, "PluginJsManager", "initParam", "WindowPlugins", "onInitJsParam", nullptr},
        {9, "PluginJsManager", "popToast", "WindowPlugins", "WindowPlugins::onPopToast", SLOT_OF(PluginJsManager, popToast, WindowPlugins, onPopToast)},
        {9, "PluginJsManager", "showAlert", "WindowPlugins", "WindowPlugins::showPluginAlert", SLOT_OF(PluginJsManager, showAlert, WindowPlugins, showPluginAlert)},
        {9, "PluginJsManager", "keyAlertRequested", "WindowPlugins", "WindowPlugins::showPluginAlertForKey", SLOT_OF(PluginJsManager, keyAlertRequested, WindowPlugins, showPluginAlertForKey)},
        {10, "ProfileManager", "newAddProfile", "TaveloDeck", "onAddProfile", SLOT_OF(ProfileManager, newAddProfile, TaveloDeck, onAddProfile)},
        {10, "ProfileManager", "newAddProfiles", "TaveloDeck", "onAddProfiles", SLOT_OF(ProfileManager, newAddProfiles, TaveloDeck, onAddProfiles)},
        {10, "ProfileManager", "sigRename", "TaveloDeck", "onRenameProfile", SLOT_OF(ProfileManager, sigRename, TaveloDeck, onRenameProfile)},
        {10, "ProfileManager", "sigRemove", "TaveloDeck", "onRemoveProfile", SLOT_OF(ProfileManager, sigRemove, TaveloDeck, onRemoveProfile)},
        {10, "ProfileManager", "sigDeviceProfilesRemovalFinished", "TaveloDeck", "onDeviceProfilesRemovalFinished", SLOT_OF(ProfileManager, sigDeviceProfilesRemovalFinished, TaveloDeck, onDeviceProfilesRemovalFinished)},
        {10, "ProfileManager", "sigUpdateSort", "TaveloDeck", "onUpdateProfile", SLOT_OF(ProfileManager, sigUpdateSort, TaveloDeck, onUpdateProfile)},
        {10, "ProfileManager", "sigProfilePagesLimited", "TaveloDeck", "onProfilePagesLimited", SLOT_OF(ProfileManager, sigProfilePagesLimited, TaveloDeck, onProfilePagesLimited)},
        {10, "ProfileManager", "sigProfilePagesHeld", "TaveloDeck", "onProfilePagesHeld", SLOT_OF(ProfileManager, sigProfilePagesHeld, TaveloDeck, onProfilePagesHeld)},
        {11, "ActionManager", "sigExecuteActionRequested", "TaveloDeck", "onExecuteActionRequested", SLOT_OF(ActionManager, sigExecuteActionRequested, TaveloDeck, onExecuteActionRequested)},
        {11, "ActionManager", "OnActionTriggeredEx", "TaveloDeck", "OnActionTriggeredEx", SLOT_OF(ActionManager, OnActionTriggeredEx, TaveloDeck, OnActionTriggeredEx)},
        {11, "ActionManager", "playProgress", "TaveloDeck", "onPlayProgress", SLOT_OF(ActionManager, playProgress, TaveloDeck, onPlayProgress)},
        {11, "ActionManager", "playFinished", "TaveloDeck", "onPlayFinished", SLOT_OF(ActionManager, playFinished, TaveloDeck, onPlayFinished)},
        {11, "ActionManager", "actionExecState", "WindowEditors", "WindowEditors::onActionExecState", SLOT_OF(ActionManager, actionExecState, WindowEditors, onActionExecState)},
        {11, "ActionManager", "sigUpdateParam", "TaveloDeck", "onActionParamChanged", SLOT_OF(ActionManager, sigUpdateParam, TaveloDeck, onActionParamChanged)},
        {11, "TaveloDeck", "deviceDisconnected", "ActionManager", "ActionManager::onDeviceDisconnected", SLOT_OF(TaveloDeck, deviceDisconnected, ActionManager, onDeviceDisconnected)},
        {12, "WindowDeviceList", "requestDeleteDeviceDefault", "WindowDeviceList", "WindowDeviceList::deleteDeviceDefault", SLOT_OF(WindowDeviceList, requestDeleteDeviceDefault, WindowDeviceList, deleteDeviceDefault)},
        {12, "WindowDeviceList", "defaultProfileImportRequested", "PageTabs", "PageTabs::scheduleDefaultProfileImport", SLOT_OF(WindowDeviceList, defaultProfileImportRequested, PageTabs, scheduleDefaultProfileImport)},
        {12, "TaveloDeck", "SignInstallDeviceToList", "WindowDeviceList", "WindowDeviceList::installDeviceToList", SLOT_OF(TaveloDeck, SignInstallDeviceToList, WindowDeviceList, installDeviceToList)},
        {12, "TaveloDeck", "sigCurrentDefaultProfile", "TaveloDeck", "onSetCurrentDefaultProfile", SLOT_OF(TaveloDeck, sigCurrentDefaultProfile, TaveloDeck, onSetCurrentDefaultProfile)},
        {13, "multi_0", "clicked", "WindowEditors", "the multi-action-mode handler", nullptr},
        {13, "multi_1", "clicked", "WindowEditors", "the multi-action-mode handler", nullptr},
        {12, "act_new_profile", "triggered", "PageTabs", "PageTabs::OnAddProfile", SLOT_OF(QAction, triggered, PageTabs, OnAddProfile)},
        {12, "act_edit_profile", "triggered", "PageTabs", "PageTabs::OnEditProfile", SLOT_OF(QAction, triggered, PageTabs, OnEditProfile)},
        {13, "pageTab", "customContextMenuRequested", "TaveloDeck", "ShowPageTabMenu", SLOT_OF(QWidget, customContextMenuRequested, TaveloDeck, ShowPageTabMenu)},
        {13, "multi_list", "ReqHideEditor", "WindowEditors", "WindowEditors::OnHideActionEditor", SLOT_OF(MultiActionListWidget, ReqHideEditor, WindowEditors, OnHideActionEditor)},
        {13, "multi_list", "sigItemClicked", "WindowEditors", "WindowEditors::onItemClicked", SLOT_OF(MultiActionListWidget, sigItemClicked, WindowEditors, onItemClicked)},
        {13, "pageTab", "tabReleased", "TaveloDeck", "OnPageChanged", nullptr},
        {13, "pageTab", "tabMoved", "PageTabs", "PageTabs::onTabMoved", SLOT_OF(CustomTabBar, tabMoved, PageTabs, onTabMoved)},
        {13, "act_copy_page", "triggered", "PageTabs", "PageTabs::OnCopyPage", SLOT_OF(QAction, triggered, PageTabs, OnCopyPage)},
        {13, "act_del_page", "triggered", "PageTabs", "PageTabs::OnDeletePage", SLOT_OF(QAction, triggered, PageTabs, OnDeletePage)},
        {14, "ItemBeanProfileManager", "sigUpdateProfileToDeckRequested", "TaveloDeck", "SendKeyZip", SLOT_OF(ItemBeanProfileManager, sigUpdateProfileToDeckRequested, TaveloDeck, SendKeyZip)},
        {15, "PopKeyRuntimeController", "sigExecuteRequested", "TaveloDeck", "onActionTriggered", SLOT_OF(PopKeyRuntimeController, sigExecuteRequested, TaveloDeck, onActionTriggered)},
        {15, "PopKeyRuntimeController", "sigSwitchProfileRequested", "TaveloDeck", "onPresetPopSwitchRequested", SLOT_OF(PopKeyRuntimeController, sigSwitchProfileRequested, TaveloDeck, onPresetPopSwitchRequested)},
        {15, "PopKeyRuntimeController", "sigShowRequested", "PopRingWindow", "PopRingWindow::recvShowRequested", SLOT_OF(PopKeyRuntimeController, sigShowRequested, PopRingWindow, recvShowRequested)},
        {15, "PopKeyRuntimeController", "sigContentChanged", "PopRingWindow", "PopRingWindow::recvContentChanged", SLOT_OF(PopKeyRuntimeController, sigContentChanged, PopRingWindow, recvContentChanged)},
        {15, "PopKeyRuntimeController", "sigTurnletKnobEventRequested", "PopRingWindow", "PopRingWindow::onTurnletKnobEvent", SLOT_OF(PopKeyRuntimeController, sigTurnletKnobEventRequested, PopRingWindow, onTurnletKnobEvent)},
        {15, "PopRingWindow", "sectorActionTriggered", "PopKeyRuntimeController", "PopKeyRuntimeController::handleSlotEvent", SLOT_OF(PopRingWindow, sectorActionTriggered, PopKeyRuntimeController, handleSlotEvent)},
        {15, "PopRingWindow", "dismissed", "PopKeyRuntimeController", "PopKeyRuntimeController::setDisplayVisible", nullptr},
        {16, "PluginProxy", "sigItemLayoutChanged", "TaveloDeck", "onItemLayoutChanged", SLOT_OF(PluginProxy, sigItemLayoutChanged, TaveloDeck, onItemLayoutChanged)},
        {17, "deviceMenu", "aboutToShow", "WindowDeviceList", "WindowDeviceList::sortDeviceMenu", SLOT_OF(QMenu, aboutToShow, WindowDeviceList, sortDeviceMenu)},
        {18, "TikoraDeviceManager", "deviceTikoraConnected", "DeskClockLink", "DeskClockLink::onDeviceTikoraConnected", SLOT_OF(TikoraDeviceManager, deviceTikoraConnected, DeskClockLink, onDeviceTikoraConnected)},
        {18, "TikoraDeviceManager", "deviceTikoraUpdateState", "DeskClockLink", "DeskClockLink::onDeviceTikoraUpdateState", SLOT_OF(TikoraDeviceManager, deviceTikoraUpdateState, DeskClockLink, onDeviceTikoraUpdateState)},
        {18, "TikoraDeviceManager", "signalsShowBluetoothGuide", "AddDeviceEntries", "AddDeviceEntries::showBluetoothGuide", SLOT_OF(TikoraDeviceManager, signalsShowBluetoothGuide, AddDeviceEntries, showBluetoothGuide)},
        {18, "TaveloDeck", "sigGetTikoraDeviceList", "DeskClockLink", "DeskClockLink::onWifiDeviceListRequested", SLOT_OF(TaveloDeck, sigGetTikoraDeviceList, DeskClockLink, onWifiDeviceListRequested)},
        {18, "TikoraDeviceManager", "sigFailureNotice", "TaveloDeck", "the desk clock failure toast", nullptr},
        // The marketplace made by the start-up.
        {18, "MarketplaceWidget", "updatePlugin", "WindowPlugins", "WindowPlugins::onUnloadPlugin", SLOT_OF(MarketplaceWidget, updatePlugin, WindowPlugins, onUnloadPlugin)},
        {18, "PluginUpdateChecker", "availableUpdatesChanged", "ActionTreeWidget", "ActionTreeWidget::setPluginUpdates", SLOT_OF(PluginUpdateChecker, availableUpdatesChanged, ActionTreeWidget, setPluginUpdates)},
        {18, "ActionTreeWidget", "sigJumpToPluginDetails", "MarketplaceWidget", "MarketplaceWidget::jumpToPluginDetails", SLOT_OF(ActionTreeWidget, sigJumpToPluginDetails, MarketplaceWidget, jumpToPluginDetails)},
        {19, "toolButtonShop", "clicked", "TaveloDeck", "onShowMarketplace", SLOT_OF(QAbstractButton, clicked, TaveloDeck, onShowMarketplace)},
        {19, "toolButton_tikora", "clicked", "TaveloDeck", "onShowDeviceOffineDlg", SLOT_OF(QAbstractButton, clicked, TaveloDeck, onShowDeviceOffineDlg)},
        {19, "toolButtonFeedback", "clicked", "TaveloDeck", "the feedback handler", nullptr},
        {19, "pushButtonBack", "clicked", "TaveloDeck", "showNoDevicePanel", SLOT_OF(QAbstractButton, clicked, TaveloDeck, showNoDevicePanel)},
        {19, "ActionRingWindow", "itemClicked", "TaveloDeck", "onActionRingItemClicked", SLOT_OF(ActionRingWindow, itemClicked, TaveloDeck, onActionRingItemClicked)},
        {19, "toolButtonExploreMore", "clicked", "ExploreMenu", "ExploreMenu::onExploreMoreBtnClicked", SLOT_OF(QAbstractButton, clicked, ExploreMenu, onExploreMoreBtnClicked)},
        // The desk clock module made by the start-up: its search and its firmware and Wi-Fi signals.
        {29, "lineEdit", "textChanged", "Tikora", "Tikora::onSearch", SLOT_OF(QLineEdit, textChanged, Tikora, onSearch)},
        {29, "Tikora", "resetWifi", "DeskClockLink", "DeskClockLink::onTikoraResetWifi", SLOT_OF(Tikora, resetWifi, DeskClockLink, onTikoraResetWifi)},
        {29, "Tikora", "checkUpdateResult", "DeskClockFirmwareUpdate", "DeskClockFirmwareUpdate::onTikoraUpdateCheckResult", nullptr},
        {29, "Tikora", "automaticFirmwareUpdateAvailable", "DeskClockFirmwareUpdate", "DeskClockFirmwareUpdate::onTikoraAutomaticFirmwareOffer", nullptr},
        {29, "Tikora", "checkUpdateError", "TaveloDeck", "onTikoraCheckUpdateError", SLOT_OF(Tikora, checkUpdateError, TaveloDeck, onTikoraCheckUpdateError)},
        // Inside the module the start-up built: the side bar opens pages, the hub's signals are
        // relayed, the store and the cloud drive the automatic firmware check, the city updater.
        {29, "CustomTreeView", "sigSelect", "ConfigPanel", "ConfigPanel::selectNode", SLOT_OF(CustomTreeView, sigSelect, ConfigPanel, selectNode)},
        {29, "TikoraLocale", "resetWifi", "Tikora", "Tikora::resetWifi", SLOT_OF(TikoraLocale, resetWifi, Tikora, resetWifi)},
        {29, "TikoraLocale", "checkUpdateResult", "Tikora", "Tikora::checkUpdateResult", SLOT_OF(TikoraLocale, checkUpdateResult, Tikora, checkUpdateResult)},
        {29, "TikoraLocale", "checkUpdateError", "Tikora", "Tikora::checkUpdateError", SLOT_OF(TikoraLocale, checkUpdateError, Tikora, checkUpdateError)},
        {29, "TikoraDataManagerController", "settingsChanged", "Tikora", "the due check asks for the about data", nullptr},
        {29, "TikoraDataManagerController", "aboutDataReceived", "Tikora", "tryStartAutomaticFirmwareCheck", nullptr},
        {29, "ApiService", "updateEventsReceived", "Tikora", "onAutomaticFirmwareUpdateReceived", nullptr},
        {29, "ApiService", "updateEventsFetchFailed", "Tikora", "onAutomaticFirmwareUpdateFailed", nullptr},
        {29, "ApiService", "cityDatabasePackageReceived", "Tikora", "the city updater starts", nullptr},
        {29, "CityDataUpdateController", "finished", "ApiService", "ApiService::cityDatabaseUpdateFinished", nullptr},
        // The module's pages, fed by the store and the synchronisation service.
        {29, "AppParameterPanel", "openAppDataChanged", "AppConfigPanel", "the preview of the opened app", nullptr},
        {29, "AppParameterPanel", "dataChanged", "AppConfigPanel", "the preview of the edited app", nullptr},
        {29, "TikoraDataManagerController", "appDataByCategoryReceived", "AppConfigPanel", "AppConfigPanel::onAppDataByCategoryReceived", SLOT_OF(TikoraDataManagerController, appDataByCategoryReceived, AppConfigPanel, onAppDataByCategoryReceived)},
        {29, "TikoraDataManagerController", "deviceAdded", "AppConfigPanel", "refresh for its clock", nullptr},
        {29, "TikoraDataManagerController", "dataLoaded", "AppConfigPanel", "refresh", nullptr},
        {29, "TikoraDataManagerController", "aboutDataReceived", "AppConfigPanel", "address and alarm gate", nullptr},
        {29, "DeviceSyncService", "dataLoadedFromDevice", "AppConfigPanel", "refresh after a load of its category", nullptr},
        {29, "TikoraDataManagerController", "generalSettingsReceived", "DeviceSettinsPanel", "DeviceSettinsPanel::onGeneralSettingsReceived", SLOT_OF(TikoraDataManagerController, generalSettingsReceived, DeviceSettinsPanel, onGeneralSettingsReceived)},
        {29, "TikoraDataManagerController", "aboutDataReceived", "DeviceSettinsPanel", "DeviceSettinsPanel::onAboutDataReceived", SLOT_OF(TikoraDataManagerController, aboutDataReceived, DeviceSettinsPanel, onAboutDataReceived)},
        {29, "TikoraDataManagerController", "deviceAdded", "DeviceSettinsPanel", "refresh for its clock", nullptr},
        {29, "TikoraDataManagerController", "dataLoaded", "DeviceSettinsPanel", "refresh", nullptr},
        {29, "DeviceSyncService", "dataLoadedFromDevice", "DeviceSettinsPanel", "refresh after a load of its page's module", nullptr},
        // The account menu and the program's one account dialog.
        {0, "accountLoginAction", "triggered", "AccountDialog", "showDialog(1)", nullptr},
        {0, "accountSignUpAction", "triggered", "AccountDialog", "showDialog(2)", nullptr},
        {0, "accountLogoutAction", "triggered", "AccountDialog", "loginOut", nullptr},
        {0, "AccountDialog", "showAccountName", "AccountMenu", "AccountMenu::onShowAccountName", SLOT_OF(AccountDialog, showAccountName, AccountMenu, onShowAccountName)},
        // The status-screen sampler of the start-up.
        {0, "SmallWinInfo", "updateValue", "StatusScreen", "StatusScreen::OnUpdateValue", SLOT_OF(SmallWinInfo, updateValue, StatusScreen, OnUpdateValue)},
    };
    for (const Row& row : rows) {
        // The second call of arg() fills %2 to %5 in one pass, so inserted text is not searched
        // for place markers again. The closeAction row, for example, becomes "group 2:
        // closeAction::triggered -> TaveloDeck close".
        const QString name = QStringLiteral("group %1: %2::%3 -> %4 %5")
                                 .arg(row.group)
                                 .arg(QLatin1String(row.sender), QLatin1String(row.signal), QLatin1String(row.receiver),
                                      QLatin1String(row.description));
        // Appended before the row is added, so that size() - 1 below is this row's own index: 0
        // for the first row, 1 for the second. The null entries are appended too.
        m_slotChecks.append(row.slot);
        // The streamed values must have exactly the types of the columns and come in their order,
        // hence the explicit conversions and the int(). newRow() copies the name, so the temporary
        // text of qPrintable() may end with the statement.
        QTest::newRow(qPrintable(name)) << QString::fromLatin1(row.sender) << QByteArray(row.signal)
                                        << QString::fromLatin1(row.receiver) << int(m_slotChecks.size() - 1);
    }
}

// The row is proved in steps: both objects are found, the signal is shown to exist and to have a
// receiver, and then the connection between the two is removed. Removing it is the proof, since
// disconnect() reports whether there was something to remove. The signal is not emitted, so no
// handler runs and no dialog or device work is set off.
void tst_MainWindowWiring::connection()
{
    // QFETCH finds its value by the variable's name and type, so these four declarations must
    // match the columns added in connection_data().
    QFETCH(QString, sender);
    QFETCH(QByteArray, signal);
    QFETCH(QString, receiver);
    QFETCH(int, slotCheck);
    const QByteArray row = QTest::currentDataTag();
    // Noted before the first check, so a row that stops half-way counts as well. From here on the
    // window is treated as incomplete for a repeat of this row and for other functions.
    m_takenApart.insert(row);
    // deskClockPeer() is asked first because it answers only for a few names and gives null for
    // the rest, for example "SettingDialog", which then goes to wiringPeer().
    QObject* from = deskClockPeer(m_window.get(), sender);
    if (!from)
        from = m_window->wiringPeer(sender);
    // QVERIFY2 returns from the function when the object is null, so the code below can use it
    // without a further test. The message carries the full row name, which tells which connection
    // is concerned.
    QVERIFY2(from, (row + ": the window built no " + sender.toUtf8()).constData());
    // Looked up in the same way as the sender, as a module object can stand on either side:
    // "Tikora" is the receiver in some rows and the sender in others.
    QObject* to = deskClockPeer(m_window.get(), receiver);
    if (!to)
        to = m_window->wiringPeer(receiver);
    QVERIFY2(to, (row + ": the window built no " + receiver.toUtf8()).constData());
    bool found = false;
    // The call stands before || so that found is set when it is read. A connected signal passes. A
    // signal that exists without a receiver gives false and found true, and fails here. An unknown
    // signal gives false and found false, passes here, and is reported by the next check with the
    // message that fits it.
    QVERIFY2(signalReachesReceiver(from, signal, &found) || !found, (row + ": no receiver at all").constData());
    QVERIFY2(found, (row + ": " + from->metaObject()->className() + " has no such signal").constData());
    // A row that names its slot holds only when the signal reaches that very slot: taking down
    // that one connection must succeed.
    if (const SlotCheck check = m_slotChecks.value(slotCheck)) {
        // An object can be connected to the receiver through another member and still fail here,
        // which is the stricter proof that a named slot allows.
        QVERIFY2(check(from, to), (row + ": does not reach the named slot of " + receiver.toUtf8()).constData());
        // Going on would remove the other connections of this signal to the same receiver as well,
        // and a later row sharing the window might need them.
        return;
    }
    // Only a connection from this sender to this receiver can be taken down between the two.
    bool reached = false;
    // As in signalReachesReceiver(), the dynamic class is searched with its base classes, so
    // inherited signals are covered.
    const QMetaObject* meta = from->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // The "2" in front of the signature is what Qt's SIGNAL() macro adds, and the text form of
        // disconnect() expects it. The null member stands for whatever is connected in the
        // receiver, including a lambda connected with the receiver as its context object.
        // disconnect() is written before || so that it is called for each overload. A signal such
        // as clicked(bool checked = false) is listed twice: the first call removes the connection
        // and gives true, the second finds nothing, and reached stays true.
        if (method.methodType() == QMetaMethod::Signal && method.name() == signal)
            reached = QObject::disconnect(from, QByteArray("2" + method.methodSignature()).constData(), to, nullptr) || reached;
    }
    // Being connected to some other object is not enough: the earlier check would pass then, but
    // nothing would be removed between these two and the row fails here.
    QVERIFY2(reached, (row + ": does not reach " + receiver.toUtf8()).constData());
}

void tst_MainWindowWiring::startUpFolders()
{
    // "Version/sw_app" was made by initTestCase() itself, so for that one this shows that the
    // start-up empties the folder without leaving it removed. The others are not created by this
    // class.
    for (const QString& folder : {QStringLiteral("Images"), QStringLiteral("SendZip"), QStringLiteral("Version/hw_bin"),
                                  QStringLiteral("Version/js"), QStringLiteral("Version/sw_app")})
        QVERIFY2(QFileInfo(m_dataRoot + folder).isDir(), qPrintable(folder));
    const QDir installers(m_dataRoot + QStringLiteral("Version/sw_app"));
    // Without Hidden the leftover ".partial" would go unnoticed, and without NoDotAndDotDot the
    // entries "." and ".." could make an empty folder look filled. On failure the message lists
    // the names that were found.
    QVERIFY2(installers.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             qPrintable(installers.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ')));
}

void tst_MainWindowWiring::deskClockModuleInTheWindow()
{
    // The start-up builds the module once and puts its panels into the form's areas.
    QObject* tikora = m_window->wiringPeer(QStringLiteral("Tikora"));
    QVERIFY(tikora);
    // The module has to be a direct child of the window, because the count at the end of this
    // function searches direct children only.
    QCOMPARE(tikora->parent(), m_window.get());
    QCOMPARE(m_window->deskClockLink().tikoraConfigPanel()->objectName(), QString("tikoraConfigPanel"));
    QVERIFY(m_window->deskClockLink().tikoraConfigPanel()->layout()->count() >= 1);
    QVERIFY(m_window->deskClockLink().tikoraTree()->layout()->count() >= 1);
    // The panel sits in an area of the form, so its parent is some widget between it and the
    // window. If it were the window itself, the panel would lie loose on it, outside the form's
    // layout.
    QVERIFY(m_window->deskClockLink().tikoraConfigPanel()->parentWidget() != m_window.get());
    // The window was already started once by buildWindow(). This second start is the actual test
    // that starting again does not build a second module. The window is kept afterwards, so the
    // functions that follow work on a window started twice.
    m_window->startUp();
    // The search is by object name, not by class, and the count is exact: 0 would mean the module
    // is gone, 2 that the second start made another one.
    QCOMPARE(m_window->findChildren<QObject*>(QStringLiteral("Tikora"), Qt::FindDirectChildrenOnly).size(), 1);
}

void tst_MainWindowWiring::marketplaceCardsAskTheAccountDialog()
{
    // A card's press goes through the window's one account dialog: signed out, an open dialog is
    // raised and the press stops there.
    auto* market = qobject_cast<MarketplaceWidget*>(m_window->wiringPeer(QStringLiteral("MarketplaceWidget")));
    QVERIFY(market);
    QVERIFY(market->services());
    // The gate is a callable that can be empty, so it is checked before it is called below.
    QVERIFY(market->services()->loginGate);
    // The shared pointer is copied, so the dialog stays alive to the end of this function whatever
    // the gate does with it.
    const std::shared_ptr<AccountDialog> dialog = m_window->account().accountDialog();
    QVERIFY(dialog);
    // The rest holds only for a signed-out user; with a signed-in one the gate would have no
    // reason to hold the press back.
    QVERIFY(!dialog->isLogin());
    // The dialog is shown before the gate is called, so the gate finds it open already. The false
    // result then means that the press does not go through, and the dialog has to be still visible
    // after the call.
    dialog->show();
    QVERIFY(!market->services()->loginGate());
    QVERIFY(dialog->isVisible());
    // The window and its dialog are shared with the functions that follow, so the dialog is not
    // left open for them.
    dialog->hide();
}

void tst_MainWindowWiring::settingsPluginPanelReachesTheWindow()
{
    // The settings window's plug-in panel, opened as a user opens it: its add button shows the
    // marketplace, and a plug-in removed there is unloaded by the window.
    m_window->settingsHost().open(int(SettingsTab::Plugin));
    PluginWidget* panel = nullptr;
    const auto findPanel = [&panel] {
        // The settings open in a window of their own, so looking under m_window would not be
        // enough and the top-level widgets are searched one by one. The plug-in panel is wanted
        // wherever it was put.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The assignment inside the condition is meant, and the second pair of parentheses
            // says so to the compiler. It leaves the found panel in the captured variable for the
            // code below.
            if ((panel = top->findChild<PluginWidget*>()))
                return true;
        }
        return false;
    };
    // The panel may appear some event-loop passes after the page is opened. QTRY_VERIFY runs the
    // loop and calls findPanel() again until it succeeds or the time is up, and panel is not null
    // after it.
    QTRY_VERIFY(findPanel());
    auto* market = qobject_cast<QWidget*>(m_window->wiringPeer(QStringLiteral("MarketplaceWidget")));
    QVERIFY(market);
    // Hidden first, so that a visible marketplace afterwards can only come from the signal and not
    // from an earlier state.
    market->hide();
    emit panel->addPlugin();
    QTRY_VERIFY(market->isVisible());
    market->hide();

    // The spy has to exist before the signal is emitted, since it records only what comes later.
    QSignalSpy unloaded(&m_window->plugins(), &WindowPlugins::pluginUnloaded);
    // The tests create no such folder. What is checked is that the path given to removePlugin
    // comes out of pluginUnloaded unchanged, not that files are deleted.
    const QString gone = m_dataRoot + QStringLiteral("Plugins/com.example.gone.taveloPlugin");
    emit panel->removePlugin(gone);
    QTRY_COMPARE(unloaded.size(), 1);
    QCOMPARE(unloaded.at(0).at(0).toString(), gone);
}

void tst_MainWindowWiring::settingsMicrophoneLabelFollowsTheInputs()
{
    // The settings name the chosen microphone input as the input manager describes it, from the
    // moment the settings are opened and on every later choice.
    MicInputManager* inputs = MicInputManager::instance();
    // The input manager is one instance for the whole process, so its choice is kept here and put
    // back at the end. Otherwise the made-up input would remain chosen for the functions that
    // follow.
    const QByteArray keptId = inputs->manualDeviceId();
    const QString keptName = inputs->manualDeviceName();
    // Chosen before the settings are opened, which tests the first filling of the label. The
    // second choice further down, with the settings open, tests the update.
    inputs->setManualDevice(QByteArrayLiteral("tst.absent.desk"), QStringLiteral("Desk Mic"));
    m_window->settingsHost().open(int(SettingsTab::General));
    // The settings host is asked for the controller it already has, so this comes after open() and
    // is checked for null before use.
    SettingsController* controller = m_window->settingsHost().existingController();
    QVERIFY(controller);
    // Makes the comparison that follows meaningful: without it, two equal texts that both ignore
    // the chosen input would pass as well.
    QVERIFY(inputs->summaryText().contains(QStringLiteral("Desk Mic")));
    QCOMPARE(controller->generalState().microphoneInputLabel, inputs->summaryText());
    inputs->setManualDevice(QByteArrayLiteral("tst.absent.booth"), QStringLiteral("Booth Mic"));
    // Compared at once, without running the event loop, so the label has to change within the call
    // of setManualDevice().
    QCOMPARE(controller->generalState().microphoneInputLabel, inputs->summaryText());
    QVERIFY(controller->generalState().microphoneInputLabel.contains(QStringLiteral("Booth Mic")));
    inputs->setManualDevice(keptId, keptName);
}

void tst_MainWindowWiring::settingsProfileListsFollowTheStore()
{
    // The settings' profile lists are among the window's preset lists: the preferences dialog's
    // list and the settings window's preset page, opened as a user opens them, follow the profiles
    // the store adds, renames and removes.
    QCOMPARE(m_window->dispatchPorts().presetLists.size(), 2);
    m_window->settingsHost().open(int(SettingsTab::Preset));
    SettingsWindow* settings = m_window->settingsHost().existingWindow();
    QVERIFY(settings && settings->presetPage());
    m_window->preferences().show(true);
    // The first list is searched for under the preset page and can be null, the second is taken
    // from the preferences form. Both windows have to be open before this line, as their widgets
    // are read here.
    const QList<ProfileWidget*> lists{settings->presetPage()->findChild<ProfileWidget*>(),
                                      m_window->preferences().dialog()->form().widget_profile};
    // A null list counts as not showing the name, so this can succeed only when both lists were
    // found and both contain it.
    const auto listedEverywhere = [&lists](const QString& name) {
        return std::all_of(lists.cbegin(), lists.cend(), [&name](ProfileWidget* list) {
            return list && !list->form()->listWidget->findItems(name, Qt::MatchExactly).isEmpty();
        });
    };
    // Here a null list would pass, as it shows nothing. That does no harm, because
    // listedEverywhere() has succeeded before the first use and so both lists are known to exist.
    // The exact match keeps "Rewired" from being taken for "Wired" after the renaming.
    const auto listedNowhere = [&lists](const QString& name) {
        return std::none_of(lists.cbegin(), lists.cend(), [&name](ProfileWidget* list) {
            return list && !list->form()->listWidget->findItems(name, Qt::MatchExactly).isEmpty();
        });
    };
    ProfileManager* store = ProfileManager::instance();
    store->createProfile(kDeck, QStringLiteral("Wired"), QPixmap(), QString());
    // Adding is given time, as it may reach the lists through the event loop. The rename and the
    // removal below are checked directly after the call and must have arrived by then.
    QTRY_VERIFY(listedEverywhere(QStringLiteral("Wired")));
    store->renameProfile(kDeck, QStringLiteral("Wired"), QStringLiteral("Rewired"));
    QVERIFY(listedEverywhere(QStringLiteral("Rewired")));
    QVERIFY(listedNowhere(QStringLiteral("Wired")));
    store->removeProfiles(kDeck, {QStringLiteral("Rewired")});
    QVERIFY(listedNowhere(QStringLiteral("Rewired")));
    // Both windows are closed again, because the window under test is shared and a later function
    // looks at which windows are open.
    settings->closeSettings();
    m_window->preferences().dialog()->hide();
}

void tst_MainWindowWiring::deskClockWifiResetGoesToTheLanGuide()
{
    // The module's Wi-Fi reset, as its "Reset Wi-Fi" button asks for it: the window's onboarding
    // manager opens the network guide for a reset of the current clock over its LAN address,
    // not a Bluetooth search.
    auto* manager = qobject_cast<TikoraDeviceManager*>(m_window->wiringPeer(QStringLiteral("TikoraDeviceManager")));
    QVERIFY(manager);
    QObject* tikora = m_window->wiringPeer(QStringLiteral("Tikora"));
    QVERIFY(tikora);
    // Filled in by the timer while the guide is open and compared after it is closed, since the
    // pending state no longer holds by then.
    QString modal;
    bool resetPending = false;
    QString pendingSerial;
    QTimer poll;
    // A modal dialog that runs its own event loop keeps invokeMethod() below from returning until
    // it is closed. The timer still fires inside that loop, so it is what looks at the dialog and
    // closes it. The lambda uses local variables by reference, which is sound because the timer is
    // itself local and stops with them.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible())
            return;
        // Stopped before the dialog is touched, so the values are taken once and a second dialog
        // would not overwrite them.
        poll.stop();
        modal = QString::fromLatin1(top->metaObject()->className());
        // Read while the guide is still open: rejecting it gives the reset up, as the last check
        // of this function confirms.
        resetPending = manager->isResetPending();
        pendingSerial = manager->pendingDeviceSn();
        // reject() ends a dialog as its cancel button would. A modal widget that is not a QDialog
        // has no such method and is closed, so that the test does not hang; its class name then
        // fails the comparison below.
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
    });
    poll.start(20);
    // The module is known here only as a QObject, so its resetWifi signal is emitted by name. The
    // result is false if there is no such method, which keeps a renamed signal from passing as a
    // dialog that did not come.
    QVERIFY(QMetaObject::invokeMethod(tikora, "resetWifi"));
    // modal stays empty until the timer has seen a visible modal window. With a look each 20
    // milliseconds, that is up to about 500 tries in the 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!modal.isEmpty(), 10000);
    QCOMPARE(modal, QStringLiteral("DeviceNetworkGuideDlg"));
    QVERIFY(resetPending);
    // The reset has to be for the clock that is current in the window, not just for any clock.
    QCOMPARE(pendingSerial, m_window->currentDeviceSerial());
    // Left in the guide, the reset sends nothing later.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!manager->isResetPending());
}

void tst_MainWindowWiring::deckLinkStartsAfterThePlugins()
{
    // Built and not started, the window has no deck link: the first page a deck shows has the
    // keys of every plug-in that loads at start-up.
    QVERIFY(!m_linkBeforeStartUp);
    // Read after the start, this is the other half of the check above: the link is absent before
    // startUp() and present after it.
    QVERIFY(m_window->hidDeviceManager());
    QVERIFY(m_window->hidDeviceManager()->thread()->isRunning());
    QVERIFY(m_window->plugins().scriptPlugins());
    // The application binding is started, not only built: it acts on a switch of application.
    auto* binding = qobject_cast<TaskForAppBindingConfig*>(m_window->wiringPeer(QStringLiteral("TaskForAppBindingConfig")));
    QVERIFY(binding);
    // An object that was only constructed would satisfy the lookup above, and its connection row
    // in the table too, so the started state is asked for separately.
    QVERIFY(binding->isStarted());
}

void tst_MainWindowWiring::builtInEditorGetsItsPluginFolder()
{
    // The media-key editor draws its pictures from its plug-in's "Images" folder.
    auto item = QSharedPointer<ItemBeanProfile>::create();
    // The item is filled by hand with what a configured key carries. This identifier says which
    // action it is, and so which plug-in the editor has to be for.
    item->m_actionUuid = QString::fromLatin1(kMediaAction);
    item->m_actionId = QStringLiteral("media-1");
    item->m_control = static_cast<DeckControl>(2);
    item->m_actionParam = QJsonObject{{QStringLiteral("Hotkey"), QStringLiteral("Play_Pause")}};
    // The array holds one empty object and is not itself empty, so the item has a first view entry
    // without any settings in it.
    item->m_viewParam = QJsonArray{QJsonObject()};
    item->m_deviceSn = kDeck;
    item->m_profile = QStringLiteral("Default");
    item->m_pageUuid = QStringLiteral("page-1");
    // Opened as a click on a key of the board opens it.
    QTRY_VERIFY(m_window->keyButtons().value(QStringLiteral("0_0")));
    // The key was waited for in the line above, as it may not be there directly after the start.
    // The editor is opened through the same method as by a click, so the folder is handed over on
    // the real path and not by the test.
    m_window->editors().onShowItemActionEditor(item, m_window->keyButtons().value(QStringLiteral("0_0")));
    BaseEditor* editor = m_window->editors().currentEditor();
    QVERIFY(editor);
    // absolutePath() gives the path without a closing slash, while pluginPath() is expected to
    // have one, so it is added in the comparison. The editor can then append "Images/..."
    // directly.
    const QString folder = QDir(m_dataRoot + QStringLiteral("System/Plugins/com.tavelo.deck.system")).absolutePath();
    QCOMPARE(editor->pluginPath(), folder + QLatin1Char('/'));
    // Equal paths alone would also pass for a folder that does not exist. The picture shows that
    // the path leads to the plug-in copied by initTestCase().
    QVERIFY(QFile::exists(editor->pluginPath() + QStringLiteral("Images/btn_media_play_pause.png")));
    // Closes the editor again, so the shared window goes to the next function without one.
    m_window->editors().OnHideActionEditor();
}

// Makes the main function with a QApplication, which the widgets need. The .moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_MainWindowWiring)
#include "tst_mainwindowwiring.moc"
