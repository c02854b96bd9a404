#include "editortestfixture.h"

#include "baseeditor.h"
#include "baseeditorform.h"
#include "appversion.h"
#include "confirmdialogimpl.h"
#include "fonteditor.h"
#include "fonteditorform.h"
#include "networkaccessmanager.h"

#include <QComboBox>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QNetworkReply>
#include <QTcpSocket>

namespace {
const QString kKey = QStringLiteral("com.test.plug.key");
const QString kBack = QStringLiteral("com.tavelo.tavelodeck.page.back");
const QString kMissing = QStringLiteral("com.gone.plug.key");

}  // namespace

// The editor frame on real pages: what binding shows, what the user's choices write into the
// action, and what goes to the deck.
class tst_BaseEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void binding_data();
    void binding();
    void typingWritesEachChange();
    void tabLeavesTheTitle();
    void stateSelectionEditsThatState();
    void flowChildOverrideState();
    void deleteButton();
    void pluginNotices();
    void detailsReplies_data();
    void detailsReplies();
    void detailsQueryOverLoopback();
    void actionChangedMerges();
    void contentWidget();
    void fontEdits();
    void fontWithoutActionSendsNothing();

private:
    template <typename T>
    T* find(BaseEditor& editor, const char* name)
    {
        return editor.findChild<T*>(QString::fromLatin1(name));
    }

    EditorFixture m_fixture;
    std::unique_ptr<QSignalSpy> m_deck;
};

void tst_BaseEditor::initTestCase()
{
    m_fixture.setUp();
    FakeActionTree::Action key;
    key.name = QStringLiteral("Key");
    m_fixture.tree.actions.insert(kKey, key);
    m_fixture.tree.actions.insert(ItemBeanActionIds::Routine, {});
    m_deck = std::make_unique<QSignalSpy>(ItemBeanProfileManager::instance(),
                                          &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
}

void tst_BaseEditor::init()
{
    m_deck->clear();
}

void tst_BaseEditor::binding_data()
{
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("runState");
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("flowChild");
    QTest::addColumn<bool>("groupShown");
    QTest::addColumn<int>("currentState");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("fontShown");

    QTest::newRow("one state") << 1 << 0 << 2 << false << false << 0 << "t0" << true;
    QTest::newRow("no view record") << 0 << 0 << 2 << false << false << 0 << "" << true;
    QTest::newRow("two states, second on") << 2 << 1 << 2 << false << true << 1 << "t1" << true;
    QTest::newRow("three states, first on") << 3 << 0 << 2 << false << true << 0 << "t0" << true;
    QTest::newRow("dial control") << 1 << 0 << 100 << false << false << 0 << "t0" << false;
    QTest::newRow("wireless key") << 1 << 0 << 10001 << false << false << 0 << "t0" << false;
    QTest::newRow("multi-action step") << 2 << 1 << 2 << true << false << 0 << "t0" << false;
}

void tst_BaseEditor::binding()
{
    QFETCH(int, states);
    QFETCH(int, runState);
    QFETCH(int, control);
    QFETCH(bool, flowChild);
    QFETCH(bool, groupShown);
    QFETCH(int, currentState);
    QFETCH(QString, title);
    QFETCH(bool, fontShown);

    QSharedPointer<ItemBeanProfile> item = flowChild ? m_fixture.flowChild(kKey, EditorFixture::states(states))
                                                     : m_fixture.place(kKey, {}, EditorFixture::states(states));
    item->m_state = runState;
    item->m_control = static_cast<DeckControl>(control);
    const QJsonObject before = m_fixture.stored(item);

    BaseEditor editor;
    editor.setProfile(item);

    QCOMPARE(!find<QWidget>(editor, "state_group")->isHidden(), groupShown);
    if (groupShown) {
        QVERIFY(!find<QWidget>(editor, "state_3")->isHidden());            // id 0
        QCOMPARE(!find<QWidget>(editor, "state_2")->isHidden(), true);     // id 1: two selectable states
        QVERIFY(find<QWidget>(editor, "state_1")->isHidden());
        QVERIFY(find<QWidget>(editor, "state_0")->isHidden());
        auto* checked = currentState == 0 ? find<QRadioButton>(editor, "state_3") : find<QRadioButton>(editor, "state_2");
        QVERIFY(checked->isChecked());
    }
    QCOMPARE(editor.currentState(), currentState);
    QCOMPARE(editor.getTitle(), title);
    QCOMPARE(!find<QWidget>(editor, "title_popup")->isHidden(), fontShown);
    // Binding writes nothing and sends nothing.
    QCOMPARE(m_deck->size(), 0);
    QCOMPARE(item->m_state, runState);
    if (!flowChild)
        QCOMPARE(m_fixture.stored(item), before);
}

void tst_BaseEditor::typingWritesEachChange()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey, {}, QJsonArray{QJsonObject{{"Text", ""}}});
    BaseEditor editor;
    editor.setProfile(item);
    auto* box = find<QPlainTextEdit>(editor, "textEdit");
    QTest::keyClicks(box, "ab");
    QCOMPARE(m_deck->size(), 2);
    QCOMPARE(m_fixture.stored(item).value("ViewParam").toArray().at(0).toObject().value("Text").toString(), "ab");
    // A line break is part of the title, and the box shows every line it holds: after Enter the
    // first line is still on show above the new one.
    editor.resize(600, 400);
    editor.show();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(item->getTextFromCurrent(), QString("ab\n"));
    QTRY_COMPARE(box->verticalScrollBar()->value(), 0);
    QVERIFY2(box->viewport()->height() >= 2 * box->fontMetrics().lineSpacing(), qPrintable(QString::number(box->viewport()->height())));
    QTest::keyClicks(box, "c");
    QCOMPARE(item->getTextFromCurrent(), QString("ab\nc"));
    QCOMPARE(box->verticalScrollBar()->value(), 0);

    // setTitle shows without writing.
    m_deck->clear();
    editor.setTitle("shown only");
    QCOMPARE(m_deck->size(), 0);
    QCOMPARE(item->getTextFromCurrent(), QString("ab\nc"));

    // Without an action nothing is written.
    BaseEditor unbound;
    QTest::keyClicks(find<QPlainTextEdit>(unbound, "textEdit"), "x");
    QCOMPARE(m_deck->size(), 0);
}

