/*
 * Runs Qt Test cases against the ElementManager singleton and checks both what it reports and the
 * order in which it does so. Fake elements and a fake window append to one shared string list, so
 * a single comparison covers re-rendering and window calls together. A typical test builds records
 * with item(), hands them to loadDialInfo(), triggers one operation, then compares the log, the
 * flags on the shared records and the page manifest read back by stored(). The singletons outlive
 * each test, so init() supplies a fresh page and cleanup() resets the registry.
 */
#include "dinfohelper.h"
#include "elementmanager.h"
#include "ielement.h"
#include "isignal.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QFile>
#include <QTest>

namespace {
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
// The log keeps only the part after the last dot, so these ids appear there as "a" and "b". A new
// test id needs a distinct last section to be told apart.
const QString kPlugA = QStringLiteral("com.test.plug.a");
const QString kPlugB = QStringLiteral("com.test.plug.b");

// Lets the tests name controls by plain number, the same number the log prints. 0 is what the
// registry reports when no control is selected or dragged over.
DeckControl control(int c)
{
    return static_cast<DeckControl>(c);
}

// An element that writes what the registry asks of it into a shared log.
class RecordingElement : public IElement
{
public:
    // Control and kind are set before addElement(), which receives only the pointer and has to
    // file the element under those two values.
    RecordingElement(int c, DeckElement kind, QStringList* log) : m_log(log)
    {
        m_control = control(c);
        m_kind = kind;
        ElementManager::getInstance()->addElement(this);
    }
    // The registry is a singleton while these elements are locals of a test, so each one
    // unregisters before its memory goes away.
    ~RecordingElement() override { ElementManager::getInstance()->removeElement(this); }

    void setText(const QString& text) override { record(QStringLiteral("text=") + text); }
    void setIcon() override { record(QStringLiteral("icon")); }
    // Looks the record up by control on each call instead of keeping one, so the element follows
    // whatever loadDialInfo() last loaded.
    BaseInfo* getInfo() override { return ElementManager::getInstance()->getInfo(m_control); }
    QSharedPointer<ItemBeanProfile> getProfile() override { return ElementManager::getInstance()->getProfile(m_control); }
    void update(BaseInfo* info) override
    {
        // Flags print as 0 or 1 and the action as its last dotted section, for example "update
        // sel=0 en=1 action=a". A cleared action leaves nothing after "action=".
        record(QStringLiteral("update sel=%1 en=%2 action=%3")
                   .arg(info->m_selected)
                   .arg(info->m_enabled)
                   .arg(info->m_actionUuid.section(QLatin1Char('.'), -1)));
    }
    bool setVisiblity(bool visible) override
    {
        // Logs first, then lets the base class do its normal work, so recording does not replace
        // the behaviour under test. setEnable() follows the same pattern.
        record(QStringLiteral("visible=%1").arg(visible));
        return IElement::setVisiblity(visible);
    }
    bool setEnable(bool enabled) override
    {
        record(QStringLiteral("enable=%1").arg(enabled));
        return IElement::setEnable(enabled);
    }

private:
    // Prefixes each entry with control and kind, so a dial button on control 101 logs as "101/3
    // ...". The free text is substituted last, so a percent sign inside it is not taken for a
    // placeholder.
    void record(const QString& what) { m_log->append(QStringLiteral("%1/%2 %3").arg(int(m_control)).arg(int(m_kind)).arg(what)); }
    // Borrowed from the test object, which outlives the elements its test functions create.
    QStringList* m_log;
};

// The main window and the profile presenter, writing into the same log.
class RecordingWindow : public ISignal, public ElementManager::IProfileUpdater
{
public:
    explicit RecordingWindow(QStringList* log) : m_log(log) {}

