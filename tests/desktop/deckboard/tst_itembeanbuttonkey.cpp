/*
 * Drives deck keys with synthetic keyboard, drag and drop events and checks both the key and what
 * the page's manifest then holds. A test places records with place(), binds them to Key objects,
 * acts on those, and reads the manifest back through stored(). The action tree, plug-in host and
 * profile manager are set up once and shared by all tests, while init() gives each run a new page.
 * Clipboard, selection and the replace-question setting outlive a single test, so init() and
 * cleanup() put them back to a known state.
 */
#include "dwidget.h"
#include "elementmanager.h"
#include "itembeanbuttonkey.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"
#include "outlinelabel.h"
#include "ui_itembeanview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// These ids carry no behaviour themselves. initTestCase() gives kNotInMulti and kUnsupported their
// flags, while kEncoderOnly is registered like a plain action and becomes a knob action through
// the "Encoder" type used with it.
const QString kPlugA = QStringLiteral("com.test.plug.a");
const QString kPlugB = QStringLiteral("com.test.plug.b");
const QString kEncoderOnly = QStringLiteral("com.test.plug.knob");
const QString kNotInMulti = QStringLiteral("com.test.plug.single");
const QString kUnsupported = QStringLiteral("com.test.plug.other");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");

QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// Answers the next replace question with the button of the given role.
void answerNextQuestion(QMessageBox::ButtonRole role)
{
    // The question is modal and blocks the caller, so the answer has to be arranged beforehand:
    // the timer keeps firing inside the box's own event loop.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, role] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box is open yet; the next tick looks again.
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role)
                b->click();
        // The timer cannot be deleted directly inside its own timeout handler. Ending it here also
        // means that one call answers one question.
        poll->deleteLater();
    });
    poll->start(10);
}

// "action/move" holds the id of the dragged instance, not of its action; that is how a key can
// recognise itself. The caller owns the result until it passes it to sendDragEnter() or
// sendDrop(), which delete it.
QMimeData* moveData(const QString& instanceId, const QString& type)
{
    auto* mime = new QMimeData;
    mime->setData("action/move", instanceId.toUtf8());
    mime->setData("application/plugin_action_type", type.toUtf8());
    return mime;
}

// Parameters travel as JSON text. catalogueDrops() looks for the Speed of 3 and the name "Dropped"
// in the manifest, which shows that the payload was parsed and stored.
QMimeData* catalogueData(const QString& action, const QString& type = "Keypad")
{
    auto* mime = new QMimeData;
    mime->setData("application/plugin_action", action.toUtf8());
    mime->setData("application/plugin_action_param", R"({"Speed":3})");
    mime->setData("application/plugin_view_param", R"([{"Text":"dropped"}])");
    mime->setData("application/plugin_action_name", "Dropped");
    mime->setData("application/plugin_action_linktitle", "1");
    mime->setData("application/plugin_action_type", type.toUtf8());
    return mime;
}

// An empty list still gives mime data, just without URLs, which is the "no files" case.
QMimeData* urlData(const QStringList& paths)
{
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime->setUrls(urls);
    return mime;
}

bool sendDragEnter(QWidget& w, QMimeData* mime)
{
    QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // Starting from ignored means that an accepted result can come only from the key's handler.
    e.ignore();
    QCoreApplication::sendEvent(&w, &e);
    // The event merely points at the mime data, so it is deleted after delivery; reading the
    // accepted flag afterwards does not touch it.
    delete mime;
    return e.isAccepted();
}

// The application delivers drop events only from a drag it runs itself; the key's handler is
// called as that delivery would.
class Key : public ItemBeanButtonKey
{
public:
    using ItemBeanButtonKey::ItemBeanButtonKey;
    using ItemBeanButtonKey::dragLeaveEvent;
    using ItemBeanButtonKey::dragMoveEvent;
    using ItemBeanButtonKey::dropEvent;
};

