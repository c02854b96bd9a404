/*
 * Drives the Q310X buttons and knobs, and the labels that belong to them, through synthetic drags,
 * drops, keys and hover events, without a real drag running. The control tests build records with
 * item(), which also writes them to a page on disk, and hand them to ElementManager::loadDialInfo
 * before an event is sent. Results are then read from three places: the manifest through stored(),
 * the callback log of RecordingWindow, and the selection and drag state of ElementManager. That
 * manager, the profile manager and the catalogue hook are singletons, so initTestCase() installs
 * the fakes once, while init() and cleanup() give every test and data row a new page and an empty
 * state.
 */
#include "elementmanager.h"
#include "isignal.h"
#include "itembeanbuttonkey.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"
#include "knobactionparam.h"
#include "roundpixlabel.h"
#include "typedelements.h"

#include <QAction>
#include <QEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace {
// initTestCase() enters these ids in the fake catalogue. kUnsupported goes in with supported set
// to false, and kOpen is the action that fileDrops() expects after a shortcut file was dropped.
const QString kPlugA = QStringLiteral("com.test.plug.a");
const QString kPlugB = QStringLiteral("com.test.plug.b");
const QString kKnobAction = QStringLiteral("com.test.plug.knob");
const QString kUnsupported = QStringLiteral("com.test.plug.other");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kCombo = QStringLiteral("com.tavelo.dial.system.combo");

QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// A catalogue that supports its actions on the Q310X (or the current device) only, and whose
// controller test refuses everything, as while it shows the tab of the other controller type.
class DeckCatalogue : public FakeActionTree
{
public:
    // A call with checkController set is refused whatever the id or device, so a caller that
    // relies on that test gets nothing accepted here. Without it, an empty device or "Q310X"
    // passes on to the fake tree's own answer, and another device name is refused.
    bool isSupportEx(const QString& id, bool checkController, const QString& device, bool skip) const override
    {
        // Noted ahead of both refusals, so questions that end in false are counted too;
        // dragEnter() relies on this when it checks that no other device was asked about.
        askedDevices << device;
        if (checkController)
            return false;
        return (device.isEmpty() || device == QLatin1String("Q310X"))
               && FakeActionTree::isSupportEx(id, checkController, device, skip);
    }
    // Mutable because isSupportEx() is const and still has to note its callers; init() empties it.
    mutable QStringList askedDevices;
};

// The main window and presenter, in one log.
class RecordingWindow : public ISignal, public ElementManager::IProfileUpdater
{
public:
    void onItemClicked(QSharedPointer<ItemBeanProfile> i) override { record("clicked", i); }
    void onItemDoubleClicked(QSharedPointer<ItemBeanProfile> i) override { record("doubleClicked", i); }
    void onItemDelete(QSharedPointer<ItemBeanProfile> i) override { record("delete", i); }
    void onItemDropAction(QSharedPointer<ItemBeanProfile> i) override { record("dropAction", i); }
    void onItemPasted(QSharedPointer<ItemBeanProfile> i, bool) override { record("pasted", i); }
    // Two records take part, but the log keeps the first alone: a swap started from control 16
    // reads "swap 16".
    void onItemSwap(QSharedPointer<ItemBeanProfile> s, QSharedPointer<ItemBeanProfile>) override { record("swap", s); }
    // The callbacks with empty bodies leave no entry, so the exact log comparisons below say
    // nothing about them.
    void onAddChildPage(const QString&, const QString&) override {}
    void onClearContent() override {}
    void onLoadButtonFuntion(QSharedPointer<ItemBeanProfile>) override {}
    void onPageUpdate(QSharedPointer<ItemBeanProfile> i) override { record("pageUpdate", i); }
    void onProfileUpdate(QSharedPointer<ItemBeanProfile>) override {}

    QStringList log;

private:
    void record(const char* what, const QSharedPointer<ItemBeanProfile>& i)
    {
        // Gives entries such as "dropAction 16": the callback's name, a space and the number of
        // the control the record belongs to.
        log << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(int(i->m_control));
    }
};

