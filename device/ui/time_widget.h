#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

class ImageClockWidget;

// The small window's clock page: analogue clock on the left, digital time on the right.
class TimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TimeWidget(QWidget *parent = nullptr);

    void setTime(QTime time);
    // 0: 24 hours, 1: 12 hours with an AM/PM line.
    void setFormate(int format);

    int format() const { return m_format; }
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *periodLabel() const { return m_periodLabel; }
    ImageClockWidget *clock() const { return m_clock; }

public slots:
    void slotUpdateTime();

private:
    // Keeps the digits whole beside the analogue clock when the font at hand is wider than the
    // one the page was drawn for.
    void fitTimeFont();

    QHBoxLayout *m_row = nullptr;
    QVBoxLayout *m_column = nullptr;
    ImageClockWidget *m_clock = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_periodLabel = nullptr;
    QTimer *m_timer = nullptr;
    int m_format = 0;
};
