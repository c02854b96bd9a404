#include "../plugin/pluginwsclient.h"
#include "appversion.h"
#include "editortestitems.h"
#include "jseditor.h"
#include "pluginmanager.h"
#include "websocketserver.h"

#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QSignalSpy>
#include <QTest>

namespace {
const int kWait = 30000;
const QString kPlugin = QStringLiteral("com.test.inspect");
const QString kAction = QStringLiteral("com.test.inspect.dial");

// The runtime with the plug-in in its tables as the loader leaves it, without a process.
class TestRuntime : public PluginJsManager
{
public:
    using PluginJsManager::PluginJsManager;
    void load(const QString& uuid)
    {
        PluginData data;
        data.uuid = uuid;
        data.path = QStringLiteral("/plugins/") + uuid + QLatin1Char('/');
        registerPlugin(data);
        registerProcess(uuid, new QProcess);
    }
};

// An inspector page: it reads its query, connects under the action uuid and keeps every
// "paramfromapp" it receives in its title.
const char kPage[] = R"(<!DOCTYPE html><html><head><title>loading</title></head><body>
<div style="height: %1px">inspector</div>
<script>
var query = new URLSearchParams(location.search);
var received = [];
var socket = new WebSocket('ws://' + query.get('address') + ':' + query.get('port'));
socket.onopen = function() {
  socket.send(JSON.stringify({cmd: 'connected', code: 0, uuid: query.get('uuid')}));
};
socket.onmessage = function(event) {
  var message = JSON.parse(event.data);
  if (message.cmd === 'paramfromapp') {
    received.push(message.param);
    document.title = 'param ' + received.length + ' ' + JSON.stringify(message.param);
  }
};
</script></body></html>)";
} // namespace

// The property-inspector editor: the page's query, the announcement and "paramfromapp" on load
// and on the page's own announcement, the merge of the plug-in's settings for this instance only,
// and the wheel passed to the editor panel.
class tst_JsEditor : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void init();
    void cleanup();

    void noPageStillAnnounces_data();
    void noPageStillAnnounces();
    void pageGetsQueryAndParameters();
    void mergeOnlyForThisInstance();
    void wheelAtTheTopScrollsThePanel();

private:
    QString writePage(const QString& name, int height = 100);
    JsEditor* openEditor(const QString& page, const QSharedPointer<ItemBeanProfile>& item);

    QTemporaryDir* m_dir = nullptr;
    WebSocketServer* m_server = nullptr;
    TestRuntime* m_runtime = nullptr;
    PluginWsClient* m_plugin = nullptr;
    QScrollArea* m_panel = nullptr;
};

void tst_JsEditor::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_server = new WebSocketServer(0);
    m_runtime = new TestRuntime(m_server, m_dir->path());
    QVERIFY(m_runtime->serverReady());
    m_runtime->load(kPlugin);
    m_plugin = new PluginWsClient;
    QSignalSpy connected(m_server, &WebSocketServer::connected);
    QVERIFY(m_plugin->open(m_server->port()));
    m_plugin->announce(kPlugin);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->contains(kPlugin), kWait);
    m_panel = new QScrollArea;
    m_panel->resize(400, 300);
}

void tst_JsEditor::cleanup()
{
    delete m_panel;
    delete m_plugin;
    delete m_runtime;
    delete m_server;
    delete m_dir;
    m_panel = nullptr;
}

QString tst_JsEditor::writePage(const QString& name, int height)
{
    QFile file(m_dir->filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QString::fromLatin1(kPage).arg(height).toUtf8());
    return file.fileName();
}

JsEditor* tst_JsEditor::openEditor(const QString& page, const QSharedPointer<ItemBeanProfile>& item)
{
    auto* inner = new QWidget;
    auto* editor = new JsEditor({page, "en-US"}, m_panel, inner);
    m_panel->setWidget(inner);
    editor->setRuntime(m_runtime);
    editor->setProfile(item);
    return editor;
}

void tst_JsEditor::noPageStillAnnounces_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no inspector") << "";
    QTest::newRow("htm suffix") << "pi.htm";
    QTest::newRow("missing file") << "gone.html";
}

void tst_JsEditor::noPageStillAnnounces()
{
    QFETCH(QString, name);
    QString path;
    if (name == "pi.htm")
        path = writePage(name);
    else if (!name.isEmpty())
        path = m_dir->filePath(name);
    const auto item = editorItem(kAction, {{"v", 1}});
    JsEditor* editor = openEditor(path, item);
    QVERIFY(!editor->webView());
    QTRY_COMPARE_WITH_TIMEOUT(m_plugin->withCmd("add").size(), 1, kWait);
    QCOMPARE(m_plugin->withCmd("add").first().value("actionid").toString(), QString("action-1"));
    QVERIFY(m_plugin->withCmd("paramfromapp").isEmpty());
    QCOMPARE(editor->AlignTitleWidth(120), -1);
}

