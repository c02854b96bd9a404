// Where the windows the main window opens stand on an X server: a dialog that blocks the program
// is kept above the window it was opened from (its transient-for property, which the window
// manager reads), the marketplace opens whole within the screen, and under a window manager
// (openbox) the window and its dialogs fit the screen's free area with their texts whole, also
// when a panel comes while they are shown. The main window is the one the program builds and
// starts; the screen is the test server's, 1920x1080 (CTest runs the functions on small screens
// too, the dialogs there in each of the program's languages).
#include "bundlehome.h"
#include "firstgenerationstore.h"
#include "knowndeck.h"
#include "recordinghttpserver.h"
#include "dialogtoast.h"
#include "tavelodeck.h"
#include "startupmigration.h"

#include <accountdialog.h>
#include <applicationwidget.h>
#include <appcontext.h>
#include <apptheme.h>
#include <bledevicemanager.h>
#include <bluetoothnodevicefounddlg.h>
#include <createwidget.h>
#include <customtreeview.h>
#include <deviceconnectingdlg.h>
#include <devicecontroller.h>
#include <devicelistdialog.h>
#include <devicemanager.h>
#include <devicenetworkguidedlg.h>
#include <deviceofflinedlg.h>
#include <devicesettingspage.h>
#include <firmwareupdatedialog.h>
#include <iconlibrarywindow.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <placedata.h>
#include <placewidget.h>
#include <productinformationwidget.h>
#include <profilecreatedialog.h>
#include <profilemainwidget.h>
#include <screenfit.h>
#include <screensaverdlg.h>
#include <settingdialog.h>
#include <settingsscreensaverdialog.h>
#include <settingswindow.h>
#include <tikora.h>
#include <tikoradevicemanager.h>
#include <timedprogressdialog.h>
#include <typecontrol.h>
#include <updatedlg.h>
#include <wifichecker.h>
#include <wificonfigdlg.h>
#include <wifiscanner.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QPluginLoader>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// What the Wi-Fi checker reads, named before Xlib's macro "Status" takes the word.
using WifiStatus = WifiChecker::Status;

// After the Qt headers: Xlib's macros clash with Qt headers read after them.
#include "../../common/x11panel.h"

// The least size a layout gives a widget, as Qt's layouts reckon it.
QSize qSmartMinSize(const QWidget* widget);

namespace {

// A property of an X window as the X server holds it, in xprop's words.
QString xProperty(WId window, const char* name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QLatin1String(name)});
    return xprop.waitForFinished(10000) ? QString::fromLocal8Bit(xprop.readAllStandardOutput()) : QString();
}

// The window an X window is transient for (0 when none).
quint64 transientFor(WId window)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(xProperty(window, "WM_TRANSIENT_FOR"));
    return match.hasMatch() ? match.captured(1).toULongLong(nullptr, 16) : 0;
}

// The button of an entry of the device menu.
QPushButton* entryButton(QWidgetAction* entry)
{
    return entry && entry->defaultWidget() ? entry->defaultWidget()->findChild<QPushButton*>() : nullptr;
}

// Whether a window is the one of that name.
std::function<bool(QWidget*)> named(const char* name)
{
    return [name](QWidget* top) { return top->objectName() == QLatin1String(name); };
}

void saveGrab(QWidget* window, const QString& name)
{
    QScreen* screen = window->screen();
    screen->grabWindow(0).save(QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("tst_windowplacement-%1.png").arg(name)));
}

// Laid out and painted as a turn of the event loop does, before checks and a grab.
void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::sendPostedEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            top->repaint();
}

QString text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Whether the widget lies inside a scroll area of the window: there it may be scrolled out of view.
bool scrolls(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* at = widget->parentWidget(); at && at != window; at = at->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(at->parentWidget());
        if (area && area->viewport() == at)
            return true;
    }
    return false;
}

// The labels and buttons of a window whose text is not whole: cut by the window's edge (outside a
// scroll area) or given less room than the text takes.
QStringList clippedTexts(QWidget* window)
{
    QStringList out;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isWindow() || !child->isVisibleTo(window))
            continue;
        QString words;
        QSize needs;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            words = label->text();
            if (words.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(words))
                continue;
            // The ink of one line (a face's large digits fill a box of their own height), the
            // lines' box for several.
            const QFontMetrics metrics = label->fontMetrics();
            const QSize drawn = words.contains(QLatin1Char('\n'))
                ? metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, words).size()
                : QSize(metrics.horizontalAdvance(words), metrics.tightBoundingRect(words).height());
            // A label that wraps takes the height its width asks for, frame and margins included.
            needs = label->wordWrap()
                ? QSize(0, label->heightForWidth(label->width()) - (label->height() - label->contentsRect().height()))
                : drawn;
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            words = button->text();
            if (words.isEmpty())
                continue;
            needs = QSize(button->fontMetrics().horizontalAdvance(words), button->fontMetrics().height());
        } else {
            continue;
        }
        const QRect at(child->mapTo(window, child->contentsRect().topLeft()), child->contentsRect().size());
        if (!scrolls(child, window) && !window->rect().contains(at))
            out << QStringLiteral("\"%1\" at %2 runs out of %3").arg(words, text(at), text(window->rect()));
        else if (child->contentsRect().width() < needs.width() || child->contentsRect().height() < needs.height())
            out << QStringLiteral("\"%1\" has %2x%3 of %4x%5")
                       .arg(words)
                       .arg(child->contentsRect().width())
                       .arg(child->contentsRect().height())
                       .arg(needs.width())
                       .arg(needs.height());
    }
    // A layout given less room than its parts take lays them over each other: the part below is
    // cut by the one above.
    QList<QWidget*> parents = window->findChildren<QWidget*>();
    parents << window;
    for (QWidget* parent : std::as_const(parents)) {
        if (!parent->isVisibleTo(window))
            continue;
        const auto* splitter = qobject_cast<const QSplitter*>(parent);
        QLayout* layout = parent->layout();
        if (!splitter && (!layout || qobject_cast<QStackedLayout*>(layout)))
            continue;
        QList<QWidget*> parts;
        for (QWidget* part : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!part->isWindow() && !qobject_cast<QSplitterHandle*>(part) && part->isVisibleTo(window)
                && !part->geometry().isEmpty()
                && (splitter ? splitter->indexOf(part) >= 0 : layout->indexOf(part) >= 0))
                parts << part;
        for (QWidget* part : std::as_const(parts)) {
            // The least a layout gives a part: its minimum where it has one, else its hint's. A
            // part that scrolls gives way by scrolling.
            const QSize least = qSmartMinSize(part);
            if (!qobject_cast<QAbstractScrollArea*>(part) && (part->width() < least.width() || part->height() < least.height()))
                out << QStringLiteral("%1 has %2x%3 of at least %4x%5")
                           .arg(part->objectName().isEmpty() ? QString::fromLatin1(part->metaObject()->className())
                                                             : part->objectName())
                           .arg(part->width())
                           .arg(part->height())
                           .arg(least.width())
                           .arg(least.height());
        }
        for (int i = 0; i < parts.size(); ++i)
            for (int j = i + 1; j < parts.size(); ++j)
                if (parts[i]->geometry().intersects(parts[j]->geometry()))
                    out << QStringLiteral("%1 at %2 lies over %3 at %4")
                               .arg(parts[i]->objectName(), text(parts[i]->geometry()), parts[j]->objectName(),
                                    text(parts[j]->geometry()));
    }
    return out;
}

