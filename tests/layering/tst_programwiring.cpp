/*
 * Runs a text scanner over C++, form and QML sources and checks which declared signals, setters,
 * classes, functions and members the programs really use. Five slots feed small source trees,
 * written as strings, to the scanner and compare its answers with lists worked out by hand. The
 * last slot reads the build's own source lists, runs the same scan and matches the findings
 * against kKnown and kUnrunMembers by kind and name. It fails for a finding without a row and for
 * a row without a finding. The slots share only these constant tables, so none needs another to
 * have run.
 */
#include "codereading.h"
#include "programsources.h"
#include "wiringscan.h"

#include <QHash>
#include <QSet>
#include <QTest>

// Built means the running program uses it. A surface that only a test drives passes its test on a
// stand-in while the user's click does nothing, so this test reads every source of every program
// the build makes: the executables, shared libraries and plug-ins of the program folders and every
// static library they link, however deep, as the build lists them (programsources.txt, written by
// tests/layering/CMakeLists.txt from the targets' SOURCES), with their forms and the QML files of
// their resources; and the tests' sources (tests/). A header that a listed source includes and no
// target lists fails the test, so the build's list stays whole. Only what the programs run counts as
// theirs (programreach.h): the code that runs from an executable's main(), a library's exported
// functions and a loaded plug-in's entry class, through the classes it makes and the functions it
// calls; a lambda where it is handed on or called, an override where a call goes through its base.
// Over every class of those sources it finds:
// - signal: a signal of the class that reached code emits on the class or a class derived from it
//   (emit, Q_EMIT or a call on an object of the class, forwarded by connect, handed to a helper) and
//   that no reached code connects on the class or a class derived from it: a member pointer
//   (&Class::signal) as connect's signal or handed to a helper that connects it, SIGNAL() on a
//   sender whose type the code spells; a signal of the same name on another class does not count.
//   Only a signature looked up at run time on a sender of unspelled type ("sig(int)" strings given
//   to a call that connects, SIGNAL() on a QML root), or an emit on an object of unspelled type,
//   counts for every class with the signal;
// - unemitted: a signal that reached code connects and nothing reached emits on its class;
// - setter: a public setter that tests call and no reached code calls on the class (through an
//   object of the class, a base or a derived class, or inside the class); of the main window's own
//   classes, one that no reached code calls;
// - class: a widget or QObject class that nothing reached constructs, itself or through a class
//   derived from it (a form's widget, a registry, a loaded QML page that places its registered type
//   and a meta-type registry count), unless the program uses it for its static functions and no
//   code constructs it;
// - hidden: a dialog or main window that reached code constructs and never shows (see Reach::shown);
// - empty: a port or presenter member whose body is empty (or only marks its arguments unused);
// - function: a free function that nothing reached calls or takes the address of;
// - member: a member function of a class the programs make that nothing reached runs (a slot or an
//   invokable that the meta-object reaches by a name the program gives it, or a loaded QML page
//   calls, runs).
// Each finding is either mended or named with its true reason, in kKnown or, for members, by class
// in kUnrunMembers (unrunmembers.h); every finding prints its file and line, a finding not named
// prints what to mend and the line to add, and an entry that finds nothing fails too, so the tables
// say only what is so.
class tst_ProgramWiring : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order they are declared and goes on to the next one
    // when a slot fails. With the small trees first, a broken scanner rule shows on a few lines of
    // code before the last slot prints its long list for the real sources. A new test function has
    // to be declared in this section, since Qt Test finds its functions through the meta-object.
    void scannerFindsEachKind();
    void scannerReadsWhatTheProgramReaches();
    void scannerRunsOnlyWhatIsCalled();
    void scannerReadsMembersNamedInCapitals();
    void scannerTypesCallsByTheirFile();
    void everySurfaceIsUsedByTheProgram();
};

