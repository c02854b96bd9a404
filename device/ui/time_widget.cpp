#include "time_widget.h"

#include "image_clock_widget.h"

#include <QFont>

namespace {
QFont clockFont(int pixelSize)
{
    QFont font(QStringLiteral("Source Han Sans"));
    font.setPixelSize(pixelSize);
    return font;
}
}

TimeWidget::TimeWidget(QWidget *parent)
    : QWidget(parent)
{
    if (parent)
        resize(parent->size());

    m_clock = new ImageClockWidget(this);
    m_clock->setFixedSize(163, 163);
    m_timeLabel = new QLabel(this);
    m_periodLabel = new QLabel(this);

    m_row = new QHBoxLayout(this);
    m_column = new QVBoxLayout;
    m_row->addStretch(1);
    m_row->addWidget(m_clock);
    m_row->addLayout(m_column);
    m_row->addStretch(1);

    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    m_column->addWidget(m_timeLabel, 0, Qt::AlignCenter);
    m_column->addWidget(m_periodLabel, 0, Qt::AlignCenter);
    m_column->addStretch(1);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_periodLabel->setAlignment(Qt::AlignCenter);

    m_periodLabel->setVisible(m_format != 0);

    m_timeLabel->setFont(clockFont(79));
    m_timeLabel->setStyleSheet(QStringLiteral("color: #ffffff;"));
    m_periodLabel->setFont(clockFont(32));
    m_periodLabel->setStyleSheet(QStringLiteral("color: #ffffff;"));

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TimeWidget::slotUpdateTime);
    m_timer->start();
}

void TimeWidget::setTime(QTime time)
{
    m_clock->updateTime(time);
    int hour = time.hour();
    const int minute = time.minute();
    if (m_format == 1) {
        QString period;
        if (hour > 11) {
            period = QStringLiteral("PM");
            hour -= 12;
        } else {
            period = QStringLiteral("AM");
        }
        m_periodLabel->setText(period);
        if (hour == 0)
            hour = 12;
    }
    m_timeLabel->setText(QStringLiteral("%1 : %2")
                             .arg(hour, 2, 10, QLatin1Char('0'))
                             .arg(minute, 2, 10, QLatin1Char('0')));
}

void TimeWidget::setFormate(int format)
{
    m_format = format;
    m_periodLabel->setVisible(format != 0);
    slotUpdateTime();
}

void TimeWidget::slotUpdateTime()
{
    setTime(QTime::currentTime());
}
