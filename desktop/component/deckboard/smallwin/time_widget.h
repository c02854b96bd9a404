#pragma once

#include "radiotype.h"
#include "smallwindowtype.h"

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class ImageClockWidget;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The clock faces of the small window: an analogue clock with the digital time (mode 1) or the
// digital time with date and/or weekday (modes 200 to 203). Ticks once a second while shown.
class TimeWidget : public QWidget
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    using HourFormat = std::function<bool()>;  // true for the 24-hour form

    explicit TimeWidget(QWidget* parent = nullptr);

    void setType(SmallWindowType type);
    void setTimeType(RadioType mode);
    // Interface locale code ("de_DE") of every clock face; takes effect at the next tick.
    static void setLanguage(const QString& locale);
    static QString language() { return m_language; }

    // Where the time and the hour form come from: the system clock and locale unless replaced.
    void setClock(Clock clock);
    void setHourFormat(HourFormat hourFormat);

    SmallWindowType type() const { return m_type; }
    RadioType timeType() const { return m_mode; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* besideMarkerLabel() const { return m_besideMarker; }
    QLabel* underMarkerLabel() const { return m_underMarker; }
    QLabel* dateLabel() const { return m_dateLabel; }
    ImageClockWidget* analogClock() const { return m_clock; }
    bool isTicking() const { return m_timer.isActive(); }

public slots:
    void slotUpdateTime();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateUI();

    static QString m_language;

    ImageClockWidget* m_clock = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_besideMarker = nullptr;
    QLabel* m_underMarker = nullptr;
    QLabel* m_dateLabel = nullptr;
    QHBoxLayout* m_outer = nullptr;
    QVBoxLayout* m_textColumn = nullptr;
    QTimer m_timer;
    QDateTime m_now;
    SmallWindowType m_type = SMALL_WINDOW_BOARD;
    RadioType m_mode = RADIO_1;
    Clock m_clockSource;
    HourFormat m_hourFormat;
};
