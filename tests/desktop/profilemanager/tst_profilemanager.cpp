/*
 * Runs ProfileManager against real files in temporary directories and checks that what it keeps in
 * memory, what it writes to disk and what it signals agree. Tests build a profile through the
 * manager or with the fixture helpers, call the manager, then re-read the manifests with readJson.
 * Apart from the save test, which goes through the process-wide instance, they own a private
 * Store, so no profile passes from one test to the next. A second manager on the same directory
 * plays the part of a restart, as it knows only what is on disk. initTestCase has to run first,
 * because it registers the one device that the configuration knows.
 */
#include "../common/filesizelimit.h"
#include "devicemanager.h"
#include "itembeanprofile.h"
#include "profilemanager.h"
#include "profilestorefixture.h"
#include "profilestorepaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace StoreFixture;

namespace {
// Matches the UUID written to the device configuration in initTestCase, so a profile created for
// it gets a filled-in device entry. A test that needs an unregistered device has to use another
// serial.
const QString Sn = QStringLiteral("5e0c5e2a-1111-4222-8333-944445555666");

// Reads the nested list at Pages.Pages of a profile manifest. A missing object or array gives an
// empty list, and an entry that is not a string comes out as an empty string, so the length still
// equals the number of entries in the file.
QStringList pageList(const QJsonObject& profileJson)
{
    QStringList out;
    for (const QJsonValue& v : profileJson.value("Pages").toObject().value("Pages").toArray())
        out.append(v.toString());
    return out;
}
}

class tst_ProfileManager : public QObject
{
    Q_OBJECT

private:
    // Has to live as long as the test object, since the environment variable and the device
    // configuration folder both point into it. The directory is deleted with the object.
    QTemporaryDir m_config;

    // Member order matters here. The directory is constructed before the manager that is given its
    // path and, as members are destroyed in reverse, is deleted after the manager is gone.
    // Swapping the two would read the path of an unconstructed directory.
    struct Store
    {
        QTemporaryDir dir;
        ProfileManager store{dir.path()};
        QString v2() const { return store.profilesV2Path(); }
    };

private slots:
    void initTestCase()
    {
        // Test mode and the environment variable are set before the first use of DeviceManager, so
        // no lookup can be made against the real settings of whoever runs the tests.
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // The device configuration knows Sn; other serials have no entry.
        writeJson(m_config.path() + "/Config/device_source.json",
                  QJsonObject{{"Devices", QJsonArray{QJsonObject{{"UUID", Sn}, {"Name", "Deck"}, {"Model", "Q310X"},
                                                                 {"Type", "Q310X"}, {"MacAddress", ""}}}}});
        // The file is written first, then the folder is named, then the instance is initialised.
        // In another order init() would run without the entry for Sn, and the tests that expect a
        // model and UUID would fail.
        QVERIFY(DeviceManager::setInstanceConfigFolder(m_config.path() + "/Config"));
        DeviceManager::instance().init();
    }

    // Pins the whole on-disk shape of a fresh profile: folder name, manifest members, icon file,
    // and one empty page with its subfolders. Profiles that users already have depend on this
    // format, so a failure here means a format change and not just a changed detail.
    void newProfileLayoutOnDisk()
    {
        Store s;
        // A spy records only what is emitted after it is attached, so it has to exist before the
        // profile is created.
        QSignalSpy added(&s.store, &ProfileManager::newAddProfile);
        s.store.createProfile(Sn, QStringLiteral("Work"), QPixmap(), QString());
        QCOMPARE(added.count(), 1);

        const QStringList folders = QDir(s.v2()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        QVERIFY(folders.first().endsWith(".taveloProfile"));
        // ".taveloProfile" is 14 characters long, so chopping 14 leaves the bare id, which has to
        // pass the same check as a page id. The icon check further down chops the 4 characters of
        // ".png" for the same reason.
        QVERIFY(ProfileManager::isSafePageId(folders.first().chopped(14)));
        const QString folder = s.v2() + folders.first() + '/';
        const QJsonObject manifest = readJson(folder + "manifest.json");
        QCOMPARE(manifest.value("Name").toString(), QStringLiteral("Work"));
        QCOMPARE(manifest.value("Version").toString(), QStringLiteral("2.0"));
        QVERIFY(!manifest.contains("App"));
        // The icon is named by an id, never by the profile name.
        const QString icon = manifest.value("Icon").toString();
        QVERIFY(icon.endsWith(".png"));
        QVERIFY(ProfileManager::isSafePageId(icon.chopped(4)));
        QVERIFY(!icon.contains("Work"));
        // The spy holds one argument list per emission, so the first first() picks the emission
        // and the second picks its first argument. The signal carries the full icon path, while
        // the manifest holds only the file name.
        QCOMPARE(added.first().first().value<ProfileInfo>().iconPath, folder + icon);

        const QStringList pages = pageList(manifest);
        QCOMPARE(pages.size(), 1);
        // The current page has to be one of the listed pages. With a single page it can only be
        // that one.
        QCOMPARE(manifest.value("Pages").toObject().value("Current").toString(), pages.first());
        const QString page = folder + "Profiles/" + pages.first() + '/';
        QFile pageFile(page + "manifest.json");
        QVERIFY(pageFile.open(QIODevice::ReadOnly));
        // Compared as bytes and not as parsed JSON, so a change of spacing, a dropped empty member
        // or a missing controller fails too. Both controllers are present from the start, even
        // with no actions in them.
        QCOMPARE(pageFile.readAll(),
                 QByteArray(R"({"Controllers":[{"Actions":{},"Type":"Keypad"},{"Actions":{},"Type":"Encoder"}],"Icon":"","Name":""})"));
        QVERIFY(QFileInfo(page + "Images").isDir());
        QVERIFY(QFileInfo(page + "Files").isDir());
        QCOMPARE(s.store.profileDir(Sn, "Work"), folder);
        QCOMPARE(s.store.profileNamesList(Sn), QStringList{"Work"});

        // A second profile of that name is refused: no folder, no signal.
        s.store.createProfile(Sn, QStringLiteral("Work"), QPixmap(), QString());
        QCOMPARE(QDir(s.v2()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        QCOMPARE(added.count(), 1);
        // The two name helpers number differently. The taken name "Work" gets the translated copy
        // suffix and then 1, while the default name gets the bare number. "Default" becomes
        // "Default1" even though no profile here is called "Default".
        QCOMPARE(s.store.checkProfileName(Sn, "Work"), QString("Work") + ProfileManager::tr("-副本") + "1");
        QCOMPARE(s.store.checkDefaultProfileName(Sn, "Default"), QStringLiteral("Default1"));
    }

    void loadingAndSavedOrder()
    {
        Store s;
        for (const char* name : {"A", "B", "C"})
            s.store.createProfile(Sn, name, QPixmap(), QString());
        // The saved order is imperfect on purpose: "X" has no profile and "B" is left out. The
        // expected result is C, A, B, which is the known names in saved order, the unknown one
        // dropped and the unlisted one put at the end.
        s.store.updateSort(Sn, {"C", "X", "A"});
        // This folder has neither the profile extension nor a manifest, so it must not turn up as
        // a profile or stop the others from loading.
        QDir(s.v2()).mkdir("notaprofile");
        QDir(s.v2()).mkpath("broken.TAVELOPROFILE");  // no manifest: skipped

        // A new manager on the same directory has no memory of the calls above, so the order it
        // reports can only come from the files.
        ProfileManager again(s.dir.path());
        QSignalSpy added(&again, &ProfileManager::newAddProfile);
        // The last argument is false, and the spy stays at zero: loading existing profiles this
        // way announces none of them as new.
        again.loadProfiles(again.profilesV2Path(), QString(), Sn, false);
        // After this step the list in memory and the stored order are equal. The stored one has
        // lost "X" and gained "B", so the next start reads a complete order.
        again.updateProfileSort();
        QCOMPARE(again.profileNamesList(Sn), (QStringList{"C", "A", "B"}));
        QCOMPARE(again.readProfileSort().value(Sn).toArray(), QJsonArray({"C", "A", "B"}));
        QCOMPARE(added.count(), 0);
        QCOMPARE(again.profilePageSize(Sn, "B"), 1);

        // A second folder under a loaded name is not hidden behind the first: it gets a free name.
        const QString twin = writeProfile(again.profilesV2Path(), Sn, "A", {{newId(), pageManifest({})}});
        QVERIFY(again.loadProfile(twin, false));
        // The name is read from the file because the new name has to be stored in the twin's
        // manifest. If it lived only in memory, the two folders would clash again on the next
        // load.
        const QString twinName = readJson(twin + "manifest.json").value("Name").toString();
        QVERIFY(twinName != "A" && twinName.startsWith("A"));
        QCOMPARE(again.profileNamesList(Sn), (QStringList{"C", "A", "B", twinName}));
        QVERIFY(again.profileDir(Sn, "A") != twin);
        QCOMPARE(again.profileDir(Sn, twinName), twin);
        QVERIFY(again.loadProfile(twin, false));  // the same folder again replaces itself
        QCOMPARE(again.profileNamesList(Sn).size(), 4);

        // A folder that cannot be read is reported as a failure and announced nowhere.
        QVERIFY(!again.loadProfile(again.profilesV2Path() + "broken.TAVELOPROFILE/", true));
        QCOMPARE(added.count(), 0);
        const QList<ProfileInfo> infos = again.profileInfoList(Sn);
        QCOMPARE(infos.size(), 4);
        // Profiles read back from disk have to carry an icon path that leads to a real file, not
        // just the bare name from the manifest.
        QVERIFY(QFileInfo(infos.first().iconPath).isFile());
    }

    // Open folders form a stack per device. addSubKey pushes, removeSubKey takes off the last one,
    // and openPage in the profile's config follows the top: with a and then b pushed it is b,
    // after one removal a, after two an empty string.
    void folderStack()
    {
        Store s;
        const QString a = newId(), b = newId();
        s.store.addSubKey(Sn, "P", a);
        s.store.addSubKey(Sn, "P", b);
        QCOMPARE(s.store.currentPageUuidForChild(Sn, "P"), b);
        QCOMPARE(s.store.profileConfig(Sn, "P").openPage, b);
        // A serial that was never used counts as having no open folder.
        QVERIFY(s.store.subKeyEmpty("other"));

        // Closing the inner folder leaves the outer one open and current.
        s.store.removeSubKey(Sn, "P");
        QCOMPARE(s.store.subKeys(Sn), QStringList{a});
        QCOMPARE(s.store.profileConfig(Sn, "P").openPage, a);
        s.store.removeSubKey(Sn, "P");
        QVERIFY(s.store.subKeyEmpty(Sn));
        QCOMPARE(s.store.profileConfig(Sn, "P").openPage, QString());
        // One removal more than there were additions. Closing with nothing open has to do nothing,
        // so callers need not ask first.
        s.store.removeSubKey(Sn, "P");
        QVERIFY(s.store.subKeyEmpty(Sn));
    }

    void currentPageAndFolders()
    {
        Store s;
        // p1 and p2 are listed in the profile manifest. f only gets a page folder beside them, so
        // it has no index and is reached by opening it as a folder.
        const QString p1 = newId(), p2 = newId(), f = newId();
        const QJsonObject k1{{"0_0", action("a.b.one", newId())}};
        const QJsonObject k2{{"1_0", action("a.b.two", newId())}};
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p1, pageManifest(k1)}, {p2, pageManifest(k2)}});
        writeJson(folder + "Profiles/" + f + "/manifest.json", pageManifest({{"2_0", action("a.b.f", newId())}}));
        QVERIFY(s.store.loadProfile(folder, false));

        // No current page was passed to writeProfile, and the first page is the one shown.
        QCOMPARE(s.store.getCurrentPage(Sn, "P", "Keypad"), k1);
        QCOMPARE(s.store.page(Sn, "P", 1, "Keypad"), k2);
        // Two pages give the valid indexes 0 and 1. Both 2 and -1 have to return an empty object
        // and not fall back to some other page.
        QCOMPARE(s.store.page(Sn, "P", 2, "Keypad"), QJsonObject());
        QCOMPARE(s.store.page(Sn, "P", -1, "Keypad"), QJsonObject());

        s.store.setCurrentPage(Sn, "P", 1);
        // Polls while the event loop runs, so the check also holds if the manifest is written a
        // little after the call returns.
        QTRY_COMPARE(readJson(folder + "manifest.json").value("Pages").toObject().value("Current").toString(), p2);
        QCOMPARE(s.store.currentPageIndex(Sn, "P"), 1);
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Current, p2);
        // An index just past the end is ignored and p2 stays current. Storing it would leave the
        // profile pointing at no page.
        s.store.setCurrentPage(Sn, "P", 2);
        QCOMPARE(s.store.currentPageUuid(Sn, "P"), p2);

