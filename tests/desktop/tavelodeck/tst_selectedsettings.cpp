// A selected control's settings in view, in the window the program builds, on the X server's
// screen under a window manager (openbox) with a panel along its bottom edge where CTest gives one
// (TAVELO_SELECTEDSETTINGS_PANEL, its height): for each deck model, the dial and each accessory,
// the device picked in the device menu and then the window built again, as at the next start.
// The settings' heading and first field are whole inside the free area and the window, and under
// no other part of the window; no line is drawn across the device side. Every part of each board
// scrolls whole into view, and a multi action's catalogue stays within the window's edges. The grabs
// are kept in the build folder as selectedsettings-*.png.
#include "bundlehome.h"
#include "dispatchfakes.h"
#include "ownwindow.h"
#include "tavelodeck.h"

#include <accessorypanel.h>
#include <apptheme.h>
#include <baseeditor.h>
#include <deckboardport.h>
#include <devicecontrolitem.h>
#include <devicemanager.h>
#include <dwidget.h>
#include <elementmanager.h>
#include <itembeanbutton.h>
#include <kevrakeywidget.h>
#include <kevraringwidget.h>
#include <kevratalkwidget.h>
#include <pluginslotwidget.h>
#include <turnletwidget.h>
#include <windowdevicelist.h>
#include <mainwindowform.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

// After the Qt headers: Xlib's macros clash with Qt headers read after them.
#include "../../common/x11panel.h"
#include "../../common/drawnlines.h"

