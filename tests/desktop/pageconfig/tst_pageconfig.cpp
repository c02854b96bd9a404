#include "devicemanager.h"
#include "itembeanprofile.h"
#include "pageconfig.h"

#include <QTest>

namespace {
QJsonObject action(const QString& id, int state = 0)
{
    return QJsonObject{{"Action", id}, {"ActionID", id + "-1"}, {"LinkedTitle", true}, {"Name", "n"},
                       {"State", state}, {"ActionParam", QJsonObject()}, {"ViewParam", QJsonArray()},
                       {"Plugin", QJsonObject()}};
}

QJsonObject controller(const QString& type, const QJsonObject& actions)
{
    return QJsonObject{{"Type", type}, {"Actions", actions}};
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeJson(const QString& path, const QJsonObject& json)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(json).toJson());
}
}  // namespace

class tst_PageConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnFilterKeepsHiddenKeys_data();
    void columnFilterKeepsHiddenKeys();
    void liveActionReplacesStoredOnly();
    void pageRoundTrip();
    void controllerAccess();
    void runtimeStateStripped();
    void profileRoundTrip();
    void saveConfig();
    void translatedPageWritesBack();

private:
    QTemporaryDir m_home;
};

void tst_PageConfig::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
    DeviceManager& manager = DeviceManager::instance();
    const QString config = manager.configPath();
    QVERIFY(config.startsWith(m_home.path()));
    QJsonArray devices;
    for (const auto& device : {qMakePair(QStringLiteral("SN5"), QStringLiteral("Deck 5")),
                               qMakePair(QStringLiteral("SN0"), QStringLiteral("No columns"))})
        devices.append(QJsonObject{{"UUID", device.first}, {"Type", device.second}});
    writeJson(config + "device_source.json", QJsonObject{{"Devices", devices}});
    writeJson(config + "setting_source.json", QJsonObject{{"CurrentDeviceType", "SN5"}, {"Devices", QJsonArray()}});
    const QJsonObject types{
        {"Deck 5", QJsonObject{{"Layout", QJsonObject{{"Columns", 5}, {"Rows", 3}}}}},
        {"No columns", QJsonObject{{"Layout", QJsonObject{{"Rows", 3}}}}}};
    writeJson(config + "device_type_source.json", QJsonObject{{"DeviceType", types}});
    manager.init();
    QCOMPARE(manager.getDeviceColumn("SN5", 3), 5);
}

void tst_PageConfig::columnFilterKeepsHiddenKeys_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("loaded");
    const QStringList keys{"0_0", "4_2", "5_0", "1_1_0", "x_1", "-1_0", "2_0", "3_1", "_"};
    QTest::newRow("five columns") << "SN5" << keys << QStringList{"0_0", "2_0", "3_1", "4_2", "_", "x_1"};
    QTest::newRow("layout without columns") << "SN0" << keys << QStringList{"0_0", "2_0", "_", "x_1"};
    QTest::newRow("unknown device") << "nobody" << keys << QStringList{"0_0", "2_0", "_", "x_1"};
}

void tst_PageConfig::columnFilterKeepsHiddenKeys()
{
    QFETCH(QString, device);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, loaded);
    QJsonObject actions;
    for (const QString& key : keys)
        actions.insert(key, action("com.x." + key));
    const QJsonObject manifest{{"Icon", ""}, {"Name", "p"},
                               {"Controllers", QJsonArray{controller("Keypad", actions)}}};

    PageConfig page = PageConfig::fromJson(manifest, "/nowhere/", device, QJsonObject());
    const Controller& keypad = page.getKeyPadController();
    QStringList loadedKeys = keypad.Actions.keys();
    QCOMPARE(loadedKeys, loaded);
    if (keypad.Actions.contains("x_1"))
        QCOMPARE(keypad.Actions.value("x_1")->m_column, 0);

    // Every stored action comes back on write-back, shown or not.
    const QJsonObject written = page.toJson().value("Controllers").toArray().first().toObject()
                                    .value("Actions").toObject();
    QCOMPARE(written.keys(), actions.keys());
    for (const QString& key : keys)
        QCOMPARE(written.value(key).toObject().value("Action").toString(), "com.x." + key);
}