// Whether a page's item (`rect` in its own coordinates) can be seen: inside the page, or inside
// the content of a part that scrolls (a Flickable) that can itself be seen.
bool reachable(QQuickItem* item, const QRectF& rect, QQuickItem* page)
{
    const auto within = [](const QRectF& outer, const QRectF& inner) { return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner); };
    for (QQuickItem* at = item->parentItem(); at && at != page; at = at->parentItem()) {
        if (!at->inherits("QQuickFlickable"))
            continue;
        auto* content = qvariant_cast<QQuickItem*>(at->property("contentItem"));
        const qreal width = at->property("contentWidth").toReal();
        const qreal height = at->property("contentHeight").toReal();
        const QRectF all(0, 0, width < 0 ? at->width() : width, height < 0 ? at->height() : height);
        return content && within(all, item->mapRectToItem(content, rect))
               && reachable(at, QRectF(0, 0, at->width(), at->height()), page);
    }
    return within(QRectF(0, 0, page->width(), page->height()), item->mapRectToItem(page, rect));
}

// What of an item's `rect` is drawn on the page: cut by each ancestor that clips.
QRectF drawnOnPage(QQuickItem* item, const QRectF& rect, QQuickItem* page)
{
    QRectF drawn = item->mapRectToItem(page, rect);
    for (QQuickItem* at = item->parentItem(); at && at != page; at = at->parentItem())
        if (at->clip())
            drawn &= at->mapRectToItem(page, QRectF(0, 0, at->width(), at->height()));
    return drawn;
}

// The parts of a window's QML pages that cannot be seen: the page not filling its view, or a
// text, a control (what takes the pointer or keys) or a named item out of the page and of what
// scrolls in it, or drawn over the page's head (its back arrow and the line below it).
QStringList cutQuickParts(QWidget* window)
{
    QStringList out;
    for (QQuickWidget* view : window->findChildren<QQuickWidget*>()) {
        if (!view->isVisibleTo(window))
            continue;
        QQuickItem* page = view->rootObject();
        if (!page) {
            out << QStringLiteral("%1 has no page").arg(view->source().toString());
            continue;
        }
        const QRect at(view->mapTo(window, QPoint()), view->size());
        if (!window->rect().contains(at))
            out << QStringLiteral("the page's view at %1 runs out of %2").arg(text(at), text(window->rect()));
        if (page->size() != QSizeF(view->size()))
            out << QStringLiteral("the page %1 has %2x%3 of its view's %4x%5")
                       .arg(page->objectName())
                       .arg(page->width())
                       .arg(page->height())
                       .arg(view->width())
                       .arg(view->height());
        QList<QQuickItem*> items{page};
        for (int i = 0; i < items.size(); ++i)
            items += items.at(i)->childItems();
        QList<QQuickItem*> head;
        for (QQuickItem* item : std::as_const(items))
            if (item->isVisible()
                && (item->objectName() == QLatin1String("backArrow") || item->objectName() == QLatin1String("divider")))
                head << item;
        const auto inHead = [&head](QQuickItem* item) {
            for (QQuickItem* at = item; at; at = at->parentItem())
                if (head.contains(at))
                    return true;
            return false;
        };
        for (QQuickItem* item : std::as_const(items)) {
            if (item == page || !item->isVisible())
                continue;
            const bool isText = item->inherits("QQuickText");
            const QString words = isText ? item->property("text").toString() : QString();
            const bool control = item->inherits("QQuickMouseArea") || item->inherits("QQuickTextInput");
            if ((isText && words.isEmpty()) || (!isText && !control && item->objectName().isEmpty()))
                continue;
            // A text drawn past its box counts with what it draws.
            QRectF rect(0, 0, item->width(), item->height());
            if (isText)
                rect = rect.united(QRectF(0, 0, item->property("contentWidth").toReal(), item->property("contentHeight").toReal()));
            if (rect.isEmpty())
                continue;
            const QString name = isText ? QLatin1Char('"') + words + QLatin1Char('"')
                                 : item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                                : item->objectName();
            const QRectF in = item->mapRectToItem(page, rect);
            if (!reachable(item, rect, page))
                out << QStringLiteral("%1 at %2 runs out of the page's %3x%4")
                           .arg(name, text(in.toAlignedRect()))
                           .arg(page->width())
                           .arg(page->height());
            if (inHead(item))
                continue;
            const QRectF drawn = drawnOnPage(item, rect, page);
            // A ground under all of the head (a page's background area) does not count.
            for (QQuickItem* part : std::as_const(head))
                if (const QRectF under = drawnOnPage(part, QRectF(0, 0, part->width(), part->height()), page);
                    drawn.intersects(under) && !drawn.contains(under))
                    out << QStringLiteral("%1 at %2 lies over the page's %3").arg(name, text(drawn.toAlignedRect()), part->objectName());
        }
    }
    return out;
}

// The deck a first-generation store is migrated for: another than the window's, whose profiles stay.
const QString kMigratedDeck = QStringLiteral("01bbbqz31000000bb");

// Whether the window is the profile creation dialog on the page its chooser's card leads to (the
// chooser itself for none); on the chooser the card is clicked, once the dialog takes clicks.
bool creationPage(QWidget* top, int card)
{
    auto* dialog = qobject_cast<ProfileCreateDialog*>(top);
    if (!dialog || !dialog->isEnabled())
        return false;
    QWidget* page = card == 1 ? static_cast<QWidget*>(dialog->createPage())
        : card == 2           ? static_cast<QWidget*>(dialog->applicationPage())
                              : static_cast<QWidget*>(dialog->typePage());
    if (dialog->stack()->currentWidget() != page) {
        if (TypeCompenent* choice = dialog->typePage()->card(card); choice && dialog->stack()->currentWidget() == dialog->typePage())
            QTest::mouseClick(dialog->typePage(), Qt::LeftButton, Qt::NoModifier, choice->geometry().center());
        return false;
    }
    // The applications are listed once they are found.
    return card != 2 || dialog->applicationPage()->searchBox()->isVisibleTo(dialog);
}

} // namespace

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void loginStaysAboveTheWindowItBlocks_data();
    void loginStaysAboveTheWindowItBlocks();
    void marketplaceOpensWithinTheScreen();
    void framesAreFittedIntoTheScreen_data();
    void framesAreFittedIntoTheScreen();
    void minimumFollowsTheFreeArea_data();
    void minimumFollowsTheFreeArea();
    void windowsFitTheFreeArea_data();
    void windowsFitTheFreeArea();
    void panelComesWhileShown();

private:
    // Starts openbox on the test's X server; the windows shown after are framed by it.
    void startWindowManager();
    // Whether a window manager runs and has framed the main window.
    bool managed();
    QWidget* open(const QString& window);
    // The marketplace with a catalogue of this machine's service, its cards or a card opened.
    QWidget* openMarketplaceCatalogue(bool openCard);
    // The marketplace's checks of windowsFitTheFreeArea: no sideways scrolling, the header whole.
    void marketplaceFits(QWidget* shown);
    // The desk clock's onboarding walked through up to `window`, which is checked on the way.
    void throughOnboarding(const QString& window);
    // The simulated Bluetooth LE plug-in the window's onboarding loads (one instance per process).
    QObject* plugin()
    {
        static QPluginLoader loader(QStringLiteral(SIMULATED_ZQBLE_DIR "/") + BleDeviceManager::pluginFileName());
        return loader.instance();
    }
    // The checks of windowsFitTheFreeArea on one shown window.
    void fits(const QString& window, QWidget* shown);
    // A first-generation store found by the migration of a start, whose prompt comes shortly.
    StartupMigration* startMigration();

    QTemporaryDir m_home;
    RecordingHttpServer m_http;
    std::unique_ptr<QProcess> m_manager;
    Display* m_display = nullptr;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
    // The window's own migration ran once, at its start: each row's is another, kept to the end.
    std::vector<std::unique_ptr<StartupMigration>> m_migrations;
    // The place the marketplace shown again asked for where it ran past the free area.
    QStringList m_framesOff;
};