// Stands for a drag that stays over the key. The mime data is empty because the tests use the move
// just to start another rest, not to offer content.
void sendDragMove(Key& w)
{
    QMimeData mime;
    QDragMoveEvent e(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    w.dragMoveEvent(&e);
}

// Takes ownership of the mime data and returns whether the handler accepted the drop.
bool sendDrop(Key& w, QMimeData* mime)
{
    QDropEvent e(QPointF(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    w.dropEvent(&e);
    delete mime;
    return e.isAccepted();
}


// A dial control element as a move target.
class ControlElement : public DWidget
{
public:
    // Registers with the element manager under the given control number, so that updates for that
    // control reach this object.
    explicit ControlElement(int control)
    {
        m_control = static_cast<DeckControl>(control);
        m_kind = ELEMENT_DIAL_BUTTON;
        ElementManager::getInstance()->addElement(this);
    }
    // Deregisters, so the manager keeps no pointer to a destroyed element.
    ~ControlElement() override { ElementManager::getInstance()->removeElement(this); }
    // Logs the action of each update in order, so a test can check both how often and with what
    // the control was re-rendered.
    void update(BaseInfo* info) override { updatedWith << info->m_actionUuid; }
    QStringList updatedWith;
};
}  // namespace

// The deck key: what its menu and keyboard offer, which drags it takes, what a drop places
// (checked in the page's manifest), the 1000 ms rest on folder and page keys, and moves.
class tst_ItemBeanButtonKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contextMenu_data();
    void contextMenu();
    void catalogueTabDoesNotDecideTheMenu();
    void keyboard();
    void dragEnter_data();
    void dragEnter();
    void catalogueDrops();
    void replaceQuestion();
    void fileDrops();
    void restOnFolderAndPageKeys();
    void moveDragSwaps();

private:
    QSharedPointer<ItemBeanProfile> place(int column, const QString& action, const QString& beanType = "Keypad");
    // Reads the manifest, not the object in memory, so a change that was never persisted shows up.
    // A missing entry becomes an empty object, whose "Action" reads as an empty string.
    QJsonObject stored(const QSharedPointer<ItemBeanProfile>& item) const
    {
        return m_fixture->keypadActions(item->m_pageUuid).value(item->getKey()).toObject();
    }

    QTemporaryDir m_config;
    // The action parameter singleton is handed the address of this tree, so the tree has to live
    // as long as the tests that use it.
    FakeActionTree m_tree;
    RecordingPluginHost m_host;
    std::unique_ptr<PageFixture> m_fixture;
    ItemBeanProfileManager* m = nullptr;
    QString m_page;
};

void tst_ItemBeanButtonKey::initTestCase()
{
    QVERIFY(m_config.isValid());
    // HOME points at the temporary folder before the fixture and the manager are created, so paths
    // they derive from it stay out of the user's own home.
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const QString& a : {kPlugA, kPlugB, kEncoderOnly, kNotInMulti, ItemBeanActionIds::Folder,
                             ItemBeanActionIds::PageBack, ItemBeanActionIds::PageNext, ItemBeanActionIds::Routine})
        m_tree.actions.insert(a, {});
    // Differs from a plain action in this flag alone, which is what takes the "Flow" entry out of
    // its menu.
    m_tree.actions[kNotInMulti].inMultiActions = false;
    FakeActionTree::Action unsupported;
    unsupported.supported = false;
    m_tree.actions.insert(kUnsupported, unsupported);
    FakeActionTree::Action open;
    open.name = QStringLiteral("Open");
    // The path starts empty; fileDrops() expects a dropped program to fill it in.
    open.actionParam = QJsonObject{{"Path", ""}};
    open.viewParam = QJsonArray{QJsonObject{{"Text", ""}}};
    m_tree.actions.insert(kOpen, open);
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
}

