#include "sourcetext.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Built means the running program uses it. A surface that only a test drives passes its test on a
// stand-in while the user's click does nothing, so this test reads the sources of the main window
// (desktop/tavelodeck/), the classes it owns and the components it includes (the folder of each
// header it includes counts whole), and finds:
// - signal: a signal of theirs the program emits (emit, Q_EMIT, or forwarded by connect) that no
//   program source connects (a member pointer or SIGNAL() as connect's signal, or its signature);
// - setter: a setter of theirs that tests call and no program source does (of the window's own
//   classes, one that no program source calls);
// - class: a widget or QObject class of theirs that tests construct and no program source does,
//   itself or through a class derived from it (a form's <class> counts as the program's);
// - empty: a port or presenter member whose body is empty (or only marks its arguments unused).
// Each finding is either mended or named in kKnown with its reason; "open:" marks one still to
// connect. Every finding is printed with its file and line, and an entry of kKnown that finds
// nothing fails too, so the table stays true.
class tst_ProgramWiring : public QObject
{
    Q_OBJECT
private slots:
    void scannerFindsEachKind();
    void everySurfaceIsUsedByTheProgram();
};

namespace {

const QStringList kProgramFolders = QStringLiteral(TAVELO_PRODUCT_FOLDERS).split(QLatin1Char(','));

struct Known {
    const char *kind;
    const char *name;
    const char *reason;
};

// Findings that stand, with why. An entry that no longer finds anything is named by the test, so
// that the table says only what is so.
const Known kKnown[] = {
    {"class", "CopyTextLabel", "a kit widget that no window places: kept for the forms that may take it"},
    {"class", "CustomMenu", "a kit menu that no editor places: the hotkey editors pick keys through their own selector"},
    {"class", "DeviceAPI", "the clock API's full client: the window uses only ProtocolClient's update request, the clock module its own protocol service"},
    {"class", "EditTextDialog", "a kit dialog that no window opens"},
    {"class", "QKeySequenceEditEx", "a kit widget that no window places: the hotkey editors' key field is a read-only field that opens the hotkey selector"},
    {"class", "QLineEditEx", "a kit widget that no window places: kept for the forms that may take it"},
    {"class", "SvgImage", "made by QML: the action ring registers it and its page places it"},
    {"class", "TourGuide", "no caller is fixed for the first-run overlay (which window, when, what answers its end)"},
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
    {"setter", "AccountDialog::setCallTimes", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "AccountDialog::setNoticeRunner", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ActionManager::setActionCapture", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ActionManager::setPluginChecks", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ActionTreeWidget::setDragRunner", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "AddDeviceEntries::setBluetoothStatusSource", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "AgentSessionQueue::setClock", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "AgentSync::setCliManagerProvider", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "AiAgentStateSyncDialog::setUrlOpener", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "AppContext::setSystemLanguageProvider", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "BaseEditor::setCustomIconDialogFactory", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ConfigIntegrityManager::setDefaultConfigPaths", "a seam for tests: the program keeps the bundle's default files"},
    {"setter", "Countly::setPostTimeout", "tests shorten the bound; the program keeps its default"},
    {"setter", "CustomArrowButton::setHoverColor", "a property the style sheet sets (qproperty-)"},
    {"setter", "CustomArrowButton::setNormalColor", "a property the style sheet sets (qproperty-)"},
    {"setter", "CustomArrowButton::setPressedColor", "a property the style sheet sets (qproperty-)"},
    {"setter", "CustomLineEdit::setImageScaler", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "DesktopToastManager::setMaxToasts", "the notices' own surface; the window keeps the defaults they start with (six at once)"},
    {"setter", "DesktopToastManager::setToastWidth", "the notices' own surface; the window keeps the width they start with"},
    {"setter", "DeviceAPI::setBusyTimer", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "DeviceAPI::setTomatoTimer", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "DeviceManager::setCurrentDeviceName2Setting", "an older name of setCurrentProfile, kept for its callers in tests"},
    {"setter", "DeviceManager::setHiddenActions", "the store keeps the list for each device, but nothing reads or sets it: the catalogue keeps its own hidden list (ActionTreeHideItems)"},
    {"setter", "DeviceManager::setInstanceConfigFolder", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "EditTextDialog::setTipText", "used once a window opens the dialog (see class EditTextDialog)"},
    {"setter", "IconLibraryWindow::setDeleteConfirmation", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "IconRightMenuItem::setActionIconSize", "the explore menu gives each row its icon size when it builds it; nothing resizes one later"},
    {"setter", "ItemBeanButtonEditor::setIconButton", "no setter: the getter of the \"Set icon\" button"},
    {"setter", "ItemBeanProfileManager::setKeyLogicSlotAction", "no panel assigns a slot by its position: a drop on a key logic's slot replaces that slot's action in place (replaceAction)"},
    {"setter", "JsEditor::setRuntime", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ListWidgetItemDelegateForProfile::setEditorData", "a delegate virtual the item view calls"},
    {"setter", "ListWidgetItemDelegateForProfile::setModelData", "a delegate virtual the item view calls"},
    {"setter", "LogUpload::setSslCertificate", "kept uncalled on purpose: requests keep the platform's own certificate checks"},
    {"setter", "MacLocationPermission::setAuthorizationSource", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PathActionEditor::setFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setConfirm", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setFailureSource", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setLauncher", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setNotice", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setQuit", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setRecordSource", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "PluginWidget::setRunFlag", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProductCard::setNoticeIdStore", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileCompenent::setDragRunner", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileDialogs::setModalRunner", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileDialogs::setOpenFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileDialogs::setSaveFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileManager::setProfileFolder", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileWidget::setRunningApplications", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileWidget::setTranslateExportOffered", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileWidget::setTranslateServiceUrl", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProfileWidget::setTranslateTimes", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "ProtocolClient::setRequestTimeout", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "QBorderWidget::setBorderStyle", "its users give the frame its radius, colours and width when they make it, and change one value at a time through the single setters"},
    {"setter", "ScreenSaverDlg::setFilePicker", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SmallWindowView::setFactory", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SoundPlayEditor::setFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "StartupMigration::setRestart", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SystemSmallWindowsEditor::setFileChooser", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SystemSmallWindowsEditor::setIconDialogFactory", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "SystemSmallWindowsEditor::setModeRecorder", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "TaveloDeck::setDeskClockSearch", "a seam for tests: the program connects the search field to the clock module itself"},
    {"setter", "TaveloDeck::setProcessStarter", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "TaveloDeck::setToolButtonForTikora", "the device view and the clock link show the clock's offline button by its online state themselves; nothing else asks"},
    {"setter", "TaveloDeck::setUrlOpener", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "UpdateChecks::setUpdateDialogSetup", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "WebSocketServer::setLimits", "tests shorten the bounds; the program keeps their defaults"},
    {"setter", "WebSocketServer::setOwnerLookup", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "WindowEditors::setEditorPorts", "a seam for tests: the window fills the ports in place (editorPorts()) and builds the panels itself"},
    {"setter", "WindowEditors::setPluginActionIndex", "the window fills the index in place through pluginActionIndex()"},
    {"setter", "updatedlg::setLauncher", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"setter", "updatedlg::setQuitHandler", "a seam for tests: the program keeps the real one the class makes for itself"},
    {"signal", "AccessoryLink::sigDialKeyEvent", "a hook for observers: the link hands each report to the presenter itself"},
    {"signal", "ActionRingGuideManager::sigCloseActionRingGuide", "a hook for observers of an automatic showing; nothing in the window waits for it"},
    {"signal", "AiAgentStateSyncDialog::syncDeclined", "a hook for observers: its callers run it modally and read its answer"},
    {"signal", "AiAgentStateSyncDialog::syncEnabled", "a hook for observers: its callers run it modally and read its answer"},
    {"signal", "DeviceAPI::appOrderLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::calendarConfigLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::configSaved", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::customAppListLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::deviceInfoUpdated", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::diyImagesLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::globalConfigLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::imagesUploaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::mqttConfigLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::socialConfigLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "DeviceAPI::toolsConfigLoaded", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "HoverWidget::sigHoverEnter", "a hook for observers: the widget shows its own hover state"},
    {"signal", "HoverWidget::sigHoverLeave", "a hook for observers: the widget shows its own hover state"},
    {"signal", "IconManager::fileIconReady", "a hook for observers: nothing asks for a file's icon (requestFileIcon), and the open and close editors would change nothing with one"},
    {"signal", "ProfileWidget::currentDeviceChanged", "a hook for observers: the window reads the shown device from the widget"},
    {"signal", "ProtocolClient::appOrderSaved", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "ProtocolClient::calendarConfigSaved", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "ProtocolClient::globalConfigSaved", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "ProtocolClient::mqttConfigSaved", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "ProtocolClient::socialConfigSaved", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "ProtocolClient::toolsConfigSaved", "a hook for observers of the clock API client, whose answers no window asks for"},
    {"signal", "QKeySequenceEditEx::singFocusIn", "heard once a form places the class (see class QKeySequenceEditEx)"},
    {"signal", "QKeySequenceEditEx::singFocusOut", "heard once a form places the class (see class QKeySequenceEditEx)"},
    {"signal", "QLineEditEx::singFocusOut", "heard once a form places the class (see class QLineEditEx)"},
    {"signal", "RoundWidget::borderRadiusChanged", "a property's change notice, a hook for observers (style sheets and animations)"},
    {"signal", "SettingDialog::sigAgentSyncDeclined", "a hook for observers: declining leaves the box unchecked, nothing else follows"},
    {"signal", "SvgImage::sourceChanged", "a property's change notice, heard by QML bindings"},
    {"signal", "TaveloDeck::applicationUpdateAvailable", "a hook for observers: the update checks open the update dialog themselves"},
    {"signal", "TourGuide::signalsSetSizeWindows", "no caller is fixed for the first-run overlay, nor what answers its end"},
    {"signal", "WindowPlugins::pluginInstalled", "a hook for observers: the plug-in lists refresh through the window's own call"},
};

struct Finding {
    QString kind;
    QString name;  // Class::member, or Class
    QString where; // file:line
};

using Sources = QHash<QString, QString>; // relative path -> code without comments

int lineAt(const QString &code, qsizetype at)
{
    return int(QStringView(code).left(at).count(QLatin1Char('\n'))) + 1;
}

// The text from open (just after a "(" or "{") to its matching closer, or -1.
qsizetype closing(const QString &code, qsizetype open, QChar opener, QChar closer)
{
    int depth = 1;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == opener)
            ++depth;
        else if (code.at(i) == closer && --depth == 0)
            return i;
    }
    return -1;
}

// The top-level arguments of a call whose "(" ends just before open.
QStringList arguments(const QString &code, qsizetype open)
{
    const qsizetype end = closing(code, open, QLatin1Char('('), QLatin1Char(')'));
    if (end < 0)
        return {};
    QStringList args;
    int depth = 0;
    qsizetype from = open;
    for (qsizetype i = open; i < end; ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            args << code.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    args << code.mid(from, end - from).trimmed();
    return args;
}

// A declared class with its bases and its body.
struct ClassDecl {
    QString name;
    QString file;
    int line = 0;
    QStringList bases;
    QString body;
};

QList<ClassDecl> classesIn(const QString &file, const QString &code)
{
    QList<ClassDecl> found;
    static const QRegularExpression head(QStringLiteral(
        "\\b(?:class|struct)\\s+(?:\\w+_EXPORT\\s+)?(\\w+)\\s*(?:final\\s*)?(?::([^;{]*))?\\{"));
    for (auto it = head.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype end = closing(code, m.capturedEnd(), QLatin1Char('{'), QLatin1Char('}'));
        if (end < 0)
            continue;
        ClassDecl decl;
        decl.name = m.captured(1);
        decl.file = file;
        decl.line = lineAt(code, m.capturedStart());
        for (QString base : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            base.remove(QRegularExpression(QStringLiteral("\\b(public|protected|private|virtual)\\b")));
            base = base.trimmed();
            if (const qsizetype lt = base.indexOf(QLatin1Char('<')); lt >= 0)
                base = base.left(lt).trimmed();
            base = base.section(QStringLiteral("::"), -1);
            if (!base.isEmpty())
                decl.bases << base;
        }
        decl.body = code.mid(m.capturedEnd(), end - m.capturedEnd());
        found << decl;
    }
    return found;
}

// The names declared in the body's sections whose label matches.
QStringList sectionMembers(const QString &body, const QRegularExpression &label, const QRegularExpression &member)
{
    static const QRegularExpression section(
        QStringLiteral("(?:^|[;{}\\s])((?:public|protected|private)(?:\\s+(?:slots|Q_SLOTS))?|signals|Q_SIGNALS)\\s*:(?!:)"));
    QList<QRegularExpressionMatch> sections;
    for (auto it = section.globalMatch(body); it.hasNext();)
        sections << it.next();
    QStringList names;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (!label.match(sections.at(i).captured(1)).hasMatch())
            continue;
        const qsizetype from = sections.at(i).capturedEnd(1) + 1;
        const qsizetype to = i + 1 < sections.size() ? sections.at(i + 1).capturedStart(1) : body.size();
        // Only this class's own declarations: nested bodies left out.
        QString text = body.mid(from, to - from);
        for (qsizetype open = text.indexOf(QLatin1Char('{')); open >= 0; open = text.indexOf(QLatin1Char('{'), open + 1)) {
            const qsizetype end = closing(text, open + 1, QLatin1Char('{'), QLatin1Char('}'));
            if (end < 0)
                break;
            text.replace(open + 1, end - open - 1, QString(end - open - 1, QLatin1Char(' ')));
        }
        for (auto it = member.globalMatch(text); it.hasNext();)
            names << it.next().captured(1);
    }
    return names;
}

// Whether code calls a member named name: obj.name(, obj->name(, a member pointer &X::name, an
// unqualified call inside a member, or a qualified call that is no definition.
bool calls(const QString &code, const QString &name)
{
    const QRegularExpression use(QStringLiteral("(\\.|->|&\\s*\\w+::|\\b\\w+::|[^\\w:.>~])%1\\s*\\(|&\\s*\\w+::%1\\b")
                                     .arg(QRegularExpression::escape(name)));
    static const QRegularExpression typeBefore(QStringLiteral("(?:^|[\\s;{}(])(\\w+)\\s*[*&]?\\s*$"));
    static const QRegularExpression definitionBefore(
        QStringLiteral("(?:^|\\n)\\s*(?:[\\w:<>,]+[\\s*&]+)+$"));
    for (auto it = use.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString lead = m.captured(1);
        if (lead == QLatin1String(".") || lead == QLatin1String("->") || lead.startsWith(QLatin1Char('&'))
            || m.captured().startsWith(QLatin1Char('&')))
            return true;
        if (lead.endsWith(QStringLiteral("::"))) {
            // "void Class::name(" defines it; "Base::name(" and "return Class::name(" call it.
            const QString upTo = code.mid(qMax<qsizetype>(0, m.capturedStart() - 200), qMin<qsizetype>(200, m.capturedStart()));
            const QRegularExpressionMatch d = definitionBefore.match(upTo);
            if (!d.hasMatch() || d.captured().trimmed().startsWith(QLatin1String("return")))
                return true;
            continue;
        }
        // An unqualified name: a declaration has a type before it, a call has none (or "return").
        const QString upTo = code.mid(qMax<qsizetype>(0, m.capturedStart() - 200), qMin<qsizetype>(200, m.capturedStart()) + 1);
        const QRegularExpressionMatch t = typeBefore.match(upTo);
        if (!t.hasMatch() || t.captured(1) == QLatin1String("return") || t.captured(1) == QLatin1String("emit")
            || t.captured(1) == QLatin1String("Q_EMIT") || t.captured(1) == QLatin1String("else")
            || t.captured(1) == QLatin1String("do"))
            return true;
    }
    return false;
}

// What a set of sources does, read once: the signals it connects and emits, the setters it calls,
// the classes it constructs.
struct Facts {
    QSet<QString> connected, emitted, called, constructed;
};

Facts factsOf(const Sources &sources)
{
    Facts facts;
    static const QRegularExpression call(QStringLiteral("\\bconnect\\s*\\("));
    static const QRegularExpression lastName(QStringLiteral("::\\s*(\\w+)\\b(?!.*::)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression macro(QStringLiteral("\\bSIGNAL\\s*\\(\\s*(\\w+)\\s*\\("));
    static const QRegularExpression signature(QStringLiteral("\"[12]?(\\w+)\\([\\w<>:,\\s*&]*\\)\""));
    static const QRegularExpression emission(
        QStringLiteral("\\b(?:emit|Q_EMIT)\\s+(?:[\\w\\[\\]()]+\\s*(?:\\.|->)\\s*)*(\\w+)\\s*\\("));
    static const QRegularExpression setter(QStringLiteral("\\bset[A-Z]\\w*\\b"));
    static const QRegularExpression made(QStringLiteral(
        "\\bnew\\s+(?:\\w+::)*(\\w+)|\\b(?:make_unique|make_shared|place|create\\w*|make\\w*)\\s*<\\s*(?:\\w+::)*(\\w+)\\s*>\\s*\\(|<class>(\\w+)</class>"
        "|(?:^|[^\\w:<*&])(?:\\w+::)*([A-Z]\\w*)\\s+\\w+\\s*(?:[;({=]|\\[)|(?:[=(,{]|\\breturn)\\s*([A-Z]\\w*)\\s*[({][^)}]"),
                                         QRegularExpression::MultilineOption);
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        const QString &code = it.value();
        for (auto m = macro.globalMatch(code); m.hasNext();)
            facts.connected.insert(m.next().captured(1));
        // A connection by the signal's signature at run time ("2name(...)" of SIGNAL, or a
        // signature looked up in the meta-object).
        for (auto m = signature.globalMatch(code); m.hasNext();)
            facts.connected.insert(m.next().captured(1));
        for (auto m = emission.globalMatch(code); m.hasNext();)
            facts.emitted.insert(m.next().captured(1));
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const QStringList args = arguments(code, m.next().capturedEnd());
            if (args.size() >= 2 && args.at(1).contains(QLatin1Char('&')))
                if (const auto n = lastName.match(args.at(1)); n.hasMatch())
                    facts.connected.insert(n.captured(1));
            if (args.size() >= 4 && args.at(3).startsWith(QLatin1Char('&')))
                if (const auto n = lastName.match(args.at(3)); n.hasMatch())
                    facts.emitted.insert(n.captured(1));
        }
        QSet<QString> names;
        for (auto m = setter.globalMatch(code); m.hasNext();)
            names.insert(m.next().captured());
        for (const QString &name : std::as_const(names))
            if (!facts.called.contains(name) && calls(code, name))
                facts.called.insert(name);
        for (auto m = made.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            for (int i = 1; i <= 5; ++i)
                if (!found.captured(i).isEmpty()) {
                    // "C::C(" defines the class's own constructor.
                    if (!found.captured().contains(found.captured(i) + QStringLiteral("::")))
                        facts.constructed.insert(found.captured(i));
                    break;
                }
        }
    }
    return facts;
}

// The findings over the checked files, given the program's and the tests' sources.
QList<Finding> scan(const Sources &program, const Sources &tests, const QSet<QString> &checked)
{
    // Every class of the program with its bases, to tell widgets and ports.
    QHash<QString, QStringList> basesOf;
    QList<ClassDecl> checkedClasses;
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        for (const ClassDecl &decl : classesIn(it.key(), it.value())) {
            basesOf[decl.name] += decl.bases;
            if (checked.contains(it.key()))
                checkedClasses << decl;
        }
    static const QRegularExpression widgetBase(QStringLiteral(
        "^Q(Widget|Dialog|Frame|Label|AbstractButton|PushButton|ToolButton|LineEdit|TextEdit|PlainTextEdit"
        "|ComboBox|CheckBox|RadioButton|ListWidget|TreeWidget|TableWidget|ListView|TreeView|TableView"
        "|ScrollArea|AbstractScrollArea|StackedWidget|TabWidget|TabBar|Menu|MainWindow|ProgressBar|Slider"
        "|SpinBox|GraphicsView|Splitter|GroupBox|MenuBar|StatusBar|ToolBar|AbstractSlider|AbstractSpinBox)$"));
    std::function<bool(const QString &, int)> isWidget = [&](const QString &name, int depth) {
        if (depth > 12)
            return false;
        for (const QString &base : basesOf.value(name))
            if (widgetBase.match(base).hasMatch() || isWidget(base, depth + 1))
                return true;
        return false;
    };
    std::function<bool(const QString &, int)> isPort = [&](const QString &name, int depth) {
        if (name.endsWith(QLatin1String("Port")) || name.endsWith(QLatin1String("Ports"))
            || name.endsWith(QLatin1String("Presenter")))
            return true;
        if (depth > 12)
            return false;
        for (const QString &base : basesOf.value(name))
            if (isPort(base, depth + 1))
                return true;
        return false;
    };
    const Facts inProgram = factsOf(program);
    const Facts inTests = factsOf(tests);

    QList<Finding> findings;
    QSet<QString> seen;
    auto add = [&](const QString &kind, const QString &name, const QString &file, int line) {
        if (seen.contains(kind + name))
            return;
        seen.insert(kind + name);
        findings << Finding{kind, name, QStringLiteral("%1:%2").arg(file).arg(line)};
    };
    static const QRegularExpression signalsLabel(QStringLiteral("^(signals|Q_SIGNALS)$"));
    static const QRegularExpression publicLabel(QStringLiteral("^public"));
    static const QRegularExpression signalMember(QStringLiteral("\\bvoid\\s+(\\w+)\\s*\\("));
    static const QRegularExpression setterMember(QStringLiteral("\\b(set[A-Z]\\w*)\\s*\\("));
    for (const ClassDecl &decl : std::as_const(checkedClasses)) {
        const QString &code = program.value(decl.file);
        auto lineOf = [&](const QString &member) {
            const qsizetype at = code.indexOf(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(member)),
                                              code.indexOf(decl.body));
            return at >= 0 ? lineAt(code, at) : decl.line;
        };
        for (const QString &sig : sectionMembers(decl.body, signalsLabel, signalMember)) {
            if (inProgram.emitted.contains(sig) && !inProgram.connected.contains(sig))
                add(QStringLiteral("signal"), decl.name + QStringLiteral("::") + sig, decl.file, lineOf(sig));
        }
        for (const QString &setter : sectionMembers(decl.body, publicLabel, setterMember)) {
            if ((inTests.called.contains(setter) || decl.file.startsWith(QLatin1String("desktop/tavelodeck/"))) && !inProgram.called.contains(setter))
                add(QStringLiteral("setter"), decl.name + QStringLiteral("::") + setter, decl.file, lineOf(setter));
        }
        if (isWidget(decl.name, 0) || decl.body.contains(QRegularExpression(QStringLiteral("\\bQ_OBJECT\\b")))) {
            // A base is built with each class the program makes from it.
            std::function<bool(const QString &, int)> made = [&](const QString &name, int depth) {
                if (inProgram.constructed.contains(name))
                    return true;
                if (depth > 12)
                    return false;
                for (auto it = basesOf.cbegin(); it != basesOf.cend(); ++it)
                    if (it.value().contains(name) && it.key() != name && made(it.key(), depth + 1))
                        return true;
                return false;
            };
            if (inTests.constructed.contains(decl.name) && !made(decl.name, 0))
                add(QStringLiteral("class"), decl.name, decl.file, decl.line);
        }
        if (isPort(decl.name, 0)) {
            // Inline bodies in the class: "name(...) [const] [override] {}".
            static const QRegularExpression inlineEmpty(QStringLiteral(
                "\\b(\\w+)\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?(?:final\\s*)?\\{(?:\\s*Q_UNUSED\\s*\\(\\s*\\w+\\s*\\);?)*\\s*\\}"));
            const qsizetype bodyAt = code.indexOf(decl.body);
            for (auto it = inlineEmpty.globalMatch(decl.body); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString member = m.captured(1);
                if (member == decl.name || m.captured().contains(QLatin1Char('~')))
                    continue;
                add(QStringLiteral("empty"), decl.name + QStringLiteral("::") + member, decl.file,
                    lineAt(code, bodyAt + m.capturedStart()));
            }
        }
    }
    // Out-of-line empty bodies of port and presenter members: "Class::name(...) [const] {}".
    static const QRegularExpression outOfLine(QStringLiteral(
        "\\b(\\w+)::(\\w+)\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?\\{(?:\\s*Q_UNUSED\\s*\\(\\s*\\w+\\s*\\);?)*\\s*\\}"));
    for (const QString &file : checked) {
        const QString &code = program.value(file);
        for (auto it = outOfLine.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1) == m.captured(2) || !isPort(m.captured(1), 0))
                continue;
            if (code.mid(qMax<qsizetype>(0, m.capturedStart() - 1), 1) == QLatin1String("~"))
                continue;
            add(QStringLiteral("empty"), m.captured(1) + QStringLiteral("::") + m.captured(2), file,
                lineAt(code, m.capturedStart()));
        }
    }
    return findings;
}

// The checked files: the main window's folder, and each header its sources include with the source
// beside it.
QSet<QString> windowFiles(const Sources &program)
{
    QHash<QString, QStringList> byName;
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        byName[it.key().section(QLatin1Char('/'), -1)] << it.key();
    QSet<QString> files;
    QSet<QString> folders;
    static const QRegularExpression include(QStringLiteral("#\\s*include\\s*\"([^\"]+)\""));
    for (auto it = program.cbegin(); it != program.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("desktop/tavelodeck/")))
            continue;
        files.insert(it.key());
        for (auto m = include.globalMatch(it.value()); m.hasNext();) {
            const QString name = m.next().captured(1).section(QLatin1Char('/'), -1);
            for (const QString &header : byName.value(name)) {
                if (!header.startsWith(QLatin1String("desktop/")))
                    continue;
                files.insert(header);
                const QString source = header.left(header.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".cpp");
                if (program.contains(source))
                    files.insert(source);
                // The folder of a header the window includes is checked whole: the window reaches
                // the component's other classes through the one it names.
                folders.insert(header.left(header.lastIndexOf(QLatin1Char('/')) + 1));
            }
        }
    }
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        if (folders.contains(it.key().left(it.key().lastIndexOf(QLatin1Char('/')) + 1)))
            files.insert(it.key());
    return files;
}

