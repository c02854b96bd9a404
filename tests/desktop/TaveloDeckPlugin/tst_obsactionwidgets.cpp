// The OBS action widgets and their evaluators, offscreen, on payloads as the module sends them.
#include "audiomixer.h"
#include "mediasource.h"
#include "volumeslider.h"
#include "wait.h"
#include "obsactionregistry.h"
#include "obsactionstatestore.h"
#include "record.h"
#include "recordpause.h"
#include "scene.h"
#include "scenecollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Registry keys are this prefix plus a short name such as "record". The scene and collection
// widgets also write the full key into the "uuid" of the params they emit.
const QString Prefix = QStringLiteral("com.tavelo.tavelodeck.obsstudio.");

// Text that does not parse gives an empty object instead of an error, so a typo in a payload
// literal shows up only as a test seeing no fields.
QJsonObject json(const char *text) { return QJsonDocument::fromJson(text).object(); }

// Returns null when the name is not registered or the widget is not a T. T can be the concrete
// class or just ActionBase, as the chapter test does. The caller owns the widget, which has no
// parent.
template <typename T> std::unique_ptr<T> create(const QString &name)
{
    // Registration has to come before the lookup. Doing it here lets a single test function run on
    // its own, and it means registerActionTypes must tolerate being called many times in one
    // process.
    ObsActionRegistry::registerActionTypes();
    return std::unique_ptr<T>(qobject_cast<T *>(ObsActionRegistry::createActionWidget(Prefix + name, nullptr)));
}

} // namespace

// Qt Test runs the private slots as tests. A slot named x_data is not a test itself: it fills the
// table, and x then runs once per row, fetching the columns by name.
class tst_ObsActionWidgets : public QObject
{
    Q_OBJECT

private slots:
    void registry();
    void evaluators_data();
    void evaluators();
    void sceneListKeepsAVanishedChoice();
    void sceneTargetFollowsStudioMode();
    void collectionListRefillsWithoutEmitting();
    void longPressAndNotices();
    void filterListsKeepTheChoice();
    void mediaTitles_data();
    void mediaTitles();
    void mediaIcons();
    void audioKeys_data();
    void audioKeys();
    void decibelScale();
    void audioMixerForm();
    void waitOverlay();
    void jsonCompare_data();
    void jsonCompare();
    void stateStore();
    void chapterNotices_data();
    void chapterNotices();
};

// Keys are matched exactly: "record" yields a Record, while "Record", an empty key and a key under
// a different prefix yield null. Not every action has a state evaluator, so code using the map
// must cope with an absent key.
void tst_ObsActionWidgets::registry()
{
    ObsActionRegistry::registerActionTypes();
    QWidget parent;
    // The widget has two owners, the parent and this pointer. That works because the pointer is
    // declared after the parent and so is destroyed first, even if a failed check returns early; a
    // deleted child removes itself from its parent.
    std::unique_ptr<QWidget> record(ObsActionRegistry::createActionWidget(Prefix + "record", &parent));
    QVERIFY(qobject_cast<Record *>(record.get()));
    QCOMPARE(record->parentWidget(), &parent);
    record.reset();
    QVERIFY(!ObsActionRegistry::createActionWidget(QString(), nullptr));
    QVERIFY(!ObsActionRegistry::createActionWidget(Prefix + "Record", nullptr));
    QVERIFY(!ObsActionRegistry::createActionWidget(QStringLiteral("com.tavelo.deck.system.hotkey"), nullptr));
    const auto evaluators = ObsActionRegistry::createStateEvaluatorMap();
    // replaybuffersave can still be created as a widget, as longPressAndNotices does. It only has
    // no on/off state to evaluate.
    QVERIFY(!evaluators.contains(Prefix + "screenshot"));
    QVERIFY(!evaluators.contains(Prefix + "replaybuffersave"));
}