void tst_WindowPlacement::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The update service, on this machine: under a window manager it offers a newer version to
    // the check of the program's start, which opens the update dialog; elsewhere nothing newer.
    QVERIFY(m_http.listen());
    const QJsonObject offer{{QStringLiteral("needUpdate"), true},
                            {QStringLiteral("version"), QStringLiteral("9.0.0")},
                            {QStringLiteral("downloadUrl"), m_http.origin().toString() + QStringLiteral("/files/TaveloDeck.pkg")},
                            {QStringLiteral("size"), 1000}};
    const bool managed = qEnvironmentVariable("TAVELO_WINDOWPLACEMENT_MANAGER") == QLatin1String("openbox");
    m_http.bodies.insert(QStringLiteral("/deck/software"),
                         managed ? QJsonDocument(QJsonObject{{QStringLiteral("succ"), true}, {QStringLiteral("data"), offer}}).toJson()
                                 : QByteArray(R"({"succ":true,"data":{"needUpdate":false}})"));
    QSettings(loopbackservices::settingsFile(m_home.filePath(QStringLiteral(".config"))), QSettings::IniFormat)
        .setValue(QStringLiteral("UpdateServiceOrigin"), m_http.origin().toString());
    // The look the program gives every window, for the grabs.
    AppTheme::apply(*qApp);
    // A deck known from an earlier run: the window shows its board, its settings and the catalogue.
    QVERIFY(startWithKnownDeck(m_context, QStringLiteral("01aaaqz31000000w1")));
    // The interface language CTest gives a run; the system's otherwise.
    if (const QString language = qEnvironmentVariable("TAVELO_WINDOWPLACEMENT_LANGUAGE"); !language.isEmpty())
        m_context->setLanguageCode(language);
    // A desktop's window manager where CTest asks for one, there before the program starts.
    if (managed) {
        startWindowManager();
        // And a panel along the screen's bottom edge, where CTest gives its height.
        if (const int panel = qEnvironmentVariableIntValue("TAVELO_WINDOWPLACEMENT_PANEL"); panel > 0) {
            QScreen* screen = QGuiApplication::primaryScreen();
            const QRect whole = screen->geometry();
            const QRect free(whole.topLeft(), QSize(whole.width(), whole.height() - panel));
            x11panel::showCountedBottomPanel(m_display, whole.size(), panel,
                                             [&] { return screen->availableGeometry() == free; });
            QCOMPARE(screen->availableGeometry(), free);
        }
    }
    // As the application starts it: built, started, shown.
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_WindowPlacement::cleanupTestCase()
{
    m_migrations.clear();
    m_window.reset();
    qApp->setProperty("AppContext", QVariant());
    if (m_manager) {
        m_manager->terminate();
        if (!m_manager->waitForFinished(5000))
            m_manager->kill();
    }
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_WindowPlacement::startWindowManager()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);
    m_manager = std::make_unique<QProcess>();
    m_manager->setProcessChannelMode(QProcess::ForwardedChannels);
    m_manager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(m_manager->waitForStarted(), "openbox does not start (scripts/install-deps installs it)");
    // The manager has taken the screen: it states the free area, and Qt has read it.
    QTRY_VERIFY_WITH_TIMEOUT(x11panel::workArea(m_display).isValid(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->availableGeometry(), x11panel::workArea(m_display), 30000);
}

StartupMigration* tst_WindowPlacement::startMigration()
{
    if (!writeFirstGenerationStore())
        return nullptr;
    m_migrations.push_back(std::make_unique<StartupMigration>(m_window.get()));
    StartupMigration* migration = m_migrations.back().get();
    migration->setRestart([] {});
    migration->init();
    return migration;
}

// A migration a row started has ended, its progress dialog gone and the store current again.
void tst_WindowPlacement::cleanup()
{
    for (const auto& migration : m_migrations) {
        QTRY_VERIFY_WITH_TIMEOUT(migration->state() != StartupMigration::State::Running, 30000);
        migration->shutdown();
        delete migration->progressDialog();
    }
    QDir(ProfileManager::instance()->profilesV1Path()).removeRecursively();
    QVERIFY(ProfileManager::instance()->isV2ProfileFileExists(true));
}

bool tst_WindowPlacement::managed()
{
    if (!m_manager)
        return false;
    // Framed by it.
    return QTest::qWaitFor([this] { return !m_window->windowHandle()->frameMargins().isNull(); }, 30000);
}

void tst_WindowPlacement::loginStaysAboveTheWindowItBlocks_data()
{
    QTest::addColumn<bool>("fromMarketplace");
    QTest::addColumn<bool>("mainWindowActive");
    QTest::newRow("the account menu's Log in") << false << true;
    // A card's press asks to sign in first.
    QTest::newRow("a marketplace card") << true << false;
    // The press of a window that is not the active one (the main window is): the dialog still
    // stands over the marketplace, where the press came from.
    QTest::newRow("a marketplace card, the main window active") << true << true;
}

// The program's one account dialog, modal to every window, opened from the main window's account
// menu or from a marketplace card: the window manager is told to keep it above the window it was
// opened from, so a click on that window never buries it.
void tst_WindowPlacement::loginStaysAboveTheWindowItBlocks()
{
    QFETCH(bool, fromMarketplace);
    QFETCH(bool, mainWindowActive);
    auto* login = qobject_cast<QAction*>(m_window->wiringPeer(QStringLiteral("accountLoginAction")));
    QVERIFY(login);
    auto* market = qobject_cast<MarketplaceWidget*>(m_window->wiringPeer(QStringLiteral("MarketplaceWidget")));
    QVERIFY(market && market->services() && market->services()->loginGate);
    const auto hide = qScopeGuard([market] { market->hide(); });
    QWidget* from = m_window.get();
    if (fromMarketplace) {
        m_window->form().toolButtonShop->click();
        from = market;
        QVERIFY(QTest::qWaitForWindowExposed(market));
    }
    QWidget* active = mainWindowActive ? m_window.get() : from;
    active->activateWindow();
    // Without a window manager the X server does not always give the focus at once after an
    // earlier dialog closed; the program's own active window is the one a dialog would go to.
    if (!QTest::qWaitForWindowActive(active, 1000))
        QApplication::setActiveWindow(active);
    QCOMPARE(QApplication::activeWindow(), active);

    QPointer<QWidget> shown;
    Qt::WindowModality modality = Qt::NonModal;
    quint64 over = 0;
    QRect frame;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<AccountDialog*>(QApplication::activeModalWidget());
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return;
        poll.stop();
        shown = dialog;
        modality = dialog->windowModality();
        // The property is the X server's, set once the window is mapped.
        QTest::qWaitFor([&] { return (over = transientFor(dialog->winId())) != 0; }, 5000);
        frame = dialog->frameGeometry();
        saveGrab(dialog, fromMarketplace ? QStringLiteral("login-marketplace") : QStringLiteral("login"));
        dialog->reject();
    });
    poll.start(20);
    if (fromMarketplace)
        QVERIFY(!market->services()->loginGate());
    else
        login->trigger();
    QVERIFY(shown);
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(over, quint64(from->winId()));
    // Over the window it blocks, not in a corner of the screen.
    QVERIFY2(from->frameGeometry().intersects(frame),
             qPrintable(QStringLiteral("dialog at %1,%2").arg(frame.x()).arg(frame.y())));
}