// Tab moves the focus out of the title box, as out of every other field; it is never typed into
// the title, where the deck would show it as a gap.
void tst_BaseEditor::tabLeavesTheTitle()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey, {}, QJsonArray{QJsonObject{{"Text", ""}}});
    BaseEditor editor;
    editor.setProfile(item);
    editor.resize(600, 400);
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* box = find<QPlainTextEdit>(editor, "textEdit");
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, "Go on");
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(item->getTextFromCurrent(), QString("Go on"));
    QCOMPARE(box->toPlainText(), QString("Go on"));
    QVERIFY(!box->hasFocus());
    QVERIFY(QApplication::focusWidget() && editor.isAncestorOf(QApplication::focusWidget()));
    QVERIFY(editor.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("tst_baseeditor-title-tab.png")));
}

void tst_BaseEditor::stateSelectionEditsThatState()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey, {}, EditorFixture::states(2));
    item->m_linkedTitle = false;
    BaseEditor editor;
    editor.setProfile(item);
    editor.resize(600, 400);
    editor.show();
    QCOMPARE(editor.getTitle(), QString("t0"));

    find<QRadioButton>(editor, "state_2")->click();  // id 1
    QCOMPARE(editor.currentState(), 1);
    QCOMPARE(editor.getTitle(), QString("t1"));
    QCOMPARE(item->m_state, 0);  // the run-time state is not the edited one
    auto* box = find<QPlainTextEdit>(editor, "textEdit");
    box->selectAll();
    QTest::keyClicks(box, "B");
    QCOMPARE(item->getText(1, true), QString("B"));
    QCOMPARE(item->getText(0, true), QString("t0"));

    // Indexes of hidden buttons are ignored.
    editor.OnStateChanged(2);
    editor.OnStateChanged(3);
    editor.OnStateChanged(-1);
    QCOMPARE(editor.currentState(), 1);
    QCOMPARE(editor.getTitle(), QString("B"));
}

