// The mouse wheel over the pages that scroll on a small screen, in the window the program builds:
// it scrolls the page, and a choice box, spin box or slider on it (the settings window's own ones
// too) takes the wheel only once the user has given it focus, so nothing stored changes by a wheel
// that only passed over it. On a page whose content fits, the control takes the wheel at once.
#include "deckboardport.h"
#include "itembeanbutton.h"
#include "itembeanprofilemanager.h"
#include "ownwindow.h"
#include "tavelodeck.h"
#include "windowdevicelist.h"

#include <baseeditor.h>
#include <profilewidget.h>
#include <profilewidgetpresetpanel.h>
#include <settingdialog.h>
#include <settingscheckbox.h>
#include <settingscontroller.h>
#include <settingsdropdown.h>
#include <settingspanelpages.h>
#include <settingsslider.h>
#include <settingstab.h>
#include <settingstextbutton.h>
#include <settingswindow.h>
#include <userwheel.h>
#include <valuewheelguard.h>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
const QString kSn = QStringLiteral("x-sn");
const QString kMedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
const QString kPlayKey = QStringLiteral("0_0");

// The value a choice box, spin box or slider holds, the settings window's own ones included.
QVariant valueOf(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        return slider->value();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    if (auto* dropdown = qobject_cast<SettingsDropdown*>(control))
        return dropdown->currentIndex();
    if (auto* slider = qobject_cast<SettingsSlider*>(control))
        return slider->value();
    return QVariant();
}

// The scroll areas whose pages hold `widget`, the nearest first.
QList<QAbstractScrollArea*> pagesOf(QWidget* widget)
{
    QList<QAbstractScrollArea*> areas;
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget()); area && area->viewport() == parent)
            areas.append(area);
    return areas;
}

// The nearest of them that scrolls at this size; null where none does.
QAbstractScrollArea* scrollingPageOf(QWidget* widget)
{
    for (QAbstractScrollArea* area : pagesOf(widget))
        if (area->verticalScrollBar()->maximum() > 0)
            return area;
    return nullptr;
}

// Scrolls the page so that `control` is all in view, as far up as that allows, and tells whether
// the page can still scroll down from there.
bool bringIntoView(QAbstractScrollArea* area, QWidget* control)
{
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->minimum());
    const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    if (place.bottom() >= area->viewport()->height())
        bar->setValue(place.bottom() - area->viewport()->height() + 1);
    const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return area->viewport()->rect().contains(shown) && bar->value() < bar->maximum();
}

// Counts the wheels a widget is handed.
class WheelCount : public QObject
{
public:
    explicit WheelCount(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Wheel;
        return false;
    }
};
}  // namespace

class tst_PageWheel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keySettingsKeepTheirHotkey();
    void otherPagesKeepTheirChoices_data();
    void otherPagesKeepTheirChoices();

private:
    QSharedPointer<ItemBeanProfile> playKey() const
    {
        return ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(kSn, kPlayKey);
    }
    QString storedHotkey() const
    {
        return storedRecord(kSn, QStringLiteral("Default"), m_pages[0], kPlayKey)
            .value(QStringLiteral("ActionParam"))
            .toObject()
            .value(QStringLiteral("Hotkey"))
            .toString();
    }

    QTemporaryDir m_home;
    FakeCatalogue m_actionTree;
    QStringList m_pages;
    OwnWindow m_own;
};

void tst_PageWheel::initTestCase()
{
    // The rule the application object puts on itself before any window.
    ValueWheelGuard::install(*qApp);
    // The panels the program's main() lends the settings, made the same way.
    SettingsPresetPage::setPanelFactory([](QWidget* parent) { return new ProfileWidgetPresetPanel(parent); });
    ProfileWidget::setControlFactories([](QWidget* parent) { return new SettingsTextButton(parent); },
                                       [](QWidget* parent) { return new SettingsCheckbox(parent); });
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    m_actionTree.folders.insert(kMedia, QString());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    m_pages = addDeviceWithProfile(kSn, "Q310X", "Default", 1);
    storeAction(kSn, "Default", m_pages[0], kPlayKey,
                actionRecord(kMedia, "media-1", QJsonObject{{QStringLiteral("Hotkey"), QStringLiteral("Play_Pause")}}));

    m_own.buildIn(QStringLiteral("en_US"), m_actionTree);
    m_own.link.running.insert(kSn);
    // The screen is a small laptop's, less a panel: the window takes the free area.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 560));
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
    WindowDeviceList& devices = m_own.window->deviceList();
    devices.activateDeviceAction(devices.deviceAction(kSn));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), kSn);
    QTRY_VERIFY(playKey());
    QCOMPARE(playKey()->m_actionUuid, kMedia);
    // The deck's brightness as its settings stored it last, so that the settings know it.
    DeviceManager::instance().setBrightness(60);
}

