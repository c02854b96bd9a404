#include "actionmanifesttree.h"
#include "neighbours/pluginactionparameter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString kSmallWindow = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");
const QString kMultimedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
const QString kDelay = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");

void writeJson(const QString& path, const QJsonObject& object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(object).toJson());
}

QJsonArray smallWindowStates()
{
    return QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}}};
}

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}
} // namespace

// The action catalogue facade, with and without the catalogue read from plug-in manifests.
class tst_ActionCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void withoutCatalogue();
    void smallWindowAnswersWithCatalogue();
    void manifestEntries();
    void stateForms();
    void unknownActionWithCatalogue();
    void supportTests_data();
    void supportTests();
    void iconPathOfStates();
    void unloadAndReplace();
    void builtInPluginsResolveDispatchedActions();

private:
    std::unique_ptr<ActionManifestTree> loadedTree();
    QTemporaryDir m_dir;
    QString m_folder;
    QStringList m_layouts;
};

void tst_ActionCatalogue::init()
{
    m_layouts.clear();
    m_folder = m_dir.path() + QStringLiteral("/com.test.plug.taveloPlugin/");
    writeJson(m_folder + QStringLiteral("manifest.json"), json(R"({
        "Name": "Test Plug", "UUID": " com.test.plug ", "Version": "1.2.3", "Icon": "Images/plugin",
        "Actions": [
            {"UUID": "com.test.plug.a", "Name": "Alpha", "Icon": "Images/a", "Tooltip": "tip",
             "PropertyInspectorPath": "pi/index.html", "LinkedTitle": false,
             "SupportedInMultiActions": false, "Devices": ["~Q310X"],
             "States": [{"Image": "st0", "MultiActionImage": "", "Name": "Off"},
                        {"Image": ":/res/on.png", "MultiActionImage": "multi.png", "Name": "On"}]},
            {"UUID": "com.test.plug.enc", "Name": "Knob", "Controllers": ["Encoder"],
             "Devices": ["Q310", "~Q310", "Q310H"], "Encoder": {"layout": "$TA1"},
             "SupportedInKeyLogicActions": false, "SupportedInPopKeyActions": false,
             "States": [{"Image": "knob.svg"}]},
            {"UUID": "com.tavelo.tavelodeck.multiactions.delay", "Name": "Delay", "Devices": ["Q310", "Q310H"],
             "States": [{"Image": "delay"}]},
            {"UUID": "com.tavelo.tavelodeck.system.multimedia", "Name": "Media", "Controllers": [],
             "States": [{"Image": "media"}]}
        ]})"));
    writeJson(m_folder + QStringLiteral("de_DE.json"), json(R"({
        "Name": "Testmodul",
        "Actions": [{"Name": "Alpha-DE", "States": [{"Name": "Aus"}, {"Name": ""}]}]})"));
}

std::unique_ptr<ActionManifestTree> tst_ActionCatalogue::loadedTree()
{
    auto tree = std::make_unique<ActionManifestTree>();
    tree->setLayoutLoader([this](const QString& uuid, const QString& folder, const QString& layout) {
        m_layouts << uuid + QLatin1Char('|') + folder + QLatin1Char('|') + layout;
    });
    const QStringList loaded = tree->LoadPlugin(false, m_folder, QStringLiteral("de_DE"), 0);
    if (loaded != QStringList{QStringLiteral("com.test.plug.a"), QStringLiteral("com.test.plug.enc"), kDelay, kMultimedia})
        qWarning() << "loaded" << loaded;
    return tree;
}