namespace {
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kProfile = QStringLiteral("Default");
// Each device's first key, which holds the action whose settings are shown.
const QString kFirstKey = QStringLiteral("0_0");

QString text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A window's inside on the screen, as the X server places it.
QRect clientOnScreen(Display* display, WId window)
{
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    ::Window child = 0;
    if (!XGetWindowAttributes(display, ::Window(window), &attributes)
        || !XTranslateCoordinates(display, ::Window(window), DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

// What a user types or chooses in: the settings' fields.
bool isField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QKeySequenceEdit*>(widget);
}
}  // namespace

class tst_SelectedSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void settingsInView_data();
    void settingsInView();
    void everyPartOfTheBoardScrollsIntoView_data();
    void everyPartOfTheBoardScrollsIntoView();
    void theMultiActionCatalogueStaysInTheWindow();

private:
    void startWindowManager();
    // Each deck model, the dial and each accessory, with the serial (or flash id) of a device of it.
    static void deviceRows();
    // The window built and shown as the program does, placed by the window manager.
    void showWindow();
    // The control that shows the device's first key, as the board or panel shows it.
    QWidget* firstControl(const QString& model) const;
    // Selects it as a user does and checks the settings and the device side on the screen.
    void selectAndLook(const QString& model, const QString& when);

    QTemporaryDir m_home;
    Display* m_display = nullptr;
    std::unique_ptr<QProcess> m_manager;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_SelectedSettings::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (tests/run-on-xvfb)");
    QVERIFY(m_home.isValid());
    const QString dataRoot = prepareBundleHome(m_home);
    QVERIFY(!dataRoot.isEmpty());
    // A returning user: the first-use tour over the window was seen before.
    QFile tourSeen(dataRoot + QStringLiteral("ui.txt"));
    QVERIFY(tourSeen.open(QIODevice::WriteOnly));
    tourSeen.close();
    // The built-in plug-ins as the bundle sync puts them into the data folder: the catalogue, which
    // names the actions.
    const QDir bundled(QStringLiteral(TAVELO_BUNDLE_PLUGINS_DIR));
    for (const QString& plugin : {QStringLiteral("com.tavelo.deck.system"), QStringLiteral("com.tavelo.deck.multiaction")})
        QVERIFY(copyFolder(bundled.filePath(plugin), dataRoot + QStringLiteral("System/Plugins/") + plugin));
    AppTheme::apply(*qApp);
    m_context = std::make_unique<AppContext>();
    m_context->setLanguageCode(QStringLiteral("en_US"));
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
    startWindowManager();
}

void tst_SelectedSettings::cleanupTestCase()
{
    m_window.reset();
    qApp->setProperty("AppContext", QVariant());
    // The window manager ends with its process object.
    m_manager.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_SelectedSettings::cleanup()
{
    // What the screen showed when a check failed, for a person to look at.
    if (QTest::currentTestFailed() && m_window) {
        QString file = QStringLiteral("selectedsettings-%1-failed.png").arg(QString::fromLatin1(QTest::currentDataTag()));
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
        m_window->screen()->grabWindow(0).save(QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(file));
    }
    m_window.reset();
}

void tst_SelectedSettings::startWindowManager()
{
    m_manager = std::make_unique<QProcess>();
    m_manager->setProcessChannelMode(QProcess::ForwardedChannels);
    m_manager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(m_manager->waitForStarted(), "openbox does not start (scripts/install-deps installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(x11panel::workArea(m_display).isValid(), 20000);
    const int panel = qEnvironmentVariableIntValue("TAVELO_SELECTEDSETTINGS_PANEL");
    if (panel <= 0)
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const QRect free(whole.topLeft(), QSize(whole.width(), whole.height() - panel));
    x11panel::showCountedBottomPanel(m_display, whole.size(), panel, [&] { return x11panel::workArea(m_display) == free; });
    QCOMPARE(x11panel::workArea(m_display), free);
    QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry(), free, 20000);
}

void tst_SelectedSettings::showWindow()
{
    m_window = std::make_unique<TaveloDeck>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Framed and kept inside the free area by the window itself.
    const QRect free = x11panel::workArea(m_display);
    QTRY_VERIFY2_WITH_TIMEOUT(free.contains(m_window->frameGeometry()),
                              qPrintable(QStringLiteral("the frame %1 in %2").arg(text(m_window->frameGeometry()), text(free))),
                              20000);
}

QWidget* tst_SelectedSettings::firstControl(const QString& model) const
{
    TaveloDeck* window = m_window.get();
    if (TaveloDeck::isDial(model))
        return dynamic_cast<DWidget*>(ElementManager::getInstance()->getElements(DECK_DIAL_TL).value(ELEMENT_DIAL_BUTTON));
    AccessoryPanel* panel = nullptr;
    if (TaveloDeck::isTurnlet(model))
        panel = window->findChild<TurnletWidget*>();
    else if (TaveloDeck::isKevraKey(model))
        panel = window->findChild<KevraKeyWidget*>();
    else if (TaveloDeck::isKevraTalk(model))
        panel = window->findChild<KevraTalkWidget*>();
    else if (TaveloDeck::isKevraRing(model))
        panel = window->findChild<KevraRingWidget*>();
    else if (auto* board = dynamic_cast<DeckBoardPort*>(window->dispatchPorts().board))
        return board->keys().value(kFirstKey);
    if (!panel)
        return nullptr;
    // The action tile's part that takes the mouse.
    for (PluginSlotWidget* slot : panel->findChildren<PluginSlotWidget*>()) {
        QWidget* target = slot->interactionTarget();
        const DeviceControlItem* item = target ? DeviceControlItem::fromWidget(target) : nullptr;
        if (item && item->getKeyPosString() == kFirstKey)
            return target;
    }
    return nullptr;
}

void tst_SelectedSettings::selectAndLook(const QString& model, const QString& when)
{
    TaveloDeck* window = m_window.get();
    const QString tag = QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(", ") + when;
    // The page is loaded after the device is shown.
    const auto holdsTheHotkey = [window] {
        const QSharedPointer<ItemBeanProfile> item = currentPageItem(window->currentDeviceSerial(), kFirstKey);
        return item && item->m_actionUuid == kHotkey;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(holdsTheHotkey(), qPrintable(tag), 10000);
    QWidget* control = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((control = firstControl(model)) && control->isVisible(), qPrintable(tag), 10000);
    window->activateWindow();
    QTest::mouseClick(control, Qt::LeftButton);

    BaseEditor* editor = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((editor = window->editors().currentEditor()) && editor->isVisible(), qPrintable(tag), 10000);
    // The heading names the action.
    QWidget* heading = editor->findChild<QWidget*>(QStringLiteral("title_bar"));
    auto* name = editor->findChild<QLabel*>(QStringLiteral("lab_action"));
    QVERIFY2(heading && name && heading->isAncestorOf(name), qPrintable(tag));
    QCOMPARE(name->text(), QStringLiteral("Hotkey"));
    // The first field from the top.
    const auto firstField = [editor] {
        QWidget* first = nullptr;
        for (QWidget* widget : editor->findChildren<QWidget*>())
            if (isField(widget) && widget->isVisibleTo(editor)
                && (!first || widget->mapTo(editor, QPoint()).y() < first->mapTo(editor, QPoint()).y()))
                first = widget;
        return first;
    };
    QTRY_VERIFY2(firstField(), qPrintable(tag));
    QWidget* field = firstField();

    // On the screen as the X server shows the window: whole in its free area and in the window,
    // and each of its corners and its middle the part's own, not another part's laid over it.
    const QRect free = x11panel::workArea(m_display);
    const QRect client = clientOnScreen(m_display, window->winId());
    const QRect visible = free.intersected(client);
    const auto onScreen = [&](const QWidget* widget) {
        return QRect(client.topLeft() + widget->mapTo(window, QPoint()), widget->size());
    };
    const auto uncovered = [window](QWidget* widget) {
        const QRect inside = widget->rect().adjusted(2, 2, -3, -3);
        for (const QPoint& point : {inside.center(), inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
            QWidget* shown = window->childAt(widget->mapTo(window, point));
            if (shown != widget && !widget->isAncestorOf(shown))
                return QStringLiteral("at %1,%2 %3 \"%4\" shows")
                    .arg(point.x())
                    .arg(point.y())
                    .arg(shown ? QString::fromLatin1(shown->metaObject()->className()) : QStringLiteral("nothing"),
                         shown ? shown->objectName() : QString());
        }
        return QString();
    };
    // Drawn on the screen: the action's name and the field's words (its placeholder) are lighter
    // than the settings' ground.
    const auto inked = [&](const QImage& shot, const QWidget* part, int lighter) {
        int count = 0;
        const QRect area = onScreen(part).intersected(shot.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(shot.pixel(x, y)) > lighter ? 1 : 0;
        return count;
    };
    const auto whole = [&](QWidget* part) { return visible.contains(onScreen(part)) && uncovered(part).isEmpty(); };
    // The editor lays the settings out in passes after they show, and the screen shows them once
    // they are painted.
    QImage shot;
    const bool shown = QTest::qWaitFor(
        [&] {
            if (!whole(heading) || !whole(field))
                return false;
            shot = window->screen()->grabWindow(0).toImage();
            return inked(shot, name, 150) >= 10 && inked(shot, field, 90) >= 10;
        },
        10000);
    if (shot.isNull())
        shot = window->screen()->grabWindow(0).toImage();
    QString file = QStringLiteral("selectedsettings-%1x%2-%3.png").arg(shot.width()).arg(shot.height()).arg(tag);
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
    shot.save(QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(file));

    // No line across the device side.
    const QRect deviceSide = onScreen(window->form().frame_6).intersected(visible);
    const QList<int> lines = blackRows(shot, deviceSide);
    QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1: a line across the device side %2 at y = %3")
                                             .arg(tag, text(deviceSide))
                                             .arg(lines.value(0))));
    for (QWidget* part : {heading, field})
        QVERIFY2(whole(part), qPrintable(QStringLiteral("%1: the settings' %2 at %3, the window's visible area %4; %5")
                                             .arg(tag, part == heading ? QStringLiteral("heading") : QStringLiteral("first field"),
                                                  text(onScreen(part)), text(visible), uncovered(part))));
    QVERIFY2(shown, qPrintable(QStringLiteral("%1: the screen shows %2 light pixels of the action's name at %3 and %4 of the field at %5")
                                   .arg(tag)
                                   .arg(inked(shot, name, 150))
                                   .arg(text(onScreen(name)))
                                   .arg(inked(shot, field, 90))
                                   .arg(text(onScreen(field)))));
}

void tst_SelectedSettings::settingsInView_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serial");  // a deck's serial, an accessory's flash id
    deviceRows();
}

void tst_SelectedSettings::deviceRows()
{
    QTest::newRow("Q310") << "Q310" << "01aaaqz31000000s1";
    QTest::newRow("Q310H") << "Q310H" << "01aaaqz32000000s2";
    QTest::newRow("Q310X") << "Q310X" << "01aaaqz33000000s3";
    QTest::newRow("Dial") << "Dial" << "F0000000000000000000000000000D14";
    QTest::newRow("Turnlet Q150N") << "Q150N" << "F0000000000000000000000000000150";
    QTest::newRow("Kevra Key NQ705") << "NQ705" << "F0000000000000000000000000000705";
    QTest::newRow("KevraTalk NQ704") << "NQ704" << "F0000000000000000000000000000704";
    QTest::newRow("KevraRing NQ703") << "NQ703" << "F0000000000000000000000000000703";
}

// A device known from an earlier run, its first key holding a hotkey: the window opens on
// another device, the user picks this one in the device menu and selects the key; then the window
// is built again on it, as the program's next start does, and the key is selected again.
void tst_SelectedSettings::settingsInView()
{
    QFETCH(QString, model);
    QFETCH(QString, serial);
    // A device of each run's own: the process keeps the page an earlier run's window read, which
    // a new start reads afresh, and the key would be clicked before the window has read it.
    static QHash<QString, int> runs;
    if (const int run = runs[serial]++)
        serial.replace(serial.size() - 5, 1, QString::number(run % 10));
    DeviceManager& devices = DeviceManager::instance();
    QVERIFY(devices.AddDeviceToProfile(serial, model));
    const QStringList pages = addDeviceWithProfile(serial, model, kProfile, 1);
    QVERIFY(!pages.isEmpty());
    storeAction(serial, kProfile, pages.first(), kFirstKey, actionRecord(kHotkey, QStringLiteral("hotkey-1")));
    devices.setCurrentDevice(WindowDeviceList::virtualDeviceSerial());

    showWindow();
    if (QTest::currentTestFailed())
        return;
    WindowDeviceList& list = m_window->deviceList();
    QVERIFY(list.deviceAction(serial));
    list.activateDeviceAction(list.deviceAction(serial));
    QTRY_COMPARE(m_window->currentDeviceSerial(), serial);
    selectAndLook(model, QStringLiteral("picked"));
    if (QTest::currentTestFailed())
        return;

    // The next start: the device the user picked is the current one.
    QCOMPARE(devices.currentDevice(), serial);
    m_window.reset();
    // A new start's registry of the dial's and the strip's controls holds no selection; this
    // process's holds the one made in the window before.
    ElementManager::getInstance()->clearSelected();
    showWindow();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_window->currentDeviceSerial(), serial);
    selectAndLook(model, QStringLiteral("after a restart"));
}

void tst_SelectedSettings::everyPartOfTheBoardScrollsIntoView_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("row");  // the serial of the settings' row, which this one's is made from
    deviceRows();
}