void tst_PageWheel::cleanupTestCase()
{
    m_own.window.reset();
}

// The Play key selected as a user selects it, its settings scroll at this size; the wheel over
// its Hotkey choice scrolls them and leaves the choice, on screen and on disk. Once the user has
// given the choice focus, the wheel turns it.
void tst_PageWheel::keySettingsKeepTheirHotkey()
{
    // The user works in the main window (after another one, it is made active again).
    m_own.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_own.window.get()));
    auto* board = dynamic_cast<DeckBoardPort*>(m_own.window->dispatchPorts().board);
    QVERIFY(board);
    QPointer<ItemBeanButton> key = board->keys().value(kPlayKey);
    QVERIFY(key);
    QTest::mouseClick(key, Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    BaseEditor* editor = m_own.window->editors().currentEditor();
    QCOMPARE(editor->getProfile(), playKey());
    auto* hotkey = editor->findChild<QComboBox*>(QStringLiteral("media"));
    QVERIFY(hotkey);
    QTRY_VERIFY(hotkey->isVisible());
    // Its own rows' page, inside the editor area, which scrolls at this size.
    QCOMPARE(pagesOf(hotkey).value(0) ? pagesOf(hotkey).value(0)->objectName() : QString(), QStringLiteral("scrollArea"));
    // The editor lays its rows out in passes: once their own page has taken their whole height,
    // the editor area around it scrolls.
    QAbstractScrollArea* settings = nullptr;
    QTRY_VERIFY2((settings = scrollingPageOf(hotkey)) && settings != pagesOf(hotkey).value(0),
                 "the key settings do not scroll at this size");
    QVERIFY(bringIntoView(settings, hotkey));
    QCOMPARE(hotkey->currentIndex(), 1);
    QCOMPARE(storedHotkey(), QStringLiteral("Play_Pause"));

    // Two notches over the choice, as the pointer rests there while the settings scroll.
    const int before = settings->verticalScrollBar()->value();
    userwheel::turn(hotkey, -2);
    QCOMPARE(storedHotkey(), QStringLiteral("Play_Pause"));
    QCOMPARE(playKey()->m_actionParam.value(QStringLiteral("Hotkey")).toString(), QStringLiteral("Play_Pause"));
    QCOMPARE(hotkey->currentIndex(), 1);
    QVERIFY(!hotkey->hasFocus());
    QVERIFY2(settings->verticalScrollBar()->value() > before, "the wheel did not scroll the key settings");

    // Given focus by the user (Tab here; a click gives it alike), the choice takes the wheel, and
    // the user's own choice is stored.
    bringIntoView(settings, hotkey);
    hotkey->setFocus(Qt::TabFocusReason);
    QVERIFY(hotkey->hasFocus());
    userwheel::turn(hotkey, -1);
    QCOMPARE(hotkey->currentIndex(), 2);
    QTRY_COMPARE(storedHotkey(), QStringLiteral("Next_Track"));
    userwheel::turn(hotkey, 1);
    QTRY_COMPARE(storedHotkey(), QStringLiteral("Play_Pause"));
}

void tst_PageWheel::otherPagesKeepTheirChoices_data()
{
    // The window, the tab it is opened on (preferences: the tab that holds the control), the
    // control, by name or by class, and whether its page scrolls at this size (the preferences'
    // tabs fit it; the settings window's pages do not).
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("preferences: language") << "preferences" << 0 << "comboBox_lang" << false;
    QTest::newRow("preferences: deck brightness") << "preferences" << 1 << "brightness" << false;
    QTest::newRow("preferences: key font size") << "preferences" << 4 << "font_size" << false;
    QTest::newRow("settings: deck brightness") << "settings" << int(SettingsTab::Device) << "SettingsSlider" << true;
    QTest::newRow("settings: deck choice") << "settings" << int(SettingsTab::Device) << "SettingsDropdown" << true;
}

