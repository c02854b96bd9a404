// Drops the window the program builds refuses, each said where the user looks: a notice over the
// window, in the user's language, with its reason, shown without holding the window or the drag.
#include "cataloguedrop.h"
#include "decklabelstub.h"
#include "deckboardport.h"
#include "devicecontrolitem.h"
#include "ownwindow.h"
#include "elementmanager.h"
#include "itembeanbutton.h"
#include "itembeanbuttonkey.h"
#include "itembeancommonutils.h"
#include "itembeanprofilemanager.h"
#include "multiactionlistwidget.h"
#include "pluginslotwidget.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QJsonDocument>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
const QString kDeck = QStringLiteral("x-sn");
const QString kTurnlet = QStringLiteral("t-sn");
const QString kProfile = QStringLiteral("Default");
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
const QString kMedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
// An action the catalogue supports on other devices only.
const QString kElsewhere = QStringLiteral("com.tavelo.test.elsewhere");
const QString kKeypad = QStringLiteral("Keypad");
const QString kEncoder = QStringLiteral("Encoder");
// The grid keys the page holds fixed actions on, and the Q310X strip's first button.
const QString kBackKey = QStringLiteral("1_0");
const QString kFolderKey = QStringLiteral("2_0");
const QString kStripButton = QStringLiteral("0_3");
const QString kMultiKey = QStringLiteral("3_0");

// What a move of another key's action carries.
std::unique_ptr<QMimeData> moveDrag(const QString& type)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QStringLiteral("action/move"), "moved-elsewhere");
    mime->setData(QStringLiteral("application/plugin_action_type"), type.toUtf8());
    return mime;
}
// The catalogue, which supports kElsewhere on no device shown here.
class DeviceCatalogue : public FakeCatalogue
{
public:
    bool isSupportEx(const QString& id, bool checkController, const QString& device, bool skip) const override
    {
        return id != kElsewhere && FakeCatalogue::isSupportEx(id, checkController, device, skip);
    }
};
}  // namespace

class tst_MainWindowRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aRefusedDropSaysWhyWithoutHoldingTheWindow_data();
    void aRefusedDropSaysWhyWithoutHoldingTheWindow();
    void aMoveTheStoreRefusesSaysWhy_data();
    void aMoveTheStoreRefusesSaysWhy();
    void aPasteTheStoreRefusesOnAnAccessorySaysWhy();
    void anEditByMenuOrKeyboardSaysWhyItIsRefused_data();
    void anEditByMenuOrKeyboardSaysWhyItIsRefused();
    void returnKeepsTheActionAReplacementWouldTake();
    void aStepEditTheStoreRefusesSaysWhy_data();
    void aStepEditTheStoreRefusesSaysWhy();

private:
    void showDevice(const QString& sn);
    QWidget* gridKey(const QString& key) const;
    QWidget* accessoryControl(const QString& sn, const QString& type) const;

    QTemporaryDir m_home;
    DeviceCatalogue m_actionTree;
    QStringList m_deckPages;
    OwnWindow m_own;
};

void tst_MainWindowRefusals::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    for (const QString& action : {kHotkey, kNext, kElsewhere, kMedia})
        m_actionTree.folders.insert(action, QString());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    m_deckPages = addDeviceWithProfile(kDeck, "Q310X", kProfile, 1);
    addDeviceWithProfile(kTurnlet, "Q150N", kProfile, 1);
    // A page written elsewhere may hold a folder's back action on any key, and the strip button
    // a back action too; a folder key's page is its own.
    storeAction(kDeck, kProfile, m_deckPages[0], kBackKey, actionRecord(ItemBeanActionIds::PageBack, "back-1"));
    storeAction(kDeck, kProfile, m_deckPages[0], kStripButton, actionRecord(ItemBeanActionIds::PageBack, "back-2"));
    storeAction(kDeck, kProfile, m_deckPages[0], kMultiKey,
                actionRecord(ItemBeanActionIds::Routine, "multi-1", QJsonObject{{"Actions", QJsonArray()}}));
    storeAction(kDeck, kProfile, m_deckPages[0], kFolderKey,
                actionRecord(ItemBeanActionIds::Folder, "folder-1", QJsonObject{{"ProfileUUID", "folder-page"}}));
    // The replacement of a key's action is confirmed once and for all.
    QSettings answers(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    answers.setValue(QStringLiteral("msgbox_show_again"), false);
}