void tst_JsEditor::pageGetsQueryAndParameters()
{
    const QString page = writePage("PI.HTML");
    const auto item = editorItem(kAction, {{"volume", 3}});
    JsEditor* editor = openEditor(page, item);
    QVERIFY(editor->webView());

    const QUrlQuery query(editor->pageUrl());
    QCOMPARE(editor->pageUrl().toLocalFile(), page);
    QCOMPARE(query.queryItemValue("address"), m_server->address());
    QCOMPARE(query.queryItemValue("port"), m_server->port());
    QVERIFY(m_server->port() != "0");
    QCOMPARE(query.queryItemValue("uuid"), kAction);
    QCOMPARE(query.queryItemValue("actionid"), QString("action-1"));
    QCOMPARE(query.queryItemValue("key"), item->getKey());
    QCOMPARE(query.queryItemValue("language"), QString("en-US"));
    QCOMPARE(query.queryItemValue("controller"), QString("Keypad"));
    QCOMPARE(query.queryItemValue("softwareVersion"), QString(kTaveloAppVersion));
    QCOMPARE(query.queryItemValue("isInMultiAction"), QString("false"));
    QCOMPARE(query.queryItemValue("multiActionState"), QString("-1"));

    // The page loads and announces itself under the action uuid. The settings go out when the
    // load ends and again on the announcement: the plug-in gets both, the page at least the one
    // after its announcement.
    QWebEnginePage* webPage = editor->webView()->page();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->contains(kAction), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(webPage->title().startsWith("param "), kWait);
    QVERIFY(webPage->title().endsWith("{\"volume\":3}"));
    QTRY_COMPARE_WITH_TIMEOUT(m_plugin->withCmd("paramfromapp").size(), 2, kWait);
    QCOMPARE(m_plugin->withCmd("add").size(), 1);
    QVERIFY(m_plugin->withCmd("setactive").size() >= 1);

    // Closing the editor lets the page's id go; opening it again on the same key loads the page
    // anew, which announces itself again and gets the settings again.
    delete editor;
    QVERIFY(!m_server->contains(kAction));
    JsEditor* again = openEditor(page, item);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->contains(kAction), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(m_plugin->withCmd("paramfromapp").size(), 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(again->webView()->page()->title().startsWith("param "), kWait);
    QCOMPARE(m_plugin->withCmd("add").size(), 1);
}

void tst_JsEditor::mergeOnlyForThisInstance()
{
    const auto item = editorItem(kAction, {{"a", 0}, {"b", 2}});
    JsEditor* editor = openEditor(QString(), item);
    ParamWrites writes(item);
    emit m_runtime->paramChanged(kAction, "another-instance", "2_1", QJsonObject{{"a", 9}});
    emit m_runtime->paramChanged("com.test.inspectx.dial", "action-1", "2_1", QJsonObject{{"a", 9}});
    QCOMPARE(writes.count(), 0);
    QCOMPARE(item->m_actionParam.value("a").toInt(), 0);
    editor->actionChanged(kAction, "action-1", "2_1", QJsonObject{{"a", 1}});
    QCOMPARE(item->m_actionParam, (QJsonObject{{"a", 1}, {"b", 2}}));
    delete editor;
}

void tst_JsEditor::wheelAtTheTopScrollsThePanel()
{
    // A short page has no scroll bar: every wheel step moves the panel around the editor.
    const QString page = writePage("short.html", 50);
    const auto item = editorItem(kAction);
    auto* inner = new QWidget;
    inner->setMinimumHeight(2000);
    m_panel->setWidget(inner);
    auto* editor = new JsEditor({page, "en-US"}, m_panel, inner);
    auto* column = new QVBoxLayout(inner);
    column->addWidget(editor);
    editor->setRuntime(m_runtime);
    editor->setProfile(item);
    QWebEngineView* view = editor->webView();
    view->setMinimumHeight(200);
    m_panel->show();
    QTRY_VERIFY_WITH_TIMEOUT(view->page()->title().startsWith("param"), kWait);
    QScrollBar* bar = m_panel->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWait);
    bar->setValue(bar->maximum() / 2);
    const int start = bar->value();

    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &down);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > start, kWait);
    const int lower = bar->value();
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &up);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() < lower, kWait);
}

QTEST_MAIN(tst_JsEditor)
#include "tst_jseditor.moc"
