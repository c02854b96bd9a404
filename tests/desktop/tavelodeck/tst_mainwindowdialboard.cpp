// The board of the dial in the window the program builds: chosen in the device menu, the dial's
// page shows its board with the page's records, a click on a control selects it for its kind of
// action, and a drag from the catalogue closes the controls that cannot take the dragged action
// until it ends.
#include "actiontreewidget.h"
#include "baseeditor.h"
#include "dialboard.h"
#include "ownwindow.h"
#include "dwidget.h"
#include "elementmanager.h"
#include "mainwindowform.h"
#include "pluginlisttab.h"
#include "tavelodeck.h"

#include <QDir>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {
const QString kSn = QStringLiteral("dial-sn");
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
constexpr DeckControl kControls[] = {DECK_DIAL_TL,  DECK_DIAL_TM,  DECK_DIAL_TR,  DECK_DIAL_LS1,
                                     DECK_DIAL_LS2, DECK_DIAL_RS1, DECK_DIAL_RS2, DECK_DIAL_KNOB};

DWidget* elementOf(DeckControl control, DeckElement kind)
{
    return dynamic_cast<DWidget*>(ElementManager::getInstance()->getElements(control).value(kind));
}

DWidget* buttonOf(DeckControl control)
{
    return elementOf(control, ELEMENT_DIAL_BUTTON);
}
}  // namespace

class tst_MainWindowDialBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void theDialsPageShowsItsBoard();
    void clickOnAControlSelectsItsKind_data();
    void clickOnAControlSelectsItsKind();
    void aDragClosesTheControlsThatCannotTakeIt_data();
    void aDragClosesTheControlsThatCannotTakeIt();
    void aProfileChangeShowsTheLabelsAgain();

private:
    QTemporaryDir m_home;
    FakeCatalogue m_actionTree;
    OwnWindow m_own;
};

void tst_MainWindowDialBoard::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    m_actionTree.folders.insert(kHotkey, QString());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    addDeviceWithProfile(kSn, "Dial", "Default", 1);

    m_own.build(m_actionTree);
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
}

void tst_MainWindowDialBoard::init()
{
    m_own.window->editors().OnHideActionEditor();
    ElementManager::getInstance()->clearSelected();
    // The user picks the dial in the device menu.
    CustomWidgetAction* row = m_own.window->deviceList().deviceAction(kSn);
    QVERIFY(row);
    m_own.window->deviceList().activateDeviceAction(row);
    QTRY_VERIFY(ElementManager::getInstance()->getProfile(DECK_DIAL_KNOB));
    QVERIFY2(buttonOf(DECK_DIAL_KNOB), "the dial's board has no knob");
}

void tst_MainWindowDialBoard::cleanupTestCase()
{
    m_own.window.reset();
    // The board's controls leave the registry with the window.
    for (DeckControl control : kControls)
        QVERIFY(!buttonOf(control));
}

void tst_MainWindowDialBoard::theDialsPageShowsItsBoard()
{
    const MainWindowForm& form = m_own.window->form();
    QCOMPARE(form.frame_11->currentWidget()->objectName(), QStringLiteral("frame_13"));
    DialBoard* board = form.widget_4;
    QVERIFY(board);
    QCOMPARE(board->objectName(), QStringLiteral("widget_4"));
    QCOMPARE(board->parentWidget(), form.frame_11->currentWidget());
    QTRY_VERIFY(board->isVisible());
    QVERIFY(board->width() >= 544 && board->height() >= 396);
    // Centred in its page.
    const QRect page = form.frame_11->currentWidget()->rect();
    QVERIFY2(qAbs(board->geometry().center().x() - page.center().x()) <= 1,
             qPrintable(QStringLiteral("board %1 in page %2").arg(board->geometry().x()).arg(page.width())));

    // Every control of the dial shows the record of the page the window loaded.
    for (DeckControl control : kControls) {
        DWidget* button = buttonOf(control);
        QVERIFY2(button, qPrintable(QString::number(int(control))));
        QVERIFY(board->isAncestorOf(button));
        QVERIFY(button->isVisible());
        const QSharedPointer<ItemBeanProfile> shown = ElementManager::getInstance()->getProfile(control);
        QVERIFY2(shown, qPrintable(QString::number(int(control))));
        QCOMPARE(shown->m_deviceSn, kSn);
    }

    // The dial's body is drawn: the middle of the knob is not the page's background.
    const QImage grab = m_own.window->grab().toImage();
    QDir().mkpath(QStringLiteral("mainwindow"));
    grab.save(QStringLiteral("mainwindow/dial-board.png"));
    DWidget* knob = buttonOf(DECK_DIAL_KNOB);
    const QPoint middle = knob->mapTo(m_own.window.get(), knob->rect().center());
    const qreal ratio = grab.devicePixelRatio();
    const QColor at = grab.pixelColor(qRound(middle.x() * ratio), qRound(middle.y() * ratio));
    QVERIFY2(at != QColor(30, 31, 34), qPrintable(at.name()));
}