void tst_MainWindowRefusals::init()
{
    m_own.buildIn(QStringLiteral("de_DE"), m_actionTree);
    m_own.link.running.insert(kDeck);
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
}

void tst_MainWindowRefusals::cleanup()
{
    m_own.window.reset();
}

void tst_MainWindowRefusals::showDevice(const QString& sn)
{
    WindowDeviceList& devices = m_own.window->deviceList();
    if (!devices.deviceAction(sn))
        devices.installDeviceToList(DeviceManager::instance().deviceType(sn), sn);
    QVERIFY(devices.deviceAction(sn));
    devices.activateDeviceAction(devices.deviceAction(sn));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), sn);
}

QWidget* tst_MainWindowRefusals::gridKey(const QString& key) const
{
    auto* board = dynamic_cast<DeckBoardPort*>(m_own.window->dispatchPorts().board);
    return board ? board->keys().value(key) : nullptr;
}

// The first control of the kind type on the accessory sn's panel, once it shows a record of its page.
QWidget* tst_MainWindowRefusals::accessoryControl(const QString& sn, const QString& type) const
{
    for (PluginSlotWidget* slot : m_own.window->findChildren<PluginSlotWidget*>()) {
        QWidget* target = slot->interactionTarget();
        const DeviceControlItem* item = target ? DeviceControlItem::fromWidget(target) : nullptr;
        if (item && item->getType() == type && item->getProfile() && item->getProfile()->m_deviceSn == sn
            && !item->getProfile()->m_pageUuid.isEmpty())
            return target;
    }
    return nullptr;
}

void tst_MainWindowRefusals::aRefusedDropSaysWhyWithoutHoldingTheWindow_data()
{
    QTest::addColumn<QString>("device");
    // A grid key's position, or "strip", "knob", "accessory button", "accessory knob" (of the
    // accessory's panel), "multi list" (the list of the multi action on kMultiKey, opened).
    QTest::addColumn<QString>("control");
    // What is dragged: a catalogue action's id, "move" (another control's action) or "file" (a web shortcut).
    QTest::addColumn<QString>("drag");
    QTest::addColumn<QString>("type");     // the controller type the dragged action is made for
    QTest::addColumn<QString>("logged");   // the log line, a pattern
    QTest::addColumn<QString>("says");

    const QString knobOnButton = QStringLiteral("Dies ist eine Taste: Die Aktion eines Drehknopfs");
    const QString buttonOnKnob = QStringLiteral("Dies ist ein Drehknopf: Die Aktion einer Taste");
    const QString fixed = QStringLiteral("Eine Ordnertaste und die Zurück-Taste eines Ordners behalten ihre eigene Aktion");
    const QString keeps = QStringLiteral("^Drop refused on control \\d+ : a folder key or a folder's back key keeps its action$");
    const QString move = QStringLiteral("move");
    QTest::newRow("a knob's action on the Q150N's button")
        << kTurnlet << "accessory button" << kHotkey << kEncoder
        << "^Drop refused on control \\d+ : a knob's action does not go on a button$" << knobOnButton;
    QTest::newRow("a button's action on a Q310X knob")
        << kDeck << "knob" << kHotkey << kKeypad
        << "^Drop refused on control 18 : a button's action does not go on a knob$" << buttonOnKnob;
    QTest::newRow("a knob's move onto a grid key")
        << kDeck << "0_0" << move << kEncoder << "^Drop refused on control \\d+ : a knob's action does not go on a button$"
        << knobOnButton;
    QTest::newRow("the store refuses the strip button's back action")
        << kDeck << "strip" << kHotkey << kKeypad
        << "^Drop refused on control 16 : the action was not stored: fixed page action cannot be replaced$" << fixed;
    QTest::newRow("an action on a folder's back key") << kDeck << kBackKey << kHotkey << kKeypad << keeps << fixed;
    QTest::newRow("a move onto a folder's back key") << kDeck << kBackKey << move << kKeypad << keeps << fixed;
    QTest::newRow("an action on a folder key") << kDeck << kFolderKey << kHotkey << kKeypad << keeps << fixed;
    QTest::newRow("an action the Q310X does not support, on its strip")
        << kDeck << "strip" << kElsewhere << kKeypad << "^Drop refused on control 16 : the device does not support the action$"
        << QStringLiteral("Dieses Gerät unterstützt diese Aktion nicht");
    QTest::newRow("a file on a Q310X knob")
        << kDeck << "knob" << "file" << kKeypad << "^Drop refused on control 18 : a button's action does not go on a knob$"
        << buttonOnKnob;
    QTest::newRow("a file on the Q150N's knob")
        << kTurnlet << "accessory knob" << "file" << kKeypad
        << "^Drop refused on control \\d+ : a button's action does not go on a knob$" << buttonOnKnob;
    QTest::newRow("an action the Q150N does not support, on its button")
        << kTurnlet << "accessory button" << kElsewhere << kKeypad
        << "^Drop refused on control \\d+ : the device does not support the action$"
        << QStringLiteral("Dieses Gerät unterstützt diese Aktion nicht");
    QTest::newRow("the store refuses a folder in a multi action")
        << kDeck << "multi list" << ItemBeanActionIds::Folder << kKeypad
        << "MultiActionListWidget drop rejected .*action is not supported in this flow container"
        << QStringLiteral("Diese Aktion kann nicht in eine Mehrfachaktion aufgenommen werden");
}