// A row is an action name, the message from OBS, the key's saved param and the expected state. The
// difference between 0 and -1 matters: 0 actively switches the key off, while -1 means the
// evaluator gave no verdict.
void tst_ObsActionWidgets::evaluators_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<int>("state");  // -1: left unset

    QTest::newRow("record start") << "record" << json(R"({"state":"start"})") << QJsonObject() << 1;
    QTest::newRow("record stop") << "record" << json(R"({"state":"stop"})") << QJsonObject() << 0;
    // The state text is compared case-sensitively and has to be a string. A reply such as
    // {"result":1} carries no state, so it must not switch the key off.
    QTest::newRow("record capital") << "record" << json(R"({"state":"Start"})") << QJsonObject() << -1;
    QTest::newRow("record number") << "record" << json(R"({"state":1})") << QJsonObject() << -1;
    QTest::newRow("record reply") << "record" << json(R"({"result":1})") << QJsonObject() << -1;
    QTest::newRow("pause") << "recordpause" << json(R"({"state":"pause"})") << QJsonObject() << 1;
    QTest::newRow("unpause") << "recordpause" << json(R"({"state":"unpause"})") << QJsonObject() << 0;
    QTest::newRow("studio on") << "studiomode" << json(R"({"state":"enable"})") << QJsonObject() << 1;
    QTest::newRow("replay buffer") << "replaybuffer" << json(R"({"state":"start"})") << QJsonObject() << 1;

    // With studio mode on, output and preview differ (S and S2), so these rows show which of the
    // two the target picks. With it off, both are S and a preview key for S lights up.
    const QJsonObject studioOff = json(R"({"output":"S","preview":"S","scene":"S,S2","studioMode":false})");
    const QJsonObject studioOn = json(R"({"output":"S","preview":"S2","scene":"S,S2","studioMode":true})");
    QTest::newRow("scene preview, studio off") << "scene" << studioOff << json(R"({"name":"S","target":"preview"})") << 1;
    QTest::newRow("scene preview, studio on") << "scene" << studioOn << json(R"({"name":"S","target":"preview"})") << 0;
    QTest::newRow("scene output, studio on") << "scene" << studioOn << json(R"({"name":"S","target":"output"})") << 1;
    // A param may hold the displayed text instead of the data value. S2 is the preview and S the
    // output, so a result of 1 proves that the Chinese text for "preview" is treated as the
    // preview target.
    QTest::newRow("scene translated target") << "scene" << studioOn << json(R"({"name":"S2","target":"预览"})") << 1;
    // With no target at all there is nothing to compare with, so the state stays unset, although S
    // is the current output.
    QTest::newRow("scene without target") << "scene" << studioOn << json(R"({"name":"S"})") << -1;
    // A null output is a definite answer, namely that S is not on air, so the result is 0 and not
    // unset.
    QTest::newRow("no program scene") << "scene" << json(R"({"output":null,"preview":null,"scene":"","studioMode":false})")
                                      << json(R"({"name":"S","target":"output"})") << 0;
    QTest::newRow("collection current") << "scenecollection" << json(R"({"name":"C","scenecollection":"C,C2"})")
                                        << json(R"({"name":"C"})") << 1;
    QTest::newRow("collection other") << "scenecollection" << json(R"({"name":"C2","scenecollection":"C,C2"})")
                                      << json(R"({"name":"C"})") << 0;
    // Payloads as the module sends them.
    const QJsonObject filters = json(R"({"filters":[{"filterlist":[{"enabled":false,"filtername":"Tint","filteruuid":"f1"}],
        "sourcename":"Colour","sourceuuid":"s1"},{"filterlist":[{"enabled":true,"filtername":"Tint","filteruuid":"f1"},
        {"enabled":true,"filtername":"Blur","filteruuid":"f2"}],"sourcename":"Other","sourceuuid":"s2"}]})");
    // f1 is listed twice, disabled under s1 and enabled under s2. The result 0 shows that the
    // search stops at the first match. f2 appears only under s2, so the search does go on past the
    // first source.
    QTest::newRow("filter first listing decides") << "filter" << filters << json(R"({"filteruuid":"f1"})") << 0;
    QTest::newRow("filter enabled") << "filter" << filters << json(R"({"filteruuid":"f2"})") << 1;
    // A filter that is not found, or a message with no filter list, switches the key off instead
    // of leaving it as it was.
    QTest::newRow("filter gone") << "filter" << filters << json(R"({"filteruuid":"f9"})") << 0;
    QTest::newRow("filter state without list") << "filter" << QJsonObject() << json(R"({"filteruuid":"f2"})") << 0;
    // Both scenes hold an item with id 1, visible in S and hidden in S2. Item ids are therefore
    // only meaningful together with the scene name, and matching on the id alone would give one of
    // the next two rows the wrong state.
    const QJsonObject items = json(R"({"scene":[
        {"itemdata":[{"icontype":2,"sceneitemid":1,"sceneitemname":"Colour","sourceid":"color_source_v3","visible":true}],"scenename":"S"},
        {"itemdata":[{"icontype":2,"sceneitemid":1,"sceneitemname":"Colour 2","sourceid":"color_source_v3","visible":false}],"scenename":"S2"}],
        "scenecollection":"C"})");
    QTest::newRow("item in its own scene") << "sourcevisibility" << items
                                           << json(R"({"scene":"S2","sceneitemid":1,"icontype":2})") << 0;
    QTest::newRow("same id, other scene") << "sourcevisibility" << items
                                          << json(R"({"scene":"S","sceneitemid":1,"icontype":2})") << 1;
    QTest::newRow("item gone") << "sourcevisibility" << items << json(R"({"scene":"S","sceneitemid":7,"icontype":2})")
                               << 0;
    // The current transition is Fade, t2. A match on either name or uuid is enough: "Fade" with
    // uuid x gives 1, and "Old" with t2 gives 1 as well. Cut is in the list but is not current, so
    // it gives 0.
    const QJsonObject transitions = json(R"({"transition":{"transitionid":"fade_transition","transitionname":"Fade",
        "transitionuuid":"t2"},"transitions":[{"transitionid":"cut_transition","transitionname":"Cut","transitionuuid":"t1"},
        {"transitionid":"fade_transition","transitionname":"Fade","transitionuuid":"t2"}]})");
    QTest::newRow("transition by name") << "scenetransition" << transitions << json(R"({"transitionname":"Fade","transitionuuid":"x"})") << 1;
    QTest::newRow("transition by uuid") << "scenetransition" << transitions << json(R"({"transitionname":"Old","transitionuuid":"t2"})") << 1;
    QTest::newRow("other transition") << "scenetransition" << transitions << json(R"({"transitionname":"Cut","transitionuuid":"t1"})") << 0;
    QTest::newRow("chapter recording") << "addchapter" << json(R"({"isrecording":true,"version":"29.0.2"})") << QJsonObject() << 1;
    QTest::newRow("chapter idle") << "addchapter" << json(R"({"isrecording":false})") << QJsonObject() << 0;
    // Only a JSON boolean counts here. The string "no" leaves the state unset instead of being
    // read as false.
    QTest::newRow("chapter unknown") << "addchapter" << json(R"({"isrecording":"no"})") << QJsonObject() << -1;
    // An empty param does not match the current profile P, and the result is 0, unlike the scene
    // row without a target.
    QTest::newRow("profile without name") << "profile" << json(R"({"name":"P","profile":"P,P2"})") << QJsonObject()
                                          << 0;
}