    void onItemClicked(QSharedPointer<ItemBeanProfile> item) override { record("clicked", item); }
    void onItemDoubleClicked(QSharedPointer<ItemBeanProfile> item) override { record("doubleClicked", item); }
    void onItemDelete(QSharedPointer<ItemBeanProfile> item) override { record("delete", item); }
    void onItemDropAction(QSharedPointer<ItemBeanProfile> item) override { record("dropAction", item); }
    void onItemPasted(QSharedPointer<ItemBeanProfile> item, bool selected) override
    {
        record(selected ? "pasted selected" : "pasted", item);
    }
    // One swap produces two entries, source before target, so the log shows which record was
    // passed in which role.
    void onItemSwap(QSharedPointer<ItemBeanProfile> source, QSharedPointer<ItemBeanProfile> target) override
    {
        record("swap source", source);
        record("swap target", target);
    }
    void onAddChildPage(const QString& page, const QString&) override { m_log->append("addChildPage " + page); }
    void onClearContent() override {}
    void onLoadButtonFuntion(QSharedPointer<ItemBeanProfile>) override {}
    void onPageUpdate(QSharedPointer<ItemBeanProfile> item) override { record("pageUpdate", item); }
    void onProfileUpdate(QSharedPointer<ItemBeanProfile> item) override { record("profileUpdate", item); }

private:
    void record(const char* what, const QSharedPointer<ItemBeanProfile>& item)
    {
        // The record must not be null. With an empty action the entry ends in a space, as in
        // "pageUpdate 101 ", and expected strings have to include it.
        m_log->append(QStringLiteral("%1 %2 %3")
                          .arg(QLatin1String(what))
                          .arg(int(item->m_control))
                          .arg(item->m_actionUuid.section(QLatin1Char('.'), -1)));
    }
    QStringList* m_log;
};
}  // namespace

// The element registry: one selection, drag highlight, enabling and visibility for every element
// of a control, and the edits that start on a board element, in the order the window sees them.
class tst_ElementManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void elementTable();
    void selectionAndDragHighlight();
    void indicatorsAndLabels();
    void disableByActionType_data();
    void disableByActionType();
    void deletePasteAndSwap();
    void fileDrops_data();
    void fileDrops();
    void fileDropOnKnobTakesItsType();
    void dropWithoutRecordPlacesNothing();

private:
    QSharedPointer<ItemBeanProfile> item(int c, int column, const QString& action, const QString& beanType = "Keypad");
    QJsonObject stored(const QSharedPointer<ItemBeanProfile>& item) const;

    QTemporaryDir m_config;
    FakeActionTree m_tree;
    RecordingPluginHost m_host;
    std::unique_ptr<PageFixture> m_fixture;
    ItemBeanProfileManager* m = nullptr;
    QString m_page;
    QStringList m_log;
    RecordingWindow m_window{&m_log};
};

void tst_ElementManager::initTestCase()
{
    QVERIFY(m_config.isValid());
    // HOME is redirected before this function fetches any singleton, so paths derived from it land
    // in the temporary directory rather than in the user's own configuration.
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const QString& a : {kPlugA, kPlugB, ItemBeanActionIds::Folder, ItemBeanActionIds::PageBack})
        m_tree.actions.insert(a, {});
    FakeActionTree::Action open;
    open.name = QStringLiteral("Open");
    // Only this action has default parameters. fileDrops() relies on both: Path starts empty and
    // must be filled in, while Args must keep its "x".
    open.actionParam = QJsonObject{{"Path", ""}, {"Args", "x"}};
    open.viewParam = QJsonArray{QJsonObject{{"Name", "Open"}}};
    m_tree.actions.insert(kOpen, open);
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m_fixture = std::make_unique<PageFixture>();
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
    ElementManager::getInstance()->setSignalHandler(&m_window);
    ElementManager::getInstance()->setProfileUpdater(&m_window);
}

// Qt Test calls this before every test function and every data row. The new page id keeps records
// of earlier rows apart, and the log is cleared last to drop anything the setup wrote.
void tst_ElementManager::init()
{
    m_page = ItemBeanCommonUtils::createUuidWithoutBraces();
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    m_log.clear();
}

// Runs after the test's local elements have been destroyed. Selection, disabling and hiding are
// undone while the records are still loaded, and only then does the empty list take the records
// out of the registry.
void tst_ElementManager::cleanup()
{
    ElementManager* e = ElementManager::getInstance();
    e->clearSelected();
    e->clearDisable();
    e->showIndicatorAndLabel();
    e->loadDialInfo({});
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
}

// Creates a record in row 0 of the current test page, adds it to the profile manager and saves it.
// Control and type are set before saving, because stored() later finds the entry by that type. An
// empty action gets an empty id as well. The registry does not know the record until the test
// passes it to loadDialInfo().
QSharedPointer<ItemBeanProfile> tst_ElementManager::item(int c, int column, const QString& action,
                                                         const QString& beanType)
{
    auto i = m_fixture->placeItem(m_page, column, 0, action, action.isEmpty() ? QString() : ItemBeanCommonUtils::createUuidWithoutBraces());
    i->m_control = control(c);
    i->m_beanType = beanType;
    m->addProfile(i);
    m->persistActionProfiles({i});
    return i;
}