void tst_ItemBeanButtonKey::init()
{
    // A new page id for each run, so that records stored by one test or data row are not found by
    // the next.
    m_page = uuid();
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    // An empty record stands for an empty clipboard. The rows with nothing copied and the first
    // check in keyboard() rely on it.
    m->setProfileClip(ItemBeanProfile());
    // With the question off, a drop on an occupied key does not stop at a modal box;
    // replaceQuestion() turns it on for itself.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", false);
}

void tst_ItemBeanButtonKey::cleanup()
{
    SelectedButton::instance()->update(nullptr);
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanButtonKey::place(int column, const QString& action, const QString& beanType)
{
    // The column sets the slot, always in row 0. An empty action gets no instance id, as an empty
    // key has neither.
    auto item = m_fixture->placeItem(m_page, column, 0, action, action.isEmpty() ? QString() : uuid());
    // The type is set before the record is added and persisted, so both steps see it.
    item->m_beanType = beanType;
    m->addProfile(item);
    m->persistActionProfiles({item});
    return item;
}

// Expected strings list the visible entries in the fixed order Copy, Paste, Delete, Folder, Flow,
// then a lower-case "paste" if pasting is enabled. "Paste paste" is thus a menu whose single entry
// works, and "Paste" the same entry greyed out.
void tst_ItemBeanButtonKey::contextMenu_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("ownType");
    QTest::addColumn<QString>("clip");       // "self" copies the key itself
    QTest::addColumn<QString>("clipType");
    QTest::addColumn<QString>("expected");   // "none" or the visible entries, "paste" when enabled

    QTest::newRow("page-back key") << ItemBeanActionIds::PageBack << "Keypad" << kPlugA << "Keypad" << "none";
    QTest::newRow("empty key, empty clipboard") << "" << "Keypad" << "" << "" << "none";
    QTest::newRow("empty key takes a key action") << "" << "Keypad" << kPlugA << "Keypad" << "Paste paste";
    QTest::newRow("key action, nothing copied")
        << kPlugA << "Keypad" << "" << "" << "Copy Paste Delete Folder Flow";
    // A key's own copy cannot be pasted back onto it: Paste stays visible but is not enabled.
    QTest::newRow("copied from this key") << kPlugA << "Keypad" << "self" << "" << "Copy Paste Delete Folder Flow";
    // The clipboard's type is compared with the key's own: Encoder against Keypad disables Paste,
    // while Encoder against Encoder in the next row enables it.
    QTest::newRow("knob action onto a key") << "" << "Keypad" << kEncoderOnly << "Encoder" << "Paste";
    QTest::newRow("knob action onto a knob slot") << "" << "Encoder" << kEncoderOnly << "Encoder" << "Paste paste";
    QTest::newRow("action the device does not support") << "" << "Keypad" << kUnsupported << "Keypad" << "Paste";
    QTest::newRow("folder key") << ItemBeanActionIds::Folder << "Keypad" << "" << "" << "Copy Paste Delete";
    QTest::newRow("action not allowed in multi-actions")
        << kNotInMulti << "Keypad" << "" << "" << "Copy Paste Delete Folder";
}

void tst_ItemBeanButtonKey::contextMenu()
{
    QFETCH(QString, action);
    QFETCH(QString, ownType);
    QFETCH(QString, clip);
    QFETCH(QString, clipType);
    QFETCH(QString, expected);

    Key key;
    key.setProfile(place(0, action, ownType));
    if (clip == QLatin1String("self")) {
        m->setProfileClip(*key.getProfile());
    } else if (!clip.isEmpty()) {
        // A clip built by hand needs an action, a new instance id and a type; the last is what the
        // knob rows vary.
        ItemBeanProfile copied;
        copied.m_actionUuid = clip;
        copied.m_actionId = uuid();
        copied.m_beanType = clipType;
        m->setProfileClip(copied);
    }
    // Sets up the entries without showing the menu, so no event loop has to be closed. False means
    // that nothing would open, and the row then expects "none".
    const bool opens = key.prepareContextMenu();
    QStringList offered;
    if (opens) {
        const Ui_ItemBeanView* ui = key.form();
        const QList<QPair<QAction*, QString>> entries{{ui->act_copy_item, "Copy"},   {ui->act_paste_item, "Paste"},
                                                      {ui->act_del_item, "Delete"},  {ui->act_to_folder, "Folder"},
                                                      {ui->act_to_flow, "Flow"}};
        for (const auto& [a, name] : entries)
            if (a->isVisible())
                offered << name;
        if (ui->act_paste_item->isEnabled())
            offered << "paste";
    }
    QCOMPARE(opens ? offered.join(' ') : QStringLiteral("none"), expected);
}

