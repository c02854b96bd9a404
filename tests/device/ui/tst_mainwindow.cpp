#include "../link/iconpage.h"
#include "../link/standins.h"
#include "board_fixture.h"
#include "key_button.h"
#include "mainwindow.h"
#include "page.h"
#include "process_file.h"
#include "protocol.h"
#include "screen_off_window.h"
#include "small_window.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
using Command = QPair<int, QString>; // (command * 256 + id, text)

QList<Command> commands(const QSignalSpy &spy)
{
    QList<Command> got;
    for (const auto &args : spy)
        got << Command(args.at(0).toInt() * 256 + args.at(1).toInt(), args.at(2).toString());
    return got;
}

HostEvent stateEvent(int state)
{
    return HostEvent(HostEvent::HostStateChange, state);
}

void press(MainWindow &window, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

void release(MainWindow &window, int key)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

bool showsPage(const MainWindow &window)
{
    return window.stack()->currentWidget() == window.page();
}
}

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startsOnSlideshowAndSwitches();
    void keysBehindSlideshow_data();
    void keysBehindSlideshow();
    void releaseReachesPageAfterScreenOff();
    void heldKeyIsOnePress();
    void keyEventCommandFollowsHost_data();
    void keyEventCommandFollowsHost();
    void brightness();
    void selfUpdate();
    void serviceError();
    void screenshotOfStandalonePage();
    void secondHostPageTitlesCentred();
    void hostPageOfFifteenIcons();

};

void tst_MainWindow::startsOnSlideshowAndSwitches()
{
    BoardFixture board;
    MainWindow window;
    window.initialization();
    QCOMPARE(window.size(), QSize(1280, 720));
    QVERIFY(!showsPage(window));
    QVERIFY(!window.isEnableKeyEvent());

    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    QVERIFY(showsPage(window));
    QVERIFY(!window.screenOffWindow()->timer()->isActive());

    window.slotHostEvent(HostEvent(HostEvent::ScreenOff));
    QVERIFY(!showsPage(window));

    // A small-window message brings the keys back and reaches the small window.
    SmallWindowMessage message;
    message.page = 0;
    window.slotHostEvent(HostEvent(HostEvent::SmallWindowUpdate, message));
    QVERIFY(showsPage(window));
    QCOMPARE(window.page()->smallWindow()->stack().currentIndex(), int(SmallWindow::PerformancePage));

    // A payload that does not match its type is ignored.
    window.slotHostEvent(HostEvent(HostEvent::KeyUpdate, 5));
    window.slotHostEvent(stateEvent(2));
    QCOMPARE(window.deviceType(), 2);
}

void tst_MainWindow::keysBehindSlideshow_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("events");
    QTest::newRow("host, key tile ignored") << 1 << 0x30 << 0;
    QTest::newRow("host, small window key") << 1 << 0x41 << 2;
    QTest::newRow("standalone toggle acts") << 3 << 0x46 << 1;
}

void tst_MainWindow::keysBehindSlideshow()
{
    QFETCH(int, deviceType);
    QFETCH(int, key);
    QFETCH(int, events);
    BoardFixture board;
    board.makeBacklight(255);
    MainWindow window;
    window.initialization();
    window.slotHostEvent(stateEvent(deviceType));
    QVERIFY(!showsPage(window));

    QSignalSpy sent(&window, &MainWindow::sendCommandMessage);
    press(window, key);
    release(window, key);
    QCOMPARE(sent.count(), events);
}

void tst_MainWindow::releaseReachesPageAfterScreenOff()
{
    BoardFixture board;
    MainWindow window;
    window.initialization();
    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    QSignalSpy sent(&window, &MainWindow::sendCommandMessage);

    press(window, 0x38);
    window.slotHostEvent(HostEvent(HostEvent::ScreenOff));
    release(window, 0x38);
    QCOMPARE(commands(sent), (QList<Command>{{0x0101, "1 7 1 1"}, {0x0101, "1 7 1 0"}}));
    QVERIFY(!window.page()->keyButtons().at(7)->isPressed());
}

void tst_MainWindow::heldKeyIsOnePress()
{
    // A held deck key repeats like any keyboard key; the host hears one press and one release.
    BoardFixture board;
    MainWindow window;
    window.initialization();
    window.slotHostEvent(stateEvent(1));
    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    QSignalSpy sent(&window, &MainWindow::sendCommandMessage);

    press(window, 0x38);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent up(QEvent::KeyRelease, 0x38, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&window, &up);
        QKeyEvent down(QEvent::KeyPress, 0x38, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&window, &down);
    }
    release(window, 0x38);
    QCOMPARE(commands(sent), (QList<Command>{{0x0101, "1 7 1 1"}, {0x0101, "1 7 1 0"}}));
}