// The application delivers drag moves, leaves and drops only during a drag it runs itself; the
// handlers are called as that delivery would.
template <DeckControl C>
class Control : public TypedQ3XWidget<C>
{
public:
    using TypedQ3XWidget<C>::TypedQ3XWidget;
    using Q3XWidgetStub::dragLeaveEvent;
    using Q3XWidgetStub::dropEvent;
};

// The using-declarations in the public section make the two handlers callable from outside, which
// sendDrop() and the leave in restOnFolderAndPageControls() need.
template <DeckControl C>
class Label : public TypedQ3XLabel<C>
{
public:
    using TypedQ3XLabel<C>::TypedQ3XLabel;
    using DeckLabelStub::dragLeaveEvent;
    using DeckLabelStub::dropEvent;
};

// Payload of an action that is already placed. The instance id lets a control recognise its own
// action coming back, and the type says which kind of control it comes from. The caller owns the
// result; sendDragEnter() and sendDrop() delete it.
QMimeData* moveData(const QString& instanceId, const QString& type)
{
    auto* mime = new QMimeData;
    mime->setData("action/move", instanceId.toUtf8());
    mime->setData("application/plugin_action_type", type.toUtf8());
    return mime;
}

QMimeData* catalogueData(const QString& action, const QString& type = "Keypad")
{
    auto* mime = new QMimeData;
    mime->setData("application/plugin_action", action.toUtf8());
    // catalogueDrops() looks for this Speed of 3 in the manifest after a plain drop, and expects
    // it replaced by defaults for the hotkey and combo actions.
    mime->setData("application/plugin_action_param", R"({"Speed":3})");
    mime->setData("application/plugin_action_name", "Dropped");
    mime->setData("application/plugin_action_group", "Group");
    mime->setData("application/plugin_action_linktitle", "1");
    mime->setData("application/plugin_action_type", type.toUtf8());
    return mime;
}

QMimeData* urlData(const QString& path)
{
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(path)});
    return mime;
}

// Takes ownership of mime, so a payload serves for one call and a following drop needs a new one.
bool sendDragEnter(QWidget& w, QMimeData* mime)
{
    QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // Starts the event as refused, so a true result can come from nothing but a handler that
    // accepted it.
    e.ignore();
    QCoreApplication::sendEvent(&w, &e);
    // sendEvent() returns after the handlers have run, so at this point nothing in the delivery
    // still reads the payload.
    delete mime;
    return e.isAccepted();
}

// A template, because dropEvent() is protected in QWidget and becomes callable through Control and
// Label; a QWidget& parameter would not compile. Like sendDragEnter() it deletes the payload and
// reports whether the handler accepted.
template <typename W>
bool sendDrop(W& w, QMimeData* mime)
{
    QDropEvent e(QPointF(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    w.dropEvent(&e);
    delete mime;
    return e.isAccepted();
}

// Creates an empty file and returns its path, or an empty string when it can't be created. The
// file's content plays no part in these tests, only its name does.
QString touch(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    return f.fileName();
}
}  // namespace

// The Q310X extra controls and their labels: which drags they take, what drops place (checked
// in the page's manifest), menus and keys, the 1000 ms rest, moves, hover and the icon tint.
class tst_DeckExtraControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and runs init() and cleanup() around every
    // test function and every one of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void dragEnter_data();
    void dragEnter();
    void catalogueDrops();
    void dropWithoutRecordIsRefused();
    void fileDrops();
    void contextMenu_data();
    void contextMenu();
    void keyboard();
    void restOnFolderAndPageControls();
    void moves();
    void hoverShowsTheLabel();
    void iconTint();

private:
    QSharedPointer<ItemBeanProfile> item(int c, int column, const QString& action, const QString& beanType = "Keypad");
    // Reads the manifest from disk, not the record in memory, so a change that was made but not
    // saved shows up as a difference.
    QJsonObject stored(const QSharedPointer<ItemBeanProfile>& item) const;

    // Serves as HOME for the run, and is removed from disk with the test object.
    QTemporaryDir m_config;
    // The tree, the host and the window are handed out by address to singletons, so they are
    // members that last for the whole run and not locals of initTestCase().
    DeckCatalogue m_tree;
    RecordingPluginHost m_host;
    RecordingWindow m_window;
    std::unique_ptr<PageFixture> m_fixture;
    ItemBeanProfileManager* m = nullptr;
    QString m_page;
};