void tst_BaseEditor::flowChildOverrideState()
{
    QSharedPointer<ItemBeanProfile> child = m_fixture.flowChild(kKey, EditorFixture::states(2));
    BaseEditor editor;
    editor.setProfile(child);
    QComboBox* selector = editor.verrideStateSelector();
    QVERIFY(!selector->isHidden());
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->itemText(1), QString("S1"));
    QCOMPARE(selector->currentIndex(), 0);

    selector->setCurrentIndex(1);
    QCOMPARE(child->boundedVerrideState(), 1);
    QCOMPARE(child->m_overrideState, 1);
    QCOMPARE(editor.currentState(), 0);
    QCOMPARE(find<ItemBeanButtonEditor>(editor, "icon_preview")->editorState(), 1);
    // Titles of a step always go to its first state.
    find<QPlainTextEdit>(editor, "textEdit")->moveCursor(QTextCursor::End);
    QTest::keyClicks(find<QPlainTextEdit>(editor, "textEdit"), "x");
    QCOMPARE(child->getText(0, true), QString("t0x"));

    // A step with one state name has no selector.
    BaseEditor single;
    single.setProfile(m_fixture.flowChild(kKey, EditorFixture::states(1)));
    QVERIFY(single.verrideStateSelector()->isHidden());
    // A key outside a multi-action has none either.
    BaseEditor plain;
    plain.setProfile(m_fixture.place(kKey, {}, EditorFixture::states(2)));
    QVERIFY(plain.verrideStateSelector()->isHidden());
}

void tst_BaseEditor::deleteButton()
{
    BaseEditor back;
    back.setProfile(m_fixture.place(kBack));
    QVERIFY(find<QWidget>(back, "del_action")->isHidden());

    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey, {{"A", 1}});
    BaseEditor editor;
    editor.setProfile(item);
    QVERIFY(!find<QWidget>(editor, "del_action")->isHidden());
    QSignalSpy deleted(&editor, &BaseEditor::Delete);
    QSignalSpy cleared(item.data(), &ItemBeanProfile::sigProfileClear);
    editor.onDelete();
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(cleared.size(), 1);

    BaseEditor unbound;
    QSignalSpy unboundDeleted(&unbound, &BaseEditor::Delete);
    QTest::mouseClick(find<QToolButton>(unbound, "del_action"), Qt::LeftButton);
    unbound.onDelete();
    QCOMPARE(unboundDeleted.size(), 2);
}

void tst_BaseEditor::pluginNotices()
{
    // Installed but not for this device.
    QSharedPointer<ItemBeanProfile> unsupported = m_fixture.place(kKey);
    unsupported->m_questionMark = true;
    BaseEditor first;
    first.SetActionName("Group", "Name");
    first.setProfile(unsupported);
    QVERIFY(find<QWidget>(first, "widget_2")->isHidden());
    QVERIFY(!find<QWidget>(first, "no_support_widget")->isHidden());
    QVERIFY(find<QWidget>(first, "widget_6")->isHidden());
    QCOMPARE(find<QLabel>(first, "lab_group")->text(), QString("Group"));

    // Missing: the plug-in's name stands in the title bar.
    QSharedPointer<ItemBeanProfile> missing = m_fixture.place(kMissing);
    missing->m_questionMark = true;
    missing->m_plugin = QJsonObject{{"Name", "Gone plug-in"}, {"UUID", "com.gone.plug"}};
    BaseEditor second;
    second.SetActionName("Group", "Name");
    second.setProfile(missing);
    QVERIFY(find<QWidget>(second, "widget_2")->isHidden());
    QVERIFY(find<QWidget>(second, "no_support_widget")->isHidden());
    QVERIFY(!find<QWidget>(second, "widget_6")->isHidden());
    QCOMPARE(find<QLabel>(second, "label_2")->text(), QString("此动作缺少插件"));
    QCOMPARE(find<QLabel>(second, "lab_group")->text(), QString("Gone plug-in"));

    // A working action shows the body.
    BaseEditor third;
    third.setProfile(m_fixture.place(kKey));
    QVERIFY(!find<QWidget>(third, "widget_2")->isHidden());
    QVERIFY(find<QWidget>(third, "widget_6")->isHidden());
}

