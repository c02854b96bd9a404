// The board of the dial in the window the program builds: chosen in the device menu, the dial's
// page shows its board with the page's records, a click on a control selects it for its kind of
// action, and a drag from the catalogue closes the controls that cannot take the dragged action
// until it ends.
#include "actiontreewidget.h"
#include "baseeditor.h"
#include "dialboard.h"
#include "diallabelstub.h"
#include "dinfohelper.h"
#include "ownwindow.h"
#include "dwidget.h"
#include "elementmanager.h"
#include "itembeanprofilemanager.h"
#include "mainwindowform.h"
#include "pluginlisttab.h"
#include "tavelodeck.h"
#include "ui_dialboard.h"

#include <createwidget.h>
#include <profilecreatedialog.h>
#include <profilemainwidget.h>
#include <typecontrol.h>

#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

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

DialLabelStub* labelOf(DeckControl control)
{
    return dynamic_cast<DialLabelStub*>(elementOf(control, ELEMENT_DIAL_LABEL));
}

// The page of the dial's current profile whose records the board shows.
QString currentPage()
{
    const QString profile = DeviceManager::instance().currentProfile(kSn);
    return ProfileManager::instance()->currentPageUuid(kSn, profile);
}

// What a control's key holds in the page's manifest on disk; empty when it holds no action.
QString storedAction(const QString& key)
{
    return storedAction(kSn, DeviceManager::instance().currentProfile(kSn), currentPage(), key);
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
    void theEditorsTrashClearsTheControl_data();
    void theEditorsTrashClearsTheControl();
    void aPageLoadEndsTheControlsEditing();
    void aTitleChangeShowsOnTheDial();
    void emptyLabelsShowTheirWholeText_data();
    void emptyLabelsShowTheirWholeText();
    void theCreationCardShowsTheDialAsItsPanelDoes();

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

    // No control's label stands over a control: the knob's stood over the middle top key.
    const auto inBoard = [board](QWidget* widget) { return QRect(widget->mapTo(board, QPoint(0, 0)), widget->size()); };
    for (DeckControl labelled : kControls) {
        DialLabelStub* label = labelOf(labelled);
        QVERIFY2(label && label->isVisible(), qPrintable(QString::number(int(labelled))));
        // Less the bar's outer pixels, the margin of its shadow, which may touch a control's edge.
        const QRect place = inBoard(label).adjusted(2, 2, -2, -2);
        for (DeckControl control : kControls) {
            const QRect covered = place.intersected(inBoard(buttonOf(control)));
            QVERIFY2(covered.isEmpty(), qPrintable(QStringLiteral("the label of %1 covers control %2 at %3,%4 %5x%6")
                                                       .arg(int(labelled)).arg(int(control)).arg(covered.x())
                                                       .arg(covered.y()).arg(covered.width()).arg(covered.height())));
        }
    }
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

void tst_MainWindowDialBoard::theEditorsTrashClearsTheControl_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("other");
    QTest::newRow("the knob") << int(DECK_DIAL_KNOB) << int(DECK_DIAL_TL);
    QTest::newRow("a top button") << int(DECK_DIAL_TL) << int(DECK_DIAL_KNOB);
    QTest::newRow("a side button") << int(DECK_DIAL_LS2) << int(DECK_DIAL_TL);
}

