// The plug-in proxy: routing of placed actions to the native or script runtime, and the knob
// screens' feedback layouts kept per profile and pushed to the renders.
#include "pluginproxy.h"

#include "encoderlayoutmanager.h"
#include "fontsettings.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kLumora = QStringLiteral("com.tavelo.tavelodeck.lumora");
const QString kBrightness = QStringLiteral("com.tavelo.tavelodeck.lumora.brightness");

// Records what the proxy asks of the two runtimes.
class RecordingRoutes : public PluginRuntimeRoutes
{
public:
    QStringList native;
    QStringList script;
    QStringList calls;

    bool nativeContains(const QString& uuid) override { return native.contains(uuid); }
    void nativeAddAction(const QSharedPointer<ItemBeanProfile>& p) override { calls << "native add " + p->m_actionId; }
    void nativeSetActive(const QSharedPointer<ItemBeanProfile>& p, bool active) override
    {
        calls << QStringLiteral("native active %1 %2").arg(p->m_actionId).arg(active);
    }
    bool scriptContains(const QString& uuid) override { return script.contains(uuid); }
    void scriptEnsureActionAdded(const QSharedPointer<ItemBeanProfile>& p) override
    {
        calls << QStringLiteral("script add %1").arg(p->m_actionId);
    }
    void scriptSetActive(const QString& uuid, const QString& id, const QString& key, const QJsonObject& param,
                         bool active) override
    {
        calls << QStringLiteral("script active %1 %2 %3 %4 %5")
                     .arg(uuid, id, key, param.value("p").toString()).arg(active);
    }
    void scriptKeyEvent(const QSharedPointer<ItemBeanProfile>& p, DeckKeyEvent event) override
    {
        calls << QStringLiteral("script key %1 %2").arg(p->m_actionId).arg(int(event.type));
    }
    void scriptActionRun(const QSharedPointer<ItemBeanProfile>& p) override { calls << "script run " + p->m_actionId; }
};

// Records what reaches a knob-screen view.
class RecordingRender : public ILayoutRender
{
public:
    struct Push { int pos; QString id; QString title; QString icon; QString color; bool enabled; };
    QList<Push> pushes;
    void onLayoutUpdate(int position, const PluginLayout& layout) override
    {
        pushes.append({position, layout.id, layout.getTitle().text, layout.getIcon().value, layout.getTitle().color,
                       layout.getTitle().enabled});
    }
};

class FakeCatalogue : public PluginActionTree
{
public:
    QString folder;
    bool containsAction(const QString& id) const override { return id.startsWith(kLumora); }
    QString actionName(const QString& id) const override { return id == kBrightness ? QStringLiteral("Brightness") : QString(); }
    QString pluginPath(const QString& id) const override { return containsAction(id) ? folder : QString(); }
};

QSharedPointer<ItemBeanProfile> knob(const QString& actionUuid, const QString& actionId, int control,
                                     const QString& title = {}, const QString& sn = QStringLiteral("SN1"))
{
    auto p = QSharedPointer<ItemBeanProfile>::create();
    p->m_actionUuid = actionUuid;
    p->m_actionId = actionId;
    p->m_control = static_cast<DeckControl>(control);
    p->m_deviceSn = sn;
    p->m_beanType = QStringLiteral("Encoder");
    p->m_viewParam = QJsonArray{QJsonObject{{"Text", title}}};
    p->m_title = title;
    p->m_actionParam = QJsonObject{{"p", "v"}};
    return p;
}

} // namespace

class tst_PluginProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void castsAndSignal();
    // routing
    void routing_data();
    void routing();
    void keyEventsAndRun();
    // the store
    void positions_data();
    void positions();
    void storeLookups();
    void profileChangesRefreshStoredLayout();
    void fontReachesTitleItem();
    void validLayoutQuestion();
    void newRenderGetsPageLayouts();
    // updates
    void windowPlacementAndRemoval();
    void pageLoad();
    void pluginSetsLayout();
    void pluginChangesLayout();
    void pluginIconValues_data();
    void pluginIconValues();
    void pluginRemovesLayout();
    void layoutFromAnotherActionIsRefused();

