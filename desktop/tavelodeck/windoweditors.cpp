// The action editor of the selected item: which editor an action gets, where it sits in the
// window and how it is tied to the rest of the window.
#include "windoweditors.h"

#include "tavelodeck.h"

#include "actiondelayeditor.h"
#include "actionmanager.h"
#include "common.h"
#include "devicemanager.h"
#include "dialsystemhotkeyeditor.h"
#include "dinfohelper.h"
#include "dispatchports.h"
#include "iconlibrarywindow.h"
#include "itembeanbutton.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "jseditor.h"
#include "multiandchildactioneditor.h"
#include "navigotoeditor.h"
#include "naviswitcheditor.h"
#include "obsstudioeditor.h"
#include "profilemanager.h"
#include "soundplayeditor.h"
#include "systemcloseeditor.h"
#include "systemdialcomboeditor.h"
#include "systemhotkeyeditor.h"
#include "systemhotkeyswitcheditor.h"
#include "systemknobhotkeyeditor.h"
#include "systemknobmediaeditor.h"
#include "systemmultimediaeditor.h"
#include "systemopeneditor.h"
#include "systemsmallwindowseditor.h"
#include "systemtexteditor.h"
#include "systemwebsiteeditor.h"

#include <QDir>
#include <algorithm>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcEditors, "tavelo.mainwindow.editors")

namespace {

const QString kSmallWindowAction = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");

// The plug-in part of an action id is everything before its last dot:
// "com.tavelo.tavelodeck.system.open" gives "com.tavelo.tavelodeck.system". An id with no dot is
// returned whole, so it can still be looked up.
QString pluginIdOfAction(const QString& action)
{
    const int dot = action.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? action : action.left(dot);
}

// The language set in the application wins; without an application context, or while its code is
// empty, the name of the default QLocale is used, in the form "en_US".
QString interfaceLanguage()
{
    if (AppContext* context = Common::getAppContext()) {
        const QString code = context->getLanguageCode();
        if (!code.isEmpty())
            return code;
    }
    return QLocale().name();
}

// The editor area as key dispatch and the profile lists reach it.
class EditorAreaPort : public DispatchEditor
{
public:
    // Holds a bare pointer back to its owner: WindowEditors creates this port in init() and keeps
    // it in m_editorPort. The methods ask for the current editor on each call, so nothing here
    // goes stale when an editor is closed or replaced.
    explicit EditorAreaPort(WindowEditors* editors) : m_editors(editors) {}
    bool isOpen() const override { return m_editors->currentEditor() != nullptr; }
    QString editedActionId() const override
    {
        // Null when no editor is open or the open one has no profile; the caller then gets an
        // empty id, and mergeParams() below drops its parameters under the same condition.
        BaseEditor* editor = m_editors->currentEditor();
        return editor && editor->getProfile() ? editor->getProfile()->m_actionId : QString();
    }
    void mergeParams(const QJsonObject& params) override
    {
        BaseEditor* editor = m_editors->currentEditor();
        if (editor && editor->getProfile())
            editor->getProfile()->updateActionParam(params);
    }
    void close() override { m_editors->OnHideActionEditor(); }
    bool isSwitchProfileEditor() const override { return switchEditor() != nullptr; }
    void updateProfiles(const QList<std::pair<QString, QString>>& profiles) override
    {
        if (NaviSwitchEditor* editor = switchEditor())
            editor->updateProfiles(profiles);
    }
    void renameProfile(const QString& before, const QString& after) override
    {
        if (NaviSwitchEditor* editor = switchEditor())
            editor->rename(before, after);
    }
    void removeProfiles(const QList<QString>& names) override
    {
        if (NaviSwitchEditor* editor = switchEditor())
            editor->removeProfiles(names);
    }
    void resetContexts() override { m_editors->clearEditorContexts(); }
    void clearSelectState() override { m_editors->ClearSelectState(); }

private:
    // qobject_cast gives null both for no editor and for an editor of another type, so the profile
    // updates above do nothing unless the profile switch editor is the one open.
    NaviSwitchEditor* switchEditor() const { return qobject_cast<NaviSwitchEditor*>(m_editors->currentEditor()); }
    WindowEditors* m_editors;
};

}  // namespace

WindowEditors::WindowEditors(TaveloDeck* window) : m_window(window) {}

