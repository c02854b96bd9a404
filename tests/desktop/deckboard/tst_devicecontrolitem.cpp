/*
 * Checks the item that ties a picture, a slot and an indicator into one control of an accessory
 * panel. A Panel builds those widgets and the item over them, and sends enters to the slot's
 * interaction target while it hands drops straight to the item. A test first calls place(), which
 * creates a record and saves it to the page on disk, and then gives it to the item with
 * setProfile(). What happened is read from the item's signals, from the widgets' looks and,
 * through stored(), from the saved manifest. The fakes are installed in the singletons once, and
 * every test and data row gets a new page and an empty clip.
 */
#include "devicecontrolitem.h"
#include "dwidget.h"
#include "elementmanager.h"
#include "itembeanbuttonkey.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"
#include "knobactionparam.h"
#include "pluginslotwidget.h"
#include "refusalnotice.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
const QString kPlugA = QStringLiteral("com.test.plug.a");
const QString kPlugB = QStringLiteral("com.test.plug.b");
const QString kKnobAction = QStringLiteral("com.test.plug.knob");
const QString kUnsupported = QStringLiteral("com.test.plug.other");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
// Another id than the hotkey of the system group; catalogueDrops() expects this one to start with
// the default system parameters on a knob.
const QString kDialHotkey = QStringLiteral("com.tavelo.dial.system.hotkey");

QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// A catalogue whose controller test refuses everything, as while it shows the other tab.
class OtherTabCatalogue : public FakeActionTree
{
public:
    // Refuses a question with checkController set and otherwise leaves the answer to the fake
    // tree. An item that relied on the controller test could therefore place or paste nothing in
    // these tests.
    bool isSupportEx(const QString& id, bool checkController, const QString& device, bool skip) const override
    {
        return !checkController && FakeActionTree::isSupportEx(id, checkController, device, skip);
    }
};

// Answers the next replace question with the button of the given role.
void answerNextQuestion(QMessageBox::ButtonRole role)
{
    // The question runs a nested event loop inside the drop, so nobody outside can click it. A
    // timer still fires in that loop, which is why it has to be started before the drop.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, role] {
        // Gives null until a box is open, and also when some other kind of modal widget is active;
        // the timer then tries again 10 ms later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Buttons are found by role and not by text, so the answer doesn't depend on the language
        // of the labels.
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role)
                b->click();
        // Reached once a box was found, so one call answers one question. A call whose question
        // never comes would stay armed and answer a later one.
        poll->deleteLater();
    });
    poll->start(10);
}

// Describes an action that is already on a control, by its instance id and the kind of control it
// sits on. The caller owns the result; Panel's dragEnter() and drop() delete it.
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
    mime->setData("application/plugin_action_param", R"({"Speed":3})");
    // The title differs from the action's name below by its small letter, which is how
    // catalogueDrops() can tell which of the two the slot shows.
    mime->setData("application/plugin_view_param", R"([{"Text":"dropped"}])");
    mime->setData("application/plugin_action_name", "Dropped");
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

// Returns an empty string when the file can't be created. The file stays empty, since the tests
// depend on its name and permissions.
QString touch(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    return f.fileName();
}

// One control of an accessory panel: the form's widgets and the item over them.
struct Panel
{
    // Without withSlot the slot pointer stays null, which makes an invalid item on purpose. Such a
    // panel must not use target() or the drag helpers, as they go through the slot.
    Panel(int control, const QString& type, int column, bool withSlot = true, int row = 0)
    {
        window.resize(400, 100);
        picture = new QLabel(&window);
        if (withSlot) {
            slot = new PluginSlotWidget(&window);
            slot->setGeometry(0, 40, 152, 48);
        }
        indicator = new QLabel(&window);
        indicator->resize(20, 20);
        DeviceControlDescriptor d;
        // The same device type for all panels; what varies between tests is the control number,
        // the controller type and the position.
        d.deviceType = QStringLiteral("NQ705");
        d.control = static_cast<DeckControl>(control);
        d.beanType = type;
        d.row = row;
        d.column = column;
        DeviceControlItemViewParts parts;
        parts.pictureLabel = picture;
        parts.slot = slot;
        parts.indicator = indicator;
        // The first pixmap is empty and the second is 8 by 8; looksAndTitle() recognises the
        // second by its size when the item is selected.
        item = new DeviceControlItem(d, parts, DeviceControlItemAppearance::standard(QPixmap(), QPixmap(8, 8)), &window);
    }