private:
    PluginProxy* makeProxy(RecordingRoutes** routes = nullptr);

    FakeCatalogue m_catalogue;
    QTemporaryDir m_dir;
};

void tst_PluginProxy::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath("plugin/images"));
    m_catalogue.folder = m_dir.filePath("plugin") + "/";
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(m_dir.filePath("plugin/images/pic.png")));
    QVERIFY(img.save(m_dir.filePath("outside.png")));
    PluginActionParameter::instance()->setActionTree(&m_catalogue);
    QVERIFY(!EncoderLayoutManager::getInstance()->getActionLayout(kBrightness).id.isEmpty());
}

void tst_PluginProxy::cleanupTestCase()
{
    PluginActionParameter::instance()->setActionTree(nullptr);
}

PluginProxy* tst_PluginProxy::makeProxy(RecordingRoutes** routes)
{
    auto r = std::make_unique<RecordingRoutes>();
    if (routes)
        *routes = r.get();
    auto* proxy = new PluginProxy(std::move(r), this);
    return proxy;
}

void tst_PluginProxy::castsAndSignal()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    QCOMPARE(proxy.qt_metacast("PluginProxy"), static_cast<void*>(&proxy));
    QCOMPARE(proxy.qt_metacast("LayoutProcessor"), static_cast<void*>(static_cast<LayoutProcessor*>(&proxy)));
    QCOMPARE(proxy.qt_metacast("QObject"), static_cast<void*>(static_cast<QObject*>(&proxy)));
    const QMetaObject* mo = proxy.metaObject();
    QCOMPARE(mo->methodCount() - mo->methodOffset(), 1);
    QCOMPARE(mo->method(mo->methodOffset()).methodSignature(),
             QByteArray("sigItemLayoutChanged(QSharedPointer<ItemBeanProfile>)"));
    QVERIFY(QMetaType::fromName("QSharedPointer<ItemBeanProfile>").isValid());
}

// ---- routing ----

void tst_PluginProxy::routing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("native");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("native, cut at the last dot") << kBrightness << QStringList{kLumora} << QStringList{}
        << QStringList{"native add A", "native active A 1"};
    QTest::newRow("both know it: native only") << kBrightness << QStringList{kLumora} << QStringList{kLumora}
        << QStringList{"native add A", "native active A 1"};
    QTest::newRow("script") << kBrightness << QStringList{} << QStringList{kLumora}
        << QStringList{"script add A", "script active " + kBrightness + " A 3_1 v 1"};
    QTest::newRow("no dot routes by the whole uuid") << "lumora" << QStringList{} << QStringList{"lumora"}
        << QStringList{"script add A", "script active lumora A 3_1 v 1"};
    QTest::newRow("only the last dot is cut") << kBrightness << QStringList{} << QStringList{"com.tavelo"}
        << QStringList{};
    QTest::newRow("nobody knows it") << kBrightness << QStringList{} << QStringList{} << QStringList{};
}

void tst_PluginProxy::routing()
{
    QFETCH(QString, action);
    QFETCH(QStringList, native);
    QFETCH(QStringList, script);
    QFETCH(QStringList, calls);
    RecordingRoutes* routes = nullptr;
    PluginProxy* proxy = makeProxy(&routes);
    routes->native = native;
    routes->script = script;
    auto p = knob(action, "A", 18);
    p->m_row = 3;
    p->m_column = 1;
    const QString key = p->getKey();
    for (QString& c : calls)
        c.replace(" 3_1 ", " " + key + " ");
    proxy->activePluginInCurPage(p);
    QCOMPARE(routes->calls, calls);
    delete proxy;
}