// Reads the page manifest from disk, picks the controller whose Type equals the record's type and
// returns the action under the record's key. A missing file, controller or key gives an empty
// object, so its Action reads as an empty string.
QJsonObject tst_ElementManager::stored(const QSharedPointer<ItemBeanProfile>& i) const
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

void tst_ElementManager::elementTable()
{
    ElementManager* e = ElementManager::getInstance();
    RecordingElement first(101, ELEMENT_DIAL_BUTTON, &m_log);
    {
        RecordingElement second(101, ELEMENT_DIAL_BUTTON, &m_log);
        RecordingElement label(101, ELEMENT_DIAL_LABEL, &m_log);
        // The table holds one element per control and kind, and the latest registration wins.
        // Three elements are alive here, but the two buttons share a slot, which makes the size 2.
        QCOMPARE(e->getElements(control(101)).value(ELEMENT_DIAL_BUTTON), &second);
        QCOMPARE(e->getElements(control(101)).size(), 2);

        // Every element of the control renders from the one record.
        e->loadDialInfo({item(101, 0, kPlugA)});
        // Loading the record renders it once per table entry: the second button and the label. The
        // replaced first button gets no update.
        QCOMPARE(m_log.size(), 2);
        QVERIFY(m_log.filter("update sel=0 en=1 action=a").size() == 2);
    }
    // Removing either of two elements of one (control, kind) removes the entry.
    QVERIFY(e->getElements(control(101)).isEmpty());
    m_log.clear();
    // The record of 101 is still loaded, so the silence comes from the missing elements alone. The
    // next check is the reverse case, an element without a record.
    e->postUpdate(control(101));
    QVERIFY(m_log.isEmpty());
    // A control without a record has nothing to fan out.
    RecordingElement other(102, ELEMENT_DIAL_BUTTON, &m_log);
    e->postUpdate(control(102));
    QVERIFY(m_log.isEmpty());
}

void tst_ElementManager::selectionAndDragHighlight()
{
    ElementManager* e = ElementManager::getInstance();
    // No elements are registered in this test. The registry works on the same record objects, so
    // the m_selected flags of a and b show its effect directly.
    auto a = item(101, 0, kPlugA);
    auto b = item(102, 1, kPlugB);
    e->loadDialInfo({a, b});

    // A control without a record is still recorded as selected; clearing only resets that.
    e->setSelected(control(105));
    QCOMPARE(int(e->selectedControl()), 105);
    e->clearSelected();
    QCOMPARE(int(e->selectedControl()), 0);

    e->setSelected(control(101));
    QVERIFY(a->m_selected);
    // The control records answer from the registry.
    QCOMPARE(DInfoHelper::getTextColor(control(101), false), QStringLiteral("#00FFE6"));
    QCOMPARE(DInfoHelper::getTextColor(control(102), false), QStringLiteral("#FFFFFF"));

    // A drag over the selected control and away keeps the selection.
    e->setDragEnter(control(101));
    e->setDragLeave(control(101));
    QVERIFY(a->m_selected);
    QCOMPARE(int(e->selectedControl()), 101);

    // A drag over another control highlights it only while it is there.
    e->setDragEnter(control(102));
    QVERIFY(b->m_selected);
    e->setDragLeave(control(102));
    QVERIFY(!b->m_selected);
    QVERIFY(a->m_selected);

    // A drop makes its target the one selected control.
    e->setDragEnter(control(102));
    // The drop is given control 0, yet 102 becomes selected: the target is the control remembered
    // from setDragEnter(), which is then reset to 0.
    e->setDropOn(control(0));
    QVERIFY(b->m_selected);
    QVERIFY(!a->m_selected);
    QCOMPARE(int(e->selectedControl()), 102);
    QCOMPARE(int(e->dragEnterControl()), 0);

    // unSelected acts only on the selected control.
    e->unSelected(control(101));
    QVERIFY(b->m_selected);
    e->unSelected(control(102));
    QVERIFY(!b->m_selected);
    QCOMPARE(int(e->selectedControl()), 0);
}