    // The widget inside the slot that receives presses, keys and drags. Dereferences slot, so it
    // needs a panel built with one.
    QWidget* target() const { return slot->interactionTarget(); }

    // Enters with the drag and, once let in, moves over the control as a real drag does.
    bool dragEnter(QMimeData* mime)
    {
        QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        // Starts from refused, so the result is true when a handler accepted the enter and not
        // because of the event's initial state.
        e.ignore();
        QCoreApplication::sendEvent(target(), &e);
        // Qt sends moves to a widget that took the enter, so a refused one gets none here either.
        // What the move was answered is not returned, but it may change the hover state that the
        // tests look at next.
        if (e.isAccepted()) {
            QDragMoveEvent move(QPoint(6, 6), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target(), &move);
        }
        delete mime;
        return e.isAccepted();
    }

    // The application delivers drops only during a drag it runs; the handler is called as that
    // delivery would.
    bool drop(QMimeData* mime)
    {
        QDropEvent e(QPointF(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        e.ignore();
        // Called on the item and not through the slot's widget, with SlotTarget naming the part
        // the drop landed on. The payload is deleted once the handler is back.
        item->handleDrop(DeviceControlItem::SlotTarget, &e);
        delete mime;
        return e.isAccepted();
    }

    // The labels are its children and are deleted with it, so the pointers below need no cleanup
    // of their own.
    QWidget window;
    QLabel* picture = nullptr;
    PluginSlotWidget* slot = nullptr;
    QLabel* indicator = nullptr;
    DeviceControlItem* item = nullptr;
};
}  // namespace

// The accessory control item: validity, selection and indicator, which drags it takes, what
// drops place (checked in the page's manifest), menus and keys, the 1000 ms rest and moves.
class tst_DeviceControlItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void invalidItems_data();
    void invalidItems();
    void pressSelectsOnceAndIndicatorFollows();
    void looksAndTitle();
    void dragEnter_data();
    void dragEnter();
    void catalogueDrops();
    void replaceQuestion();
    void fileDrops();
    void restOnFolderItems();
    void contextMenu_data();
    void contextMenu();
    void keyboard();
    void moves();
    void widgetsKnowTheirItem();

private:
    // Places the action in the given column. The panel of the same test is built with that column
    // too, so record and item describe one position.
    QSharedPointer<ItemBeanProfile> place(int column, const QString& action, const QString& beanType = "Keypad");
    // Reads from disk, so a change made in memory and not saved is noticed.
    QJsonObject stored(const QSharedPointer<ItemBeanProfile>& item) const;

    QTemporaryDir m_config;
    // Handed to the catalogue hook by address, as the host below is to the profile manager, so
    // both have to last for the whole run.
    OtherTabCatalogue m_tree;
    RecordingPluginHost m_host;
    std::unique_ptr<PageFixture> m_fixture;
    ItemBeanProfileManager* m = nullptr;
    QString m_page;
};

// HOME is redirected before the fixture and the managers come into play, so that files placed
// under it go to the temporary directory.
void tst_DeviceControlItem::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const QString& a : {kPlugA, kPlugB, kKnobAction, kDialHotkey, ItemBeanActionIds::Folder,
                             ItemBeanActionIds::PageBack, ItemBeanActionIds::Routine})
        m_tree.actions.insert(a, {});
    // The one plain action that gets a catalogue name; looksAndTitle() and moves() expect it on a
    // slot whose record has no title.
    m_tree.actions[kPlugA].name = QStringLiteral("Plug A");
    FakeActionTree::Action unsupported;
    unsupported.supported = false;
    m_tree.actions.insert(kUnsupported, unsupported);
    FakeActionTree::Action open;
    open.name = QStringLiteral("Open");
    // Path starts empty and is filled in by a file drop, as fileDrops() checks.
    open.actionParam = QJsonObject{{"Path", ""}};
    m_tree.actions.insert(kOpen, open);
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
}