// Runs a row through the evaluator once as a Snapshot and once as Progress and expects the same
// state from both.
void tst_ObsActionWidgets::evaluators()
{
    QFETCH(QString, name);
    QFETCH(QJsonObject, message);
    QFETCH(QJsonObject, param);
    QFETCH(int, state);
    const auto evaluator = ObsActionRegistry::createStateEvaluatorMap().value(Prefix + name);
    // value() on a missing key returns an empty evaluator, so this check catches a misspelt row
    // name before the call below.
    QVERIFY(evaluator);
    // The media source action answers the two kinds differently, as mediaTitles shows, so under
    // that name only Snapshot would be compared.
    const QList<ObsActionUpdateKind> kinds =
        name == QLatin1String("mediasourcecontrol") ? QList<ObsActionUpdateKind>{Snapshot} : QList{Snapshot, Progress};
    for (ObsActionUpdateKind kind : kinds) {
        const ObsActionUpdates updates = evaluator(message, param, kind);
        // value_or maps an unset state to the -1 used in the table.
        QCOMPARE(updates.state.value_or(-1), state);
        // These actions report a state only. Titles and temporary icons come from the media and
        // audio evaluators, which have their own tests.
        QVERIFY(!updates.title && !updates.temporaryIcon);
    }
}

// Follows one Scene widget through its life: a new key, a saved scene that has vanished, the
// user's pick, and the next listing. Filling the lists from code must stay silent, because an
// emitted paramChanged would look like an edit by the user.
void tst_ObsActionWidgets::sceneListKeepsAVanishedChoice()
{
    auto scene = create<Scene>("scene");
    QVERIFY(scene);
    QSignalSpy changed(scene.get(), &ActionBase::paramChanged);
    // The combo boxes are found by object name, so renaming them in the widget makes findChild
    // return null.
    auto *names = scene->findChild<QComboBox *>("comboBox");
    auto *targets = scene->findChild<QComboBox *>("comboBox_2");

    // A new key: the first list shows OBS's scenes with none chosen, and nothing is emitted.
    scene->doUpdate({});
    QCOMPARE(targets->currentIndex(), 0);
    scene->updateParamFromObsMsg12(json(R"({"output":"S","preview":"S","scene":"S,S2","studioMode":false})"));
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->currentIndex(), -1);
    QCOMPARE(changed.size(), 0);

    // A saved scene OBS no longer has stays chosen, disabled, red on grey.
    scene->doUpdate(json(R"({"name":"Gone","target":"output"})"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(targets->currentData().toString(), QStringLiteral("output"));
    scene->updateParamFromObsMsg12(json(R"({"output":"S","preview":"S","scene":"S,S2","studioMode":true})"));
    QCOMPARE(changed.size(), 0);
    // The vanished choice is put first, so the entries are Gone at 0, S at 1 and S2 at 2.
    QCOMPARE(names->count(), 3);
    QCOMPARE(names->currentText(), QStringLiteral("Gone"));
    // Qt::UserRole - 1 is where Qt's standard item model keeps an item's flags. The value 0 means
    // no flags, so the entry can be neither selected nor enabled.
    QCOMPARE(names->itemData(0, Qt::UserRole - 1).toInt(), 0);
    QCOMPARE(names->itemData(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(names->itemData(0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::gray));

    // The user's pick is emitted with the target's data, not its text.
    names->setCurrentIndex(2);
    // Index 2 is S2. Setting the index from here fires the same change signal as a pick by the
    // user, so exactly one emission is expected.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toJsonObject(),
             json(R"({"name":"S2","target":"output","uuid":"com.tavelo.tavelodeck.obsstudio.scene"})"));
    // The second signal argument is not the same for all widgets: a scene pick sends true, while
    // the stream check box in longPressAndNotices sends false.
    QCOMPARE(changed.at(0).at(1).toBool(), true);
    // Once S2 is chosen, the next listing has no vanished choice to preserve, so Gone disappears
    // and only S and S2 remain.
    scene->updateParamFromObsMsg12(json(R"({"output":"S","preview":"S","scene":"S,S2","studioMode":true})"));
    QCOMPARE(names->count(), 2);
}

// The target list makes sense only in studio mode. It is visible until a message says otherwise,
// hidden by studioMode false, and brought back by the separate state message.
void tst_ObsActionWidgets::sceneTargetFollowsStudioMode()
{
    auto scene = create<Scene>("scene");
    // isVisible() is true only if the parent is shown too, so without this call the visibility
    // checks on the child would fail whatever the widget did.
    scene->show();
    auto *targets = scene->findChild<QComboBox *>("comboBox_2");
    QVERIFY(targets->isVisible());
    scene->updateParamFromObsMsg12(json(R"({"scene":"S","output":"S","preview":"S","studioMode":false})"));
    QVERIFY(!targets->isVisible());
    QCOMPARE(scene->objectName(), QStringLiteral("SceneParam 0"));
    scene->updateParamFromObsMsg13(json(R"({"state":"enable"})"));
    QVERIFY(targets->isVisible());
    // A plain reply without a state must not be taken for "studio mode off", so both the list and
    // the object name keep their studio-mode values.
    scene->updateParamFromObsMsg13(json(R"({"result":1})"));
    QVERIFY(targets->isVisible());
    QCOMPARE(scene->objectName(), QStringLiteral("SceneParam 1"));
}

// The same keep-the-choice rule as for scenes, here with a saved name A while OBS reports B as
// current. The saved name wins: the list shows A, B, C with A selected, not the current
// collection.
void tst_ObsActionWidgets::collectionListRefillsWithoutEmitting()
{
    auto collection = create<SceneCollection>("scenecollection");
    QSignalSpy changed(collection.get(), &ActionBase::paramChanged);
    auto *names = collection->findChild<QComboBox *>("comboBox");
    collection->doUpdate(json(R"({"name":"A"})"));
    collection->updateParamFromObsMsg12(json(R"({"name":"B","scenecollection":"B,C"})"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(names->count(), 3);
    QCOMPARE(names->currentText(), QStringLiteral("A"));
    // Index 1 is B, since the vanished A occupies index 0. The emitted param holds the name and
    // uuid but no target.
    names->setCurrentIndex(1);
    QCOMPARE(changed.at(0).at(0).toJsonObject(),
             json(R"({"name":"B","uuid":"com.tavelo.tavelodeck.obsstudio.scenecollection"})"));
    collection->updateParamFromObsMsg12(json(R"({"name":"B","scenecollection":"B,C"})"));
    QCOMPARE(names->count(), 2);

    // A name holding a comma cannot be told from two names.
    auto profile = create<Profile>("profile");
    profile->updateParamFromObsMsg12(json(R"({"name":"P","profile":"P,Work, late"})"));
    // No param was loaded, so no extra entry is added. The three entries come purely from
    // splitting "P,Work, late" at its commas.
    QCOMPARE(profile->findChild<QComboBox *>("comboBox")->count(), 3);
}

// Covers the long-press check box on two widgets, its hiding in a changed editor context, and the
// notice shown when a replay cannot be saved.
void tst_ObsActionWidgets::longPressAndNotices()
{
    auto stream = create<Stream>("stream");
    QSignalSpy changed(stream.get(), &ActionBase::paramChanged);
    auto *box = stream->findChild<QCheckBox *>("checkBox");
    // The number 2 reads as checked, but the JSON boolean true does not, because a boolean is not
    // converted to a number. The widget itself writes 1 when the box is ticked.
    stream->doUpdate(json(R"({"longpress":2})"));
    QVERIFY(box->isChecked());
    stream->doUpdate(json(R"({"longpress":true})"));
    QVERIFY(!box->isChecked());
    QCOMPARE(changed.size(), 0);
    // The previous update left the box unchecked, so this click ticks it, and it is the first
    // action here that may emit.
    box->click();
    QCOMPARE(changed.at(0).at(0).toJsonObject(), json(R"({"longpress":1})"));
    QCOMPARE(changed.at(0).at(1).toBool(), false);

    auto record = create<Record>("record");
    record->onEditorContextChanged(PluginEditorContext{1});
    // isHidden() is used because this widget was not shown: isVisible() would be false in any case
    // and would prove nothing.
    QVERIFY(record->findChild<QCheckBox *>("checkBox")->isHidden());
    // With its only option hidden, Record has no rows left to list. MediaSource in the same
    // context still lists one.
    QVERIFY(PluginWidgetQss::widgetList(record.get()).isEmpty());

    auto save = create<ReplayBufferSave>("replaybuffersave");
    auto *notice = save->findChild<QLabel *>("label");
    // Only the number 0 means failure. The text says that the replay buffer has not been started,
    // so the replay cannot be saved. The boolean false is not the number 0 and clears the notice
    // again.
    save->updateParamFromObsMsg11(json(R"({"result":0})"));
    QCOMPARE(notice->text(), QStringLiteral("未开始缓存回放，不能保存回放"));
    save->updateParamFromObsMsg11(json(R"({"result":false})"));
    QVERIFY(notice->text().isEmpty());
}

// Two dependent lists, source and filter. The source s1 is still listed while its saved filter is
// gone, so the vanished-choice entry has to appear in the second list only, and without emitting.
void tst_ObsActionWidgets::filterListsKeepTheChoice()
{
    ObsActionRegistry::registerActionTypes();
    std::unique_ptr<ActionBase> filter(
        qobject_cast<ActionBase *>(ObsActionRegistry::createActionWidget(Prefix + "filter", nullptr)));
    QVERIFY(filter);
    QSignalSpy changed(filter.get(), &ActionBase::paramChanged);
    auto *sources = filter->findChild<QComboBox *>("comboBox");
    auto *filters = filter->findChild<QComboBox *>("comboBox_2");
    filter->doUpdate(json(R"({"sourceuuid":"s1","sourcename":"Colour","filteruuid":"gone","filtername":"Old"})"));
    filter->updateParamFromObsMsg12(json(R"({"filters":[{"filterlist":[{"enabled":true,"filtername":"Tint","filteruuid":"f1"},
        {"enabled":true,"filtername":"","filteruuid":"f3"}],"sourcename":"Colour","sourceuuid":"s1"}]})"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(sources->currentText(), QStringLiteral("Colour"));
    QCOMPARE(filters->count(), 2);  // the vanished choice, then Tint; the nameless filter gets no entry
    QCOMPARE(filters->currentText(), QStringLiteral("Old"));
    QCOMPARE(filters->itemData(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Index 1 is Tint, the one real filter with a name, so its uuid f1 has to be in the emitted
    // param.
    filters->setCurrentIndex(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toJsonObject().value("filteruuid").toString(), QStringLiteral("f1"));
}

// Titles depend on kind, display format and play state together. Snapshots set the state and,
// where fitting, the name; Progress updates set only the running time and leave the state unset.
void tst_ObsActionWidgets::mediaTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QJsonObject>("source");  // the one listed media source; empty: none listed
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("state");   // -1: unset
    QTest::addColumn<QString>("title");  // "-": unset

    // Builds a listed source with uuid m1 and name Clip, the same pair the test puts into the
    // param, so the source is found whenever the list is not empty.
    const auto media = [](int playState, int progress, int duration) {
        return QJsonObject{{"sourceuuid", "m1"}, {"sourcename", "Clip"}, {"playstate", playState},
                           {"playprogress", progress}, {"duration", duration}, {"updateprogress", true}};
    };
    // Format 1 shows elapsed time as minutes and two-digit seconds: 65 is 1 * 60 + 5, hence
    // "1:05". There is no hours field, so 3600 gives "60:00".
    QTest::newRow("elapsed 5") << int(Progress) << media(1, 5, 100) << 1 << -1 << "0:05";
    QTest::newRow("elapsed 65") << int(Progress) << media(1, 65, 100) << 1 << -1 << "1:05";
    QTest::newRow("elapsed an hour") << int(Progress) << media(3, 3600, 4000) << 1 << -1 << "60:00";
    // Format 2 shows what is left: 95 - 30 = 65, hence "1:05". At 97 of 95 the difference would be
    // -2 and is held at "0:00". With a duration of 0 nothing can be left, so elapsed time is shown
    // instead.
    QTest::newRow("remaining") << int(Progress) << media(1, 30, 95) << 2 << -1 << "1:05";
    QTest::newRow("remaining never negative") << int(Progress) << media(1, 97, 95) << 2 << -1 << "0:00";
    QTest::newRow("no duration counts up") << int(Progress) << media(1, 12, 0) << 2 << -1 << "0:12";
    // Progress leaves the title alone when the source is paused, when the format shows only the
    // name, or when the message does not list this key's source.
    QTest::newRow("paused progress") << int(Progress) << media(4, 0, 95) << 1 << -1 << "-";
    QTest::newRow("name only progress") << int(Progress) << media(1, 12, 95) << 0 << -1 << "-";
    QTest::newRow("progress of another source") << int(Progress) << QJsonObject() << 1 << -1 << "-";
    // While a timer format is playing, a snapshot leaves the title unset, so it does not replace
    // the running time with the name. Stopped sources do get the name, even in a timer format.
    QTest::newRow("snapshot playing, timer") << int(Snapshot) << media(1, 12, 95) << 1 << 1 << "-";
    QTest::newRow("snapshot playing, name") << int(Snapshot) << media(2, 12, 95) << 0 << 1 << "Clip";
    QTest::newRow("snapshot stopped") << int(Snapshot) << media(5, 0, 95) << 2 << 0 << "Clip";
    // A source missing from a snapshot counts as not playing, and the title falls back to the name
    // saved in the param.
    QTest::newRow("snapshot without the source") << int(Snapshot) << QJsonObject() << 1 << 0 << "Clip";
}

void tst_ObsActionWidgets::mediaTitles()
{
    QFETCH(int, kind);
    QFETCH(QJsonObject, source);
    QFETCH(int, format);
    QFETCH(int, state);
    QFETCH(QString, title);
    QJsonArray list;
    // An empty column has to become an empty list. Appending it would instead list one source
    // without a uuid.
    if (!source.isEmpty())
        list.append(source);
    const ObsActionUpdates updates = MediaSource::evaluateUpdates(
        {{"mediasources", list}}, {{"sourceuuid", "m1"}, {"sourcename", "Clip"}, {"displayformat", format}},
        ObsActionUpdateKind(kind));
    QCOMPARE(updates.state.value_or(-1), state);
    QCOMPARE(updates.title.value_or(QStringLiteral("-")), title);
    QVERIFY(!updates.temporaryIcon);
}

// Checks icon paths first and the widget second. The default payload is compared by position, so
// entry 0 must be state 0 and entry 1 state 1.
void tst_ObsActionWidgets::mediaIcons()
{
    QCOMPARE(MediaSource::getIconPath(5, 1), QStringLiteral("images/btn_mediasource_play_off.png"));
    QCOMPARE(MediaSource::getIconPath(3, 0), QStringLiteral("images/btn_mediasource_stop_off.png"));
    QCOMPARE(MediaSource::getIconPath(3, 2), QStringLiteral("images/btn_mediasource_stop_on.png"));
    const QJsonArray icons = MediaSource::runtimeDefaultIconPayload(0).value("icons").toArray();
    QCOMPARE(icons.at(0).toObject(), json(R"({"state":0,"type":0,"path":"images/btn_mediasource_play_off.png"})"));
    QCOMPARE(icons.at(1).toObject(), json(R"({"state":1,"type":0,"path":"images/btn_mediasource_pause_on.png"})"));

    // A vanished source stays chosen; the step of a multi-action shows only the source row.
    auto media = create<MediaSource>("mediasourcecontrol");
    QSignalSpy changed(media.get(), &ActionBase::paramChanged);
    media->doUpdate(json(R"({"sourceuuid":"gone","sourcename":"Old"})"));
    // The param has no displayformat, so the display list falls back to index 1, not to the first
    // entry.
    QCOMPARE(media->findChild<QComboBox *>("comboBox_2")->currentIndex(), 1);
    media->updateParamFromObsMsg12(json(R"({"mediasources":[{"sourceuuid":"m1","sourcename":"Clip","playstate":0}]})"));
    auto *sources = media->findChild<QComboBox *>("comboBox");
    QCOMPARE(sources->count(), 2);
    QCOMPARE(sources->currentText(), QStringLiteral("Old"));
    QCOMPARE(changed.size(), 0);
    media->onEditorContextChanged(PluginEditorContext{1});
    QCOMPARE(PluginWidgetQss::widgetList(media.get()).size(), 1);
}

// Rows for the two audio actions. audiomixer picks an icon from type, mode and the sign of step
// and sets no title; audiomixervolume also shows the level in decibels as its title.
void tst_ObsActionWidgets::audioKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QString>("title");  // "-": unset
    QTest::addColumn<QString>("icon");

    const auto source = [](double volume, bool muted) {
        return QJsonObject{{"sourceuuid", "a1"}, {"sourcename", "Mic"}, {"volume", volume}, {"muted", muted}};
    };
    // Columns have to be added before the first row. This one is added last, which is why the
    // listed source ends each row.
    QTest::addColumn<QJsonObject>("listed");
    QTest::newRow("set, on") << "audiomixer" << json(R"({"sourceuuid":"a1","type":0})") << "-"
                             << "images/audiomixer/set/on.png" << source(1, false);
    QTest::newRow("adjust down") << "audiomixer" << json(R"({"sourceuuid":"a1","type":1,"step":-3})") << "-"
                                 << "images/audiomixer/adjust_down/on.png" << source(1, false);
    QTest::newRow("adjust up") << "audiomixer" << json(R"({"sourceuuid":"a1","type":1,"step":3})") << "-"
                               << "images/audiomixer/adjust_up/on.png" << source(1, false);
    QTest::newRow("push to mute, muted") << "audiomixer" << json(R"({"sourceuuid":"a1","type":2,"mode":1})") << "-"
                                         << "images/audiomixer/push_mute/off.png" << source(1, true);
    // Without a type the key acts as a mute key. Here "on" in the icon name means audible and
    // "off" means muted.
    QTest::newRow("mute defaults") << "audiomixer" << json(R"({"sourceuuid":"a1"})") << "-"
                                   << "images/audiomixer/muted/on.png" << source(1, false);
    QTest::newRow("source gone") << "audiomixer" << json(R"({"sourceuuid":"zz"})") << "-"
                                 << "images/audiomixer/off.png" << source(1, false);
    // The title is 20 * log10(volume) with one decimal: 0.5 gives -6.02, shown as "-6.0", and 2.0
    // gives "6.0". Zero has no logarithm and is shown as "-inf".
    QTest::newRow("volume silence") << "audiomixervolume" << json(R"({"sourceuuid":"a1"})") << "-inf"
                                    << "images/btn_audiomixervolume_on.png" << source(0, false);
    QTest::newRow("volume 0 dB") << "audiomixervolume" << json(R"({"sourceuuid":"a1"})") << "0.0"
                                 << "images/btn_audiomixervolume_on.png" << source(1, false);
    QTest::newRow("volume half") << "audiomixervolume" << json(R"({"sourceuuid":"a1"})") << "-6.0"
                                 << "images/btn_audiomixervolume_off.png" << source(0.5, true);
    QTest::newRow("volume above 0 dB") << "audiomixervolume" << json(R"({"sourceuuid":"a1"})") << "6.0"
                                       << "images/btn_audiomixervolume_on.png" << source(2.0, false);
    // 0.000001 gives -120.0, so the title is not held at the -96 floor that decibelScale checks
    // for zero volume.
    QTest::newRow("volume below the floor") << "audiomixervolume" << json(R"({"sourceuuid":"a1"})") << "-120.0"
                                            << "images/btn_audiomixervolume_on.png" << source(0.000001, false);
    QTest::newRow("volume source gone") << "audiomixervolume" << json(R"({"sourceuuid":"zz"})") << "0.0"
                                        << "images/btn_audiomixervolume_action.png" << source(1, false);
}

void tst_ObsActionWidgets::audioKeys()
{
    QFETCH(QString, name);
    QFETCH(QJsonObject, param);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QJsonObject, listed);
    const auto evaluator = ObsActionRegistry::createStateEvaluatorMap().value(Prefix + name);
    QVERIFY(evaluator);
    const ObsActionUpdates updates = evaluator({{"audiomixers", QJsonArray{listed}}}, param, Snapshot);
    // These keys have no numbered state: the picture is changed through the temporary icon alone.
    QVERIFY(!updates.state);
    QCOMPARE(updates.title.value_or(QStringLiteral("-")), title);
    // The expected object stands in extra parentheses because the preprocessor would otherwise
    // split the macro arguments at the commas inside the braces. The comparison covers the whole
    // icon payload, not just its path.
    QCOMPARE(updates.temporaryIcon.value_or(QJsonObject()),
             (QJsonObject{{"source", "path"}, {"type", 0}, {"path", icon}}));
}