void tst_ElementManager::indicatorsAndLabels()
{
    ElementManager* e = ElementManager::getInstance();
    RecordingElement button(101, ELEMENT_DIAL_BUTTON, &m_log);
    RecordingElement indicator(101, ELEMENT_DIAL_INDICATOR, &m_log);
    RecordingElement label(101, ELEMENT_DIAL_LABEL, &m_log);
    auto a = item(101, 0, kPlugA);
    e->loadDialInfo({a});
    m_log.clear();

    e->hideIndicatorAndLabel();
    // The second call must add nothing, because everything is already hidden. Without that check
    // the log would hold four entries instead of two.
    e->hideIndicatorAndLabel();
    QStringList hidden = m_log;
    // Sorted because the order in which the two elements are told is not part of what is tested.
    hidden.sort();
    QCOMPARE(hidden, (QStringList{"101/4 visible=0", "101/5 visible=0"}));
    QVERIFY(!a->m_visible);

    // A drag entering a board shows what was hidden first.
    m_log.clear();
    e->setDragEnter(control(101));
    // Three entries, not two: showing also reaches the button, which was never hidden. Filtering
    // leaves out whatever else the drag logs.
    QCOMPARE(m_log.filter("visible=1").size(), 3);
    QVERIFY(a->m_visible);
    // Ends the drag here, since cleanup() makes no call that concerns drags.
    e->setDragLeave(control(101));
}

void tst_ElementManager::disableByActionType_data()
{
    // Each row gives the action type being dragged and the controls expected to end up disabled.
    // The third row shows that the match is case-sensitive: "encoder" is treated like a key action
    // and disables the knob, 108.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("encoder action fits only the knob") << "Encoder" << QStringList{"101", "16"};
    QTest::newRow("key action fits all but the knob") << "Keypad" << QStringList{"108"};
    QTest::newRow("lower-case encoder is not Encoder") << "encoder" << QStringList{"108"};
}

void tst_ElementManager::disableByActionType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, disabled);
    ElementManager* e = ElementManager::getInstance();
    RecordingElement button(101, ELEMENT_DIAL_BUTTON, &m_log);
    RecordingElement knob(108, ELEMENT_DIAL_BUTTON, &m_log);
    RecordingElement extra(16, ELEMENT_Q310X_CONTROL, &m_log);
    RecordingElement bare(103, ELEMENT_DIAL_BUTTON, &m_log);  // no record: skipped
    // Controls 101 and 16 take the default Keypad type and only 108 is an Encoder. Control 16 has
    // no action, which shows that empty records are disabled too.
    auto infos = QList<QSharedPointer<ItemBeanProfile>>{item(101, 0, kPlugA), item(108, 1, kPlugB, "Encoder"),
                                                        item(16, 2, QString())};
    e->loadDialInfo(infos);
    m_log.clear();

    e->setDisableByActionType(type);
    QStringList got;
    for (const auto& i : infos)
        if (!i->m_enabled)
            got << QString::number(int(i->m_control));
    // Both lists are sorted as text, where "101" comes before "16", so the order of the records
    // does not matter.
    got.sort();
    disabled.sort();
    QCOMPARE(got, disabled);
    // Every record here has exactly one element, so the number of "enable=0" entries equals the
    // number of disabled controls.
    QCOMPARE(m_log.filter("enable=0").size(), disabled.size());

    e->clearDisable();
    for (const auto& i : infos)
        QVERIFY(i->m_enabled);
    QVERIFY(!m_log.filter("103/").size());
}

void tst_ElementManager::deletePasteAndSwap()
{
    ElementManager* e = ElementManager::getInstance();
    RecordingElement ea(101, ELEMENT_DIAL_BUTTON, &m_log);
    RecordingElement eb(102, ELEMENT_DIAL_BUTTON, &m_log);
    auto a = item(101, 0, kPlugA);
    auto b = item(102, 1, kPlugB);
    auto empty = item(103, 2, QString());
    e->loadDialInfo({a, b, empty});
    e->setSelected(control(101));

    // Delete: the selection goes first; the window sees the old action before it is cleared, the
    // presenter hears last.
    m_log.clear();
    e->removeActionInfo(control(101));
    // The first entry already has sel=0 but still shows action a, so deselecting renders before
    // the action is cleared. The third entry is the same element after clearing.
    QCOMPARE(m_log, (QStringList{"101/3 update sel=0 en=1 action=a", "delete 101 a", "101/3 update sel=0 en=1 action=",
                                 "pageUpdate 101 "}));
    QVERIFY(stored(a).value("Action").toString().isEmpty());
    QCOMPARE(int(e->selectedControl()), 0);

    // Paste onto the selected control reports the paste as selected, then a click.
    m->setProfileClip(*b);
    e->setSelected(control(101));
    // Selecting 101 renders its element, so the log is cleared between that and the paste.
    m_log.clear();
    e->onPasteItem(control(101));
    QCOMPARE(m_log, (QStringList{"101/3 update sel=1 en=1 action=b", "pasted selected 101 b", "clicked 101 b"}));
    QCOMPARE(stored(a).value("Action").toString(), kPlugB);
    // Onto another control only the paste.
    m_log.clear();
    e->onPasteItem(control(103));
    // No update entry appears because control 103 has a record but no element.
    QCOMPARE(m_log, (QStringList{"pasted 103 b"}));

    // Swap: both re-render, the window hears the swap and then a click on the target.
    m->setProfileClip(*b);
    auto c = item(104, 3, kPlugA);
    e->loadDialInfo({a, b, empty, c});
    m_log.clear();
    e->swapPosition(b, c);
    // The records keep their controls and exchange actions: 102 goes from b to a, 104 from a to b.
    // The window gets the second argument as source and the first as target, and the click names
    // 102. Only 102 has an element, hence the single update.
    QCOMPARE(m_log, (QStringList{"102/3 update sel=0 en=1 action=a", "swap source 104 b", "swap target 102 a",
                                 "clicked 102 a"}));
    QCOMPARE(stored(b).value("Action").toString(), kPlugA);

    // A refused swap (a fixed page action) changes nothing and tells nobody.
    auto back = item(105, 4, ItemBeanActionIds::PageBack);
    m_log.clear();
    e->swapPosition(back, b);
    QVERIFY(m_log.isEmpty());
    // b still carries the action it received in the swap above, so this value means it was left
    // untouched.
    QCOMPARE(b->m_actionUuid, kPlugA);
}