// The drop is not taken and nothing is stored; the notice shows over the window with the reason in
// the user's language and the log has the control and the reason. The drop handler returns at
// once, without a loop of its own (a timer due at the drop has not run when it returns), and the
// window takes a click while the notice shows.
void tst_MainWindowRefusals::aRefusedDropSaysWhyWithoutHoldingTheWindow()
{
    QFETCH(QString, device);
    QFETCH(QString, control);
    QFETCH(QString, drag);
    QFETCH(QString, type);
    QFETCH(QString, logged);
    QFETCH(QString, says);
    showDevice(device);
    if (QTest::currentTestFailed())
        return;

    QWidget* target = nullptr;
    DeckControl shownControl = DeckControl(0);
    if (control.startsWith(QLatin1String("accessory "))) {
        const QString kind = control.endsWith(QLatin1String("knob")) ? kEncoder : kKeypad;
        QTRY_VERIFY(accessoryControl(device, kind));
        target = accessoryControl(device, kind);
    } else if (control == QLatin1String("multi list")) {
        QTRY_VERIFY(gridKey(kMultiKey));
        QTest::mouseDClick(gridKey(kMultiKey), Qt::LeftButton);
        auto* list = m_own.window->findChild<MultiActionListWidget*>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        target = list->viewport();
    } else if (control == QLatin1String("knob") || control == QLatin1String("strip")) {
        const char* name = control == QLatin1String("knob") ? "knob_1" : "btn_1";
        target = m_own.window->findChild<QWidget*>(QLatin1String(name));
        shownControl = control == QLatin1String("knob") ? DECK_Q310X_KNOB1 : DECK_Q310X_BTN1;
        QTRY_VERIFY(ElementManager::getInstance()->getProfile(shownControl)
                    && ElementManager::getInstance()->getProfile(shownControl)->m_deviceSn == device);
    } else {
        QTRY_VERIFY(gridKey(control) && qobject_cast<ItemBeanButton*>(gridKey(control))->getProfile()
                    && qobject_cast<ItemBeanButton*>(gridKey(control))->getProfile()->m_deviceSn == device);
        target = gridKey(control);
    }
    QVERIFY(target);
    // What the control holds: its action, or the multi action's steps.
    const auto held = [&] {
        if (const DeviceControlItem* item = DeviceControlItem::fromWidget(target))
            return item->getAction();
        if (auto* key = qobject_cast<ItemBeanButton*>(target))
            return key->getProfile()->m_actionUuid;
        if (shownControl)
            return ElementManager::getInstance()->getProfile(shownControl)->m_actionUuid;
        auto* multi = qobject_cast<ItemBeanButton*>(gridKey(kMultiKey));
        return QString::fromUtf8(QJsonDocument(multi->getProfile()->m_actionParam).toJson());
    };
    const QString before = held();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    std::unique_ptr<QMimeData> mime;
    if (drag == QLatin1String("move")) {
        mime = moveDrag(type);
    } else if (drag == QLatin1String("file")) {
        QFile shortcut(m_home.filePath(QStringLiteral("Site.URL")));
        QVERIFY(shortcut.open(QIODevice::WriteOnly));
        shortcut.write("[InternetShortcut]\nURL=http://127.0.0.1/\n");
        shortcut.close();
        mime = std::make_unique<QMimeData>();
        mime->setUrls({QUrl::fromLocalFile(shortcut.fileName())});
    } else {
        mime = catalogueDrag(drag, type);
    }
    bool dropping = true;
    bool ranInTheDrop = false;
    QTimer::singleShot(0, m_own.window.get(), [&] { ranInTheDrop = dropping; });
    QVERIFY(!dropMime(target, mime.get()));
    dropping = false;
    QVERIFY2(!ranInTheDrop, "the drop handler ran an event loop of its own");

    ToastDialogImpl* notice = refusalNotice(m_own.window.get());
    QVERIFY(notice);
    QVERIFY2(shownText(notice).contains(says), qPrintable(shownText(notice)));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->autoCloseTimer()->isActive());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(notice->parentWidget(), m_own.window.get());

    // Nothing changed on the control.
    QCOMPARE(held(), before);

    // The window takes input while the notice shows: a click on a grid key selects it.
    if (device == kDeck && control != QLatin1String("multi list")) {
        QWidget* other = gridKey(QStringLiteral("4_0"));
        QVERIFY(other);
        QTest::mouseClick(other, Qt::LeftButton);
        QVERIFY(qobject_cast<ItemBeanButton*>(other)->getProfile()->m_selected
                || SelectedButton::instance()->getSelected() == other);
        QVERIFY(notice->isVisible());
    }
    // It goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!refusalNotice(m_own.window.get()), 10000);
}

