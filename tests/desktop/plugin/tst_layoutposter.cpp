#include "encoderlayoutmanager.h"
#include "layoutposter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A processor that records what its posters post; positions and kept layouts are set by hand.
class RecordingProcessor : public LayoutProcessor
{
public:
    void onLayoutLoad(const QString& actionUuid, PluginLayout layout) override
    {
        events << QStringLiteral("load %1 %2").arg(actionUuid, layout.id);
    }
    void onAddPluginLayout(const QString& actionId, const QString& actionUuid, PluginLayout layout) override
    {
        events << QStringLiteral("add %1 %2 %3").arg(actionId, actionUuid, layout.id);
    }
    void onRemovePluginLayout(const QString& actionId, const QString& actionUuid) override
    {
        events << QStringLiteral("remove %1 %2").arg(actionId, actionUuid);
    }
    void onUpdatePluginLayout(const QString& actionId, const QString& actionUuid, QJsonObject update) override
    {
        events << QStringLiteral("update %1 %2 %3").arg(actionId, actionUuid, update.keys().join(','));
    }
    int convertActionId2Pos(const QString& actionId) override { return positions.value(actionId, -1); }
    bool isActionIdLayoutExist(const QString& actionId) override { return kept.contains(actionId); }
    void onAddLayoutRender() override { ++renderHooks; }
    void onAddItemRender(const QString& actionId) override { itemHooks << actionId; }

    QStringList events;
    QHash<QString, int> positions;
    QSet<QString> kept;
    int renderHooks = 0;
    QStringList itemHooks;
};

class RecordingRender : public ILayoutRender
{
public:
    RecordingRender(const QString& name, QStringList* log) : m_name(name), m_log(log) {}
    void onLayoutUpdate(int position, const PluginLayout& layout) override
    {
        *m_log << QStringLiteral("%1@%2:%3").arg(m_name).arg(position).arg(layout.id);
    }

private:
    QString m_name;
    QStringList* m_log;
};

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// The road of feedback layouts: built-in templates, posters resolving references, and the
// processor fanning layouts out to renders.
class tst_LayoutPoster : public QObject
{
    Q_OBJECT

private slots:
    void builtinTemplates_data();
    void builtinTemplates();
    void actionLayoutLookup();
    void missingTemplatesLeaveManagerEmpty();
    void loadLayout_data();
    void loadLayout();
    void unboundPosterStillRegisters();
    void addPostsRegisteredOrFallback();
    void renderRegistration();
    void fanOutOrderAndItemPositions();
    void processorGoneUnbindsPosters();
    void posterGoneLeavesProcessor();
};

void tst_LayoutPoster::builtinTemplates_data()
{
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<int>("type");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("zOrder");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    QTest::newRow("TA1 icon") << "$TA1" << "icon" << int(PluginLayoutItem::Pixmap) << QRect(13, 0, 100, 100) << 0
                              << "" << 0 << "" << "Images/hotkey.svg";
    QTest::newRow("TA1 title") << "$TA1" << "title" << int(PluginLayoutItem::Text) << QRect(0, 105, 126, 35) << 1
                               << "#dfdfdf" << 7 << "" << "";
    QTest::newRow("TA2 text2") << "$TA2" << "text2" << int(PluginLayoutItem::Text) << QRect(28, 7, 126, 70) << 0
                               << "white" << 8 << "test1" << "";
    QTest::newRow("TA2 title") << "$TA2" << "title" << int(PluginLayoutItem::Text) << QRect(0, 95, 126, 39) << 1
                               << "#dfdfdf" << 7 << "" << "";
}

void tst_LayoutPoster::builtinTemplates()
{
    QFETCH(QString, templateId);
    QFETCH(QString, layer);
    const PluginLayout layout = EncoderLayoutManager::getInstance()->getTemplateLayout(templateId, "/plugins/x/");
    QCOMPARE(layout.id, templateId);
    QCOMPARE(layout.path, QStringLiteral("/plugins/x/"));
    QCOMPARE(layout.items.size(), 2);
    QVERIFY(layout.items.contains(layer));
    const PluginLayoutItem item = layout.items.value(layer);
    QTEST(item.type, "type");
    QTEST(item.rect, "rect");
    QTEST(item.zOrder, "zOrder");
    QTEST(item.color, "color");
    QTEST(item.fontSize, "fontSize");
    QTEST(item.text, "text");
    QTEST(item.value, "value");
    QVERIFY(item.enabled);
    QCOMPARE(item.background, QStringLiteral("transparent"));
    if (item.type == PluginLayoutItem::Text)
        QCOMPARE(item.alignment, QStringLiteral("center"));
}

