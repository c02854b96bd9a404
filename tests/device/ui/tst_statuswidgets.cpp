#include "circular_progress.h"
#include "image_clock_widget.h"
#include "performance_combination.h"
#include "performance_widget.h"
#include "status_widget.h"
#include "time_widget.h"
#include "ui_resources.h"

#include <QTest>

class tst_StatusWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { deckUiInitResources(); }

    void digitalClock_data();
    void digitalClock();
    void formatChangeRedrawsAtOnce();
    void clockPageLayout();
    void handAngles_data();
    void handAngles();
    void clockFaceIsDrawn();
    void gauges();
    void ringDrawsClockwiseFromTop();
    void statusPage();
};

void tst_StatusWidgets::digitalClock_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("periodShown");
    QTest::addColumn<QString>("period");

    QTest::newRow("24h morning") << 0 << QTime(9, 5) << "09 : 05" << false << "";
    QTest::newRow("24h late") << 0 << QTime(23, 59) << "23 : 59" << false << "";
    QTest::newRow("12h after midnight") << 1 << QTime(0, 7) << "12 : 07" << true << "AM";
    QTest::newRow("12h noon") << 1 << QTime(12, 0) << "12 : 00" << true << "PM";
    QTest::newRow("12h afternoon") << 1 << QTime(13, 45) << "01 : 45" << true << "PM";
    // An unknown format shows the period line but keeps the 24-hour digits and the old period.
    QTest::newRow("unknown format") << 2 << QTime(13, 45) << "13 : 45" << true << "AM";
}

void tst_StatusWidgets::digitalClock()
{
    QFETCH(int, format);
    QFETCH(QTime, time);
    QFETCH(QString, digits);
    QFETCH(bool, periodShown);
    QFETCH(QString, period);

    QWidget parent;
    parent.resize(458, 196);
    TimeWidget clock(&parent);
    parent.show();
    clock.setFormate(1);
    clock.setTime(QTime(8, 0)); // leaves "AM" behind
    clock.setFormate(format);
    clock.setTime(time);
    QCOMPARE(clock.timeLabel()->text(), digits);
    QCOMPARE(clock.periodLabel()->isVisible(), periodShown);
    if (periodShown)
        QCOMPARE(clock.periodLabel()->text(), period);
}

void tst_StatusWidgets::formatChangeRedrawsAtOnce()
{
    TimeWidget clock;
    QVERIFY(clock.timeLabel()->text().isEmpty());
    clock.setFormate(0);
    const QTime now = QTime::currentTime();
    QCOMPARE(clock.timeLabel()->text().left(2), now.toString(QStringLiteral("HH")));
}

void tst_StatusWidgets::clockPageLayout()
{
    QWidget parent;
    parent.resize(458, 196);
    parent.setStyleSheet(QStringLiteral("background-color: black;"));
    TimeWidget page(&parent);
    page.setFormate(1);
    page.setTime(QTime(13, 45, 10));
    parent.show();
    QCoreApplication::processEvents();
    page.grab().save(QStringLiteral(TAVELO_BUILD_DIR "/deck_clock_page.png"));

    // Analogue clock on the left, digits to its right, the period line below the digits.
    const QRect clock = page.clock()->geometry();
    const QRect digits = page.timeLabel()->geometry();
    const QRect period = page.periodLabel()->geometry();
    QCOMPARE(clock.size(), QSize(163, 163));
    QVERIFY(clock.right() < digits.left());
    QVERIFY(digits.bottom() <= period.top());
    QVERIFY(digits.right() < 458);
}

void tst_StatusWidgets::handAngles_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("hour");
    QTest::addColumn<double>("minute");
    QTest::addColumn<double>("second");
    QTest::newRow("3:30") << QTime(3, 30) << 105.0 << 180.0 << 0.0;
    QTest::newRow("3:31 drops the half minute") << QTime(3, 31) << 105.0 << 186.0 << 0.0;
    QTest::newRow("20 seconds") << QTime(15, 10, 20) << 95.0 << 62.0 << 120.0;
}