void tst_PageConfig::liveActionReplacesStoredOnly()
{
    Controller c = Controller::fromJson(controller("Keypad", QJsonObject{{"7_0", action("old")}}), "SN5", {});
    QVERIFY(c.Actions.isEmpty());
    QVERIFY(c.StoredOnly.contains("7_0"));
    c.Actions.insert("7_0", ItemBeanProfile::fromJson(action("new"), "Keypad", "7_0", "SN5"));
    QCOMPARE(c.toJson().value("Actions").toObject().value("7_0").toObject().value("Action").toString(),
             QStringLiteral("new"));
    c.removeAction("7_0");
    QVERIFY(c.toJson().value("Actions").toObject().isEmpty());
}

void tst_PageConfig::pageRoundTrip()
{
    QJsonObject withOverride = action("a.b");
    withOverride.insert("OverrideState", 0);
    QJsonObject noOverride = action("a.c");
    noOverride.insert("OverrideState", -1);
    const QJsonObject manifest{
        {"Icon", "i.png"}, {"Name", "Page"},
        {"Controllers", QJsonArray{controller("Keypad", QJsonObject{{"0_0", action("first")}}),
                                   controller("Encoder", QJsonObject{{"1_0", withOverride}}),
                                   controller("Keypad", QJsonObject{{"0_0", noOverride}, {"1_0", QJsonObject()}})}}};
    PageConfig page = PageConfig::fromJson(manifest, "/f/", "SN5", QJsonObject());
    QCOMPARE(page.Icon, QStringLiteral("i.png"));
    QCOMPARE(page.Name, QStringLiteral("Page"));
    QCOMPARE(page.folder, QStringLiteral("/f/"));

    page.getEncoderController().Actions.value("1_0")->m_overrideState = 0;
    const QJsonObject json = page.toJson();
    QVERIFY(!json.contains("folder"));
    const QJsonArray controllers = json.value("Controllers").toArray();
    QCOMPARE(controllers.size(), 2);
    QCOMPARE(controllers.at(0).toObject().value("Type").toString(), QStringLiteral("Encoder"));
    const QJsonObject encoder = controllers.at(0).toObject().value("Actions").toObject();
    QCOMPARE(encoder.value("1_0").toObject().value("OverrideState").toInt(-1), 0);
    // The second "Keypad" replaced the first; its empty slot is not written.
    const QJsonObject keypad = controllers.at(1).toObject().value("Actions").toObject();
    QCOMPARE(keypad.keys(), QStringList{"0_0"});
    QCOMPARE(keypad.value("0_0").toObject().value("Action").toString(), QStringLiteral("a.c"));
    QVERIFY(!keypad.value("0_0").toObject().contains("OverrideState"));

    // Mistyped members read as empty values.
    const PageConfig odd = PageConfig::fromJson(QJsonObject{{"Icon", 3}, {"Controllers", QJsonArray{5}}},
                                                "", "SN5", QJsonObject());
    QVERIFY(odd.Icon.isEmpty());
    QCOMPARE(odd.Controllers.keys(), QStringList{""});
}

void tst_PageConfig::controllerAccess()
{
    PageConfig empty;
    Controller& created = empty.getController("Dial");
    QCOMPARE(created.Type, QStringLiteral("Keypad"));
    QCOMPARE(empty.Controllers.keys(), QStringList{"Keypad"});

    PageConfig page = PageConfig::fromJson(
        QJsonObject{{"Controllers", QJsonArray{controller("Keypad", QJsonObject{{"0_0", action("k")}})}}},
        "", "SN5", QJsonObject());
    QCOMPARE(page.getController("Dial").Actions.size(), 1);
    QCOMPARE(page.getEncoderController().Type, QStringLiteral("Encoder"));
    QCOMPARE(page.getController("Encoder").Actions.size(), 0);

    // Copies share the live actions.
    PageConfig copy = page;
    QCOMPARE(copy.getKeyPadController().Actions.value("0_0").data(),
             page.getKeyPadController().Actions.value("0_0").data());
}