void tst_PluginProxy::keyEventsAndRun()
{
    RecordingRoutes* routes = nullptr;
    PluginProxy* proxy = makeProxy(&routes);
    routes->native = {kLumora};
    auto p = knob(kBrightness, "A", 18);
    DeckKeyEvent event{};
    event.type = KEY_TYPE_KEY;
    // Only the native runtime knows it: the key event goes nowhere, "run" is still asked for.
    proxy->onKeyEventTriggered(p, event);
    proxy->onActionRunTriggered(p, event);
    QCOMPARE(routes->calls, QStringList{"script run A"});

    routes->native.clear();
    routes->script = {kLumora};
    routes->calls.clear();
    event.type = static_cast<DeckKeyType>(3);
    proxy->onKeyEventTriggered(p, event);
    QCOMPARE(routes->calls, QStringList{"script key A 3"});
    delete proxy;
}

// ---- the store ----

void tst_PluginProxy::positions_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("pos");
    for (const auto& [c, pos] : std::initializer_list<std::pair<int, int>>{
             {18, 0}, {19, 1}, {20, 2}, {2, -1}, {13, -1}, {16, -1}, {17, -1}, {108, -1}, {10001, -1}})
        QTest::newRow(QByteArray::number(c)) << c << pos;
}

void tst_PluginProxy::positions()
{
    QFETCH(int, control);
    QFETCH(int, pos);
    QCOMPARE(PluginProxy::convertDeckControl2LayoutPos(static_cast<DeckControl>(control)), pos);
}

void tst_PluginProxy::storeLookups()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    auto& repo = proxy.repo();
    const PluginLayout none = repo.get("missing");
    QVERIFY(none.id.isEmpty() && none.path.isEmpty() && none.items.isEmpty());
    QVERIFY(!repo.queryItemProfile("missing"));
    QCOMPARE(repo.convertActionId2Pos("missing"), -1);

    auto p = knob(kBrightness, "A", 19);
    PluginLayout layout = EncoderLayoutManager::getInstance()->getActionLayout(kBrightness);
    proxy.addToRepo(p, layout);
    QVERIFY(repo.contains("A"));
    QCOMPARE(repo.convertActionId2Pos("A"), 1);
    QCOMPARE(repo.queryItemProfile("A"), p);
    QVERIFY(!repo.containPageItem("A"));
    repo.putPageItem("A", layout);  // no page entry: nothing is created
    QVERIFY(repo.pageLayouts().isEmpty());
    QCOMPARE(repo.remove("A"), p);
    QVERIFY(!repo.contains("A"));
}

void tst_PluginProxy::profileChangesRefreshStoredLayout()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    auto p = knob(kBrightness, "A", 18, "Lamp");
    ItemBeanPage page{{"knob", p}};
    proxy.loadCurrentPageLayout(page, true);
    QCOMPARE(proxy.getProfileLayout(p).getTitle().text, QStringLiteral("Lamp"));
    render.pushes.clear();

    // A title change on the page shown refreshes the stored layout and its page copy and pushes.
    p->setText(0, "Desk", 0, true);
    QCOMPARE(proxy.getProfileLayout(p).getTitle().text, QStringLiteral("Desk"));
    QCOMPARE(proxy.repo().pageLayouts().value(p).getTitle().text, QStringLiteral("Desk"));
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(render.pushes.last().pos, 0);
    QCOMPARE(render.pushes.last().title, QStringLiteral("Desk"));

    // An empty title shows the catalogue's name of the action.
    p->setText(0, QString(), 0, true);
    QCOMPARE(proxy.getProfileLayout(p).getTitle().text, QStringLiteral("Brightness"));

    // Once out of the store the profile's changes touch no layout.
    proxy.removeFromRepo(p);
    render.pushes.clear();
    p->setText(0, "Gone", 0, true);
    QVERIFY(render.pushes.isEmpty());
    QVERIFY(proxy.getProfileLayout(p).id.isEmpty());
    QCOMPARE(proxy.repo().pageLayouts().value(p).getTitle().text, QStringLiteral("Brightness"));
}