// The trash of a control's editor takes its action from the control, its label and the store on
// disk, and a change of profile and back finds it gone; the other controls keep theirs.
void tst_MainWindowDialBoard::theEditorsTrashClearsTheControl()
{
    QFETCH(int, control);
    QFETCH(int, other);
    ElementManager* registry = ElementManager::getInstance();
    const QString profile = DeviceManager::instance().currentProfile(kSn);
    QList<ProfileActionUpdate> updates;
    for (int c : {control, other}) {
        const QSharedPointer<ItemBeanProfile> item = registry->getProfile(DeckControl(c));
        QVERIFY(item);
        updates.append({item->getKey(), item->m_beanType,
                        actionRecord(kHotkey, QStringLiteral("hotkey-%1").arg(c))});
    }
    // The page's records are read again from the store, as the strip's fixture does.
    for (const ProfileActionUpdate& update : updates)
        ItemBeanProfileManager::instance()->remove(kSn, profile, currentPage(), update.key);
    ProfileManager::instance()->updateActions(kSn, profile, currentPage(), updates);
    m_own.window->LoadCurrentPage(kSn);
    const QSharedPointer<ItemBeanProfile> item = registry->getProfile(DeckControl(control));
    QVERIFY(item);
    QCOMPARE(item->m_actionUuid, kHotkey);
    const QString key = item->getKey();
    const QString otherKey = registry->getProfile(DeckControl(other))->getKey();
    QCOMPARE(storedAction(key), kHotkey);

    QTest::mouseClick(buttonOf(DeckControl(control)), Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), item);
    auto* trash = m_own.window->editors().currentEditor()->findChild<QToolButton*>(QStringLiteral("del_action"));
    QVERIFY(trash);
    trash->click();

    QVERIFY(!m_own.window->editors().currentEditor());
    QVERIFY(item->m_actionUuid.isEmpty());
    QCOMPARE(int(registry->selectedControl()), 0);
    QVERIFY(!item->m_selected);
    QCOMPARE(labelOf(DeckControl(control))->shownText().remove(QChar::LineSeparator),
             DInfoHelper::getDefaultLabel(DeckControl(control)));
    QCOMPARE(storedAction(key), QString());
    QCOMPARE(storedAction(otherKey), kHotkey);

    ProfileManager::instance()->createProfile(kSn, QStringLiteral("Other"), QPixmap(), QString());
    m_own.window->OnProfileChanged(QStringLiteral("Other"), kSn);
    m_own.window->OnProfileChanged(profile, kSn);
    QTRY_VERIFY(registry->getProfile(DeckControl(control)));
    QVERIFY(registry->getProfile(DeckControl(control))->m_actionUuid.isEmpty());
    QCOMPARE(registry->getProfile(DeckControl(other))->m_actionUuid, kHotkey);
    ProfileManager::instance()->removeProfiles(kSn, {QStringLiteral("Other")});

    // The next function starts from controls without actions.
    QVERIFY(ItemBeanProfileManager::instance()->clearAction(registry->getProfile(DeckControl(other))).success);
}

// A page loaded while a control's action is edited shows the controls as they are: none
// selected, no editor open, and a click on the control opens its editor again.
void tst_MainWindowDialBoard::aPageLoadEndsTheControlsEditing()
{
    ElementManager* registry = ElementManager::getInstance();
    const QString profile = DeviceManager::instance().currentProfile(kSn);
    const QString key = registry->getProfile(DECK_DIAL_TM)->getKey();
    const QString type = registry->getProfile(DECK_DIAL_TM)->m_beanType;
    ItemBeanProfileManager::instance()->remove(kSn, profile, currentPage(), key);
    ProfileManager::instance()->updateActions(kSn, profile, currentPage(),
                                              {{key, type, actionRecord(kHotkey, QStringLiteral("hotkey-edited"))}});
    m_own.window->LoadCurrentPage(kSn);
    const QSharedPointer<ItemBeanProfile> item = registry->getProfile(DECK_DIAL_TM);
    QVERIFY(item);
    QCOMPARE(item->m_actionUuid, kHotkey);
    // The next function starts from controls without actions.
    const auto clear = qScopeGuard([item] { ItemBeanProfileManager::instance()->clearAction(item); });

    QTest::mouseClick(buttonOf(DECK_DIAL_TM), Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), item);
    QCOMPARE(int(registry->selectedControl()), int(DECK_DIAL_TM));

    m_own.window->LoadCurrentPage(kSn);
    QTRY_VERIFY(!m_own.window->editors().currentEditor());
    QCOMPARE(int(registry->selectedControl()), 0);
    for (DeckControl control : kControls)
        QVERIFY2(!registry->getProfile(control)->m_selected, qPrintable(QString::number(int(control))));

    QTest::mouseClick(buttonOf(DECK_DIAL_TM), Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    QCOMPARE(m_own.window->editors().currentEditor()->getProfile(), registry->getProfile(DECK_DIAL_TM));
    QCOMPARE(int(registry->selectedControl()), int(DECK_DIAL_TM));
    QVERIFY(registry->getProfile(DECK_DIAL_TM)->m_selected);
}