// Checks the conversions between linear volume, decibels and slider percentage, then the two
// sliders built on such values.
void tst_ObsActionWidgets::decibelScale()
{
    // Zero volume maps to a finite -96, and -96 maps back to exactly 0, so silence survives the
    // round trip. Just above the floor, at -95.9, the volume must already be positive.
    QCOMPARE(DBFS::toDBFS(0), -96.0);
    QCOMPARE(DBFS::fromDBFS(-96), 0.0);
    QVERIFY(DBFS::fromDBFS(-95.9) > 0);
    QVERIFY(qAbs(DBFS::toDBFS(0.000001) + 120) < 1e-9);
    // Values below the floor are held at 0 percent, although toDBFS itself can return them.
    QCOMPARE(DBFS::DBFSToPercent(-120), 0.0);
    QVERIFY(qAbs(DBFS::percentToDBFS(0.5) + 18.7386) < 1e-3);
    QVERIFY(qAbs(DBFS::DBFSToPercent(-18.7386) - 0.5) < 1e-4);

    VolumeSlider slider;
    slider.init();
    QSignalSpy linear(&slider, &VolumeSlider::linearValueChanged);
    slider.setLinearValue(0.5);
    // Half volume is about -6.02 dB and lands at 754 of 1000, not 500, because the slider follows
    // a decibel curve. That curve has its midpoint near -18.74 dB. Volumes outside the range stop
    // at the ends, 1000 and 0.
    QCOMPARE(slider.value(), 754);
    QVERIFY(!linear.isEmpty());
    slider.setLinearValue(2.0);
    QCOMPARE(slider.value(), 1000);
    slider.setLinearValue(-1);
    QCOMPARE(slider.value(), 0);
    // The slider already stands at 0, which is also the position of -96 dB, so setting it must not
    // signal a change.
    const auto before = linear.size();
    slider.setDbfsValue(-96.0);
    QCOMPARE(linear.size(), before);

    VolumeStepSlider steps;
    steps.setRange(-24, 25);
    // Walks all 50 raw positions. The qualified call sets the plain QSlider position, and value()
    // must not turn any of them into 0, since the sign of a step decides between adjusting up and
    // down.
    for (int position = -24; position <= 25; ++position) {
        steps.QSlider::setValue(position);
        QVERIFY(steps.value() != 0);
    }
}