// The main window's marketplace button opens the marketplace; all of its frame is on the screen.
void tst_WindowPlacement::marketplaceOpensWithinTheScreen()
{
    auto* shop = m_window->form().toolButtonShop;
    QVERIFY(shop);
    auto* market = qobject_cast<QWidget*>(m_window->wiringPeer(QStringLiteral("MarketplaceWidget")));
    QVERIFY(market);
    const auto hide = qScopeGuard([market] { market->hide(); });
    shop->click();
    QVERIFY(QTest::qWaitForWindowExposed(market));
    // The test server's screen: 1920x1080, or a small laptop's where the test is run so.
    const QRect available = m_window->screen()->availableGeometry();
    QTRY_VERIFY2(available.contains(market->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(market->frameGeometry().x())
                                .arg(market->frameGeometry().y())
                                .arg(market->frameGeometry().width())
                                .arg(market->frameGeometry().height())));
    // The place is the program's: a window manager left to place the window by itself may put
    // it anywhere (a cascade below the main window runs its bottom off the screen).
    const QString hints = xProperty(market->winId(), "WM_NORMAL_HINTS");
    const QRegularExpressionMatch place =
        QRegularExpression(QStringLiteral("(?:program|user) specified location: (-?\\d+), (-?\\d+)")).match(hints);
    QVERIFY2(place.hasMatch(), qPrintable(hints));
    const QRect frame = market->frameGeometry();
    // With static gravity the place asked is the inside's, under the frame's margins.
    QPoint asked(place.captured(1).toInt(), place.captured(2).toInt());
    if (hints.contains(QLatin1String("window gravity: Static")))
        asked -= market->geometry().topLeft() - frame.topLeft();
    QVERIFY2(available.contains(QRect(asked, frame.size())),
             qPrintable(QStringLiteral("asked for %1,%2 in %3").arg(asked.x()).arg(asked.y()).arg(text(available))));
    saveGrab(market, QStringLiteral("marketplace-%1x%2").arg(available.width()).arg(available.height()));
}

void tst_WindowPlacement::framesAreFittedIntoTheScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");
    const QRect fullHd(0, 0, 1920, 1080);
    QTest::newRow("fits: stays") << QRect(100, 100, 1280, 800) << fullHd << QRect(100, 100, 1280, 800);
    QTest::newRow("runs off the bottom") << QRect(320, 327, 1280, 800) << fullHd << QRect(320, 280, 1280, 800);
    QTest::newRow("runs off the top left") << QRect(-50, -20, 1280, 800) << fullHd << QRect(0, 0, 1280, 800);
    // A laptop screen with a panel at its top: the window is shrunk to the area.
    QTest::newRow("taller than the area") << QRect(0, 0, 1280, 800) << QRect(0, 27, 1366, 741)
                                          << QRect(0, 27, 1280, 741);
    QTest::newRow("larger than the area") << QRect(10, 10, 1280, 800) << QRect(0, 0, 1024, 600)
                                          << QRect(0, 0, 1024, 600);
    // The second screen of two, beside the first.
    QTest::newRow("second screen") << QRect(2500, 600, 1280, 800) << QRect(1920, 0, 1920, 1080)
                                   << QRect(2500, 280, 1280, 800);
}

void tst_WindowPlacement::framesAreFittedIntoTheScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    QCOMPARE(ScreenFit::fitted(frame, available), fitted);
}

void tst_WindowPlacement::minimumFollowsTheFreeArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("minimum");
    const QMargins titled(1, 24, 1, 1);
    QTest::newRow("room for it: kept") << QRect(0, 0, 1920, 1080) << titled << QSize(1280, 768);
    QTest::newRow("just room for it") << QRect(0, 0, 1282, 793) << titled << QSize(1280, 768);
    QTest::newRow("1280 x 720") << QRect(0, 0, 1280, 720) << titled << QSize(1278, 695);
    // The width is kept where only the height lacks room.
    QTest::newRow("1366 x 768 with a 32 px panel") << QRect(0, 0, 1366, 736) << titled << QSize(1280, 711);
    QTest::newRow("no frame") << QRect(0, 0, 1280, 720) << QMargins() << QSize(1280, 720);
    QTest::newRow("a second screen beside the first") << QRect(1920, 27, 1280, 693) << titled << QSize(1278, 668);
    QTest::newRow("no free area known") << QRect() << titled << QSize(1280, 768);
}

void tst_WindowPlacement::minimumFollowsTheFreeArea()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, minimum);
    QCOMPARE(ScreenFit::minimumWithin(QSize(1280, 768), available, frame), minimum);
}

void tst_WindowPlacement::windowsFitTheFreeArea_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main window";
    QTest::newRow("settings window") << "settings window";
    QTest::newRow("update dialog") << "update dialog";
    QTest::newRow("preferences") << "preferences";
    QTest::newRow("account dialog") << "account dialog";
    QTest::newRow("marketplace") << "marketplace";
    // Shown again after the row above hid it.
    QTest::newRow("marketplace, its cards") << "marketplace, its cards";
    QTest::newRow("marketplace, a card opened") << "marketplace, a card opened";
    QTest::newRow("icon library") << "icon library";
    QTest::newRow("bluetooth guide") << "bluetooth guide";
    QTest::newRow("question") << "question";
    QTest::newRow("desk clock guide") << "desk clock guide";
    QTest::newRow("firmware update dialog") << "firmware update dialog";
    QTest::newRow("deck firmware notice") << "deck firmware notice";
    // The deck's screen-saver pictures, from the settings window and from the preferences, and
    // the page of a desk clock chosen in the device menu.
    QTest::newRow("screen saver from the settings") << "screen saver from the settings";
    QTest::newRow("screen saver from the preferences") << "screen saver from the preferences";
    QTest::newRow("desk clock page") << "desk clock page";
    // The desk clock's onboarding, from the device menu's "add a Wi-Fi device".
    QTest::newRow("no clock found") << "no clock found";
    QTest::newRow("clock list") << "clock list";
    QTest::newRow("clock network guide") << "clock network guide";
    QTest::newRow("clock Wi-Fi form") << "clock Wi-Fi form";
    QTest::newRow("clock joining Wi-Fi") << "clock joining Wi-Fi";
    QTest::newRow("clock offline") << "clock offline";
    // The data migration's windows, and the profile creation dialog on each of its pages.
    QTest::newRow("migration prompt") << "migration prompt";
    QTest::newRow("migration progress") << "migration progress";
    QTest::newRow("profile creation") << "profile creation";
    QTest::newRow("profile creation, default preset") << "profile creation, default preset";
    QTest::newRow("profile creation, application binding") << "profile creation, application binding";
}

