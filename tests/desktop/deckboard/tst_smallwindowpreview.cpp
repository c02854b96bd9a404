#include "image_clock_widget.h"
#include "layoutposter.h"
#include "layoutwidget.h"
#include "performance_combination.h"
#include "performance_widget.h"
#include "roundedgiflabel.h"
#include "small_window.h"
#include "svganalyzer.h"
#include "time_widget.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// A processor that only records its renders.
class RecordingProcessor : public LayoutProcessor
{
public:
    void onLayoutLoad(const QString&, PluginLayout) override {}
    void onAddPluginLayout(const QString&, const QString&, PluginLayout) override {}
    void onRemovePluginLayout(const QString&, const QString&) override {}
    void onUpdatePluginLayout(const QString&, const QString&, QJsonObject) override {}
};

// The plug-in proxy's shape: a QObject and a processor.
class ObjectProcessor : public QObject, public RecordingProcessor
{
};

QFont polishedFont(QLabel* label)
{
    label->ensurePolished();
    return label->font();
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class tst_SmallWindowPreview : public QObject
{
    Q_OBJECT

private slots:
    void modesSelectPages_data();
    void modesSelectPages();
    void invalidModesAreIgnored();
    void rememberedModeReturnsAfterKnobSelection();
    void selectionBorder_data();
    void selectionBorder();
    void backgroundFollowsVariant();
    void gauges();
    void layoutProcessorRegistration();
    void hourForms_data();
    void hourForms();
    void clockTicksEverySecond();
    void dateTexts_data();
    void dateTexts();
    void faceMetrics();
    void svgAnalysis();
};

void tst_SmallWindowPreview::modesSelectPages_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::newRow("gauges") << 0 << 0;
    QTest::newRow("analogue clock") << 1 << 1;
    QTest::newRow("background only") << 2 << 2;
    QTest::newRow("knob layouts") << 100 << 3;
    QTest::newRow("time date week") << 200 << 1;
    QTest::newRow("time week") << 201 << 1;
    QTest::newRow("time date") << 202 << 1;
    QTest::newRow("time only") << 203 << 1;
}

void tst_SmallWindowPreview::modesSelectPages()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    SmallWindow window(QSize(128, 56));
    QCOMPARE(window.objectName(), QStringLiteral("smallWindow"));
    QCOMPARE(window.currentPage(), int(SmallWindow::TimePage));
    QCOMPARE(window.radioType(), RADIO_DEFAULT);
    window.slotChangeWidget(mode);
    QCOMPARE(window.currentPage(), page);
    QCOMPARE(int(window.radioType()), mode);
    if (page == SmallWindow::TimePage)
        QCOMPARE(int(window.timeWidget()->timeType()), mode);
}

void tst_SmallWindowPreview::invalidModesAreIgnored()
{
    SmallWindow window(QSize(128, 56));
    window.slotChangeWidget(202);
    for (int mode : {3, 150, 99, 204, -2}) {
        window.slotChangeWidget(mode);
        QCOMPARE(window.currentPage(), int(SmallWindow::TimePage));
        QCOMPARE(window.radioType(), RADIO_CLOCK_DATE);
        QCOMPARE(window.timeWidget()->timeType(), RADIO_CLOCK_DATE);
    }
}

void tst_SmallWindowPreview::rememberedModeReturnsAfterKnobSelection()
{
    SmallWindow window(QSize(128, 56));
    window.slotChangeWidget(0);
    window.onEncoderItemSelected(true);
    QCOMPARE(window.currentPage(), int(SmallWindow::EncoderPage));
    window.onEncoderItemSelected(false);
    QCOMPARE(window.currentPage(), int(SmallWindow::PerformancePage));

    // -1 changes nothing on screen but is remembered.
    window.onEncoderItemSelected(true);
    window.slotChangeWidget(-1);
    QCOMPARE(window.currentPage(), int(SmallWindow::EncoderPage));
    window.onEncoderItemSelected(false);
    QCOMPARE(window.currentPage(), int(SmallWindow::EncoderPage));
}

void tst_SmallWindowPreview::selectionBorder_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("editor") << 1 << false << "3px solid #404249; border-radius:16px";
    QTest::newRow("editor selected") << 1 << true << "3px solid rgb(0, 255, 230); border-radius:16px";
    QTest::newRow("board") << 0 << false << "border:none; border-radius:8px";
    QTest::newRow("board selected") << 0 << true << "2px solid rgb(0, 255, 230); border-radius:8px";
    QTest::newRow("other variant") << 7 << true << "";
}

void tst_SmallWindowPreview::selectionBorder()
{
    QFETCH(int, variant);
    QFETCH(bool, selected);
    QFETCH(QString, fragment);
    SmallWindow window(QSize(166, 72));
    window.setType(static_cast<SmallWindowType>(variant));
    window.setStyleSheetForItem(selected);
    const QString style = window.borderLabel()->styleSheet();
    if (fragment.isEmpty())
        QVERIFY(style.isEmpty());
    else
        QVERIFY2(style.contains(fragment), qPrintable(style));
}