void tst_StatusWidgets::handAngles()
{
    QFETCH(QTime, time);
    QFETCH(double, hour);
    QFETCH(double, minute);
    QFETCH(double, second);
    ImageClockWidget clock;
    clock.updateTime(time);
    QCOMPARE(clock.hourAngle(), hour);
    QCOMPARE(clock.minuteAngle(), minute);
    QCOMPARE(clock.secondAngle(), second);
}

void tst_StatusWidgets::clockFaceIsDrawn()
{
    ImageClockWidget clock;
    clock.resize(163, 163);
    clock.updateTime(QTime(0, 0, 0));
    const QImage image = clock.grab().toImage();
    // The dark face fills the middle; the orange dot sits on the centre.
    QCOMPARE(QColor(image.pixel(40, 120)), QColor(QStringLiteral("#2C292C")));
    const QColor dot = image.pixel(80, 80);
    QVERIFY2(dot.red() > 200 && dot.green() > 90 && dot.blue() < 80, qPrintable(dot.name()));
}

void tst_StatusWidgets::gauges()
{
    PerformanceCombinationWidget page(QStringLiteral("CPU"), QStringLiteral("RAM"), QStringLiteral("GPU"));
    const QList<QPair<int, QString>> values{{0, "0%"}, {100, "100%"}, {250, "250%"}};
    // Whatever font stands in for the named one, values and names are shown whole in their labels.
    const auto fits = [](const QLabel *label) {
        return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
    };
    for (const auto &value : values) {
        page.setValue(QStringLiteral("GPU"), value.first);
        QCOMPARE(page.gauge(QStringLiteral("GPU"))->valueLabel()->text(), value.second);
        QVERIFY2(fits(page.gauge(QStringLiteral("GPU"))->valueLabel()), qPrintable(value.second));
    }
    for (const QString &name : {QStringLiteral("CPU"), QStringLiteral("RAM"), QStringLiteral("GPU")})
        QVERIFY2(fits(page.gauge(name)->nameLabel()), qPrintable(name));
    QCOMPARE(page.gauge(QStringLiteral("GPU"))->nameLabel()->text(), QStringLiteral("GPU"));
    QCOMPARE(page.gauge(QStringLiteral("GPU"))->pos(), QPoint(315, 37));

    page.setValue(QStringLiteral("DISK"), 40); // no such gauge
    page.setIconUrl(QStringLiteral("DISK"), QStringLiteral("x.svg"));
    QCOMPARE(page.gauge(QStringLiteral("CPU"))->valueLabel()->text(), QStringLiteral("0%"));
    QCOMPARE(page.gauge(QStringLiteral("RAM"))->valueLabel()->text(), QStringLiteral("0%"));
    QVERIFY(page.gauge(QStringLiteral("CPU"))->ring()->isHidden());
}

void tst_StatusWidgets::ringDrawsClockwiseFromTop()
{
    CircularProgressWidget ring;
    ring.resize(95, 95);
    ring.value = 50;
    ring.iconPath = QStringLiteral("://resource/icon/CPU-5-1.svg");
    const QImage image = ring.grab().toImage();
    const QColor progress(QStringLiteral("#28bf3b"));
    const QColor track(QStringLiteral("#191919"));
    // Half way: the right half of the ring is green, the left half still the track.
    QCOMPARE(QColor(image.pixel(85, 47)), progress);
    QCOMPARE(QColor(image.pixel(10, 47)), track);
    QCOMPARE(QColor(image.pixel(47, 85)), progress);
    // The icon is drawn in the middle.
    QCOMPARE(qAlpha(image.pixel(47, 47)) > 0 || QColor(image.pixel(47, 47)) == QColor(Qt::white), true);
}

void tst_StatusWidgets::statusPage()
{
    StatusWidget status;
    status.setStatus(2);
    QCOMPARE(status.label()->pixmap(Qt::ReturnByValue).size(), QSize(458, 196));
    status.setStatus(5);
    status.setStatus(-1);
    status.setStatus(2);
    QCOMPARE(status.status(), 2);
    QCOMPARE(status.label()->pixmap(Qt::ReturnByValue).size(), QSize(458, 196));

    status.setStatus(0);
    QCOMPARE(status.label()->text(), QStringLiteral("请输入语音"));
    QCOMPARE(status.label()->font().pixelSize(), 25);
}

QTEST_MAIN(tst_StatusWidgets)
#include "tst_statuswidgets.moc"
