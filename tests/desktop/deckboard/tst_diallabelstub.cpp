#include "dialboard.h"
#include "diallabelstub.h"
#include "dialtesthelpers.h"
#include "dinfohelper.h"
#include "knobactionparam.h"
#include "refusalnotice.h"
#include "roundpixlabel.h"
#include "ui_diallabelwidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <tuple>

namespace {
const QString kPlugA = QStringLiteral("com.test.plug.a");
const QString kPlugB = QStringLiteral("com.test.plug.b");
const QString kKnobAction = QStringLiteral("com.test.plug.knob");
const QString kQ310Only = QStringLiteral("com.test.plug.q310");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kSystemHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");

DialLabelStub* label(int control)
{
    return qobject_cast<DialLabelStub*>(dialElement(control, ELEMENT_DIAL_LABEL));
}

QMimeData* moveData(const QString& instanceId, const QString& type)
{
    auto* mime = new QMimeData;
    mime->setData("action/move", instanceId.toUtf8());
    mime->setData("application/plugin_action_type", type.toUtf8());
    return mime;
}

QMimeData* catalogueData(const QString& action, const QString& type = "Keypad")
{
    auto* mime = new QMimeData;
    mime->setData("application/plugin_action", action.toUtf8());
    mime->setData("application/plugin_action_param", R"({"Speed":3})");
    mime->setData("application/plugin_view_param", R"([{"Text":"dropped"}])");
    mime->setData("application/plugin_action_name", "Dropped");
    mime->setData("application/plugin_action_group", "Group");
    mime->setData("application/plugin_action_linktitle", "1");
    mime->setData("application/plugin_action_type", type.toUtf8());
    return mime;
}

QMimeData* urlData(const QString& path)
{
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(path)});
    return mime;
}

// Drag events go straight to the widget's handlers, as the application's own drag would
// deliver them.
bool sendDragEnter(QWidget* w, QMimeData* mime)
{
    QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    static_cast<QObject*>(w)->event(&e);
    delete mime;
    return e.isAccepted();
}

bool sendDrop(QWidget* w, QMimeData* mime)
{
    QDropEvent e(QPointF(5, 5), Qt::MoveAction | Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    static_cast<QObject*>(w)->event(&e);
    delete mime;
    return e.isAccepted();
}

// Answers the next replace question with the button of the given role.
void answerNextQuestion(QMessageBox::ButtonRole role)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, role] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role)
                b->click();
        poll->deleteLater();
    });
    poll->start(10);
}

QString touch(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    return f.fileName();
}
}  // namespace

// The dial's control elements: presses, the label's menu and keyboard, which drags they take,
// what a drop places (checked in the page's manifest.json) and what the window hears, and moves.
class tst_DialLabelStub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void presses();
    void labelShowsTheAction();
    void contextMenu_data();
    void contextMenu();
    void keyboard();
    void dragEnter_data();
    void dragEnter();
    void catalogueDrops();
    void knobAndComboDefaults();
    void refusedCatalogueDrops();
    void fileDrops();
    void moves();

private:
    QSharedPointer<ItemBeanProfile> record(int control) const { return ElementManager::getInstance()->getProfile(dialControl(control)); }
    QStringList& log() { return m_recorder.log; }

    QTemporaryDir m_config;
    DialActionTree m_tree;
    RecordingPluginHost m_host;
    DialRecorder m_recorder;
    std::unique_ptr<DialPage> m_page;
    std::unique_ptr<DialBoard> m_board;
    ItemBeanProfileManager* m = nullptr;
};

void tst_DialLabelStub::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    for (const QString& a : {kPlugA, kPlugB, kKnobAction, kQ310Only, kSystemHotkey, ItemBeanActionIds::DialCombo,
                             ItemBeanActionIds::Folder, ItemBeanActionIds::Routine})
        m_tree.actions.insert(a, {});
    m_tree.actions[kPlugA].name = QStringLiteral("Plug A");
    m_tree.devices.insert(kQ310Only, {QStringLiteral("Q310")});
    FakeActionTree::Action open;
    open.name = QStringLiteral("Open");
    open.actionParam = QJsonObject{{"Path", ""}};
    m_tree.actions.insert(kOpen, open);
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
    ElementManager::getInstance()->setSignalHandler(&m_recorder);
    ElementManager::getInstance()->setProfileUpdater(&m_recorder);
    m_page = std::make_unique<DialPage>();
}