void tst_MainWindowRefusals::aMoveTheStoreRefusesSaysWhy_data()
{
    // A grid key's position, "strip" for the strip's second button, or "other profile" for a key
    // of the profile the window showed when the drag began (a linked profile may follow its
    // application to the front while the user drags).
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");  // the grid key the action is dropped on
    QTest::addColumn<QString>("detail");  // the store's detail in the log
    QTest::addColumn<QString>("says");
    const QString fixed = QStringLiteral("die Zurück-Taste eines Ordners behalten ihre eigene Aktion");
    QTest::newRow("a folder key's action") << kFolderKey << kBackKey << "fixed page action cannot be swapped" << fixed;
    QTest::newRow("the strip button's action") << "strip" << kBackKey << "fixed page action cannot be swapped" << fixed;
    QTest::newRow("a key of another profile")
        << "other profile" << QStringLiteral("4_0") << "actions can only swap within one profile"
        << QStringLiteral("Aktionen lassen sich nur innerhalb eines Profils tauschen");
}

// A move drag ends where it started: the source swaps once the target took the drop. When the
// store refuses the swap, the notice says why over the window, in the store's own words for its
// reason, and neither control changes.
void tst_MainWindowRefusals::aMoveTheStoreRefusesSaysWhy()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, detail);
    QFETCH(QString, says);
    showDevice(kDeck);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(gridKey(target) && qobject_cast<ItemBeanButton*>(gridKey(target))->getProfile()->m_deviceSn == kDeck);
    auto* onto = qobject_cast<ItemBeanButton*>(gridKey(target));
    const QString targetAction = onto->getProfile()->m_actionUuid;
    QSharedPointer<ItemBeanProfile> moved;
    std::function<void()> finish;
    if (source == QLatin1String("strip")) {
        auto* label = m_own.window->findChild<DeckLabelStub*>(QStringLiteral("label_2"));
        QVERIFY(label);
        moved = ElementManager::getInstance()->getProfile(DECK_Q310X_BTN2);
        finish = [label, onto, moved] { label->finishMoveDrag(onto, moved); };
    } else if (source == QLatin1String("other profile")) {
        moved = QSharedPointer<ItemBeanProfile>(new ItemBeanProfile);
        moved->m_deviceSn = kDeck;
        moved->m_profile = QStringLiteral("Left behind");
        moved->m_pageUuid = QStringLiteral("left-page");
        moved->m_beanType = onto->getProfile()->m_beanType;
        moved->m_actionUuid = kHotkey;
        moved->m_actionId = QStringLiteral("left-behind");
        auto* key = qobject_cast<ItemBeanButtonKey*>(gridKey(QStringLiteral("0_0")));
        QVERIFY(key);
        finish = [key, onto, moved] { key->finishMoveDrag(onto, moved); };
    } else {
        auto* key = qobject_cast<ItemBeanButtonKey*>(gridKey(source));
        QVERIFY(key);
        moved = key->getProfile();
        finish = [key, onto, moved] { key->finishMoveDrag(onto, moved); };
    }
    QVERIFY(moved);
    const QString movedAction = moved->m_actionUuid;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Drop refused on control \\d+ : the action was not stored: "
                                            + QRegularExpression::escape(detail) + "$"));
    finish();
    ToastDialogImpl* notice = refusalNotice(m_own.window.get());
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY2(shownText(notice).contains(says), qPrintable(shownText(notice)));
    QCOMPARE(onto->getProfile()->m_actionUuid, targetAction);
    QCOMPARE(moved->m_actionUuid, movedAction);
    QTRY_VERIFY_WITH_TIMEOUT(!refusalNotice(m_own.window.get()), 10000);
}

