#include "dailindicator.h"
#include "dialboard.h"
#include "dialdevice.h"
#include "diallabel.h"
#include "dialtesthelpers.h"
#include "main_dial_window.h"
#include "ui_dialboard.h"

#include <QBitmap>
#include <QTest>
#include <QWindow>

namespace {
const QString kPlugA = QStringLiteral("com.test.plug.a");

QPoint topLeftIn(QWidget* widget, QWidget* board)
{
    return widget->mapTo(board, QPoint(0, 0));
}

QRegion childrenUnion(QWidget* layer)
{
    QRegion region;
    for (QObject* o : layer->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            region += w->geometry();
    return region.intersected(layer->rect());
}

QString buttonImage(int control)
{
    const QString sheet = dialElement(control, ELEMENT_DIAL_BUTTON)->styleSheet();
    return sheet.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
}
}  // namespace

// The dial board: where its 24 elements sit, how its three layers stack and mask, where presses
// go, and the button pictures by state.
class tst_DialBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placesAndStacking_data();
    void placesAndStacking();
    void masksFollowChildren();
    void pressesReachTheRightWidget();
    void buttonPictures();
    void indicatorsAndLabelsFollowTheRegistry();
    void standAloneWindow();

private:
    QTemporaryDir m_config;
    DialActionTree m_tree;
    RecordingPluginHost m_host;
    DialRecorder m_recorder;
    std::unique_ptr<DialPage> m_page;
    std::unique_ptr<DialBoard> m_board;
};

void tst_DialBoard::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    m_tree.actions.insert(kPlugA, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    ItemBeanProfileManager::instance()->setPluginHost(&m_host);
    ElementManager::getInstance()->setSignalHandler(&m_recorder);
    ElementManager::getInstance()->setProfileUpdater(&m_recorder);
    m_page = std::make_unique<DialPage>();
}

void tst_DialBoard::init()
{
    m_board = std::make_unique<DialBoard>();
    m_page->open();
    for (int c = 101; c <= 108; ++c)
        m_page->place(c, kPlugA);
    m_page->load();
    m_recorder.log.clear();
}

void tst_DialBoard::cleanup()
{
    m_page->close();
    m_board.reset();
}

void tst_DialBoard::placesAndStacking_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QPoint>("dot");
    QTest::addColumn<QPoint>("label");
    QTest::addColumn<QSize>("buttonSize");
    QTest::newRow("top left") << 101 << QPoint(157, 68) << QPoint(187, 72) << QPoint(50, 20) << QSize(76, 69);
    QTest::newRow("top middle") << 102 << QPoint(234, 68) << QPoint(264, 72) << QPoint(198, 20) << QSize(72, 69);
    QTest::newRow("top right") << 103 << QPoint(307, 68) << QPoint(342, 72) << QPoint(346, 20) << QSize(76, 69);
    QTest::newRow("left upper") << 104 << QPoint(147, 141) << QPoint(142, 164) << QPoint(-4, 156) << QSize(12, 57);
    QTest::newRow("left lower") << 105 << QPoint(147, 203) << QPoint(142, 226) << QPoint(-4, 218) << QSize(12, 59);
    QTest::newRow("right upper") << 106 << QPoint(380, 141) << QPoint(386, 164) << QPoint(400, 156) << QSize(12, 57);
    QTest::newRow("right lower") << 107 << QPoint(380, 203) << QPoint(386, 226) << QPoint(400, 218) << QSize(12, 59);
    QTest::newRow("knob") << 108 << QPoint(200, 160) << QPoint(264, 294) << QPoint(194, 340) << QSize(140, 140);
}

