/*
 * Drives a real ProfilePresenter over profile folders in a temporary home, with fakes in place of
 * the UI, the dial devices and the action catalogue. Input goes in as raw dial events, page loads
 * or plug-in messages. Results come back as the fakes' recorded lists, as the signals the item
 * manager emits towards the deck, or as state read from the items themselves. One presenter and
 * one plug-in item serve the whole run, so what one test function changes in an item is still
 * there for the next. Two test functions use a bare EventStreamProcessor instead, to pin down the
 * combo rules without any profiles.
 */
#include "dispatchfakes.h"
#include "eventstreamprocessor.h"
#include "itembeancommonutils.h"
#include "itembeanprofilemanager.h"
#include "keys/keyfunctions.h"
#include "profilepresenter.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kCombo = QStringLiteral("com.tavelo.dial.system.combo");
// The tests accept updates to this action under the plug-in id com.test.plug, which is the uuid
// without its last part.
const QString kPlugAction = QStringLiteral("com.test.plug.act");

struct Triggered
{
    QString action;
    int type;
    int status;
    bool flow;
};

class FakeUi : public ProfilePresenter::UiHandler
{
public:
    QString combineLocalGifPath(bool, const QString&, const QString&, const QString&) override { return {}; }
    void requestSendData(SendDataEvent& e) override { marks.append(e); }
    void onActionTriggered(QSharedPointer<ItemBeanProfile> item, DeckKeyEvent e) override
    {
        // The enums are stored as plain ints, so that fmt() can print them and a whole sequence
        // compares as one string.
        triggered.append({item->m_actionUuid, int(e.type), int(e.status), e.isFlowItem});
    }
    QList<SendDataEvent> marks;
    QList<Triggered> triggered;
};

class FakeDial : public DispatchDialDevices
{
public:
    void setButtonFunction(const QString&, int position, const QString& code, const QString&) override
    {
        // A call for position 2 is recorded as "2=<code>". The serial and the last argument are
        // dropped, so the list cannot tell two dials apart and has to be cleared before each step
        // that counts calls.
        calls.append(QStringLiteral("%1=%2").arg(position).arg(code));
    }
    QStringList calls;
};

// Joins the records with semicolons, keeping only the last dotted part of the action: the combo
// action with type 3, status 1 and the flow flag becomes "combo 3/1 flow".
QString fmt(const QList<Triggered>& list)
{
    QStringList out;
    for (const Triggered& t : list)
        out.append(QStringLiteral("%1 %2/%3%4").arg(t.action.section('.', -1)).arg(t.type).arg(t.status).arg(t.flow ? " flow" : ""));
    return out.join(';');
}
}  // namespace

// The profile presenter on real profile folders: dial pages, the dial event pipeline, dial key
// programming and plug-in run-time updates.
class tst_ProfilePresenter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void comboSequence();
    void releaseEndsHoldWhateverTheItem();
    void dialPageAndPipeline();
    void dialKeyProgramming();
    void pluginUpdatesOfOwnActionsOnly();
    void pluginImagePathsStayInPluginFolder();
    void pluginStateMessages();

private:
    // A dial of the serial with one page: a combo action on its top-left button, the knob's action.
    void addDialWithPage(const QString& sn);

    QTemporaryDir m_home;
    QTemporaryDir m_pluginDir;
    FakeCatalogue m_catalogue;
    FakeUi m_ui;
    FakeDial m_dial;
    // Declared after the fakes whose addresses it is given, so it is destroyed before them.
    std::unique_ptr<ProfilePresenter> m_presenter;
    QSharedPointer<ItemBeanProfile> m_plugItem;
};

void tst_ProfilePresenter::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Comes before any profile is written, so that the folders created below land in the temporary
    // home.
    useTemporaryHome(m_home);
    m_catalogue.folders.insert(kPlugAction, m_pluginDir.path());
    m_catalogue.folders.insert(kCombo, QString());
    PluginActionParameter::instance()->setActionTree(&m_catalogue);
    m_presenter = std::make_unique<ProfilePresenter>(&m_ui);
    m_presenter->setDialDevices(&m_dial);

    // A deck page with one plug-in action.
    const QString sn = QStringLiteral("deck-sn");
    const QStringList pages = addDeviceWithProfile(sn, "Q310", "Default", 1);
    // The action has to be in the page's folder before loadCurrentPage() reads it; only then can
    // the item be looked up by its instance id below.
    storeAction(sn, "Default", pages[0], "0_0", actionRecord(kPlugAction, "plug-instance"));
    ItemBeanProfileManager::instance()->loadCurrentPage(sn, "Q310", "01");
    m_plugItem = ItemBeanProfileManager::instance()->getItemBeanProfile(QStringLiteral("plug-instance"));
    QVERIFY(m_plugItem);
}