// Defined here because the header only forward-declares DispatchEditor, and the unique_ptr holding
// the port needs the complete type to delete it.
WindowEditors::~WindowEditors() = default;

// Order matters here: the area and its layout come first, then the container panels, since
// m_multiPanel is placed right after them, then the hint and the editor container. The port is
// handed out only once these exist, and OnSetContent(0) comes last because it returns early
// without a hint label.
void WindowEditors::init()
{
    // The editor area fills the main form's scroll area: the hint and the open editor.
    m_editorScrollArea = m_window->form().scrollArea;
    if (!m_editorScrollArea) {
        m_editorScrollArea = new QScrollArea(m_window);
        m_editorScrollArea->setObjectName(QStringLiteral("scrollArea"));
        m_editorScrollArea->setWidgetResizable(true);
    }
    m_editorArea = new QWidget;
    m_editorArea->setObjectName(QStringLiteral("editor_area"));
    auto* contentLayout = new QVBoxLayout(m_editorArea);
    initContainerEditorPanels();
    // An open container's panel takes the board's place on the device side, centred, and the
    // editor of its selected step opens below as a key's does.
    QWidget* deviceFrame = m_window->form().frame_6;
    auto* deviceSide = deviceFrame ? qobject_cast<QVBoxLayout*>(deviceFrame->layout()) : nullptr;
    m_multiPanel->setParent(deviceSide ? deviceFrame : m_editorArea);
    // Hidden explicitly, so that showing the parent does not bring the panel up before a container
    // is opened.
    m_multiPanel->hide();
    if (deviceSide)
        deviceSide->addWidget(m_multiPanel, 0, Qt::AlignHCenter);
    else
        contentLayout->addWidget(m_multiPanel);
    m_editorHint = new QLabel(m_editorArea);
    m_editorHint->setObjectName(QStringLiteral("lb_content"));
    m_editorHint->setAlignment(Qt::AlignCenter);
    m_editorHint->setWordWrap(true);
    contentLayout->addWidget(m_editorHint);
    m_editorContainer = new QWidget(m_editorArea);
    m_editorContainer->setObjectName(QStringLiteral("editor_container"));
    m_editorLayout = new QVBoxLayout(m_editorContainer);
    m_editorLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_editorContainer);
    // The stretch takes the spare height, which keeps the hint and the editor at the top of the
    // area.
    contentLayout->addStretch();
    // The area was created without a parent; the scroll area takes ownership of it here. Its
    // layout has to be installed before this call, or the area would not be visible.
    m_editorScrollArea->setWidget(m_editorArea);

    // Dispatch and the profile lists reach the editor area through their port unless a caller
    // hands them another one.
    m_editorPort = std::make_unique<EditorAreaPort>(this);
    TaveloDeckPorts ports = m_window->dispatchPorts();
    if (!ports.editor) {
        ports.editor = m_editorPort.get();
        // ports is a local copy of the window's set, so the added editor counts only once the set
        // is handed back; the other ports go back as they were.
        m_window->setDispatchPorts(ports);
    }

    connect(ActionManager::GetInstance(), &ActionManager::actionExecState, this, &WindowEditors::onActionExecState);
    restorePreviousEditorContext();
    OnSetContent(0);
}

void WindowEditors::shutdown()
{
    // The pointer is cleared at once although deleteLater() destroys the window only when the
    // event loop gets to it, so iconLibraryWindow() returns null from here on and a second call
    // does nothing.
    if (m_iconLibraryWindow) {
        if (m_iconLibraryWindow->isVisible())
            m_iconLibraryWindow->close();
        m_iconLibraryWindow->deleteLater();
        m_iconLibraryWindow = nullptr;
    }
}

void WindowEditors::setEditorPorts(const TaveloDeckEditorPorts& ports)
{
    m_editorPorts = ports;
    // init() builds the container panels too; testing m_comboPanel keeps a later change of ports
    // from building a second set. The ports are stored first, so the new panel factory is already
    // in m_editorPorts when the panels are built.
    if (!m_comboPanel && ports.panels)
        initContainerEditorPanels();
}