void tst_PageConfig::runtimeStateStripped()
{
    QJsonObject multi = action("com.tavelo.tavelodeck.multiactions.routine2", 1);
    multi.insert("ActionParam",
                 QJsonObject{{"Actions", QJsonArray{QJsonArray{action("c1", 1), 4},
                                                    action("c2", 1), QJsonObject{{"State", 1}}}}});
    const QJsonObject stripped = actionConfigWithoutRuntimeState(multi);
    QVERIFY(!stripped.contains("State"));
    const QJsonArray actions = stripped.value("ActionParam").toObject().value("Actions").toArray();
    QVERIFY(!actions.at(0).toArray().at(0).toObject().contains("State"));
    QCOMPARE(actions.at(0).toArray().at(1).toInt(), 4);
    QVERIFY(!actions.at(1).toObject().contains("State"));
    // Not an action (no "Action" member): left as it is.
    QVERIFY(actions.at(2).toObject().contains("State"));

    QJsonObject noList = action("x", 1);
    noList.insert("ActionParam", QJsonObject{{"Actions", "text"}, {"State", 2}});
    QCOMPARE(actionConfigWithoutRuntimeState(noList).value("ActionParam").toObject(),
             (QJsonObject{{"Actions", "text"}, {"State", 2}}));

    PageConfig page = PageConfig::fromJson(
        QJsonObject{{"Controllers", QJsonArray{controller("Keypad", QJsonObject{{"0_0", action("a", 1)}})}}},
        "", "SN5", QJsonObject());
    QCOMPARE(page.getKeyPadController().Actions.value("0_0")->m_state, 0);
    QVERIFY(!page.toJson().value("Controllers").toArray().at(0).toObject().value("Actions").toObject()
                 .value("0_0").toObject().contains("State"));
}