Sources read(const QStringList &folders)
{
    Sources sources;
    const int count = sourcetext::forEachSource(QDir(QStringLiteral(TAVELO_SOURCE_DIR)), folders,
                                                [&sources](const QString &relative, const QString &text) {
                                                    sources.insert(relative, sourcetext::withoutComments(text));
                                                });
    if (count <= 0)
        qFatal("cannot read the sources");
    return sources;
}

// The forms (.ui) of the program, which place widgets by class name.
void addForms(Sources &sources, const QStringList &folders)
{
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.ui")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                sources.insert(root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
        }
    }
}

} // namespace

// Each kind of finding in a small tree, and what keeps each from being one.
void tst_ProgramWiring::scannerFindsEachKind()
{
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
        "};\n"
        "class Orphan : public Panel {\n"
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
    const QString source = QStringLiteral(
        "void Panel::setShown(bool on) { m_on = on; }\n"
        "void Panel::setUsed(int v) { emit heard(); emit this->unheard(v); }\n"
        "void ClockPresenter::start() {}\n"
        "void ClockPresenter::stop() { m_t.stop(); }\n"
        "void wire(Panel *p, Other *o) {\n"
        "    connect(p, &Panel::heard, o, &Other::go);\n"
        "    connect(o, &Other::done, p, &Panel::forwarded);\n"
        "    p->setUsed(1);\n"
        "    auto *w = new Panel(nullptr);\n"
        "}\n");
    const Sources program{{QStringLiteral("desktop/tavelodeck/panel.h"), header},
                          {QStringLiteral("desktop/tavelodeck/panel.cpp"), source}};
    const Sources tests{{QStringLiteral("tests/tst_panel.cpp"),
                         QStringLiteral("void t() { Panel p; p.setShown(true); Orphan o; QSignalSpy s(&p, &Panel::unheard); }\n")}};
    const QList<Finding> found = scan(program, tests, {program.keyBegin(), program.keyEnd()});
    QStringList names;
    for (const Finding &f : found)
        names << f.kind + QLatin1Char(' ') + f.name + QLatin1Char(' ') + f.where;
    names.sort();
    QCOMPARE(names, (QStringList{
                         QStringLiteral("class Orphan desktop/tavelodeck/panel.h:11"),
                         QStringLiteral("empty ClockPort::tick desktop/tavelodeck/panel.h:15"),
                         QStringLiteral("empty ClockPresenter::start desktop/tavelodeck/panel.cpp:3"),
                         QStringLiteral("setter Panel::setShown desktop/tavelodeck/panel.h:4"),
                         QStringLiteral("signal Panel::forwarded desktop/tavelodeck/panel.h:9"),
                         QStringLiteral("signal Panel::unheard desktop/tavelodeck/panel.h:8"),
                     }));
    // The forms of the old kind connect by name, and SIGNAL() connects as well as a member pointer.
    const auto of = [](const char *code) { return factsOf({{QStringLiteral("a.cpp"), QLatin1String(code)}}); };
    QVERIFY(of("connect(a, SIGNAL(unheard(int)), b, SLOT(x()));").connected.contains(QStringLiteral("unheard")));
    QVERIFY(of("connect(a, qOverload<int>(&A::unheard), b, &B::x);").connected.contains(QStringLiteral("unheard")));
    QVERIFY(!of("connect(a, &A::other, b, &B::unheard);").connected.contains(QStringLiteral("unheard")));
    QVERIFY(of("connect(a, &A::other, b, &B::unheard);").emitted.contains(QStringLiteral("unheard")));
    QVERIFY(of("connectByName(&w, \"unheard(int)\", this, \"onUnheard(int)\");").connected.contains(QStringLiteral("unheard")));
    QVERIFY(of("auto *l = place<Orphan>(parent, name, rect);").constructed.contains(QStringLiteral("Orphan")));
    QVERIFY(!of("auto *l = qobject_cast<Orphan *>(w);").constructed.contains(QStringLiteral("Orphan")));
    QVERIFY(of("Q_EMIT m_panel->unheard(2);").emitted.contains(QStringLiteral("unheard")));
    QVERIFY(of("<widget class=\"Orphan\"><class>Orphan</class>").constructed.contains(QStringLiteral("Orphan")));
    QVERIFY(of("    Orphan m_orphan;\n").constructed.contains(QStringLiteral("Orphan")));
    QVERIFY(of("auto o = std::make_unique<Orphan>(this);").constructed.contains(QStringLiteral("Orphan")));
    QVERIFY(!of("Orphan::Orphan(QWidget *parent) {}").constructed.contains(QStringLiteral("Orphan")));
    QVERIFY(!calls(QStringLiteral("void Panel::setShown(bool on)\n{\n}\n"), QStringLiteral("setShown")));
    QVERIFY(!calls(QStringLiteral("    void setShown(bool on);\n"), QStringLiteral("setShown")));
    QVERIFY(calls(QStringLiteral("    Panel::setShown(on);\n"), QStringLiteral("setShown")));
    QVERIFY(calls(QStringLiteral("{ setShown(on); }"), QStringLiteral("setShown")));
    QVERIFY(calls(QStringLiteral("std::bind(&Panel::setShown, p, true)"), QStringLiteral("setShown")));
}