void tst_ItemBeanButtonKey::catalogueTabDoesNotDecideTheMenu()
{
    // A catalogue showing its knob tab refuses every key action in its controller test; the
    // key's menu asks about the device and compares with the key's own type instead.
    class KnobTabTree : public FakeActionTree
    {
    public:
        // Refuses as soon as the controller is to be checked and otherwise answers like the base
        // tree. Paste can therefore be enabled below only if the menu asks without the controller
        // check.
        bool isSupportEx(const QString& id, bool checkController, const QString& device, bool skip) const override
        {
            return !checkController && FakeActionTree::isSupportEx(id, checkController, device, skip);
        }
    };
    KnobTabTree knobTab;
    // The same actions as the shared tree, so the controller answer is the one difference.
    knobTab.actions = m_tree.actions;
    PluginActionParameter::instance()->setActionTree(&knobTab);
    Key key;
    key.setProfile(place(0, kPlugA));
    ItemBeanProfile copied;
    copied.m_actionUuid = kPlugB;
    copied.m_actionId = uuid();
    copied.m_beanType = QStringLiteral("Keypad");
    m->setProfileClip(copied);
    QVERIFY(key.prepareContextMenu());
    QVERIFY(key.form()->act_paste_item->isEnabled());
    QVERIFY(key.form()->act_copy_item->isVisible());
    // knobTab is a local, so the shared instance is pointed back at the member tree before the
    // local goes away.
    PluginActionParameter::instance()->setActionTree(&m_tree);
}

void tst_ItemBeanButtonKey::keyboard()
{
    Key a;
    Key b;
    Key back;
    a.setProfile(place(0, kPlugA));
    b.setProfile(place(1, QString()));
    back.setProfile(place(2, ItemBeanActionIds::PageBack));

    // The back key copies nothing.
    QTest::keyClick(&back, Qt::Key_C, Qt::ControlModifier);
    // The clipboard is still the empty record from init(), so a copy from the back key would show
    // here.
    QVERIFY(m->getProfileClip().m_actionUuid.isEmpty());

    QTest::keyClick(&a, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m->getProfileClip().m_actionUuid, kPlugA);
    QSignalSpy pasted(&b, &ItemBeanButton::sigItemPasted);
    QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pasted.count(), 1);
    // Pasting has to reach the manifest as well as the key.
    QCOMPARE(stored(b.getProfile()).value("Action").toString(), kPlugA);

    // Delete with a modifier held does nothing.
    a.updateStyleSheet(true);
    // Delete works on the registered selection, so the selected look set above is not enough by
    // itself.
    SelectedButton::instance()->update(&a);
    QTest::keyClick(&a, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(a.getAction(), kPlugA);

    // Delete on an unselected key clears the selected key.
    QSignalSpy deleted(&a, &ItemBeanButton::sigDelete);
    // The key press goes to b, yet a is cleared. b keeps the action pasted earlier, which the last
    // check confirms.
    QTest::keyClick(&b, Qt::Key_Delete);
    QCOMPARE(deleted.count(), 1);
    QVERIFY(a.getAction().isEmpty());
    QVERIFY(stored(a.getProfile()).value("Action").toString().isEmpty());
    QCOMPARE(b.getAction(), kPlugA);
}