void tst_ActionCatalogue::withoutCatalogue()
{
    PluginActionParameter* facade = PluginActionParameter::instance();
    {
        auto tree = loadedTree();
        QVERIFY(facade->contains(QStringLiteral("com.test.plug.a")));
    }
    // The catalogue is gone: the no-catalogue answers apply again.
    QVERIFY(!facade->actionTree());
    QVERIFY(facade->contains(kSmallWindow));
    QVERIFY(!facade->contains(QStringLiteral("com.test.plug.a")));
    QVERIFY(facade->isActionSupportedInMultiActions(QStringLiteral("com.test.plug.a")));
    QVERIFY(facade->isActionSupportedInPopKeyActions(QStringLiteral("x")));
    QVERIFY(!facade->isLinkTitle(QStringLiteral("com.test.plug.a")));
    QVERIFY(!facade->isSupportForAction(QStringLiteral("com.test.plug.a"), QStringLiteral("Q310")));
    QVERIFY(!facade->isSupportForDevice(QStringLiteral("com.test.plug.a"), QStringLiteral("Q310"), true));
    QCOMPARE(facade->getIconPath(kMultimedia, 0, QStringLiteral("Volumn_Up")), QString());
    QCOMPARE(facade->getActionJsonObject(QStringLiteral("x"), QStringLiteral("id1")).value(QStringLiteral("Plugin")).toObject(),
             QJsonObject());
    for (int form : {0, 1, 2})
        QCOMPARE(facade->getActionViewParam(kSmallWindow, form), smallWindowStates());
    QCOMPARE(facade->getActionActionParam(kSmallWindow).value(QStringLiteral("SmallViewMode")).toInt(), 1);
    QVERIFY(!facade->getActionName(kSmallWindow).isEmpty());
    QVERIFY(!facade->getActionGroup(kSmallWindow).isEmpty());
}

void tst_ActionCatalogue::smallWindowAnswersWithCatalogue()
{
    auto tree = loadedTree();
    PluginActionParameter* facade = PluginActionParameter::instance();
    QVERIFY(!tree->containsAction(kSmallWindow));
    QVERIFY(facade->contains(kSmallWindow));
    for (int form : {0, 1, 2})
        QCOMPARE(facade->getActionViewParam(kSmallWindow, form), smallWindowStates());
    QCOMPARE(facade->getActionActionParam(kSmallWindow).value(QStringLiteral("SmallViewMode")).toInt(), 1);
}

void tst_ActionCatalogue::manifestEntries()
{
    auto tree = loadedTree();
    PluginActionParameter* facade = PluginActionParameter::instance();
    const QString a = QStringLiteral("com.test.plug.a");
    QCOMPARE(facade->getActionName(a), QStringLiteral("Alpha-DE"));
    QCOMPARE(facade->getActionName(QStringLiteral("com.test.plug.enc")), QStringLiteral("Knob"));
    QCOMPARE(facade->getActionGroup(a), QStringLiteral("Testmodul"));
    // An action icon keeps its name as written; only state images get ".svg".
    QCOMPARE(facade->getActionSvgIcon(a), m_folder + QStringLiteral("Images/a"));
    QCOMPARE(facade->getPluginPath(a), m_folder);
    QCOMPARE(facade->getUiPath(a), m_folder + QStringLiteral("pi/index.html"));
    QCOMPARE(facade->getUiPath(kDelay), m_folder);
    QVERIFY(!facade->isLinkTitle(a));
    QVERIFY(facade->isLinkTitle(kDelay));
    QVERIFY(!facade->isSystemAction(a));
    QCOMPARE(facade->getActionType(a), QStringList{QStringLiteral("Keypad")});
    QCOMPARE(facade->getActionType(QStringLiteral("com.test.plug.enc")), QStringList{QStringLiteral("Encoder")});
    QCOMPARE(facade->getActionType(kMultimedia), QStringList());
    QCOMPARE(facade->getPluginInfo(a), json(R"({"Name": "Testmodul", "UUID": "com.test.plug", "Version": "1.2.3"})"));
    QCOMPARE(facade->GetMultiUnavailableActions(), QStringList{a});
    QVERIFY(!facade->isActionSupportedInMultiActions(a));
    QVERIFY(facade->isActionSupportedInKeyLogicActions(a));
    QVERIFY(!facade->isActionSupportedInKeyLogicActions(QStringLiteral("com.test.plug.enc")));
    QVERIFY(!facade->isActionSupportedInPopKeyActions(QStringLiteral("com.test.plug.enc")));
    QCOMPARE(m_layouts, QStringList{QStringLiteral("com.test.plug.enc|") + m_folder + QStringLiteral("|$TA1")});

    // Translated states: the localised name when it is a non-empty text, the raw image kept.
    const QJsonArray translated = facade->getActionTranslatedStates(a);
    QCOMPARE(translated.size(), 2);
    QCOMPARE(translated.at(0).toObject().value(QStringLiteral("Name")).toString(), QStringLiteral("Aus"));
    QCOMPARE(translated.at(1).toObject().value(QStringLiteral("Name")).toString(), QStringLiteral("On"));
    QCOMPARE(translated.at(0).toObject().value(QStringLiteral("Image")).toString(), QStringLiteral("st0"));

    const QJsonObject record = facade->getActionJsonObject(a, QStringLiteral("inst-1"));
    QCOMPARE(record.value(QStringLiteral("ActionID")).toString(), QStringLiteral("inst-1"));
    QCOMPARE(record.value(QStringLiteral("Action")).toString(), a);
    QCOMPARE(record.value(QStringLiteral("Name")).toString(), QStringLiteral("Alpha-DE"));
    QCOMPARE(record.value(QStringLiteral("ViewParam")).toArray(), facade->getActionViewParam(a, 0));
    QCOMPARE(record.value(QStringLiteral("LinkedTitle")).toBool(), false);
    QCOMPARE(record.value(QStringLiteral("Plugin")).toObject(), facade->getPluginInfo(a));

    const QJsonObject info = facade->getActionInfo(QStringLiteral("com.test.plug.enc"));
    QCOMPARE(info.value(QStringLiteral("Controllers")).toArray(), QJsonArray{QStringLiteral("Encoder")});
    QCOMPARE(info.value(QStringLiteral("ActionParam")).toObject(), QJsonObject());
}