void tst_ElementManager::fileDrops_data()
{
    // A file is accepted by its extension in any letter case, or by its executable permission when
    // it has no extension. A file with neither is refused.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("placed");
    QTest::newRow("shortcut in capitals") << "Site.URL" << false << true;
    QTest::newRow("executable program") << "tool" << true << true;
    QTest::newRow("plain document") << "notes.txt" << false << false;
}

void tst_ElementManager::fileDrops()
{
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFETCH(bool, placed);
    QTemporaryDir files;
    const QString path = files.filePath(name);
    QFile f(path);
    // The file has to exist on disk because the executable row depends on its permissions. Its
    // content stays empty.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner);

    ElementManager* e = ElementManager::getInstance();
    auto a = item(101, 0, kPlugA);
    // Without registered elements, loading logs nothing, so the checks below see only what the
    // drop causes.
    e->loadDialInfo({a});
    const QJsonObject before = stored(a);
    QCOMPARE(e->handleUrlDrop(control(101), path, path, QString()), placed);
    if (!placed) {
        QCOMPARE(stored(a), before);
        QVERIFY(m_log.isEmpty());
        return;
    }
    const QJsonObject after = stored(a);
    // The old action is replaced by the open action. Path now holds the dropped file, Args keeps
    // the default from the action tree, and the only notification is one page update.
    QCOMPARE(after.value("Action").toString(), kOpen);
    QCOMPARE(after.value("ActionParam").toObject().value("Path").toString(), path);
    QCOMPARE(after.value("ActionParam").toObject().value("Args").toString(), QStringLiteral("x"));
    QCOMPARE(m_log, (QStringList{"pageUpdate 101 open"}));
}

void tst_ElementManager::fileDropOnKnobTakesItsType()
{
    // The open action lands on a knob as a knob action, whatever the catalogue's tab shows.
    QTemporaryDir files;
    const QString path = files.filePath("launch.url");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ElementManager* e = ElementManager::getInstance();
    auto knob = item(108, 0, kPlugA, "Encoder");
    e->loadDialInfo({knob});
    QVERIFY(e->handleUrlDrop(control(108), path, path, QString()));
    QCOMPARE(knob->m_beanType, QStringLiteral("Encoder"));
    // stored() searches the controller named by the record's type, so finding the action here also
    // proves that it was saved among the Encoder actions.
    QCOMPARE(stored(knob).value("Action").toString(), kOpen);
}

void tst_ElementManager::dropWithoutRecordPlacesNothing()
{
    QTemporaryDir files;
    // This name is accepted in fileDropOnKnobTakesItsType(), so the refusal below is due to
    // control 107 having no record.
    const QString path = files.filePath("launch.url");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    ElementManager* e = ElementManager::getInstance();
    e->loadDialInfo({item(101, 0, kPlugA)});
    QVERIFY(!e->handleUrlDrop(control(107), path, path, QString()));
    QVERIFY(m_log.isEmpty());
    // A catalogue drop without a record tells nobody either.
    e->handleActionDrop(control(107), nullptr, true);
    QVERIFY(m_log.isEmpty());
}

// Generates main(), which creates the application object and runs the private slots. The class is
// declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(tst_ElementManager)
#include "tst_elementmanager.moc"