// Accepting a drag and marking the key as its target are separate results. For a knob action on
// this Keypad key they differ: accepted is true, target is false.
void tst_ItemBeanButtonKey::dragEnter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    // Shown as a target: a knob's action is let in only so that its drop can say why it is refused.
    QTest::addColumn<bool>("target");
    QTest::newRow("moving the key onto itself") << "move" << "self" << false << false;
    QTest::newRow("moving another key") << "move" << "other" << true << true;
    QTest::newRow("moving a knob action") << "move" << "knob" << true << false;
    QTest::newRow("key action from the catalogue") << "catalogue" << "Keypad" << true << true;
    QTest::newRow("knob action from the catalogue") << "catalogue" << "Encoder" << true << false;
    // With several files the last one decides, so the same two names in the other order are
    // refused in the next row. The upper-case suffix shows that case does not matter.
    QTest::newRow("last of several files is a shortcut") << "urls" << "notes.txt,Site.URL" << true << true;
    QTest::newRow("last of several files is a document") << "urls" << "Site.URL,notes.txt" << false << false;
    QTest::newRow("no files") << "urls" << "" << false << false;
    QTest::newRow("plain text") << "text" << "" << false << false;
}

void tst_ItemBeanButtonKey::dragEnter()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(bool, target);
    Key key;
    key.setProfile(place(0, kPlugA));
    QTemporaryDir files;
    QMimeData* mime = nullptr;
    if (kind == "move") {
        // Its own id makes the drag a move onto itself, which is refused; a new id stands for
        // another key, and no such key has to exist for the drag to enter.
        const QString id = value == "self" ? key.getActionID() : uuid();
        mime = moveData(id, value == "knob" ? "Encoder" : "Keypad");
    } else if (kind == "catalogue") {
        mime = catalogueData(kPlugB, value);
    } else if (kind == "urls") {
        QStringList paths;
        // Skipping empty parts turns an empty value into no paths at all; a plain split would give
        // one empty name.
        for (const QString& name : value.split(',', Qt::SkipEmptyParts)) {
            QFile f(files.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            paths << f.fileName();
        }
        mime = urlData(paths);
    } else {
        mime = new QMimeData;
        mime->setText("hello");
    }
    QCOMPARE(sendDragEnter(key, mime), accepted);
    // Reads the key's own state after the event, as the mime data is already gone.
    QCOMPARE(key.isHoverPending(), target);
}

void tst_ItemBeanButtonKey::catalogueDrops()
{
    Key empty;
    empty.setProfile(place(0, QString()));
    // The spies are connected after the binding, so they count what the drop itself causes.
    QSignalSpy clicked(&empty, &ItemBeanButton::sigItemClicked);
    QSignalSpy opened(&empty, &ItemBeanButton::sigItemDoubleClicked);
    QVERIFY(sendDrop(empty, catalogueData(kPlugB)));
    const QJsonObject placed = stored(empty.getProfile());
    QCOMPARE(placed.value("Action").toString(), kPlugB);
    QCOMPARE(placed.value("Name").toString(), QStringLiteral("Dropped"));
    // The parameter arrived as text and must be stored as a JSON object with a number in it.
    QCOMPARE(placed.value("ActionParam").toObject().value("Speed").toInt(), 3);
    QCOMPARE(clicked.count(), 1);
    // An ordinary action is selected by the drop but not opened; the multi-action below differs in
    // exactly this.
    QCOMPARE(opened.count(), 0);
    QCOMPARE(SelectedButton::instance()->getSelected(), &empty);
    QVERIFY(empty.isChecked());

    // A new multi-action opens at once.
    Key multi;
    multi.setProfile(place(1, QString()));
    QSignalSpy order(&multi, &ItemBeanButton::sigItemClicked);
    QSignalSpy multiOpened(&multi, &ItemBeanButton::sigItemDoubleClicked);
    QVERIFY(sendDrop(multi, catalogueData(ItemBeanActionIds::Routine)));
    QCOMPARE(order.count(), 1);
    QCOMPARE(multiOpened.count(), 1);

    // Folder and back keys keep their actions.
    for (const QString& fixed : {ItemBeanActionIds::Folder, ItemBeanActionIds::PageBack}) {
        Key key;
        key.setProfile(place(2, fixed));
        // The drop is refused and the manifest still holds the fixed action, so the key was not
        // partly overwritten.
        QVERIFY(!sendDrop(key, catalogueData(kPlugB)));
        QCOMPARE(stored(key.getProfile()).value("Action").toString(), fixed);
    }
}