namespace {

// One accepted finding. The rows of unrunmembers.h are read through this type too, so the struct
// has to stand above that include, which sits inside the same unnamed namespace. The struct stays
// a plain aggregate, because both tables are filled with braces in the order kind, name, reason;
// swapping two fields would still compile, as the three have one type, and no row would match any
// more.
struct Known {
    // Has to be spelled as the scanner spells it: signal, unemitted, setter, class, hidden, empty,
    // function or member. The word is the first half of the lookup key, so a misspelt kind leaves
    // the finding unnamed and makes the row stale, and the test fails twice for one typing error.
    const char *kind;
    // Matched whole and with regard to case: a bare name for a class or a free function,
    // Class::member for the rest. A free function carries no file in its name, so one row covers
    // functions of that name in several files. In kUnrunMembers one name may list several members
    // after the class, parted by spaces.
    const char *name;
    // Printed beside the finding on each run, and compared with nothing. The test can't tell when
    // a reason has stopped being true while its finding stands, so a change that touches the class
    // has to reread the text, above all where it leans on another row ("see class ...").
    const char *reason;
};

// Findings that stand, with why. An entry that no longer finds anything is named by the test, so
// that the table says only what is so.
const Known kKnown[] = {
    {"class", "CheckTcpAddressPort", "made only by TcpSocketClient, which nothing in the application starts (see class TcpSocketClient)"},
    {"class", "CircleWidget", "a kit widget (a filled circle of one colour) that no window places"},
    {"class", "ColorGroup", "the swatch picker of a DIY text editor, which the clock module does not have: nothing in the programs makes it"},
    {"class", "ColorItem", "a swatch made only by ColorGroup (see class ColorGroup)"},
    {"class", "CopyTextLabel", "a kit widget that no window places: kept for the forms that may take it"},
    {"class", "CustomMenu", "a kit menu that no editor places: the hotkey editors pick keys through their own selector"},
    {"class", "DeviceAPI", "the clock API's full client: the window uses only ProtocolClient's update request, the clock module its own protocol service"},
    {"class", "EditTextDialog", "a kit dialog that no window opens"},
    {"class", "FloatSlider", "a slider with a fractional value that no plug-in form places"},
    {"class", "GuideSystem", "a stand-alone overlay step guide: \"a simpler stand-alone overlay step guide with a fixed panel; the shell itself does not use it\""},
    {"class", "ItemViewProxyStyle", "the item style of ListWidget, made only by it (see class ListWidget)"},
    {"class", "ListWidget", "a reorderable row list that no clock page places"},
    {"class", "LumoraWidgetStep", "no lamp action id names it: \"`LumoraWidgetValue`, `LumoraWidgetStep` and `LumoraWidgetBrightnessEx` are registered under no action id and cannot be created through the manager\""},
    {"class", "LumoraWidgetValue", "no lamp action id names it: \"`LumoraWidgetValue`, `LumoraWidgetStep` and `LumoraWidgetBrightnessEx` are registered under no action id and cannot be created through the manager\""},
    {"class", "main_dial_window", "a stand-alone window of the dial board: \"`main_dial_window` is a stand-alone window that holds the same three layers. The application does not open it.\""},
    {"class", "PluginWidgetWait", "the host of the busy overlay Wait; no plug-in panel derives from it or makes it"},
    {"class", "ProgressDialogImpl", "the update download's progress dialog (type 26): the application update dialog (updatedlg) shows its download's progress in a bar of its own, and nothing in the programs makes this one"},
    {"class", "QKeySequenceEditEx", "a kit widget that no window places: the hotkey editors' key field is a read-only field that opens the hotkey selector"},
    {"class", "QLineEditEx", "a kit widget that no window places: kept for the forms that may take it"},
    {"class", "SoniraControl", "made only by SoniraPlugin, which the host never creates (see class SoniraPlugin)"},
    {"class", "SoniraPlugin", "the audio companion plug-in: \"It is complete, but the factory registers no plug-in id for it, so the host never creates it.\""},
    {"class", "SoniraWidget", "made only by SoniraPlugin, which the host never creates (see class SoniraPlugin)"},
    {"class", "TcpSocketClient", "nothing in the application starts one: the OBS bridge talks over the local socket"},
    {"class", "TikoraDeviceWindow", "a stand-alone preview window that no window opens: the clock's preview is shown inside the device view"},
    {"class", "TourGuide", "no caller is fixed for the first-run overlay (which window, when, what answers its end)"},
    {"class", "TvMenu", "a painted menu of the profile tiles that nothing makes: \"The tile menu is a plain QMenu that gets the same colours from a style sheet\""},
    {"class", "Wait", "the busy overlay of PluginWidgetWait, which nothing makes (see class PluginWidgetWait)"},
    {"empty", "DialDevicePort::clearDeviceVersion", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "DialDevicePort::getDeviceMotorStrengthState", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "DialDevicePort::getDeviceSleepTimeState", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "DialDevicePort::onSetDeviceHooksMode", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "DialDevicePort::onSetIndicatorLightWorkModeType", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "DialDevicePort::performOtherDeviceFirmwareUpdate", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "DialDevicePort::setDeviceReboot", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "DialDevicePort::setDongleReboot", "the default for a bridge whose loaded SDK lacks the function"},
    {"empty", "ProfilePresenter::loadCurrentProfile", "the presenter does nothing here by its contract: the page path saves every edit"},
    {"empty", "ProfilePresenter::onProfileUpdate", "the presenter does nothing here by its contract: the page path saves every edit"},
    {"empty", "SettingsPort::setOtaActive", "a port's default for a part that does not show it; the window's port overrides it"},
    {"empty", "SettingsPort::setUpdateCheckActive", "a port's default for a part that does not show it; the window's port overrides it"},
    {"empty", "TikoraModulePort::setAutomaticFirmwareCheckDevice", "a port's default for a part that does not show it; the window's port overrides it"},
    {"empty", "TikoraModulePort::setDevice", "a port's default for a part that does not show it; the window's port overrides it"},
    {"empty", "TikoraModulePort::setDeviceConnectState", "a port's default for a part that does not show it; the window's port overrides it"},
    {"empty", "TikoraModulePort::setUpdateButtonVisible", "a port's default for a part that does not show it; the window's port overrides it"},
    {"function", "abortMacOSTrayIconEventLoop", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "buildDevPreviewPage", "a developer's preview of the settings widgets: \"No window of the application shows this page: neither the settings window nor the controller calls the function.\""},
    {"function", "byteArrayToPixmap", "nothing the programs run calls it"},
    {"function", "CheckScreenState", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "commandToString", "nothing the programs run calls it"},
    {"function", "copyFolderInto", "called only by CommonUtils::copyFolder, which nothing the programs run calls"},
    {"function", "copyTree", "called only by IconlibManager::copyDirectory, which nothing the programs run calls"},
    {"function", "decrypt", "nothing the programs run calls it"},
    {"function", "defaultFontInfo", "nothing the programs run calls it"},
    {"function", "detachWindowFromParent", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "diyColorList", "the preset colours of a DIY text editor's swatches, which the clock module does not have (see class ColorGroup)"},
    {"function", "extractJpegBase64FromSvg", "called only by stringToPixmap, which nothing the programs run calls"},
    {"function", "fadeSeconds", "called only by SoniraControl's members, and nothing makes SoniraControl (see class SoniraControl)"},
    {"function", "fetchWithFallback", "called only by CliManager::requestCatalog, which nothing the programs run calls"},
    {"function", "FindBluetoothPlist", "a helper of the platform layer (platform/mac): called only by GetPairedDevicesFromPlist, which nothing the programs run calls"},
    {"function", "forceQuitMacOS", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "germanDisplayNames", "called only by KeyNameMapper::displayNames, which nothing the programs run calls"},
    {"function", "getAudioPlayers", "a helper of the platform layer (platform/mac): called only by playAudioFile, stopAudioFile, which nothing the programs run calls"},
    {"function", "GetControlFromID", "nothing the programs run calls it"},
    {"function", "GetControlFromQ310Pos", "nothing the programs run calls it"},
    {"function", "getCpuType", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "getCpuUsage", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "getDeviceAllButtonFuncMessage", "nothing the programs run calls it"},
    {"function", "GetDevicesFromIOKit", "a helper of the platform layer (platform/mac): called only by BluetoothManager::GetDevices_macOS, which nothing the programs run calls"},
    {"function", "getGpuUsage", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "GetHomePath", "a helper of the platform layer (platform/mac): called only by FindBluetoothPlist, which nothing the programs run calls"},
    {"function", "getKeyCode", "nothing the programs run calls it"},
    {"function", "getMemoryUsage", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "GetPairedDevicesFromPlist", "a helper of the platform layer (platform/mac): called only by BluetoothManager::GetDevices_macOS, which nothing the programs run calls"},
    {"function", "iconOf", "called only by ActionManifestTree::actionIcon, which runs only through PluginActionParameter::getActionIcon, and nothing the programs run calls that"},
    {"function", "inputChannelName", "called only by SoniraControl's members, and nothing makes SoniraControl (see class SoniraControl)"},
    {"function", "int64Value", "called only by HookFiredEvent::fromJson, which nothing the programs run calls"},
    {"function", "integers", "called only by DeviceAlarmItem::fromJson, DeviceCalendarConfig::fromJson, DeviceDiyImageInfos::fromJson, DeviceSocialConfig::fromJson, DeviceToolsConfig::fromJson, which nothing the programs run calls"},
    {"function", "isMacOSDockVisible", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "isMacTrayIconVisible", "a tray helper for macOS: called only by TrayIcon::getVisible, which nothing the programs run calls"},
    {"function", "isMetadataEntry", "called only by limitFor, which nothing the programs run calls"},
    {"function", "isNonZeroNumber", "a helper of the platform layer (platform/mac): called only by plistRecords, which nothing the programs run calls"},
    {"function", "isRefused", "called only by DeviceBaseInfo::fromJson, which nothing the programs run calls"},
    {"function", "isValidHttpHttpsUrl", "called only by IconManager::GetIcon, which nothing the programs run calls"},
    {"function", "label", "a helper of the audio companion's form alone, which only SoniraWidget builds (see class SoniraWidget)"},
    {"function", "layoutVersion", "called only by ProfileManager::isVersionLessThan2_0_1, which nothing the programs run calls"},
    {"function", "limitFor", "nothing the programs run calls it"},
    {"function", "macTrayCachedImage", "a tray helper for macOS: nothing the programs run calls it"},
    {"function", "macTrayCachedToolTip", "a tray helper for macOS: nothing the programs run calls it"},
    {"function", "makeCatalogResponse", "called only by fetchWithFallback, which nothing the programs run calls"},
    {"function", "makeNonActivatingPanel", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "maskOf", "called only by HotkeySelectorDialog::handleCapturedKeyMac, which nothing the programs run calls"},
    {"function", "md5Hex", "called only by Common::calculateHeaderMD5, which nothing the programs run calls"},
    {"function", "muteName", "called only by SoniraControl's members, and nothing makes SoniraControl (see class SoniraControl)"},
    {"function", "newInstanceId", "called only by KnobActionParam::defaultHotkeyParam, KnobActionParam::defaultParam, which nothing the programs run calls"},
    {"function", "onApplicationThread", "a helper of the platform layer (platform/mac): called only by playAudioFile, stopAudioFile, which nothing the programs run calls"},
    {"function", "outputChannelName", "called only by SoniraControl's members, and nothing makes SoniraControl (see class SoniraControl)"},
    {"function", "outputName", "called only by SoniraControl's members, and nothing makes SoniraControl (see class SoniraControl)"},
    {"function", "parsedArray", "called only by ActionTreeWidget::GetActionTranslatedStates, ActionTreeWidget::GetActionViewParam, which nothing the programs run calls"},
    {"function", "playAudioFile", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "plistRecords", "a helper of the platform layer (platform/mac): called only by GetPairedDevicesFromPlist, which nothing the programs run calls"},
    {"function", "postTrayIconMouseEvent", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "printGpuProperties", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "putU32", "called only by DeckKeypad::generateBuffer, which nothing the programs run calls"},
    {"function", "quitMacHostClrSuspendedMessage", "called only by HalvexDevice::quitMacHostClrSuspended, which nothing the programs run calls"},
    {"function", "registryRecords", "a helper of the platform layer (platform/mac): called only by GetDevicesFromIOKit, which nothing the programs run calls"},
    {"function", "roundAway", "called only by FloatSlider's members, and no form places FloatSlider (see class FloatSlider)"},
    {"function", "row", "a helper of buildDevPreviewPage() alone (see function buildDevPreviewPage)"},
    {"function", "screenMonitor", "a helper of the platform layer (platform/mac): nothing the programs run calls it"},
    {"function", "sendCustomRequest", "nothing the programs run calls it"},
    {"function", "setDeviceTurnletLedParamsMessage", "called only by HalvexDevice::setDeviceTurnletLedParams, which nothing the programs run calls"},
    {"function", "setPrintConsole", "nothing the programs run calls it"},
    {"function", "setPrintFile", "nothing the programs run calls it"},
    {"function", "setRunner", "nothing the programs run calls it"},
    {"function", "setScanSource", "nothing the programs run calls it"},
    {"function", "splitVersion", "called only by ProfileManager::isVersionLessThan2_0_1, which nothing the programs run calls"},
    {"function", "stepName", "called only by SoniraControl's members, and nothing makes SoniraControl (see class SoniraControl)"},
    {"function", "stopAudioFile", "a helper of the platform layer (platform/mac): called only by playAudioFile, which nothing the programs run calls"},
    {"function", "stringToPixmap", "nothing the programs run calls it"},
    {"function", "supportsDevice", "nothing the programs run calls it"},
    {"function", "textOr", "a helper of the platform layer (platform/mac): called only by plistRecords, registryRecords, which nothing the programs run calls"},
    {"function", "toJsonArray", "called only by DeviceManager::setHiddenActions (see setter DeviceManager::setHiddenActions)"},
    {"function", "toStringList", "called only by DeviceManager::hiddenActions, which nothing the programs run calls (see setter DeviceManager::setHiddenActions)"},
    {"function", "trayMicrophoneInputMenuTitle", "nothing the programs run calls it"},
    {"function", "usDisplayNames", "called only by KeyNameMapper::displayNames, germanDisplayNames, which nothing the programs run calls"},
    {"function", "visitItemBeanFlowCacheTree", "called only by ItemBeanProfileManager::validateIndexes, which nothing the programs run calls"},
    {"hidden", "ApplicationWidget", "a page of the profile creation dialog: shown in its stack, not as a window of its own"},
    {"hidden", "CreateWidget", "a page of the profile creation dialog: shown in its stack, not as a window of its own"},
    {"setter", "AccountDialog::setCallTimes", "tests shorten the bound; the program keeps its default"},
    {"setter", "AccountDialog::setNoticeRunner", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "AccountDialog::setServiceBase", "a seam for tests: given none, the dialog uses the account service's own base (StudioAuth::serviceBase())"},
    {"setter", "ActionManager::setActionCapture", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ActionTreeWidget::setDragRunner", "a seam for tests: given none, the class uses the real one (a QDrag of its own)"},
    {"setter", "AddDeviceEntries::setBluetoothStatusSource", "a seam for tests: given none, the class uses the real one (the device controller's check)"},
    {"setter", "AgentSessionQueue::setClock", "a seam for tests: given none, the class uses the real one (the system clock)"},
    {"setter", "AgentSync::setCliManagerProvider", "a seam for tests: given none, the class uses the real one (the application's command-line bridge)"},
    {"setter", "AiAgentStateSyncDialog::setUrlOpener", "a seam for tests: given none, the class uses the real one (the system's opener)"},
    {"setter", "ApiService::setBaseUrl", "a seam for tests: the service starts with the clock cloud's base (TikoraCloud::apiBaseUrl()) and the program keeps it"},
    {"setter", "ApiService::setTransferTimes", "tests shorten the bound; the program keeps its default"},
    {"setter", "AppContext::setSystemLanguageProvider", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "BaseDialog::setTitleColor", "the dialogs keep the title colour the style gives them; nothing in the program changes it"},
    {"setter", "BaseDialog::setTitleFontSize", "the dialogs keep the title size the style gives them; nothing in the program changes it"},
    {"setter", "BaseEditor::setCustomIconDialogFactory", "a seam for tests: given none, the class uses the real one (the custom icon dialog)"},
    {"setter", "BleDeviceManager::setPluginFolders", "a seam for tests: the class starts with the application's own plug-in folders"},
    {"setter", "BrightnessController::setBrightness", "nothing the programs run changes the display's brightness through the helper"},
    {"setter", "CircleWidget::setColor", "a setter of a widget that no window places (see class CircleWidget)"},
    {"setter", "CityDataManager::setInstance", "a seam for tests: given none, the city search uses its built-in instance"},
    {"setter", "CliHookSingletonServer::setConnectionIdleTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "CliManager::setAiActionSender", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "CliManager::setAiHooksInstallSender", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "CliManager::setCliRequestSender", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "CliServer::setConnectionIdleTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "ColorGroup::setColors", "a setter of a picker that nothing makes (see class ColorGroup)"},
    {"setter", "ColorGroup::setSelectedColor", "a setter of a picker that nothing makes (see class ColorGroup)"},
    {"setter", "ColorItem::setColor", "a setter of a swatch made only by ColorGroup (see class ColorGroup)"},
    {"setter", "ColorItem::setSelected", "a setter of a swatch made only by ColorGroup (see class ColorGroup)"},
    {"setter", "ConfigIntegrityManager::setDefaultConfigPaths", "a seam for tests: the program keeps the bundle's default files"},
    {"setter", "Countly::setPostTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "CustomArrowButton::setBorderRadius", "the arrow buttons keep the radius they are made with; nothing in the program changes it"},
    {"setter", "CustomArrowButton::setHoverColor", "a property the style sheet sets (qproperty-)"},
    {"setter", "CustomArrowButton::setNormalColor", "a property the style sheet sets (qproperty-)"},
    {"setter", "CustomArrowButton::setPressedColor", "a property the style sheet sets (qproperty-)"},
    {"setter", "CustomArrowButton::setTextColor", "the arrow buttons keep the text colour they are made with; nothing in the program changes it"},
    {"setter", "CustomDelegate::setEditorData", "a delegate virtual the item view calls"},
    {"setter", "CustomDelegate::setModelData", "a delegate virtual the item view calls"},
    {"setter", "CustomLineEdit::setImageScaler", "no receiver reads the image of a drop: the path editor makes the key's picture from the path when it applies it, so the program gives no scaler"},
    {"setter", "DesktopToastManager::setMaxToasts", "the notices' own surface; the window keeps the defaults they start with (six at once)"},
    {"setter", "DesktopToastManager::setToastWidth", "the notices' own surface; the window keeps the width they start with"},
    {"setter", "DeviceAPI::setBrightness", "a command of the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "DeviceAPI::setBusyTimer", "a command of the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "DeviceAPI::setTomatoTimer", "a command of the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "DeviceAPI::setVolume", "a command of the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "DeviceController::setHostProbe", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "DeviceController::setLauncher", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "DeviceManager::setCurrentDeviceName2Setting", "an older name of setCurrentProfile, kept for its callers in tests"},
    {"setter", "DeviceManager::setHiddenActions", "the store keeps the list for each device, but nothing reads or sets it: the catalogue keeps its own hidden list (ActionTreeHideItems)"},
    {"setter", "DeviceManager::setInstanceConfigFolder", "tests give the store a folder of their own before it is made; the program's store takes its folder under the data root"},
    {"setter", "DeviceProtocolService::setBluetooth", "the clock's onboarding turns Bluetooth off through ProtocolClient::setBluetooth; nothing calls the service's own"},
    {"setter", "DeviceProtocolService::setSn", "writes a clock's serial number: no window offers it to the user"},
    {"setter", "DeviceProtocolService::setTiming", "tests shorten the bound; the program keeps its default"},
    {"setter", "DeviceProtocolService::setWifiConfig", "the clock's onboarding sends the Wi-Fi settings through ProtocolClient::setWifiConfig; nothing calls the service's own"},
    {"setter", "DispatchProfileList::setCurrentIndex", "the window selects profiles by name (setCurrent); nothing selects one by its position"},
    {"setter", "DownloadFileHttp::setDeadline", "tests shorten the bound; the program keeps its default"},
    {"setter", "DownloadFileHttp::setStallTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "DWidget::setType", "each board control is a typed element that sets its control in its constructor (TypedDWidget, TypedQ3XWidget); nothing calls the setter"},
    {"setter", "EditTextDialog::setTipText", "used once a window opens the dialog (see class EditTextDialog)"},
    {"setter", "FileDownloader::setDeadlines", "tests shorten the bound; the program keeps its default"},
    {"setter", "FloatSlider::setFloatMax", "used once a form places the slider (see class FloatSlider)"},
    {"setter", "FloatSlider::setFloatStep", "used once a form places the slider (see class FloatSlider)"},
    {"setter", "FloatSlider::setFloatValue", "used once a form places the slider (see class FloatSlider)"},
    {"setter", "FloatSlider::setPrecision", "used once a form places the slider (see class FloatSlider)"},
    {"setter", "FloatSlider::setUint", "used once a form places the slider (see class FloatSlider)"},
    {"setter", "HalvexDevice::setClock", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "HalvexDevice::setDeviceTorvelIndicatorLightBreatheEnable", "the dial SDK's exported function of that name refuses at once (returns false) without asking the device"},
    {"setter", "HLogger::setLevel", "the dial SDK logs at its default level (debug); nothing in it asks for another"},
    {"setter", "HLogManager::setGlobalLevel", "the dial SDK logs at its default level (debug); nothing in it asks for another"},
    {"setter", "HostEvent::setType", "each event gets its type when it is made; nothing in the deck program changes it later"},
    {"setter", "HoverFadeButtonT::setHoverColor", "the buttons keep the hover colour they start with; nothing in the program changes it"},
    {"setter", "IconLibraryWindow::setDeleteConfirmation", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "IconRightMenuItem::setActionIconSize", "the explore menu gives each row its icon size when it builds it; nothing resizes one later"},
    {"setter", "InputDialogImpl::setPasswordMode", "no input dialog the program opens asks for a secret"},
    {"setter", "InputDialogImpl::setTipText", "the input dialogs keep the length tip they are made with; no caller sets another"},
    {"setter", "InputSimulator::setBackend", "a seam for tests: given none, the simulator posts to its X11 backend"},
    {"setter", "ItemBeanButton::setState", "an empty body that nothing calls: a key button follows its profile's state"},
    {"setter", "ItemBeanButtonEditor::setIconButton", "no setter: the getter of the \"Set icon\" button"},
    {"setter", "ItemBeanProfile::setState", "the profile manager moves a key between its states with setStateForIcon; nothing calls setState"},
    {"setter", "ItemBeanProfileManager::setKeyLogicSlotAction", "no panel assigns a slot by its position: a drop on a key logic's slot replaces that slot's action in place (replaceAction)"},
    {"setter", "ItemBeanView::setStyleSheetForItem", "the small windows style their own frames (SmallWindow::setStyleSheetForItem); nothing calls the key tile's"},
    {"setter", "JsEditor::setRuntime", "a seam for tests: given none, the class uses the real one (the process-wide script runtime)"},
    {"setter", "KevraOtaManager::setCheckTimes", "tests shorten the bound; the program keeps its default"},
    {"setter", "KevraOtaManager::setDeviceTypeLookup", "a seam for tests: the program keeps the real one the class makes for itself (the device manager's)"},
    {"setter", "KevraOtaManager::setDownloadFolder", "a seam for tests: given none, the class uses the real one (the download folder under the data root)"},
    {"setter", "KevraOtaManager::setOtherDeviceVersion", "nothing sets it: the small dial's update dialog shows \"already the latest version\" (已是最新版本) where an offered version would go"},
    {"setter", "KevraOtaManager::setRebootTimeoutMs", "tests shorten the bound; the program keeps its default"},
    {"setter", "KevraOtaManager::setStallTimeoutMs", "tests shorten the bound; the program keeps its default"},
    {"setter", "ListWidgetItemDelegateForProfile::setEditorData", "a delegate virtual the item view calls"},
    {"setter", "ListWidgetItemDelegateForProfile::setModelData", "a delegate virtual the item view calls"},
    {"setter", "LogUpload::setSslCertificate", "kept uncalled on purpose: requests keep the platform's own certificate checks"},
    {"setter", "LogUploader::setDeadline", "tests shorten the bound; the program keeps its default"},
    {"setter", "LogUploaderThread::setDataRoot", "a seam for tests: the program keeps the real one the class makes for itself (the application's data root)"},
    {"setter", "LogUploaderThread::setStallTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "MacLocationPermission::setAuthorizationSource", "a seam for tests: the class starts with a source that reads the permission as granted, as this platform asks none"},
    {"setter", "PathActionEditor::setFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PlaySettingsMenu::setItemVisible", "the play menus the window builds show every entry they are made with; nothing hides one afterwards"},
    {"setter", "PluginJsManager::setActionUuidLookup", "a seam for tests: given none, the manager looks up the loaded actions itself"},
    {"setter", "PluginJsManager::setAiSessionHome", "a seam for tests: given none, the session catalogue reads below the user's home"},
    {"setter", "PluginJsManager::setCurrentPageActionLookup", "a seam for tests: given none, the manager looks up the loaded actions itself"},
    {"setter", "PluginJsManager::setHotkeyTrigger", "a seam for tests: given none, the manager triggers hotkeys through the action engine"},
    {"setter", "PluginJsManager::setPathChooser", "a seam for tests: given none, the manager opens file dialogs over the main window"},
    {"setter", "PluginJsManager::setUrlOpener", "a seam for tests: given none, the manager opens addresses with the desktop's handler"},
    {"setter", "PluginUpdateChecker::setInstalledPluginsSource", "a seam for tests: the window hands the checker its script plug-in host (attachPluginHost), whose loaded plug-ins it then reads"},
    {"setter", "PluginWidget::setConfirm", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setFailureSource", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setLauncher", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setNotice", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setQuit", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setRecordSource", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setRunFlag", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PreferencesPresetList::setCurrentIndex", "the window selects profiles by name (setCurrent); nothing selects one by its position"},
    {"setter", "ProductCard::setNoticeIdStore", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileCompenent::setDragRunner", "a seam for tests: given none, the class uses the real one (a QDrag of its own)"},
    {"setter", "ProfileDialogs::setModalRunner", "a seam for tests: given none, the class uses the real one (the dialog's own exec())"},
    {"setter", "ProfileDialogs::setOpenFileChooser", "a seam for tests: given none, the class uses the real one (the file dialog)"},
    {"setter", "ProfileDialogs::setSaveFileChooser", "a seam for tests: given none, the class uses the real one (the file dialog)"},
    {"setter", "ProfileManager::setProfileFolder", "tests place a profile in a folder of their own; the store records each profile's folder itself when it loads or creates it"},
    {"setter", "ProfileWidget::setRunningApplications", "a seam for tests: given none, the class uses the real one (the system's list of running applications)"},
    {"setter", "ProfileWidget::setTranslateExportOffered", "a seam for tests: given none, the export is offered when the program starts with --translateExport"},
    {"setter", "ProfileWidget::setTranslateServiceUrl", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileWidget::setTranslateTimes", "tests shorten the bound; the program keeps its default"},
    {"setter", "ProtocolClient::setAppOrder", "called only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "ProtocolClient::setCalendarConfig", "called only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "ProtocolClient::setGlobalConfig", "called only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "ProtocolClient::setRequestTimeout", "tests shorten the bound; the program keeps its HTTP client's default (30 s)"},
    {"setter", "ProtocolClient::setSocialConfig", "called only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"setter", "QBorderWidget::setBorderStyle", "its users give the frame its radius, colours and width when they make it, and change one value at a time through the single setters"},
    {"setter", "ScreenSaverDlg::setFilePicker", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SettingsController::setScreenSaverPicker", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SettingsController::setSpecProvider", "a seam for tests: the program keeps the real one the class makes for itself (the device settings table)"},
    {"setter", "SettingsController::setUrlOpener", "a seam for tests: given none, the class uses the real one (the system's opener)"},
    {"setter", "SettingsLine::setTitle", "called only by SettingsStylePage::updateTranslations(), which runs only from InterfaceLanguage::updateUiForTranslator(), which nothing calls: a new language restarts the program"},
    {"setter", "SettingsScreenSaverDialog::setFilePicker", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SettingsWindowPresetList::setCurrentIndex", "the window selects profiles by name (setCurrent); nothing selects one by its position"},
    {"setter", "SmallWindow::setWebAddress", "the deck program keeps the product's web address it is built with (DECKKEY_WEB_ADDRESS); nothing changes it at run time"},
    {"setter", "SmallWindowView::setFactory", "a seam for tests: given none, the class uses the real one (the board's own preview)"},
    {"setter", "SoniraControl::setPluginFolder", "a setter of a class that only SoniraPlugin makes, and the host never creates SoniraPlugin (see class SoniraPlugin)"},
    {"setter", "SoundPlayEditor::setFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "StartupMigration::setRestart", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SystemAudioInputService::setInstanceBackend", "a seam for tests: the service builds on pactl unless given another backend"},
    {"setter", "SystemSmallWindowsEditor::setFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SystemSmallWindowsEditor::setIconDialogFactory", "a seam for tests: given none, the class uses the real one (the custom icon dialog)"},
    {"setter", "SystemSmallWindowsEditor::setModeRecorder", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "TaveloDeck::setDeskClockSearch", "a seam for tests: the program connects the search field to the clock module itself"},
    {"setter", "TaveloDeck::setProcessStarter", "a seam for tests: given none, the class uses the real one (a detached QProcess)"},
    {"setter", "TaveloDeck::setToolButtonForTikora", "the device view and the clock link show the clock's offline button by its online state themselves; nothing else asks"},
    {"setter", "TaveloDeck::setUrlOpener", "a seam for tests: given none, the class uses the real one (the system's opener)"},
    {"setter", "Tikora::setChangesLostNoticeTime", "tests shorten the bound; the program keeps its default"},
    {"setter", "Tikora::setPluginFolder", "a seam for tests: given none, the class uses the real one (the application's own plug-in folder)"},
    {"setter", "TikoraCanvas::setIconVisible", "called only by TikoraDeviceView::setIconVisible (directly and through the preview's QML page), which nothing in the program calls"},
    {"setter", "TikoraCanvas::setLayerColor", "called only by TikoraDeviceView::setLayerColor (directly and through the preview's QML page), which nothing in the program calls"},
    {"setter", "TikoraCanvas::setLayerIcon", "called only by TikoraDeviceView::setLayerIcon (directly and through the preview's QML page), which nothing in the program calls"},
    {"setter", "TikoraCanvas::setLayerMarquee", "called only by TikoraDeviceView::setLayerMarquee (directly and through the preview's QML page), which nothing in the program calls"},
    {"setter", "TikoraCanvas::setSceneBackgroundColor", "called only by TikoraDeviceView::setSceneBackgroundColor (directly and through the preview's QML page), which nothing in the program calls"},
    {"setter", "TikoraDeviceManager::setClock", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "TikoraDeviceManager::setConnectTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "TikoraDeviceManager::setReconfigTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "TikoraDeviceView::setIconVisible", "nothing in the program edits the clock preview: none of its scene setters (setScene among them) has a caller"},
    {"setter", "TikoraDeviceView::setLayerColor", "nothing in the program edits the clock preview: none of its scene setters (setScene among them) has a caller"},
    {"setter", "TikoraDeviceView::setLayerIcon", "nothing in the program edits the clock preview: none of its scene setters (setScene among them) has a caller"},
    {"setter", "TikoraDeviceView::setLayerMarquee", "nothing in the program edits the clock preview: none of its scene setters (setScene among them) has a caller"},
    {"setter", "TikoraDeviceView::setSceneBackgroundColor", "nothing in the program edits the clock preview: none of its scene setters (setScene among them) has a caller"},
    {"setter", "TimeWidget::setClock", "a seam for tests: the program keeps the real one the class makes for itself (the system clock)"},
    {"setter", "TimeWidget::setHourFormat", "a seam for tests: the program keeps the real one the class makes for itself (the system locale's)"},
    {"setter", "TrayIcon::setExitDirect", "the tray's quit entry is built the same way whatever the flag says, so the program leaves it at its start value"},
    {"setter", "UpdateChecks::setUpdateDialogSetup", "the program leaves the hook empty: each update dialog it opens keeps the launcher (xdg-open) and the quit (the application's) the dialog makes for itself; tests replace both"},
    {"setter", "updatedlg::setLauncher", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "updatedlg::setQuitHandler", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "UpdateService::setDeadline", "tests shorten the bound; the program keeps its default"},
    {"setter", "UpdateService::setStallTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "ValidatedInput::setStatus", "the clock's social page checks its inputs by their labels (ValidatedLabel::setStatus); nothing calls the input's own"},
    {"setter", "WebSocketServer::setLimits", "tests shorten the bounds; the program keeps their defaults"},
    {"setter", "WebSocketServer::setOwnerLookup", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "WifiChecker::setSystemRunner", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "WindowEditors::setEditorPorts", "a seam for tests: the window fills the ports in place (editorPorts()) and builds the panels itself"},
    {"setter", "WindowEditors::setPluginActionIndex", "the window fills the index in place through pluginActionIndex()"},
    {"signal", "AccessoryLink::sigDialKeyEvent", "emitted by onDialKeyPressed; nothing connects it: the link hands each report to the presenter itself"},
    {"signal", "ActionRingGuideManager::sigCloseActionRingGuide", "emitted when the guide the manager shows by itself closes; nothing connects it: nothing in the window waits for it"},
    {"signal", "AiAgentStateSyncDialog::syncDeclined", "emitted by the dialog's decline button; nothing connects it: its callers run it modally and read its answer"},
    {"signal", "AiAgentStateSyncDialog::syncEnabled", "emitted by the dialog's enable button; nothing connects it: its callers run it modally and read its answer"},
    {"signal", "ApiService::cityDatabaseUpdateFinished", "emitted when an update of the city database ends; nothing connects it: nothing in the program waits for the city database's update to end"},
    {"signal", "BleDeviceManager::connectionStateChanged", "emitted by onPluginDeviceConnected, onPluginDeviceDisconnected; nothing connects it: the clock's device manager follows deviceConnected and deviceDisconnected"},
    {"signal", "BleDeviceManager::deviceScanError", "emitted by onPluginErrorOccurred; nothing connects it: the clock's device manager follows the end of a scan through deviceScanFinished"},
    {"signal", "BleDeviceManager::logMessage", "emitted by stopScan; nothing connects it: nothing shows the Bluetooth manager's messages to the user"},
    {"signal", "BleDeviceManager::scanStateChanged", "emitted by onPluginErrorOccurred, onPluginScanFinished, startScan; nothing connects it: the clock's device manager starts each scan itself and follows its end through deviceScanFinished"},
    {"signal", "Bluetooth_Not_device_FoundDlg::signalHelpCenterClicked", "emitted by onHelpCenterClicked; nothing connects it: the dialog opens the help centre's page itself"},
    {"signal", "CliCommandDispatcher::eventDispatched", "emitted by runEvent; nothing connects it: each event goes to the handler registered for it"},
    {"signal", "CliManager::aiHooksInstallFinished", "emitted when an install of the agent hooks ends (requestAiHooksInstall's answer); nothing connects it: the agent sync installs the hooks with a callback of its own"},
    {"signal", "CliManager::aiHooksUninstallFinished", "emitted by requestAiHooksUninstall; nothing connects it: the agent sync removes the hooks with a callback of its own"},
    {"signal", "CliManager::cliEventReceived", "emitted by registerDefaultHandlers; nothing connects it: the agent states on the deck follow aiAgentStatePushed, sent for the same event"},
    {"signal", "DeviceMessageHandler::deviceHooksMode", "emitted by handleDeviceHooksMode; nothing connects it: no window shows the accessory's hooks mode"},
    {"signal", "DeviceMessageHandler::deviceIndicatorLightCurrentMode", "emitted by handleIndicatorLightCurrentMode; nothing connects it: the light settings follow deviceIndicatorLightAllParams, which carries the mode with the rest"},
    {"signal", "DeviceProtocolService::diyImagesSetResult", "emitted by deleteDiyImages, postDiyImages, setDiyImageEnable, setDiyImageOrder, setDiyImages; nothing connects it: the sync gives each picture upload a callback of its own"},
    {"signal", "DeviceSyncService::dataPushedToDevice", "emitted by doPushCalendar, doPushSocial, doPushTools, pushCategoryToDevice; nothing connects it: the clock pages show a push's end through the data manager"},
    {"signal", "DeviceSyncService::serverAccessFailed", "emitted by finishServerReadinessTimeout; nothing connects it: the service logs the failure and ends the load with dataLoadedFromDevice, which the clock pages follow"},
    {"signal", "DeviceSyncService::settingsPushedToDevice", "emitted when a push of a clock's settings ends; nothing connects it: the clock pages show a push's end through the data manager"},
    {"signal", "DeviceSyncService::syncError", "emitted by handleRequestFailure, loadFromDevice; nothing connects it: a failed request of a load ends it through dataLoadedFromDevice, which the clock pages follow"},
    {"signal", "FileDownloadController::downloadProgress", "forwarded from FileDownloader::downloadProgress; nothing connects it: no clock page shows a download's progress, only its end"},
    {"signal", "FileDownloader::downloadFinished", "emitted by emitFinished; nothing connects it: the controller follows each download through taggedFinished"},
    {"signal", "HoverWidget::sigHoverEnter", "emitted by eventFilter; nothing connects it: the widget shows its own hover state"},
    {"signal", "HoverWidget::sigHoverLeave", "emitted by eventFilter; nothing connects it: the widget shows its own hover state"},
    {"signal", "HttpClient::downloadProgress", "forwarded from each reply's downloadProgress; nothing connects it: the clock client's callers are answered through finished or error"},
    {"signal", "HttpClient::sslErrors", "emitted by handleSslErrors; nothing connects it: the clock client's callers are answered through finished or error"},
    {"signal", "HttpClient::uploadProgress", "forwarded from each reply's uploadProgress; nothing connects it: the clock client's callers are answered through finished or error"},
    {"signal", "IconManager::fileIconReady", "forwarded from FileIconLoader::finished (IconManager's constructor); nothing connects it: nothing asks for a file's icon (requestFileIcon), and the open and close editors would change nothing with one"},
    {"signal", "ImageContainerWidget::columnsChanged", "its property's NOTIFY signal, emitted by setColumns; nothing connects it: no binding or connection in the programs reads the property's changes"},
    {"signal", "ImageContainerWidget::imageListUpdate", "emitted by addImageItem, deleteImageAt, dropEvent, replaceImageItemAt; nothing connects it: nothing follows a change of the image list while it is edited"},
    {"signal", "ImageContainerWidget::maxCountChanged", "its property's NOTIFY signal, emitted by setMaxCount; nothing connects it: no binding or connection in the programs reads the property's changes"},
    {"signal", "ImageEditorArea::frameChanged", "emitted by onMovieFrameChanged; nothing connects it: nothing follows the crop frame while it moves"},
    {"signal", "ImageSlotWidget::dragStarted", "emitted by mouseMoveEvent; nothing connects it: nothing in the image pages follows the start of a drag"},
    {"signal", "InputLineEdit::clicked", "emitted by mousePressEvent; nothing connects it: the search box needs no notice of a click in its field"},
    {"signal", "IpcClientWrapper::errorOccurred", "forwarded from forwardErrorOccurred, which the private part emits on a socket error; nothing connects it: the OBS manager follows the link through connected and disconnected"},
    {"signal", "IpcServerWrapper::errorOccurred", "emitted by IpcServerPrivate::start when the server cannot listen; nothing connects it: the OBS module follows the deck application through clientConnected and clientDisconnected"},
    {"signal", "ProfileManager::sigImportProfileErrorMsg", "emitted by reportImportFailure; nothing connects it: each import's caller hears the same failure through installFinished (success false), sent with it"},
    {"signal", "ProfileWidget::currentDeviceChanged", "emitted by onComboBoxCurrentTextChanged; nothing connects it: the window reads the shown device from the widget"},
    {"signal", "ProtocolClient::appOrderReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::appOrderSaved", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::calendarConfigReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::calendarConfigSaved", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::customAppListReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::customAppSaved", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::deviceInfoReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::diyImagesReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::diyImagesUploaded", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::globalConfigReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::globalConfigSaved", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::mqttConfigReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::mqttConfigSaved", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::requestError", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::socialConfigReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::socialConfigSaved", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::toolsConfigReceived", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "ProtocolClient::toolsConfigSaved", "heard only by the clock API's full client, which no window makes (see class DeviceAPI)"},
    {"signal", "RoundWidget::borderRadiusChanged", "its property's NOTIFY signal, emitted by setBorderRadius; nothing connects it: no binding or connection in the programs reads the property's changes"},
    {"signal", "SettingDialog::sigAgentSyncDeclined", "emitted when the user declines the agent sync; nothing connects it: declining leaves the box unchecked, nothing else follows"},
    {"signal", "SettingsWindow::tabChanged", "emitted when the window's tab bar changes page; nothing connects it: the window switches its page itself and nothing else follows a tab change"},
    {"signal", "SoundPlayer::sigPlay", "emitted by play; nothing connects it: the action engine follows a sound through playProgress and finished"},
    {"signal", "SvgImage::sourceChanged", "its property's NOTIFY signal, emitted by writeSource; nothing connects it: no binding or connection in the programs reads the property's changes"},
    {"signal", "TaveloDeck::applicationUpdateAvailable", "emitted by UpdateChecks::offerApplicationUpdate; nothing connects it: the update checks open the update dialog themselves"},
    {"signal", "TikoraCanvas::sceneChanged", "emitted by updateScene; nothing connects it: nothing follows a change of the canvas's scene"},
    {"signal", "TikoraDataManagerController::allAppDataReceived", "forwarded from TikoraDataManager::allAppDataQueryResult; nothing connects it: the clock's configuration panel takes its data by category (appDataByCategoryReceived)"},
    {"signal", "TikoraDataManagerController::appDataChanged", "forwarded from TikoraDataManager::appDataChanged; nothing connects it: the clock's configuration panel takes its data by category (appDataByCategoryReceived)"},
    {"signal", "TikoraDataManagerController::appDataReceived", "forwarded from TikoraDataManager::appDataQueryResult; nothing connects it: the clock's configuration panel takes its data by category (appDataByCategoryReceived)"},
    {"signal", "TikoraDataManagerController::dataSaved", "forwarded from TikoraDataManager::dataSaved; nothing connects it: nothing waits for a save of the clock's data to end"},
    {"signal", "TikoraDataManagerController::deviceExistsResult", "forwarded from the data manager's answer to a check whether a clock's data is stored; nothing connects it: no window asks whether a clock's data is stored"},
    {"signal", "TikoraDataManagerController::deviceRemoved", "forwarded from TikoraDataManager::deviceRemoved; nothing connects it: no clock page follows a removal of a clock's stored data"},
    {"signal", "TikoraDeviceManager::deviceConnected", "emitted by onWifiGuideConfirmed; nothing connects it: the window follows a connected clock through deviceTikoraConnected"},
    {"signal", "TokenManager::tokenInfoFetchFailed", "forwarded from the locale's token fetch (TikoraLocale); nothing connects it: no page shows a failed fetch"},
    {"signal", "TokenManager::tokenInfoReceived", "emitted by onWeiboTokenInfoReceived; nothing connects it: the manager checks the received token's expiry itself"},
    {"signal", "TourGuideEx::sigClicked", "emitted by onCloseClicked, onNextClicked, onSkipClicked; nothing connects it: nothing in the window follows a click on the guide's overlay"},
    {"signal", "VolumeSlider::dbfsValueChanged", "emitted by emitValues; nothing connects it: the OBS audio mixer follows the slider's linear value (linearValueChanged)"},
    {"signal", "VolumeSlider::percentChanged", "emitted by emitValues; nothing connects it: the OBS audio mixer follows the slider's linear value (linearValueChanged)"},
    {"signal", "WidgetCitySearchModel::readyChanged", "its property's NOTIFY signal, emitted by initializeDatabasesAsync; nothing connects it: the result list follows the model through countChanged"},
    {"signal", "WidgetCitySearchModel::searchCompleted", "emitted by onSearchFinished; nothing connects it: the result list follows the model through countChanged"},
    {"signal", "WidgetCitySearchModel::searchTextChanged", "its property's NOTIFY signal, emitted by setSearchText; nothing connects it: the result list gives the model its text itself"},
    {"signal", "WifiChecker::wifiStatusChanged", "emitted by updateWifiStatus; nothing connects it: the device controller reads the Wi-Fi state from the checker when a guide asks for it"},
    {"signal", "WindowPlugins::pluginInstalled", "emitted by installPlugin; nothing connects it: the plug-in lists refresh through the window's own call"},
    {"unemitted", "BaseEditor::signUpdateSmallWindowsImg", "nothing emits it: the small-window editor's connection to it (WindowEditors::onShowItemActionEditor) waits for nothing"},
    {"unemitted", "DeviceControlItem::addChildPage", "nothing emits it: the accessory panel's connection to it (AccessoryPanel::connectItem) waits for nothing"},
    {"unemitted", "DeviceMessageHandler::deviceDongleSNReceived", "nothing emits it: the handler reads no dongle serial number from any report, so the accessory OTA's forward of it to DialDevicePort::deviceDongleSNReceived (AccessoryOta) waits for nothing"},
    {"unemitted", "DeviceProtocolService::baseInfoReceived", "emitted only by getBaseInfo(), which nothing calls: the clock's base information is never asked for"},
    {"unemitted", "FontEditor::OnReset", "nothing emits it, so BaseEditor::OnResetFont never runs from the font editor"},
    {"unemitted", "IpcServerPrivate::errorOccurred", "nothing emits it: the server's private part emits the wrapper's errorOccurred itself (emit m_wrapper->errorOccurred), so the wrapper's forward of the private one waits for nothing"},
    {"unemitted", "ItemBeanButton::sigAddChildPage", "nothing emits it: the device view's table of button signals connects it to onAddChildPage by signature, and no button adds a child page"},
    {"unemitted", "ItemBeanButtonEditor::sigResetToDefaultIcon", "nothing emits it: the preview's \"reset to default\" entry resets the icon itself (onResetToDefaultIcon)"},
    {"unemitted", "ItemBeanProfile::sigStateUpdateRequested", "nothing emits it: the key views' connections to it (ItemBeanButton, DeviceControlItem, the pop-key panel and runtime) wait for nothing"},
    {"unemitted", "ItemBeanProfile::sigTitleUpdateRequested", "nothing emits it: the key views' connections to it (ItemBeanButton, DeviceControlItem, the pop-key panel and runtime) wait for nothing"},
    {"unemitted", "KeyWidget::longPress", "nothing emits it: the deck program's key widget detects no long press, so SmallWindow's long-press slots never run"},
    {"unemitted", "KeyWidget::longPressBegin", "nothing emits it: the deck program's key widget detects no long press, so SmallWindow's long-press slots never run"},
    {"unemitted", "KeyWidget::longPressEnd", "nothing emits it: the deck program's key widget detects no long press, so SmallWindow's long-press slots never run"},
    {"unemitted", "KeyWidget::sendIDMessage", "nothing emits it: the page emits its own sendIDMessage (Page::sendIDMessage), so the page's connection to the key widget's waits for nothing"},
    {"unemitted", "SettingDialog::signalsSetUpdateBin", "emitted only by SettingDialog::SetUpdateBin(), which nothing calls"},
    {"unemitted", "TaveloDeck::SignSetShowSmallWindows", "nothing emits it: the small-window editor's connection to it (WindowEditors::onShowItemActionEditor) waits for nothing"},
    {"unemitted", "TikoraDeviceManager::signalsShowBluetoothGuide", "nothing emits it: the add-device entries' connection to it waits for nothing"},
    {"unemitted", "TikoraDeviceManagerPort::deviceTikoraConnected", "nothing emits it: the LAN port (OnboardingClockManager) forwards no signal, and DeskClockWatch::init connects the onboarding manager's own deviceTikoraConnected to the clock link, so the link's connection to the port's waits for nothing"},
    {"unemitted", "TikoraDeviceManagerPort::deviceTikoraUpdateState", "nothing emits it: the LAN port (OnboardingClockManager) forwards no signal, and DeskClockWatch::init connects the onboarding manager's own deviceTikoraUpdateState to the clock link, so the link's connection to the port's waits for nothing"},
    {"unemitted", "TikoraDeviceManagerPort::signalsShowBluetoothGuide", "nothing emits it: the add-device entries' connection to it waits for nothing"},
    {"unemitted", "TikoraLocale::checkUpdateError", "nothing in TikoraLocale emits it, so Tikora's forward of it (and TaveloDeck::onTikoraCheckUpdateError behind that) waits for nothing"},
    {"unemitted", "Wm415Controller::sigUpdateViewParam", "nothing emits it: the WM415 plug-in's forward of it to DeclareInterface waits for nothing"},
};

#include "unrunmembers.h"

using codereading::calls;
using codereading::Sources;
using wiringscan::factsOf;
using wiringscan::Finding;
using wiringscan::scan;
using namespace programsources;

} // namespace

// Each kind of finding in a small tree, and what keeps each from being one: Panel::unheard stays a
// finding although Other's signal of that name is connected, and Other's stays one although
// Panel's is emitted; Panel::heard is connected through a
// derived class, Panel::helped through a helper; a macro calls setMacro; Shown is shown, Prefs not;
// Other, which only a parameter names, is made by nothing.
void tst_ProgramWiring::scannerFindsEachKind()
{
    // The text of a header as the scanner would read it from disk. Each \n ends one line of that
    // text, and the expected findings carry the positions: class Orphan is the 13th line, tick()
    // the 28th. A line put in or taken out here moves the expected numbers of those below it.
    // ClockPort and ClockPresenter are plain classes without QObject, so they can give "empty"
    // findings but no "class" finding.
    const QString header = QStringLiteral(
        "class Panel : public QWidget {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void setShown(bool on);\n"
        "    void setUsed(int v);\n"
        "signals:\n"
        "    void heard();\n"
        "    void unheard(int n);\n"
        "    void forwarded();\n"
        "    void helped();\n"
        "    void setMacro(int v);\n"
        "};\n"
        "class Orphan : public Panel {\n"
        "};\n"
        "class Other : public QObject {\n"
        "    Q_OBJECT\n"
        "signals:\n"
        "    void unheard(int n);\n"
        "};\n"
        "class Prefs : public QDialog {\n"
        "    Q_OBJECT\n"
        "};\n"
        "class Shown : public QDialog {\n"
        "    Q_OBJECT\n"
        "};\n"
        "class ClockPort {\n"
        "public:\n"
        "    virtual void tick() {}\n"
        "    virtual void tock() = 0;\n"
        "};\n"
        "class ClockPresenter {\n"
        "public:\n"
        "    void start();\n"
        "    void stop();\n"
        "};\n");
    // main() calls wire(), and with that wire()'s body counts as run, then Panel::setUsed()
    // through p->setUsed(1), and so the three signals it emits. The connect from Other::done to
    // Panel::forwarded makes forwarded an emitted signal, which nothing then listens to.
    // ClockPresenter::start() is reported for its empty body though nothing calls it: "empty" goes
    // by the text of the body, not by whether it runs.
    const QString source = QStringLiteral(
        "void Panel::setShown(bool on) { m_on = on; }\n"
        "void Panel::setUsed(int v) { emit heard(); emit this->unheard(v); emit helped(); }\n"
        "void ClockPresenter::start() {}\n"
        "void ClockPresenter::stop() { m_t.stop(); }\n"
        "void wire(Panel *p, Other *o) {\n"
        "    connect(p, &Orphan::heard, o, &Other::go);\n"
        "    connect(o, &Other::done, p, &Panel::forwarded);\n"
        "    connect(o, &Other::unheard, p, &Panel::setUsed);\n"
        "    watch(p, &Panel::helped);\n"
        "    p->setUsed(1);\n"
        "    INT1(setMacro, int)\n"
        "    auto *w = new Panel(nullptr);\n"
        "    m_prefs = new Prefs(w);\n"
        "    auto *d = new Shown(w);\n"
        "    d->open();\n"
        "}\n"
        "int main() { wire(nullptr, nullptr); }\n");
    // Path to text, as the real lists hold them. The paths are made up and nothing is opened, but
    // they come back in Finding::where, so they have to agree with the expected strings below.
    const Sources program{{QStringLiteral("desktop/tavelodeck/panel.h"), header},
                          {QStringLiteral("desktop/tavelodeck/panel.cpp"), source}};
    // Tests go in apart from the program, because their use of a surface must not count as the
    // program's. This one makes a Panel and an Orphan, spies on Panel::unheard and calls
    // setShown(). Orphan and unheard are still expected as findings, and the call to setShown() is
    // what turns that uncalled method into a "setter" finding.
    const Sources tests{{QStringLiteral("tests/tst_panel.cpp"),
                         QStringLiteral("void t() { Panel p; p.setShown(true); p.setMacro(2); Orphan o; QSignalSpy s(&p, &Panel::unheard); }\n")}};
    // The third argument is the set of files whose findings are wanted, here both. The fourth
    // lists the built programs, each with its name, a flag and its files. The flag is false here
    // for a program that starts at main(); the plug-ins of scannerRunsOnlyWhatIsCalled() carry
    // true.
    const QList<Finding> found = scan(program, tests, {program.keyBegin(), program.keyEnd()},
                                      {{QStringLiteral("panel"), false, program.keys()}});
    QStringList names;
    // The place is part of the string only in this slot, so this is where the scanner's file and
    // line are proved. The later slots leave it out, and their trees can change shape without new
    // numbers.
    for (const Finding &f : found)
        names << f.kind + QLatin1Char(' ') + f.name + QLatin1Char(' ') + f.where;
    // Sorting frees the comparison from the order in which the scanner happens to report. The
    // expected list has to be written in the same order: plain character order, in which "class"
    // comes before "empty" and capitals before small letters.
    names.sort();
    // An exact list, so it proves the silent cases as well: heard, helped and Shown must not turn
    // up. Panel::setShown is expected twice, as "setter" at its declaration in the header, since a
    // test calls it, and as "member" at its body in the source, since nothing runs it. The round
    // brackets about the QStringList are needed, for the macro would otherwise take the commas
    // within the braces as parting its own arguments.
    QCOMPARE(names, (QStringList{
                         QStringLiteral("class Orphan desktop/tavelodeck/panel.h:13"),
                         QStringLiteral("class Other desktop/tavelodeck/panel.h:15"),
                         QStringLiteral("empty ClockPort::tick desktop/tavelodeck/panel.h:28"),
                         QStringLiteral("empty ClockPresenter::start desktop/tavelodeck/panel.cpp:3"),
                         QStringLiteral("hidden Prefs desktop/tavelodeck/panel.h:20"),
                         QStringLiteral("member Panel::setShown desktop/tavelodeck/panel.cpp:1"),
                         QStringLiteral("setter Panel::setShown desktop/tavelodeck/panel.h:4"),
                         QStringLiteral("signal Panel::forwarded desktop/tavelodeck/panel.h:9"),
                         QStringLiteral("signal Panel::unheard desktop/tavelodeck/panel.h:8"),
                         QStringLiteral("unemitted Other::unheard desktop/tavelodeck/panel.h:18"),
                     }));
    // A connection names its class: by member pointer, by SIGNAL() on a sender whose type the code
    // spells, and by a signature looked up at run time on any sender.
    const auto of = [](const char *code) { return factsOf({{QStringLiteral("a.cpp"), QLatin1String(code)}}); };
    // The sender's class comes from the declaration of a, as nothing in the snippet says what g()
    // returns. The answer must be A::unheard and not B::unheard, though the connect stands in a
    // member of B. The parameter list is dropped: the fact names the signal alone.
    QVERIFY(of("void B::f() { A *a = g(); connect(a, SIGNAL(unheard(int)), b, SLOT(x())); }").connected.contains(QStringLiteral("A::unheard")));
    // Here the sender is this, whose class is spelled only by the function the line stands in.
    // B::f() makes it B, so the signal is B::unheard.
    QVERIFY(of("void B::f() { connect(this, SIGNAL(unheard(int)), b, SLOT(x())); }").connected.contains(QStringLiteral("B::unheard")));
    // The type of rootObject() can't be read from the snippet, so the connection is kept under the
    // star, which stands for any class with a signal of that name. It errs towards silence: a real
    // but unheard signal of that name may pass, while a signal that is heard isn't reported by
    // mistake.
    QVERIFY(of("void B::f() { connect(rootObject(), SIGNAL(unheard()), b, SLOT(x())); }").connected.contains(QStringLiteral("*::unheard")));
    // The member pointer is wrapped in qOverload<int>() to choose among overloads. The scanner has
    // to look inside the wrapper; reading only a bare &A::unheard as connect's second argument
    // would report overloaded signals as never connected.
    QVERIFY(of("connect(a, qOverload<int>(&A::unheard), b, &B::x);").connected.contains(QStringLiteral("A::unheard")));
    // Only the signal side of a connect counts as connected. B::unheard stands on the receiving
    // side, so this line gives it no listener.
    QVERIFY(!of("connect(a, &A::other, b, &B::unheard);").connected.contains(QStringLiteral("B::unheard")));
    // The other half of the same statement: a signal as the target is emitted whenever the source
    // fires. Without this rule Panel::forwarded in the tree above would have no emission and could
    // not be reported as emitted but unheard.
    QVERIFY(of("connect(a, &A::other, b, &B::unheard);").emitted.contains(QStringLiteral("B::unheard")));
    // The helper's name is not one of Qt's; what counts is that a string shaped like a signature
    // goes into a call that connects. The type of the sender isn't followed, though &w stands
    // beside it, so the fact goes under the star.
    QVERIFY(of("connectByName(&w, \"unheard(int)\", this, \"onUnheard(int)\");").connected.contains(QStringLiteral("*::unheard")));
    // The same strings in a table at file scope, away from the call that uses them. A loop may
    // connect such pairs by signature, so being listed is enough, again for any class with the
    // signal.
    QVERIFY(of("const Pair kPairs[] = {\n    {\"unheard(int)\", \"onUnheard(int)\"},\n};").connected.contains(QStringLiteral("*::unheard")));
    // The counter-example to the two lines above: the text looks like a call of the same name but
    // goes to the log. isEmpty() asks for more than the absence of unheard, since no other name
    // may be made from the string either.
    QVERIFY(of("qCDebug(lc) << \"unheard(8)\";").connected.isEmpty());
    // A registry makes its widgets later from the id, so the template argument is taken as the
    // construction. No new Orphan appears anywhere in such code, and without this rule registered
    // widgets would be reported as never made.
    QVERIFY(of("auto *l = registerWidget<Orphan>(\"id\");").constructed.contains(QStringLiteral("Orphan")));
    // A helper template that takes the class as its argument counts in the same way, whatever its
    // name is.
    QVERIFY(of("auto *l = place<Orphan>(parent, name, rect);").constructed.contains(QStringLiteral("Orphan")));
    // A cast names the class as a template argument too, but it only looks at an object that is
    // already there. Together with the two lines above it fixes the limit of the rule: not each
    // pair of angle brackets makes an object.
    QVERIFY(!of("auto *l = qobject_cast<Orphan *>(w);").constructed.contains(QStringLiteral("Orphan")));
    // SIGNAL() on the receiving side forwards, so it emits. The receiver is this, but the snippet
    // has no enclosing member function to give it a class, hence the star; in B::f() above the
    // same word was enough to name B.
    QVERIFY(of("connect(a, SIGNAL(other()), this, SIGNAL(unheard()));").emitted.contains(QStringLiteral("*::unheard")));
    // A form makes the widgets it places, as the code generated from it will construct them. The
    // snippet comes in under the name a.cpp like the others, so the markup itself has to be
    // recognised here, not the ending of the file.
    QVERIFY(of("<widget class=\"Orphan\"><class>Orphan</class>").constructed.contains(QStringLiteral("Orphan")));
    // A member held by value is made with the object that holds it, without new or a call.
    QVERIFY(of("    Orphan m_orphan;\n").constructed.contains(QStringLiteral("Orphan")));
    // std::make_unique hides the new inside the library, so the template argument has to count as
    // the construction.
    QVERIFY(of("auto o = std::make_unique<Orphan>(this);").constructed.contains(QStringLiteral("Orphan")));
    // The definition of a constructor repeats the class name before a bracket, much as a
    // construction does, yet it makes nothing. If it counted, a class would be kept alive by
    // having its constructor written down.
    QVERIFY(!of("Orphan::Orphan(QWidget *parent) {}").constructed.contains(QStringLiteral("Orphan")));
    // calls() has to tell a call from a definition by what stands around the name. Here a return
    // type comes before Panel::setShown and a body follows the brackets, so it is a definition. If
    // definitions counted, each setter with a body would look called.
    QVERIFY(!calls(QStringLiteral("void Panel::setShown(bool on)\n{\n}\n"), QStringLiteral("setShown")));
    // A declaration ends in a semicolon as a call does. The return type before the name, and the
    // parameter's type within the brackets, are what set it apart.
    QVERIFY(!calls(QStringLiteral("    void setShown(bool on);\n"), QStringLiteral("setShown")));
    // The qualified name alone is not enough to make a definition: with no return type before it
    // and a semicolon after it, this is a call, the form a derived class uses to reach its base.
    QVERIFY(calls(QStringLiteral("    Panel::setShown(on);\n"), QStringLiteral("setShown")));
    // An unqualified call inside a body counts, though no object is named before it.
    QVERIFY(calls(QStringLiteral("{ setShown(on); }"), QStringLiteral("setShown")));
    // The address of a member counts as a call, because whoever gets the pointer can run it later
    // and the text of that later call need not hold the name.
    QVERIFY(calls(QStringLiteral("std::bind(&Panel::setShown, p, true)"), QStringLiteral("setShown")));
}

// The ways a dead surface passed while the rule counted whatever any source did: planted in a
// small program that starts at main(), each is named, and the control beside it is not.
void tst_ProgramWiring::scannerReadsWhatTheProgramReaches()
{
    // The notes at the ends of these lines stand between the string literals, so they are C++
    // comments of this test and the scanner never sees them. The classes come in pairs, a surface
    // that must be reported and a near twin that must not: measured beside sampled, Gauge beside
    // Dial, Notice beside About. Someone who adds a case should keep to that, for a finding alone
    // doesn't show that the rule knows where to stop.
    const QString header = QStringLiteral(
        "class Sensor : public QObject {\n"
        "    Q_OBJECT\n"
        "signals:\n"
        "    void measured(int v);\n" // heard only in a test
        "    void sampled(int v);\n"  // heard by the program
        "};\n"
        "class Meter : public QObject {\n"
        "    Q_OBJECT\n"
        "signals:\n"
        "    void overflowed();\n" // connected to a slot, never emitted
        "};\n"
        "class Gauge : public QWidget {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void setLevel(int v);\n" // only tests call it, the program calls Dial's
        "};\n"
        "class Dial : public QWidget {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void setLevel(int v);\n"
        "};\n"
        "class Kid : public QWidget {\n" // made only inside a class that nothing makes
        "    Q_OBJECT\n"
        "};\n"
        "class Ticker : public QObject {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void start() { emit tick(); }\n"
        "signals:\n"
        "    void tick();\n" // connected only inside that class
        "};\n"
        "class Orphanage : public QWidget {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    explicit Orphanage(Ticker *t) : m_kid(new Kid) { connect(t, &Ticker::tick, this, &Orphanage::onTick); }\n"
        "    void onTick();\n"
        "private:\n"
        "    Kid *m_kid;\n"
        "};\n"
        "class Prefs : public QDialog {\n" // a plain window never shown
        "    Q_OBJECT\n"
        "};\n"
        "class Splash : public QDialog {\n" // never shown: its showEvent shows nothing
        "    Q_OBJECT\n"
        "protected:\n"
        "    void showEvent(QShowEvent *e) override;\n"
        "};\n"
        "class Notice : public QDialog {\n" // never shown: its showError shows nothing
        "    Q_OBJECT\n"
        "public:\n"
        "    void showError(const QString &text);\n"
        "};\n"
        "class About : public QDialog {\n" // shown through a member of its own that shows it
        "    Q_OBJECT\n"
        "public:\n"
        "    void present() { adjustSize(); show(); }\n"
        "};\n"
        "class Unbuilt : public QWidget {\n" // no source constructs it
        "    Q_OBJECT\n"
        "};\n"
        "class Window : public QMainWindow {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    Window();\n"
        "    void onOverflow();\n"
        "    void onSampled(int v);\n"
        "private:\n"
        "    Sensor *m_sensor = nullptr;\n"
        "    Meter *m_meter = nullptr;\n"
        "    Dial *m_dial = nullptr;\n"
        "    Ticker *m_ticker = nullptr;\n"
        "};\n");
    // main() makes a Window and its constructor reaches the rest. Connecting Meter::overflowed
    // makes onOverflow() count as run although nothing emits overflowed; so the emission of
    // sampled in it counts, and only overflowed itself is reported. In the same way onSampled()
    // runs and emits measured, which no program code hears. Ticker::tick is emitted through
    // start(), but its one connect stands in the constructor of Orphanage, which nothing makes, so
    // it has no listener that counts.
    const QString source = QStringLiteral(
        "QString previewText(int n) { return QString::number(n); }\n" // only tests call it
        "static int twice(int n) { return 2 * n; }\n"                 // the program takes its address
        "void Splash::showEvent(QShowEvent *e) { QDialog::showEvent(e); }\n"
        "void Notice::showError(const QString &text) { setWindowTitle(text); }\n"
        "void Orphanage::onTick() {}\n"
        "Window::Window()\n"
        "{\n"
        "    m_sensor = new Sensor(this);\n"
        "    m_meter = new Meter(this);\n"
        "    m_dial = new Dial(this);\n"
        "    m_ticker = new Ticker(this);\n"
        "    new Gauge(this);\n"
        "    connect(m_meter, &Meter::overflowed, this, &Window::onOverflow);\n"
        "    connect(m_sensor, &Sensor::sampled, this, &Window::onSampled);\n"
        "    m_dial->setLevel(3);\n"
        "    m_ticker->start();\n"
        "    new Prefs(this);\n"
        "    new Splash(this);\n"
        "    auto *notice = new Notice(this);\n"
        "    notice->showError(QStringLiteral(\"offline\"));\n"
        "    auto *about = new About(this);\n"
        "    about->present();\n"
        "    const std::function<int(int)> doubled = twice;\n"
        "}\n"
        "void Window::onOverflow() { emit m_sensor->sampled(1); }\n"
        "void Window::onSampled(int v) { emit m_sensor->measured(v); }\n"
        "int main(int argc, char **argv)\n"
        "{\n"
        "    QApplication app(argc, argv);\n"
        "    Window window;\n"
        "    window.show();\n"
        "    return app.exec();\n"
        "}\n");
    const Sources program{{QStringLiteral("desktop/meter/window.h"), header},
                          {QStringLiteral("desktop/meter/window.cpp"), source}};
    // The test source makes a Gauge, a Sensor, a Kid and an Unbuilt, calls Gauge::setLevel() and
    // previewText() and spies on measured. Of these uses only the call to setLevel() changes a
    // result, since the "setter" kind asks for a caller in a test. Kid, Unbuilt, previewText and
    // measured have to be reported in spite of it.
    const Sources tests{{QStringLiteral("tests/tst_window.cpp"),
                         QStringLiteral("void t() { Gauge g; g.setLevel(1); Sensor s; QSignalSpy spy(&s, &Sensor::measured);\n"
                                        "           Kid k; Unbuilt u; previewText(2); }\n")}};
    // Both files are checked and both belong to the one program, so nothing here is left out of
    // the report by the arguments; what stays silent does so by the scanner's rules alone.
    const QList<Finding> found = scan(program, tests, {program.keyBegin(), program.keyEnd()},
                                      {{QStringLiteral("meter"), false, program.keys()}});
    QStringList names;
    // The place is left off, so lines may be added to the two texts above without touching the
    // expected list.
    for (const Finding &f : found)
        names << f.kind + QLatin1Char(' ') + f.name;
    names.sort();
    // Three dialogs are hidden for three reasons. Prefs is made and left alone. Splash has a
    // showEvent() that passes to QDialog::showEvent(), which answers a show and doesn't cause one.
    // Notice has showError() called, whose name begins with show but whose body sets a title.
    // About is absent from the list because present(), which the window calls, ends in show().
    // Likewise twice() is absent since its address goes into a std::function, while previewText()
    // has only the test as its caller.
    QCOMPARE(names, (QStringList{
                         QStringLiteral("class Kid"),
                         QStringLiteral("class Orphanage"),
                         QStringLiteral("class Unbuilt"),
                         QStringLiteral("function previewText"),
                         QStringLiteral("hidden Notice"),
                         QStringLiteral("hidden Prefs"),
                         QStringLiteral("hidden Splash"),
                         QStringLiteral("setter Gauge::setLevel"),
                         QStringLiteral("signal Sensor::measured"),
                         QStringLiteral("signal Ticker::tick"),
                         QStringLiteral("unemitted Meter::overflowed"),
                     }));
}

// The ways a dead surface passed while the rule counted as run what only a function's text holds:
// a lambda's body with its function, an override with its class, a class with any static of it, a
// QML registration, a plug-in nothing loads, an emission of another class's signal of the same
// name, a name in a log line. Planted in a small program, each is named; the control beside each
// (a lambda a timer runs or a member keeps and the program calls, an interface the program calls
// through, a registered type a loaded page places, a plug-in the program loads) is not.
void tst_ProgramWiring::scannerRunsOnlyWhatIsCalled()
{
    // Most of these classes exist to be reached, or missed, by one route only. Listener with
    // Recorder and Clock with Ticker have the same shape, an interface and an override that calls
    // a setter of Gauge; the one difference is that the window calls tick() through Clock and
    // nobody calls onReading(). So the report on setLevel, and the silence on setScale, can come
    // from nothing but the call through the base.
    const QString header = QStringLiteral(
        "class Probe : public QObject {\n"
        "    Q_OBJECT\n"
        "public slots:\n"
        "    void calibrate();\n" // invoked by name
        "    void recalibrate();\n" // nothing runs it
        "signals:\n"
        "    void sensed(int v);\n" // connected only in a lambda nothing runs
        "    void heard(int v);\n"  // connected in a lambda a timer runs
        "};\n"
        "class Job : public QObject {\n"
        "    Q_OBJECT\n"
        "signals:\n"
        "    void finished();\n" // connected, never emitted: Task emits its own
        "};\n"
        "class Task : public QObject {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void run() { emit finished(); }\n"
        "signals:\n"
        "    void finished();\n"
        "};\n"
        "class Help : public QDialog {\n" // shown only in a lambda nothing runs
        "    Q_OBJECT\n"
        "};\n"
        "class About : public QDialog {\n" // shown by a lambda a member keeps
        "    Q_OBJECT\n"
        "};\n"
        "class Gauge : public QWidget {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void setLevel(int v);\n" // called only by an override nothing calls through
        "    void setRange(int v);\n" // only tests call it; a log line names it
        "    void setScale(int v);\n" // called by an override the program calls through its interface
        "};\n"
        "class Listener {\n"
        "public:\n"
        "    virtual ~Listener() = default;\n"
        "    virtual void onReading() = 0;\n"
        "};\n"
        "class Recorder : public QObject, public Listener {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    explicit Recorder(Gauge *g) : m_gauge(g) {}\n"
        "    void onReading() override { m_gauge->setLevel(1); }\n"
        "private:\n"
        "    Gauge *m_gauge;\n"
        "};\n"
        "class Clock {\n"
        "public:\n"
        "    virtual ~Clock() = default;\n"
        "    virtual void tick() = 0;\n"
        "};\n"
        "class Ticker : public QObject, public Clock {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    explicit Ticker(Gauge *g) : m_gauge(g) {}\n"
        "    void tick() override { m_gauge->setScale(2); }\n"
        "private:\n"
        "    Gauge *m_gauge;\n"
        "};\n"
        "class Store : public QObject {\n" // made only by a factory nothing calls
        "    Q_OBJECT\n"
        "public:\n"
        "    static Store *create() { return new Store; }\n"
        "    static QString folder();\n"
        "};\n"
        "class Dial : public QQuickItem {\n" // registered with QML, placed by no page
        "    Q_OBJECT\n"
        "};\n"
        "class Plot : public QQuickItem {\n" // placed by the page the program loads
        "    Q_OBJECT\n"
        "public:\n"
        "    void draw();\n"  // the page calls it as it loads
        "    void clear();\n" // only a page function nothing calls calls it
        "};\n"
        "class Window : public QMainWindow {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    Window();\n"
        "    void onSensed(int v);\n"
        "    void onFinished();\n"
        "private:\n"
        "    std::function<void()> m_showAbout;\n"
        "    Probe *m_probe = nullptr;\n"
        "    Job *m_job = nullptr;\n"
        "    Task *m_task = nullptr;\n"
        "};\n");
    // Window's constructor holds four lambdas with four fates. wireLater and helpLater are stored
    // in locals that nothing calls, so the connect of sensed and the show() of Help don't count.
    // The singleShot lambda runs, connects heard and so makes onSensed() run. The one kept in
    // m_showAbout runs because onSensed() calls that member, and this is how About is shown.
    // Breaking one link of that chain, such as the connect of heard, would change several expected
    // lines at once.
    const QString source = QStringLiteral(
        "template <typename T> void poke(T *t) { t->finished(); }\n" // a getter's name, no emission
        "void Probe::calibrate() {}\n"
        "void Probe::recalibrate() {}\n"
        "void Gauge::setLevel(int v) { m_level = v; }\n"
        "void Gauge::setRange(int v) { m_range = v; }\n"
        "void Gauge::setScale(int v) { m_scale = v; }\n"
        "QString Store::folder() { return QString(); }\n"
        "void Plot::draw() { update(); }\n"
        "void Plot::clear() { update(); }\n"
        "Window::Window()\n"
        "{\n"
        "    m_probe = new Probe(this);\n"
        "    m_job = new Job(this);\n"
        "    m_task = new Task(this);\n"
        "    auto *gauge = new Gauge(this);\n"
        "    auto *help = new Help(this);\n"
        "    auto *about = new About(this);\n"
        "    new Recorder(gauge);\n"
        "    Clock *clock = new Ticker(gauge);\n"
        "    clock->tick();\n"
        "    qmlRegisterType<Dial>(\"Meter\", 1, 0, \"Dial\");\n"
        "    qmlRegisterType<Plot>(\"Meter\", 1, 0, \"Plot\");\n"
        "    auto *quick = new QQuickWidget(this);\n"
        "    quick->setSource(QUrl(QStringLiteral(\"qrc:/qml/Board.qml\")));\n"
        "    const QString where = Store::folder();\n"
        "    QPluginLoader loader(QStringLiteral(\"libecho.so\"));\n"
        "    loader.instance();\n"
        "    auto wireLater = [this] { connect(m_probe, &Probe::sensed, this, &Window::onSensed); };\n"
        "    auto helpLater = [help] { help->show(); };\n"
        "    QTimer::singleShot(0, this, [this] { connect(m_probe, &Probe::heard, this, &Window::onSensed); });\n"
        "    m_showAbout = [about] { about->show(); };\n"
        "    connect(m_job, &Job::finished, this, &Window::onFinished);\n"
        "    connect(m_task, &Task::finished, this, &Window::onFinished);\n"
        "    m_task->run();\n"
        "    poke(m_job);\n"
        "    QMetaObject::invokeMethod(m_probe, \"calibrate\");\n"
        "    qCDebug(lc) << \"setRange(\" << where << \")\";\n"
        "}\n"
        "void Window::onSensed(int v) { emit m_probe->sensed(v); emit m_probe->heard(v); m_showAbout(); }\n"
        "void Window::onFinished() { qCDebug(lc) << \"setRange(int)\"; }\n"
        "int main(int argc, char **argv)\n"
        "{\n"
        "    QApplication app(argc, argv);\n"
        "    Window window;\n"
        "    window.show();\n"
        "    return app.exec();\n"
        "}\n");
    // A QML file is followed by the same measure as C++. Placing Plot constructs it, and
    // Component.onCompleted runs when the page has loaded, so draw() is called. reset() is a
    // function of the page that nothing calls, so the clear() in it doesn't count. Dial isn't
    // placed, and its qmlRegisterType line alone doesn't make one. The page itself counts since
    // the window hands its qrc address to setSource().
    const QString page = QStringLiteral(
        "import QtQuick 2.15\n"
        "import Meter 1.0\n"
        "Item {\n"
        "    Plot { id: plot }\n"
        "    Component.onCompleted: plot.draw()\n"
        "    function reset() { plot.clear() }\n"
        "}\n");
    // Builds a plug-in source from a name, so that the loaded and the unloaded one are alike to
    // the letter apart from it. A difference in the findings can then only come from what the
    // window does with them.
    const auto plugin = [](const QString &name) {
        // One arg() call replaces each place that holds %1, so "Sonar" gives SonarPanel,
        // SonarPlugin and the id in the metadata together. Q_PLUGIN_METADATA marks the entry
        // class, and its constructor makes the panel: once the plug-in counts as loaded both
        // classes are reached, and otherwise neither is.
        return QStringLiteral("class %1Panel : public QWidget {\n"
                              "    Q_OBJECT\n"
                              "};\n"
                              "class %1Plugin : public QObject {\n"
                              "    Q_OBJECT\n"
                              "    Q_PLUGIN_METADATA(IID \"org.tavelo.%1\")\n"
                              "public:\n"
                              "    %1Plugin() : m_panel(new %1Panel) {}\n"
                              "private:\n"
                              "    %1Panel *m_panel;\n"
                              "};\n").arg(name);
    };
    // The window opens libecho.so and calls instance() on the loader; nothing names a library for
    // sonar. The plug-in sources hold no main(), so that file name in window.cpp is their only way
    // in.
    const Sources program{{QStringLiteral("desktop/meter/window.h"), header},
                          {QStringLiteral("desktop/meter/window.cpp"), source},
                          {QStringLiteral("desktop/meter/qml/Board.qml"), page},
                          {QStringLiteral("ble-plugin/sonar.h"), plugin(QStringLiteral("Sonar"))},
                          {QStringLiteral("ble-plugin/echo.h"), plugin(QStringLiteral("Echo"))}};
    // The test calls the three setters of Gauge alike, which makes each of them a candidate for a
    // "setter" finding. Which of them are reported then depends only on the program: setScale is
    // spared, setLevel and setRange are not.
    const Sources tests{{QStringLiteral("tests/tst_window.cpp"),
                         QStringLiteral("void t() { Gauge g; g.setLevel(1); g.setRange(2); g.setScale(3); }\n")}};
    // Starts with each file of the tree and then takes the page out, as the slot on the real
    // sources does with its QML files. The page stays in program, so what it places and calls
    // still counts; the set only decides whose own declarations may be reported.
    QSet<QString> checked{program.keyBegin(), program.keyEnd()};
    checked.remove(QStringLiteral("desktop/meter/qml/Board.qml"));
    // Three builds, each with its own files. The one flagged false starts at main() and the two
    // flagged true are plug-ins. The page has to be listed among the files of meter, since that is
    // the build whose code loads it.
    const QList<Finding> found = scan(program, tests, checked,
                                      {{QStringLiteral("meter"), false,
                                        {QStringLiteral("desktop/meter/window.h"), QStringLiteral("desktop/meter/window.cpp"),
                                         QStringLiteral("desktop/meter/qml/Board.qml")}},
                                       {QStringLiteral("sonar"), true, {QStringLiteral("ble-plugin/sonar.h")}},
                                       {QStringLiteral("echo"), true, {QStringLiteral("ble-plugin/echo.h")}}});
    QStringList names;
    for (const Finding &f : found)
        names << f.kind + QLatin1Char(' ') + f.name;
    names.sort();
    // Gauge::setLevel and Gauge::setRange each stand here twice, as "setter" because a test calls
    // them and as "member" because nothing runs their bodies. setRange is named in two log lines
    // of code that does run, which must not save it. Store is a finding though the window calls
    // its static folder(): the class has a create() that would construct one, and nothing calls
    // that. Job::finished is connected, and the t->finished() in poke() is no emission of it.
    const QStringList expected{
                         QStringLiteral("class Dial"),
                         QStringLiteral("class SonarPanel"),
                         QStringLiteral("class SonarPlugin"),
                         QStringLiteral("class Store"),
                         QStringLiteral("hidden Help"),
                         QStringLiteral("member Gauge::setLevel"),
                         QStringLiteral("member Gauge::setRange"),
                         QStringLiteral("member Plot::clear"),
                         QStringLiteral("member Probe::recalibrate"),
                         QStringLiteral("member Recorder::onReading"),
                         QStringLiteral("setter Gauge::setLevel"),
                         QStringLiteral("setter Gauge::setRange"),
                         QStringLiteral("signal Probe::sensed"),
                         QStringLiteral("unemitted Job::finished"),
                     };
    // What differs, named, so that a failure says which surface passed or which control failed.
    QStringList missing, extra;
    // Looks for what the scanner overlooked: a dead surface of the list that it let pass.
    for (const QString &name : expected)
        if (!names.contains(name))
            missing << name;
    // Looks the other way: a control reported by mistake, such as Probe::heard or EchoPlugin.
    // as_const keeps the loop from detaching the shared list, as a loop over a non-const Qt
    // container may copy it.
    for (const QString &name : std::as_const(names))
        if (!expected.contains(name))
            extra << name;
    // Both lists go into one message, so a change to the scanner that trades one error for another
    // shows both sides in a single run. Only membership is compared, so neither the order nor a
    // repeated finding matters here.
    QVERIFY2(missing.isEmpty() && extra.isEmpty(),
             qPrintable(QStringLiteral("not named: %1; named: %2").arg(missing.join(QStringLiteral(", ")), extra.join(QStringLiteral(", ")))));
}

// A member whose name is written in capitals is a member all the same: the chain from a dialog
// through an inherited static to a string of a class of statics reaches the file's helper.
void tst_ProgramWiring::scannerReadsMembersNamedInCapitals()
{
    // The unqualified call in rebuild() can only be resolved by climbing from Picker over
    // Selection to Catalogue, and Picker's first base, QDialog, isn't part of the tree. Strings,
    // Catalogue and Selection are no QObject classes, so that none of them is constructed gives no
    // finding.
    const QString header = QStringLiteral(
        "class Strings {\n"
        "public:\n"
        "    static QString HOTKEY_CTRL_L();\n"
        "};\n"
        "class Catalogue {\n"
        "public:\n"
        "    static QStringList modifierTokens();\n"
        "};\n"
        "class Selection : public Catalogue {\n"
        "};\n"
        "class Picker : public QDialog, public Selection {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void rebuild();\n"
        "};\n");
    // The two helpers are twins in an unnamed namespace, as file-local functions of real sources
    // are. HOTKEY_CTRL_L() calls leftSide() and nothing calls rightSide(), so the pair shows both
    // answers in one run. A scanner that took the capitals for a macro would skip the body of
    // HOTKEY_CTRL_L() and report leftSide as well.
    const QString strings = QStringLiteral(
        "namespace {\n"
        "QString leftSide(const QString &symbol) { return QStringLiteral(\"L-\") + symbol; }\n"
        "QString rightSide(const QString &symbol) { return QStringLiteral(\"R-\") + symbol; }\n"
        "}\n"
        "QString Strings::HOTKEY_CTRL_L() { return leftSide(QStringLiteral(\"Ctrl\")); }\n");
    // The chain runs from main() to Picker::rebuild(), to the inherited modifierTokens(), to
    // Strings::HOTKEY_CTRL_L() and from there to leftSide() in the other file. picker.exec() is
    // there so that the dialog counts as shown; without it Picker would be reported as hidden and
    // spoil the single expected result.
    const QString source = QStringLiteral(
        "QStringList Catalogue::modifierTokens() { return {Strings::HOTKEY_CTRL_L()}; }\n"
        "void Picker::rebuild() { for (const QString &token : modifierTokens()) add(token); }\n"
        "int main(int argc, char **argv)\n"
        "{\n"
        "    QApplication app(argc, argv);\n"
        "    Picker picker;\n"
        "    picker.rebuild();\n"
        "    return picker.exec();\n"
        "}\n");
    // The header and the two sources are separate entries because the chain has to cross files:
    // the call stands in picker.cpp and the body it needs in keystrings.cpp.
    const Sources program{{QStringLiteral("desktop/keys/keys.h"), header},
                          {QStringLiteral("desktop/keys/keystrings.cpp"), strings},
                          {QStringLiteral("desktop/keys/picker.cpp"), source}};
    // No test sources are given, so no "setter" finding can arise here: that kind needs a test
    // that calls the setter.
    const QList<Finding> found = scan(program, {}, {program.keyBegin(), program.keyEnd()},
                                      {{QStringLiteral("keys"), false, program.keys()}});
    QStringList names;
    for (const Finding &f : found)
        names << f.kind + QLatin1Char(' ') + f.name;
    // The one expected finding guards against a scan that reports nothing at all: an empty answer
    // would fail as surely as leftSide would. With a single name there is no order to settle, so
    // the list isn't sorted.
    QCOMPARE(names.join(QStringLiteral(", ")), QStringLiteral("function rightSide"));
}

// Two files each with a function of their own of one name: a call in each file is typed by its
// file's function, whichever file the reading meets first, so that each file's call reaches only
// the class its own function gives.
void tst_ProgramWiring::scannerTypesCallsByTheirFile()
{
    // Maker and Other have the same two method names on purpose. A call to build() or polish()
    // says nothing by its name, and only the return type of factory() can tell which class it
    // reaches.
    const QString header = QStringLiteral(
        "class Maker : public QObject {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void build();\n"
        "    void polish();\n"
        "};\n"
        "class Other : public QObject {\n"
        "    Q_OBJECT\n"
        "public:\n"
        "    void build();\n"
        "    void polish();\n"
        "};\n");
    // The static local counts as making a Maker, so its members are open to the "member" check.
    // main() runs build() and leaves polish() without a caller.
    const QString maker = QStringLiteral(
        "static Maker *factory() { static Maker maker; return &maker; }\n"
        "void Maker::build() {}\n"
        "void Maker::polish() {}\n"
        "int main() { factory()->build(); }\n");
    // The same function name with another return type, which C++ allows since static keeps each
    // factory() within its file. This one calls polish() and leaves build() alone, the reverse of
    // maker.cpp. The call stands in polishOther(), one step away from main(), so it has to be
    // typed within a function that is itself only reached.
    const QString other = QStringLiteral(
        "static Other *factory() { static Other other; return &other; }\n"
        "void Other::build() {}\n"
        "void Other::polish() {}\n"
        "void polishOther() { factory()->polish(); }\n"
        "int main() { polishOther(); }\n");
    // The three texts are given to the scanner as one collection, so both functions named factory
    // meet in one table of names; keeping them apart by file is what this slot asks for.
    const Sources program{{QStringLiteral("desktop/make/make.h"), header},
                          {QStringLiteral("desktop/make/maker.cpp"), maker},
                          {QStringLiteral("desktop/make/other.cpp"), other}};
    // Two programs, each with a main() of its own, and make.h in both. The findings are those of
    // the programs together: Maker::build runs only in the first program, and that is enough to
    // keep it out of the report.
    const QList<Finding> found = scan(program, {}, {program.keyBegin(), program.keyEnd()},
                                      {{QStringLiteral("maker"), false, {QStringLiteral("desktop/make/make.h"), QStringLiteral("desktop/make/maker.cpp")}},
                                       {QStringLiteral("other"), false, {QStringLiteral("desktop/make/make.h"), QStringLiteral("desktop/make/other.cpp")}}});
    QStringList names;
    for (const Finding &f : found)
        names << f.kind + QLatin1Char(' ') + f.name;
    names.sort();
    // One member of each class is left over. If the first factory() were taken for both files,
    // build() and polish() would both land on Maker, and the answer would be Other::build and
    // Other::polish; if the second were taken, it would be the two members of Maker. Each kind of
    // mix-up so gives a list that differs from the expected one.
    QCOMPARE(names.join(QStringLiteral(", ")), QStringLiteral("member Maker::polish, member Other::build"));
}

// Works in three stages. First it makes sure that the build's list is whole, and stops if not,
// since a gap in the list would show up as false findings. Then it scans the sources and looks
// each finding up among the named ones. Last it looks the other way for named ones that were not
// found. Both failures are gathered before the test fails, so one run shows all that has to change
// in the tables.
void tst_ProgramWiring::everySurfaceIsUsedByTheProgram()
{
    // Unlike the slots above, this one depends on the list the build writes and on the source
    // files themselves, so it says nothing about a target that the build did not list.
    const ProgramSources read = readProgramSources();
    // A listed file that could not be read takes its calls, connects and emissions out of the
    // scan, and whatever only it used would be reported as dead. The macro leaves the function
    // when it fails, so such a run ends here with the true cause.
    QVERIFY2(read.unreadable.isEmpty(), qPrintable(QStringLiteral("the build lists sources that are not there:\n")
                                                   + read.unreadable.join(QLatin1Char('\n'))));
    // Guards against a list that was read but holds little or nothing. With no programs the scan
    // would find nothing and each row of the tables would be called stale, a long log that points
    // the wrong way.
    QVERIFY(read.programs.contains(QStringLiteral("TaveloDeck")));
    // Checks the form of the keys as well as the content: paths relative to the source tree, with
    // forward slashes. The filter for checked below and the places printed with the findings rest
    // on that form.
    QVERIFY(read.code.contains(QStringLiteral("desktop/tavelodeck/tavelodeck.h")));
    // An included header that no target lists is invisible to the scan: its signals and classes
    // would never be checked, and what it calls would not count as used.
    const QStringList unlisted = unlistedIncludes(read.code, read.folders);
    // Each header goes to the log on a line of its own before the check, since a long failure
    // message may be cut short.
    for (const QString &line : unlisted)
        qWarning().noquote() << "not listed by the build:" << line;
    // Stops here as well, because findings worked out from an incomplete list would be wrong in
    // both directions, and rows added to the tables on their strength would have to be taken out
    // again.
    QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("headers the programs include that no target lists (add "
                                                           "each to the SOURCES of the library that includes it):\n")
                                            + unlisted.join(QLatin1Char('\n'))));
    // A reference into read, which is const and lives to the end of the function, so the texts of
    // the sources are not held twice.
    const Sources &program = read.code;
    // The files whose own declarations may be reported. Those left out stay in program and go on
    // counting as users: a class placed only in a .ui file or a QML page is still made.
    QSet<QString> checked;
    // The test for the prefix looks at the last part of the path alone. For a key such as
    // "build/ui_page.h", section() with -1 gives "ui_page.h" and the file is skipped, while a
    // folder whose name begins with ui_ does not exclude the files in it.
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        // A form's generated class (ui_*.h) is the form's, read through its <class>; a QML file is
        // read for what it places and calls.
        if (!it.key().endsWith(QLatin1String(".ui")) && !it.key().endsWith(QLatin1String(".qml"))
            && !it.key().section(QLatin1Char('/'), -1).startsWith(QLatin1String("ui_")))
            checked.insert(it.key());
    // The sources under tests/ are kept apart from the program's, as in the small trees: they can
    // turn an uncalled setter into a "setter" finding, but they never count as a use by the
    // program.
    const Sources tests = readTests();
    // The same function that the slots above prove on small trees, here with the build's own list
    // of programs as the fourth argument. A surprising finding is best copied into one of those
    // trees first, where a few lines show whether the scanner or the program is at fault.
    const QList<Finding> findings = scan(program, tests, checked, read.built);

    // From "kind name" to the reason, filled from both tables. A hash holds one value to a key, so
    // a row written twice replaces the earlier one without a word, and as kUnrunMembers is read
    // second its reason wins over one in kKnown.
    QHash<QString, QString> known;
    // The key is put together here exactly as it is for each finding below, with one space between
    // the kind and the name. The two places have to change together, or no row would match.
    for (const Known &k : kKnown)
        known.insert(QLatin1String(k.kind) + QLatin1Char(' ') + QLatin1String(k.name), QLatin1String(k.reason));
    // "Class::a b c" names the members a, b and c of the class.
    for (const Known &k : kUnrunMembers) {
        // For a name such as "Gauge::setLevel setRange" the loop below makes two keys: the kind
        // with Gauge::setLevel and the kind with Gauge::setRange, both with the reason of the row.
        // Each key is then judged alone, so when setRange comes into use only that word has to
        // leave the row.
        const QString name = QLatin1String(k.name);
        // Takes what stands before the first "::", so the class is written once and its members
        // follow by their bare names. For the example above this is "Gauge".
        const QString cls = name.section(QStringLiteral("::"), 0, 0);
        // Takes the rest after the first "::" and cuts it at the spaces. SkipEmptyParts lets a row
        // hold two spaces in a run without making a key with an empty member name. A row without
        // "::" has no such rest, so it adds no key at all.
        for (const QString &member : name.section(QStringLiteral("::"), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            known.insert(QStringLiteral("%1 %2::%3").arg(QLatin1String(k.kind), cls, member), QLatin1String(k.reason));
    }
    // What a kind asks of the program, for the line that names a finding.
    const QHash<QString, QString> mend{
        {QStringLiteral("signal"), QStringLiteral("connect it where the program makes the class, or remove it")},
        {QStringLiteral("unemitted"), QStringLiteral("emit it where the program should, or remove it and its connections")},
        {QStringLiteral("setter"), QStringLiteral("call it from the program's start-up, or remove it")},
        {QStringLiteral("class"), QStringLiteral("make it where the program runs, or remove it")},
        {QStringLiteral("hidden"), QStringLiteral("show it where the user asks for it, or stop making it")},
        {QStringLiteral("empty"), QStringLiteral("give it a body, or remove it")},
        {QStringLiteral("function"), QStringLiteral("call it where the program should, or remove it")},
        {QStringLiteral("member"), QStringLiteral("call it where the program should, or remove it")},
    };
    // The hotkey selector reaches the side marks through an inherited static and the key names.
    for (const Finding &f : findings)
        QVERIFY2(f.name != QLatin1String("leftSide") && f.name != QLatin1String("rightSide"), qPrintable(f.kind + QLatin1Char(' ') + f.name));
    // Lines for findings without a row. They are only gathered here, because stopping at the first
    // would mean one run of the test for each finding.
    QStringList unnamed;
    // The keys the scan gave, kept for the second comparison. A set is enough, as several findings
    // may share one key.
    QSet<QString> found;
    for (const Finding &f : findings) {
        // Two findings with the same kind and name, such as free functions called label in two
        // files, get one key and are covered by one row. Findings of different kinds on one member
        // are not: a setter that only a test calls and whose body never runs may come as "setter"
        // and as "member", and then needs a row for each.
        const QString key = f.kind + QLatin1Char(' ') + f.name;
        // Done before the lookup, for named and unnamed findings alike. If only the unnamed ones
        // were entered, each row that does its work would be called stale further down.
        found.insert(key);
        // The three values go in with a single arg() call, which replaces the marks in one pass,
        // so a percent sign in a name or a path can't be taken for another mark.
        const QString line = QStringLiteral("%1 %2 (%3)").arg(f.kind, f.name, f.where);
        // A named finding is only logged with its reason and does not fail the test. An unnamed
        // one gets the advice for its kind and a ready row for kKnown; for Panel::unheard that row
        // would begin {"signal", "Panel::unheard", and only the reason is left to write. For a
        // kind that mend doesn't hold, value() returns an empty string, so a new kind needs its
        // line there too.
        if (known.contains(key))
            qInfo().noquote() << line << "--" << known.value(key);
        else
            unnamed << QStringLiteral("%1: %2; or add to kKnown: {\"%3\", \"%4\", \"<what the user has instead, and why>\"},")
                           .arg(line, mend.value(f.kind), f.kind, f.name);
    }
    // Rows that name nothing any more. They are failures and not mere notices, because a row left
    // behind would hide the same surface if it fell out of use again later.
    QStringList stale;
    // Goes over the keys and not the rows, so a member of a kUnrunMembers row is reported by
    // itself even when its neighbours in the row still stand. One change can make several keys
    // stale: once a form places CircleWidget, its "class" row has to go, and its "setter" row as
    // well if the program then calls setColor().
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        if (!found.contains(it.key()))
            stale << QStringLiteral("%1: remove it from kKnown (or kUnrunMembers)").arg(it.key());
    // Sorted by kind and then by name, as each line begins with these, so the logs of two runs can
    // be compared.
    unnamed.sort();
    // The keys came out of a hash, whose order is not fixed and may differ from one run to the
    // next, so here the sort is what makes the output steady.
    stale.sort();
    // One flat list for both groups, a heading line followed by its entries. It stays empty when
    // the tables and the scan agree, and that is the condition of the final check.
    QStringList failures;
    // Adding a list to a QStringList appends its entries one by one, so each finding becomes a
    // line of its own under the heading. The heading carries the count, since the log may hold
    // many other lines between this one and the end.
    if (!unnamed.isEmpty())
        failures << QStringLiteral("%1 that the programs do not reach (used by tests only, or never shown, never "
                                   "emitted, or empty), not named in kKnown of tests/layering/tst_programwiring.cpp:")
                        .arg(unnamed.size())
                 << unnamed;
    // Written even when there are unnamed findings too. A renamed class or member shows up in both
    // groups, once under its new name and once under its old one, and seeing the two together
    // tells a rename from a surface that really fell out of use.
    if (!stale.isEmpty())
        failures << QStringLiteral("%1 named in kKnown that the scan no longer finds:").arg(stale.size()) << stale;
    // Qt Test cuts a long message short: each line goes to the log whole, the failure counts them.
    for (const QString &line : std::as_const(failures))
        qWarning().noquote() << line;
    // The numbers come from unnamed and stale and not from failures, which also holds the heading
    // lines. The check stands after the loop that logs, as a failing QVERIFY2 leaves the function
    // at once and the entries would otherwise never be printed.
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 not named and %2 stale in kKnown: the lines above say "
                                                           "what to add or remove").arg(unnamed.size()).arg(stale.size())));
}

// Starts the tests with a QCoreApplication, so no display is needed. That is enough because the
// widgets and dialogs of the small trees exist only as text that is scanned, and none is ever
// made. The generated moc file has to be included after the class, since the class with Q_OBJECT
// is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_ProgramWiring)
#include "tst_programwiring.moc"