// A title the editor gives a control shows on the control's label at once.
void tst_MainWindowDialBoard::aTitleChangeShowsOnTheDial()
{
    const QSharedPointer<ItemBeanProfile> item = ElementManager::getInstance()->getProfile(DECK_DIAL_TR);
    QVERIFY(item);
    DialLabelStub* label = labelOf(DECK_DIAL_TR);
    QVERIFY(label);
    QVERIFY(label->shownText() != QStringLiteral("Mail"));
    // The control has no action: the title is the page's alone, and goes again.
    const auto untitled = qScopeGuard([item] { item->setText(0, QString(), 0, true); });
    item->setText(0, QStringLiteral("Mail"), 0, true);
    QCOMPARE(label->shownText(), QStringLiteral("Mail"));
    item->setText(0, QString(), 0, true);
    QCOMPARE(label->shownText(), DInfoHelper::getDefaultLabel(DECK_DIAL_TR));
}

void tst_MainWindowDialBoard::emptyLabelsShowTheirWholeText_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en_US");
    QTest::newRow("German") << QStringLiteral("de_DE");
}

// The label of a control without an action asks for a plug-in in words the label holds whole.
void tst_MainWindowDialBoard::emptyLabelsShowTheirWholeText()
{
    QFETCH(QString, language);
    m_own.buildIn(language, m_actionTree);
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
    init();
    QTRY_VERIFY(m_own.window->form().widget_4->isVisible());

    const QString asked = DInfoHelper::getDefaultLabel(DECK_DIAL_TL);
    QCOMPARE(asked, language == QLatin1String("de_DE") ? QStringLiteral("Plugin hierher ziehen…")
                                                       : QStringLiteral("Drag a plugin here…"));
    const QString grabs = QStringLiteral(TAVELO_BUILD_DIR "/mainwindow");
    QDir().mkpath(grabs);
    m_own.window->form().widget_4->grab().save(grabs + QStringLiteral("/dial-labels-%1.png").arg(language));
    for (DeckControl control : kControls) {
        DialLabelStub* label = labelOf(control);
        QVERIFY2(label, qPrintable(QString::number(int(control))));
        QVERIFY(ElementManager::getInstance()->getProfile(control)->m_actionUuid.isEmpty());
        QCOMPARE(label->shownText(), asked);
        QVERIFY(label->textLabel()->toolTip().isEmpty());
        // Drawn in the label's own font, the words take no more room than the text label has.
        QLabel* text = label->textLabel();
        const QRect needed = text->fontMetrics().boundingRect(QRect(0, 0, text->width(), 0xffff),
                                                              Qt::TextWordWrap, text->text());
        QVERIFY2(needed.width() <= text->width() && needed.height() <= text->height(),
                 qPrintable(QStringLiteral("%1: %2x%3 in %4x%5")
                                .arg(int(control)).arg(needed.width()).arg(needed.height())
                                .arg(text->width()).arg(text->height())));
    }
}

// The dial's profile creation card shows the dial as its panel does, its body and its controls where
// the panel places them (it showed a knob on a stand): the card's picture against the panel's body
// as the window draws it, at rest.
void tst_MainWindowDialBoard::theCreationCardShowsTheDialAsItsPanelDoes()
{
    auto* strip = m_own.window->findChild<ProfileMainWidget*>();
    QVERIFY(strip);
    ProfileCreateDialog* dialog = strip->createDialog();
    // The standard preset chosen, as the user chooses it: the card shows the device.
    emit dialog->typePage()->selectType(1);
    const auto close = qScopeGuard([dialog] { dialog->hide(); });
    const QPixmap card = dialog->createPage()->createCompenent()->pictureLabel()->pixmap();
    QVERIFY(!card.isNull());
    QWidget* body = m_own.window->form().widget_4->form()->widget_3;
    QVERIFY(body->isVisible());
    const QImage shown = card.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage panel = body->grab().toImage().scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(qAbs(double(shown.width()) / shown.height() - double(body->width()) / body->height()) < 0.02);
    int drawn = 0;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            if (qAlpha(a) < 255)
                continue;
            ++drawn;
            const QRgb b = panel.pixel(x, y);
            differing += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 48;
        }
    }
    QVERIFY(drawn > shown.width() * shown.height() / 2);
    QVERIFY2(differing * 20 < drawn, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(drawn)));
}

QTEST_MAIN(tst_MainWindowDialBoard)
#include "tst_mainwindowdialboard.moc"