// Controls 101 and 108 hold actions, 102 to 106 are empty, 107 has no record at all.
void tst_DialLabelStub::init()
{
    m_board = std::make_unique<DialBoard>();
    m_page->open();
    m_page->place(101, kPlugA);
    for (int c = 102; c <= 106; ++c)
        m_page->place(c, QString());
    m_page->place(108, kKnobAction);
    m_page->load();
    m->setProfileClip(ItemBeanProfile());
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", false);
    log().clear();
}

void tst_DialLabelStub::cleanup()
{
    m_page->close();
    m_board.reset();
}

void tst_DialLabelStub::presses()
{
    ElementManager* e = ElementManager::getInstance();
    // A right press neither selects nor clicks, on any element.
    for (DeckElement kind : {ELEMENT_DIAL_BUTTON, ELEMENT_DIAL_INDICATOR, ELEMENT_DIAL_LABEL})
        QTest::mousePress(dialElement(101, kind), Qt::RightButton);
    QCOMPARE(int(e->selectedControl()), 0);
    QVERIFY(log().isEmpty());

    // The first press clicks and selects; a second press on the selected control only selects.
    QTest::mousePress(dialElement(101, ELEMENT_DIAL_INDICATOR), Qt::LeftButton);
    QCOMPARE(int(e->selectedControl()), 101);
    QTest::mousePress(dialElement(101, ELEMENT_DIAL_BUTTON), Qt::LeftButton);
    QCOMPARE(log(), (QStringList{"clicked 101 a"}));
    QVERIFY(record(101)->m_selected);

    QTest::mousePress(dialElement(108, ELEMENT_DIAL_BUTTON), Qt::LeftButton);
    QTest::mouseDClick(dialElement(108, ELEMENT_DIAL_BUTTON), Qt::LeftButton);
    QCOMPARE(log().last(), QStringLiteral("doubleClicked 108 knob"));
    QCOMPARE(int(e->selectedControl()), 108);
    QVERIFY(!record(101)->m_selected);
}

void tst_DialLabelStub::labelShowsTheAction()
{
    DialLabelStub* a = label(101);
    DialLabelStub* empty = label(102);
    QCOMPARE(a->form()->label->text(), QStringLiteral("Plug A"));
    QVERIFY(!a->isDefaultText());
    QVERIFY(a->form()->label->styleSheet().contains("#FFFFFF"));
    QVERIFY(empty->isDefaultText());
    QCOMPARE(empty->form()->label->text(), DInfoHelper::getDefaultLabel(dialControl(102)));
    QVERIFY(empty->form()->label->styleSheet().contains("#A6A6A6"));
    // Dial labels start shown, unlike the Q310X's.
    QVERIFY(!empty->isHidden());

    ElementManager::getInstance()->setSelected(dialControl(102));
    QVERIFY(empty->form()->label->styleSheet().contains("#00FFE6"));
    QVERIFY(empty->styleSheet().contains("dial_label_selected.svg"));
    // A built-in action's icon takes the selection colour while its control is selected.
    const RoundPixLabel* icon = a->form()->label_2;
    QCOMPARE(icon->maskColor().alpha(), 0);
    m_tree.actions[kPlugA].system = true;
    ElementManager::getInstance()->setSelected(dialControl(101));
    QCOMPARE(icon->maskColor(), QColor("#00FFE6"));
    ElementManager::getInstance()->clearSelected();
    QCOMPARE(icon->maskColor().alpha(), 0);
    m_tree.actions[kPlugA].system = false;
    ElementManager::getInstance()->setSelected(dialControl(101));
    QCOMPARE(icon->maskColor().alpha(), 0);

    // The title of the record wins over the catalogue's name.
    record(101)->m_title = QStringLiteral("Mine");
    ElementManager::getInstance()->postUpdate(dialControl(101));
    QCOMPARE(a->form()->label->text(), QStringLiteral("Mine"));
}

void tst_DialLabelStub::contextMenu_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("clip");      // "self" copies the control itself
    QTest::addColumn<QString>("clipType");
    QTest::addColumn<QString>("expected");  // "none" or the visible entries, "paste" when enabled

    QTest::newRow("empty control, empty clipboard") << 102 << "" << "" << "none";
    QTest::newRow("empty control takes a key action") << 102 << kPlugB << "Keypad" << "Paste paste";
    QTest::newRow("action, nothing copied") << 101 << "" << "" << "Copy Paste Delete";
    QTest::newRow("copied from this control") << 101 << "self" << "" << "Copy Paste Delete";
    QTest::newRow("key action onto the knob") << 108 << kPlugB << "Keypad" << "Copy Paste Delete";
    QTest::newRow("knob action onto the knob") << 108 << kKnobAction << "Encoder" << "Copy Paste Delete paste";
    QTest::newRow("knob action onto a button") << 101 << kKnobAction << "Encoder" << "Copy Paste Delete";
    QTest::newRow("action only the Q310 takes") << 102 << kQ310Only << "Keypad" << "Paste";
}