QString WindowEditors::iconLibraryFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Replaces the last folder of the application's data path: "/data/App" becomes "/data/", and
    // the default is then "/data/Tavelo/TaveloDeck/Icons/". A path without a slash, an empty one
    // included, leaves a relative default.
    const int slash = base.lastIndexOf(QLatin1Char('/'));
    base = slash < 0 ? QString() : base.left(slash + 1);
    const QString fallback = base + QStringLiteral("Tavelo/TaveloDeck/Icons/");
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    const QString stored = settings.value(QStringLiteral("OpenKeyIconPath")).toString();
    // A stored folder that has since been removed is passed over. The default is returned without
    // such a check, and the stored path is returned exactly as saved, with or without a closing
    // slash.
    if (!stored.isEmpty() && QDir(stored).exists())
        return stored;
    return fallback;
}

IconLibraryWindow* WindowEditors::iconLibraryWindow() const
{
    return m_iconLibraryWindow;
}

bool WindowEditors::isKnobOutsideDial(const QSharedPointer<ItemBeanProfile>& item) const
{
    return item && item->isKnobType() && !item->isDialType();
}

void WindowEditors::setEditorScrollBarVisible(bool visible)
{
    m_editorScrollBarShown = visible;
    m_window->setVerticalScrollBar(visible);
}

void WindowEditors::OnSetContent(int iState)
{
    // There is no label until init() has built it, so earlier calls have no effect.
    if (!m_editorHint)
        return;
    // State 2 only empties the text and leaves the label's visibility to the caller, which is why
    // onShowItemActionEditor() hides the label itself. The other states show it again and switch
    // the scroll bar off.
    if (iState == 2) {
        m_editorHint->setText(QString());
        setEditorScrollBarVisible(true);
        return;
    }
    m_editorHint->show();
    // A knob takes a knob's actions, from the catalogue's knob tab: its hint says so.
    m_editorHint->setText(iState == 1   ? TaveloDeck::tr("从右侧拖入一个操作，\n将其放在上方的空按键上。")
                          : iState == 3 ? TaveloDeck::tr("从右侧拖入一个操作，\n将其放在上方的空旋钮上。")
                                        : TaveloDeck::tr("选择要配置操作的按键。"));
    setEditorScrollBarVisible(false);
}

void WindowEditors::OnHideActionEditor()
{
    hideEditor();
}

// Closes whatever editor is open and forgets what it was editing. Calling it with nothing open is
// allowed: onShowItemActionEditor() does so before every new editor.
void WindowEditors::hideEditor(const QString& keptKnobSn)
{
    // An edited knob's status screen stays on the knob page only while the knob is edited.
    m_window->endKnobEditing(QString(), keptKnobSn);
    if (!m_currentEditor) {
        // With no editor of its own open, the request goes to a port that a caller put in place of
        // this area's. The area's own port is left out because its close() leads straight back to
        // this method.
        DispatchEditor* port = m_window->dispatchPorts().editor;
        if (port && port != m_editorPort.get() && port->isOpen()) {
            port->close();
            emit sigEncoderItemSelectedChanged(false);
        }
        return;
    }
    BaseEditor* editor = m_currentEditor;
    // Cleared before the editor is taken down, so currentEditor() and the port already report no
    // editor while that happens. A JsEditor lives on until the event loop deletes it, and the
    // guarded pointer would otherwise still find it.
    m_currentEditor = nullptr;
    editor->hide();
    if (m_editorLayout)
        m_editorLayout->removeWidget(editor);
    // A property inspector may still be inside a call of its page; it goes once that returns.
    if (qobject_cast<JsEditor*>(editor))
        editor->deleteLater();
    else
        delete editor;
    // The remembered identity has to go with the editor. m_editorItem is a bare address, and a
    // later item could be allocated at the same one and be mistaken for the item already being
    // edited.
    m_editorSource = nullptr;
    m_editorActionUuid.clear();
    m_editorActionId.clear();
    m_editorItem = nullptr;
    emit sigEncoderItemSelectedChanged(false);
}