void tst_DeckExtraControls::initTestCase()
{
    QVERIFY(m_config.isValid());
    // HOME moves to the temporary directory before the fixture and the managers are touched, so
    // that paths they derive from it don't lead into the user's own profile.
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const QString& a : {kPlugA, kPlugB, kKnobAction, kHotkey, kCombo, ItemBeanActionIds::Folder,
                             ItemBeanActionIds::PageBack, ItemBeanActionIds::PageNext, ItemBeanActionIds::Routine})
        m_tree.actions.insert(a, {});
    FakeActionTree::Action unsupported;
    unsupported.supported = false;
    m_tree.actions.insert(kUnsupported, unsupported);
    FakeActionTree::Action open;
    open.name = QStringLiteral("Open");
    // The empty Path is the slot for the dropped file: fileDrops() finds the file's full path in
    // it afterwards.
    open.actionParam = QJsonObject{{"Path", ""}};
    m_tree.actions.insert(kOpen, open);
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
    // One object takes both roles, so signals and page updates land in a single log and their
    // order relative to one another can be compared.
    ElementManager::getInstance()->setSignalHandler(&m_window);
    ElementManager::getInstance()->setProfileUpdater(&m_window);
}

// The new page id keeps records of an earlier row out of the manifest that stored() reads.
void tst_DeckExtraControls::init()
{
    m_page = uuid();
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    // An empty profile stands for nothing copied; without this reset a copy made by keyboard() or
    // contextMenu() would enable Paste in a later row.
    m->setProfileClip(ItemBeanProfile());
    // Keeps the replace question away, so a drop on a configured control goes through without a
    // modal box that nobody here would answer.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", false);
    m_window.log.clear();
    m_tree.askedDevices.clear();
}

// Qt Test calls this after a failed test as well, so a highlight, a selection or loaded records
// left by an early return don't reach the next test.
void tst_DeckExtraControls::cleanup()
{
    ElementManager* e = ElementManager::getInstance();
    e->setDragLeave(static_cast<DeckControl>(0));
    e->clearSelected();
    e->loadDialInfo({});
    SelectedButton::instance()->update(nullptr);
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
}

// Builds the record, then registers and saves it, so that stored() finds it at once. An empty
// action gets an empty instance id too, which is how the tests make an unconfigured control.
QSharedPointer<ItemBeanProfile> tst_DeckExtraControls::item(int c, int column, const QString& action,
                                                            const QString& beanType)
{
    auto i = m_fixture->placeItem(m_page, column, 0, action, action.isEmpty() ? QString() : uuid());
    i->m_control = static_cast<DeckControl>(c);
    // Has to be set before the record is saved: stored() picks the controller section of the
    // manifest by this type.
    i->m_beanType = beanType;
    m->addProfile(i);
    m->persistActionProfiles({i});
    return i;
}