void tst_ActionCatalogue::stateForms()
{
    auto tree = loadedTree();
    PluginActionParameter* facade = PluginActionParameter::instance();
    const QString a = QStringLiteral("com.test.plug.a");
    const QJsonArray stored = facade->getActionViewParam(a, 1);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).toObject().value(QStringLiteral("Icon")).toString(), m_folder + QStringLiteral("st0.svg"));
    QVERIFY(!stored.at(0).toObject().contains(QStringLiteral("Image")));
    QCOMPARE(stored.at(0).toObject().value(QStringLiteral("MultiActionImage")).toString(), QString());
    QCOMPARE(stored.at(1).toObject().value(QStringLiteral("Icon")).toString(), QStringLiteral(":/res/on.png"));
    QCOMPARE(stored.at(1).toObject().value(QStringLiteral("MultiActionImage")).toString(), m_folder + QStringLiteral("multi.png"));
    QCOMPARE(facade->getActionViewParam(QStringLiteral("com.test.plug.enc"), 1).at(0).toObject().value(QStringLiteral("Icon")).toString(),
             m_folder + QStringLiteral("knob.svg"));

    const QJsonObject editing = facade->getActionViewParam(a, 0).at(1).toObject();
    QCOMPARE(editing.value(QStringLiteral("Icon")).toString(), QStringLiteral(":/res/on.png"));
    QCOMPARE(editing.value(QStringLiteral("IconRel")).toString(), QString());
    QVERIFY(editing.contains(QStringLiteral("IconRel")));
    QVERIFY(!editing.contains(QStringLiteral("MultiActionImage")));

    const QJsonObject dial = facade->getActionViewParam(a, 2).at(1).toObject();
    QVERIFY(!dial.contains(QStringLiteral("Icon")));
    QVERIFY(dial.contains(QStringLiteral("IconRel")));
    QVERIFY(!dial.contains(QStringLiteral("MultiActionImage")));
    QCOMPARE(dial.value(QStringLiteral("Name")).toString(), QStringLiteral("On"));
}