void tst_PluginProxy::fontReachesTitleItem()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    auto p = knob(kBrightness, "A", 20, "Lamp");
    proxy.loadCurrentPageLayout(ItemBeanPage{{"knob", p}}, true);
    render.pushes.clear();

    FontSettings font;
    font.color = "#ff0000";
    font.showTitle = false;
    font.size = 30;
    emit p->sigTitleFontUpdateRequested(0, font);
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(render.pushes.last().pos, 2);
    QCOMPARE(render.pushes.last().color, QStringLiteral("#ff0000"));
    QCOMPARE(render.pushes.last().enabled, false);

    // A layout without a title item is neither changed nor pushed.
    auto q = knob(kBrightness, "B", 19);
    PluginLayout noTitle;
    noTitle.id = "bare";
    proxy.addToRepo(q, noTitle);
    render.pushes.clear();
    proxy.modifyFont(q, font);
    QVERIFY(render.pushes.isEmpty());
    QVERIFY(proxy.getProfileLayout(q).items.isEmpty());
}

void tst_PluginProxy::validLayoutQuestion()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    QVERIFY(!proxy.hasValidLayoutInCurPage("SN1", true));
    auto p = knob(kBrightness, "A", 18, "t", "SN1");
    proxy.loadCurrentPageLayout(ItemBeanPage{{"knob", p}}, true);
    QVERIFY(proxy.hasValidLayoutInCurPage("another", true));  // the serial is not looked at
    QVERIFY(proxy.hasValidLayoutInCurPage("SN1", false));
    QVERIFY(!proxy.hasValidLayoutInCurPage("SN2", false));
}

void tst_PluginProxy::newRenderGetsPageLayouts()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    auto a = knob(kBrightness, "A", 18, "one");
    auto b = knob(kBrightness, "B", 20, "three");
    auto other = knob(kBrightness, "C", 2, "key of another model");
    proxy.loadCurrentPageLayout(ItemBeanPage{{"a", a}, {"b", b}, {"c", other}}, true);
    QCOMPARE(proxy.repo().pageLayouts().size(), 2);
    QVERIFY(!proxy.repo().contains("C"));

    RecordingRender render;
    proxy.addLayoutRender(&render);
    QCOMPARE(render.pushes.size(), 2);
    QSet<int> positions;
    for (const auto& push : render.pushes)
        positions.insert(push.pos);
    QCOMPARE(positions, (QSet<int>{0, 2}));
}

// ---- updates ----

void tst_PluginProxy::windowPlacementAndRemoval()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    QSignalSpy changed(&proxy, &PluginProxy::sigItemLayoutChanged);

    QTest::ignoreMessage(QtWarningMsg, "PluginProxy::addActionLayoutFromUI itemBeanProfile nullptr");
    proxy.addActionLayoutFromUI({});
    QCOMPARE(changed.size(), 0);

    // A knob of the knob model: stored, pushed, announced.
    auto p = knob(kBrightness, "A", 19);
    proxy.addActionLayoutFromUI(p);
    QCOMPARE(proxy.getProfileLayout(p).getTitle().text, QStringLiteral("Brightness"));
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(render.pushes.last().pos, 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().at(0).value<QSharedPointer<ItemBeanProfile>>(), p);

    // A control of another model: stored, nothing pushed, still announced.
    auto q = knob(kBrightness, "Q", 108);
    proxy.addActionLayoutFromUI(q);
    QVERIFY(!proxy.getProfileLayout(q).id.isEmpty());
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(changed.size(), 2);

    // Clearing the profile removes its layout through the store's own connection.
    emit p->sigProfileClear();
    QVERIFY(!proxy.repo().contains("A"));
    QVERIFY(proxy.getProfileLayout(p).id.isEmpty());
    QCOMPARE(changed.size(), 3);

    // Deleting an action that never had a layout still asks for the key to be sent again.
    const int before = changed.size();
    proxy.removeActionLayout(knob(kBrightness, "N", 18));
    QCOMPARE(changed.size(), before + 1);
}