void tst_PageConfig::profileRoundTrip()
{
    const QJsonObject manifest{{"Device", QJsonObject{{"Model", "Q310"}, {"UUID", "SN5"}}},
                               {"Icon", "icon.png"}, {"Name", "Default"},
                               {"Pages", QJsonObject{{"Current", "p1"}, {"Pages", QJsonArray{"p1", 7, "p2"}}}},
                               {"Version", "2.0"}};
    ProfileConfig profile = ProfileConfig::fromJson(manifest, "/prof/", "SN5", true);
    QCOMPARE(profile.Device.Model, QStringLiteral("Q310"));
    QCOMPARE(profile.Pages.Pages, (QList<QString>{"p1", "", "p2"}));
    QVERIFY(profile.App.isNull());
    QCOMPARE(profile.folder, QStringLiteral("/prof/"));
    QCOMPARE(profile.deviceKey, QStringLiteral("SN5"));
    QVERIFY(profile.openPage.isEmpty() && profile.extra.isEmpty() && profile.pageConfigs.isEmpty());

    QJsonObject expected = manifest;
    expected.insert("Pages", QJsonObject{{"Current", "p1"}, {"Pages", QJsonArray{"p1", "", "p2"}}});
    QCOMPARE(profile.toJson(), expected);

    QJsonObject emptyApp = manifest;
    emptyApp.insert("App", "");
    QVERIFY(!ProfileConfig::fromJson(emptyApp, "", "", true).toJson().contains("App"));
    QJsonObject bound = manifest;
    bound.insert("App", "/Applications/X.app");
    QCOMPARE(ProfileConfig::fromJson(bound, "", "", true).toJson().value("App").toString(),
             QStringLiteral("/Applications/X.app"));

    const ProfileConfig mistyped = ProfileConfig::fromJson(
        QJsonObject{{"Device", "x"}, {"Name", 4}, {"Pages", QJsonArray()}}, "", "", true);
    QVERIFY(mistyped.Device.UUID.isEmpty() && mistyped.Name.isEmpty() && mistyped.Pages.Pages.isEmpty());

    // In-memory page lists and records.
    PageConfig page;
    page.Name = "second";
    profile.addPage("child", page, true);
    profile.addPage("p3", page, false);
    QCOMPARE(profile.Pages.ChildPages, QList<QString>{"child"});
    QCOMPARE(profile.Pages.Pages.last(), QStringLiteral("p3"));
    QVERIFY(!profile.toJson().value("Pages").toObject().value("Pages").toArray().contains("child"));
    QVERIFY(profile.currentPage().Name.isEmpty());  // "p1" is created empty
    profile.openPage = "child";
    QCOMPARE(profile.currentPage().Name, QStringLiteral("second"));

    // The current page must be a listed one; a child page counts.
    profile.setCurrent("child");
    QCOMPARE(profile.Pages.Current, QStringLiteral("child"));
    QTest::ignoreMessage(QtWarningMsg, "ProfileConfig not find current pageUUID");
    profile.setCurrent("gone");
    QCOMPARE(profile.Pages.Current, QStringLiteral("child"));

    // Removal takes the first listing of each list and the record; a second listing stays.
    profile.addPage("p3", page, false);
    profile.removePage("p3");
    QCOMPARE(profile.Pages.Pages.count("p3"), 1);
    QVERIFY(!profile.pageConfigs.contains("p3"));
    profile.removePage("child");
    QVERIFY(profile.Pages.ChildPages.isEmpty());
    profile.removePage("never");  // nothing to remove: no change, no failure
    QCOMPARE(profile.Pages.Pages, (QList<QString>{"p1", "", "p2", "p3"}));
}

void tst_PageConfig::saveConfig()
{
    QTemporaryDir dir;
    PageConfig page = PageConfig::fromJson(
        QJsonObject{{"Name", "n"}, {"Controllers", QJsonArray{controller("Keypad", QJsonObject{{"9_0", action("hidden")}})}}},
        "", "SN5", QJsonObject());
    const QString path = dir.filePath("manifest.json");
    QVERIFY(PageConfig::saveConfig(path, page));
    QCOMPARE(readJson(path), page.toJson());
    QVERIFY(readJson(path).value("Controllers").toArray().at(0).toObject().value("Actions").toObject().contains("9_0"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to open file for writing:"));
    QVERIFY(!PageConfig::saveConfig(dir.filePath("missing/manifest.json"), page));
}

void tst_PageConfig::translatedPageWritesBack()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const QJsonObject manifest{{"Name", "n"},
                               {"Controllers", QJsonArray{controller("Keypad", QJsonObject{{"0_0", action("a")}, {"8_1", action("b")}})}}};
    const PageConfig page = PageConfig::fromJson(manifest, folder, "SN5", QJsonObject{{"tr", QJsonObject()}});
    const QJsonObject written = readJson(folder + "manifest.json");
    QCOMPARE(written, page.toJson());
    QVERIFY(written.value("Controllers").toArray().at(0).toObject().value("Actions").toObject().contains("8_1"));

    QFile file(folder + "manifest.json");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains('\n'));  // compact

    // Without a folder there is nowhere to write: nothing lands in the working directory.
    const QString cwdManifest = QDir::current().filePath("manifest.json");
    QVERIFY(!QFile::exists(cwdManifest));
    PageConfig::fromJson(manifest, QString(), "SN5", QJsonObject{{"tr", QJsonObject()}});
    QVERIFY(!QFile::exists(cwdManifest));
}

QTEST_MAIN(tst_PageConfig)
#include "tst_pageconfig.moc"