// Closes the previous editor, settles the selections and the catalogue tab, then picks an editor
// by the item's action, connects it, fills it and records it as current. item may be null or
// without an action, which ends in a hint; source is the widget that reported the item and decides
// how entering and deleting work.
void WindowEditors::onShowItemActionEditor(QSharedPointer<ItemBeanProfile> item, QObject* source)
{
    // The status screen's knob page belongs to the knobs of a deck; the knobs of accessories
    // have no status screen to switch.
    const bool deckKnob = item && !item->m_actionUuid.isEmpty() && item->isKnobType() && item->isQ310XType();
    const QString keptKnobSn = deckKnob ? item->m_deviceSn : QString();
    hideEditor(keptKnobSn);
    EditorBoard* board = m_editorPorts.board;
    const bool keySource = source && board && board->isKeyButton(source);
    // A slot of a key logic's panel is a key button too: its action is edited like a key's.
    const bool slotSource = !keySource && keyLogicSlot(source);
    // A key of the board is edited in the board's view: an open container (a key logic's panel,
    // a multi-action's list) is left first, or its panel would stay above the editor area and
    // push the key's editor out of sight.
    if (keySource && m_editorMode != EditorSingle) {
        clearEditorContexts();
        board->selectKeyButton(source);
        // Leaving the container selects its key again, which opens that key's editor from
        // within this call: it goes, or it would stay in the editor area under this one.
        hideEditor(keptKnobSn);
    }
    // Only one side stays selected: a key drops the selection of the controls, and any other
    // source, a key logic's slot included, drops the selection of the keys.
    if (board) {
        if (keySource)
            board->clearControlSelection();
        else
            board->clearKeySelection();
    }
    // Done before the check for an empty item, so that an empty knob already offers the knob tab
    // for the action to be dropped on it.
    if (m_editorPorts.catalogue)
        m_editorPorts.catalogue->selectTab(item && item->isKnobType() ? QStringLiteral("Encoder")
                                                                      : QStringLiteral("Keypad"));
    // The old editor is closed by now, so only the hint is left to set: 3 for an empty knob, 1 for
    // an empty key or a null item.
    if (!item || item->m_actionUuid.isEmpty()) {
        OnSetContent(item && item->isKnobType() ? 3 : 1);
        return;
    }
    if (deckKnob) {
        qCDebug(lcEditors) << "onShowItemActionEditor: knob of" << m_window->currentDeviceSerial()
                           << "item device" << item->m_deviceSn;
        m_window->handleQ310XKnobActivated(item, true);
    }

    // A reference into the item, which the by-value shared pointer keeps alive for the whole call.
    // The id recorded at the end is therefore the one the item holds at that moment.
    const QString& action = item->m_actionUuid;
    const QString deviceType = DeviceManager::instance().deviceType(item->m_deviceSn);
    const bool kevra = TaveloDeck::isKevraKey(deviceType) || TaveloDeck::isKevraTalk(deviceType)
        || TaveloDeck::isKevraRing(deviceType);
    const bool turnlet = item->isTurnletType();
    const bool q310x = item->isQ310XType();
    const bool knobControl = DInfoHelper::isKnobType(item->m_control);
    const int control = int(item->m_control);
    // Both ends are included: 100 and 108 count as dial controls, 99 and 109 do not.
    const bool dialControl = control >= 100 && control <= 108;

    EditorCatalogue* catalogue = m_editorPorts.catalogue;
    // The catalogue's names are preferred; the item's own plug-in name and name fill in when there
    // is no catalogue or it has no name for the action.
    QString group = catalogue ? catalogue->actionGroup(action) : QString();
    if (group.isEmpty())
        group = item->getPluginName();
    QString name = catalogue ? catalogue->actionName(action) : QString();
    if (name.isEmpty())
        name = item->m_name;

    auto* list = qobject_cast<EditorMultiList*>(source);
    const QSharedPointer<ItemBeanProfile> listItem = list ? list->currentItem() : nullptr;
    const bool popKeySource = qobject_cast<EditorPopKeyPanel*>(source) != nullptr;
    // An item gets an editor only if its source or its device is one of the known kinds. For a
    // list, that means it also has a current step.
    if (!(keySource || slotSource || listItem || popKeySource || turnlet || q310x || kevra || dialControl))
        return;

    const QString pluginId = pluginIdOfAction(action);
    BaseEditor* editor = nullptr;
    DispatchPluginHost* plugins = m_window->dispatchPorts().plugins;
    // Plug-ins are asked before the built-in ids are compared, so an action whose prefix belongs
    // to a loaded plug-in gets the plug-in's editor even if its full id is listed below. A native
    // plug-in is matched before a script one.
    if (plugins && plugins->containsNativePlugin(pluginId)) {
        editor = new ObsStudioEditor(m_window);
    } else if (plugins && plugins->containsScriptPlugin(pluginId)) {
        JsEditorData data;
        data.uiPath = catalogue ? catalogue->uiPath(action) : QString();
        data.language = TaveloDeck::webLanguage(interfaceLanguage());
        editor = new JsEditor(data, m_editorScrollArea, m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.system.open")) {
        editor = new SystemOpenEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.system.close")) {
        editor = new SystemCloseEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.system.website")) {
        editor = new SystemWebSiteEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.system.text")) {
        editor = new SystemTextEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.system.hotkey")) {
        // The two editor classes are different pointer types, so one branch is cast to BaseEditor*
        // to give the conditional a common type. The item's control decides here, not the widget
        // it came from.
        editor = knobControl ? static_cast<BaseEditor*>(new SystemKnobHotkeyEditor(m_window))
                             : new SystemHotkeyEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.system.multimedia")) {
        editor = knobControl ? static_cast<BaseEditor*>(new SystemKnobMediaEditor(m_window))
                             : new SystemMultiMediaEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.system.switchhotkey")) {
        editor = new SystemHotkeySwitchEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.sound.play")) {
        editor = new SoundPlayEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.page.goto")) {
        // Pages, and the profiles of the next branch, are those of the device the window shows,
        // not of item->m_deviceSn.
        const QString sn = m_window->currentDeviceSerial();
        editor = new NaviGotoEditor(
            ProfileManager::instance()->profilePageSize(sn, DeviceManager::instance().currentProfile(sn)), m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.page.switch")) {
        editor = new NaviSwitchEditor(ProfileManager::instance()->profileList(m_window->currentDeviceSerial()),
                                      m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.page.indicator")) {
        // The key shows its page's number and has nothing to set: no editor opens for it.
        return;
    } else if (action == QLatin1String("com.tavelo.tavelodeck.sound.stop")) {
        editor = new BaseEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.tavelodeck.multiactions.delay")) {
        editor = new ActionDelayEditor(m_window);
    } else if (item->isFolderAction() || item->isContainFlowItem()) {
        auto* container = new MultiAndChildActionEditor(m_window);
        // A key is entered through its button, guarded because it may be destroyed while the
        // editor is open. The other sources are entered through the item, held weakly so that the
        // connection does not keep it alive. A container known only as a panel slot or a list step
        // gets no handler for entering.
        if (keySource) {
            QPointer<QObject> button(source);
            connect(container, &MultiAndChildActionEditor::ReqEnter, this, [this, button] {
                if (button && m_editorPorts.board)
                    m_editorPorts.board->enterKeyButton(button);
            });
        } else if (popKeySource || turnlet || q310x || kevra || dialControl) {
            QWeakPointer<ItemBeanProfile> weak = item;
            connect(container, &MultiAndChildActionEditor::ReqEnter, this, [this, weak] {
                if (const QSharedPointer<ItemBeanProfile> strong = weak.toStrongRef())
                    onItemDoubleClicked(strong);
            });
        }
        editor = container;
    } else if (action == kSmallWindowAction) {
        auto* status = new SystemSmallWindowsEditor(m_window);
        status->updateUI(DeviceManager::instance().deviceInfo(item->m_deviceSn).model,
                         m_window->getSolutionCodeForDeviceEx(item->m_deviceSn));
        // These fixed titles replace the group and name found above, for this action only.
        group = TaveloDeck::tr("视窗");
        name = TaveloDeck::tr("背景设置");
        status->showResolutionRatioTip();
        connect(status, &SystemSmallWindowsEditor::SignShowSmallWindows, &m_window->statusScreen(),
                &StatusScreen::OnShowSmallWindows);
        // The status editor is the receiver here, so the connection ends when the editor is
        // deleted and a reopened editor does not get the signal twice.
        connect(m_window, &TaveloDeck::SignSetShowSmallWindows, status,
                &SystemSmallWindowsEditor::OnSetShowSmallWindows);
        connect(status, &BaseEditor::signUpdateSmallWindowsImg, status,
                &SystemSmallWindowsEditor::UpdateJsonForSmallWindow);
        editor = status;
    } else if (action == QLatin1String("com.tavelo.dial.system.hotkey")) {
        editor = new DialSystemHotkeyEditor(m_window);
    } else if (action == QLatin1String("com.tavelo.dial.system.combo")) {
        editor = new SystemDialComboEditor(m_window);
    } else {
        // An action matched by none of the branches still gets the plain base editor, so it can be
        // shown and deleted.
        editor = new BaseEditor(m_window);
    }

    connect(editor, &BaseEditor::sigIconLibraryWindowClicked, this, &WindowEditors::onIconLibraryWindowClicked);
    connect(editor, &BaseEditor::sigJumpToPluginDetails, this, [this](const QString& pluginId) {
        // The port is looked up when the signal arrives, so a marketplace set after the editor was
        // opened is used, and none at all is tolerated.
        if (m_editorPorts.marketplace)
            m_editorPorts.marketplace->jumpToPluginDetails(pluginId);
    });
    connectEditorDelete(editor, item, source, dialControl, q310x, turnlet, kevra, deviceType);

    QString pluginPath;
    // The index maps folders to action ids, so finding an action's folder means searching the
    // values. The first match in key order wins: with "a" and "b" both listing the action, the
    // path is "a". An action in no list leaves the path empty.
    for (auto it = m_pluginActionIndex.cbegin(); it != m_pluginActionIndex.cend(); ++it) {
        if (it.value().contains(action)) {
            pluginPath = it.key();
            break;
        }
    }
    editor->SetPluginPath(pluginPath);
    editor->SetActionName(group, name);
    editor->setProfile(item);
    editor->setVisible(true);
    editor->setupLayoutProcessor(m_editorPorts.layouts ? m_editorPorts.layouts->layoutProcessor() : nullptr);
    // The editor was created with the window as its parent; adding it to this layout moves it into
    // m_editorContainer.
    m_editorLayout->addWidget(editor);

    // Recorded only after the editor is filled. Until then currentEditor() is null, so the port
    // reports no open editor while setProfile() runs.
    m_currentEditor = editor;
    m_editorSource = source;
    m_editorActionUuid = action;
    m_editorActionId = item->m_actionId;
    m_editorItem = item.data();

    m_editorHint->hide();
    OnSetContent(2);
}

ItemBeanButton* WindowEditors::keyLogicSlot(QObject* source) const
{
    auto* button = qobject_cast<ItemBeanButton*>(source);
    if (!button)
        return nullptr;
    // The casts give both list entries one type. isAncestorOf() finds the button at any depth
    // below the panel, and a panel that was not built or is already gone is skipped.
    for (QWidget* panel : {static_cast<QWidget*>(m_comboPanel.data()), static_cast<QWidget*>(m_triggerPanel.data())}) {
        if (panel && panel->isAncestorOf(button))
            return button;
    }
    return nullptr;
}

// Connects one handler at most, and the order of the tests decides which. The source comes before
// the kind of control: a list step that belongs to a deck's knob is removed from its list, whereas
// the control branch would call removeActionInfo() for the whole knob. Each handler closes the
// editor before it deletes anything.
void WindowEditors::connectEditorDelete(BaseEditor* editor, const QSharedPointer<ItemBeanProfile>& item,
                                     QObject* source, bool dialControl, bool q310x, bool turnlet, bool kevra,
                                     const QString& deviceType)
{
    // The handlers hold the item weakly and the source guarded: the editor may outlive neither.
    const QWeakPointer<ItemBeanProfile> weak = item;
    const QPointer<QObject> guarded(source);
    EditorBoard* board = m_editorPorts.board;
    auto* list = qobject_cast<EditorMultiList*>(source);
    if (source && board && board->isKeyButton(source)) {
        connect(editor, &BaseEditor::Delete, this, [this, guarded] {
            OnHideActionEditor();
            if (guarded && m_editorPorts.board)
                m_editorPorts.board->deleteKeyButton(guarded);
        });
    } else if (ItemBeanButton* slot = keyLogicSlot(source)) {
        const QPointer<ItemBeanButton> guardedSlot(slot);
        connect(editor, &BaseEditor::Delete, this, [this, guardedSlot] {
            OnHideActionEditor();
            if (guardedSlot)
                guardedSlot->onItemDelete();
        });
    } else if (list && list->currentItem()) {
        const QPointer<EditorMultiList> guardedList(list);
        connect(editor, &BaseEditor::Delete, this, [this, guardedList] {
            OnHideActionEditor();
            if (guardedList) {
                // Removes the step that is current when Delete arrives, which need not be the one
                // the editor was opened for.
                if (const QSharedPointer<ItemBeanProfile> step = guardedList->currentItem())
                    guardedList->onItemDelete(step);
            }
        });
    } else if (auto* pop = qobject_cast<EditorPopKeyPanel*>(source)) {
        const QPointer<EditorPopKeyPanel> guardedPop(pop);
        connect(editor, &BaseEditor::Delete, this, [this, weak, guardedPop] {
            OnHideActionEditor();
            const QSharedPointer<ItemBeanProfile> strong = weak.toStrongRef();
            if (!strong)
                return;
            // The panel is reloaded only if the action was really cleared and the panel still
            // exists.
            if (ItemBeanProfileManager::instance()->clearAction(strong).success && guardedPop)
                guardedPop->reloadPreservingSelection();
        });
    } else if (dialControl || q310x) {
        // Copied by value, as the key is in the branch below, so the handler works without the
        // item still being there.
        const DeckControl control = item->m_control;
        connect(editor, &BaseEditor::Delete, this, [this, control] {
            OnHideActionEditor();
            if (m_editorPorts.board)
                m_editorPorts.board->removeActionInfo(control);
        });
    } else if (turnlet || kevra) {
        EditorDevicePanels::Panel panel = EditorDevicePanels::Turnlet;
        // Turnlet is tested first and wins if both flags are set. Otherwise kevra means one of
        // three device types, so what is neither Talk nor Ring must be the Key.
        if (!turnlet) {
            panel = TaveloDeck::isKevraTalk(deviceType)   ? EditorDevicePanels::KevraTalk
                    : TaveloDeck::isKevraRing(deviceType) ? EditorDevicePanels::KevraRing
                                              : EditorDevicePanels::KevraKey;
        }
        const QString key = item->getKey();
        connect(editor, &BaseEditor::Delete, this, [this, panel, key] {
            OnHideActionEditor();
            if (m_editorPorts.devicePanels)
                m_editorPorts.devicePanels->deleteItemProfile(panel, key);
        });
    }
}

void WindowEditors::onUpdateComboItemActionEditor(QSharedPointer<ItemBeanProfile> item, QWidget* source)
{
    if (!item || item->m_actionUuid.isEmpty()) {
        OnSetContent(item && item->isKnobType() ? 3 : 1);
        return;
    }
    // The same item with the same action keeps its editor, which avoids rebuilding it on each
    // update. All three parts must match: dropping another action on the same item leaves the
    // address equal but changes the action id, and a new editor opens.
    if (m_currentEditor && m_editorItem == item.data() && m_editorActionUuid == item->m_actionUuid
        && m_editorActionId == item->m_actionId) {
        m_editorSource = source;
        m_currentEditor->show();
        OnSetContent(2);
        return;
    }
    onShowItemActionEditor(item, source);
}

void WindowEditors::onIconLibraryWindowClicked()
{
    // Created at the first request and reused afterwards, so the folder is read once for each
    // window created, not at every click.
    if (!m_iconLibraryWindow)
        m_iconLibraryWindow = new IconLibraryWindow(iconLibraryFolder(), m_window, nullptr);
    IconLibraryWindow* library = m_iconLibraryWindow;
    // The library follows the editor that is open now; earlier editors are gone or let go.
    disconnect(library, &IconLibraryWindow::icon_clicked, nullptr, nullptr);
    // Null receivers drop every connection of the signal. Without this, each opening would add
    // another handler and one download click would be answered several times.
    disconnect(library, &IconLibraryWindow::sig_icon_download, nullptr, nullptr);
    if (m_currentEditor) {
        // The editor is the receiver, so the connection ends with it even if the library stays
        // open.
        connect(library, &IconLibraryWindow::icon_clicked, m_currentEditor.data(), &BaseEditor::OnImageFileSelect);
        connect(m_currentEditor.data(), &BaseEditor::sigIconLibraryWindowHide, library, &QWidget::hide);
    }
    // Connected outside the test above: the way to the marketplace works with no editor open.
    connect(library, &IconLibraryWindow::sig_icon_download, this, [this] {
        if (m_editorPorts.marketplace)
            m_editorPorts.marketplace->jumpToIcon();
    });
    library->show();
}