void tst_PluginProxy::pageLoad()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    QSignalSpy changed(&proxy, &PluginProxy::sigItemLayoutChanged);
    auto a = knob(kBrightness, "A", 18, "first");
    auto b = knob(kBrightness, "B", 19, "second");

    // A device that is not shown: layouts stored, page map and views untouched.
    proxy.loadCurrentPageLayout(ItemBeanPage{{"a", a}}, false);
    QVERIFY(proxy.repo().contains("A"));
    QVERIFY(proxy.repo().pageLayouts().isEmpty());
    QVERIFY(render.pushes.isEmpty());

    proxy.loadCurrentPageLayout(ItemBeanPage{{"a", a}}, true);
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(render.pushes.last().title, QStringLiteral("first"));

    // The next page of the shown device replaces the page map; stored layouts stay.
    proxy.loadCurrentPageLayout(ItemBeanPage{{"b", b}}, true);
    QVERIFY(!proxy.repo().containPageItem("A"));
    QVERIFY(proxy.repo().containPageItem("B"));
    QVERIFY(proxy.repo().contains("A"));
    QCOMPARE(changed.size(), 0);
}

void tst_PluginProxy::pluginSetsLayout()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    QSignalSpy changed(&proxy, &PluginProxy::sigItemLayoutChanged);
    LayoutPoster poster;  // the script runtime's road to the proxy
    proxy.addLayoutPoster(&poster);

    auto shown = knob(kBrightness, "plugin-shown", 18);
    auto hidden = knob(kBrightness, "plugin-hidden", 19);
    QVERIFY(!ItemBeanProfileManager::instance()->registerActionProfile(shown));
    QVERIFY(!ItemBeanProfileManager::instance()->registerActionProfile(hidden));
    proxy.loadCurrentPageLayout(ItemBeanPage{{"s", shown}}, true);
    render.pushes.clear();

    QVERIFY(poster.addPluginLayout("plugin-shown", kBrightness));
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(render.pushes.last().title, QStringLiteral("Brightness"));
    QCOMPARE(changed.size(), 1);

    // Not on the page shown: stored only.
    QVERIFY(poster.addPluginLayout("plugin-hidden", kBrightness));
    QVERIFY(proxy.repo().contains("plugin-hidden"));
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(changed.size(), 1);

    QTest::ignoreMessage(QtWarningMsg, "PluginProxy::onAddPluginLayout getItemBeanProfile nullptr");
    QVERIFY(poster.addPluginLayout("unknown-instance", kBrightness));
    QVERIFY(!proxy.repo().contains("unknown-instance"));

    ItemBeanProfileManager::instance()->unregisterActionProfile(shown);
    ItemBeanProfileManager::instance()->unregisterActionProfile(hidden);
}

void tst_PluginProxy::pluginChangesLayout()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    QSignalSpy changed(&proxy, &PluginProxy::sigItemLayoutChanged);
    auto shown = knob(kBrightness, "S", 18, "old");
    auto hidden = knob(kBrightness, "H", 19, "old");
    proxy.loadCurrentPageLayout(ItemBeanPage{{"s", shown}}, true);
    proxy.loadCurrentPageLayout(ItemBeanPage{{"h", hidden}}, false);
    render.pushes.clear();

    // A title object without "text" empties the title of the current state; the layout shows it.
    proxy.onUpdatePluginLayout("S", kBrightness, QJsonObject{{"title", QJsonObject{{"color", "#00ff00"}}}});
    QCOMPARE(shown->getTextFromCurrent(), QString());
    QCOMPARE(proxy.getProfileLayout(shown).getTitle().color, QStringLiteral("#00ff00"));
    QCOMPARE(render.pushes.last().pos, 0);
    QCOMPARE(render.pushes.last().color, QStringLiteral("#00ff00"));
    QCOMPARE(changed.size(), 1);

    // Not on the page shown: the stored layout changes, nothing is pushed or announced.
    render.pushes.clear();
    proxy.onUpdatePluginLayout("H", kBrightness, QJsonObject{{"title", QJsonObject{{"text", "new"}}}});
    QCOMPARE(hidden->getTextFromCurrent(), QStringLiteral("new"));
    QCOMPARE(proxy.getProfileLayout(hidden).getTitle().text, QStringLiteral("new"));
    QVERIFY(render.pushes.isEmpty());
    QCOMPARE(changed.size(), 1);

    // No stored layout: dropped.
    proxy.onUpdatePluginLayout("nothing", kBrightness, QJsonObject{{"title", QJsonObject{{"text", "x"}}}});
    QCOMPARE(changed.size(), 1);
}