void tst_ItemBeanButtonKey::replaceQuestion()
{
    // Turns the question on for this test; init() turns it off again before the next.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", true);
    QWidget window;
    auto* key = new Key(&window);
    key->setProfile(place(0, kPlugA));
    window.show();

    // Armed before the drop, because sendDrop() does not return until the box is answered.
    answerNextQuestion(QMessageBox::NoRole);
    // Answering no must leave everything alone: the drop is not accepted, the stored action stays
    // and the key is not selected.
    QVERIFY(!sendDrop(*key, catalogueData(kPlugB)));
    QCOMPARE(stored(key->getProfile()).value("Action").toString(), kPlugA);
    QVERIFY(!key->isChecked());

    // The first timer ended itself with its answer, so the second question needs its own.
    answerNextQuestion(QMessageBox::YesRole);
    QVERIFY(sendDrop(*key, catalogueData(kPlugB)));
    QCOMPARE(stored(key->getProfile()).value("Action").toString(), kPlugB);
}

void tst_ItemBeanButtonKey::fileDrops()
{
    QTemporaryDir files;
    const QString tool = files.filePath("tool");
    const QString notes = files.filePath("notes.txt");
    for (const QString& p : {tool, notes}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The file has no suffix, so the owner's execute permission is what marks it as a program.
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);

    Key key;
    key.setProfile(place(0, QString()));
    QSignalSpy clicked(&key, &ItemBeanButton::sigItemClicked);
    // A document is refused, and the key stays empty for the second drop.
    QVERIFY(!sendDrop(key, urlData({notes})));
    QVERIFY(stored(key.getProfile()).value("Action").toString().isEmpty());
    QCOMPARE(clicked.count(), 0);

    // The last file counts: notes is passed over and the path of tool is what gets stored.
    QVERIFY(sendDrop(key, urlData({notes, tool})));
    const QJsonObject placed = stored(key.getProfile());
    QCOMPARE(placed.value("Action").toString(), kOpen);
    QCOMPARE(placed.value("ActionParam").toObject().value("Path").toString(), tool);
    QCOMPARE(clicked.count(), 1);
}

