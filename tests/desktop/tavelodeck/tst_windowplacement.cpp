// Where the windows the main window opens stand on an X server: a dialog that blocks the program
// is kept above the window it was opened from (its transient-for property, which the window
// manager reads), and the marketplace opens whole within the screen. The main window is the one
// the program builds and starts; the screen is the test server's, 1920x1080 (CTest runs the
// marketplace's function on a 1280x720 screen too).
#include "bundlehome.h"
#include "tavelodeck.h"

#include <accountdialog.h>
#include <appcontext.h>
#include <apptheme.h>
#include <devicemanager.h>
#include <marketplacewidget.h>
#include <placedata.h>
#include <screenfit.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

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

void saveGrab(QWidget* window, const QString& name)
{
    QScreen* screen = window->screen();
    screen->grabWindow(0).save(QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("tst_windowplacement-%1.png").arg(name)));
}

} // namespace

class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginStaysAboveTheWindowItBlocks_data();
    void loginStaysAboveTheWindowItBlocks();
    void marketplaceOpensWithinTheScreen();
    void framesAreFittedIntoTheScreen_data();
    void framesAreFittedIntoTheScreen();
    void minimumFollowsTheFreeArea_data();
    void minimumFollowsTheFreeArea();

private:
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_WindowPlacement::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The look the program gives every window, for the grabs.
    AppTheme::apply(*qApp);
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
    // As the application starts it: built, started, shown.
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_WindowPlacement::cleanupTestCase()
{
    m_window.reset();
    qApp->setProperty("AppContext", QVariant());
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
    QVERIFY(available.contains(QRect(QPoint(place.captured(1).toInt(), place.captured(2).toInt()), frame.size())));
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

QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