        // With a folder open, the folder's page is shown and written; the top page stays.
        s.store.addSubKey(Sn, "P", f);
        QCOMPARE(s.store.currentPage(Sn, "P", "Keypad").keys(), QStringList{"2_0"});
        const QJsonObject knob{{"0_0", action("a.b.knob", newId())}};
        // The target is the open folder's page and not the current top-level page, so the same
        // call writes to different files depending on the folder stack. The two checks below cover
        // both sides: f has the knob, and p2 is exactly as it was written.
        s.store.updateCurrentPage(Sn, "P", knob, "Encoder");
        QCOMPARE(controllerOf(readJson(folder + "Profiles/" + f + "/manifest.json"), "Encoder"), knob);
        QCOMPARE(readJson(folder + "Profiles/" + p2 + "/manifest.json"), pageManifest(k2));
        // With the stack cleared, the update that follows goes to p2 again.
        s.store.clearSubKey(Sn);
        const QJsonObject moved{{"2_0", action("a.b.three", newId())}};
        // This replaces the controller's whole action set and does not merge. p2 held "1_0" before
        // and holds only "2_0" afterwards, on disk and in memory.
        s.store.updateCurrentPage(Sn, "P", moved, "Keypad");
        QCOMPARE(s.store.getCurrentPage(Sn, "P", "Keypad"), moved);
        QCOMPARE(controllerOf(readJson(folder + "Profiles/" + p2 + "/manifest.json"), "Keypad"), moved);
        // The record is brought equal to the new actions: the old key is gone from it.
        const ProfileConfig config = s.store.profileConfig(Sn, "P");
        QCOMPARE(config.pageConfigs.value(p2).Controllers.value("Keypad").Actions.keys(), QStringList{"2_0"});
    }

    // updateActions changes single keys and leaves the rest of the page manifest alone. The four
    // kinds of outcome are checked in one call: a key not mentioned, a key refreshed, a key added
    // under a new controller and a key removed.
    void actionWritesMergeIntoTheManifest()
    {
        Store s;
        const QString p = newId();
        QJsonObject kept = action("a.b.kept", newId());
        // A member with no meaning to the store. A writer that rebuilt the page from its own
        // records would lose it, so it shows that untouched keys are carried over as they are.
        kept.insert("Custom", 7);
        QJsonObject changed = action("a.b.old", newId());
        // The file says 1 and the update below says 0. After the write it has to be 1 still, so
        // for an existing key the stored OverrideState wins over the incoming one.
        changed.insert("OverrideState", 1);
        const QString folder = writeProfile(s.v2(), Sn, "P",
                                            {{p, pageManifest({{"0_0", kept}, {"1_0", changed}}, {}, false)}});
        QVERIFY(s.store.loadProfile(folder, false));

        QJsonObject update = action("a.b.new", newId());
        update.insert("OverrideState", 0);
        update.insert("Name", "renamed");
        // Passed in to show that it is left out: the written record must not contain "State".
        update.insert("State", 1);
        const QJsonObject knob = action("a.b.knob", newId());
        // Changes are applied in the order given. Key "2_0" is first set and then given an empty
        // object, which stands for removal, so the key is absent at the end. Applied in another
        // order, the action would remain.
        s.store.updateActions(Sn, "P", p, {{"1_0", "Keypad", update}, {"0_0", "Encoder", knob},
                                           {"2_0", "Keypad", action("a.b.gone", newId())}, {"2_0", "Keypad", {}}});

        const QJsonObject manifest = readJson(folder + "Profiles/" + p + "/manifest.json");
        const QJsonObject keypad = controllerOf(manifest, "Keypad");
        QCOMPARE(keypad.value("0_0").toObject(), kept);  // untouched key keeps unknown members
        QCOMPARE(keypad.value("1_0").toObject().value("Name").toString(), QStringLiteral("renamed"));
        QCOMPARE(keypad.value("1_0").toObject().value("Action").toString(), QStringLiteral("a.b.new"));
        QCOMPARE(keypad.value("1_0").toObject().value("OverrideState").toInt(), 1);
        QVERIFY(!keypad.value("1_0").toObject().contains("State"));
        QVERIFY(!keypad.contains("2_0"));
        // A knob action on a page without an "Encoder" controller gets one of its own.
        QCOMPARE(controllerOf(manifest, "Encoder").value("0_0").toObject().value("Action").toString(),
                 QStringLiteral("a.b.knob"));
        const ProfileConfig config = s.store.profileConfig(Sn, "P");
        // The record in memory has to follow the file, including the controller that was just
        // added and the key that was removed.
        QVERIFY(config.pageConfigs.value(p).Controllers.value("Encoder").Actions.contains("0_0"));
        QVERIFY(!config.pageConfigs.value(p).Controllers.value("Keypad").Actions.contains("2_0"));

        // Ids that could leave the pages folder are never written.
        s.store.updateActions(Sn, "P", "../../escape", {{"0_0", "Keypad", knob}});
        QVERIFY(!QFileInfo::exists(s.dir.path() + "/escape"));
        s.store.updateActions(Sn, "P", newId(), {{"0_0", "Keypad", knob}});  // no such page: nothing made
        // Still the one folder written at the start, so neither of the two refused ids produced a
        // page.
        QCOMPARE(QDir(folder + "Profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }

    // A save never frees the item it saves: the page's record may hold the last reference to it
    // (the window let go of it, or the program is ending) and the write takes it out of the record.
    void aSaveKeepsTheItemItSavesUntilItReturns_data()
    {
        QTest::addColumn<bool>("folderPage");
        // The record of a page the store has not read is read again from its file.
        QTest::newRow("folder page") << true;
        // Clearing the action's id makes the save remove key "1_0" from the page, and with it the
        // store's reference to the very object whose method is running.
        QTest::newRow("key emptied") << false;
    }
    void aSaveKeepsTheItemItSavesUntilItReturns()
    {
        QFETCH(bool, folderPage);
        // The store an item saves through.
        ProfileManager* store = ProfileManager::instance();
        QTemporaryDir dir;
        // The shared instance outlives the rows, so each run takes a fresh profile name ("Saved
        // 1", "Saved 2"). Otherwise the second row would meet the profile of the first, whose
        // directory is already deleted.
        static int run = 0;
        const QString profile = QStringLiteral("Saved %1").arg(++run);
        const QString page = newId();
        const QJsonObject record = action("a.b.sound", newId(), {{"Volumn", 50}});
        QString folder = dir.path() + "/";
        if (folderPage) {
            // The store is told only where the profile lies. The page is then written straight to
            // disk without loading the profile, which gives the case of a page the store has not
            // read.
            store->setProfileFolder(Sn, profile, folder);
            store->createChildPageEx(folder + "Profiles/" + page + "/", {{"1_0", record}});
        } else {
            folder = writeProfile(folder, Sn, profile, {{page, pageManifest({{"1_0", record}})}});
            QVERIFY(store->loadProfile(folder, false));
        }
        QSharedPointer<ItemBeanProfile> item = ItemBeanProfile::fromJson(record, "Keypad", "1_0", Sn);
        QVERIFY(item);
        // Serial, profile and page id together tell the save which page file to write. They are
        // set here by hand before the item is handed to the store.
        item->m_deviceSn = Sn;
        item->m_profile = profile;
        item->m_pageUuid = page;
        // From here on the store's record shares ownership of the item, which the rest of the test
        // relies on.
        store->putLoadedProfileToProfileConfig(item);
        // The raw pointer does not keep the item alive. Once the local shared pointer is cleared,
        // the store's reference is the last one, and the weak pointer can tell whether the item
        // still exists without extending its life.
        ItemBeanProfile* saving = item.data();
        const QWeakPointer<ItemBeanProfile> watched = item;
        item.clear();

        if (folderPage)
            saving->m_actionParam = QJsonObject{{"Volumn", 51}};
        else
            saving->m_actionUuid.clear();
        saving->updateProfileToLocalFile();
        // The weak pointer is asked before the item is touched again. toStrongRef() gives a
        // temporary that is gone at the end of the statement, so the check itself does not keep
        // the item.
        QVERIFY2(!watched.toStrongRef().isNull(), "the save freed the item it saved");
        const QJsonObject keypad = controllerOf(readJson(folder + "Profiles/" + page + "/manifest.json"), "Keypad");
        if (folderPage)
            QCOMPARE(keypad.value("1_0").toObject().value("ActionParam").toObject().value("Volumn").toInt(), 51);
        else
            QVERIFY(!keypad.contains("1_0"));
        // Let go once the event loop has it again.
        QTRY_VERIFY(watched.toStrongRef().isNull());
    }

    // Actions are grouped by plugin, the action name without its last part: "plug.a.one" goes
    // under "plug.a". The walk also enters folder pages and the children of multi-actions.
    void pluginActionsOfPages()
    {
        Store s;
        const QString p = newId(), child = newId();
        QJsonObject actions{{"0_0", action("plug.a.one", "i1")},
                            {"0_1", QJsonObject{{"Action", "plug.b.x"}}},  // incomplete: skipped
                            {"1_0", folderAction(child)},
                            {"2_1", action("plug.a.two", "i2")},
                            {"3_0", action("com.tavelo.tavelodeck.multiactions.routine2", "m1",
                                           {{"Actions", QJsonArray{QJsonArray{action("plug.c.x", "c1")},
                                                                   QJsonArray{action("plug.c.y", "c2")}}}})}};
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p, pageManifest(actions)}});
        // The child page leads back to itself: the walk must still end.
        writeJson(folder + "Profiles/" + child + "/manifest.json",
                  pageManifest({{"0_0", action("plug.a.three", "i3")}, {"1_0", folderAction(child)}}));
        QVERIFY(s.store.loadProfile(folder, false));
        const auto result = s.store.actions(Sn, "P", 0, "Keypad");
        QStringList aIds;
        for (const QJsonObject& e : result.value("plug.a"))
            aIds.append(e.value("actionid").toString());
        // i3 lies on the child page and comes between the two others because the folder at "1_0"
        // is entered when its key is reached, after "0_0" and before "2_1".
        QCOMPARE(aIds, (QStringList{"i1", "i3", "i2"}));
        QVERIFY(!result.contains("plug.b"));
        QCOMPARE(result.value("plug.c").size(), 2);
        // A child of a multi-action has no key of its own and is reported under the key of the
        // action that contains it.
        QCOMPARE(result.value("plug.c").first().value("key").toString(), QStringLiteral("3_0"));
        // One folder action is on the top page and one on the child page. The second leads back to
        // its own page: it is listed, but the page is not walked again, which is also why i3
        // appears once.
        QCOMPARE(result.value("com.tavelo.tavelodeck.page").size(), 2);
        // The overload for several profiles passes over the unknown name and still returns the
        // three actions of "P".
        QCOMPARE(s.store.actions(Sn, QStringList{"P", "missing"}).value("plug.a").size(), 3);
    }

    // Follows a profile from one page to three and back to two, and checks after each step that
    // manifest, config and page folders agree.
    void addAndRemovePages()
    {
        Store s;
        s.store.createProfile(Sn, "P", QPixmap(), QString());
        const QString folder = s.store.profileDir(Sn, "P");
        // createProfile already made one page, so the two added below bring the count to three,
        // and this id stays at index 0.
        const QString first = s.store.getPageUuid(Sn, "P", 0);
        const QJsonObject keys{{"0_0", action("a.b.c", newId())}};
        s.store.addNewPage(Sn, "P", keys);
        s.store.addNewPage(Sn, "P", {});
        QCOMPARE(s.store.profilePageSize(Sn, "P"), 3);
        const QStringList ids = pageList(readJson(folder + "manifest.json"));
        QCOMPARE(ids.size(), 3);
        // Adding a page names the newest one current in the manifest, while the config in memory
        // keeps the first page as current. Both are pinned, so code that reads the current page
        // has to know which of the two it uses.
        QCOMPARE(readJson(folder + "manifest.json").value("Pages").toObject().value("Current").toString(), ids.at(2));
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Pages, ids);
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Current, first);
        QCOMPARE(controllerOf(readJson(folder + "Profiles/" + ids.at(1) + "/manifest.json"), "Keypad"), keys);

        // Page 1 holds a folder F, F a folder G, and G one back to F.
        const QString f = newId(), g = newId();
        s.store.updatePage(Sn, "P", {{"1_1", folderAction(f)}}, 1, "Keypad");
        s.store.createChildPage(Sn, "P", f, {{"0_0", folderAction(g)}});
        s.store.createChildPage(Sn, "P", g, {{"0_0", folderAction(f)}});
        // The result has 3 entries, which fits the page itself, F and G. The link from G back to F
        // must neither add a fourth nor keep the walk from ending.
        QCOMPARE(ProfileManager::getChildPage(folder + "Profiles/" + ids.at(1) + '/').size(), 3);
        // F holds one action, the folder key to G. What lies on G is not added to the count.
        QCOMPARE(s.store.getChildPageActionCount(folder + "Profiles/" + f + '/'), 1);

        // With three pages the last index is 2, so 3 and -1 are both refused and nothing is
        // removed.
        QVERIFY(!s.store.removaPage(Sn, "P", 3));
        QVERIFY(!s.store.removaPage(Sn, "P", -1));
        // Removing a page also removes the folder pages reachable from it, here F and G. They are
        // listed in no manifest, so nothing else would lead to them afterwards.
        QVERIFY(s.store.removaPage(Sn, "P", 1));
        QCOMPARE(pageList(readJson(folder + "manifest.json")), (QStringList{ids.at(0), ids.at(2)}));
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Pages, (QStringList{ids.at(0), ids.at(2)}));
        for (const QString& gone : {ids.at(1), f, g})
            QVERIFY(!QFileInfo::exists(folder + "Profiles/" + gone));
        QVERIFY(QFileInfo::exists(folder + "Profiles/" + ids.at(2) + "/manifest.json"));
        // The cached page data has to go as well, or a later save could bring back a page that was
        // deleted.
        QCOMPARE(s.store.unit(Sn, "P").pageJsons.keys().contains(ids.at(1)), false);
    }

    void removingAPageNeverLeavesTheProfile()
    {
        Store s;
        const QString p = newId();
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p, pageManifest({})}});
        // A manifest naming a path instead of a page id.
        QJsonObject manifest = readJson(folder + "manifest.json");
        QJsonObject pages = manifest.value("Pages").toObject();
        // Index 0 is a real page and index 1 is a path. The victim folder is created on disk, so a
        // deletion that followed the path would show.
        pages.insert("Pages", QJsonArray{p, "../../victim"});
        manifest.insert("Pages", pages);
        writeJson(folder + "manifest.json", manifest);
        QDir().mkpath(s.dir.path() + "/victim");
        // The odd entry does not stop the profile from loading. It is the removal that has to
        // refuse it.
        QVERIFY(s.store.loadProfile(folder, false));
        QVERIFY(!s.store.removaPage(Sn, "P", 1));
        QVERIFY(QFileInfo::exists(s.dir.path() + "/victim"));
        // A refused removal leaves the manifest list as it was, with both entries.
        QCOMPARE(pageList(readJson(folder + "manifest.json")).size(), 2);
        // Walking a page whose folder action names a path stays inside the pages folder.
        writeJson(folder + "Profiles/" + p + "/manifest.json", pageManifest({{"0_0", folderAction("../../victim")}}));
        // One entry comes back for the page that was passed in. The folder action's path is not
        // accepted as a page id, so the walk adds nothing for it.
        QCOMPARE(s.store.removeChildPage(folder + "Profiles/" + p + '/').size(), 1);
        QVERIFY(QFileInfo::exists(s.dir.path() + "/victim"));
    }

    // A copied page needs ids of its own all the way down. If the copy kept the child id f, both
    // pages would open the same folder page, and removing one would take it from the other.
    void copyPageRenewsIds()
    {
        Store s;
        const QString p = newId(), f = newId();
        const QJsonObject plain = action("a.b.c", "src-id");
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p, pageManifest({{"0_0", plain}, {"1_0", folderAction(f)}})}});
        // The record names its image only by a path relative to the page folder, with the full
        // path empty. The copy is expected to fill in the full path for the folder it ends up in.
        QJsonObject iconState{{"Icon", QString()}, {"IconRel", "Images/x.png"}};
        QJsonObject withIcon = action("a.b.i", "src-icon");
        withIcon.insert("ViewParam", QJsonArray{iconState});
        writeJson(folder + "Profiles/" + f + "/manifest.json",
                  pageManifest({{"0_0", withIcon}, {"1_0", folderAction(f)}}));  // loops back to itself
        // Constructing a QFile touches nothing on disk, but open() does not create directories, so
        // mkpath has to come in between.
        QFile extra(folder + "Profiles/" + p + "/Files/keep.bin");
        QDir().mkpath(folder + "Profiles/" + p + "/Files");
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.close();
        QVERIFY(s.store.loadProfile(folder, false));

        s.store.copyPage(Sn, "P", 0);
        const QStringList ids = pageList(readJson(folder + "manifest.json"));
        // The copy is listed right after its source and becomes the current page in the manifest.
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids.first(), p);
        QCOMPARE(readJson(folder + "manifest.json").value("Pages").toObject().value("Current").toString(), ids.at(1));
        const QString copy = folder + "Profiles/" + ids.at(1) + '/';
        QVERIFY(QFileInfo::exists(copy + "Files/keep.bin"));
        const QJsonObject keypad = controllerOf(readJson(copy + "manifest.json"), "Keypad");
        QVERIFY(keypad.value("0_0").toObject().value("ActionID").toString() != "src-id");
        const QString newChild = keypad.value("1_0").toObject().value("ActionParam").toObject().value("ProfileUUID").toString();
        QVERIFY(ProfileManager::isSafePageId(newChild));
        // The child page f links to itself, so the copy also has to end on a loop.
        QVERIFY(newChild != f);
        const QJsonObject childKeys = controllerOf(readJson(folder + "Profiles/" + newChild + "/manifest.json"), "Keypad");
        QCOMPARE(childKeys.value("0_0").toObject().value("ViewParam").toArray().first().toObject().value("Icon").toString(),
                 folder + "Profiles/" + newChild + "/Images/x.png");
        // The source child is untouched.
        QCOMPARE(controllerOf(readJson(folder + "Profiles/" + f + "/manifest.json"), "Keypad").value("0_0").toObject(), withIcon);
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Pages, ids);
    }

    // Calls the rewriting step directly on one record. No profile is loaded and no page manifest
    // exists: the record and the two parent and id pairs are all it gets.
    void rewritingOneRecord()
    {
        Store s;
        const QString parent = s.v2() + "X.taveloProfile/Profiles/";
        const QString src = newId(), dst = newId();
        QDir().mkpath(parent + src + "/Files");
        QFile file(parent + src + "/Files/sound.wav");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QJsonObject record = action("com.tavelo.tavelodeck.multiactions.routine",
                                    "old", {{"Actions", QJsonArray{action("a.b.sound", "c1", {{"Path", parent + src + "/Files/sound.wav"},
                                                                                              {"Other", "/usr/bin/env"}}),
                                                                   QJsonObject()}}});
        record.insert("ViewParam", QJsonArray{QJsonObject{{"Icon", ":/built/in.png"}}});
        // The arguments are the record, which is changed in place, then the source parent and page
        // id, then the target parent and page id. Here both parents are equal and only the id
        // differs.
        s.store.updatePageActionJson(record, parent, src, parent, dst);
        QVERIFY(record.value("ActionID").toString() != "old");
        // A path starting with ":/" names a resource built into the program. It belongs to no page
        // folder, so it has to survive unchanged.
        QCOMPARE(record.value("ViewParam").toArray().first().toObject().value("Icon").toString(), QStringLiteral(":/built/in.png"));
        const QJsonArray children = record.value("ActionParam").toObject().value("Actions").toArray();
        const QJsonObject child = children.first().toObject();
        QVERIFY(child.value("ActionID").toString() != "c1");
        // The path began with the source page's folder and now begins with the target's, with
        // "/Files/sound.wav" kept. "/usr/bin/env" lies outside that folder and is left alone.
        QCOMPARE(child.value("ActionParam").toObject().value("Path").toString(), parent + dst + "/Files/sound.wav");
        QCOMPARE(child.value("ActionParam").toObject().value("Other").toString(), QStringLiteral("/usr/bin/env"));
        QCOMPARE(children.at(1).toObject(), QJsonObject());  // an empty slot stays empty

        // A profile switch has a member of the same name as a folder action, but it does not lead
        // to a page that is copied along. Renewing it would break the switch, so the value has to
        // stay.
        QJsonObject profileSwitch = action("com.tavelo.tavelodeck.profile.switch", "p", {{"ProfileUUID", "keep"}});
        s.store.updatePageActionJson(profileSwitch, parent, src, parent, dst);
        QCOMPARE(profileSwitch.value("ActionParam").toObject().value("ProfileUUID").toString(), QStringLiteral("keep"));
    }

    // The target is the index the page has after the move. For "0 to 2", A is taken out of ABCD,
    // which leaves BCD, and is put back at index 2, which gives BCAD. Four pages make 3 the last
    // valid index, so 4 and -1 must change nothing.
    void switchPage_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("0 to 2") << 0 << 2 << "BCAD";
        QTest::newRow("3 to 0") << 3 << 0 << "DABC";
        QTest::newRow("1 to 3") << 1 << 3 << "ACDB";
        QTest::newRow("1 to 1") << 1 << 1 << "ABCD";
        QTest::newRow("to past end") << 0 << 4 << "ABCD";
        QTest::newRow("negative") << -1 << 0 << "ABCD";
    }

    void switchPage()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        Store s;
        // The rows speak of pages as letters. This map ties each letter to the random id of its
        // page, so the expected order can be built from the row's string.
        QMap<QChar, QString> ids;
        QList<std::pair<QString, QJsonObject>> pages;
        for (QChar c : QStringLiteral("ABCD")) {
            ids.insert(c, newId());
            pages.append({ids.value(c), pageManifest({})});
        }
        // B is set as the current page and is not the page being moved, except in the rows that
        // start from index 1.
        const QString folder = writeProfile(s.v2(), Sn, "P", pages, ids.value('B'));
        QVERIFY(s.store.loadProfile(folder, false));
        s.store.switchPage(Sn, "P", from, to);
        QStringList expected;
        for (QChar c : order)
            expected.append(ids.value(c));
        QCOMPARE(pageList(readJson(folder + "manifest.json")), expected);
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Pages, expected);
        // The current page is kept by id and not by position. In "0 to 2" B slides from index 1 to
        // 0 and is still current.
        QCOMPARE(s.store.currentPageUuid(Sn, "P"), ids.value('B'));
    }

    void renameIconsAndBindings()
    {
        Store s;
        s.store.createProfile(Sn, "A", QPixmap(), QString());
        s.store.createProfile(Sn, "B", QPixmap(), QString());
        QSignalSpy renamed(&s.store, &ProfileManager::sigRename);
        // Refusing matters because profiles are looked up by name: two with the same name could
        // not be told apart. The refusal shows as no signal and an unchanged list.
        s.store.renameProfile(Sn, "A", "B");  // taken: refused
        QCOMPARE(renamed.count(), 0);
        QCOMPARE(s.store.profileNamesList(Sn), (QStringList{"A", "B"}));
        s.store.renameProfile(Sn, "A", "C");
        QCOMPARE(renamed.count(), 1);
        // A renamed profile keeps its place in the order.
        QCOMPARE(s.store.profileNamesList(Sn), (QStringList{"C", "B"}));
        const QString folder = s.store.profileDir(Sn, "C");
        QCOMPARE(readJson(folder + "manifest.json").value("Name").toString(), QStringLiteral("C"));

        const QString oldIcon = s.store.getProfileIcon(Sn, "C");
        QVERIFY(QFileInfo(oldIcon).isFile());
        QTemporaryDir images;
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Without its extension this file is called "manifest.json". Storing the icon must not
        // touch the profile's own manifest, which is why the manifest's size is checked further
        // down.
        QVERIFY(image.save(images.path() + "/manifest.json.png"));
        s.store.setProfileIcon(Sn, "C", images.path() + "/manifest.json.png");
        const QString newIcon = s.store.getProfileIcon(Sn, "C");
        QVERIFY(QFileInfo(newIcon).isFile());
        // Replacing an icon with an image from outside deletes the previous file, so profile
        // folders do not collect unused icons.
        QVERIFY(!QFileInfo::exists(oldIcon));
        QVERIFY(QFileInfo(folder + "manifest.json").size() > 0);
        // A source image that does not exist leaves the current icon in place.
        s.store.setProfileIcon(Sn, "C", images.path() + "/missing.png");
        QCOMPARE(s.store.getProfileIcon(Sn, "C"), newIcon);

        s.store.setProfileApp(Sn, "B", "/Applications/Editor.app");
        s.store.setProfileApp(Sn, "C", "default");
        // getProfileApp goes from application to profile name, and profileApp, used at the end,
        // goes from profile name to application. "default" is stored and found in the same way as
        // a path.
        QCOMPARE(s.store.getProfileApp(Sn, "/Applications/Editor.app"), QStringLiteral("B"));
        QCOMPARE(s.store.getProfileApp(Sn, "default"), QStringLiteral("C"));
        s.store.removeProfileApp(Sn, "C");
        // Unbinding takes the member out of the manifest and does not leave an empty string. The
        // binding of "B" is not affected.
        QVERIFY(!readJson(folder + "manifest.json").contains("App"));
        QCOMPARE(s.store.profileApp(Sn, "B"), QStringLiteral("/Applications/Editor.app"));
    }

    void iconEntriesStayInTheProfileFolder()
    {
        Store s;
        const QString folder = writeProfile(s.v2(), Sn, "P", {{newId(), pageManifest({})}});
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        // The file really exists one level above the profile folder, so the entry is turned down
        // for where it points and not because nothing is there.
        QVERIFY(image.save(s.v2() + "outside.png"));
        QJsonObject manifest = readJson(folder + "manifest.json");
        manifest.insert("Icon", "../outside.png");
        writeJson(folder + "manifest.json", manifest);
        QVERIFY(s.store.loadProfile(folder, false));
        // The two readers answer a rejected entry differently: the info list falls back to the
        // built-in picture, while getProfileIcon returns an empty string.
        QCOMPARE(s.store.profileInfoList(Sn).first().iconPath, QStringLiteral(":/profileui/images/defaultProfile.png"));
        QCOMPARE(s.store.getProfileIcon(Sn, "P"), QString());
        QTemporaryDir images;
        QVERIFY(image.save(images.path() + "/new.png"));
        s.store.setProfileIcon(Sn, "P", images.path() + "/new.png");
        QVERIFY(QFileInfo::exists(s.v2() + "outside.png"));  // never deleted as the "old icon"
        // The image is copied into the profile folder under its own file name, and the manifest
        // then holds just that name.
        QCOMPARE(s.store.getProfileIcon(Sn, "P"), folder + "new.png");
        QCOMPARE(readJson(folder + "manifest.json").value("Icon").toString(), QStringLiteral("new.png"));
    }

    void copyProfileMakesAnIndependentCopy()
    {
        Store s;
        const QString p = newId(), f = newId();
        const QString folder = writeProfile(s.v2(), Sn, "A", {{p, pageManifest({{"0_0", action("a.b.c", "src")}, {"1_0", folderAction(f)}})}});
        writeJson(folder + "Profiles/" + f + "/manifest.json", pageManifest({}));
        QJsonObject manifest = readJson(folder + "manifest.json");
        // An application binding on the source, so the test can show that the copy does not take
        // it over.
        manifest.insert("App", "/Applications/Editor.app");
        writeJson(folder + "manifest.json", manifest);
        QVERIFY(s.store.loadProfile(folder, false));
        // Occupies the name that the copy is about to ask for.
        s.store.createProfile(Sn, "A-copy", QPixmap(), QString());
        QSignalSpy added(&s.store, &ProfileManager::newAddProfile);

        // The wanted name is taken: the copy gets a free one instead of hiding a profile.
        const QString name = s.store.copyProfile(Sn, "A", "A-copy");
        QVERIFY(name != "A-copy" && name.startsWith("A-copy"));
        QCOMPARE(added.count(), 1);
        QCOMPARE(s.store.profileNamesList(Sn), (QStringList{"A", "A-copy", name}));
        const QString copy = s.store.profileDir(Sn, name);
        QVERIFY(copy != folder);
        const QJsonObject copied = readJson(copy + "manifest.json");
        // If the binding were copied, two profiles would claim the same application and a lookup
        // by application could no longer give one clear answer.
        QVERIFY(!copied.contains("App"));
        const QStringList pages = pageList(copied);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first() != p);
        // The current page has to be translated to the new id as well. Keeping the source's id
        // would name a page the copy does not have.
        QCOMPARE(copied.value("Pages").toObject().value("Current").toString(), pages.first());
        const QJsonObject keys = controllerOf(readJson(copy + "Profiles/" + pages.first() + "/manifest.json"), "Keypad");
        QVERIFY(keys.value("0_0").toObject().value("ActionID").toString() != "src");
        const QString child = keys.value("1_0").toObject().value("ActionParam").toObject().value("ProfileUUID").toString();
        // The child page has to lie inside the copy's own folder, or the copied folder key would
        // lead nowhere.
        QVERIFY(QFileInfo::exists(copy + "Profiles/" + child + "/manifest.json"));
        // An unknown source gives an empty string, which is how a caller can tell that no copy was
        // made.
        QCOMPARE(s.store.copyProfile(Sn, "missing", "X"), QString());
    }

    void removingProfiles()
    {
        Store s;
        for (const char* name : {"A", "B", "C"})
            s.store.createProfile(Sn, name, QPixmap(), QString());
        const QString a = s.store.profileDir(Sn, "A");
        QSignalSpy removed(&s.store, &ProfileManager::sigRemove);
        s.store.removeProfiles(Sn, {"A", "nope"});
        QCOMPARE(removed.count(), 1);
        // The second argument of the signal is the list of names. It holds only what was really
        // removed, so the unknown "nope" is missing.
        QCOMPARE(removed.first().at(1).toStringList(), QStringList{"A"});
        QVERIFY(!QFileInfo::exists(a));
        QCOMPARE(s.store.profileNamesList(Sn), (QStringList{"B", "C"}));
        QCOMPARE(s.store.readProfileSort().value(Sn).toArray(), QJsonArray({"B", "C"}));

        const QString b = s.store.profileDir(Sn, "B");
        // Attached before the removal starts, so the end of the work cannot be missed.
        QSignalSpy finished(&s.store, &ProfileManager::sigDeviceProfilesRemovalFinished);
        QVERIFY(s.store.removeProfilesAsync(Sn));
        // These checks run before the event loop gets control again. The names disappear at once
        // and a second request is refused while the first is still under way. The files are looked
        // at only after the finished signal.
        QVERIFY(s.store.isRemovingProfiles(Sn));
        QVERIFY(!s.store.removeProfilesAsync(Sn));
        QVERIFY(s.store.profileNamesList(Sn).isEmpty());
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().at(1).toBool(), true);
        // last() is needed because the spy still holds the earlier emission for "A".
        QCOMPARE(removed.last().at(1).toStringList(), (QStringList{"B", "C"}));
        QVERIFY(!QFileInfo::exists(b));
        QVERIFY(!s.store.isRemovingProfiles(Sn));
        // The device's entry in the saved order is dropped altogether and is not left as an empty
        // list.
        QVERIFY(!s.store.readProfileSort().contains(Sn));
    }

    // A profile folder in the store that is a link to a folder elsewhere is not the store's to
    // delete: removing the profile forgets it and leaves the files where the link leads.
    void removalLeavesLinkedFoldersAlone()
    {
        Store s;
        QTemporaryDir elsewhere;
        const QString real = writeProfile(elsewhere.path() + "/", Sn, "L", {{newId(), pageManifest({})}});
        const QString linked = s.v2() + newId() + ".taveloProfile";
        // cleanPath takes off the trailing slash, so the link target is a plain folder path.
        // QFile::link takes the existing folder first and the name of the new link second.
        QVERIFY(QFile::link(QDir::cleanPath(real), linked));
        QVERIFY(s.store.loadProfile(linked + "/", false));
        QCOMPARE(s.store.profileNamesList(Sn), QStringList{"L"});
        s.store.removeProfiles(Sn, {"L"});
        QVERIFY(s.store.profileNamesList(Sn).isEmpty());
        QVERIFY(QFileInfo::exists(real + "manifest.json"));
    }

    // A sync asked for with a page id the profile does not have must write nothing. Otherwise the
    // current page's actions would be stored a second time under that id. With the right id the
    // page is written back and keeps its key.
    void syncNeverFilesUnderAnotherId()
    {
        Store s;
        const QString p = newId();
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p, pageManifest({{"0_0", action("a.b.c", newId())}})}});
        QVERIFY(s.store.loadProfile(folder, false));
        const QString other = newId();
        s.store.syncCurPageData(Sn, "P", other);
        QVERIFY(!QFileInfo::exists(folder + "Profiles/" + other));
        QVERIFY(!s.store.unit(Sn, "P").pageJsons.contains(other));
        s.store.syncCurPageData(Sn, "P", p);
        QCOMPARE(controllerOf(readJson(folder + "Profiles/" + p + "/manifest.json"), "Keypad").keys(), QStringList{"0_0"});
    }

    // The manifest names the device by its configuration entry; a device without one gets an
    // empty serial and model, and the profile still lives under the serial it was made for.
    void newProfileNamesItsDevice_data()
    {
        // The serial is what the profile is created under, while uuid and model are what its
        // manifest should say. They are separate columns because the second row has a serial but
        // expects both others to be empty.
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("model");
        QTest::newRow("registered") << Sn << Sn << "Q310X";
        QTest::newRow("no configuration entry") << "UNREGISTERED1" << "" << "";
    }
    void newProfileNamesItsDevice()
    {
        QFETCH(QString, serial);
        QFETCH(QString, uuid);
        QFETCH(QString, model);
        Store s;
        s.store.createProfile(serial, "Work", QPixmap(), QString());
        const QString folder = s.store.profileDir(serial, "Work");
        QVERIFY(!folder.isEmpty());
        const QJsonObject device = readJson(folder + "manifest.json").value("Device").toObject();
        // The whole object is compared, so an additional member in the device entry fails as well.
        QCOMPARE(device, (QJsonObject{{"Model", model}, {"UUID", uuid}}));
        QCOMPARE(s.store.profileNamesList(serial), QStringList{"Work"});
    }

    // A manifest that is not one JSON object is skipped with a log line and never written: two
    // of them used to load as the same empty name, and the second got a new name written over
    // what was left of it.
    void unusableManifestIsSkippedAndLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Part of the warning that is expected for the row. It separates files rejected for their
        // content from the one rejected for its size.
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated") << QByteArray("{\"Device\":{\"UUID\":\"x\"},\"Name\":\"P\",\"Pages\":{\"Pa") << "not a JSON object";
        QTest::newRow("array") << QByteArray("[{\"Name\":\"P\"}]") << "not a JSON object";
        QTest::newRow("empty") << QByteArray() << "not a JSON object";
        // Valid JSON that fails on size alone: the padding is already as long as the limit, and
        // the text around it takes the file over.
        QByteArray huge = "{\"Name\":\"Big\",\"Pad\":\"";
        huge.append(QByteArray(ProfileStorePaths::kMaxManifestBytes, 'x'));
        huge.append("\"}");
        QTest::newRow("over the size limit") << huge << "over the limit";
    }
    void unusableManifestIsSkippedAndLeftAsItIs()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        Store s;
        s.store.createProfile(Sn, "Good", QPixmap(), QString());
        QStringList damaged;
        // Two damaged folders are needed, because a clash of names can only come up with a pair.
        for (int i = 0; i < 2; ++i) {
            const QString folder = s.v2() + newId() + ".taveloProfile/";
            // Writing a page first also creates the profile folder, which the plain QFile below
            // could not do itself.
            writeJson(folder + "Profiles/" + newId() + "/manifest.json", pageManifest({}));
            QFile file(folder + "manifest.json");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
            damaged.append(folder);
        }

        ProfileManager again(s.dir.path());
        QSignalSpy added(&again, &ProfileManager::newAddProfile);
        // One call covers one message, and QTest fails the test if an expected message does not
        // come. Both folders therefore have to be reported, not just the first.
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason + ".*profile skipped"));
        again.loadProfiles(again.profilesV2Path(), QString(), Sn, false);
        QCOMPARE(again.profileNamesList(Sn), QStringList{"Good"});
        // A damaged manifest offers no usable serial, so a profile loaded from it by mistake could
        // end up under the empty one.
        QVERIFY(again.profileNamesList(QString()).isEmpty());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason + ".*profile skipped"));
        // Even with announcing switched on, a folder that fails to load returns false and emits no
        // signal.
        QVERIFY(!again.loadProfile(damaged.first(), true));
        QCOMPARE(added.count(), 0);
        for (const QString& folder : damaged) {
            QFile file(folder + "manifest.json");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == content);  // byte for byte as it was
        }
    }

    // Only page ids that are valid, listed once and have a folder are counted and loaded; a
    // manifest listing a great many dead ids loads in moments and is not rewritten by loading.
    void onlyPagesWithAFolderAreCounted()
    {
        Store s;
        const QString p1 = newId(), p2 = newId();
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p1, pageManifest({})}, {p2, pageManifest({})}}, p2);
        QJsonObject manifest = readJson(folder + "manifest.json");
        // The list has 5 entries here, 200000 dead ids from the loop and p2 at the end, 200006 in
        // all. Only p1 and p2 are usable, which leaves the 200004 in the expected warning. The
        // path, the repeated p1 and the number 7 are counted among those.
        QJsonArray ids{"../escape", p1, newId(), p1, 7};
        for (int i = 0; i < 200000; ++i)
            ids.append(newId());
        ids.append(p2);
        QJsonObject pages = manifest.value("Pages").toObject();
        pages.insert("Pages", ids);
        manifest.insert("Pages", pages);
        writeJson(folder + "manifest.json", manifest);
        // A file that cannot be opened gives an empty array, which the size check below then
        // catches.
        const QByteArray before = [&] {
            QFile file(folder + "manifest.json");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Checks the test's own setup: 7,000,000 bytes over 200006 entries is about 35 bytes each,
        // so the long list really reached the file.
        QVERIFY(before.size() > 7 * 1000 * 1000);

        QElapsedTimer timer;
        timer.start();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("lists 200006 page ids, 200004 without a page folder"));
        QVERIFY(s.store.loadProfile(folder, false));
        // The time is only printed. No limit is asserted, so a slow machine does not fail the
        // test.
        qDebug() << "loaded in" << timer.elapsed() << "ms";
        QCOMPARE(s.store.profilePageSize(Sn, "P"), 2);
        // p2 is the very last entry in the file but has index 1, as indexes count usable pages
        // only.
        QCOMPARE(s.store.getPageUuid(Sn, "P", 1), p2);
        QCOMPARE(s.store.currentPageIndex(Sn, "P"), 1);
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Pages, (QStringList{p1, p2}));
        QCOMPARE(s.store.unit(Sn, "P").pageJsons.keys().size(), 2);
        QFile file(folder + "manifest.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == before);
    }

    // "State" is run-time only: the page writer leaves it out at every depth of an action, in
    // the children of multi-actions and key logic and in their children, also after a restart.
    void runtimeStateIsNeverStored_data()
    {
        // The two rows cover a key the page does not have yet and a key whose stored record is
        // refreshed. "State" has to be left out in both cases.
        QTest::addColumn<bool>("existingKey");
        QTest::newRow("new key") << false;
        QTest::newRow("refreshed key") << true;
    }
    void runtimeStateIsNeverStored()
    {
        QFETCH(bool, existingKey);
        Store s;
        const QString p = newId();
        QJsonObject initial;
        if (existingKey)
            initial.insert("0_0", action("a.b.old", newId()));
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p, pageManifest(initial)}});
        QVERIFY(s.store.loadProfile(folder, false));

        // Takes the record by value and returns the changed copy, so calls can be nested while
        // building the actions.
        auto withState = [](QJsonObject record, int state) {
            record.insert("State", state);
            return record;
        };
        // Sits inside "nested", which in turn sits inside both outer actions, so the state lies
        // three levels down. A filter that looked only at the key's record or its direct children
        // would miss it.
        const QJsonObject grandchild = withState(action("a.b.leaf", newId()), 1);
        const QJsonObject nested = withState(
            action("com.tavelo.tavelodeck.multiactions.routine", newId(), {{"Actions", QJsonArray{grandchild}}}), 1);
        const QJsonObject logic = withState(
            action("com.tavelo.tavelodeck.keylogic.combo", newId(),
                   {{"Actions", QJsonArray{withState(action("a.b.tap", newId()), 1), nested}}}), 1);
        // This kind of action keeps a list of lists, so its children are one array level deeper
        // than in the others.
        const QJsonObject paged = withState(
            action("com.tavelo.tavelodeck.multiactions.routine2", newId(),
                   {{"Actions", QJsonArray{QJsonArray{withState(action("a.b.p", newId()), 1), nested}}}}), 1);
        s.store.updateActions(Sn, "P", p, {{"0_0", "Keypad", logic}, {"1_0", "Keypad", paged}});

        const QString pageFile = folder + "Profiles/" + p + "/manifest.json";
        const QJsonObject keypad = controllerOf(readJson(pageFile), "Keypad");
        QCOMPARE(keypad.size(), 2);
        // On failure the whole controller is printed, which shows at what depth the state was left
        // in.
        QVERIFY2(!holdsState(keypad), qPrintable(QJsonDocument(keypad).toJson()));
        // The children themselves are all there.
        QCOMPARE(keypad.value("0_0").toObject().value("ActionParam").toObject().value("Actions").toArray().size(), 2);

        // After a restart the page is read back and written again: still no state anywhere.
        ProfileManager again(s.dir.path());
        QVERIFY(again.loadProfile(folder, false));
        // Writes the page from what was just loaded, without any new action being passed in.
        again.syncCurPageData(Sn, "P", p);
        const QJsonObject rewritten = controllerOf(readJson(pageFile), "Keypad");
        QVERIFY2(!holdsState(rewritten), qPrintable(QJsonDocument(rewritten).toJson()));
        // Counts the children of the inner list: leaving out the state must not drop the records
        // that carried it.
        QCOMPARE(rewritten.value("1_0").toObject().value("ActionParam").toObject().value("Actions").toArray()
                     .first().toArray().size(), 2);
    }

    // A page whose folder is gone cannot be copied: nothing is listed, named current or made.
    void copyPageOfAMissingFolderFails()
    {
        Store s;
        const QString p1 = newId(), p2 = newId();
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p1, pageManifest({{"0_0", action("a.b.c", newId())}})},
                                                              {p2, pageManifest({})}});
        QVERIFY(s.store.loadProfile(folder, false));
        // Deleted after loading, so the store still knows p1 while its folder is gone. Deleted
        // earlier, the page would not have been counted at all.
        QVERIFY(QDir(folder + "Profiles/" + p1).removeRecursively());
        const QByteArray before = [&] {
            QFile file(folder + "manifest.json");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("copyPage.*page folder is missing"));
        QVERIFY(!s.store.copyPage(Sn, "P", 0));
        QFile file(folder + "manifest.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The manifest is compared as bytes, so even a rewrite with the same meaning would fail.
        QVERIFY(file.readAll() == before);
        QCOMPARE(s.store.profilePageSize(Sn, "P"), 2);
        QCOMPARE(s.store.currentPageUuid(Sn, "P"), p1);
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Pages, (QStringList{p1, p2}));
        QCOMPARE(QDir(folder + "Profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{p2});
        // The failed copy neither adds a record nor throws out the one for p1.
        QCOMPARE(s.store.unit(Sn, "P").pageJsons.size(), 2);

        QVERIFY(s.store.copyPage(Sn, "P", 1));  // the page that is there still copies
        QCOMPARE(s.store.profilePageSize(Sn, "P"), 3);
    }

    // A child page two folders down cannot be written (the disk is full): the copy fails as a
    // whole, whichever way it was asked for, and none of its pages is left behind.
    void failedChildPageFailsTheWholeCopy_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("folder key's page") << "folder";
        QTest::newRow("top-level page") << "page";
        QTest::newRow("profile") << "profile";
    }

    // The pages form a chain from p over f to g, and only g is too large to write. The copy gets
    // past the first levels before it fails, so success is only correct if the whole chain was
    // written, and failure has to take back what was already made.
    void failedChildPageFailsTheWholeCopy()
    {
        QFETCH(QString, entry);
        Store s;
        const QString p = newId(), f = newId(), g = newId();
        const QString folder = writeProfile(s.v2(), Sn, "P", {{p, pageManifest({{"0_0", folderAction(f)}})}});
        const QString parent = folder + "Profiles/";
        writeJson(parent + f + "/manifest.json", pageManifest({{"1_0", folderAction(g)}}));
        // The deepest page outgrows the space left.
        QJsonObject large = pageManifest({{"2_0", action("a.b.c", newId())}});
        // 256 KiB of text in one member. The other pages are far smaller and still fit under the
        // 64 KiB limit set below.
        large.insert("Notes", QString(256 * 1024, QLatin1Char('x')));
        writeJson(parent + g + "/manifest.json", large);
        QVERIFY(s.store.loadProfile(folder, false));
        // The listings before the attempt are kept, so anything left behind shows up as a
        // difference, whatever name it got.
        const QStringList pagesBefore = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const QStringList profilesBefore = QDir(s.v2()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const QJsonObject manifestBefore = readJson(folder + "manifest.json");

        {
            // The limit is in force for this block only. The checks and the second copy come after
            // it, when large files can be written again.
            FileSizeLimit full(64 * 1024);
            // Without an active limit the copies would succeed, and the checks below would fail
            // for a misleading reason.
            QVERIFY(full.isActive());
            // Three ways into the same copying work. The first two report failure with false and
            // the profile copy with an empty name.
            if (entry == "folder")
                QVERIFY(!s.store.copyFolderPageBetweenProfiles(parent, p, parent, newId()));
            else if (entry == "page")
                QVERIFY(!s.store.copyPage(Sn, "P", 0));
            else
                QCOMPARE(s.store.copyProfile(Sn, "P", "P-copy"), QString());
        }
        QCOMPARE(QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot), pagesBefore);
        QCOMPARE(QDir(s.v2()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), profilesBefore);
        QCOMPARE(readJson(folder + "manifest.json"), manifestBefore);
        QCOMPARE(s.store.profileConfig(Sn, "P").Pages.Pages, QStringList{p});
        QCOMPARE(s.store.profileNamesList(Sn), QStringList{"P"});

        // With room again the same copy goes through, child pages and all.
        const QString copy = newId();
        QVERIFY(s.store.copyFolderPageBetweenProfiles(parent, p, parent, copy));
        // The copy's ids are new, so the chain has to be followed from page to page: the copy
        // names its child, and the child names the grandchild.
        const QString child = controllerOf(readJson(parent + copy + "/manifest.json"), "Keypad")
                                  .value("0_0").toObject().value("ActionParam").toObject().value("ProfileUUID").toString();
        const QString grandchild = controllerOf(readJson(parent + child + "/manifest.json"), "Keypad")
                                       .value("1_0").toObject().value("ActionParam").toObject()
                                       .value("ProfileUUID").toString();
        // The full text arrived at the deepest page, so it was neither cut short nor dropped as an
        // unknown member.
        QCOMPARE(readJson(parent + grandchild + "/manifest.json").value("Notes").toString().size(), 256 * 1024);
    }

    // Naming an image that already lies in the profile folder copies and deletes nothing.
    void iconAlreadyInTheProfileFolder()
    {
        Store s;
        s.store.createProfile(Sn, "P", QPixmap(), QString());
        const QString folder = s.store.profileDir(Sn, "P");
        const QString oldIcon = s.store.getProfileIcon(Sn, "P");
        QImage image(3, 3, QImage::Format_ARGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(folder + "mine.png"));
        // Taken after "mine.png" was saved, so an equal listing later means that no file was added
        // and none was removed.
        const QStringList entries = QDir(folder).entryList(QDir::Files);

        s.store.setProfileIcon(Sn, "P", folder + "mine.png");
        QCOMPARE(s.store.getProfileIcon(Sn, "P"), folder + "mine.png");
        QCOMPARE(readJson(folder + "manifest.json").value("Icon").toString(), QStringLiteral("mine.png"));
        QCOMPARE(s.store.profileConfig(Sn, "P").Icon, QStringLiteral("mine.png"));
        // The old icon stays here, unlike when an image from outside replaces it. That is what
        // makes it possible to name it again below.
        QVERIFY(QFileInfo(oldIcon).isFile());
        QCOMPARE(QDir(folder).entryList(QDir::Files), entries);

        // Naming the old icon again brings it back, and "mine.png" stays too.
        s.store.setProfileIcon(Sn, "P", oldIcon);
        QCOMPARE(s.store.getProfileIcon(Sn, "P"), oldIcon);
        QCOMPARE(QDir(folder).entryList(QDir::Files), entries);
    }

private:
    // Searches arrays and objects to any depth. The key alone counts, whatever its value, so
    // {"Actions":[{"State":0}]} gives true. Plain values and empty containers give false.
    static bool holdsState(const QJsonValue& value)
    {
        if (value.isArray()) {
            for (const QJsonValue& v : value.toArray())
                if (holdsState(v))
                    return true;
        } else if (value.isObject()) {
            // toObject() returns a new object on each call, so a named one is needed for begin()
            // and end() to belong to the same object.
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                if (it.key() == "State" || holdsState(it.value()))
                    return true;
        }
        return false;
    }

    // Returns the actions of the first controller of the given type. A page without that
    // controller gives the same empty object as one with no actions, so a test for a missing
    // controller has to look for a certain action.
    static QJsonObject controllerOf(const QJsonObject& page, const QString& type)
    {
        for (const QJsonValue& c : page.value("Controllers").toArray()) {
            if (c.toObject().value("Type").toString() == type)
                return c.toObject().value("Actions").toObject();
        }
        return {};
    }
};

// Creates the application object that QPixmap and the event loop need, then runs the test
// functions. The moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(tst_ProfileManager)
#include "tst_profilemanager.moc"