// Looks for the controller whose Type equals the record's type and takes the entry under the
// record's key. A file that can't be opened, a missing controller or a missing key all give an
// empty object, so an empty Action can also mean that there is no entry.
QJsonObject tst_DeckExtraControls::stored(const QSharedPointer<ItemBeanProfile>& i) const
{
    QFile file(m_fixture->pageFolder(i->m_pageUuid) + QStringLiteral("manifest.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray controllers = QJsonDocument::fromJson(file.readAll()).object().value("Controllers").toArray();
    for (const QJsonValue& c : controllers)
        if (c.toObject().value("Type").toString() == i->m_beanType)
            return c.toObject().value("Actions").toObject().value(i->getKey()).toObject();
    return {};
}

void tst_DeckExtraControls::dragEnter_data()
{
    // Both numbers are DeckControl values: 16 goes with DECK_Q310X_BTN1 and 18 with
    // DECK_Q310X_KNOB1 in the tests below.
    QTest::addColumn<int>("control");  // 16 a button, 18 a knob
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    // Shown as a target: a drag refused for what it carries (another kind of control's action, one
    // the deck does not support, a file on a knob) is let in only so that its drop can say why.
    QTest::addColumn<bool>("target");
    // "self" is replaced in dragEnter() by the record's own instance id and type; this is the one
    // move in the table that is refused outright.
    QTest::newRow("moving the control onto itself") << 16 << "move" << "self" << false << false;
    QTest::newRow("moving another key action") << 16 << "move" << "Keypad" << true << true;
    QTest::newRow("moving a knob action onto a button") << 16 << "move" << "Encoder" << true << false;
    QTest::newRow("key action the deck supports") << 16 << "catalogue" << kPlugB << true << true;
    QTest::newRow("action the deck does not support") << 16 << "catalogue" << kUnsupported << true << false;
    QTest::newRow("knob action onto a knob") << 18 << "catalogue" << kKnobAction << true << true;
    QTest::newRow("key action onto a knob") << 18 << "move" << "Keypad" << true << false;
    // The extension is in upper case on purpose of the check: recognising a shortcut must not
    // depend on lower case.
    QTest::newRow("shortcut file onto a button") << 16 << "file" << "Site.URL" << true << true;
    QTest::newRow("shortcut file onto a knob") << 18 << "file" << "Site.URL" << true << false;
    QTest::newRow("document onto a button") << 16 << "file" << "notes.txt" << false << false;
    QTest::newRow("plain text") << 16 << "text" << "" << false << false;
}

void tst_DeckExtraControls::dragEnter()
{
    QFETCH(int, control);
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(bool, target);
    const bool knob = control == 18;
    // The control starts with an action of its own kind, so it has an instance id for the "self"
    // row to carry.
    auto record = item(control, 0, kPlugA, knob ? "Encoder" : "Keypad");
    ElementManager::getInstance()->loadDialInfo({record});
    Control<DECK_Q310X_BTN1> button;
    Label<DECK_Q310X_BTN1> buttonLabel;
    Control<DECK_Q310X_KNOB1> knobWidget;
    Label<DECK_Q310X_KNOB1> knobLabel;
    QTemporaryDir files;
    const QString file = kind == "file" ? touch(files, value) : QString();

    // The control widget and its label answer alike, and both ask about the Q310X.
    for (Q3XWidgetStub* w : std::initializer_list<Q3XWidgetStub*>{knob ? static_cast<Q3XWidgetStub*>(&knobWidget) : &button,
                                                                  knob ? static_cast<Q3XWidgetStub*>(&knobLabel) : &buttonLabel}) {
        // Built anew for the widget and for the label, since sendDragEnter() deletes what it is
        // given.
        QMimeData* mime = nullptr;
        if (kind == "move")
            mime = moveData(value == "self" ? record->m_actionId : uuid(), value == "self" ? record->m_beanType : value);
        else if (kind == "catalogue")
            mime = catalogueData(value, knob ? "Encoder" : "Keypad");
        else if (kind == "file")
            mime = urlData(file);
        else {
            // Plain text carries none of the formats that moveData() and catalogueData() set and
            // no file either, so there is nothing to place.
            mime = new QMimeData;
            mime->setText("hello");
        }
        QCOMPARE(sendDragEnter(*w, mime), accepted);
        // Pending follows the highlight, not the acceptance. For kUnsupported over control 16 the
        // drag is accepted, yet the widget isn't pending and the manager reports control 0, its
        // value for no drag target.
        QCOMPARE(w->isHoverPending(), target);
        QCOMPARE(int(ElementManager::getInstance()->dragEnterControl()), target ? control : 0);
        // Undoes the first widget's hover before the label has its turn; otherwise the manager
        // would still name this control and the label's own answer couldn't be told apart.
        w->stopTimer();
        ElementManager::getInstance()->setDragLeave(static_cast<DeckControl>(control));
    }
    // Each widget asks about the Q310X, and about no other device.
    if (kind == "catalogue") {
        // Two widgets were entered, so at least two questions are expected. The next check then
        // demands that the matching entries are all the entries, which an empty or different
        // device name would break.
        QVERIFY(m_tree.askedDevices.filter("Q310X").size() >= 2);
        QCOMPARE(m_tree.askedDevices.filter("Q310X").size(), m_tree.askedDevices.size());
    }
}

// Places catalogue actions on three controls and then changes what control 17 holds twice by
// loading other records, so that one label goes through the combo, container and folder cases.
void tst_DeckExtraControls::catalogueDrops()
{
    auto button = item(16, 0, QString());
    auto knob = item(18, 1, QString(), "Encoder");
    auto other = item(17, 2, QString());
    ElementManager* e = ElementManager::getInstance();
    e->loadDialInfo({button, knob, other});
    Control<DECK_Q310X_BTN1> buttonWidget;
    Label<DECK_Q310X_BTN1> buttonLabel;
    Label<DECK_Q310X_KNOB1> knobLabel;
    Label<DECK_Q310X_BTN2> otherLabel;

    // Dropped on the control widget, the label places the action and the drop is taken.
    QVERIFY(sendDragEnter(buttonWidget, catalogueData(kPlugB)));
    QVERIFY(sendDrop(buttonWidget, catalogueData(kPlugB)));
    QJsonObject placed = stored(button);
    QCOMPARE(placed.value("Action").toString(), kPlugB);
    QCOMPARE(placed.value("Name").toString(), QStringLiteral("Dropped"));
    // The parameters travel as JSON text in the payload, so reading 3 back as a number shows that
    // they were parsed and not stored as a string.
    QCOMPARE(placed.value("ActionParam").toObject().value("Speed").toInt(), 3);
    // The whole log is compared, so the order counts: the drop is reported, then the page update,
    // then the click.
    QCOMPARE(m_window.log, (QStringList{"dropAction 16", "pageUpdate 16", "clicked 16"}));
    QCOMPARE(int(e->selectedControl()), 16);
    QVERIFY(!buttonWidget.isHoverPending());
    // The drop went to the widget. The label is a separate object without a common parent, tied to
    // it by the control alone, and must show the new name nevertheless.
    QCOMPARE(buttonLabel.shownText(), QStringLiteral("Dropped"));

    // Knob and combo defaults replace what was dragged.
    QVERIFY(sendDrop(knobLabel, catalogueData(kHotkey, "Encoder")));
    // Compares the complete object, so dragged parameters merged into the defaults would be
    // noticed.
    QCOMPARE(stored(knob).value("ActionParam").toObject(), KnobActionParam2::defaultHotkeyParam().toJson());
    QVERIFY(sendDrop(otherLabel, catalogueData(kCombo)));
    QCOMPARE(stored(other).value("ActionParam").toObject(), KnobActionParam2::defaultComboParam().toJson());

    // A new container opens at once: a click, then a double click.
    auto fresh = item(17, 3, QString());
    // Control 17 now stands for the new empty record, since the earlier one already holds the
    // combo action.
    e->loadDialInfo({button, knob, fresh});
    m_window.log.clear();
    QVERIFY(sendDrop(otherLabel, catalogueData(ItemBeanActionIds::Routine)));
    // The filter is case-sensitive: "clicked" does not match inside "doubleClicked", so both
    // alternatives are needed to catch the pair.
    QCOMPARE(m_window.log.filter(QRegularExpression("clicked|doubleClicked")),
             (QStringList{"clicked 17", "doubleClicked 17"}));

    // A folder keeps its action, without a question.
    auto folder = item(17, 4, ItemBeanActionIds::Folder);
    e->loadDialInfo({folder});
    // Switched on to show that no question is asked: a modal box would hold up the drop below, as
    // nothing answers it. init() switches it off again for the next test.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", true);
    m_window.log.clear();
    QVERIFY(sendDragEnter(otherLabel, catalogueData(kPlugA)));
    // The folder is highlighted while the drag is over it, which gives the refused drop something
    // to take back.
    QVERIFY(folder->m_selected);
    QVERIFY(!sendDrop(otherLabel, catalogueData(kPlugA)));
    QCOMPARE(stored(folder).value("Action").toString(), ItemBeanActionIds::Folder);
    QVERIFY(m_window.log.isEmpty());
    // The refused drop leaves no drag highlight behind.
    QVERIFY(!folder->m_selected);
    QCOMPARE(int(e->dragEnterControl()), 0);
}

// Control 16 is the one loaded, while the label stands for control 17. Catalogue and file drops
// are both tried, as each must notice the missing record.
void tst_DeckExtraControls::dropWithoutRecordIsRefused()
{
    // The page has no record for the control: nothing is placed, so the drop is not taken and
    // nobody hears of a click.
    ElementManager* e = ElementManager::getInstance();
    e->loadDialInfo({item(16, 0, kPlugA)});
    Label<DECK_Q310X_BTN2> label;
    QVERIFY(!sendDrop(label, catalogueData(kPlugB)));
    QTemporaryDir files;
    QVERIFY(!sendDrop(label, urlData(touch(files, "Site.url"))));
    QVERIFY(m_window.log.isEmpty());
    // 0 is the manager's value for no selection, so the refused drops did not select the control
    // either.
    QCOMPARE(int(e->selectedControl()), 0);
}

void tst_DeckExtraControls::fileDrops()
{
    QTemporaryDir files;
    const QString shortcut = touch(files, "Site.URL");
    const QString notes = touch(files, "notes.txt");
    // Starts with an action in place, so the accepted shortcut has to replace it; with the
    // question switched off in init() this needs no answer.
    auto button = item(16, 0, kPlugA);
    ElementManager::getInstance()->loadDialInfo({button});
    Control<DECK_Q310X_BTN1> widget;
    Label<DECK_Q310X_BTN1> label;

    const QJsonObject before = stored(button);
    QVERIFY(!sendDrop(widget, urlData(notes)));
    // Whole entries are compared, so a refused document may not alter the name or the parameters
    // any more than the action.
    QCOMPARE(stored(button), before);
    QVERIFY(m_window.log.isEmpty());

    QVERIFY(sendDragEnter(widget, urlData(shortcut)));
    QVERIFY(sendDrop(widget, urlData(shortcut)));
    const QJsonObject placed = stored(button);
    QCOMPARE(placed.value("Action").toString(), kOpen);
    QCOMPARE(placed.value("ActionParam").toObject().value("Path").toString(), shortcut);
    // A file payload names no controller type, so the control has to keep its own.
    QCOMPARE(button->m_beanType, QStringLiteral("Keypad"));
    // Unlike a catalogue drop, a file drop is expected without a dropAction entry: the log holds
    // the page update and the click, and nothing else.
    QCOMPARE(m_window.log, (QStringList{"pageUpdate 16", "clicked 16"}));
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), 16);
}