void tst_LayoutPoster::actionLayoutLookup()
{
    EncoderLayoutManager* manager = EncoderLayoutManager::getInstance();
    // The empty uuid has no layout even though a fallback exists.
    QVERIFY(manager->getActionLayout(QString()).id.isEmpty());
    QVERIFY(manager->getActionLayout(QString()).items.isEmpty());

    const PluginLayout fallback = manager->getActionLayout("com.example.lookup.unknown");
    QCOMPARE(fallback.id, QStringLiteral("$TA1"));
    QVERIFY(fallback.hasIcon() && fallback.hasTitle());
    QVERIFY(fallback.path.isEmpty());
    QVERIFY(manager->getTemplateLayout("$TA3", "/x").id.isEmpty());

    PluginLayout own = manager->getTemplateLayout("$TA2", "/first");
    manager->registerActionLayout("com.example.lookup.known", own);
    own.path = "/second";
    manager->registerActionLayout("com.example.lookup.known", own);
    QCOMPARE(manager->getActionLayout("com.example.lookup.known").path, QStringLiteral("/second"));
}

void tst_LayoutPoster::missingTemplatesLeaveManagerEmpty()
{
    const EncoderLayoutManager manager(QStringLiteral("/nonexistent/encodeLayout.json"));
    QVERIFY(manager.getActionLayout("com.example.any.action").id.isEmpty());
    QVERIFY(manager.getTemplateLayout("$TA1", QString()).id.isEmpty());

    // A broken file gives no templates either.
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("broken.json"), "{\"layouts\": [ {\"id\": \"$TA1\""));
    const EncoderLayoutManager broken(dir.filePath("broken.json"));
    QVERIFY(broken.getActionLayout("com.example.any.action").id.isEmpty());
}

void tst_LayoutPoster::loadLayout_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("expectedId");

    QTest::newRow("template") << "$TA2" << true << "$TA2";
    QTest::newRow("file") << "layouts/meter.json" << true << "meter";
    QTest::newRow("template wins over file") << "$TA1" << true << "$TA1";
    QTest::newRow("file without id") << "noid.json" << false << "";
    QTest::newRow("empty object") << "empty.json" << false << "";
    QTest::newRow("not json") << "garbage.json" << false << "";
    QTest::newRow("missing file") << "absent.json" << false << "";
    QTest::newRow("empty reference") << "" << false << "";
    QTest::newRow("folder itself") << "layouts" << false << "";
    QTest::newRow("climbs out of the folder") << "../outside.json" << false << "";
    QTest::newRow("absolute path") << "/outside.json" << false << "";
}

void tst_LayoutPoster::loadLayout()
{
    QFETCH(QString, reference);
    QFETCH(bool, loaded);
    QFETCH(QString, expectedId);

    QTemporaryDir root;
    const QString folder = root.filePath("plugin.sdPlugin");
    const QByteArray items = R"("items": [{"key": "title", "type": "text", "rect": [0, 0, 10, 10], "text": "t"}])";
    QVERIFY(writeFile(folder + "/layouts/meter.json", "{\"id\": \"meter\", " + items + "}"));
    QVERIFY(writeFile(folder + "/$TA1", "{\"id\": \"fromfile\", " + items + "}"));
    QVERIFY(writeFile(folder + "/noid.json", "{" + items + "}"));
    QVERIFY(writeFile(folder + "/empty.json", "{}"));
    QVERIFY(writeFile(folder + "/garbage.json", "not json"));
    // A valid layout outside the plug-in's folder must not be reachable from a reference.
    QVERIFY(writeFile(root.filePath("outside.json"), "{\"id\": \"outside\", " + items + "}"));

    const QString actionUuid = QStringLiteral("com.example.load.%1").arg(QTest::currentDataTag());
    RecordingProcessor processor;
    LayoutPoster poster;
    processor.addLayoutPoster(&poster);

    QCOMPARE(poster.loadLayout(actionUuid, folder, reference), loaded);
    const PluginLayout registered = EncoderLayoutManager::getInstance()->getActionLayout(actionUuid);
    if (loaded) {
        QCOMPARE(registered.id, expectedId);
        QCOMPARE(registered.path, folder);
        QCOMPARE(processor.events, QStringList{QStringLiteral("load %1 %2").arg(actionUuid, expectedId)});
    } else {
        // Nothing registered: the action keeps the fallback, and nothing was posted.
        QCOMPARE(registered.id, QStringLiteral("$TA1"));
        QVERIFY(processor.events.isEmpty());
    }
}

void tst_LayoutPoster::unboundPosterStillRegisters()
{
    LayoutPoster poster;
    QVERIFY(poster.loadLayout("com.example.unbound.a", "/plugins/p", "$TA2"));
    QCOMPARE(EncoderLayoutManager::getInstance()->getActionLayout("com.example.unbound.a").id, QStringLiteral("$TA2"));
    // Posting while unbound reaches nothing and does not fail.
    QVERIFY(poster.addPluginLayout("inst", "com.example.unbound.a"));
    poster.removePluginLayout("inst", "com.example.unbound.a");
    poster.updatePluginLayout("inst", "com.example.unbound.a", {});
}

