/*
 * Runs the editor of native plug-in actions against a real plug-in manager and a plug-in class
 * defined here. The class is registered and loaded once from a manifest written to the fixture's
 * home folder. Each request it receives is appended to a global list, and the tests compare that
 * list with the expected order of calls. Two more globals decide whether the plug-in hands out a
 * widget and which labels it lists for alignment, and they have to be set before an action is
 * bound.
 */
#include "editortestfixture.h"

#include "declareinterface.h"
#include "nativepluginmanager.h"
#include "obsstudioeditor.h"
#include "tavelodeckplugin.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

// The same id stands in the manifest and in registerPluginClass, and the action id below starts
// with it. The orphan case uses an action id outside this prefix.
const QString kPlugin = QStringLiteral("com.test.native");
const QString kAction = QStringLiteral("com.test.native.scene");

// Every call the plug-in receives, "<operation> <details>".
QStringList g_calls;
// The widths the next widget's listed labels ask for; none: no "WIDGET_LIST".
QList<int> g_listed;
// False makes the plug-in answer a widget request with null.
bool g_giveWidget = true;

// A widget whose preferred width is chosen by the test, so that alignment results do not depend on
// fonts.
class HintWidget : public QWidget
{
public:
    HintWidget(int width, QWidget* parent) : QWidget(parent), m_width(width) {}
    QSize sizeHint() const override { return QSize(m_width, 20); }

private:
    int m_width;
};

// Writes a reference as "uuid|actionid|key". The tests build their expected text in the same form,
// so the two have to change together.
QString refText(const PluginActionRef& ref)
{
    return QStringLiteral("%1|%2|%3").arg(ref.uuid, ref.actionid, ref.key);
}

}  // namespace

// A native plug-in made by the real factory: it records the editor's requests and makes a
// settings widget with labels to line up.
class WidgetPlugin : public DeclareInterface
{
    Q_OBJECT

public:
    // Q_INVOKABLE lets the constructor be called through the meta-object, without the caller
    // naming the class.
    Q_INVOKABLE explicit WidgetPlugin(QObject* parent = nullptr) : DeclareInterface(parent) {}

    QWidget* actionWidget(const PluginWidgetRequest& request) override
    {
        // Recorded before the null answer below, so a refused request still counts as a call.
        g_calls << QStringLiteral("widget %1 mode %2").arg(refText(request.ref)).arg(request.context.mode);
        if (!g_giveWidget)
            return nullptr;
        auto* widget = new QWidget;
        widget->setObjectName(QStringLiteral("plugin_widget"));
        // With no widths the property stays unset, which is the "no list" case and not an empty
        // list.
        if (!g_listed.isEmpty()) {
            QList<QWidget*> labels;
            for (int width : g_listed)
                labels << new HintWidget(width, widget);
            // The labels travel as a QList<QWidget*> inside a QVariant. A reader has to ask for
            // exactly this type or it gets an empty list.
            widget->setProperty("WIDGET_LIST", QVariant::fromValue(labels));
        }
        return widget;
    }
    void removeWidget(const PluginActionRef& ref) override { g_calls << QStringLiteral("removeWidget ") + refText(ref); }
    void actionRun(const PluginActionPayload&) override {}
    void updateParam(const PluginActionPayload& payload) override
    {
        g_calls << QStringLiteral("updateParam ") + refText(payload.ref) + " "
                       + QString::fromUtf8(QJsonDocument(payload.param).toJson(QJsonDocument::Compact));
    }
    void addAction(const PluginActionPayload& payload) override { g_calls << QStringLiteral("add ") + refText(payload.ref); }
    void clear(const PluginClearRequest&) override {}
    void setActive(const PluginActiveRequest& request) override
    {
        g_calls << QStringLiteral("active ") + refText(request.ref) + (request.active ? " on" : " off");
    }
};

// The editor of native plug-in actions against a real plug-in manager.
class tst_ObsStudioEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsThePluginWidget();
    void reloadActivates();
    void multiActionStep();
    void noWidgetOrNoPlugin();
    void alignment_data();
    void alignment();

private:
    EditorFixture m_fixture;
    PluginManager m_plugins;
};

void tst_ObsStudioEditor::initTestCase()
{
    m_fixture.setUp();
    // Registered before loadPluginEx, since the manifest carries an id and a name but nothing that
    // leads to the class.
    TaveloDeckPlugin::registerPluginClass<WidgetPlugin>("com.test.native");
    const QString folder = m_fixture.home.path() + QStringLiteral("/native.taveloPlugin/");
    QDir().mkpath(folder);
    QFile manifest(folder + QStringLiteral("manifest.json"));
    QVERIFY(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{"UUID", kPlugin}, {"Name", "Native"}}).toJson());
    manifest.close();
    QVERIFY(m_plugins.loadPluginEx(folder));
}

// Runs before each test function and each data row. The globals outlive a test, so without the
// reset one test's calls would show up in the next one's list.
void tst_ObsStudioEditor::init()
{
    g_calls.clear();
    g_listed.clear();
    g_giveWidget = true;
}