// The form shows different rows depending on the saved type. The test loads an empty param, then a
// volume param with a vanished source, and finally makes a pick.
void tst_ObsActionWidgets::audioMixerForm()
{
    auto mixer = create<AudioMixer>("audiomixer");
    QVERIFY(mixer);
    mixer->show();
    QSignalSpy changed(mixer.get(), &ActionBase::paramChanged);
    QCOMPARE(mixer->objectName(), QStringLiteral("AudioMixerParam1"));
    // An empty param selects the mute form, matching the "mute defaults" row in audioKeys_data:
    // the mode list is shown and the volume row hidden. Loading must not emit although it changes
    // the controls.
    mixer->doUpdate({});
    QCOMPARE(changed.size(), 0);
    QCOMPARE(mixer->objectName(), QStringLiteral("AudioMixerParam2"));
    QVERIFY(mixer->findChild<QComboBox *>("comboBox_2")->isVisible());
    QVERIFY(!mixer->findChild<QWidget *>("widget")->isVisible());
    mixer->doUpdate(json(R"({"sourceuuid":"gone","sourcename":"Old Mic","type":0,"volume":0.5})"));
    QVERIFY(mixer->findChild<QWidget *>("widget")->isVisible());
    QCOMPARE(mixer->findChild<VolumeSlider *>("slider_volume")->value(), 754);
    mixer->updateParamFromObsMsg12(json(R"({"audiomixers":[{"sourceuuid":"a1","sourcename":"Mic","volume":1,"muted":false}]})"));
    auto *sources = mixer->findChild<QComboBox *>("comboBox");
    QCOMPARE(sources->count(), 2);
    QCOMPARE(sources->currentText(), QStringLiteral("Old Mic"));
    QCOMPARE(changed.size(), 0);
    // Index 0 is the vanished Old Mic, so index 1 is Mic. The emitted param takes the new source
    // but keeps type 0 from the loaded param.
    sources->setCurrentIndex(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toJsonObject().value("sourceuuid").toString(), QStringLiteral("a1"));
    QCOMPARE(changed.at(0).at(0).toJsonObject().value("type").toInt(), 0);
}