void tst_MainWindow::keyEventCommandFollowsHost_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("commandAndId");
    QTest::newRow("desktop application") << 1 << 0x0101;
    QTest::newRow("second host") << 2 << 0x0502;
    QTest::newRow("unrecognised host") << 0 << 0x0102;
    QTest::newRow("host shut down") << 4 << 0x0102;
}

void tst_MainWindow::keyEventCommandFollowsHost()
{
    QFETCH(int, deviceType);
    QFETCH(int, commandAndId);
    BoardFixture board;
    board.makeBacklight(255);
    MainWindow window;
    window.initialization();
    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    window.slotHostEvent(stateEvent(deviceType));
    QSignalSpy sent(&window, &MainWindow::sendCommandMessage);
    press(window, 0x2D);
    QCOMPARE(commands(sent), (QList<Command>{{commandAndId, "1 4 1 1"}}));
}

void tst_MainWindow::brightness()
{
    BoardFixture board;
    MainWindow window;
    QSignalSpy sent(&window, &MainWindow::sendCommandMessage);

    // No backlight to write: nothing is answered.
    window.slotHostEvent(HostEvent(HostEvent::BrightnessUpdate, BrightnessMessage{50}));
    QCOMPARE(sent.count(), 0);

    board.makeBacklight(255, 0);
    window.slotHostEvent(HostEvent(HostEvent::BrightnessUpdate, BrightnessMessage{50}));
    QCOMPARE(board.backlight(), 127);
    QCOMPARE(commands(sent), (QList<Command>{{0x030A, "50"}}));

    window.slotHostEvent(HostEvent(HostEvent::BrightnessUpdate, BrightnessMessage{250}));
    QCOMPARE(board.backlight(), 255);
}

void tst_MainWindow::selfUpdate()
{
    BoardFixture board;
    MainWindow window;
    QSignalSpy sent(&window, &MainWindow::sendCommandMessage);
    const QString record = board.path(QStringLiteral("/calls.log"));
    QVERIFY(standins::install(board.path(QStringLiteral("/sbin/reboot")), record));

    // A package without its sum is refused: the host hears of the failure and the deck keeps running.
    const QString folder = board.path(QStringLiteral("/tmp/update"));
    QDir().mkpath(folder);
    BoardFixture::writeFile(folder + QStringLiteral("/TaveloDeckKey"), "new program");
    window.slotHostEvent(HostEvent(HostEvent::SelfUpdate, UpdateSelfMessage{folder}));
    QCOMPARE(commands(sent), (QList<Command>{{0x030C, "01"}}));
    QVERIFY(standins::calls(record).isEmpty());

    // A sound package is installed, answered with an empty text, and the board restarts.
    BoardFixture::writeFile(folder + QStringLiteral("/md5.txt"),
                            QCryptographicHash::hash("new program", QCryptographicHash::Md5).toHex());
    sent.clear();
    window.slotHostEvent(HostEvent(HostEvent::SelfUpdate, UpdateSelfMessage{folder}));
    QCOMPARE(commands(sent), (QList<Command>{{0x030C, ""}}));
    QCOMPARE(standins::calls(record), QStringList({"reboot"}));
    QFile installed(board.path(QStringLiteral("/userdata/TaveloDeckKey")));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), QByteArray("new program"));
}

void tst_MainWindow::serviceError()
{
    BoardFixture board;
    board.makeBacklight(255);
    MainWindow window;
    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    window.slotHostEvent(stateEvent(3));
    window.slotError(QStringLiteral("Host information not received"));
    QVERIFY(showsPage(window));

    window.slotHostEvent(stateEvent(1));
    window.slotError(QStringLiteral("Host information not received"));
    QVERIFY(!showsPage(window));
}