void tst_DialBoard::placesAndStacking()
{
    QFETCH(int, control);
    QFETCH(QPoint, button);
    QFETCH(QPoint, dot);
    QFETCH(QPoint, label);
    QFETCH(QSize, buttonSize);
    QWidget* board = m_board.get();
    QCOMPARE(topLeftIn(dialElement(control, ELEMENT_DIAL_BUTTON), board), button);
    QCOMPARE(dialElement(control, ELEMENT_DIAL_BUTTON)->size(), buttonSize);
    QCOMPARE(topLeftIn(dialElement(control, ELEMENT_DIAL_INDICATOR), board), dot);
    QCOMPARE(dialElement(control, ELEMENT_DIAL_INDICATOR)->size(), QSize(12, 12));
    QCOMPARE(topLeftIn(dialElement(control, ELEMENT_DIAL_LABEL), board), label);
    QCOMPARE(dialElement(control, ELEMENT_DIAL_LABEL)->size(), QSize(152, 48));

    // Body at the bottom, labels above it, dots on top.
    const Ui_DialBoard* ui = m_board->form();
    QList<QWidget*> order;
    for (QObject* o : m_board->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            order << w;
    QCOMPARE(order, (QList<QWidget*>{ui->widget_3, ui->widget, ui->widget_2}));
}

void tst_DialBoard::masksFollowChildren()
{
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
    const Ui_DialBoard* ui = m_board->form();
    // The dots' layer takes only its dots; the body's containers cover the whole body.
    QVERIFY(ui->widget_2->mask().contains(QPoint(45 + 6, 6)));
    QVERIFY(!ui->widget_2->mask().contains(QPoint(100, 60)));
    QCOMPARE(ui->widget_3->mask(), QRegion(0, 0, 244, 268));
    for (QWidget* layer : QList<QWidget*>{ui->widget, ui->widget_2, ui->widget_3}) {
        QCOMPARE(layer->mask(), childrenUnion(layer));
        layer->resize(layer->size() + QSize(20, 10));
        QCOMPARE(layer->mask(), childrenUnion(layer));
    }
}

void tst_DialBoard::pressesReachTheRightWidget()
{
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
    QWindow* window = m_board->windowHandle();
    ElementManager* e = ElementManager::getInstance();
    auto press = [window](QPoint at) { QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at); };

    // A press on a control selects it and tells the window once.
    press(QPoint(157 + 38, 68 + 50));
    QTRY_COMPARE(int(e->selectedControl()), 101);
    QCOMPARE(m_recorder.log, (QStringList{"clicked 101 a"}));

    // Between the buttons on the body, and around the dial, the selection goes.
    press(QPoint(160, 300));
    QTRY_COMPARE(int(e->selectedControl()), 0);
    press(QPoint(270, 250));  // the knob
    QTRY_COMPARE(int(e->selectedControl()), 108);
    press(QPoint(20, 380));
    QTRY_COMPARE(int(e->selectedControl()), 0);

    // Between two labels the press reaches the button below the labels' layer.
    press(QPoint(307 + 40, 68 + 40));
    QTRY_COMPARE(int(e->selectedControl()), 103);

    // A hidden dot still masks its spot: the press goes to its layer and from there to the board,
    // not to the top-left button below it.
    press(QPoint(157 + 38, 68 + 50));
    QTRY_COMPARE(int(e->selectedControl()), 101);
    QVERIFY(!dialElement(101, ELEMENT_DIAL_INDICATOR)->isVisible());
    press(QPoint(187 + 6, 72 + 6));
    QTRY_COMPARE(int(e->selectedControl()), 0);
    QCOMPARE(m_recorder.log.filter("clicked 101").size(), 2);
}

void tst_DialBoard::buttonPictures()
{
    ElementManager* e = ElementManager::getInstance();
    for (int c = 101; c <= 108; ++c)
        QVERIFY2(!buttonImage(c).contains("selected"), qPrintable(buttonImage(c)));
    QCOMPARE(buttonImage(108), QStringLiteral(":/resource/dial_knob.png"));
    QVERIFY(!QImage(buttonImage(108)).isNull());

    e->setSelected(dialControl(106));
    QCOMPARE(buttonImage(106), QStringLiteral(":/resource/dial_right_side_button_top_selected.png"));
    QVERIFY(!QImage(buttonImage(106)).isNull());

    // A selected control that is disabled shows its normal picture.
    e->setDisableByActionType(QStringLiteral("Encoder"));
    QCOMPARE(buttonImage(106), QStringLiteral(":/resource/dial_right_side_top.png"));
    e->clearDisable();
    QCOMPARE(buttonImage(106), QStringLiteral(":/resource/dial_right_side_button_top_selected.png"));
}

void tst_DialBoard::indicatorsAndLabelsFollowTheRegistry()
{
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
    ElementManager* e = ElementManager::getInstance();
    auto shown = [](int c, DeckElement kind) { return dialElement(c, kind)->isVisible(); };

    // Selecting a control hides its dot; its selected look marks it instead.
    e->setSelected(dialControl(102));
    QVERIFY(!shown(102, ELEMENT_DIAL_INDICATOR));
    QVERIFY(shown(103, ELEMENT_DIAL_INDICATOR));
    e->clearSelected();
    QVERIFY(shown(102, ELEMENT_DIAL_INDICATOR));

    // Hiding leaves the bare dial; showing again skips the selected control's dot.
    e->setSelected(dialControl(104));
    e->hideIndicatorAndLabel();
    for (int c = 101; c <= 108; ++c) {
        QVERIFY(shown(c, ELEMENT_DIAL_BUTTON));
        QVERIFY(!shown(c, ELEMENT_DIAL_INDICATOR));
        QVERIFY(!shown(c, ELEMENT_DIAL_LABEL));
    }
    e->showIndicatorAndLabel();
    for (int c = 101; c <= 108; ++c) {
        QVERIFY(shown(c, ELEMENT_DIAL_LABEL));
        QCOMPARE(shown(c, ELEMENT_DIAL_INDICATOR), c != 104);
    }
}

void tst_DialBoard::standAloneWindow()
{
    // The window holds the same layers; its own elements take the registry's places while it
    // lives, and a press on its empty area clears the selection.
    m_board.reset();
    main_dial_window window;
    m_page->load();
    QCOMPARE(window.windowTitle(), QStringLiteral("MainWindow"));
    QCOMPARE(window.findChildren<DialDevice*>().size(), 1);
    QCOMPARE(window.findChildren<diallabel*>().size(), 1);
    QCOMPARE(window.findChildren<dailIndicator*>().size(), 1);
    QVERIFY(window.isAncestorOf(dialElement(108, ELEMENT_DIAL_BUTTON)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ElementManager::getInstance()->setSelected(dialControl(105));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 380));
    QTRY_COMPARE(int(ElementManager::getInstance()->selectedControl()), 0);
    m_board = std::make_unique<DialBoard>();
}

QTEST_MAIN(tst_DialBoard)
#include "tst_dialboard.moc"
