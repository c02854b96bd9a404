// Container editing in the right-hand area: the panels of multi-actions, key-logic actions and
// pop keys, the stack of editor contexts the back button returns through, and the push of
// standalone button functions to accessory hardware.
#include "windoweditors.h"

#include "tavelodeck.h"

#include "devicecontrolregistry.h"
#include "devicemanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "knobactionparam.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QToolButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Swaps the right-hand area between the single-action editor and one container panel.
// MultiModeChangedEx does the switch: 0 returns to the single editor and clears the panels, 1 is a
// multi-action, 2 a combo or trigger, 3 a pop key. Each opener pushes a context first and sets
// m_editorMode after the switch; the back button takes contexts off again, newest first. So a
// container opened from a pop key's slot leads back to that slot, and from there to the board key.
// Button functions take a separate path, straight to the profile presenter or the dial devices.
Q_DECLARE_LOGGING_CATEGORY(lcEditors)

namespace {

const QString kHotkeyAction = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");

// Matches any model text containing Q310X in either case, so "q310x-b" counts too.
bool isQ310XModel(const QString& model)
{
    return model.contains(QLatin1String("Q310X"), Qt::CaseInsensitive);
}

// Searches all descendants by object name and returns null when there is none, so callers test the
// result.
QWidget* formWidget(QWidget* window, const char* name)
{
    return window->findChild<QWidget*>(QLatin1String(name));
}

}  // namespace