void tst_ProgramWiring::everySurfaceIsUsedByTheProgram()
{
    Sources program = read(kProgramFolders);
    const QSet<QString> checked = windowFiles(program);
    QVERIFY(checked.contains(QStringLiteral("desktop/tavelodeck/tavelodeck.h")));
    addForms(program, kProgramFolders);
    const Sources tests = read({QStringLiteral("tests")});
    const QList<Finding> findings = scan(program, tests, checked);

    QHash<QString, QString> known;
    for (const Known &k : kKnown)
        known.insert(QLatin1String(k.kind) + QLatin1Char(' ') + QLatin1String(k.name), QLatin1String(k.reason));
    QStringList unnamed;
    QSet<QString> found;
    for (const Finding &f : findings) {
        const QString key = f.kind + QLatin1Char(' ') + f.name;
        found.insert(key);
        const QString line = QStringLiteral("%1 %2 (%3)").arg(f.kind, f.name, f.where);
        if (known.contains(key))
            qInfo().noquote() << line << "--" << known.value(key);
        else {
            qWarning().noquote() << "not named:" << line;
            unnamed << line;
        }
    }
    QStringList stale;
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        if (!found.contains(it.key()))
            stale << it.key();
    unnamed.sort();
    stale.sort();
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("used by tests only, or empty, and named nowhere in "
                                                          "the table of tst_programwiring:\n")
                                           + unnamed.join(QLatin1Char('\n'))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("named in the table of tst_programwiring, "
                                                        "but no longer found:\n")
                                         + stale.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_ProgramWiring)
#include "tst_programwiring.moc"