void tst_ItemBeanButtonKey::restOnFolderAndPageKeys()
{
    // Four keys rest side by side, so one wait covers them all.
    Key folder;
    Key next;
    Key plain;
    Key dropped;
    folder.setProfile(place(0, ItemBeanActionIds::Folder));
    next.setProfile(place(1, ItemBeanActionIds::PageNext));
    plain.setProfile(place(2, kPlugA));
    dropped.setProfile(place(3, ItemBeanActionIds::PageNext));
    QSignalSpy folderOpened(&folder, &ItemBeanButton::sigItemDoubleClicked);
    QSignalSpy nextTurned(&next, &ItemBeanButton::sigItemDoubleClicked);
    QSignalSpy plainOpened(&plain, &ItemBeanButton::sigItemDoubleClicked);
    QSignalSpy droppedTurned(&dropped, &ItemBeanButton::sigItemDoubleClicked);

    // Each drag carries a new id, so that no key takes it for a move onto itself.
    for (Key* k : {&folder, &next, &plain, &dropped})
        QVERIFY(sendDragEnter(*k, moveData(uuid(), "Keypad")));
    // A drop ends the rest before it fires.
    QVERIFY(sendDrop(dropped, moveData(uuid(), "Keypad")));

    // The rest is 1000 ms; the limit of 5000 ms leaves room for a slow machine and ends early once
    // the signal arrives.
    QTRY_COMPARE_WITH_TIMEOUT(folderOpened.count(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(nextTurned.count(), 1, 5000);
    // Zero is checked after the other two keys have fired; right after the drag it would prove
    // nothing.
    QCOMPARE(plainOpened.count(), 0);
    QCOMPARE(droppedTurned.count(), 0);

    // A drag that stays on a page key turns the page again after each further rest.
    sendDragMove(next);
    // The move starts a second rest, which takes the count from 1 to 2. The folder received no
    // further move and stays at 1.
    QTRY_COMPARE_WITH_TIMEOUT(nextTurned.count(), 2, 5000);
    QCOMPARE(folderOpened.count(), 1);

    // Leaving drops the highlight and the pending rest.
    sendDragMove(folder);
    // Confirms that the move armed the folder again, so the check after leaving sees a real
    // change.
    QVERIFY(folder.isHoverPending());
    QDragLeaveEvent leave;
    folder.dragLeaveEvent(&leave);
    QVERIFY(!folder.isHoverPending());
    QVERIFY(!folder.isChecked());
}

void tst_ItemBeanButtonKey::moveDragSwaps()
{
    Key source;
    Key target;
    source.setProfile(place(0, kPlugA));
    target.setProfile(place(1, kPlugB));
    QSignalSpy targetClicked(&target, &ItemBeanButton::sigItemClicked);
    // finishMoveDrag() gets the widget under the pointer, here the icon inside the target, so the
    // key has to be found from its child. Calling it directly avoids running a real drag.
    source.finishMoveDrag(target.form()->icon, source.getProfile());
    // The two keys exchange their actions, so the target's old one is not lost.
    QCOMPARE(source.getAction(), kPlugB);
    QCOMPARE(target.getAction(), kPlugA);
    QCOMPARE(stored(target.getProfile()).value("Action").toString(), kPlugA);
    QCOMPARE(targetClicked.count(), 1);
    QVERIFY(target.isChecked());

    // Onto a board control: the control's elements re-render and no key stays selected.
    ControlElement control(101);
    // Placed like a key record, then given control 101, the number of the ControlElement above, so
    // that the manager can match the two.
    auto knobSlot = place(2, kPlugA);
    knobSlot->m_control = static_cast<DeckControl>(101);
    ElementManager::getInstance()->loadDialInfo({knobSlot});
    // Loading may already have updated the element; clearing leaves just the updates made by the
    // swap.
    control.updatedWith.clear();
    SelectedButton::instance()->update(&source);
    source.finishMoveDrag(&control, source.getProfile());
    QCOMPARE(source.getAction(), kPlugA);
    // After the first swap the source held kPlugB. It now goes to the knob slot and kPlugA comes
    // back, so both updates of the control carry kPlugB.
    QCOMPARE(control.updatedWith, (QStringList{kPlugB, kPlugB}));
    QVERIFY(SelectedButton::instance()->isEmpty());

    // A refused swap returns the source to its unselected look.
    Key back;
    back.setProfile(place(3, ItemBeanActionIds::PageBack));
    // The selected look is set first, so that its removal after the refused swap can be seen.
    source.updateStyleSheet(true);
    source.finishMoveDrag(&back, source.getProfile());
    QVERIFY(!source.isChecked());
    QCOMPARE(back.getAction(), ItemBeanActionIds::PageBack);
    // An empty list replaces knobSlot in the shared manager, so later tests do not find it there.
    ElementManager::getInstance()->loadDialInfo({});
}

QTEST_MAIN(tst_ItemBeanButtonKey)
#include "tst_itembeanbuttonkey.moc"