// Every part of the device's board or panel (each key, control, slot and its label) can be
// brought whole into view inside the window's visible area with the device side's scroll bars:
// the KevraRing's right slot ran past the device side's right edge, which did not scroll sideways.
void tst_SelectedSettings::everyPartOfTheBoardScrollsIntoView()
{
    QFETCH(QString, model);
    QFETCH(QString, row);
    // A device of this function's own, beside the one the settings' rows pick.
    QString serial = row;
    serial[2] = QLatin1Char('b');
    DeviceManager& devices = DeviceManager::instance();
    QVERIFY(devices.AddDeviceToProfile(serial, model));
    if (!ProfileManager::instance()->profileNamesList(serial).contains(kProfile))
        QVERIFY(!addDeviceWithProfile(serial, model, kProfile, 1).isEmpty());
    devices.setCurrentDevice(serial);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_window->currentDeviceSerial(), serial);
    QWidget* control = nullptr;
    QTRY_VERIFY((control = firstControl(model)) && control->isVisible());
    const MainWindowForm& form = m_window->form();
    QScrollArea* view = form.devicePagesScroll;
    QWidget* page = form.frame_11->currentWidget();
    QVERIFY(view && page && page->isVisible());
    const QRect free = x11panel::workArea(m_display);
    const QRect client = clientOnScreen(m_display, m_window->winId());
    const QRect visible = free.intersected(client);
    const QWidget* viewport = view->viewport();
    const QRect seen = QRect(client.topLeft() + viewport->mapTo(m_window.get(), QPoint()), viewport->size()).intersected(visible);

    // The parts: the page's visible widgets that hold no visible widget of their own.
    QList<QWidget*> parts;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(page) || widget->rect().isEmpty())
            continue;
        bool leaf = true;
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            leaf = leaf && !child->isVisibleTo(page);
        if (leaf)
            parts << widget;
    }
    QVERIFY(parts.size() > 3);
    QStringList unreachable;
    for (QWidget* part : std::as_const(parts)) {
        // Where the user scrolls to see it, with the scroll bars the device side shows.
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        view->ensureWidgetVisible(part, 0, 0);
        QCoreApplication::processEvents();
        const QRect onScreen(client.topLeft() + part->mapTo(m_window.get(), QPoint()), part->size());
        const bool hiddenBar = (view->horizontalScrollBar()->value() != 0 && !view->horizontalScrollBar()->isVisible())
            || (view->verticalScrollBar()->value() != 0 && !view->verticalScrollBar()->isVisible());
        if (hiddenBar)
            unreachable << QStringLiteral("%1 \"%2\", behind a scroll bar not shown")
                               .arg(QString::fromLatin1(part->metaObject()->className()), part->objectName());
        else if (!seen.contains(onScreen))
            unreachable << QStringLiteral("%1 \"%2\" at %3")
                               .arg(QString::fromLatin1(part->metaObject()->className()), part->objectName(), text(onScreen));
    }
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QImage shot = m_window->screen()->grabWindow(0).toImage();
    QString file = QStringLiteral("selectedsettings-%1x%2-%3-scrolled.png").arg(shot.width()).arg(shot.height()).arg(QString::fromLatin1(QTest::currentDataTag()));
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
    shot.save(QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(file));
    QVERIFY2(unreachable.isEmpty(), qPrintable(QStringLiteral("the device side shows %1; out of its reach: %2")
                                                   .arg(text(seen), unreachable.join(QStringLiteral(", ")))));
}