// Strict comparison heeds array order, loose comparison does not; both ignore the order of object
// keys. A row gives the two expected answers for one pair of texts.
void tst_ObsActionWidgets::jsonCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("loose");
    // Numbers may differ by up to about 1e-9: the gap is 5e-10 here and passes, while the next
    // row's gap of 2e-9 fails.
    QTest::newRow("within 1e-9") << "[0.5]" << "[0.5000000005]" << true << true;
    QTest::newRow("beyond 1e-9") << "[0.5]" << "[0.500000002]" << false << false;
    QTest::newRow("bool is no number") << "[true]" << "[1]" << false << false;
    QTest::newRow("order of arrays") << "[1,2]" << "[2,1]" << false << true;
    QTest::newRow("key order") << R"({"a":1,"b":2})" << R"({"b":2,"a":1})" << true << true;
    QTest::newRow("nested loose") << R"({"a":[1,2]})" << R"({"a":[2,1]})" << false << true;
    QTest::newRow("nested sizes") << R"({"a":[1,2]})" << R"({"a":[1,2,2]})" << false << false;
    // Both arrays have three elements, and every value of one occurs in the other. They still
    // differ: once the single 1 on the right is matched, the second 1 on the left has no partner,
    // so matched elements must be used up.
    QTest::newRow("greedy multiset") << "[1,1,2]" << "[1,2,2]" << false << false;
    QTest::newRow("integer and double") << "[1]" << "[1.0]" << true << true;
    QTest::newRow("empty texts") << "" << "" << false << false;
}