// Works in two stages, each done once: the frame with its title row, then the factory's panels. A
// call before the factory port is set builds only the frame, and a later call adds the panels.
// m_comboPanel marks the second stage as done.
void WindowEditors::initContainerEditorPanels()
{
    if (!m_multiPanel) {
        // The container area: a title row with the back button (named after the container) and
        // the two-list switch, over the container's own panel.
        m_multiPanel = new QWidget(m_window);
        m_multiPanel->setObjectName(QStringLiteral("multi_panel"));
        auto* layout = new QVBoxLayout(m_multiPanel);
        layout->setObjectName(QStringLiteral("verticalLayout_5"));
        layout->setSpacing(24);
        layout->setContentsMargins(64, 16, 64, 16);
        auto* title = new QWidget(m_multiPanel);
        title->setObjectName(QStringLiteral("tiel"));
        title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* titleLayout = new QHBoxLayout(title);
        titleLayout->setObjectName(QStringLiteral("horizontalLayout_10"));
        titleLayout->setSpacing(8);
        titleLayout->setContentsMargins(0, 0, 0, 0);
        m_multiBack = new QToolButton(title);
        m_multiBack->setObjectName(QStringLiteral("multi_back"));
        m_multiBack->setMinimumHeight(28);
        m_multiBack->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/back.svg")));
        m_multiBack->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        titleLayout->addWidget(m_multiBack);
        auto* radio = new QGroupBox(title);
        radio->setObjectName(QStringLiteral("multi_radio"));
        radio->setFlat(true);
        m_multiRadio = radio;
        auto* radioLayout = new QHBoxLayout(m_multiRadio);
        radioLayout->setObjectName(QStringLiteral("horizontalLayout_11"));
        radioLayout->setSpacing(0);
        m_multi0 = new QPushButton(QStringLiteral("1"), m_multiRadio);
        m_multi0->setObjectName(QStringLiteral("multi_0"));
        m_multi0->setIconSize(QSize(20, 20));
        m_multi0->setLayoutDirection(Qt::LeftToRight);
        m_multi1 = new QPushButton(QStringLiteral("2"), m_multiRadio);
        m_multi1->setObjectName(QStringLiteral("multi_1"));
        for (QPushButton* button : {m_multi0, m_multi1}) {
            button->setCheckable(true);
            button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            button->setMinimumSize(32, 28);
            radioLayout->addWidget(button);
        }
        titleLayout->addWidget(m_multiRadio);
        titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        layout->addWidget(title);
        m_multiPanel->hide();
        // MultiModeChanged is overloaded, so the slot has to be picked explicitly; the version
        // without arguments ignores the checked flag that clicked carries.
        connect(m_multiBack, &QToolButton::clicked, this, qOverload<>(&WindowEditors::MultiModeChanged));
        // Connected to clicked, not toggled: OnMultiArray calls setChecked on both buttons, which
        // emits toggled but not clicked, so the handler does not call itself again.
        connect(m_multi0, &QPushButton::clicked, this, [this] { OnMultiArray(0); });
        connect(m_multi1, &QPushButton::clicked, this, [this] { OnMultiArray(1); });
    }
    EditorPanelFactory* factory = m_editorPorts.panels;
    if (!factory || m_comboPanel)
        return;
    auto* layout = qobject_cast<QVBoxLayout*>(m_multiPanel->layout());

    m_multiList = factory->createMultiList(m_multiPanel);
    if (m_multiList) {
        m_multiList->setObjectName(QStringLiteral("multi_list"));
        if (layout)
            layout->addWidget(m_multiList);
    }

    // The Chinese texts are the lookup keys of the translation context. Changing one loses its
    // translations, and the text itself is then shown.
    const QStringList comboLabels{QCoreApplication::translate("TranslationString", "按一下"),
                                  QCoreApplication::translate("TranslationString", "连按两下"),
                                  QCoreApplication::translate("TranslationString", "长按")};
    // Five labels for a knob, running from pressed turn CCW through the press in the middle to
    // pressed turn CW.
    const QStringList triggerLabels{QCoreApplication::translate("TranslationString", "按压旋转CCW"),
                                    QCoreApplication::translate("TranslationString", "旋转CCW"),
                                    QCoreApplication::translate("TranslationString", "按/轻按"),
                                    QCoreApplication::translate("TranslationString", "旋转CW"),
                                    QCoreApplication::translate("TranslationString", "按压旋转CW")};
    m_comboPanel = factory->createComboPanel(comboLabels, m_multiPanel);
    m_triggerPanel = factory->createComboPanel(triggerLabels, m_multiPanel);
    m_popKeyPanel = factory->createPopKeyPanel(m_multiPanel);

    for (EditorComboPanel* panel : {m_comboPanel.data(), m_triggerPanel.data()}) {
        if (!panel)
            continue;
        // The panel hands over the clicked widget itself, so the editor's source does not depend
        // on sender() here.
        connect(panel, &EditorComboPanel::sigComboItemClicked, this,
                [this](QSharedPointer<ItemBeanProfile> item, QWidget* source) { onShowItemActionEditor(item, source); });
        connect(panel, &EditorComboPanel::sigComboItemUpdated, this,
                &WindowEditors::onUpdateComboItemActionEditor);
        connect(panel, &EditorComboPanel::sigClearContent, this, &WindowEditors::onClearContent);
    }
    if (m_popKeyPanel) {
        connect(m_popKeyPanel, &EditorPopKeyPanel::sigItemClicked, this,
                [this](QSharedPointer<ItemBeanProfile> item, QWidget* source) { onShowItemActionEditor(item, source); });
        // This is how containers nest: m_editorMode is still EditorPopKey at that moment, so
        // pushEditorContext records the pop key and its slot.
        connect(m_popKeyPanel, &EditorPopKeyPanel::sigItemDoubleClicked, this,
                &WindowEditors::onItemDoubleClicked);
        connect(m_popKeyPanel, &EditorPopKeyPanel::sigClearContent, this, [this] {
            OnHideActionEditor();
            // With a slot still selected, slot 0 included, content 1 stays up; an index below zero
            // falls back to content 0.
            OnSetContent(m_popKeyPanel && m_popKeyPanel->selectedIndex() >= 0 ? 1 : 0);
        });
    }
    // All three panels share the area below the title, so they start hidden and the opener shows
    // the one it needs.
    for (QWidget* panel : {static_cast<QWidget*>(m_comboPanel.data()), static_cast<QWidget*>(m_triggerPanel.data()),
                           static_cast<QWidget*>(m_popKeyPanel.data())}) {
        if (!panel)
            continue;
        if (layout)
            layout->addWidget(panel);
        panel->hide();
    }
}

// Asks the panel that m_editorMode names for its bound item. The result is empty in single mode,
// when the panel is missing or when nothing is bound to it.
QString WindowEditors::activeEditorDeviceSN() const
{
    QSharedPointer<ItemBeanProfile> bound;
    switch (m_editorMode) {
    case EditorPopKey:
        bound = m_popKeyPanel ? m_popKeyPanel->popKey() : nullptr;
        break;
    case EditorMultiAction:
        bound = m_multiList ? m_multiList->getProfile() : nullptr;
        break;
    case EditorCombo:
        bound = m_comboPanel ? m_comboPanel->boundItem() : nullptr;
        break;
    case EditorTrigger:
        bound = m_triggerPanel ? m_triggerPanel->boundItem() : nullptr;
        break;
    default:
        break;
    }
    return bound ? bound->m_deviceSn : QString();
}