void tst_SmallWindowPreview::backgroundFollowsVariant()
{
    SmallWindow window(QSize(166, 72));
    QCOMPARE(window.backgroundLabel()->geometry(), QRect(1, 1, 164, 70));
    QCOMPARE(window.backgroundLabel()->cornerRadius(), 8);
    window.setType(SMALL_WINDOW_EDITOR);
    QCOMPARE(window.backgroundLabel()->cornerRadius(), 16);
    QCOMPARE(window.encoderLayoutWidget()->size(), QSize(166, 72));

    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    window.setBackgroundImage(picture, true);
    QCOMPARE(window.backgroundLabel()->stillPixmap().size(), QSize(10, 10));
}

void tst_SmallWindowPreview::gauges()
{
    SmallWindow window(QSize(128, 56));
    PerformanceCombinationWidget* gauges = window.performanceWidget();
    QVERIFY(gauges->gauge(QStringLiteral("RAM"))->valueLabel()->text().isEmpty());
    window.setValue(QStringLiteral("CPU"), 0);
    window.setValue(QStringLiteral("GPU"), 37);
    window.setValue(QStringLiteral("DISK"), 50);
    QCOMPARE(gauges->gauge(QStringLiteral("CPU"))->valueLabel()->text(), QStringLiteral("0%"));
    QCOMPARE(gauges->gauge(QStringLiteral("GPU"))->valueLabel()->text(), QStringLiteral("37%"));
    QVERIFY(gauges->gauge(QStringLiteral("RAM"))->valueLabel()->text().isEmpty());
    QCOMPARE(gauges->gauge(QStringLiteral("CPU"))->nameLabel()->text(), QStringLiteral("CPU"));

    QCOMPARE(gauges->spacing(), 1);
    QCOMPARE(gauges->gauge(QStringLiteral("CPU"))->valueLabel()->height(), 18);
    window.setType(SMALL_WINDOW_EDITOR);
    QCOMPARE(gauges->spacing(), 2);
    QCOMPARE(gauges->gauge(QStringLiteral("CPU"))->valueLabel()->minimumWidth(), 48);
    QCOMPARE(polishedFont(gauges->gauge(QStringLiteral("CPU"))->valueLabel()).pixelSize(), 16);
}

void tst_SmallWindowPreview::layoutProcessorRegistration()
{
    RecordingProcessor processor;
    {
        SmallWindow window(QSize(128, 56));
        window.setupLayoutProcessor(&processor);
        QCOMPARE(processor.layoutRenders().size(), 1);
        PluginLayout layout;
        layout.id = QStringLiteral("$TA1");
        processor.updateLayout(1, layout);
        QCOMPARE(window.encoderLayoutWidget()->item(1)->layoutId(), QStringLiteral("$TA1"));
        QVERIFY(!window.encoderLayoutWidget()->isEmpty());
    }
    QVERIFY(processor.layoutRenders().isEmpty());

    // A proxy that the main window destroys before its child widgets is not touched again.
    auto* window = new SmallWindow(QSize(128, 56));
    auto* proxy = new ObjectProcessor;
    window->setupLayoutProcessor(proxy);
    QCOMPARE(proxy->layoutRenders().size(), 1);
    delete proxy;
    delete window;

    // Moving to another processor leaves the first one.
    RecordingProcessor first;
    RecordingProcessor second;
    SmallWindow moved(QSize(128, 56));
    moved.setupLayoutProcessor(&first);
    moved.setupLayoutProcessor(&second);
    QVERIFY(first.layoutRenders().isEmpty());
    QCOMPARE(second.layoutRenders().size(), 1);
}

void tst_SmallWindowPreview::hourForms_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("twentyFour");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("marker");  // empty: no marker shown

    QTest::newRow("00:15 12h") << 203 << QTime(0, 15) << false << "12:15" << "AM";
    QTest::newRow("09:05 12h") << 203 << QTime(9, 5) << false << "09:05" << "AM";
    QTest::newRow("12:15 12h") << 203 << QTime(12, 15) << false << "12:15" << "PM";
    QTest::newRow("13:15 12h") << 203 << QTime(13, 15) << false << "01:15" << "PM";
    QTest::newRow("23:59 12h") << 200 << QTime(23, 59) << false << "11:59" << "PM";
    QTest::newRow("00:15 24h") << 203 << QTime(0, 15) << true << "00:15" << "";
    QTest::newRow("13:15 24h") << 203 << QTime(13, 15) << true << "13:15" << "";
    QTest::newRow("clock face 00:30 12h") << 1 << QTime(0, 30) << false << "12:30" << "AM";
    QTest::newRow("clock face 00:30 24h") << 1 << QTime(0, 30) << true << "00:30" << "";
}