// Qt Test runs this before each test function. Only the recorders are emptied: profiles, loaded
// pages and items stay, which is why the dial tests each use a serial of their own.
void tst_ProfilePresenter::init()
{
    m_ui.marks.clear();
    m_ui.triggered.clear();
    m_dial.calls.clear();
}

void tst_ProfilePresenter::addDialWithPage(const QString& sn)
{
    const QStringList pages = addDeviceWithProfile(sn, "Dial", "Default", 1);
    // The serial is part of the instance id, so two dials added in one run never share an id.
    storeAction(sn, "Default", pages[0], "0_0", actionRecord(kCombo, "combo-" + sn));
    ProfileManager::instance()->updateActions(
        sn, "Default", pages[0],
        {ProfileActionUpdate{"0_2", "Encoder", actionRecord("com.tavelo.dial.system.knob", "knob-" + sn)}});
    m_presenter->loadCurrentPage(sn);
}

// Feeds the processor directly and logs both callbacks in one list, so their relative order is
// checked too. "e1/1" is a plain event with position and status; "c10/1@2" is knob position 10,
// status 1, combined with held button 2.
void tst_ProfilePresenter::comboSequence()
{
    QStringList calls;
    EventStreamProcessor p([&](const QString&, int pos, int st) { calls << QStringLiteral("e%1/%2").arg(pos).arg(st); },
                           [&](const QString&, int k, int st, int b) { calls << QStringLiteral("c%1/%2@%3").arg(k).arg(st).arg(b); });
    QSharedPointer<ItemBeanProfile> combo(new ItemBeanProfile());
    combo->m_actionUuid = kCombo;
    QSharedPointer<ItemBeanProfile> plain(new ItemBeanProfile());
    plain->m_actionUuid = QStringLiteral("com.tavelo.dial.system.hotkey");

    p.processEvent(combo, "Dial", "d", 1, 1);
    p.processEvent(combo, "Dial", "d", 2, 1);
    // With two combo buttons held, one turn yields one combo call for each, in the order they were
    // pressed, and no plain event for the knob: "c10/1@1 c10/1@2".
    p.processEvent({}, "Dial", "d", 10, 1);
    p.processEvent({}, "Dial", "d", 11, 1);  // turned while the knob is held: never a combo
    p.processEvent(combo, "Dial", "d", 1, 0);
    p.processEvent(combo, "Dial", "d", 2, 0);
    p.processEvent({}, "Dial", "d", 9, 1);
    p.processEvent(plain, "Dial", "d", 3, 1);  // a button without the combo action
    // Button 3 is still down here, but its action is not the combo one, so the turn stays a plain
    // "e9/1".
    p.processEvent({}, "Dial", "d", 9, 1);
    QCOMPARE(calls.join(' '), QString("e1/1 e2/1 c10/1@1 c10/1@2 e11/1 e1/0 e2/0 e9/1 e3/1 e9/1"));

    // After a disconnect, a rotation runs the knob's own action.
    calls.clear();
    p.processEvent(combo, "Dial", "d", 1, 1);
    // Button 1 never got its release. If the hold outlived the reset, the next turn would be
    // logged as "c10/1@1".
    p.reset();
    p.processEvent({}, "Dial", "d", 10, 1);
    QCOMPARE(calls.join(' '), QString("e1/1 e10/1"));
}