void tst_LayoutPoster::addPostsRegisteredOrFallback()
{
    RecordingProcessor processor;
    LayoutPoster poster;
    processor.addLayoutPoster(&poster);

    // An unknown reference registers nothing, so the add carries the fallback...
    QVERIFY(!poster.loadLayout("com.example.add.a", "/plugins/p", "nothing.json"));
    QVERIFY(poster.addPluginLayout("inst1", "com.example.add.a"));
    // ...or the layout registered earlier for the uuid.
    QVERIFY(poster.loadLayout("com.example.add.b", "/plugins/p", "$TA2"));
    QVERIFY(!poster.loadLayout("com.example.add.b", "/plugins/p", "nothing.json"));
    QVERIFY(poster.addPluginLayout("inst2", "com.example.add.b"));
    poster.updatePluginLayout("inst2", "com.example.add.b", {{"title", QJsonObject{{"text", "x"}}}});
    poster.removePluginLayout("inst2", "com.example.add.b");

    QCOMPARE(processor.events, (QStringList{"add inst1 com.example.add.a $TA1", "load com.example.add.b $TA2",
                                            "add inst2 com.example.add.b $TA2", "update inst2 com.example.add.b title",
                                            "remove inst2 com.example.add.b"}));
}

void tst_LayoutPoster::renderRegistration()
{
    QStringList log;
    RecordingRender a("A", &log), b("B", &log);
    RecordingProcessor processor;

    processor.addLayoutRender(&a);
    processor.addLayoutRender(&a);
    QCOMPARE(processor.layoutRenders().size(), 1);
    QCOMPARE(processor.renderHooks, 1);

    processor.addItemRender("inst", &a);
    processor.addItemRender("inst", &b);
    QCOMPARE(processor.itemHooks, QStringList{"inst"});
    processor.kept << "inst";
    processor.positions["inst"] = 0;
    processor.updateLayout(5, PluginLayout{});
    // The first item render stays: B never hears of "inst".
    QCOMPARE(log, (QStringList{"A@5:", "A@0:"}));

    // Removal by id ignores which render is named.
    log.clear();
    processor.removeItemRender("inst", &b);
    processor.removeLayoutRender(&a);
    processor.updateLayout(1, PluginLayout{});
    QVERIFY(log.isEmpty());
}

void tst_LayoutPoster::fanOutOrderAndItemPositions()
{
    QStringList log;
    RecordingRender a("A", &log), b("B", &log), item("I", &log), stale("S", &log), offKnob("O", &log);
    RecordingProcessor processor;
    processor.addLayoutRender(&a);
    processor.addLayoutRender(&b);
    processor.kept << "inst2" << "instOff";
    processor.positions["inst2"] = 2;
    processor.positions["instOff"] = -1;
    processor.positions["instStale"] = 1;  // a position but no kept layout
    processor.addItemRender("inst2", &item);
    processor.addItemRender("instOff", &offKnob);
    processor.addItemRender("instStale", &stale);

    PluginLayout layout;
    layout.id = "L";
    processor.updateLayout(1, layout);
    processor.updateLayout(0, layout);
    QCOMPARE(log, (QStringList{"A@1:L", "B@1:L", "I@2:L", "A@0:L", "B@0:L", "I@2:L"}));
}

void tst_LayoutPoster::processorGoneUnbindsPosters()
{
    LayoutPoster first, second;
    {
        RecordingProcessor processor;
        processor.addLayoutPoster(&first);
        processor.addLayoutPoster(&second);
        processor.addLayoutPoster(&first);
        QCOMPARE(processor.layoutPosters(), (QList<LayoutPoster*>{&first, &second}));
        QCOMPARE(first.boundProcessor(), &processor);
    }
    // A poster outliving its processor (the script plug-in manager outlives the main window)
    // posts to nothing rather than to freed memory.
    QCOMPARE(first.boundProcessor(), nullptr);
    QCOMPARE(second.boundProcessor(), nullptr);
    QVERIFY(first.addPluginLayout("inst", "com.example.gone.a"));
    first.updatePluginLayout("inst", "com.example.gone.a", {});
    QVERIFY(second.loadLayout("com.example.gone.a", "/plugins/p", "$TA2"));
}

void tst_LayoutPoster::posterGoneLeavesProcessor()
{
    RecordingProcessor processor, other;
    LayoutPoster kept;
    processor.addLayoutPoster(&kept);
    {
        LayoutPoster transient;
        processor.addLayoutPoster(&transient);
        QCOMPARE(processor.layoutPosters().size(), 2);
    }
    QCOMPARE(processor.layoutPosters(), QList<LayoutPoster*>{&kept});

    // Binding elsewhere moves the poster: only the processor it posts to lists it.
    other.addLayoutPoster(&kept);
    QVERIFY(processor.layoutPosters().isEmpty());
    QCOMPARE(other.layoutPosters(), QList<LayoutPoster*>{&kept});
    QVERIFY(kept.addPluginLayout("inst", "com.example.moved.a"));
    QVERIFY(processor.events.isEmpty());
    QCOMPARE(other.events, QStringList{"add inst com.example.moved.a $TA1"});
}

QTEST_GUILESS_MAIN(tst_LayoutPoster)
#include "tst_layoutposter.moc"