void tst_DialLabelStub::contextMenu()
{
    QFETCH(int, control);
    QFETCH(QString, clip);
    QFETCH(QString, clipType);
    QFETCH(QString, expected);
    DialLabelStub* l = label(control);
    if (clip == QLatin1String("self")) {
        m->setProfileClip(*record(control));
    } else if (!clip.isEmpty()) {
        ItemBeanProfile copied;
        copied.m_actionUuid = clip;
        copied.m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
        copied.m_beanType = clipType;
        m->setProfileClip(copied);
    }
    QStringList offered;
    if (l->prepareContextMenu()) {
        const Ui_DialLabelWidget* ui = l->form();
        for (const auto& [a, name] : QList<QPair<QAction*, QString>>{
                 {ui->act_copy_item, "Copy"}, {ui->act_paste_item, "Paste"}, {ui->act_del_item, "Delete"}})
            if (a->isVisible())
                offered << name;
        if (ui->act_paste_item->isEnabled())
            offered << "paste";
        // The menu holds exactly the form's three entries and a separator.
        QCOMPARE(l->menu()->actions().size(), 4);
    }
    QCOMPARE(offered.isEmpty() ? QStringLiteral("none") : offered.join(' '), expected);
}

void tst_DialLabelStub::keyboard()
{
    DialLabelStub* a = label(101);
    DialLabelStub* empty = label(102);
    // An empty control copies nothing.
    QTest::keyClick(empty, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(m->getProfileClip().m_actionUuid.isEmpty());

    QTest::keyClick(a, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m->getProfileClip().m_actionUuid, kPlugA);
    QTest::keyClick(empty, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_page->storedAction(record(102)), kPlugA);
    QCOMPARE(log(), (QStringList{"pasted 102 a"}));

    // Control+V asks what the menu's Paste asks: an action the dial does not support is refused
    // and told, as is a knob's action the store refuses on a button; nothing is stored.
    log().clear();
    for (const auto& [copied, type, logged] : QList<std::tuple<QString, QString, QString>>{
             {kQ310Only, "Keypad", "the device does not support the action$"},
             {kKnobAction, "Encoder", "the action was not stored: incompatible controller type$"}}) {
        ItemBeanProfile clip;
        clip.m_actionUuid = copied;
        clip.m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
        clip.m_beanType = type;
        m->setProfileClip(clip);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Drop refused on control 103 : " + logged));
        QTest::keyClick(label(103), Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(label(103)->window()->findChild<QWidget*>(QLatin1String(RefusalNotice::kObjectName)), qPrintable(copied));
        delete label(103)->window()->findChild<QWidget*>(QLatin1String(RefusalNotice::kObjectName));
        QVERIFY(m_page->storedAction(record(103)).isEmpty());
    }
    QVERIFY(log().isEmpty());

    // Delete with a modifier held does nothing; plain Delete clears the control.
    QTest::keyClick(a, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(m_page->storedAction(record(101)), kPlugA);
    log().clear();
    QTest::keyClick(a, Qt::Key_Delete);
    QVERIFY(m_page->storedAction(record(101)).isEmpty());
    QCOMPARE(log(), (QStringList{"delete 101 a", "pageUpdate 101 "}));
    QCOMPARE(a->form()->label->text(), DInfoHelper::getDefaultLabel(dialControl(101)));
}

void tst_DialLabelStub::dragEnter_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");
    // Highlighted as a target: a drag refused for what it carries (a knob's action on a button, an
    // action the dial does not support, a file on the knob) is let in only so that its drop can
    // say why.
    QTest::addColumn<bool>("target");
    QTest::newRow("moving the control onto itself") << 101 << "move" << "self" << false << false;
    QTest::newRow("moving another key action") << 102 << "move" << "Keypad" << true << true;
    QTest::newRow("moving a knob action onto a button") << 102 << "move" << "Encoder" << true << false;
    QTest::newRow("moving a knob action onto the knob") << 108 << "move" << "Encoder" << true << true;
    QTest::newRow("key action from the catalogue") << 102 << "catalogue" << kPlugB << true << true;
    QTest::newRow("action only the Q310 takes") << 102 << "catalogue" << kQ310Only << true << false;
    QTest::newRow("knob action onto a button") << 102 << "catalogue" << kKnobAction << true << false;
    QTest::newRow("shortcut in capitals") << 102 << "file" << "Site.URL" << true << true;
    QTest::newRow("shortcut onto the knob") << 108 << "file" << "Site.URL" << true << false;
    QTest::newRow("plain document") << 102 << "file" << "notes.txt" << false << false;
}

void tst_DialLabelStub::dragEnter()
{
    QFETCH(int, control);
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    QFETCH(bool, target);
    QTemporaryDir files;
    ElementManager* e = ElementManager::getInstance();
    // The button and the label answer alike: both ask about the dial.
    for (DeckElement element : {ELEMENT_DIAL_BUTTON, ELEMENT_DIAL_LABEL}) {
        QMimeData* mime = nullptr;
        if (kind == "move") {
            mime = value == "self" ? moveData(record(control)->m_actionId, "Keypad")
                                   : moveData(ItemBeanCommonUtils::createUuidWithoutBraces(), value);
        } else if (kind == "catalogue") {
            mime = catalogueData(value, value == kKnobAction ? "Encoder" : "Keypad");
        } else {
            mime = urlData(touch(files, value));
        }
        QCOMPARE(sendDragEnter(dialElement(control, element), mime), accepted);
        // An accepted drag highlights its control until it leaves.
        QCOMPARE(int(e->dragEnterControl()), target ? control : 0);
        QCOMPARE(record(control)->m_selected, target);
        QDragLeaveEvent leave;
        static_cast<QObject*>(dialElement(control, element))->event(&leave);
        QCOMPARE(int(e->dragEnterControl()), 0);
        QVERIFY(!record(control)->m_selected);
    }
}

void tst_DialLabelStub::catalogueDrops()
{
    ElementManager* e = ElementManager::getInstance();
    // A drop on the button is the label's work, even while the label is hidden.
    QVERIFY(sendDragEnter(dialElement(102, ELEMENT_DIAL_BUTTON), catalogueData(kPlugB)));
    e->hideIndicatorAndLabel();
    QVERIFY(label(102)->isHidden());
    QVERIFY(sendDrop(dialElement(102, ELEMENT_DIAL_BUTTON), catalogueData(kPlugB)));
    const QJsonObject placed = m_page->stored(record(102));
    QCOMPARE(placed.value("Action").toString(), kPlugB);
    QCOMPARE(placed.value("Name").toString(), QStringLiteral("Dropped"));
    QCOMPARE(placed.value("ActionParam").toObject().value("Speed").toInt(), 3);
    QCOMPARE(log(), (QStringList{"dropAction 102 b", "pageUpdate 102 b", "clicked 102 b"}));
    // The drop target becomes the one selected control.
    QCOMPARE(int(e->selectedControl()), 102);
    QCOMPARE(int(e->dragEnterControl()), 0);
    QCOMPARE(label(102)->form()->label->text(), QStringLiteral("Dropped"));

    // A new container action opens at once.
    log().clear();
    QVERIFY(sendDragEnter(label(103), catalogueData(ItemBeanActionIds::Routine)));
    QVERIFY(sendDrop(label(103), catalogueData(ItemBeanActionIds::Routine)));
    QCOMPARE(m_page->storedAction(record(103)), ItemBeanActionIds::Routine);
    QCOMPARE(log().mid(log().size() - 2), (QStringList{"clicked 103 routine", "doubleClicked 103 routine"}));

    // Replacing asks first; "no" keeps the action and leaves no highlight.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("msgbox_show_again", true);
    m_board->show();
    QVERIFY(sendDragEnter(label(101), catalogueData(kPlugB)));
    answerNextQuestion(QMessageBox::NoRole);
    QVERIFY(!sendDrop(label(101), catalogueData(kPlugB)));
    QCOMPARE(m_page->storedAction(record(101)), kPlugA);
    QVERIFY(!record(101)->m_selected);
    QCOMPARE(int(e->selectedControl()), 103);
    answerNextQuestion(QMessageBox::YesRole);
    QVERIFY(sendDrop(label(101), catalogueData(kPlugB)));
    QCOMPARE(m_page->storedAction(record(101)), kPlugB);
}

void tst_DialLabelStub::knobAndComboDefaults()
{
    QVERIFY(sendDrop(label(108), catalogueData(kSystemHotkey, "Encoder")));
    QCOMPARE(m_page->stored(record(108)).value("ActionParam").toObject(), KnobActionParam2::defaultHotkeyParam().toJson());
    QVERIFY(sendDrop(label(104), catalogueData(ItemBeanActionIds::DialCombo)));
    QCOMPARE(m_page->stored(record(104)).value("ActionParam").toObject(), KnobActionParam2::defaultComboParam().toJson());
    // A hotkey on a button keeps what was dragged.
    QVERIFY(sendDrop(label(105), catalogueData(kSystemHotkey)));
    QCOMPARE(m_page->stored(record(105)).value("ActionParam").toObject(), (QJsonObject{{"Speed", 3}}));
}

void tst_DialLabelStub::refusedCatalogueDrops()
{
    // A folder control keeps its folder.
    auto folder = record(106);
    QVERIFY(m->replaceAction(folder, {ItemBeanActionIds::Folder, {}, {}, {}, QStringLiteral("Keypad"), true, {}}).success);
    log().clear();
    QVERIFY(!sendDrop(label(106), catalogueData(kPlugB)));
    QCOMPARE(m_page->storedAction(folder), ItemBeanActionIds::Folder);

    // A control without a record places nothing, so the drop is refused and nobody hears of it.
    QVERIFY(!sendDrop(label(107), catalogueData(kPlugB)));
    QVERIFY(!sendDrop(dialElement(107, ELEMENT_DIAL_BUTTON), catalogueData(kPlugB)));
    QVERIFY(log().isEmpty());
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), 0);

    // Without MIME data of a known kind nothing happens.
    auto* text = new QMimeData;
    text->setText("hello");
    QVERIFY(!sendDrop(label(102), text));
    QVERIFY(log().isEmpty());
}