// A window opened as a user sees it: the main window shown, the settings from the title bar's
// button, the update dialog by the start's check, the preferences by the profile menu's "Edit
// profile".
QWidget* tst_WindowPlacement::open(const QString& window)
{
    if (window == QLatin1String("main window"))
        return m_window.get();
    if (window == QLatin1String("settings window")) {
        m_window->form().toolButton_4->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<SettingsWindow*>(top) && top->isVisible())
                return top;
        return nullptr;
    }
    if (window == QLatin1String("update dialog")) {
        // Opened by the check of the program's start, which is offered a newer version. The start
        // checks once: where its dialog was seen and closed before in this process, the check the
        // preferences' button asks for offers the version again.
        QWidget* dialog = nullptr;
        if (QWidget* closed = m_window->updateChecks().updateDialog(); closed && !closed->isVisible()) {
            m_window->updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
            QTest::qWaitFor([&] {
                return (dialog = m_window->updateChecks().updateDialog()) && dialog != closed && dialog->isVisible();
            }, 60000);
            return dialog && dialog->isVisible() ? dialog : nullptr;
        }
        QTest::qWaitFor([&] { return (dialog = m_window->updateChecks().updateDialog()) && dialog->isVisible(); }, 60000);
        return dialog;
    }
    if (window == QLatin1String("marketplace")) {
        m_window->form().toolButtonShop->click();
        return qobject_cast<QWidget*>(m_window->wiringPeer(QStringLiteral("MarketplaceWidget")));
    }
    if (window == QLatin1String("marketplace, its cards") || window == QLatin1String("marketplace, a card opened"))
        return openMarketplaceCatalogue(window.endsWith(QLatin1String("opened")));
    if (window == QLatin1String("icon library")) {
        // What an editor's icon button calls.
        m_window->editors().onIconLibraryWindowClicked();
        return m_window->editors().iconLibraryWindow();
    }
    if (window == QLatin1String("deck firmware notice")) {
        // What the deck's firmware update shows while it runs.
        m_window->onUpdateFirmwareToast();
        const QList<DialogToast*> toasts = m_window->findChildren<DialogToast*>(QString(), Qt::FindDirectChildrenOnly);
        return toasts.isEmpty() ? nullptr : toasts.last();
    }
    if (window == QLatin1String("migration progress")) {
        // A deck that reports before the prompt is due: the frame handler starts the conversion.
        StartupMigration* migration = startMigration();
        if (!migration)
            return nullptr;
        migration->deckReported(kMigratedDeck, QStringLiteral("Q310"));
        migration->start();
        return migration->progressDialog();
    }
    if (window == QLatin1String("firmware update dialog")) {
        // Offered by an accessory's check once one is connected (none is here): built and
        // filled as that check does, the longest texts of its first page.
        auto* dialog = new FirmwareUpdateDialog(FirmwareUpdateDialog::Generic, nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setDeviceName(QStringLiteral("TX"));
        dialog->setNewVersion(QStringLiteral("9.0.0"));
        dialog->setBatteryLevel(80);
        dialog->setUpdateContent(QCoreApplication::translate(
            "TikoraStrTranslations",
            "1. Optimize some known issues to improve User Experience.\n2. Solve the problem of inconsistent linkage."));
        dialog->show();
        return dialog;
    }
    auto* edit = m_window->findChild<QAction*>(QStringLiteral("act_edit_profile"));
    if (!edit)
        return nullptr;
    edit->trigger();
    return m_window->preferences().existingDialog();
}

// Each window, under a window manager: all of its frame within the screen's free area, each of
// its labels and buttons inside it (or inside a part of it that scrolls) with room for its text;
// the main window's catalogue whole, its right border and scroll bar inside the window; the
// marketplace, also shown again, not scrolling sideways.
void tst_WindowPlacement::windowsFitTheFreeArea()
{
    QFETCH(QString, window);
    if (!managed())
        QSKIP("CTest runs this under a window manager (TAVELO_WINDOWPLACEMENT_MANAGER)");
    // The desk clock's onboarding: its help for a clock gone offline, built as the offline
    // notice's "more suggestions" asks for it (no clock is connected here), and the windows of
    // its set-up, opened as the user goes through it.
    if (window == QLatin1String("clock offline")) {
        TikoraDeviceManager* onboarding = m_window->deskClockWatch().onboarding();
        QVERIFY(onboarding);
        onboarding->showDeviceOfflineDlg(QStringLiteral("a4c138000021"));
        QPointer<QWidget> offline = onboarding->offlineDialog();
        const auto close = qScopeGuard([offline] {
            if (offline)
                offline->close();
        });
        fits(window, offline);
        return;
    }
    if (window == QLatin1String("no clock found") || window.startsWith(QLatin1String("clock "))) {
        throughOnboarding(window);
        return;
    }
    // The dialogs that run a loop of their own are checked from inside it, then closed.
    std::function<void()> modal;
    std::function<bool(QWidget*)> isIt;
    if (window == QLatin1String("account dialog")) {
        auto* login = qobject_cast<QAction*>(m_window->wiringPeer(QStringLiteral("accountLoginAction")));
        QVERIFY(login);
        modal = [login] { login->trigger(); };
        isIt = [](QWidget* top) { return qobject_cast<AccountDialog*>(top) != nullptr; };
    } else if (window == QLatin1String("bluetooth guide")) {
        // The device menu's "add a Bluetooth device".
        QPushButton* button = entryButton(m_window->addDevice().bluetoothDeviceEntry());
        QVERIFY(button);
        modal = [button] { button->click(); };
        isIt = named("BluetoothGuideDlg");
    } else if (window == QLatin1String("desk clock guide")) {
        // The device menu's "add a Wi-Fi device" on a computer without Bluetooth: the desk
        // clock's guide that says it cannot search.
        DeviceController* controller = m_window->addDevice().deviceController();
        controller->setHostProbe([]() -> std::optional<QBluetoothLocalDevice::HostMode> { return std::nullopt; });
        QPushButton* button = entryButton(m_window->addDevice().wifiDeviceEntry());
        QVERIFY(button);
        modal = [button] { button->click(); };
        isIt = named("Bluetooth_Scan_FailedDlg");
    } else if (window == QLatin1String("question")) {
        // The window's notice with a choice, here with the add-device path's text.
        modal = [this] { m_window->showMessageBox(DeviceController::turnOnInSystemSettingsText(), true); };
        isIt = named("windowNotice");
    } else if (window == QLatin1String("migration prompt")) {
        // It waits for a deck, in a loop of its own, until it is dismissed.
        modal = [this] {
            StartupMigration* migration = startMigration();
            QVERIFY(migration);
            QTest::qWaitFor([migration] { return migration->state() != StartupMigration::State::Waiting; }, 30000);
        };
        isIt = named("devicePrompt");
    } else if (window.startsWith(QLatin1String("profile creation"))) {
        // The strip's "+" button; the chooser's first card leads to the default preset, its
        // second to the applications a preset is bound to.
        auto* strip = m_window->findChild<ProfileMainWidget*>();
        QVERIFY(strip);
        QPushButton* add = strip->addProfileButton();
        QTRY_VERIFY(add->isEnabled());
        modal = [add] { add->click(); };
        const int card = window.endsWith(QLatin1String("default preset")) ? 1
            : window.endsWith(QLatin1String("application binding"))        ? 2
                                                                            : 0;
        isIt = [card](QWidget* top) { return creationPage(top, card); };
    }
    // The preferences or the settings window the screen-saver dialogs are opened from, closed after.
    QPointer<QWidget> opener;
    const auto closeOpener = qScopeGuard([&] {
        if (opener)
            opener->hide();
    });
    if (window == QLatin1String("screen saver from the settings")) {
        // The device page's screen-saver button (the deck is offline here, the button too: what its
        // press sends).
        opener = open(QStringLiteral("settings window"));
        auto* settings = qobject_cast<SettingsWindow*>(opener.data());
        QVERIFY(settings);
        QTRY_VERIFY(settings->devicePage());
        DeviceSettingsPage* page = settings->devicePage();
        modal = [page] { emit page->screenSaverRequested(); };
        isIt = [](QWidget* top) { return qobject_cast<SettingsScreenSaverDialog*>(top) != nullptr; };
    } else if (window == QLatin1String("screen saver from the preferences")) {
        opener = open(QStringLiteral("preferences"));
        auto* preferences = qobject_cast<SettingDialog*>(opener.data());
        QVERIFY(preferences);
        QPushButton* screen = preferences->form().btnSetScreen;
        modal = [screen] { screen->click(); };
        isIt = [](QWidget* top) { return qobject_cast<ScreenSaverDlg*>(top) != nullptr; };
    } else if (window == QLatin1String("desk clock page")) {
        // The clock's side bar as the installed program has it, its first app page chosen; a
        // desk clock the program knows, chosen in the device menu; the deck again after.
        auto* tikora = qobject_cast<Tikora*>(m_window->wiringPeer(QStringLiteral("Tikora")));
        QVERIFY(tikora);
        tikora->setPluginFolder(QStringLiteral(TAVELO_BUNDLE_TIKORA_PLUGINS_DIR));
        tikora->loadPlugin();
        tikora->defaultSelect();
        const QString clock = QStringLiteral("01AAAQZ35000000C1");
        const QString deck = m_window->currentDeviceSerial();
        DeviceManager& devices = DeviceManager::instance();
        devices.addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"), QStringLiteral("WM415"), clock,
                                     QStringLiteral("AA:01"));
        WindowDeviceList& list = m_window->deviceList();
        list.AddDevice(devices.deviceInfo(clock));
        QVERIFY(list.deviceAction(clock));
        const auto back = qScopeGuard([&] {
            list.activateDeviceAction(list.deviceAction(deck));
            list.removeDeviceAction(clock);
            devices.removeDeviceByUUID(clock);
        });
        list.activateDeviceAction(list.deviceAction(clock));
        auto* page = m_window->findChild<QWidget*>(QStringLiteral("AppConfigPanel"));
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        // Where the screen is as wide as the window wants, the page has all of its width.
        if (m_window->screen()->availableGeometry().width() >= 1280) {
            auto* area = page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(area);
            QTRY_VERIFY2(!area->horizontalScrollBar()->isVisible(),
                         qPrintable(QStringLiteral("the page scrolls in %1").arg(text(area->geometry()))));
        }
        settle();
        fits(window, m_window.get());
        // And each of the side bar's pages, as its entry is clicked.
        CustomTreeView* tree = m_window->findChild<CustomTreeView*>();
        QVERIFY(tree);
        for (int g = 0; g < tree->model()->rowCount(); ++g) {
            for (int a = 0; a < tree->model()->item(g)->rowCount(); ++a) {
                const QStandardItem* entry = tree->model()->item(g)->child(a);
                tree->scrollTo(entry->index());
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(entry->index()).center());
                QCOMPARE(tree->selectedIndex(), entry->index());
                settle();
                fits(window + QLatin1Char(' ') + entry->data(CustomTreeView::UuidRole).toString().section(QLatin1Char('.'), -1),
                     m_window.get());
                if (QTest::currentTestFailed())
                    return;
            }
        }
        return;
    }
    if (modal) {
        bool checked = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (!top || !top->isVisible() || !isIt(top))
                return;
            poll.stop();
            checked = true;
            fits(window, top);
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->reject();
        });
        poll.start(20);
        modal();
        QVERIFY2(checked, qPrintable(window + QStringLiteral(" was not shown")));
        return;
    }
    fits(window, open(window));
}