// Control+V on a control of the Q150N's panel pastes what was copied; a knob's action copied
// onto its button is refused by the store, and the notice says why over the window.
void tst_MainWindowRefusals::aPasteTheStoreRefusesOnAnAccessorySaysWhy()
{
    showDevice(kTurnlet);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(accessoryControl(kTurnlet, kKeypad));
    QWidget* target = accessoryControl(kTurnlet, kKeypad);
    const QString before = DeviceControlItem::fromWidget(target)->getAction();
    ItemBeanProfile knob;
    knob.m_actionUuid = kHotkey;
    knob.m_actionId = QStringLiteral("copied-knob-action");
    knob.m_beanType = kEncoder;
    ItemBeanProfileManager::instance()->setProfileClip(knob);
    const auto forget = qScopeGuard([] { ItemBeanProfileManager::instance()->setProfileClip(ItemBeanProfile()); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Drop refused on control \\d+ : the action was not stored: "
                                                          "incompatible controller type$"));
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    ToastDialogImpl* notice = refusalNotice(m_own.window.get());
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY2(shownText(notice).contains(QStringLiteral("anderen Art von Bedienelement")), qPrintable(shownText(notice)));
    QCOMPARE(DeviceControlItem::fromWidget(target)->getAction(), before);
    QTRY_VERIFY_WITH_TIMEOUT(!refusalNotice(m_own.window.get()), 10000);
}