void tst_ProfilePresenter::releaseEndsHoldWhateverTheItem()
{
    QStringList calls;
    EventStreamProcessor p([&](const QString&, int pos, int) { calls << QStringLiteral("e%1").arg(pos); },
                           [&](const QString&, int k, int, int b) { calls << QStringLiteral("c%1@%2").arg(k).arg(b); });
    QSharedPointer<ItemBeanProfile> combo(new ItemBeanProfile());
    combo->m_actionUuid = kCombo;
    p.processEvent(combo, "Dial", "d", 1, 1);
    p.processEvent(combo, "Dial", "d", 1, 1);  // a repeated press holds once
    // The page changed while the button was down: its release finds no item, or another action.
    p.processEvent({}, "Dial", "d", 1, 0);
    // One release has to clear the hold although the button was pressed twice and the release
    // carries no item; a hold that was counted, or matched by item, would remain.
    QVERIFY(p.pressedButtons().isEmpty());
    p.processEvent({}, "Dial", "d", 10, 1);
    // Both presses and the release reach the plain callback, hence three times "e1", and the last
    // turn is "e10" rather than "c10@1".
    QCOMPARE(calls.join(' '), QString("e1 e1 e1 e10"));
}

void tst_ProfilePresenter::dialPageAndPipeline()
{
    const QString sn = QStringLiteral("dial-sn");
    addDialWithPage(sn);
    // Every primary control of the dial has an item: seven buttons and the knob.
    QCOMPARE(m_presenter->getCurrentPageProfiles(sn).size(), 8);
    QCOMPARE(m_presenter->getItemProfile(sn, DECK_DIAL_TL)->m_actionUuid, kCombo);
    QCOMPARE(m_presenter->getItemProfile(sn, DECK_DIAL_KNOB)->m_beanType, QString("Encoder"));
    m_presenter->loadCurrentPage(sn);  // a second load wires each item once
    QCOMPARE(m_presenter->watchedItems(sn).size(), 8);

    m_ui.triggered.clear();
    // While button 1 is held, turns 10 and 9 run the combo item as flow types 3 and 2. After its
    // release the same turn 10 runs the knob's item, still as flow type 3, and position 7 gives
    // the knob type 1 without the flow flag.
    m_presenter->triggerDialAction(sn, 1, 1);
    m_presenter->triggerDialAction(sn, 10, 1);
    m_presenter->triggerDialAction(sn, 9, 1);
    m_presenter->triggerDialAction(sn, 1, 0);
    m_presenter->triggerDialAction(sn, 10, 1);
    m_presenter->triggerDialAction(sn, 7, 1);
    m_presenter->triggerDialAction(sn, 99, 1);  // no control there: nothing runs
    QCOMPARE(fmt(m_ui.triggered),
             QString("combo 0/1;combo 3/1 flow;combo 2/1 flow;combo 0/0;knob 3/1 flow;knob 1/1"));

    // A device without a profile is skipped, not loaded into an unnamed page.
    DeviceManager::instance().addDeviceIfNotExists("Dial", "Dial", "Dial", "bare-sn", QString());
    m_presenter->loadCurrentPage("bare-sn");
    QVERIFY(m_presenter->watchedItems("bare-sn").isEmpty());
    // No comparison follows: the check is that the call returns for a device that has no items.
    m_presenter->onDialDeviceConnected("bare-sn");
}