// Must run before the mode, the catalogue type or the pop key's selection changes, since it
// records all of them as they are now.
void WindowEditors::pushEditorContext(QSharedPointer<ItemBeanProfile> item)
{
    EditorContext context;
    context.mode = m_editorMode;
    context.catalogueType = m_editorPorts.catalogue ? m_editorPorts.catalogue->currentType() : QString();
    // From a pop key the passed item is not used: the panel's own selection is stored, so
    // double-clicking slot 2 saves the pop key with slot 2.
    if (context.mode == EditorPopKey && m_popKeyPanel) {
        context.container = m_popKeyPanel->popKey();
        context.item = m_popKeyPanel->selectedProfile();
        context.slot = m_popKeyPanel->selectedIndex();
    } else {
        context.item = item;
    }
    m_editorContexts.append(context);
}

// Takes contexts off until one can be shown. Example: a board key's pop key is opened, then a
// combo in its slot 1. The first back reopens the pop key at slot 1, the second returns to the
// single editor with the board key selected. An empty stack ends in the single editor.
void WindowEditors::restorePreviousEditorContext()
{
    while (true) {
        if (m_editorContexts.isEmpty()) {
            MultiModeChangedEx(EditorSingle);
            m_editorMode = EditorSingle;
            return;
        }
        const EditorContext context = m_editorContexts.takeLast();
        if (!context.catalogueType.isEmpty() && m_editorPorts.catalogue)
            m_editorPorts.catalogue->selectTreeType(context.catalogueType);
        if (context.mode == EditorPopKey) {
            const QSharedPointer<ItemBeanProfile>& popKey = context.container;
            // The pop key may have been deleted or replaced while a nested container was open.
            const bool alive = popKey && popKey->isPopKeyAction()
                && ItemBeanProfileManager::instance()->getItemBeanProfile(popKey->m_actionId) == popKey;
            if (!alive) {
                qCDebug(lcEditors) << "restorePreviousEditorContext: pop key gone, context dropped";
                continue;
            }
            // Calls showPopKeyEditor without a push, so going back does not grow the stack. The
            // slot is selected after the load, which fills the panel.
            showPopKeyEditor(popKey);
            if (m_popKeyPanel)
                m_popKeyPanel->selectSlot(context.slot, true);
            return;
        }
        // Has to come before the button is selected: the switch hides the action editor and would
        // close the one opened below.
        MultiModeChangedEx(EditorSingle);
        m_editorMode = EditorSingle;
        if (context.item && m_editorPorts.board) {
            if (QObject* button = m_editorPorts.board->keyButtonOf(context.item)) {
                m_editorPorts.board->selectKeyButton(button);
                onShowItemActionEditor(context.item, button);
            }
        }
        return;
    }
}

// Forgets the way back instead of following it. The switch runs only when a container is really
// open, so an idle call leaves the current action editor alone.
void WindowEditors::clearEditorContexts()
{
    m_editorContexts.clear();
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // window is not shown.
    if (m_editorMode != EditorSingle && m_multiPanel && !m_multiPanel->isHidden())
        MultiModeChangedEx(EditorSingle);
    m_editorMode = EditorSingle;
}

// True goes straight to the single editor and takes no context off the stack; false does the same
// as the back button.
void WindowEditors::MultiModeChanged(bool bOnMulti)
{
    if (bOnMulti)
        MultiModeChangedEx(EditorSingle);
    else
        restorePreviousEditorContext();
}

void WindowEditors::MultiModeChanged()
{
    restorePreviousEditorContext();
}