void tst_DeckExtraControls::contextMenu_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("clip");  // "self" copies the control itself
    QTest::addColumn<QString>("clipType");
    // Capitalised words are visible entries and the small "paste" is added when Paste can be used.
    // "Paste paste" is thus a visible and enabled Paste, and "Paste" alone a greyed one.
    QTest::addColumn<QString>("expected");  // "none", or the visible entries and "paste" when enabled

    QTest::newRow("empty control, nothing copied") << 16 << "" << "" << "" << "none";
    QTest::newRow("empty button takes a key action") << 16 << "" << kPlugB << "Keypad" << "Paste paste";
    QTest::newRow("configured, nothing copied") << 16 << kPlugA << "" << "" << "Copy Paste Delete";
    // The clip holds an action the button could take, but it is the control's own, so Paste stays
    // visible and disabled.
    QTest::newRow("copied from this control") << 16 << kPlugA << "self" << "" << "Copy Paste Delete";
    QTest::newRow("knob action onto a button") << 16 << "" << kKnobAction << "Encoder" << "Paste";
    QTest::newRow("key action onto a knob") << 18 << "" << kPlugB << "Keypad" << "Paste";
    QTest::newRow("knob action onto a knob") << 18 << "" << kKnobAction << "Encoder" << "Paste paste";
    QTest::newRow("action the device does not support") << 16 << "" << kUnsupported << "Keypad" << "Paste";
}