void tst_DialLabelStub::fileDrops()
{
    QTemporaryDir files;
    const QString notes = touch(files, "notes.txt");
    const QString shortcut = touch(files, "Site.URL");

    QVERIFY(!sendDrop(label(102), urlData(notes)));
    QVERIFY(m_page->storedAction(record(102)).isEmpty());
    QVERIFY(log().isEmpty());

    QVERIFY(sendDragEnter(dialElement(102, ELEMENT_DIAL_INDICATOR), urlData(shortcut)));
    QVERIFY(sendDrop(dialElement(102, ELEMENT_DIAL_INDICATOR), urlData(shortcut)));
    const QJsonObject placed = m_page->stored(record(102));
    QCOMPARE(placed.value("Action").toString(), kOpen);
    QCOMPARE(placed.value("ActionParam").toObject().value("Path").toString(), shortcut);
    QCOMPARE(log(), (QStringList{"pageUpdate 102 open", "clicked 102 open"}));
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), 102);

    // A file onto a control without a record is refused.
    QVERIFY(!sendDrop(label(107), urlData(shortcut)));
}

void tst_DialLabelStub::moves()
{
    ElementManager* e = ElementManager::getInstance();
    const QString moved = record(101)->m_actionId;
    // The target only takes the drop; nothing is swapped until the source's drag ends.
    QVERIFY(!sendDrop(label(101), moveData(moved, "Keypad")));
    QVERIFY(sendDrop(dialElement(102, ELEMENT_DIAL_BUTTON), moveData(moved, "Keypad")));
    QVERIFY(m_page->storedAction(record(102)).isEmpty());
    QVERIFY(!sendDrop(label(107), moveData(moved, "Keypad")));

    // The source swaps with an enabled dial element of another control.
    log().clear();
    label(101)->finishMoveDrag(dialElement(102, ELEMENT_DIAL_INDICATOR));
    QCOMPARE(m_page->storedAction(record(102)), kPlugA);
    QVERIFY(m_page->storedAction(record(101)).isEmpty());
    QCOMPARE(log(), (QStringList{"swap source 101 ", "swap target 102 a", "clicked 102 a"}));

    // A disabled target refuses the drop, and the source does not swap with it either.
    e->setDisableByActionType(QStringLiteral("Encoder"));
    QVERIFY(!sendDrop(label(103), moveData(record(102)->m_actionId, "Keypad")));
    log().clear();
    label(102)->finishMoveDrag(dialElement(103, ELEMENT_DIAL_BUTTON));
    QVERIFY(log().isEmpty());
    QCOMPARE(m_page->storedAction(record(102)), kPlugA);
    e->clearDisable();

    // Nothing but a dial element is a target.
    QWidget stranger;
    label(102)->finishMoveDrag(&stranger);
    label(102)->finishMoveDrag(nullptr);
    QVERIFY(log().isEmpty());
}

QTEST_MAIN(tst_DialLabelStub)
#include "tst_diallabelstub.moc"