void tst_MainWindowRefusals::anEditByMenuOrKeyboardSaysWhyItIsRefused_data()
{
    QTest::addColumn<QString>("device");
    // A grid key's position, "accessory button" (of the Q150N's panel), a Q310X strip label's name
    // or a strip control's name ("knob_1").
    QTest::addColumn<QString>("control");
    // "paste" (Control+V), "click, paste" (a click on the control, then Control+V to whatever has
    // the keyboard), "list paste" (Paste of the menu of the list of the multi action on
    // kMultiKey, opened), or the grid key's menu entry "act_to_flow" or "act_to_folder".
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("copied");  // the copied action, and the controller type it was copied from
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("says");

    const QString unsupported = QStringLiteral("^Drop refused on control \\d+ : the device does not support the action$");
    const QString notHere = QStringLiteral("Dieses Gerät unterstützt diese Aktion nicht");
    const QString fixed = QStringLiteral("die Zurück-Taste eines Ordners behalten ihre eigene Aktion");
    const QString paste = QStringLiteral("paste");
    QTest::newRow("an action the Q310X does not support, pasted on a grid key")
        << kDeck << "0_0" << paste << kElsewhere << kKeypad << unsupported << notHere;
    QTest::newRow("an action the Q150N does not support, pasted on its button")
        << kTurnlet << "accessory button" << paste << kElsewhere << kKeypad << unsupported << notHere;
    QTest::newRow("an action the Q310X does not support, pasted on a strip button")
        << kDeck << "label_2" << paste << kElsewhere << kKeypad << unsupported << notHere;
    QTest::newRow("a knob's action pasted on a grid key")
        << kDeck << "0_0" << paste << kHotkey << kEncoder
        << "^Drop refused on control \\d+ : the action was not stored: incompatible controller type$"
        << QStringLiteral("anderen Art von Bedienelement");
    QTest::newRow("Play pasted on a strip knob after a click on it")
        << kDeck << "knob_1" << "click, paste" << kMedia << kKeypad
        << "^Drop refused on control 18 : the action was not stored: incompatible controller type$"
        << QStringLiteral("anderen Art von Bedienelement");
    QTest::newRow("a folder pasted into a multi action's list")
        << kDeck << kMultiKey << "list paste" << ItemBeanActionIds::Folder << kKeypad
        << "MultiActionListWidget paste rejected .*action is not supported in this flow container"
        << QStringLiteral("Diese Aktion kann nicht in eine Mehrfachaktion aufgenommen werden");
    QTest::newRow("an action pasted on the strip button's back action")
        << kDeck << "label_1" << paste << kHotkey << kKeypad
        << "^Drop refused on control 16 : the action was not stored: fixed page action cannot be pasted$" << fixed;
    QTest::newRow("a multi action moved to a multi action")
        << kDeck << kMultiKey << "act_to_flow" << QString() << QString()
        << "^Drop refused on control \\d+ : the action was not stored: action cannot be converted to a flow container$"
        << QStringLiteral("Diese Aktion kann nicht in eine Mehrfachaktion aufgenommen werden");
    QTest::newRow("a folder key moved to a folder")
        << kDeck << kFolderKey << "act_to_folder" << QString() << QString()
        << "^Drop refused on control \\d+ : the action was not stored: fixed page action cannot be converted to a "
           "folder$"
        << fixed;
}