// Puts the wanted content on the clip, lets the control prepare its menu without showing it, and
// spells the result in the notation of the expected column.
void tst_DeckExtraControls::contextMenu()
{
    QFETCH(int, control);
    QFETCH(QString, action);
    QFETCH(QString, clip);
    QFETCH(QString, clipType);
    QFETCH(QString, expected);
    auto record = item(control, 0, action, control == 18 ? "Encoder" : "Keypad");
    ElementManager::getInstance()->loadDialInfo({record});
    Control<DECK_Q310X_BTN1> button;
    Control<DECK_Q310X_KNOB1> knob;
    Q3XWidgetStub& w = control == 18 ? static_cast<Q3XWidgetStub&>(knob) : button;
    if (clip == QLatin1String("self")) {
        // Goes through the control's own copy, whereas the other rows write the clip directly with
        // a fresh instance id and so look like a copy from elsewhere.
        w.onCopy();
    } else if (!clip.isEmpty()) {
        ItemBeanProfile copied;
        copied.m_actionUuid = clip;
        copied.m_actionId = uuid();
        copied.m_beanType = clipType;
        m->setProfileClip(copied);
    }
    // The catalogue's controller test refuses everything here, as while it shows the other tab:
    // the menu asks about the device and compares with the control's own kind instead.
    QStringList offered;
    // A false result means there is no menu to show; the list stays empty and is compared as
    // "none".
    if (w.prepareContextMenu()) {
        for (const auto& [a, name] : {std::pair{w.copyAction(), "Copy"}, std::pair{w.pasteAction(), "Paste"},
                                      std::pair{w.deleteAction(), "Delete"}})
            if (a->isVisible())
                offered << QLatin1String(name);
        if (w.pasteAction()->isEnabled())
            offered << "paste";
    }
    QCOMPARE(offered.isEmpty() ? QStringLiteral("none") : offered.join(' '), expected);
}