void tst_WindowPlacement::fits(const QString& window, QWidget* shown)
{
    QVERIFY2(shown, qPrintable(window));
    const auto hide = qScopeGuard([&] {
        // The notice is modal itself, and refuses to close while the update runs.
        if (qobject_cast<DialogToast*>(shown)) {
            delete shown;
            return;
        }
        if (shown == m_window.get() || QApplication::activeModalWidget())
            return;
        if (shown->testAttribute(Qt::WA_DeleteOnClose))
            shown->close();
        else
            shown->hide();
    });
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect free = shown->screen()->availableGeometry();
    // Framed, unless it draws its own frame (the icon library, the notices).
    const Qt::WindowFlags flags = shown->windowFlags();
    if (!flags.testFlag(Qt::FramelessWindowHint) && (!flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowTitleHint)))
        QTRY_VERIFY_WITH_TIMEOUT(!shown->windowHandle()->frameMargins().isNull(), 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(free.contains(shown->frameGeometry()),
                              qPrintable(QStringLiteral("%1: frame %2 in the free area %3")
                                             .arg(window, text(shown->frameGeometry()), text(free))),
                              20000);
    // Its layout follows the size the window manager gave it in a turn of the event loop.
    QStringList clipped;
    const bool whole = QTest::qWaitFor([&] { return (clipped = clippedTexts(shown)).isEmpty(); }, 10000);
    // A QML page's texts and controls, which the labels and buttons above are not.
    QStringList cut;
    const bool seen = QTest::qWaitFor([&] { return (cut = cutQuickParts(shown)).isEmpty(); }, 10000);
    const QString language = qEnvironmentVariable("TAVELO_WINDOWPLACEMENT_LANGUAGE", QStringLiteral("system"));
    saveGrab(shown, QStringLiteral("%1-%2x%3-%4")
                        .arg(QString(window).replace(QLatin1Char(' '), QLatin1Char('-')))
                        .arg(free.width())
                        .arg(shown->screen()->geometry().height())
                        .arg(language));
    QVERIFY2(whole, qPrintable(clipped.join(QLatin1String("; "))));
    QVERIFY2(seen, qPrintable(window + QStringLiteral(": ") + cut.join(QLatin1String("; "))));
    QVERIFY(free.contains(shown->frameGeometry()));
    if (window == QLatin1String("main window")) {
        auto* catalogue = m_window->form().widget_2->findChild<QTreeWidget*>();
        QVERIFY(catalogue && catalogue->isVisible());
        const QRect at(catalogue->mapTo(shown, QPoint()), catalogue->size());
        QVERIFY2(shown->rect().contains(at),
                 qPrintable(QStringLiteral("the catalogue at %1 in the window's %2").arg(text(at), text(shown->rect()))));
        QWidget* bar = catalogue->verticalScrollBar();
        if (bar->isVisible())
            QVERIFY(shown->rect().contains(QRect(bar->mapTo(shown, QPoint()), bar->size())));
    }
    if (window.startsWith(QLatin1String("marketplace"))) {
        QVERIFY2(m_framesOff.isEmpty(),
                 qPrintable(QStringLiteral("%1: mapped at %2 in the free area %3")
                                .arg(window, m_framesOff.join(QLatin1String(", ")), text(free))));
        marketplaceFits(shown);
    }
}