void tst_ProfilePresenter::dialKeyProgramming()
{
    const QString sn = QStringLiteral("dial-keys-sn");
    addDialWithPage(sn);
    // Drops whatever loading the page may have sent, so that the list below holds only the call
    // under test.
    m_dial.calls.clear();
    const QString copy = KeyFunctions::instance()->keyHexForButton(KeyFunctions::FUNC_COPY);
    const QString volume = KeyFunctions::instance()->actionForKnob(KeyFunctions::FUNC_VOLUME_UP_KNOB);
    // With empty codes the comparisons below would still match and prove nothing about the lookup.
    QVERIFY(!copy.isEmpty() && !volume.isEmpty());

    QSharedPointer<ItemBeanProfile> button = m_presenter->getItemProfile(sn, DECK_DIAL_TM);
    QVERIFY(button);
    // loadButtonFunction() is given only the item, so the item's serial must lead to a listed
    // device of type Dial. These two checks separate a broken setup from a programming fault.
    QCOMPARE(button->m_deviceSn, sn);
    QCOMPARE(DeviceManager::instance().deviceType(sn), QString("Dial"));
    button->m_actionParam = QJsonObject{{"KnobFunc", KeyFunctions::FUNC_COPY}};
    m_presenter->loadButtonFunction(button);
    QCOMPARE(m_dial.calls, QStringList{"2=" + copy});

    m_dial.calls.clear();
    QSharedPointer<ItemBeanProfile> knob = m_presenter->getItemProfile(sn, DECK_DIAL_KNOB);
    QJsonObject params;
    for (const char* sub : {"knob_press", "knob_rotate_left", "knob_rotate_right", "knob_hold_left", "knob_hold_right"})
        params.insert(sub, QJsonObject{{"KnobFunc", KeyFunctions::FUNC_VOLUME_UP_KNOB}});
    // Replaces the entry the loop has just inserted. As the press alone carries the copy function,
    // "7=" + copy shows that its code comes from the button table while the turns use the knob
    // table.
    params.insert("knob_press", QJsonObject{{"KnobFunc", KeyFunctions::FUNC_COPY}});  // a button function
    knob->m_actionParam = params;
    m_presenter->loadButtonFunction(knob);
    // QJsonObject keeps its keys sorted, so the insertion order above does not matter. The
    // expected positions follow the sorted names: hold left, hold right, press, rotate left,
    // rotate right.
    QCOMPARE(m_dial.calls, (QStringList{"11=" + volume, "12=" + volume, "7=" + copy, "9=" + volume, "10=" + volume}));

    // Knobs first, then buttons.
    m_dial.calls.clear();
    m_presenter->onDialDeviceConnected(sn);
    // Five calls for the knob and one for the top-middle button, whose parameters were set above;
    // the other six buttons add none.
    QCOMPARE(m_dial.calls.size(), 6);
    QVERIFY(m_dial.calls.first().startsWith("11="));
    QCOMPARE(m_dial.calls.last(), "2=" + copy);

    // A device that is not in the device list gets nothing.
    m_dial.calls.clear();
    knob->m_deviceSn = "unlisted";
    m_presenter->loadButtonFunction(knob);
    // Restored before the check, because a failing QVERIFY returns at once and would leave the
    // shared item with the wrong serial.
    knob->m_deviceSn = sn;
    QVERIFY(m_dial.calls.isEmpty());
}

void tst_ProfilePresenter::pluginUpdatesOfOwnActionsOnly()
{
    QSignalSpy pushed(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    const int state = m_plugItem->GetState();
    const QString before = m_plugItem->getText(state, false);

    PluginTitleUpdate title;
    // The action uuid, instance id and key all match the real item throughout, so only the
    // sender's plug-in id can decide whether an update is taken.
    title.ref.uuid = kPlugAction;
    title.ref.actionid = "plug-instance";
    title.ref.key = "0_0";
    title.text = "Foreign";
    title.ref.pluginId = "com.other";  // another plug-in names our key
    m_presenter->onItemBeanTitle(title);
    title.ref.pluginId.clear();  // a sender the host could not name
    m_presenter->onItemBeanTitle(title);
    title.ref.pluginId = "com.test";  // a prefix of the plug-in id is not the plug-in
    m_presenter->onItemBeanTitle(title);
    QCOMPARE(m_plugItem->getText(state, false), before);
    QCOMPARE(pushed.size(), 0);

    // A title of each run's own: the key keeps an earlier run's, which the same text would repeat.
    static int run = 0;
    title.ref.pluginId = "com.test.plug";
    title.text = QStringLiteral("Own %1").arg(++run);
    m_presenter->onItemBeanTitle(title);
    QCOMPARE(m_plugItem->getText(state, false), title.text);
    QCOMPARE(pushed.size(), 1);
    m_presenter->onItemBeanTitle(title);  // the same title again pushes nothing
    QCOMPARE(pushed.size(), 1);

    // Unavailable reports and state messages of another plug-in draw no mark.
    PluginUnavailableUpdate unavailable;
    unavailable.ref.uuid = kPlugAction;
    unavailable.ref.actionid = "plug-instance";
    unavailable.ref.key = "0_0";
    unavailable.progress = 30;
    unavailable.ref.pluginId = "com.other";
    m_presenter->onPluginUnavailable(unavailable);
    m_presenter->onItemBeanState("com.other", QJsonObject{{"uuid", kPlugAction}, {"actionid", "plug-instance"},
                                                          {"key", "0_0"}, {"type", 1000}, {"state", 1}});
    QVERIFY(m_ui.marks.isEmpty());
    // The same update with only the sender changed now draws one mark, which shows that the
    // earlier refusal was due to the plug-in id and not to the content.
    unavailable.ref.pluginId = "com.test.plug";
    m_presenter->onPluginUnavailable(unavailable);
    QCOMPARE(m_ui.marks.size(), 1);
    QCOMPARE(m_ui.marks[0].progress, 30);
    QCOMPARE(m_ui.marks[0].state, 1);
    QCOMPARE(m_ui.marks[0].sn, QString("deck-sn"));
    QCOMPARE(m_ui.marks[0].key, QString("0_0"));
    m_ui.marks.clear();
}

void tst_ProfilePresenter::pluginImagePathsStayInPluginFolder()
{
    QSignalSpy pushed(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_pluginDir.filePath("icon.png")));
    QTemporaryDir outside;
    QVERIFY(image.save(outside.filePath("secret.png")));

    auto message = [](const QString& path) {
        return QJsonObject{{"uuid", kPlugAction}, {"actionid", "plug-instance"}, {"key", "0_0"}, {"type", 2}, {"path", path}};
    };
    // A path that climbs out of the plug-in folder with "..". The file exists and is a valid
    // image, so the missing push cannot be blamed on an unreadable file; the absolute path to it
    // is tried next.
    const QString relativeOut = QDir(m_pluginDir.path()).relativeFilePath(outside.filePath("secret.png"));
    m_presenter->onItemBeanState("com.test.plug", message(relativeOut));
    m_presenter->onItemBeanState("com.test.plug", message(outside.filePath("secret.png")));
    QCOMPARE(pushed.size(), 0);
    // The same message shape with a path inside the folder does push, so the two refusals above
    // depend on the path alone.
    m_presenter->onItemBeanState("com.test.plug", message("icon.png"));
    QCOMPARE(pushed.size(), 1);
}