// Keys go to the labels. The copy from control 16 supplies what is pasted on 17, so the order of
// the steps matters.
void tst_DeckExtraControls::keyboard()
{
    auto a = item(16, 0, kPlugA);
    auto b = item(17, 1, QString());
    ElementManager::getInstance()->loadDialInfo({a, b});
    Label<DECK_Q310X_BTN1> labelA;
    Label<DECK_Q310X_BTN2> labelB;

    QTest::keyClick(&labelA, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m->getProfileClip().m_actionUuid, kPlugA);
    QTest::keyClick(&labelB, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stored(b).value("Action").toString(), kPlugA);
    QVERIFY(m_window.log.contains("pasted 17"));

    // Delete with a modifier held does nothing; without one it clears the control.
    QTest::keyClick(&labelA, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(stored(a).value("Action").toString(), kPlugA);
    // Emptied here so that the first entry afterwards belongs to the Delete press and not to the
    // paste.
    m_window.log.clear();
    QTest::keyClick(&labelA, Qt::Key_Delete);
    QVERIFY(stored(a).value("Action").toString().isEmpty());
    QCOMPARE(m_window.log.first(), QStringLiteral("delete 16"));
}

// Starts three rests at nearly the same time: one on a folder that is left to run, one on a plain
// action, and one on a page control that is cancelled.
void tst_DeckExtraControls::restOnFolderAndPageControls()
{
    auto folder = item(16, 0, ItemBeanActionIds::Folder);
    auto plain = item(17, 1, kPlugA);
    auto next = item(18, 2, ItemBeanActionIds::PageNext);
    ElementManager::getInstance()->loadDialInfo({folder, plain, next});
    Control<DECK_Q310X_BTN1> folderWidget;
    Control<DECK_Q310X_BTN2> plainWidget;
    Label<DECK_Q310X_KNOB1> nextLabel;
    QVERIFY(sendDragEnter(folderWidget, moveData(uuid(), "Keypad")));
    QVERIFY(sendDragEnter(plainWidget, moveData(uuid(), "Keypad")));
    QVERIFY(sendDragEnter(nextLabel, moveData(uuid(), "Keypad")));
    // Leaving before the rest is over cancels it.
    QDragLeaveEvent leave;
    nextLabel.dragLeaveEvent(&leave);
    QVERIFY(!nextLabel.isHoverPending());

    // Runs the event loop while waiting, which the rest's timer needs in order to fire. The 5000
    // ms limit leaves room over the 1000 ms rest on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(m_window.log.filter("doubleClicked").size(), 1, 5000);
    // The number decides: 18 here would mean the cancelled rest fired after all, and 17 that a
    // plain action was opened.
    QCOMPARE(m_window.log.filter("doubleClicked"), QStringList{"doubleClicked 16"});
    // The rest fires once; the plain control stays pending without a timer.
    QVERIFY(!folderWidget.isHoverPending());
    QVERIFY(plainWidget.isHoverPending());
}

void tst_DeckExtraControls::moves()
{
    auto a = item(16, 0, kPlugA);
    auto b = item(17, 1, kPlugB);
    ElementManager* e = ElementManager::getInstance();
    e->loadDialInfo({a, b});
    Label<DECK_Q310X_BTN1> labelA;
    Control<DECK_Q310X_BTN2> widgetB;

    // Onto another extra control (a child of it counts): the actions swap.
    QWidget child(&widgetB);
    // Stands in for the end of a real drag: the first argument is the widget found under the
    // pointer, the second the record being moved.
    labelA.finishMoveDrag(&child, a);
    QCOMPARE(stored(a).value("Action").toString(), kPlugB);
    QCOMPARE(stored(b).value("Action").toString(), kPlugA);
    QVERIFY(m_window.log.contains("swap 16"));

    // Onto a grid key: the key takes the action and becomes the one selection.
    auto gridRecord = m_fixture->placeItem(m_page, 0, 1, kPlugA, uuid());
    m->addProfile(gridRecord);
    m->persistActionProfiles({gridRecord});
    ItemBeanButtonKey key;
    key.setProfile(gridRecord);
    // Selects the source first, so the 0 at the end shows that the grid key's selection took this
    // one away.
    e->setSelected(static_cast<DeckControl>(16));
    // After the first swap control 16 holds kPlugB and the grid key kPlugA, so this second swap
    // must leave them the other way round.
    labelA.finishMoveDrag(&key, a);
    QCOMPARE(gridRecord->m_actionUuid, kPlugB);
    QCOMPARE(a->m_actionUuid, kPlugA);
    QCOMPARE(SelectedButton::instance()->getSelected(), &key);
    QCOMPARE(int(e->selectedControl()), 0);
}

void tst_DeckExtraControls::hoverShowsTheLabel()
{
    ElementManager* e = ElementManager::getInstance();
    e->loadDialInfo({item(16, 0, kPlugA), item(17, 1, kPlugB)});
    // The board is never shown. The checks use isHidden(), which tells a widget's own state,
    // because isVisible() stays false as long as a parent isn't visible.
    QWidget board;
    auto* widget = new Control<DECK_Q310X_BTN1>(&board);
    auto* label = new Label<DECK_Q310X_BTN1>(&board);
    auto* otherLabel = new Label<DECK_Q310X_BTN2>(&board);
    QVERIFY(label->isHidden());

    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &enter);
    QVERIFY(!label->isHidden());
    QVERIFY(otherLabel->isHidden());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
    QVERIFY(label->isHidden());

    // The selected control keeps its label; while another extra control is selected, hovering
    // does not show a second one.
    e->setSelected(static_cast<DeckControl>(17));
    QVERIFY(!otherLabel->isHidden());
    QCoreApplication::sendEvent(widget, &enter);
    QVERIFY(label->isHidden());
}