// The same rule on the preferences' tabs and the settings window's pages, as the window opens
// them: on a page that scrolls, the wheel over the control goes to the page and the control
// takes it once clicked; on a page whose content fits, there is nothing to scroll and the
// control takes the wheel at once.
void tst_PageWheel::otherPagesKeepTheirChoices()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QString, control);
    QFETCH(bool, scrolls);
    QWidget* shown = nullptr;
    if (window == QLatin1String("preferences")) {
        m_own.window->preferences().show();
        shown = m_own.window->preferences().existingDialog();
    } else {
        m_own.window->settingsHost().open(tab);
        shown = m_own.window->settingsHost().existingWindow();
    }
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const auto close = qScopeGuard([shown] { shown->hide(); });
    if (auto* tabs = qobject_cast<SettingDialog*>(shown) ? shown->findChild<QTabWidget*>() : nullptr)
        tabs->setCurrentIndex(tab);  // as a user picks the tab
    QWidget* target = nullptr;
    QTRY_VERIFY2((target = [&]() -> QWidget* {
                     for (QWidget* candidate : shown->findChildren<QWidget*>())
                         if ((candidate->objectName() == control || candidate->inherits(qPrintable(control)))
                             && candidate->isVisible())
                             return candidate;
                     return nullptr;
                 }()),
                 qPrintable(control + " is not shown"));
    // A control the user cannot change tells nothing of the wheel. The deck's own settings can be
    // changed while it is connected, as the window tells the settings when it connects.
    if (SettingsController* controller = m_own.window->settingsHost().existingController())
        controller->onDeckInfo(kSn, QStringLiteral("1.0.0"), QStringLiteral("H1"), true, true);
    QTRY_VERIFY2(target->isEnabled(), qPrintable(control + " is disabled"));
    QAbstractScrollArea* page = pagesOf(target).value(0);
    QVERIFY(page);
    QAbstractScrollArea* scrolling = scrollingPageOf(target);
    QCOMPARE(scrolling != nullptr, scrolls);
    if (scrolling)
        QVERIFY(bringIntoView(scrolling, target));
    const QVariant before = valueOf(target);
    QVERIFY(before.isValid());
    const int scrolled = scrolling ? scrolling->verticalScrollBar()->value() : 0;
    auto* wheels = new WheelCount(page->viewport());
    const auto drop = qScopeGuard([wheels] { delete wheels; });
    // A choice the wheel made may ask about itself in a dialog (a new language asks to restart):
    // the dialog is turned down, and told of.
    QString asked;
    QTimer decline;
    connect(&decline, &QTimer::timeout, shown, [&asked, shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == shown)
            return;
        asked = QString::fromLatin1(modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    decline.start(50);
    const auto stopDeclining = qScopeGuard([&decline] { decline.stop(); });
    userwheel::turn(target, -1);
    QVERIFY(!target->hasFocus());
    if (!scrolling) {
        // Nothing to scroll: the control takes the notch (a language asks before it changes),
        // and one the other way where the first found it at its end.
        const auto took = [&] { return !asked.isEmpty() || valueOf(target) != before; };
        if (!took())
            userwheel::turn(target, 1);
        QVERIFY2(took(), "the control of a page that cannot scroll did not take the wheel");
        QVERIFY2(asked.isEmpty() || asked == QLatin1String("ConfirmDialogImpl"), qPrintable(asked));
        QVERIFY2(wheels->count == 0, "the wheel went on to a page that cannot scroll");
        return;
    }
    QVERIFY2(asked.isEmpty(), qPrintable(QStringLiteral("the wheel opened ") + asked));
    QCOMPARE(valueOf(target), before);
    QVERIFY2(wheels->count == 1, "the wheel did not reach the page");
    QVERIFY2(scrolling->verticalScrollBar()->value() > scrolled, "the wheel did not scroll the page");

    // Clicked as a user clicks it (a choice box opens its list, which Escape closes again), the
    // control has focus and takes the wheel, and its page stays where it is.
    QVERIFY(bringIntoView(scrolling, target));
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(target->width() / 2, target->height() / 2));
    if (QWidget* list = QApplication::activePopupWidget())
        QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The window system makes the window active again once its popup is gone (the offscreen
    // one leaves that to its programs).
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QTRY_VERIFY2(target->hasFocus(), "a click gave the control no focus");
    const QVariant clicked = valueOf(target);
    const int held = scrolling->verticalScrollBar()->value();
    wheels->count = 0;
    // A notch down, or up where the control stands at its end, and one back.
    int notch = -1;
    userwheel::turn(target, notch);
    if (valueOf(target) == clicked)
        userwheel::turn(target, notch = 1);
    QVERIFY2(valueOf(target) != clicked, "the clicked control did not take the wheel");
    QCOMPARE(wheels->count, 0);
    QCOMPARE(scrolling->verticalScrollBar()->value(), held);
    userwheel::turn(target, -notch);
    QCOMPARE(valueOf(target), clicked);
}

QTEST_MAIN(tst_PageWheel)
#include "tst_pagewheel.moc"