// A paste by Control+V, or a move of a grid key's action into a multi action or a folder by its
// menu, that is refused stores nothing: the notice over the window says why, in the user's
// language, without holding the window. Control+V asks what the menu's Paste asks: an action
// the device does not support is refused.
void tst_MainWindowRefusals::anEditByMenuOrKeyboardSaysWhyItIsRefused()
{
    QFETCH(QString, device);
    QFETCH(QString, control);
    QFETCH(QString, edit);
    QFETCH(QString, copied);
    QFETCH(QString, type);
    QFETCH(QString, logged);
    QFETCH(QString, says);
    showDevice(device);
    if (QTest::currentTestFailed())
        return;

    QWidget* target = nullptr;
    std::function<QString()> held;
    if (control.startsWith(QLatin1String("accessory "))) {
        QTRY_VERIFY(accessoryControl(device, kKeypad));
        target = accessoryControl(device, kKeypad);
        held = [target] { return DeviceControlItem::fromWidget(target)->getAction(); };
    } else if (control.startsWith(QLatin1String("label_")) || control == QLatin1String("knob_1")) {
        const DeckControl shown = control == QLatin1String("label_1")   ? DECK_Q310X_BTN1
                                  : control == QLatin1String("knob_1") ? DECK_Q310X_KNOB1
                                                                        : DECK_Q310X_BTN2;
        QTRY_VERIFY(ElementManager::getInstance()->getProfile(shown)
                    && ElementManager::getInstance()->getProfile(shown)->m_deviceSn == device);
        target = m_own.window->findChild<QWidget*>(control);
        held = [shown] { return ElementManager::getInstance()->getProfile(shown)->m_actionUuid; };
    } else {
        QTRY_VERIFY(gridKey(control) && qobject_cast<ItemBeanButton*>(gridKey(control))->getProfile()
                    && qobject_cast<ItemBeanButton*>(gridKey(control))->getProfile()->m_deviceSn == device);
        target = gridKey(control);
        held = [target] { return qobject_cast<ItemBeanButton*>(target)->getProfile()->m_actionUuid; };
    }
    QVERIFY(target);
    if (edit == QLatin1String("list paste"))
        held = [target] {
            return QString::fromUtf8(QJsonDocument(qobject_cast<ItemBeanButton*>(target)->getProfile()->m_actionParam).toJson());
        };
    const QString before = held();

    ItemBeanProfile clip;
    clip.m_actionUuid = copied;
    clip.m_actionId = QStringLiteral("copied-action");
    clip.m_beanType = type;
    if (!copied.isEmpty())
        ItemBeanProfileManager::instance()->setProfileClip(clip);
    const auto forget = qScopeGuard([] { ItemBeanProfileManager::instance()->setProfileClip(ItemBeanProfile()); });

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    if (edit == QLatin1String("paste")) {
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else if (edit == QLatin1String("list paste")) {
        QTest::mouseDClick(target, Qt::LeftButton);
        auto* list = m_own.window->findChild<MultiActionListWidget*>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        list->pasteAction()->trigger();
    } else if (edit == QLatin1String("click, paste")) {
        // The keys go where a real key press goes: the focus widget, else the active window.
        m_own.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_own.window.get()));
        QTest::mouseClick(target, Qt::LeftButton);
        QWidget* keyboard = QApplication::focusWidget() ? QApplication::focusWidget() : m_own.window.get();
        QTest::keyClick(keyboard, Qt::Key_V, Qt::ControlModifier);
    } else {
        auto* key = qobject_cast<ItemBeanButtonKey*>(target);
        QVERIFY(key && key->prepareContextMenu());
        QAction* entry = nullptr;
        for (QAction* a : key->contextMenu()->actions())
            entry = a->objectName() == edit ? a : entry;
        QVERIFY(entry);
        entry->trigger();
    }
    ToastDialogImpl* notice = refusalNotice(m_own.window.get());
    QVERIFY2(notice, "the refused edit said nothing");
    QVERIFY(notice->isVisible());
    QVERIFY2(shownText(notice).contains(says), qPrintable(shownText(notice)));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(notice->parentWidget(), m_own.window.get());
    QCOMPARE(held(), before);
}

// A catalogue action dropped on a key that holds one asks first (until the user says not to
// ask again); Return answers that question with Cancel, and the key keeps its action.
void tst_MainWindowRefusals::returnKeepsTheActionAReplacementWouldTake()
{
    QSettings answers(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    answers.setValue(QStringLiteral("msgbox_show_again"), true);
    const auto askNoMore = qScopeGuard([] {
        QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue(QStringLiteral("msgbox_show_again"), false);
    });
    showDevice(kDeck);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(gridKey(kMultiKey) && qobject_cast<ItemBeanButton*>(gridKey(kMultiKey))->getProfile()->m_deviceSn == kDeck);
    auto* key = qobject_cast<ItemBeanButton*>(gridKey(kMultiKey));
    const QString before = key->getProfile()->m_actionUuid;
    QString asked;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* question = QApplication::activeModalWidget();
        if (!question)
            return;
        answer.stop();
        asked = QString::fromLatin1(question->metaObject()->className());
        QTest::keyClick(question->focusWidget() ? question->focusWidget() : question, Qt::Key_Return);
    });
    answer.start(20);
    const std::unique_ptr<QMimeData> mime = catalogueDrag(kHotkey, kKeypad);
    QVERIFY(!dropMime(key, mime.get()));
    QCOMPARE(asked, QStringLiteral("QMessageBox"));
    QCOMPARE(key->getProfile()->m_actionUuid, before);
}

