#include "time_widget.h"

#include "image_clock_widget.h"

#include <QFont>
#include <QFontMetrics>

namespace {
constexpr int kTimePixelSize = 79;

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

    m_timeLabel->setFont(clockFont(kTimePixelSize));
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
    fitTimeFont();
}

void TimeWidget::fitTimeFont()
{
    // The room the row leaves the digits: its width less its margins, the clock and one gap (the
    // stretches on either side take no gap).
    const QMargins margins = m_row->contentsMargins();
    const int room = width() - margins.left() - margins.right() - m_clock->width() - qMax(0, m_row->spacing());
    const QFont full = clockFont(kTimePixelSize);
    const int needed = QFontMetrics(full).horizontalAdvance(m_timeLabel->text())
        + 2 * m_timeLabel->margin() + 2;
    int pixelSize = kTimePixelSize;
    if (room > 0 && needed > room)
        pixelSize = qMax(1, kTimePixelSize * room / needed);
    if (m_timeLabel->font().pixelSize() != pixelSize)
        m_timeLabel->setFont(clockFont(pixelSize));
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