void tst_ActionCatalogue::unknownActionWithCatalogue()
{
    auto tree = loadedTree();
    PluginActionParameter* facade = PluginActionParameter::instance();
    const QString unknown = QStringLiteral("com.nobody.x");
    QVERIFY(!facade->contains(unknown));
    QVERIFY(facade->isLinkTitle(unknown));
    QVERIFY(facade->getActionName(unknown).isEmpty());
    QVERIFY(facade->isActionSupportedInMultiActions(unknown));
    QVERIFY(!facade->isSupportForDevice(unknown, QString(), true));
    QCOMPARE(facade->getActionInfo(unknown), QJsonObject());
    const QJsonObject record = facade->getActionJsonObject(unknown, QStringLiteral("id"));
    QCOMPARE(record.value(QStringLiteral("Name")).toString(), QString());
    QCOMPARE(record.value(QStringLiteral("ActionParam")).toObject(), QJsonObject());
    QCOMPARE(record.value(QStringLiteral("Plugin")).toObject(), QJsonObject());
    QCOMPARE(record.value(QStringLiteral("ViewParam")).toArray(), QJsonArray());
    QCOMPARE(record.value(QStringLiteral("LinkedTitle")).toBool(), true);
}

void tst_ActionCatalogue::supportTests_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("treeDevice");
    QTest::addColumn<QString>("controller");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("forAction");       // isSupportForAction
    QTest::addColumn<bool>("forDevice");       // isSupportForDevice, mode test
    QTest::addColumn<bool>("forDeviceNoMode"); // isSupportForDevice, mode test skipped

    const QString a = QStringLiteral("com.test.plug.a");
    const QString enc = QStringLiteral("com.test.plug.enc");
    const QString keypad = QStringLiteral("Keypad");
    // An exclusion alone refuses that device only.
    QTest::newRow("excluded device") << a << "Q310X" << "" << keypad << 0 << false << false << false;
    QTest::newRow("other device") << a << "Q310" << "" << keypad << 0 << true << true << true;
    QTest::newRow("no device at all") << a << "" << "" << keypad << 0 << true << true << true;
    QTest::newRow("catalogue's device type") << a << "" << "Q310X" << keypad << 0 << false << false << false;
    // Included and excluded at once: the exclusion wins; not included: refused.
    QTest::newRow("included and excluded") << enc << "Q310" << "" << "Encoder" << 0 << false << false << false;
    QTest::newRow("included") << enc << "Q310H" << "" << "Encoder" << 0 << true << true << true;
    QTest::newRow("not included") << enc << "Q310X" << "" << "Encoder" << 0 << false << false << false;
    // Controller test only in isSupportForAction.
    QTest::newRow("encoder on keypad tab") << enc << "Q310H" << "" << keypad << 0 << false << true << true;
    // The delay step exists only inside multi-actions.
    QTest::newRow("delay, normal mode") << kDelay << "Q310" << "" << keypad << 0 << false << false << true;
    QTest::newRow("delay, multi-action mode") << kDelay << "Q310" << "" << keypad << 1 << true << true << true;
    QTest::newRow("multi-excluded, multi mode") << a << "Q310" << "" << keypad << 1 << false << false << true;
    QTest::newRow("multi-excluded, key logic mode") << a << "Q310" << "" << keypad << 2 << true << true << true;
    QTest::newRow("key-logic-excluded") << enc << "Q310H" << "" << "Encoder" << 2 << false << false << true;
    QTest::newRow("pop-key-excluded") << enc << "Q310H" << "" << "Encoder" << 3 << false << false << true;
    QTest::newRow("no controllers") << kMultimedia << "Q310" << "" << keypad << 0 << false << true << true;
}

void tst_ActionCatalogue::supportTests()
{
    QFETCH(QString, action);
    QFETCH(QString, device);
    QFETCH(QString, treeDevice);
    QFETCH(QString, controller);
    QFETCH(int, mode);
    auto tree = loadedTree();
    tree->setDeviceType(treeDevice);
    tree->onSelectType(controller);
    tree->setActionMode(PluginActionTree::ActionMode(mode));
    PluginActionParameter* facade = PluginActionParameter::instance();
    QTEST(facade->isSupportForAction(action, device), "forAction");
    QTEST(facade->isSupportForDevice(action, device, false), "forDevice");
    QTEST(facade->isSupportForDevice(action, device, true), "forDeviceNoMode");
}