// The marketplace's catalogue from this machine's service (the test's, which also serves the
// update check): two products of each type, the first opened by a click on its card where asked.
QWidget* tst_WindowPlacement::openMarketplaceCatalogue(bool openCard)
{
    auto* market = qobject_cast<MarketplaceWidget*>(m_window->wiringPeer(QStringLiteral("MarketplaceWidget")));
    if (!market)
        return nullptr;
    QJsonArray products;
    for (const int type : {1, 2, 4})
        for (const int n : {1, 2})
            products.append(QJsonObject{{QStringLiteral("id"), type * 10 + n},
                                        {QStringLiteral("type"), type},
                                        {QStringLiteral("productName"), QStringLiteral("Stream Timer %1").arg(type * 10 + n)},
                                        {QStringLiteral("author"), QStringLiteral("Tavelo")},
                                        {QStringLiteral("overview"), QStringLiteral("Counts down on a key and shows the time left.")},
                                        {QStringLiteral("version"), QStringLiteral("1.2.0")},
                                        {QStringLiteral("updateTime"), QStringLiteral("2026-11-02")},
                                        {QStringLiteral("uuid"), QStringLiteral("com.example.timer%1").arg(type * 10 + n)}});
    m_http.bodies.insert(QStringLiteral("/product/list"),
                         QJsonDocument(QJsonObject{{QStringLiteral("succ"), true}, {QStringLiteral("code"), 200},
                                                   {QStringLiteral("data"), products}})
                             .toJson());
    const QJsonObject details{{QStringLiteral("productName"), QStringLiteral("Stream Timer 11")},
                              {QStringLiteral("overview"), QStringLiteral("Counts down on a key and shows the time left.")},
                              {QStringLiteral("detailDesc"), QStringLiteral("Starts, pauses and resets a countdown from one key; "
                                                                            "the key shows the minutes and seconds left and "
                                                                            "flashes when the time is up.")},
                              {QStringLiteral("updateTime"), QStringLiteral("2026-11-02")},
                              {QStringLiteral("version"), QStringLiteral("1.2.0")}};
    m_http.bodies.insert(QStringLiteral("/product/item"),
                         QJsonDocument(QJsonObject{{QStringLiteral("code"), 200}, {QStringLiteral("data"), details}}).toJson());
    // Shown again, it is mapped where the program asks before the window manager frames it anew:
    // that place lies within the free area, not only the one the window is moved to after.
    const bool again = market->windowHandle() != nullptr;
    m_window->form().toolButtonShop->click();
    m_framesOff.clear();
    if (again && !market->screen()->availableGeometry().contains(market->frameGeometry()))
        m_framesOff << text(market->frameGeometry());
    if (!QTest::qWaitForWindowExposed(market))
        return nullptr;
    // Shown again, it keeps the product it showed last; the user goes back to the catalogue.
    if (market->detailsShown()) {
        if (auto* back = market->productInformation()->findChild<QToolButton*>(QStringLiteral("toolButtonBack")))
            back->click();
        if (!QTest::qWaitFor([market] { return !market->detailsShown(); }, 5000))
            return nullptr;
    }
    market->networkManager()->setBaseUrl(m_http.origin());
    market->onClickRefresh();
    PlaceWidget* card = nullptr;
    QTest::qWaitFor([&] {
        for (PlaceWidget* each : market->findChildren<PlaceWidget*>())
            if (each->getId() == 11 && each->isVisible())
                card = each;
        return card != nullptr;
    }, 20000);
    if (!card || !openCard)
        return card ? market : nullptr;
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 40));
    auto* title = market->productInformation()->findChild<QLabel*>(QStringLiteral("labelTitle"));
    QTest::qWaitFor([&] { return market->detailsShown() && title && title->text() == QLatin1String("Stream Timer 11"); }, 20000);
    return market->detailsShown() ? market : nullptr;
}

// Whatever page it shows, the marketplace does not scroll sideways where the free area is 1024 px
// wide or more: its header's title and subtitle lie whole in view, and from 1280 px on the header
// is the whole picture with the title where it always stood.
void tst_WindowPlacement::marketplaceFits(QWidget* shown)
{
    auto* stack = shown->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QVERIFY(stack && stack->parentWidget());
    auto* area = qobject_cast<QScrollArea*>(stack->parentWidget()->parentWidget());
    QVERIFY(area && area->widget() == stack);
    QScrollBar* sideways = area->horizontalScrollBar();
    QTRY_VERIFY2_WITH_TIMEOUT(!sideways->isVisible() || sideways->maximum() == 0,
                              qPrintable(QStringLiteral("the marketplace scrolls %1 px sideways in a view %2 px wide")
                                             .arg(sideways->maximum())
                                             .arg(area->viewport()->width())),
                              10000);
    if (stack->currentWidget()->objectName() == QLatin1String("page_productDetails")) {
        auto* details = stack->currentWidget()->findChild<QScrollArea*>(QStringLiteral("scrollAreaDetails"));
        QVERIFY(details);
        QVERIFY2(!details->horizontalScrollBar()->isVisible() || details->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("the details scroll %1 px sideways").arg(details->horizontalScrollBar()->maximum())));
        return;
    }
    auto* header = stack->findChild<QWidget*>(QStringLiteral("widget_4"));
    QVERIFY(header);
    const QRect view = area->viewport()->rect();
    for (const char* name : {"label", "label_4"}) {
        auto* label = header->findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label && !label->text().isEmpty());
        const QRect at(label->mapTo(area->viewport(), QPoint()), label->size());
        QVERIFY2(view.contains(at), qPrintable(QStringLiteral("\"%1\" at %2 in the view %3").arg(label->text(), text(at), text(view))));
        const int needs = label->wordWrap() ? label->heightForWidth(label->contentsRect().width())
                                            : label->fontMetrics().horizontalAdvance(label->text());
        const int has = label->wordWrap() ? label->contentsRect().height() : label->contentsRect().width();
        QVERIFY2(has >= needs, qPrintable(QStringLiteral("\"%1\" has %2 of %3 px").arg(label->text()).arg(has).arg(needs)));
    }
    if (view.width() >= 1280) {
        QCOMPARE(header->width(), 1280);
        QCOMPARE(header->findChild<QLabel*>(QStringLiteral("label"))->x(), 280);
        // Centred in a wider view.
        QVERIFY(qAbs(header->mapTo(area->viewport(), QPoint()).x() * 2 + 1280 - view.width()) <= 1);
    }
}