void tst_ObsStudioEditor::showsThePluginWidget()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kAction, {{"scene", "Main"}});
    const QString ref = QStringLiteral("%1|%2|%3").arg(kAction, item->m_actionId, item->getKey());
    {
        // The inner block ends the editor's life at a known point, so that the calls made by its
        // destructor can be checked after it.
        ObsStudioEditor editor(&m_plugins, nullptr);
        editor.setProfile(item);
        // On first binding the widget is requested, then the action is announced, and the
        // parameters follow last.
        QCOMPARE(g_calls, (QStringList{"widget " + ref + " mode 0", "add " + ref,
                                       "updateParam " + ref + R"( {"scene":"Main"})"}));
        QWidget* widget = editor.childWidget();
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), QString("plugin_widget"));
        QCOMPARE(widget->parentWidget(), editor.subEditorPanel());
        // Cleared while the editor still lives, which leaves just the calls of its destruction for
        // the last check.
        g_calls.clear();
    }
    // Destroyed: the plug-in lets go of its widget first.
    QCOMPARE(g_calls, QStringList{"removeWidget " + ref});
}

void tst_ObsStudioEditor::reloadActivates()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kAction);
    const QString ref = QStringLiteral("%1|%2|%3").arg(kAction, item->m_actionId, item->getKey());
    ObsStudioEditor editor(&m_plugins, nullptr);
    editor.setProfile(item);
    // A QPointer turns null when its widget is deleted, which shows below that binding again
    // destroys the old widget.
    QPointer<QWidget> first = editor.childWidget();
    g_calls.clear();
    editor.setProfile(item);
    QVERIFY(!first);
    // Binding again releases the old widget before a new one is requested. An action already
    // announced is switched active instead of being added a second time.
    QCOMPARE(g_calls, (QStringList{"removeWidget " + ref, "widget " + ref + " mode 0", "active " + ref + " on",
                                   "updateParam " + ref + " {}"}));
    QVERIFY(editor.childWidget());
}

void tst_ObsStudioEditor::multiActionStep()
{
    QSharedPointer<ItemBeanProfile> child = m_fixture.flowChild(kAction, EditorFixture::states(1));
    ObsStudioEditor editor(&m_plugins, nullptr);
    editor.setProfile(child);
    // A step inside a multi action is requested with mode 1, a key's own action with mode 0.
    // value(0) gives an empty string when there was no call, so the check fails without reading
    // past the list.
    QVERIFY(g_calls.value(0).endsWith(" mode 1"));
}

void tst_ObsStudioEditor::noWidgetOrNoPlugin()
{
    g_giveWidget = false;
    ObsStudioEditor editor(&m_plugins, nullptr);
    editor.setProfile(m_fixture.place(kAction));
    QCOMPARE(g_calls.size(), 1);  // asked, and nothing announced
    QVERIFY(!editor.childWidget());
    // Without a widget there is nothing to line up, and the answer is -1 whatever width is asked
    // for.
    QCOMPARE(editor.AlignTitleWidth(100), -1);

    // An action whose plug-in is gone: an empty panel and nothing sent.
    g_calls.clear();
    ObsStudioEditor orphan(&m_plugins, nullptr);
    orphan.setProfile(m_fixture.place(QStringLiteral("com.gone.native.action")));
    QVERIFY(g_calls.isEmpty());
    QVERIFY(!orphan.childWidget());
}

void tst_ObsStudioEditor::alignment_data()
{
    QTest::addColumn<QList<int>>("labels");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("minimum");  // of the listed labels afterwards

    QTest::newRow("no list") << QList<int>() << 120 << 0 << -1;
    // Both labels are narrower than 120, so both get a minimum width of 120 and the result is -1.
    QTest::newRow("narrower labels widen") << QList<int>{60, 80} << 120 << -1 << 120;
    // The widest label wants 80, more than the 60 asked for. The result is 80 and the minimum
    // widths stay at 0.
    QTest::newRow("wider labels win") << QList<int>{60, 80} << 60 << 80 << 0;
}

void tst_ObsStudioEditor::alignment()
{
    QFETCH(QList<int>, labels);
    QFETCH(int, requested);
    QFETCH(int, result);
    QFETCH(int, minimum);

    // Set before setProfile, because the plug-in reads the list when it creates the widget.
    g_listed = labels;
    ObsStudioEditor editor(&m_plugins, nullptr);
    editor.setProfile(m_fixture.place(kAction));
    QCOMPARE(editor.AlignTitleWidth(requested), result);
    // The "no list" row has -1 here and skips the label checks, as there are no labels to read.
    if (minimum >= 0) {
        const QList<QWidget*> listed = editor.childWidget()->property("WIDGET_LIST").value<QList<QWidget*>>();
        QCOMPARE(listed.size(), labels.size());
        for (QWidget* label : listed)
            QCOMPARE(label->minimumWidth(), minimum);
    }
}

QTEST_MAIN(tst_ObsStudioEditor)
#include "tst_obsstudioeditor.moc"