void tst_SmallWindowPreview::hourForms()
{
    QFETCH(int, mode);
    QFETCH(QTime, time);
    QFETCH(bool, twentyFour);
    QFETCH(QString, shown);
    QFETCH(QString, marker);

    TimeWidget face;
    face.setClock([time] { return QDateTime(QDate(2026, 3, 2), time); });
    face.setHourFormat([twentyFour] { return twentyFour; });
    face.setTimeType(static_cast<RadioType>(mode));

    QCOMPARE(face.timeLabel()->text(), shown);
    QLabel* used = mode == 1 ? face.underMarkerLabel() : face.besideMarkerLabel();
    QLabel* unused = mode == 1 ? face.besideMarkerLabel() : face.underMarkerLabel();
    QCOMPARE(used->isHidden(), marker.isEmpty());
    if (!marker.isEmpty())
        QCOMPARE(used->text(), marker);
    QVERIFY(unused->isHidden());
    QCOMPARE(face.analogClock()->isHidden(), mode != 1);
}

void tst_SmallWindowPreview::clockTicksEverySecond()
{
    QTime now(8, 0);
    TimeWidget face;
    face.setHourFormat([] { return true; });
    face.setClock([&now] { return QDateTime(QDate(2026, 3, 2), now); });
    face.setTimeType(RADIO_CLOCK_203);
    QCOMPARE(face.timeLabel()->text(), QStringLiteral("08:00"));
    // Only a face on screen ticks.
    QVERIFY(!face.isTicking());
    face.show();
    QVERIFY(face.isTicking());
    now = QTime(21, 7);
    QTRY_COMPARE_WITH_TIMEOUT(face.timeLabel()->text(), QStringLiteral("21:07"), 10000);
    face.hide();
    QVERIFY(!face.isTicking());
    // Shown again, it shows the time at once.
    now = QTime(22, 15);
    face.show();
    QCOMPARE(face.timeLabel()->text(), QStringLiteral("22:15"));
}

void tst_SmallWindowPreview::dateTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    // 2 March 2026 is a Monday.
    QTest::newRow("de date") << "de_DE" << 202 << "02.03.2026";
    QTest::newRow("pt date") << "pt_PT" << 202 << "02/03/2026";
    QTest::newRow("es date") << "es_ES" << 202 << "02/03/2026";
    QTest::newRow("en date") << "en_US" << 202 << "2026/03/02";
    QTest::newRow("en date and week") << "en_US" << 200 << "2026/03/02 Mon";
    QTest::newRow("de week") << "de_DE" << 201 << "Mo";
}

void tst_SmallWindowPreview::dateTexts()
{
    QFETCH(QString, language);
    QFETCH(int, mode);
    QFETCH(QString, text);
    const QString previous = TimeWidget::language();
    TimeWidget::setLanguage(language);
    TimeWidget face;
    face.setClock([] { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); });
    face.setTimeType(static_cast<RadioType>(mode));
    const QString shown = face.dateLabel()->text();
    TimeWidget::setLanguage(previous);
    QCOMPARE(shown, text);
    QVERIFY(!face.dateLabel()->isHidden());
}

void tst_SmallWindowPreview::faceMetrics()
{
    TimeWidget face;
    face.setTimeType(RADIO_1);
    QCOMPARE(face.analogClock()->minimumSize(), QSize(40, 40));
    QFont font = polishedFont(face.timeLabel());
    QCOMPARE(font.pixelSize(), 24);
    QCOMPARE(font.weight(), QFont::Bold);

    face.setType(SMALL_WINDOW_EDITOR);
    QCOMPARE(face.analogClock()->minimumSize(), QSize(52, 52));
    QCOMPARE(polishedFont(face.timeLabel()).pixelSize(), 30);

    face.setTimeType(RADIO_CLOCK_DATE_WEEK);
    QCOMPARE(polishedFont(face.timeLabel()).pixelSize(), 40);
    QCOMPARE(polishedFont(face.timeLabel()).weight(), QFont::DemiBold);
    QVERIFY(face.analogClock()->isHidden());
}

void tst_SmallWindowPreview::svgAnalysis()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString threeNumbers = folder.filePath(QStringLiteral("three.svg"));
    QVERIFY(writeText(threeNumbers, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\" "
                                    "viewBox=\"0 0 10\"><rect width=\"10\" height=\"20\"/></svg>"));
    SvgRotationInfo info = SvgAnalyzer::parseRotationInfo(threeNumbers);
    QCOMPARE(info.viewBoxSize, QSizeF(0, 0));
    QCOMPARE(info.rotationPoint, QPointF(0, 0));  // no circle
    QVERIFY(info.isValid);
    QCOMPARE(info.defaultSize, QSizeF(10, 20));

    const QString withCircle = folder.filePath(QStringLiteral("hand.svg"));
    QVERIFY(writeText(withCircle, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 40\">"
                                  "<circle r=\"2\" cx=\"4\" cy=\"33.5\"/></svg>"));
    info = SvgAnalyzer::parseRotationInfo(withCircle);
    QCOMPARE(info.viewBoxSize, QSizeF(8, 40));
    QCOMPARE(info.rotationPoint, QPointF(4, 33.5));

    QCOMPARE(SvgAnalyzer::recommendRotationPoint(QSizeF(100, 200), QStringLiteral("minute")), QPointF(50, 170));
    QCOMPARE(SvgAnalyzer::recommendRotationPoint(QSizeF(std::nan(""), 200), QStringLiteral("hour")), QPointF(0, 0));
}

QTEST_MAIN(tst_SmallWindowPreview)
#include "tst_smallwindowpreview.moc"