// Does the part common to all containers. For a mode other than 0 the caller still has to show the
// right panel, load it and set m_editorMode; mode 0 does the whole clean-up here.
void WindowEditors::MultiModeChangedEx(int mode)
{
    OnHideActionEditor();
    QSharedPointer<ItemBeanProfile> reselect;
    // The open container is looked up first, because the panels are hidden and cleared further
    // down and could not be asked afterwards.
    if (mode == 0) {
        if (m_multiList && !m_multiList->isHidden())
            reselect = m_multiList->getProfile();
        else if (m_comboPanel && !m_comboPanel->isHidden())
            reselect = m_comboPanel->boundItem();
        else if (m_triggerPanel && !m_triggerPanel->isHidden())
            reselect = m_triggerPanel->boundItem();
        else if (m_popKeyPanel && !m_popKeyPanel->isHidden())
            reselect = m_popKeyPanel->popKey();
    }
    // The device tool is disabled while a container is open, as is the preview hidden below, so
    // the edited item's device stays in view.
    if (QWidget* tool = formWidget(m_window, "device_tool"))
        tool->setEnabled(mode == 0);
    if (m_multiPanel) {
        // As wide as the device pages it stands in for at their least, which the window lowers on
        // a narrow screen: a wider least of its own pushed the catalogue past the window's edge.
        const QStackedWidget* pages = m_window->form().frame_11;
        if (mode != 0 && pages && pages->currentWidget())
            m_multiPanel->setMinimumWidth(pages->currentWidget()->minimumWidth());
        m_multiPanel->setVisible(mode != 0);
    }
    if (QWidget* preview = formWidget(m_window, "deckPreview"))
        preview->setVisible(mode == 0);
    const QString type = m_window->currentDeviceType();
    // Only these device types have their tab row toggled; for others its visibility is left as it
    // is.
    if (TaveloDeck::isDial(type) || TaveloDeck::isTurnlet(type) || TaveloDeck::isKevraKey(type)
        || isQ310XModel(type)) {
        if (QWidget* tabs = formWidget(m_window, "widget_pluginListTab"))
            tabs->setVisible(mode == 0);
    }
    if (m_editorPorts.catalogue)
        m_editorPorts.catalogue->setMultiActionMode(mode);
    if (mode != 0)
        return;

    setKeyLogicPanelsVisible(false);
    if (m_popKeyPanel) {
        m_popKeyPanel->hide();
        m_popKeyPanel->clear();
    }
    m_editorMode = EditorSingle;
    // Filled only by a trigger container. It is emptied after use so that a later return to mode 0
    // does not switch the tree again.
    if (!m_savedCatalogueType.isEmpty()) {
        if (m_editorPorts.catalogue)
            m_editorPorts.catalogue->selectTreeType(m_savedCatalogueType);
        m_savedCatalogueType.clear();
    }
    m_containerKey.clear();
    if (m_multiList)
        m_multiList->clear();
    // Comes last because reselecting may open an action editor, which needs the mode and panels
    // already reset.
    if (reselect)
        reselectContainer(reselect);
}

// Selects the container again where it lives: in an accessory's panel, as a dial control, or as a
// key on the board. Only the dial branch opens the action editor from here.
void WindowEditors::reselectContainer(const QSharedPointer<ItemBeanProfile>& container)
{
    const QString type = DeviceManager::instance().deviceType(container->m_deviceSn);
    EditorDevicePanels* panels = m_editorPorts.devicePanels;
    if (TaveloDeck::isKevraKey(type) || TaveloDeck::isKevraTalk(type) || TaveloDeck::isKevraRing(type)
        || TaveloDeck::isTurnlet(type)) {
        // Turnlet is the remainder of the four types tested above; a type added to that test needs
        // its own branch here, or it is taken for a Turnlet.
        const EditorDevicePanels::Panel panel = TaveloDeck::isKevraKey(type)    ? EditorDevicePanels::KevraKey
                                                : TaveloDeck::isKevraTalk(type) ? EditorDevicePanels::KevraTalk
                                                : TaveloDeck::isKevraRing(type) ? EditorDevicePanels::KevraRing
                                                                    : EditorDevicePanels::Turnlet;
        if (panels)
            panels->selectIfShown(panel, container);
        return;
    }
    if (container->isDialType() || container->isQ310XType()) {
        if (m_editorPorts.board)
            m_editorPorts.board->selectControl(container->m_control);
        // As the dial board's click reports it: no sender of its own.
        onShowItemActionEditor(container, nullptr);
        return;
    }
    if (!m_editorPorts.board)
        return;
    if (QObject* button = m_editorPorts.board->keyButtonOf(container))
        m_editorPorts.board->selectKeyButton(button);
}

// The multi list always gets the opposite state, so hiding the key-logic panels shows it. A caller
// that wants neither must hide the list afterwards.
void WindowEditors::setKeyLogicPanelsVisible(bool visible)
{
    if (m_comboPanel)
        m_comboPanel->setVisible(visible);
    if (m_triggerPanel)
        m_triggerPanel->setVisible(visible);
    if (m_multiList)
        m_multiList->setVisible(!visible);
}