// Runs before every data row as well, so a page, a clip or a changed setting of one row does not
// reach the next.
void tst_DeviceControlItem::init()
{
    m_page = uuid();
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    m->setProfileClip(ItemBeanProfile());
    // Lets drops replace an action without asking. Tests that are about the question switch it on
    // themselves.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", false);
}

// The panels and keys are locals of the tests and are gone by now, so the shared selection must
// not go on naming one of them.
void tst_DeviceControlItem::cleanup()
{
    SelectedButton::instance()->update(nullptr);
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
}

// An empty action gets an empty instance id, which makes an unconfigured record. Registering and
// saving at once means that stored() has an entry to compare with before anything is dropped.
QSharedPointer<ItemBeanProfile> tst_DeviceControlItem::place(int column, const QString& action, const QString& beanType)
{
    auto i = m_fixture->placeItem(m_page, column, 0, action, action.isEmpty() ? QString() : uuid());
    // Set before saving, because the manifest is split by controller type and stored() searches
    // the part that matches this one.
    i->m_beanType = beanType;
    m->addProfile(i);
    m->persistActionProfiles({i});
    return i;
}

// Finds the controller by the record's type and the action by its key. An unreadable file or a
// missing entry gives an empty object, whose Action reads as an empty string.
QJsonObject tst_DeviceControlItem::stored(const QSharedPointer<ItemBeanProfile>& i) const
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

void tst_DeviceControlItem::invalidItems_data()
{
    // Each row breaks one requirement and keeps the other two in order, so a failure points to the
    // check that is missing.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("withSlot");
    QTest::newRow("row -1") << -1 << "Keypad" << true;
    QTest::newRow("no controller type") << 0 << "" << true;
    QTest::newRow("slot widget missing") << 0 << "Keypad" << false;
}

void tst_DeviceControlItem::invalidItems()
{
    QFETCH(int, row);
    QFETCH(QString, type);
    QFETCH(bool, withSlot);
    // Has to come before the panel is built, since the constructor is what warns. Qt Test also
    // fails the row when the announced message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DeviceControlItem: invalid descriptor or required view parts"));
    Panel panel(10000, type, 0, withSlot, row);
    QVERIFY(!panel.item->isValid());
    QSignalSpy clicked(panel.item, &DeviceControlItem::clicked);
    QSignalSpy selection(panel.item, &DeviceControlItem::selectionChanged);
    // Uses the picture because it exists in all three rows, while the slot is missing in the last.
    QTest::mouseClick(panel.picture, Qt::LeftButton);
    // The picture takes no drops, so an invalid item leaves the form's widgets as they were and
    // does not half attach itself.
    QVERIFY(!panel.picture->acceptDrops());
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(selection.count(), 0);
    QVERIFY(!panel.item->isSelected());
}