void tst_ActionCatalogue::iconPathOfStates()
{
    auto tree = loadedTree();
    PluginActionParameter* facade = PluginActionParameter::instance();
    QCOMPARE(facade->getIconPath(kMultimedia, 0, QStringLiteral("Volumn_Up")),
             m_folder + QStringLiteral("Images/btn_media_volume_up.png"));
    QCOMPARE(facade->getIconPath(kMultimedia, 0, QStringLiteral("Volumn_Mute")),
             m_folder + QStringLiteral("Images/btn_media_mute.png"));
    // Spelled "Volume", it is no media key of the table: the state's own image.
    QCOMPARE(facade->getIconPath(kMultimedia, 0, QStringLiteral("Volume_Up")), m_folder + QStringLiteral("media.svg"));
    // Past the last state: nothing, not even for a media key.
    QCOMPARE(facade->getIconPath(kMultimedia, 1, QStringLiteral("Volumn_Up")), QString());
    QCOMPARE(facade->getIconPath(QStringLiteral("com.test.plug.a"), 2, QString()), QString());
    QCOMPARE(facade->getIconPath(QStringLiteral("com.test.plug.a"), -1, QString()), QString());
    // Only the multimedia action maps media keys.
    QCOMPARE(facade->getIconPath(QStringLiteral("com.test.plug.a"), 0, QStringLiteral("Volumn_Up")),
             m_folder + QStringLiteral("st0.svg"));
    QCOMPARE(facade->getMultiMediaHotkeyList().size(), facade->getMultiMediaIconNameList().size());
}

void tst_ActionCatalogue::unloadAndReplace()
{
    auto tree = loadedTree();
    PluginActionParameter* facade = PluginActionParameter::instance();
    // A second plug-in with the same action UUID: the one loaded last answers, and unloading the
    // first leaves the second's entry.
    const QString other = m_dir.path() + QStringLiteral("/com.other.taveloPlugin/");
    writeJson(other + QStringLiteral("manifest.json"),
              json(R"({"Name": "Other", "Actions": [{"UUID": "com.test.plug.a", "Name": "Alpha 2"}]})"));
    QCOMPARE(tree->LoadPlugin(false, other), QStringList{QStringLiteral("com.test.plug.a")});
    QCOMPARE(facade->getActionName(QStringLiteral("com.test.plug.a")), QStringLiteral("Alpha 2"));
    QCOMPARE(facade->getPluginInfo(QStringLiteral("com.test.plug.a")).value(QStringLiteral("UUID")).toString(),
             QStringLiteral("com.other.taveloPlugin"));

    // Without its trailing "/" the path names the parent folder: nothing goes.
    tree->unloadPlugin(m_folder.chopped(1));
    QVERIFY(facade->contains(QStringLiteral("com.test.plug.enc")));
    tree->unloadPlugin(m_folder);
    QVERIFY(!facade->contains(QStringLiteral("com.test.plug.enc")));
    QVERIFY(facade->isActionSupportedInMultiActions(QStringLiteral("com.test.plug.a")));
    QCOMPARE(facade->getActionName(QStringLiteral("com.test.plug.a")), QStringLiteral("Alpha 2"));
    QCOMPARE(tree->pluginFolders(), QStringList{other});

    // No manifest: nothing added.
    QVERIFY(tree->LoadPlugin(true, m_dir.path() + QStringLiteral("/missing/")).isEmpty());
    QCOMPARE(tree->pluginFolders().size(), 1);
}