void tst_ObsActionWidgets::jsonCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, strict);
    QFETCH(bool, loose);
    QCOMPARE(JsonCompare::isStrictEqual(a, b), strict);
    QCOMPARE(JsonCompare::isLooseEqual(a, b), loose);
    // Two null documents are equal, although two empty texts are not: text that cannot be parsed
    // equals nothing.
    QVERIFY(JsonCompare::isStrictEqual(QJsonDocument(), QJsonDocument()));
}

// The store tracks which actions are active and caches what was last sent to a key. The
// updateXIfChanged calls return true only when the value differs from the cached one, or when
// nothing is cached yet.
void tst_ObsActionWidgets::stateStore()
{
    ObsActionStateStore store;
    store.upsertAction("u.record", "r2", "0_1", {}, true);
    store.upsertAction("u.record", "r1", "0_0", {}, false);
    store.upsertAction("u.scene", "s1", "0_2", {}, true);
    // A uuid is listed once as soon as one of its actions is active: u.record counts through r2
    // although r1 is inactive. Switching r2 off therefore removes it.
    QCOMPARE(store.activeUuids(), (QList<QString>{"u.record", "u.scene"}));
    QVERIFY(store.setActive("u.record", "r2", false));
    QCOMPARE(store.activeUuids(), (QList<QString>{"u.scene"}));
    // An unknown action id is reported as false.
    QVERIFY(!store.setActive("u.record", "zz", true));
    store.upsertAction("u.record", "r1", "0_0", {{"longpress", 1}}, true);  // re-added: active again
    // Only r1 counts. r2 is still stored but was switched off above.
    QCOMPARE(store.activeActions("u.record").size(), 1);

    const QJsonObject icon{{"source", "path"}, {"type", 0}, {"path", "a.png"}};
    QVERIFY(store.updateStateIfChanged("r1", 1));
    QVERIFY(store.updateTemporaryIconIfChanged("r1", icon));
    QVERIFY(!store.updateTemporaryIconIfChanged("r1", icon));
    QVERIFY(!store.updateStateIfChanged("r1", 1));
    QVERIFY(store.updateStateIfChanged("r1", 0));
    QVERIFY(store.updateTemporaryIconIfChanged("r1", icon));  // a state change drops the cached icon
    // The caches work for an id that was not added as an action. An empty title counts as a change
    // because no title was cached, which differs from having cached an empty one.
    QVERIFY(store.updateTitleIfChanged("new", QString()));
    QVERIFY(store.removeAction("u.record", "r1"));
    // State 0 was already cached for r1, so true here proves that removal cleared the cache.
    // Otherwise an action added again under the same id would not get its first update.
    QVERIFY(store.updateStateIfChanged("r1", 0));  // its caches went with it
    QVERIFY(store.removeAction("u.record", "r2"));
    QVERIFY(!store.removeAction("u.record", "r2"));
    QCOMPARE(store.activeActions("u.record").size(), 0);
}