// Follows one item through selecting, deselecting from outside and selecting again, with the
// indicator showing exactly when the item is not selected.
void tst_DeviceControlItem::pressSelectsOnceAndIndicatorFollows()
{
    Panel panel(10000, "Keypad", 0);
    QVERIFY(panel.item->isValid());
    panel.item->setIndicatorAllowed(true);
    QVERIFY(!panel.indicator->isHidden());
    QSignalSpy clicked(panel.item, &DeviceControlItem::clicked);
    QSignalSpy selection(panel.item, &DeviceControlItem::selectionChanged);

    // A press with the right button neither selects nor counts as a click.
    QTest::mousePress(panel.picture, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mousePress(panel.target(), Qt::LeftButton);
    // The item is already selected through the slot, so this press on another of its parts must
    // emit nothing: both counts stay at 1.
    QTest::mousePress(panel.picture, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(selection.count(), 1);
    QVERIFY(panel.indicator->isHidden());

    // The panel deselects; a press on the indicator selects again.
    panel.item->setSelected(false);
    QVERIFY(!panel.indicator->isHidden());
    QTest::mousePress(panel.indicator, Qt::LeftButton);
    // One click from the first selection plus this one makes 2, so setSelected(false) itself did
    // not report a click.
    QCOMPARE(clicked.count(), 2);
    QVERIFY(panel.item->isSelected());
}

void tst_DeviceControlItem::looksAndTitle()
{
    Panel panel(10000, "Keypad", 0);
    // Built from the same arguments as in Panel, so its texts and backgrounds can be compared with
    // what the item applied.
    const DeviceControlItemAppearance look = DeviceControlItemAppearance::standard(QPixmap(), QPixmap(8, 8));
    QCOMPARE(panel.slot->text(), look.emptyText);
    // Without a record the picture is blank; the 8 by 8 pixmap appears once the item is selected.
    QVERIFY(panel.picture->pixmap().isNull());

    auto record = place(0, kPlugA);
    panel.item->setProfile(record);
    // No title of its own: the catalogue's name of the action.
    QCOMPARE(panel.slot->text(), QStringLiteral("Plug A"));
    QCOMPARE(panel.item->getActionType(), QStringLiteral("Keypad"));
    panel.item->setSelected(true);
    QCOMPARE(panel.slot->backgroundPixmap().toImage(), look.selected.slotBackground.toImage());
    QCOMPARE(panel.picture->pixmap().size(), QSize(8, 8));
    // The item is still selected here, so the check below shows that the disabled look wins over
    // the selected one.
    panel.item->setEnabled(false);
    QCOMPARE(panel.slot->backgroundPixmap().toImage(), look.disabled.slotBackground.toImage());

    // Cleared, the item is an empty unselected slot and stays bound to a record.
    panel.item->clear();
    QVERIFY(panel.item->getProfile());
    QVERIFY(panel.item->getAction().isEmpty());
    QCOMPARE(panel.slot->text(), look.emptyText);
    QCOMPARE(panel.slot->backgroundPixmap().toImage(), look.normal.slotBackground.toImage());
}

void tst_DeviceControlItem::dragEnter_data()
{
    QTest::addColumn<QString>("ownType");
    QTest::addColumn<QString>("kind");
    // Read according to kind: for "move" and the catalogue kinds it is the controller type that
    // the payload names, for "file" the name of the file to create.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    // Shown as a target: another kind of control's action, one the device does not support and a
    // file on a knob are let in only so that their drop can say why.
    QTest::addColumn<bool>("target");
    QTest::newRow("moving the item onto itself") << "Keypad" << "move" << "self" << false << false;
    QTest::newRow("moving another key action") << "Keypad" << "move" << "Keypad" << true << true;
    // Accepted but not a target, so the drop still arrives and can be refused with a reason
    // instead of the drag just bouncing off.
    QTest::newRow("key action over a knob") << "Encoder" << "catalogue" << "Keypad" << true << false;
    QTest::newRow("knob action over a knob") << "Encoder" << "catalogue" << "Encoder" << true << true;
    QTest::newRow("action the device does not support") << "Keypad" << "unsupported" << "Keypad" << true << false;
    QTest::newRow("shortcut file onto a key") << "Keypad" << "file" << "Site.URL" << true << true;
    QTest::newRow("shortcut file onto a knob") << "Encoder" << "file" << "Site.URL" << true << false;
    // Refused at the enter already; on a key, unlike on a knob, the file's kind is what is wrong
    // with it.
    QTest::newRow("document onto a key") << "Keypad" << "file" << "notes.txt" << false << false;
}

void tst_DeviceControlItem::dragEnter()
{
    QFETCH(QString, ownType);
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(bool, target);
    Panel panel(10000, ownType, 0);
    // Starts configured with an action of its own type, so that the "self" row has an instance id
    // to send.
    panel.item->setProfile(place(0, kPlugA, ownType));
    QTemporaryDir files;
    QMimeData* mime = nullptr;
    // For "self" the payload repeats the item's own instance id; the other moves carry a new one
    // that belongs to no item.
    if (kind == "move")
        mime = moveData(value == "self" ? panel.item->getActionID() : uuid(), value == "self" ? ownType : value);
    else if (kind == "catalogue" || kind == "unsupported")
        mime = catalogueData(kind == "catalogue" ? kPlugB : kUnsupported, value);
    else
        mime = urlData(touch(files, value));
    QCOMPARE(panel.dragEnter(mime), accepted);
    // Read after the move event that Panel::dragEnter() adds, so the highlight has to hold, or
    // stay off, beyond the enter itself. The unsupported action gives accepted true and hover
    // false.
    QCOMPARE(panel.item->isDragHover(), target);
}

// Goes through the four outcomes of a catalogue drop: dragged values taken over, defaults put in
// their place, a container opened, and a refusal.
void tst_DeviceControlItem::catalogueDrops()
{
    Panel empty(10000, "Keypad", 0);
    auto record = place(0, QString());
    empty.item->setProfile(record);
    QSignalSpy clicked(empty.item, &DeviceControlItem::clicked);
    QSignalSpy opened(empty.item, &DeviceControlItem::doubleClicked);
    QVERIFY(empty.drop(catalogueData(kPlugB)));
    QJsonObject placed = stored(record);
    QCOMPARE(placed.value("Action").toString(), kPlugB);
    QCOMPARE(placed.value("Name").toString(), QStringLiteral("Dropped"));
    QCOMPARE(placed.value("ActionParam").toObject().value("Speed").toInt(), 3);
    QCOMPARE(clicked.count(), 1);
    // An ordinary action is selected and not opened; the count of 1 for the container further down
    // is the counterpart.
    QCOMPARE(opened.count(), 0);
    QVERIFY(empty.item->isSelected());
    // The state's own title comes before the action's name.
    QCOMPARE(empty.slot->text(), QStringLiteral("dropped"));

    // The dial hotkey on a knob starts with the default knob settings.
    Panel knob(18, "Encoder", 1);
    auto knobRecord = place(1, QString(), "Encoder");
    knob.item->setProfile(knobRecord);
    QVERIFY(knob.drop(catalogueData(kDialHotkey, "Encoder")));
    // The complete object is compared, so the dragged Speed must have given way to the defaults.
    QCOMPARE(stored(knobRecord).value("ActionParam").toObject(), KnobActionParam2::defaultSystemParam().toJson());

    // A new container opens at once.
    Panel multi(10001, "Keypad", 2);
    multi.item->setProfile(place(2, QString()));
    QSignalSpy multiOpened(multi.item, &DeviceControlItem::doubleClicked);
    QVERIFY(multi.drop(catalogueData(ItemBeanActionIds::Routine)));
    QCOMPARE(multiOpened.count(), 1);

    // Folder and back items keep their actions, without a question.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", true);
    for (const QString& fixed : {ItemBeanActionIds::Folder, ItemBeanActionIds::PageBack}) {
        Panel panel(10002, "Keypad", 3);
        auto fixedRecord = place(3, fixed);
        panel.item->setProfile(fixedRecord);
        // Two things have to hold besides the refusal: the saved action stays as it was, and the
        // item is not selected as it would be after a successful drop.
        QVERIFY(!panel.drop(catalogueData(kPlugB)));
        QCOMPARE(stored(fixedRecord).value("Action").toString(), fixed);
        QVERIFY(!panel.item->isSelected());
    }
}

// Answers the question twice on the same item. After No the drop is refused and kPlugA stays, so
// the second drop meets a configured item again and has to ask once more; Yes then leaves kPlugB.
void tst_DeviceControlItem::replaceQuestion()
{
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", true);
    Panel panel(10000, "Keypad", 0);
    auto record = place(0, kPlugA);
    panel.item->setProfile(record);
    panel.window.show();
    // Started before the drop, because drop() does not return until the box is closed.
    answerNextQuestion(QMessageBox::NoRole);
    QVERIFY(!panel.drop(catalogueData(kPlugB)));
    QCOMPARE(stored(record).value("Action").toString(), kPlugA);
    answerNextQuestion(QMessageBox::YesRole);
    QVERIFY(panel.drop(catalogueData(kPlugB)));
    QCOMPARE(stored(record).value("Action").toString(), kPlugB);
}

void tst_DeviceControlItem::fileDrops()
{
    QTemporaryDir files;
    const QString tool = touch(files, "tool");
    const QString notes = touch(files, "notes.txt");
    // The name has no extension that could tell what it is, so the owner's execute permission is
    // what sets this file apart from notes.txt.
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    Panel panel(10000, "Keypad", 0);
    auto record = place(0, kPlugA);
    panel.item->setProfile(record);
    QSignalSpy clicked(panel.item, &DeviceControlItem::clicked);

    // Taken after the record was saved, so the comparison covers the whole entry and not just the
    // action.
    const QJsonObject before = stored(record);
    QVERIFY(!panel.drop(urlData(notes)));
    QCOMPARE(stored(record), before);
    QCOMPARE(clicked.count(), 0);

    QVERIFY(panel.drop(urlData(tool)));
    const QJsonObject placed = stored(record);
    QCOMPARE(placed.value("Action").toString(), kOpen);
    // The default Path was empty, so finding the file's full path shows that the parameters were
    // filled in from the drop.
    QCOMPARE(placed.value("ActionParam").toObject().value("Path").toString(), tool);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(panel.item->isSelected());
}

// All three items are entered by the same kind of drag. They differ in what they hold and in
// whether the drag stays, and one of them alone may open.
void tst_DeviceControlItem::restOnFolderItems()
{
    Panel folder(10000, "Keypad", 0);
    Panel left(10001, "Keypad", 1);
    Panel plain(10002, "Keypad", 2);
    folder.item->setProfile(place(0, ItemBeanActionIds::Folder));
    left.item->setProfile(place(1, ItemBeanActionIds::Folder));
    plain.item->setProfile(place(2, kPlugA));
    QSignalSpy folderOpened(folder.item, &DeviceControlItem::doubleClicked);
    QSignalSpy leftOpened(left.item, &DeviceControlItem::doubleClicked);
    QSignalSpy plainOpened(plain.item, &DeviceControlItem::doubleClicked);
    for (Panel* p : {&folder, &left, &plain})
        QVERIFY(p->dragEnter(moveData(uuid(), "Keypad")));
    QDragLeaveEvent leave;
    // Ends the drag on the second folder before its rest is over, so that folder must not open
    // although it is the kind that would.
    left.item->handleDragLeave(DeviceControlItem::SlotTarget, &leave);
    QVERIFY(!left.item->isDragHover());

    // The wait keeps the event loop running, without which the rest's timer would not fire; 5000
    // ms is a limit and not the expected duration.
    QTRY_COMPARE_WITH_TIMEOUT(folderOpened.count(), 1, 5000);
    QCOMPARE(leftOpened.count(), 0);
    QCOMPARE(plainOpened.count(), 0);
    // The rest is used up when it fires, so staying longer over the folder doesn't open it a
    // second time.
    QVERIFY(!folder.item->isHoverPending());
}

void tst_DeviceControlItem::contextMenu_data()
{
    QTest::addColumn<QString>("ownType");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("clip");  // "self" copies the item itself
    QTest::addColumn<QString>("clipType");
    // Visible entries are written with a capital, and a small "paste" follows when Paste is
    // enabled: "Paste paste" can be used, "Paste" alone is greyed, and "none" means no menu at
    // all.
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty, nothing copied") << "Keypad" << "" << "" << "" << "none";
    QTest::newRow("empty key takes a key action") << "Keypad" << "" << kPlugB << "Keypad" << "Paste paste";
    QTest::newRow("configured, nothing copied") << "Keypad" << kPlugA << "" << "" << "Copy Paste Delete";
    // The clip would fit by type and device, but it came from this very item, so Paste is shown
    // without being usable.
    QTest::newRow("copied from this item") << "Keypad" << kPlugA << "self" << "" << "Copy Paste Delete";
    QTest::newRow("knob action onto a key") << "Keypad" << "" << kKnobAction << "Encoder" << "Paste";
    QTest::newRow("knob action onto a knob") << "Encoder" << "" << kKnobAction << "Encoder" << "Paste paste";
    QTest::newRow("action the device does not support") << "Keypad" << "" << kUnsupported << "Keypad" << "Paste";
}

void tst_DeviceControlItem::contextMenu()
{
    QFETCH(QString, ownType);
    QFETCH(QString, action);
    QFETCH(QString, clip);
    QFETCH(QString, clipType);
    QFETCH(QString, expected);
    Panel panel(10000, ownType, 0);
    panel.item->setProfile(place(0, action, ownType));
    if (clip == QLatin1String("self")) {
        // Fills the clip the way a user's copy does. The other rows write it directly with a new
        // instance id, so it reads as copied from another item.
        panel.item->onCopy();
    } else if (!clip.isEmpty()) {
        ItemBeanProfile copied;
        copied.m_actionUuid = clip;
        copied.m_actionId = uuid();
        copied.m_beanType = clipType;
        m->setProfileClip(copied);
    }
    // The catalogue's controller test refuses everything here: the menu asks about the device
    // and compares with the item's own kind instead.
    DeviceControlItem* item = panel.item;
    QStringList offered;
    // The actions are looked at after a true result; their visible and enabled flags can be read
    // without the menu being opened.
    if (item->prepareContextMenu()) {
        for (const auto& [a, name] : {std::pair{item->copyAction(), "Copy"}, std::pair{item->pasteAction(), "Paste"},
                                      std::pair{item->deleteAction(), "Delete"}})
            if (a->isVisible())
                offered << QLatin1String(name);
        if (item->pasteAction()->isEnabled())
            offered << "paste";
    }
    QCOMPARE(offered.isEmpty() ? QStringLiteral("none") : offered.join(' '), expected);
}

// Works through three items in order: a back item that can't be copied or deleted, a configured
// one to copy and then delete, and an empty one to paste on.
void tst_DeviceControlItem::keyboard()
{
    Panel back(10000, "Keypad", 0);
    Panel a(10001, "Keypad", 1);
    Panel b(10002, "Keypad", 2);
    back.item->setProfile(place(0, ItemBeanActionIds::PageBack));
    auto recordA = place(1, kPlugA);
    a.item->setProfile(recordA);
    auto recordB = place(2, QString());
    b.item->setProfile(recordB);

    // The back item copies nothing and ignores Delete.
    back.item->setSelected(true);
    QTest::keyClick(back.target(), Qt::Key_C, Qt::ControlModifier);
    // init() emptied the clip, so an empty id here means that the copy was ignored.
    QVERIFY(m->getProfileClip().m_actionUuid.isEmpty());
    QTest::keyClick(back.target(), Qt::Key_Delete);
    QCOMPARE(back.item->getAction(), ItemBeanActionIds::PageBack);
    // The menu's Delete on it is refused and told; the panel hears of no delete.
    QSignalSpy backDeleted(back.item, &DeviceControlItem::deleteItem);
    // Announced before the trigger, which logs the warning. The control's number is left open in
    // the pattern, and the test fails if the message doesn't come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Drop refused on control \\d+ : a folder key or a folder's back key keeps"));
    back.item->deleteAction()->trigger();
    // Searched among the descendants of the panel's window by object name, so the notice has to
    // appear in the window that holds the item.
    QVERIFY(back.window.findChild<QWidget*>(QLatin1String(RefusalNotice::kObjectName)));
    QCOMPARE(backDeleted.count(), 0);
    QCOMPARE(back.item->getAction(), ItemBeanActionIds::PageBack);
    QVERIFY(back.item->isSelected());

    QTest::keyClick(a.target(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m->getProfileClip().m_actionUuid, kPlugA);
    QSignalSpy pasted(b.item, &DeviceControlItem::pastedItem);
    // Sent to the picture and not to the slot, so both widgets of an item have to pass keys on.
    QTest::keyClick(b.picture, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pasted.count(), 1);
    QCOMPARE(stored(recordB).value("Action").toString(), kPlugA);

    // Control+Shift+Delete does nothing; Delete on the selected item reports the old action first.
    a.item->setSelected(true);
    QTest::keyClick(a.target(), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(a.item->getAction(), kPlugA);
    QString actionWhenReported;
    // The action is copied during the signal. The record is shared and is cleared by the same
    // delete, so reading it afterwards would show an empty action and not what was reported.
    connect(a.item, &DeviceControlItem::deleteItem, this,
            [&](QSharedPointer<ItemBeanProfile> p) { actionWhenReported = p->m_actionUuid; });
    QSignalSpy selection(a.item, &DeviceControlItem::selectionChanged);
    QTest::keyClick(a.target(), Qt::Key_Delete);
    QCOMPARE(actionWhenReported, kPlugA);
    QVERIFY(stored(recordA).value("Action").toString().isEmpty());
    // The spy was set after the selection, so the single change it saw is the item losing it
    // through the delete.
    QCOMPARE(selection.count(), 1);
    QVERIFY(!a.item->isSelected());
}

// Calls finishMoveDrag() with the widget that would lie under the pointer, for three kinds of
// target. The checks follow recordA, whose action changes with each move that succeeds.
void tst_DeviceControlItem::moves()
{
    Panel source(10000, "Keypad", 0);
    Panel target(10001, "Keypad", 1);
    auto recordA = place(0, kPlugA);
    auto recordB = place(1, kPlugB);
    source.item->setProfile(recordA);
    target.item->setProfile(recordB);
    QSignalSpy targetClicked(target.item, &DeviceControlItem::clicked);
    QCOMPARE(source.slot->text(), QStringLiteral("Plug A"));

    // Onto another item: the actions swap and the target becomes selected.
    source.item->finishMoveDrag(target.target(), recordA);
    QCOMPARE(stored(recordA).value("Action").toString(), kPlugB);
    QCOMPARE(stored(recordB).value("Action").toString(), kPlugA);
    QCOMPARE(targetClicked.count(), 1);
    QVERIFY(target.item->isSelected());
    // The title follows the record: the source gave kPlugA away and must not go on showing its
    // name.
    QVERIFY(source.slot->text() != QStringLiteral("Plug A"));

    // Onto a grid key: the key shows its new action and reports a click.
    auto keyRecord = place(2, kPlugA);
    ItemBeanButtonKey key;
    key.setProfile(keyRecord);
    QSignalSpy keyClicked(&key, &ItemBeanButton::sigItemClicked);
    // recordA holds kPlugB since the first swap and the key holds kPlugA, so this swap gives the
    // key kPlugB and brings kPlugA back to recordA.
    source.item->finishMoveDrag(&key, recordA);
    QCOMPARE(keyRecord->m_actionUuid, kPlugB);
    QCOMPARE(recordA->m_actionUuid, kPlugA);
    QCOMPARE(keyClicked.count(), 1);

    // A refused swap (the back key) changes nothing.
    auto backRecord = place(3, ItemBeanActionIds::PageBack);
    Panel back(10003, "Keypad", 3);
    back.item->setProfile(backRecord);
    // Dropped on the picture this time. Both records must keep their actions, as a swap that
    // changed one side before refusing would lose an action.
    source.item->finishMoveDrag(back.picture, recordA);
    QCOMPARE(recordA->m_actionUuid, kPlugA);
    QCOMPARE(backRecord->m_actionUuid, ItemBeanActionIds::PageBack);
}

void tst_DeviceControlItem::widgetsKnowTheirItem()
{
    auto panel = std::make_unique<Panel>(10000, "Keypad", 0);
    // Belongs to no item itself, so it is found through its parent, the picture.
    QLabel* child = new QLabel(panel->picture);
    QCOMPARE(DeviceControlItem::fromWidget(child), panel->item);
    QCOMPARE(DeviceControlItem::fromWidget(panel->target()), panel->item);
    // The window holds the item's widgets without being one of them, so the lookup must end in
    // null here.
    QVERIFY(!DeviceControlItem::fromWidget(&panel->window));

    // Declared after the panel and so destroyed before it, which takes it out of the window's
    // children before the window deletes those.
    QWidget extra(&panel->window);
    panel->item->associateWidget(&extra);
    QCOMPARE(DeviceControlItem::fromWidget(&extra), panel->item);
    // An item that goes leaves no widget pointing at it.
    QWidget outside;
    panel->item->associateWidget(&outside);
    // The form's widgets live on without the item. From here panel->item is a dangling pointer and
    // must not be used; the lookups below go through the widgets.
    delete panel->item;
    QVERIFY(!DeviceControlItem::fromWidget(&outside));
    QVERIFY(!DeviceControlItem::fromWidget(child));
}

// Starts a widget application and runs the slots above. The moc output is included next because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_DeviceControlItem)
#include "tst_devicecontrolitem.moc"