// A multi action opened on a deck's key: the catalogue of the steps it may take, its groups' frames
// and its scroll bar, stays between the window's visible edges, as the catalogue of single actions
// does, and so do the container's panel and the editor area under it.
void tst_SelectedSettings::theMultiActionCatalogueStaysInTheWindow()
{
    const QString serial = QStringLiteral("01aaaqz31000000m1");
    const QString multi = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");
    const QString key = QStringLiteral("1_0");
    DeviceManager& devices = DeviceManager::instance();
    QVERIFY(devices.AddDeviceToProfile(serial, QStringLiteral("Q310")));
    if (!ProfileManager::instance()->profileNamesList(serial).contains(kProfile))
        QVERIFY(!addDeviceWithProfile(serial, QStringLiteral("Q310"), kProfile, 1).isEmpty());
    const QString page = ProfileManager::instance()->currentPageUuid(serial, kProfile);
    storeAction(serial, kProfile, page, key, actionRecord(multi, QStringLiteral("multi-1")));
    devices.setCurrentDevice(serial);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(m_window->currentDeviceSerial(), serial);
    auto* board = dynamic_cast<DeckBoardPort*>(m_window->dispatchPorts().board);
    QVERIFY(board);
    QTRY_VERIFY(board->keys().value(key) && board->keys().value(key)->isVisible() && currentPageItem(serial, key)
                && currentPageItem(serial, key)->m_actionUuid == multi);
    m_window->activateWindow();
    // A double click opens the multi action's steps.
    QWidget* control = board->keys().value(key);
    QTest::mouseDClick(control, Qt::LeftButton);
    QWidget* steps = nullptr;
    QTRY_VERIFY((steps = m_window->findChild<QWidget*>(QStringLiteral("multi_list_view"))) && steps->isVisible());

    const QRect free = x11panel::workArea(m_display);
    const QRect client = clientOnScreen(m_display, m_window->winId());
    const QRect visible = free.intersected(client);
    // The whole window: the catalogue beside the container's panel, and the editor area under it.
    QWidget* side = m_window->centralWidget();
    QVERIFY(side && side->isVisible());
    const auto outside = [&] {
        QStringList out;
        for (QWidget* part : side->findChildren<QWidget*>()) {
            if (!part->isVisibleTo(m_window.get()) || part->rect().isEmpty())
                continue;
            // What the window shows of it: within its scroll area's viewport, if it is in one.
            QRect shown(part->mapTo(m_window.get(), QPoint()), part->size());
            for (QWidget* up = part->parentWidget(); up && up != m_window.get(); up = up->parentWidget())
                if (up->objectName() == QLatin1String("qt_scrollarea_viewport"))
                    shown &= QRect(up->mapTo(m_window.get(), QPoint()), up->size());
            if (shown.isEmpty())
                continue;
            const QRect onScreen = shown.translated(client.topLeft());
            if (onScreen.left() < visible.left() || onScreen.right() > visible.right())
                out << QStringLiteral("%1 \"%2\" at %3").arg(QString::fromLatin1(part->metaObject()->className()), part->objectName(), text(onScreen));
        }
        return out;
    };
    // The window lays the container's panel out once it shows: every layout asked for is done.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    const QImage shot = m_window->screen()->grabWindow(0).toImage();
    shot.save(QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(QStringLiteral("selectedsettings-%1x%2-multi-action.png").arg(shot.width()).arg(shot.height())));
    const QStringList out = outside();
    QVERIFY2(out.isEmpty(), qPrintable(QStringLiteral("the window shows %1; past it: %2").arg(text(visible), out.join(QStringLiteral(", ")))));
}

QTEST_MAIN(tst_SelectedSettings)
#include "tst_selectedsettings.moc"