void tst_BaseEditor::detailsReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("jump");
    QTest::addColumn<QString>("notice");

    QTest::newRow("found") << QByteArray(R"({"succ":true,"code":200,"data":{"id":1}})") << true << "";
    QTest::newRow("null data") << QByteArray(R"({"succ":true,"code":200,"data":null})") << false << "该插件已下架";
    QTest::newRow("no data") << QByteArray(R"({"succ":true,"code":200})") << false << "该插件已下架";
    QTest::newRow("other code") << QByteArray(R"({"succ":true,"code":201,"data":{}})") << false << "该插件已下架";
    QTest::newRow("500") << QByteArray(R"({"succ":false,"code":500})") << false << "该插件已下架";
    QTest::newRow("404") << QByteArray(R"({"succ":false,"code":404})") << false << "网络异常，请稍后重试";
    QTest::newRow("code 0") << QByteArray(R"({"succ":false,"code":0})") << false << "";
    QTest::newRow("no succ") << QByteArray(R"({"code":200,"data":{}})") << false << "";
    QTest::newRow("empty") << QByteArray("{}") << false << "";
}

void tst_BaseEditor::detailsReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, jump);
    QFETCH(QString, notice);

    QSharedPointer<ItemBeanProfile> missing = m_fixture.place(kMissing);
    missing->m_plugin = QJsonObject{{"Name", "Gone"}, {"UUID", "com.gone.plug"}};
    BaseEditor editor;
    editor.setProfile(missing);
    QSignalSpy jumps(&editor, &BaseEditor::sigJumpToPluginDetails);
    QString shown;
    if (!notice.isEmpty())
        answerNextDialog<ConfirmDialogImpl>([&shown](ConfirmDialogImpl* d) {
            QCOMPARE(d->dialogType(), DialogNotice);
            shown = d->getContentLabel()->text();
        });
    editor.onReceiveData(QJsonDocument::fromJson(reply).object(), 1);
    QCOMPARE(jumps.size(), jump ? 1 : 0);
    if (jump)
        QCOMPARE(jumps.at(0).at(0).toString(), QString("com.gone.plug"));
    QVERIFY2(shown.contains(notice), qPrintable(shown));
    if (notice.isEmpty())
        QVERIFY(!QApplication::activeModalWidget());
}

void tst_BaseEditor::detailsQueryOverLoopback()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QByteArray request;
    QByteArray status = "200 OK";
    QByteArray body = R"({"succ":true,"code":200,"data":{"uuid":"com.gone.plug"}})";
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });

    QSharedPointer<ItemBeanProfile> missing = m_fixture.place(kMissing);
    missing->m_questionMark = true;
    missing->m_plugin = QJsonObject{{"Name", "Gone"}, {"UUID", "com.gone.plug"}};
    BaseEditor editor;
    editor.marketplaceClient()->setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())));
    editor.setProfile(missing);
    QSignalSpy jumps(&editor, &BaseEditor::sigJumpToPluginDetails);
    QTest::mouseClick(find<QPushButton>(editor, "pushButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(jumps.size(), 1, 20000);
    QCOMPARE(jumps.at(0).at(0).toString(), QString("com.gone.plug"));
    QVERIFY(request.startsWith("GET /product/list?"));
    QVERIFY(request.contains("uuid=com.gone.plug"));
    QVERIFY(request.contains("lang=en_US"));
    QVERIFY(request.contains("&ver=" + QByteArray(kTaveloAppVersion)));

    // The service answers with its status 500 for a product that is gone: the user reads that
    // the plug-in was removed, not that the network failed.
    request.clear();
    status = "500 Internal Server Error";
    body = "{}";
    QString shown;
    answerNextDialog<ConfirmDialogImpl>([&shown](ConfirmDialogImpl* d) { shown = d->getContentLabel()->text(); });
    QTest::mouseClick(find<QPushButton>(editor, "pushButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
    QVERIFY2(shown.contains(QString("该插件已下架")), qPrintable(shown));
    QCOMPARE(jumps.size(), 1);

    // Without a plug-in uuid nothing is asked.
    request.clear();
    BaseEditor bare;
    bare.marketplaceClient()->setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())));
    QSharedPointer<ItemBeanProfile> own = m_fixture.place(QStringLiteral("nodot"));
    own->m_plugin = QJsonObject();
    bare.setProfile(own);
    bare.onJumpToPluginDetails();
    QVERIFY(bare.marketplaceClient()->findChildren<QNetworkReply*>().isEmpty());
}