void tst_ProfilePresenter::pluginStateMessages()
{
    QSignalSpy pushed(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    const QJsonObject base{{"uuid", kPlugAction}, {"actionid", "plug-instance"}, {"key", "0_0"}};
    // Returns a copy of the base message with fields added. A name already in the base is
    // replaced, so {"key", "100_100"} takes the place of "0_0".
    auto with = [&](std::initializer_list<std::pair<QString, QJsonValue>> extra) {
        QJsonObject o = base;
        for (const auto& [k, v] : extra)
            o.insert(k, v);
        return o;
    };

    // A run-result request leaves the item alone.
    m_presenter->onItemBeanState("com.test.plug", with({{"type", 1000}, {"state", 1}, {"progress", 40}}));
    m_presenter->onItemBeanState("com.test.plug", with({{"type", 1000}, {"state", 1}, {"key", "100_100"}}));
    // Only the first of the two requests draws a mark; its progress of 40 shows which one it was.
    QCOMPARE(m_ui.marks.size(), 1);
    QCOMPARE(m_ui.marks[0].progress, 40);
    QCOMPARE(pushed.size(), 0);

    // A title that comes with an unchanged state still reaches the deck.
    const int state = m_plugItem->GetState();
    m_presenter->onItemBeanState("com.test.plug", with({{"type", 0}, {"state", state}, {"showtext", true}, {"textdata", "Busy"}}));
    QCOMPARE(m_plugItem->getText(state, false), QString("Busy"));
    QCOMPARE(pushed.size(), 1);

    PluginStateUpdate update;
    update.ref.uuid = kPlugAction;
    update.ref.actionid = "plug-instance";
    update.ref.key = "0_0";
    update.ref.pluginId = "com.test.plug";
    // Both values have to be refused, leaving the state read earlier. This goes through the
    // overload that takes a struct, not the JSON one used above.
    for (int bad : {2, -1}) {
        update.state = bad;
        m_presenter->onItemBeanState(update);
    }
    QCOMPARE(m_plugItem->GetState(), state);

    // A default-icons update whose icons are an object is ignored entirely.
    PluginRuntimeIconUpdate icons;
    icons.ref.uuid = kPlugAction;
    icons.ref.actionid = "plug-instance";
    icons.ref.key = "0_0";
    icons.ref.pluginId = "com.test.plug";
    icons.isDefault = true;
    icons.icons = QJsonObject{{"icon", "x"}};
    m_presenter->onItemBeanRuntimeIcon(icons);
    // The spy has counted since the start of the function, so the total of 1 is still the "Busy"
    // title: neither the refused states nor the icons added a push.
    QCOMPARE(pushed.size(), 1);
}

QTEST_MAIN(tst_ProfilePresenter)
#include "tst_profilepresenter.moc"