void tst_MainWindow::screenshotOfStandalonePage()
{
    BoardFixture board;
    MainWindow window;
    window.initialization();

    // The built-in shortcut page, unpacked and read as the device worker does.
    const QString folder = board.path(QStringLiteral("/tmp/standalone/"));
    QVERIFY(ProcessFile::decompressionZipFileS(QStringLiteral(":/resource/standalone/default.zip"), folder));
    const auto keys = Protocol::parseManifest(folder + QStringLiteral("manifest1.json"), folder);
    QVERIFY(keys && keys->size() == 13);
    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    for (const KeyAction &key : *keys)
        window.slotHostEvent(HostEvent::KeyActionUpdate(key));
    KeyAction titled = keys->at(7);
    titled.viewParams[0].text = QStringLiteral("Select all");
    window.slotHostEvent(HostEvent::KeyActionUpdate(titled));
    SmallWindowMessage usage;
    usage.page = 0;
    usage.cpu = 37;
    usage.ram = 62;
    usage.gpu = 8;
    window.slotHostEvent(HostEvent(HostEvent::SmallWindowUpdate, usage));
    window.show();

    const QImage shot = window.grab().toImage();
    QVERIFY(shot.save(QStringLiteral(TAVELO_BUILD_DIR "/deck_mainwindow.png")));
    QCOMPARE(shot.size(), QSize(1280, 720));
    // Tile centres carry their icons, the gaps between tiles stay black.
    for (const auto &button : window.page()->keyButtons()) {
        const QPoint centre = button->geometry().center();
        QVERIFY2(QColor(shot.pixel(centre)) != QColor(Qt::black), qPrintable(QString::number(button->id())));
    }
    QCOMPARE(QColor(shot.pixel(240, 100)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(100, 230)), QColor(Qt::black));
}

void tst_MainWindow::secondHostPageTitlesCentred()
{
    BoardFixture board;
    MainWindow window;
    window.initialization();
    const QString folder = board.path(QStringLiteral("/tmp/k880/"));
    QVERIFY(ProcessFile::decompressionZipFileS(QStringLiteral(":/resource/k880/default.zip"), folder));
    const auto keys = Protocol::parseManifest(folder + QStringLiteral("manifest.json"), folder);
    QVERIFY(keys && keys->size() == 13);
    window.slotHostEvent(stateEvent(2));
    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    for (const KeyAction &key : *keys)
        window.slotHostEvent(HostEvent::KeyActionUpdate(key));
    window.show();

    const QImage shot = window.grab().toImage();
    QVERIFY(shot.save(QStringLiteral(TAVELO_BUILD_DIR "/deck_mainwindow_second_host.png")));
    // The number on tile 0 is white and sits around the middle of the title area.
    const KeyButton *first = window.page()->keyButtons().at(0).get();
    const QRect area(first->mapTo(&window, QPoint(0, 0)), QSize(196, 184));
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(shot.pixel(x, y)).lightness() > 200) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    QVERIFY(top > area.top() && bottom < area.bottom());
    QVERIFY2(qAbs((top + bottom) / 2 - area.center().y()) < 20, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
}

void tst_MainWindow::hostPageOfFifteenIcons()
{
    BoardFixture board;
    MainWindow window;
    window.initialization();

    // A host page of 15 keys with 196x196 icons replaces the page before it, as the worker
    // unpacks and reads it.
    const QString folder = board.path(QStringLiteral("/tmp/icon/"));
    QVERIFY(QDir().mkpath(folder));
    BoardFixture::writeFile(folder + QStringLiteral("previous.png"), "old");
    const QString zip = board.path(QStringLiteral("/tmp/temp.zip"));
    BoardFixture::writeFile(zip, iconpage::package());
    QVERIFY(ProcessFile::decompressionZipFile(zip, folder));
    QStringList expected;
    for (const testzip::Entry &entry : iconpage::entries()) {
        QFile file(folder + QString::fromUtf8(entry.name));
        QVERIFY2(file.open(QIODevice::ReadOnly), entry.name.constData());
        QVERIFY2(file.readAll() == entry.data, entry.name.constData());
        expected << QString::fromUtf8(entry.name);
    }
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);

    const auto keys = Protocol::parseManifest(folder + QStringLiteral("manifest.json"), folder);
    QVERIFY(keys);
    window.slotHostEvent(HostEvent(HostEvent::ScreenOn));
    for (const KeyAction &key : *keys)
        window.slotHostEvent(HostEvent::KeyActionUpdate(key));
    window.show();
    const QImage shot = window.grab().toImage();
    // Every tile shows its own key's icon.
    QVERIFY(!window.page()->keyButtons().isEmpty());
    for (const auto &button : window.page()->keyButtons()) {
        const QColor got(shot.pixel(button->geometry().center()));
        const QColor want = iconpage::colourOf(button->id());
        const int distance = qAbs(got.red() - want.red()) + qAbs(got.green() - want.green()) + qAbs(got.blue() - want.blue());
        QVERIFY2(distance < 60, qPrintable(QStringLiteral("tile %1 shows %2, its icon is %3")
                                               .arg(button->id()).arg(got.name(), want.name())));
    }
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