void tst_DeckExtraControls::iconTint()
{
    QPixmap icon(4, 4);
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is used, since a pixmap must not be
        // copied while it is being painted on.
        QPainter p(&icon);
        // Fills columns 0 and 1 and leaves 2 and 3 transparent, so pixel (0, 0) shows the tint and
        // pixel (3, 0) shows whether transparency survived it.
        p.fillRect(0, 0, 2, 4, Qt::white);
    }
    RoundPixLabel label;
    label.setPixmap(icon);
    label.setMaskColor(QColor("#00FFE6"));
    QImage shown = label.pixmap().toImage();
    QCOMPARE(QColor(shown.pixel(0, 0)), QColor("#00FFE6"));
    QCOMPARE(qAlpha(shown.pixel(3, 0)), 0);
    // The same colour again recolours nothing.
    const qint64 key = label.pixmap().cacheKey();
    label.setMaskColor(QColor("#00FFE6"));
    QCOMPARE(label.pixmap().cacheKey(), key);
    // A transparent mask brings back the white icon, so the label has to keep the untinted pixmap
    // and can't tint what it shows.
    label.setMaskColor(Qt::transparent);
    QCOMPARE(QColor(label.pixmap().toImage().pixel(0, 0)), QColor(Qt::white));
}

// The generated code is included after this because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(tst_DeckExtraControls)
#include "tst_deckextracontrols.moc"