void tst_BaseEditor::actionChangedMerges()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey, {{"A", 0}, {"B", 2}});
    BaseEditor editor;
    editor.setProfile(item);
    editor.actionChanged({});
    QCOMPARE(item->m_actionParam, (QJsonObject{{"A", 0}, {"B", 2}}));
    editor.actionChanged({{"A", 1}});
    QCOMPARE(item->m_actionParam, (QJsonObject{{"A", 1}, {"B", 2}}));
    QCOMPARE(m_fixture.stored(item).value("ActionParam").toObject(), (QJsonObject{{"A", 1}, {"B", 2}}));
    QCOMPARE(editor.GetActionParam(), item->m_actionParam);

    BaseEditor unbound;
    unbound.actionChanged({{"A", 5}});
    QVERIFY(unbound.GetActionParam().isEmpty());
    QVERIFY(unbound.GetViewParam().isEmpty());
}

void tst_BaseEditor::contentWidget()
{
    BaseEditor editor;
    QWidget* panel = editor.subEditorPanel();
    QCOMPARE(panel->objectName(), QString("sub_editor_panel"));
    QPointer<QWidget> first = new QWidget;
    editor.insertChild(first);
    QCOMPARE(first->parentWidget(), panel);
    QVERIFY(!first->isHidden());
    editor.insertChild(first);  // the same widget again: nothing happens
    QVERIFY(first);
    QCOMPARE(editor.childWidget(), first.data());

    QPointer<QWidget> second = new QWidget;
    editor.insertChild(second);
    QVERIFY(!first);
    QCOMPARE(editor.childWidget(), second.data());
    editor.insertChild(nullptr);
    QVERIFY(!second);
    QVERIFY(!editor.childWidget());

    QPointer<QWidget> third = new QWidget;
    editor.insertChild(third);
    editor.clearChildWidget();
    QVERIFY(!third);

    // The frame's own alignment answer leaves the title label as it is.
    QLabel* title = editor.titleLabel();
    const int before = title->minimumWidth();
    editor.show();
    QCOMPARE(title->minimumWidth(), before);
}

void tst_BaseEditor::fontEdits()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey, {}, EditorFixture::states(1));
    BaseEditor editor;
    editor.resize(600, 400);
    editor.show();
    editor.setProfile(item);
    QTest::mouseClick(find<QPushButton>(editor, "title_popup"), Qt::LeftButton);
    FontEditor* fonts = editor.fontEditor();
    QVERIFY(fonts);
    QVERIFY(fonts->isVisible());
    QCOMPARE(fonts->parentWidget(), &editor);
    QCOMPARE(fonts->form()->font_size->value(), item->getFont(0).value("Size").toInt());

    const int size = fonts->form()->font_size->value() == 10 ? 11 : 10;
    fonts->form()->font_size->setValue(size);
    QCOMPARE(item->getFont(0).value("Size").toInt(), size);
    QCOMPARE(m_deck->size(), 1);

    m_deck->clear();
    emit fonts->OnReset();
    QCOMPARE(item->getFont(0).value("Size").toInt(),
             ItemBeanProfileManager::instance()->getDefaultFont().value("Size").toInt());
    QCOMPARE(m_deck->size(), 1);

    // A second click reuses the pop-up.
    QTest::mouseClick(find<QPushButton>(editor, "title_popup"), Qt::LeftButton);
    QCOMPARE(editor.fontEditor(), fonts);

    // Calls from anything but the pop-up are ignored.
    m_deck->clear();
    editor.OnFontChanged();
    editor.OnResetFont();
    QCOMPARE(m_deck->size(), 0);
}

void tst_BaseEditor::fontWithoutActionSendsNothing()
{
    BaseEditor editor;
    editor.OnEditFont();
    FontEditor* fonts = editor.fontEditor();
    QVERIFY(fonts);
    QCOMPARE(fonts->form()->font_size->value(),
             ItemBeanProfileManager::instance()->getDefaultFont().value("Size").toInt());
    fonts->form()->font_size->setValue(fonts->form()->font_size->value() == 10 ? 11 : 10);
    emit fonts->OnReset();
    QCOMPARE(m_deck->size(), 0);
}

QTEST_MAIN(tst_BaseEditor)
#include "tst_baseeditor.moc"
