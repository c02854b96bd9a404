/*
 * Shows the time of day in one of several layouts and keeps it current. The constructor builds the
 * analogue clock and all labels once; updateUI() then takes sizes and visible parts from the mode
 * and size variant, and slotUpdateTime() fills in the texts from the clock source. The timer is
 * started by showEvent() and stopped by hideEvent(). updateUI() sets the AM/PM markers by mode
 * alone and slotUpdateTime() corrects them by the hour form, so a mode change calls the two in
 * that order.
 */
#include "time_widget.h"

#include "commonutils.h"
#include "image_clock_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

QString TimeWidget::m_language = QStringLiteral("en_US");

namespace {

// Pixel sizes for one pair of mode and size variant, except timeWeight, which is a font weight.
// metricsFor() fills the struct by position, so the order of the fields must match its brace
// lists.
struct FaceMetrics
{
    int clock;
    int outerSpacing;
    int textSpacing;
    int timeSize;
    int timeWeight;
    int timeLineHeight;
    int markerSize;
    int rowTwoSize;
    int rowTwoHeight;
};

// Relies on the enum keeping these faces in one run from RADIO_CLOCK_DATE_WEEK to RADIO_CLOCK_203;
// a value added between them counts as digital too.
bool isDigitalFace(RadioType mode)
{
    return mode >= RADIO_CLOCK_DATE_WEEK && mode <= RADIO_CLOCK_203;
}

FaceMetrics metricsFor(RadioType mode, SmallWindowType type)
{
    if (isDigitalFace(mode) && type == SMALL_WINDOW_EDITOR)
        return {52, 6, 3, 40, 600, 40, 11, 9, 13};
    if (isDigitalFace(mode) && type == SMALL_WINDOW_BOARD)
        return {40, 2, 0, 30, 600, 40, 8, 7, 13};
    if (mode == RADIO_1 && type == SMALL_WINDOW_EDITOR)
        return {52, 6, 0, 30, 600, 40, 11, 9, 13};
    // The remaining pairs land here, such as RADIO_1 on the board: a 40 px clock with 24 px digits
    // at weight 700, against 52 px and 30 px at weight 600 in the editor.
    return {40, 2, 0, 24, 700, 32, 8, 7, 10};
}

QString timeLabelStyle(const char* color, int size, int weight)
{
    // Each arg() replaces the lowest placeholder left, so the calls must follow the order colour,
    // size, weight.
    return QStringLiteral("QLabel{color:%1; font-size:%2px; font-weight:%3; background:transparent; border:none;}")
        .arg(QLatin1String(color))
        .arg(size)
        .arg(weight);
}

QString twoDigits(int value)
{
    // The width 2 is a minimum that the zero fills up: 7 gives 07, while 12 stays 12.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Both sources are set before the body runs, because slotUpdateTime() at its end already calls
// them.
TimeWidget::TimeWidget(QWidget* parent)
    : QWidget(parent),
      m_clockSource([] { return QDateTime::currentDateTime(); }),
      m_hourFormat([] { return CommonUtils::is24HourFormatQt(QLocale::system()); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background:transparent;"));
    if (parent)
        resize(parent->size());

    m_clock = new ImageClockWidget(this);
    m_timeLabel = new QLabel(this);
    m_besideMarker = new QLabel(this);
    m_underMarker = new QLabel(this);
    m_dateLabel = new QLabel(this);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_underMarker->setAlignment(Qt::AlignCenter);
    m_dateLabel->setAlignment(Qt::AlignCenter);
    m_besideMarker->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    m_outer = new QHBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    auto* clockColumn = new QVBoxLayout;
    clockColumn->setContentsMargins(0, 0, 0, 0);
    clockColumn->setSpacing(0);
    clockColumn->addStretch();
    clockColumn->addWidget(m_clock);
    clockColumn->addStretch();
    m_textColumn = new QVBoxLayout;
    m_textColumn->setContentsMargins(0, 0, 0, 0);
    m_textColumn->setSpacing(0);
    auto* rowOne = new QHBoxLayout;
    rowOne->setContentsMargins(0, 0, 0, 0);
    rowOne->setSpacing(0);
    rowOne->addWidget(m_timeLabel);
    rowOne->addWidget(m_besideMarker);
    auto* rowTwo = new QHBoxLayout;
    rowTwo->setContentsMargins(0, 0, 0, 0);
    rowTwo->setSpacing(0);
    rowTwo->addWidget(m_underMarker);
    rowTwo->addWidget(m_dateLabel);
    m_textColumn->addStretch();
    m_textColumn->addLayout(rowOne);
    m_textColumn->addLayout(rowTwo);
    m_textColumn->addStretch();
    m_outer->addStretch();
    m_outer->addLayout(clockColumn);
    m_outer->addLayout(m_textColumn);
    m_outer->addStretch();

    // Needs all widgets and both layouts above, which it uses unchecked. The timer is only
    // prepared here, so a face that is never shown does not tick.
    updateUI();
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TimeWidget::slotUpdateTime);
    slotUpdateTime();
}

// Updates before the timer starts, since the first tick comes a full second later and the face
// would show the time of its hiding until then.
void TimeWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A face nobody sees (its window in the tray) does not wake the program every second.
    slotUpdateTime();
    m_timer.start();
}

void TimeWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void TimeWidget::setType(SmallWindowType type)
{
    m_type = type;
    updateUI();
}

void TimeWidget::setTimeType(RadioType mode)
{
    m_mode = mode;
    updateUI();
    slotUpdateTime();
}

void TimeWidget::setLanguage(const QString& locale)
{
    m_language = locale;
}

void TimeWidget::setClock(Clock clock)
{
    // An empty function is ignored and the old source stays, because calling an empty
    // std::function throws.
    if (clock)
        m_clockSource = std::move(clock);
    slotUpdateTime();
}

void TimeWidget::setHourFormat(HourFormat hourFormat)
{
    if (hourFormat)
        m_hourFormat = std::move(hourFormat);
    slotUpdateTime();
}

void TimeWidget::updateUI()
{
    const FaceMetrics m = metricsFor(m_mode, m_type);
    m_clock->setMinimumSize(m.clock, m.clock);
    m_outer->setSpacing(m.outerSpacing);
    m_textColumn->setSpacing(m.textSpacing);

    m_timeLabel->setStyleSheet(timeLabelStyle("#FFFFFF", m.timeSize, m.timeWeight));
    m_timeLabel->setFixedHeight(m.timeSize);
    m_besideMarker->setStyleSheet(timeLabelStyle("#DFDEDF", m.markerSize, 600));
    // As tall as the digits and aligned to the bottom, so the marker stands at their foot.
    m_besideMarker->setFixedHeight(m.timeSize);
    m_underMarker->setStyleSheet(timeLabelStyle("#DFDEDF", m.rowTwoSize, 400));
    m_underMarker->setFixedHeight(m.rowTwoHeight);
    m_dateLabel->setStyleSheet(timeLabelStyle("#DFDEDF", m.rowTwoSize, 400));
    m_dateLabel->setFixedHeight(m.rowTwoHeight);

    switch (m_mode) {
    case RADIO_1:
        m_clock->setVisible(true);
        m_underMarker->setVisible(true);
        m_besideMarker->setVisible(false);
        m_dateLabel->setVisible(false);
        break;
    case RADIO_CLOCK_DATE_WEEK:
    case RADIO_CLOCK_WEEK:
    case RADIO_CLOCK_DATE:
        m_clock->setVisible(false);
        m_underMarker->setVisible(false);
        m_besideMarker->setVisible(false);
        m_dateLabel->setVisible(true);
        break;
    case RADIO_CLOCK_203:
        m_clock->setVisible(false);
        m_underMarker->setVisible(false);
        m_besideMarker->setVisible(true);
        m_dateLabel->setVisible(false);
        break;
    // Another mode leaves the visibility as the previous one set it.
    default:
        break;
    }
}

void TimeWidget::slotUpdateTime()
{
    // One reading serves the dial, the digits and the date, so they agree even around midnight.
    m_now = m_clockSource();
    const QTime time = m_now.time();
    m_clock->updateTime(time);
    const QDate date = m_now.date();
    const QString week = CommonUtils::getWeek(date, m_language);
    const QString dateText = CommonUtils::getDate(date, m_language);

    int hour = time.hour();
    QLabel* marker = m_mode == RADIO_1 ? m_underMarker : m_besideMarker;
    // Other modes keep the 24-hour number and leave the markers alone.
    if (m_mode == RADIO_1 || isDigitalFace(m_mode)) {
        if (m_hourFormat()) {
            marker->setVisible(false);
        } else {
            marker->setVisible(true);
            // Decided before the hour is reduced below: 13:05 is PM and then reads 01:05, 00:30 is
            // AM and reads 12:30.
            marker->setText(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            // The 12-hour dial runs 12, 1, ..., 11: midnight and noon both read 12.
            hour %= 12;
            if (hour == 0)
                hour = 12;
        }
    }

    switch (m_mode) {
    case RADIO_CLOCK_DATE_WEEK:
        // The two-argument arg() fills both places in one pass, so a percent sign in the date text
        // could not be taken for a placeholder.
        m_dateLabel->setText(QStringLiteral("%1 %2").arg(dateText, week));
        break;
    case RADIO_CLOCK_WEEK:
        m_dateLabel->setText(week);
        break;
    case RADIO_CLOCK_DATE:
        m_dateLabel->setText(dateText);
        break;
    default:
        break;
    }
    m_timeLabel->setText(twoDigits(hour) + QLatin1Char(':') + twoDigits(time.minute()));
}