void tst_MainWindowDialBoard::clickOnAControlSelectsItsKind_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("kind");
    QTest::newRow("the knob") << int(DECK_DIAL_KNOB) << "Encoder";
    QTest::newRow("a top button") << int(DECK_DIAL_TL) << "Keypad";
    QTest::newRow("a side button") << int(DECK_DIAL_RS2) << "Keypad";
}

// A control without an action: the click selects it, and the editor area offers the catalogue's
// actions of its kind.
void tst_MainWindowDialBoard::clickOnAControlSelectsItsKind()
{
    QFETCH(int, control);
    QFETCH(QString, kind);
    ActionTreeWidget* catalogue = m_own.window->catalogue().actionTree();
    QVERIFY(catalogue);
    // From the other kind, so that the click is what changes it.
    QVERIFY(m_own.window->catalogue().pluginListTab());
    m_own.window->catalogue().pluginListTab()->selectType(kind == QLatin1String("Encoder") ? QStringLiteral("Keypad")
                                                                                       : QStringLiteral("Encoder"));
    QTRY_VERIFY(catalogue->controllerType() != kind);

    QTest::mouseClick(buttonOf(DeckControl(control)), Qt::LeftButton);
    QCOMPARE(int(ElementManager::getInstance()->selectedControl()), control);
    QVERIFY(ElementManager::getInstance()->getProfile(DeckControl(control))->m_selected);
    QTRY_COMPARE(catalogue->controllerType(), kind);
    QVERIFY(!m_own.window->editors().currentEditor());
}

void tst_MainWindowDialBoard::aDragClosesTheControlsThatCannotTakeIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("knobTakesIt");
    QTest::newRow("a knob's action") << "Encoder" << true;
    QTest::newRow("a key's action") << "Keypad" << false;
    QTest::newRow("the knob's kind in lower case is a key's") << "encoder" << false;
}

void tst_MainWindowDialBoard::aDragClosesTheControlsThatCannotTakeIt()
{
    QFETCH(QString, kind);
    QFETCH(bool, knobTakesIt);
    ActionTreeWidget* catalogue = m_own.window->catalogue().actionTree();
    QVERIFY(catalogue);

    emit catalogue->startDragType(kind, 0);
    for (DeckControl control : kControls) {
        const bool takesIt = (control == DECK_DIAL_KNOB) == knobTakesIt;
        QVERIFY2(buttonOf(control)->isEnabled() == takesIt, qPrintable(QString::number(int(control))));
        QCOMPARE(ElementManager::getInstance()->getProfile(control)->m_enabled, takesIt);
    }

    emit catalogue->startDragType(kind, 1);
    for (DeckControl control : kControls) {
        QVERIFY2(buttonOf(control)->isEnabled(), qPrintable(QString::number(int(control))));
        QVERIFY(ElementManager::getInstance()->getProfile(control)->m_enabled);
    }
}

// The pointer left the window, which hid the labels and dots; a change of profile shows them again.
void tst_MainWindowDialBoard::aProfileChangeShowsTheLabelsAgain()
{
    ElementManager* registry = ElementManager::getInstance();
    registry->hideIndicatorAndLabel();
    for (DeckControl control : kControls) {
        QVERIFY(!elementOf(control, ELEMENT_DIAL_LABEL)->isVisible());
        QVERIFY(buttonOf(control)->isVisible());
    }

    m_own.window->OnProfileChanged(QStringLiteral("Default"), kSn);
    for (DeckControl control : kControls) {
        QVERIFY2(elementOf(control, ELEMENT_DIAL_LABEL)->isVisible(), qPrintable(QString::number(int(control))));
    }
}

QTEST_MAIN(tst_MainWindowDialBoard)
#include "tst_mainwindowdialboard.moc"