void tst_ActionCatalogue::builtInPluginsResolveDispatchedActions()
{
    ActionManifestTree tree;
    const QFileInfoList folders =
        QDir(QStringLiteral(TAVELO_BUNDLE_PLUGINS)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& folder : folders)
        QVERIFY2(!tree.LoadPlugin(true, folder.absoluteFilePath() + QLatin1Char('/')).isEmpty(), qPrintable(folder.fileName()));
    PluginActionParameter* facade = PluginActionParameter::instance();
    // The built-in actions that key dispatch and the action engine run, and the container kinds.
    const QStringList ids{
        "com.tavelo.tavelodeck.system.open",        "com.tavelo.tavelodeck.system.website",
        "com.tavelo.tavelodeck.system.close",       "com.tavelo.tavelodeck.system.text",
        "com.tavelo.tavelodeck.system.hotkey",      "com.tavelo.tavelodeck.system.multimedia",
        "com.tavelo.tavelodeck.system.switchhotkey", "com.tavelo.tavelodeck.sound.play",
        "com.tavelo.tavelodeck.sound.stop",         "com.tavelo.tavelodeck.multiactions.routine",
        "com.tavelo.tavelodeck.multiactions.routine2", "com.tavelo.tavelodeck.multiactions.random",
        "com.tavelo.tavelodeck.multiactions.delay", "com.tavelo.tavelodeck.keylogic.combo",
        "com.tavelo.tavelodeck.keylogic.trigger",   "com.tavelo.tavelodeck.page.next",
        "com.tavelo.tavelodeck.page.prev",          "com.tavelo.tavelodeck.page.goto",
        "com.tavelo.tavelodeck.page.switch",        "com.tavelo.tavelodeck.page.folder",
        "com.tavelo.tavelodeck.page.back",          "com.tavelo.tavelodeck.page.indicator",
        "com.tavelo.deck.popkey.preset",            "com.tavelo.deck.popkey.pop",
        "com.tavelo.dial.system.hotkey",            "com.tavelo.dial.system.combo"};
    for (const QString& id : ids) {
        QVERIFY2(facade->contains(id), qPrintable(id));
        QVERIFY2(facade->isSystemAction(id), qPrintable(id));
        QVERIFY2(!facade->getActionName(id).isEmpty(), qPrintable(id));
        // Every state image the catalogue names is shipped.
        const QJsonArray states = facade->getActionViewParam(id, 1);
        QVERIFY2(!states.isEmpty(), qPrintable(id));
        for (const QJsonValue& state : states)
            QVERIFY2(QFileInfo::exists(state.toObject().value(QStringLiteral("Icon")).toString()), qPrintable(id));
        QVERIFY2(QFileInfo::exists(facade->getActionSvgIcon(id)), qPrintable(id));
    }
    // Every media key of the multimedia action has its picture.
    for (const QString& key : facade->getMultiMediaHotkeyList()) {
        const QString path = facade->getIconPath(kMultimedia, 0, key);
        QVERIFY2(path.endsWith(QStringLiteral(".png")) && QFileInfo::exists(path), qPrintable(path));
    }
    // Every shipped plug-in's catalogue icons are drawn glyphs, as the built-in ones are: none is
    // missing, and none is a square with a word on it.
    for (const QFileInfo& folder : folders) {
        // The audio mixer's pictures are templates whose label the plug-in writes at run time.
        if (folder.fileName() == QLatin1String("com.tavelo.sonira.taveloPlugin"))
            continue;
        QFile file(folder.absoluteFilePath() + QStringLiteral("/manifest.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray actions = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("Actions")).toArray();
        for (const QJsonValue& action : actions) {
            const QString id = action.toObject().value(QStringLiteral("UUID")).toString();
            const QString icon = facade->getActionSvgIcon(id);
            QVERIFY2(QFileInfo::exists(icon), qPrintable(id + QLatin1String(": ") + icon));
            if (!icon.endsWith(QLatin1String(".svg")))
                continue;
            QFile svg(icon);
            QVERIFY(svg.open(QIODevice::ReadOnly));
            static const QRegularExpression word(QStringLiteral("<text[^>]*>\\s*[^<\\s]"));
            QVERIFY2(!QString::fromUtf8(svg.readAll()).contains(word), qPrintable(id + QLatin1String(": a word for an icon in ") + icon));
        }
    }
    // Page navigation only makes sense on a key of its own.
    QVERIFY(!facade->isActionSupportedInMultiActions(QStringLiteral("com.tavelo.tavelodeck.page.next")));
}

QTEST_MAIN(tst_ActionCatalogue)
#include "tst_actioncatalogue.moc"