// Checks that the overlay covers its window with a small margin and does not appear over a
// minimised window.
void tst_ObsActionWidgets::waitOverlay()
{
    QWidget window;
    window.setGeometry(300, 300, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Wait wait(QStringLiteral("OBS"), &window);
    wait.updateRect();
    // The overlay is 8 pixels larger than the 200 x 100 window in both directions.
    QCOMPARE(wait.size(), QSize(208, 108));
    // QRect's centre for 200 x 100 is (99, 49), as its integer division rounds down. Taking off
    // half the overlay, (104, 54), puts its corner 5 pixels left of and above the window's.
    // Mapping from the window keeps this valid if it was not placed at 300, 300.
    const QPoint centre = window.mapToGlobal(QPoint(99, 49));
    QCOMPARE(wait.pos(), centre - QPoint(104, 54));
    window.showMinimized();
    // Minimising may take effect only after events are processed, so the test polls for up to 5
    // seconds before it tries show().
    QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), 5000);
    wait.show();
    QVERIFY(!wait.isVisible());
}

// Version 30.2.0 is accepted and 30.1.5 is not. Too old a version shows the version notice alone
// and suppresses the other two, as the first two rows show with an idle recording and an mkv
// format.
void tst_ObsActionWidgets::chapterNotices_data()
{
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<QString>("shown");  // which notices are visible: v(ersion), f(ormat), r(ecording)
    QTest::newRow("29.0.2, the OBS of this system") << json(R"({"version":"29.0.2","isrecording":false})") << "v";
    QTest::newRow("30.1.5") << json(R"({"version":"30.1.5","format":"mkv"})") << "v";
    QTest::newRow("30.2.0, mkv, idle") << json(R"({"version":"30.2.0","format":"mkv","isrecording":false})") << "fr";
    // The parts are compared as numbers: as text "10" would sort before "2", and 30.10.1 would
    // wrongly count as older than 30.2.0.
    QTest::newRow("30.10.1, hybrid") << json(R"({"version":"30.10.1","format":"Hybrid_MP4","isrecording":true})") << "";
    // A version with only two parts is not judged, so no version notice appears although 29 is
    // below 30. A major part that is no number does count as too old.
    QTest::newRow("short version") << json(R"({"version":"29.1","isrecording":true})") << "";
    QTest::newRow("non-numeric major") << json(R"({"version":"x.5.0"})") << "v";
}

void tst_ObsActionWidgets::chapterNotices()
{
    QFETCH(QJsonObject, message);
    QFETCH(QString, shown);
    auto chapter = create<ActionBase>("addchapter");
    // The labels report as visible only if the widget itself is shown, so without this the result
    // would be empty in every row.
    chapter->show();
    chapter->updateParamFromObsMsg12(message);
    QString visible;
    if (chapter->findChild<QLabel *>("label_3")->isVisible())
        visible += 'v';
    if (chapter->findChild<QLabel *>("label_4")->isVisible())
        visible += 'f';
    if (chapter->findChild<QLabel *>("label_5")->isVisible())
        visible += 'r';
    QCOMPARE(visible, shown);
}

// QTEST_MAIN sets up the QApplication that widgets need before any of them is created. The moc
// include after it is required because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(tst_ObsActionWidgets)
#include "tst_obsactionwidgets.moc"