void tst_PluginProxy::pluginIconValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("applied");

    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    QTest::newRow("data url in capitals") << "DATA:image/png;base64," + QString::fromLatin1(png.toBase64()) << true;
    QTest::newRow("relative inside the plug-in") << "images/pic.png" << true;
    QTest::newRow("absolute path") << m_dir.filePath("outside.png") << true;
    QTest::newRow("relative climbing out") << "../outside.png" << false;
    QTest::newRow("relative through a folder out") << "images/../../outside.png" << false;
}

void tst_PluginProxy::pluginIconValues()
{
    QFETCH(QString, value);
    QFETCH(bool, applied);
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    auto p = knob(kBrightness, "I", 18, "t");
    proxy.loadCurrentPageLayout(ItemBeanPage{{"i", p}}, true);
    const QString before = proxy.getProfileLayout(p).getIcon().value;
    QVERIFY(p->m_pixmap.isNull());

    if (!applied)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside the plug-in folder"));
    proxy.onUpdatePluginLayout("I", kBrightness, QJsonObject{{"icon", QJsonObject{{"value", value}}}});
    QCOMPARE(!p->m_pixmap.isNull(), applied);
    if (!applied)
        QCOMPARE(proxy.getProfileLayout(p).getIcon().value, before);
}

void tst_PluginProxy::pluginRemovesLayout()
{
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    QSignalSpy changed(&proxy, &PluginProxy::sigItemLayoutChanged);
    auto p = knob(kBrightness, "R", 20, "t");
    proxy.loadCurrentPageLayout(ItemBeanPage{{"r", p}}, true);
    render.pushes.clear();

    proxy.onRemovePluginLayout("R", kBrightness);
    QCOMPARE(render.pushes.size(), 1);
    QCOMPARE(render.pushes.last().pos, 2);
    QVERIFY(render.pushes.last().id.isEmpty());
    QVERIFY(!proxy.repo().contains("R"));
    QVERIFY(proxy.repo().pageLayouts().value(p).id.isEmpty());
    QCOMPARE(changed.size(), 1);

    proxy.onRemovePluginLayout("R", kBrightness);  // nothing stored any more
    QCOMPARE(changed.size(), 1);
}

void tst_PluginProxy::layoutFromAnotherActionIsRefused()
{
    // The instance id names an action of another plug-in: its layout is neither replaced, changed
    // nor removed.
    PluginProxy proxy(std::make_unique<RecordingRoutes>());
    RecordingRender render;
    proxy.addLayoutRender(&render);
    QSignalSpy changed(&proxy, &PluginProxy::sigItemLayoutChanged);
    auto victim = knob(kBrightness, "victim", 18, "mine");
    QVERIFY(!ItemBeanProfileManager::instance()->registerActionProfile(victim));
    proxy.loadCurrentPageLayout(ItemBeanPage{{"v", victim}}, true);
    render.pushes.clear();
    const QString intruder = QStringLiteral("com.other.plugin.action");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("onAddPluginLayout .*dropped"));
    proxy.onAddPluginLayout("victim", intruder, PluginLayout());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("onUpdatePluginLayout .*dropped"));
    proxy.onUpdatePluginLayout("victim", intruder, QJsonObject{{"title", QJsonObject{{"text", "pwned"}}}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("onRemovePluginLayout .*dropped"));
    proxy.onRemovePluginLayout("victim", intruder);

    QCOMPARE(victim->getTextFromCurrent(), QStringLiteral("mine"));
    QCOMPARE(proxy.getProfileLayout(victim).getTitle().text, QStringLiteral("mine"));
    QVERIFY(!proxy.getProfileLayout(victim).id.isEmpty());
    QVERIFY(render.pushes.isEmpty());
    QCOMPARE(changed.size(), 0);
    ItemBeanProfileManager::instance()->unregisterActionProfile(victim);
}

QTEST_MAIN(tst_PluginProxy)
#include "tst_pluginproxy.moc"