// Leaves the push to the caller, because restorePreviousEditorContext uses this method as well. A
// null item, another action or a preset is refused before anything changes.
void WindowEditors::showPopKeyEditor(QSharedPointer<ItemBeanProfile> item)
{
    if (!item || !item->isPopKeyAction() || ItemBeanCommonUtils::isPresetPopAction(item->m_actionUuid))
        return;
    MultiModeChangedEx(3);
    if (m_multiRadio)
        m_multiRadio->hide();
    if (m_multiList)
        m_multiList->hide();
    if (m_comboPanel)
        m_comboPanel->hide();
    if (m_triggerPanel)
        m_triggerPanel->hide();
    if (m_popKeyPanel) {
        m_popKeyPanel->show();
        m_popKeyPanel->loadFromProfile(item);
    }
    QString name = m_editorPorts.catalogue ? m_editorPorts.catalogue->actionName(item->m_actionUuid) : QString();
    // Without a catalogue, or when it knows no name for the action, the title falls back to the
    // item's own name.
    if (name.isEmpty())
        name = item->m_name;
    if (m_multiBack)
        m_multiBack->setText(name);
    m_containerKey = item->getKey();
    m_editorMode = EditorPopKey;
    OnSetContent(0);
}

// Closes the action editor first, as the step it shows belongs to the list being left. Any index
// other than 0 checks the second button.
void WindowEditors::OnMultiArray(int index)
{
    OnHideActionEditor();
    if (m_multi0 && m_multi1) {
        m_multi0->setChecked(index == 0);
        m_multi1->setChecked(index != 0);
    }
    if (m_multiList)
        m_multiList->loadMultiAction(index);
}

// Keypad wins as soon as one action supports it: with one Encoder-only action and one that allows
// both, the target is Keypad. An empty list gives Encoder. The tab is selected only if it differs
// from the current type.
void WindowEditors::autoSwitchTreeTab(const QList<QString>& actionIds)
{
    EditorCatalogue* catalogue = m_editorPorts.catalogue;
    if (!catalogue)
        return;
    QString target = QStringLiteral("Encoder");
    for (const QString& id : actionIds) {
        if (catalogue->actionTypes(id).contains(QLatin1String("Keypad"))) {
            target = QStringLiteral("Keypad");
            break;
        }
    }
    if (catalogue->currentType() != target)
        catalogue->selectTab(target);
}

// Turnlet items go to the presenter whatever their action is. For other devices only the hotkey
// action counts, and both a known device type and the dial port are needed.
void WindowEditors::onLoadButtonFuntion(QSharedPointer<ItemBeanProfile> profile)
{
    if (!profile)
        return;
    if (profile->isTurnletType()) {
        m_window->profilePresenter()->loadButtonFunction(profile);
        return;
    }
    if (profile->m_actionUuid != kHotkeyAction)
        return;
    const QString type = DeviceManager::instance().deviceType(profile->m_deviceSn);
    if (type.isEmpty()) {
        qCDebug(lcEditors) << "deviceType is empty";
        return;
    }
    DispatchDialDevices* dial = m_window->dispatchPorts().dialDevices;
    if (!dial)
        return;
    // A plain button has one hotkey, and its position is derived from the control. An empty hotkey
    // sends nothing.
    if (profile->m_beanType != QLatin1String("Encoder")) {
        const BaseKnobSubAction action = BaseKnobSubAction::fromJson(profile->m_actionParam);
        if (!action.Hotkey.isEmpty())
            dial->setButtonFunction(profile->m_deviceSn, Deck::GetDeviceIDFromControl(type, profile->m_control),
                                    action.Hotkey, type);
        return;
    }
    // An Encoder item can carry a hotkey for each sub-action, and each one is a separate position
    // on the device. Of three sub-actions with one hotkey empty, at most two are sent.
    const KnobActionParam2 knob = KnobActionParam2::fromJson(profile->m_actionParam);
    for (auto it = knob.subActions.cbegin(); it != knob.subActions.cend(); ++it) {
        if (it.value().Hotkey.isEmpty())
            continue;
        DeviceControlDescriptor descriptor;
        // The registry maps device type, control and sub-action to a position; a combination it
        // does not know is skipped and the rest still go out.
        if (!DeviceControlRegistry::instance().findBySubAction(type, profile->m_control, it.key(), &descriptor))
            continue;
        dial->setButtonFunction(profile->m_deviceSn, descriptor.position, it.value().Hotkey, type);
    }
}