void tst_MainWindowRefusals::aStepEditTheStoreRefusesSaysWhy_data()
{
    // "delete": the list menu's Delete on the second step; "move": the second step dragged above
    // the first.
    QTest::addColumn<QString>("edit");
    QTest::newRow("a step deleted") << "delete";
    QTest::newRow("a step moved") << "move";
}

// A step of a multi action's list deleted or moved, where the store refuses the edit (its list
// holds fewer steps than the list shows, one having gone meanwhile by another way): the notice
// over the window says so in the user's language, and the store keeps its steps as they were.
void tst_MainWindowRefusals::aStepEditTheStoreRefusesSaysWhy()
{
    QFETCH(QString, edit);
    if (edit == QLatin1String("move") && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("a drag within the list takes the platform's own drag: the X11 run holds it");
    showDevice(kDeck);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(gridKey(kMultiKey) && qobject_cast<ItemBeanButton*>(gridKey(kMultiKey))->getProfile()->m_deviceSn == kDeck);
    const QSharedPointer<ItemBeanProfile> multi = qobject_cast<ItemBeanButton*>(gridKey(kMultiKey))->getProfile();
    ItemBeanProfileManager* store = ItemBeanProfileManager::instance();
    // The multi action is left without steps, as the other functions find it.
    const auto takeBack = qScopeGuard([multi, store] {
        while (!multi->m_actionParam.value(QStringLiteral("Actions")).toArray().isEmpty())
            if (!store->removeFlowListAction(multi, {0, 0}).success)
                break;
    });
    QTest::mouseDClick(gridKey(kMultiKey), Qt::LeftButton);
    auto* list = m_own.window->findChild<MultiActionListWidget*>();
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    for (const QString& action : {kHotkey, kNext})
        QVERIFY(dropOn(list->viewport(), action));
    QTRY_COMPARE(list->count(), 2);
    QVERIFY(store->removeFlowListAction(multi, {0, 1}).success);
    QCOMPARE(list->count(), 2);
    const QJsonObject kept = multi->m_actionParam;

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^MultiActionListWidget %1 rejected .*flow position out of range").arg(edit)));
    const QRect second = list->visualItemRect(list->item(1));
    if (edit == QLatin1String("delete")) {
        list->ShowMenu(second.center());
        QAction* remove = nullptr;
        for (QAction* action : list->menu()->actions())
            remove = action->text() == QStringLiteral("Löschen") ? action : remove;
        QVERIFY(remove && remove->isEnabled());
        remove->trigger();
        list->menu()->hide();
    } else {
        // Dropped while the list's own drag of the step runs, as a drag within the list ends.
        list->setCurrentRow(1);
        auto* drag = new QDrag(list);
        drag->setMimeData(list->model()->mimeData(list->selectionModel()->selectedIndexes()));
        bool dropped = false;
        QTimer::singleShot(0, list, [&] {
            const QPoint above = list->visualItemRect(list->item(0)).topLeft() + QPoint(4, 1);
            QDragMoveEvent over(above, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &over);
            QDropEvent drop(QPointF(above), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &drop);
            dropped = true;
            QDrag::cancel();
        });
        drag->exec(Qt::MoveAction);
        QVERIFY(dropped);
    }
    ToastDialogImpl* notice = refusalNotice(m_own.window.get());
    QVERIFY2(notice, "the refused edit said nothing");
    QVERIFY(notice->isVisible());
    QVERIFY2(shownText(notice).contains(QStringLiteral("Die Aktion konnte auf dieser Taste nicht gespeichert werden")),
             qPrintable(shownText(notice)));
    QCOMPARE(notice->parentWidget(), m_own.window.get());
    QCOMPARE(multi->m_actionParam, kept);
}

QTEST_MAIN(tst_MainWindowRefusals)
#include "tst_mainwindowrefusals.moc"
