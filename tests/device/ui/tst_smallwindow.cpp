#include "board_fixture.h"
#include "image_clock_widget.h"
#include "performance_combination.h"
#include "performance_widget.h"
#include "small_window.h"
#include "time_widget.h"
#include "ui_resources.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const Key::Data kData{0x41, 1, 13};

SmallWindowMessage message(int page, int cpu = 0, int ram = 0, int gpu = 0, int format = 0)
{
    SmallWindowMessage m;
    m.page = page;
    m.cpu = cpu;
    m.ram = ram;
    m.gpu = gpu;
    m.timeFormat = format;
    return m;
}
}

class tst_SmallWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { deckUiInitResources(); }

    void messagesChoosePage();
    void hostPressCyclesPages_data();
    void hostPressCyclesPages();
    void standalonePressOpensWebSite_data();
    void standalonePressOpensWebSite();
    void keyIcon();
    void clockDigitsFit_data();
    void clockDigitsFit();
};

void tst_SmallWindow::messagesChoosePage()
{
    SmallWindow window(QSize(458, 196), kData);
    QCOMPARE(window.stack().currentIndex(), int(SmallWindow::ClockPage));

    window.update(message(2, 35, 62, 12, 1));
    QVERIFY(window.stack().isHidden());
    // Usage values and the clock format arrive also while the gauges are out of view.
    QCOMPARE(window.performance()->gauge(QStringLiteral("CPU"))->valueLabel()->text(), QStringLiteral("35%"));
    QCOMPARE(window.performance()->gauge(QStringLiteral("RAM"))->valueLabel()->text(), QStringLiteral("62%"));
    QCOMPARE(window.performance()->gauge(QStringLiteral("GPU"))->valueLabel()->text(), QStringLiteral("12%"));
    QCOMPARE(window.clock()->format(), 1);

    window.update(message(0));
    QVERIFY(!window.stack().isHidden());
    QCOMPARE(window.stack().currentIndex(), int(SmallWindow::PerformancePage));

    window.update(message(7));
    QCOMPARE(window.stack().currentIndex(), int(SmallWindow::PerformancePage));
    window.update(message(-1));
    QCOMPARE(window.stack().currentIndex(), int(SmallWindow::PerformancePage));
}

void tst_SmallWindow::hostPressCyclesPages_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("clock to gauges") << 1 << 0 << QStringList{"0 d 1 1", "0 d 1 0"};
    QTest::newRow("gauges to image") << 0 << 2 << QStringList{"2 d 1 1", "2 d 1 0"};
    QTest::newRow("image to clock") << 2 << 1 << QStringList{"1 d 1 1", "1 d 1 0"};
}

void tst_SmallWindow::hostPressCyclesPages()
{
    QFETCH(int, startPage);
    QFETCH(int, nextPage);
    QFETCH(QStringList, messages);
    SmallWindow window(QSize(458, 196), kData);
    window.update(message(startPage));
    QSignalSpy sent(&window, &KeyWidget::sendMessage);

    window.keyPress(kData.key);
    QCOMPARE(window.stack().currentIndex(), nextPage);
    QCOMPARE(window.stack().isHidden(), nextPage == SmallWindow::StatusPage);
    window.keyRelease(kData.key);
    QCOMPARE(window.stack().currentIndex(), nextPage);

    QStringList got;
    for (const auto &args : sent)
        got << args.at(0).toString();
    QCOMPARE(got, messages);
}

void tst_SmallWindow::standalonePressOpensWebSite_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("first");
    QTest::newRow("windows: run dialog") << QByteArray("win") << QByteArray::fromHex("0800150000000000");
    QTest::newRow("mac: search field") << QByteArray("mac") << QByteArray::fromHex("08002C0000000000");
}

void tst_SmallWindow::standalonePressOpensWebSite()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, first);
    BoardFixture board;
    board.setKeyMode(mode);
    SmallWindow::setWebAddress(QStringLiteral("deck.example"));
    SmallWindow window(QSize(458, 196), kData);
    window.deviceType = Protocol::STANDALONE;
    window.update(message(0));
    QSignalSpy sent(&window, &KeyWidget::sendMessage);
    QSignalSpy raw(&window, &KeyWidget::sendRawData);

    window.keyPress(kData.key);
    QCOMPARE(window.stack().currentIndex(), int(SmallWindow::StatusPage));
    QVERIFY(raw.count() > 0);
    QCOMPARE(raw.first().at(0).toByteArray(), first);
    // The address is typed as text: "d" is usage 0x07.
    bool typedAddress = false;
    for (const auto &args : raw)
        typedAddress |= args.at(0).toByteArray() == QByteArray::fromHex("0000070000000000");
    QVERIFY(typedAddress);

    const int reports = raw.count();
    window.keyRelease(kData.key);
    QCOMPARE(raw.count(), reports);
    QCOMPARE(sent.count(), 0);
}

void tst_SmallWindow::keyIcon()
{
    QTemporaryDir dir;
    QImage square(100, 100, QImage::Format_ARGB32);
    square.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("square.png"));
    square.save(path);

    SmallWindow window(QSize(458, 196), kData);
    window.update(path);
    QImage shown = window.iconLabel()->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(452, 190));
    // Stretched over the whole label, corners rounded off.
    QCOMPARE(QColor(shown.pixel(226, 95)), QColor(Qt::red));
    QCOMPARE(qAlpha(shown.pixel(451, 189)), 0);
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(shown.pixel(451, 95)), 255);

    KeyAction empty;
    empty.id = 13;
    empty.state = -1;
    window.update(empty);
    QVERIFY(window.iconLabel()->pixmap(Qt::ReturnByValue).isNull());

    window.update(path);
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    BoardFixture::writeFile(broken, "nope");
    window.update(broken);
    QVERIFY(window.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void tst_SmallWindow::clockDigitsFit_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QTime>("time");
    QTest::newRow("24h") << 0 << QTime(23, 58);
    QTest::newRow("12h") << 1 << QTime(12, 30);
}

void tst_SmallWindow::clockDigitsFit()
{
    // Whatever font stands in for the named one, the digital time is shown whole inside the key.
    QFETCH(int, format);
    QFETCH(QTime, time);
    QWidget screen;
    screen.resize(458, 196);
    screen.setStyleSheet(QStringLiteral("background-color: black;"));
    SmallWindow window(QSize(458, 196), kData, &screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    window.clock()->setFormate(format);
    window.clock()->setTime(time);
    QCoreApplication::processEvents();

    QLabel *digits = window.clock()->timeLabel();
    const QRect shown(digits->mapTo(&window, QPoint(0, 0)), digits->size());
    const int needed = digits->fontMetrics().horizontalAdvance(digits->text());
    QVERIFY2(digits->contentsRect().width() >= needed,
             qPrintable(QStringLiteral("%1 px for %2 px of text").arg(digits->contentsRect().width()).arg(needed)));
    QVERIFY2(QRect(QPoint(0, 0), window.size()).contains(shown),
             qPrintable(QStringLiteral("digits at %1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    QVERIFY(!shown.intersects(QRect(window.clock()->clock()->mapTo(&window, QPoint(0, 0)), window.clock()->clock()->size())));
    screen.grab().save(QStringLiteral(TAVELO_BUILD_DIR "/deck_small_window_clock.png"));
}

QTEST_MAIN(tst_SmallWindow)
#include "tst_smallwindow.moc"