// The desk clock's onboarding as a user goes through it, from the device menu's "add a Wi-Fi
// device" on a computer with Bluetooth and Wi-Fi on: the search on the simulated Bluetooth LE
// plug-in, which finds one clock (none for "no clock found"); the list of it and its connect; the
// network guide's button, which scans the computer's networks; the Wi-Fi form with a network
// picked and a password, confirmed. Each window is taken from the loop that runs while it is
// shown; the one asked for is checked (the Wi-Fi form also with its network list and its note
// open), then everything the onboarding opened is closed.
void tst_WindowPlacement::throughOnboarding(const QString& window)
{
    static const QMap<QString, const char*> classes{{QStringLiteral("no clock found"), "Bluetooth_Not_device_FoundDlg"},
                                                    {QStringLiteral("clock list"), "DeviceListDialog"},
                                                    {QStringLiteral("clock network guide"), "DeviceNetworkGuideDlg"},
                                                    {QStringLiteral("clock Wi-Fi form"), "WifiConfigDlg"},
                                                    {QStringLiteral("clock joining Wi-Fi"), "DeviceConnectingDlg"}};
    const char* wanted = classes.value(window);
    QVERIFY2(wanted, qPrintable(window));
    QVERIFY(m_window->deskClockWatch().onboarding());
    QVERIFY(plugin());
    const QString clock = QStringLiteral("a4c138000021");
    const QString clockName = QStringLiteral("Tavelo WM415 Desk");
    // Three clocks, more than a row of a small screen holds; the first is connected.
    QVariantList clocks;
    for (const QString& address : {clock, QStringLiteral("a4c138000022"), QStringLiteral("a4c138000023")})
        clocks << QVariantMap{{QStringLiteral("addr"), address}, {QStringLiteral("name"), clockName}};
    plugin()->setProperty("scanScript", window == QLatin1String("no clock found") ? QVariantList() : clocks);
    plugin()->setProperty("scanFinishes", true);
    // The networks the computer sees, with long names, and one it cannot join.
    WifiScanner::setScanSource([] {
        WifiScanResult result;
        result.availableSsids = {QStringLiteral("Home"), QStringLiteral("Guests of the house on the hill"),
                                 QStringLiteral("Workshop 2.4 GHz"), QStringLiteral("Neighbour")};
        result.unavailableSsids = {QStringLiteral("Home 5 GHz")};
        return result;
    });
    const auto scanAsBefore = qScopeGuard([] { WifiScanner::setScanSource(nullptr); });
    DeviceController* controller = m_window->addDevice().deviceController();
    controller->setHostProbe([]() -> std::optional<QBluetoothLocalDevice::HostMode> {
        return QBluetoothLocalDevice::HostConnectable;
    });
    // No system settings program is started from here.
    controller->setLauncher([](const QString&, const QStringList&) { return true; });
    delete controller->m_wifiChecker;
    controller->m_wifiChecker = new WifiChecker([] { return WifiStatus{true, true}; }, controller);
    controller->m_wifiChecker->setSystemRunner([](const QByteArray&) { return 0; });
    QPushButton* button = entryButton(m_window->addDevice().wifiDeviceEntry());
    QVERIFY(button);

    static const char* const onboardingWindows[] = {"Device_ConnectingGuidDlg", "Bluetooth_Not_device_FoundDlg",
                                                    "DeviceListDialog", "DeviceNetworkGuideDlg", "TikoraLoadingDialog",
                                                    "WifiConfigDlg", "DeviceConnectingDlg"};
    const auto shown = [](const char* name) -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->inherits(name))
                return top;
        return nullptr;
    };
    const auto pageOf = [](QWidget* top) {
        auto* view = top->findChild<QQuickWidget*>();
        return view ? view->rootObject() : nullptr;
    };
    bool checked = false;
    QSet<QWidget*> passed;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (checked) {
            // What is open on the way closes, the window of each loop from that loop.
            for (const char* name : onboardingWindows)
                if (QWidget* open = shown(name))
                    open->close();
            return;
        }
        if (QWidget* top = shown(wanted)) {
            poll.stop();
            checked = true;
            // Then, also after a failed check, what is open closes.
            const auto closeAfter = qScopeGuard([&poll] { poll.start(20); });
            fits(window, top);
            if (QQuickItem* page = pageOf(top); page && qobject_cast<WifiConfigDlg*>(top)) {
                // Its pop-ups scroll with the form.
                for (const char* open : {"isDropDownOpen", "isInfoPopoverOpen"}) {
                    page->setProperty(open, true);
                    QStringList cut;
                    QVERIFY2(QTest::qWaitFor([&] { return (cut = cutQuickParts(top)).isEmpty(); }, 10000),
                             qPrintable(QStringLiteral("%1 with %2: %3").arg(window, QLatin1String(open), cut.join(QLatin1String("; ")))));
                }
                page->setProperty("isInfoPopoverOpen", false);
            }
            return;
        }
        // Each window on the way moves on once.
        if (QWidget* list = shown("DeviceListDialog"); list && !passed.contains(list)) {
            passed.insert(list);
            QMetaObject::invokeMethod(pageOf(list), "connectDevice", Qt::QueuedConnection, Q_ARG(QString, clock),
                                      Q_ARG(QString, clockName));
        } else if (QWidget* guide = shown("DeviceNetworkGuideDlg"); guide && !passed.contains(guide)) {
            passed.insert(guide);
            QMetaObject::invokeMethod(pageOf(guide), "buttonClicked", Qt::QueuedConnection);
        } else if (QWidget* form = shown("WifiConfigDlg"); form && !passed.contains(form)) {
            QQuickItem* page = pageOf(form);
            auto* password = page ? page->findChild<QQuickItem*>(QStringLiteral("passwordField")) : nullptr;
            if (!password)
                return;
            passed.insert(form);
            page->setProperty("currentSsid", QStringLiteral("Home"));
            password->setProperty("text", QStringLiteral("a password"));
            QMetaObject::invokeMethod(page, "confirmClicked", Qt::QueuedConnection);
        }
    });
    poll.start(20);
    // Returns once the search's window is shown: it has no loop of its own.
    button->click();
    QTRY_VERIFY2_WITH_TIMEOUT(checked, qPrintable(window + QStringLiteral(" was not shown")), 30000);
    const auto open = [&] {
        QStringList names;
        for (const char* name : onboardingWindows)
            if (shown(name))
                names << QLatin1String(name);
        return names;
    };
    // Waited for also after a failed check, so that the next row begins with none of them open.
    const bool closed = QTest::qWaitFor([&] { return open().isEmpty(); }, 20000);
    QVERIFY2(closed, qPrintable(open().join(QLatin1String(", "))));
}

// A panel that comes while the window is shown, over the window where the user put it at the
// bottom of the free area: the window's minimum follows the smaller area and the window moves
// back inside it.
void tst_WindowPlacement::panelComesWhileShown()
{
    if (!managed())
        QSKIP("CTest runs this under a window manager (TAVELO_WINDOWPLACEMENT_MANAGER)");
    QScreen* screen = m_window->screen();
    const QRect whole = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    m_window->move(frame.left(), whole.bottom() - frame.height() + 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->frameGeometry().bottom(), whole.bottom(), 20000);

    // 48 px higher than a panel already there.
    constexpr int kHigher = 48;
    const Window panel = x11panel::showBottomPanel(m_display, screen->geometry().size(),
                                                   screen->geometry().bottom() - whole.bottom() + kHigher);
    const auto takeAway = qScopeGuard([&] {
        XDestroyWindow(m_display, panel);
        XFlush(m_display);
        // The next test begins on the free area it had, not one still following the panel out.
        if (!QTest::qWaitFor([&] { return screen->availableGeometry() == whole; }, 30000))
            qWarning() << "the free area stayed" << screen->availableGeometry() << "after the panel left";
    });
    const QRect free(whole.topLeft(), QSize(whole.width(), whole.height() - kHigher));
    QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry(), free, 30000);
    const QSize least = ScreenFit::minimumWithin(QSize(1280, 768), free, m_window->windowHandle()->frameMargins());
    QTRY_COMPARE_WITH_TIMEOUT(m_window->minimumSize(), least, 10000);

    QTRY_VERIFY2_WITH_TIMEOUT(free.contains(m_window->frameGeometry()),
                              qPrintable(QStringLiteral("frame %1 in the free area %2")
                                             .arg(text(m_window->frameGeometry()), text(free))),
                              10000);
    saveGrab(m_window.get(), QStringLiteral("panel-came-%1x%2").arg(whole.width()).arg(whole.height()));
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
