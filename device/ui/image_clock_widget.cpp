#include "image_clock_widget.h"

#include <QPainter>

namespace {
const QString kFace = QStringLiteral("://resource/icon/clock.svg");
const QString kHourHand = QStringLiteral("://resource/icon/HourHand90.svg");
const QString kMinuteHand = QStringLiteral("://resource/icon/MinuteHand.svg");
const QString kSecondHand = QStringLiteral("://resource/icon/SecondHand.svg");
}

ImageClockWidget::ImageClockWidget(QWidget *parent)
    : QWidget(parent)
    , m_face(kFace)
    , m_secondHand(kSecondHand)
    , m_minuteHand(kMinuteHand)
    , m_hourHand(kHourHand)
{
}

void ImageClockWidget::updateTime(QTime time)
{
    m_hour = time.hour();
    m_minute = time.minute();
    m_second = time.second();
    update();
}

double ImageClockWidget::hourAngle() const
{
    return (m_hour % 12) * 30 + m_minute / 2;
}

double ImageClockWidget::minuteAngle() const
{
    return (m_second / 60.0 + m_minute) * 6.0;
}

double ImageClockWidget::secondAngle() const
{
    return m_second * 6.0;
}

QPoint ImageClockWidget::centre() const
{
    return QPoint((width() - 1) / 2, (height() - 1) / 2);
}

void ImageClockWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    drawBg(&painter);
    drawHour(&painter);
    drawMin(&painter);
    drawSec(&painter);
    drawDot(&painter);
}

void ImageClockWidget::drawBg(QPainter *painter)
{
    painter->save();
    m_face.render(painter, QRectF(0, 0, width(), height()));
    painter->restore();
}

void ImageClockWidget::drawHour(QPainter *painter)
{
    painter->save();
    painter->translate(centre());
    painter->rotate(hourAngle());
    painter->translate(-4.673469387755102, -33.13489795918367);
    m_hourHand.render(painter, QRectF(0, 0, 9, 39));
    painter->restore();
}

void ImageClockWidget::drawMin(QPainter *painter)
{
    painter->save();
    painter->translate(centre());
    painter->rotate(minuteAngle());
    painter->translate(-4.673469387755102, -50.89408163265306);
    m_minuteHand.render(painter, QRectF(0, 0, 9, 56));
    painter->restore();
}

void ImageClockWidget::drawSec(QPainter *painter)
{
    painter->save();
    painter->translate(centre());
    painter->rotate(secondAngle());
    painter->translate(-2.336734693877551, -51.17448979591836);
    m_secondHand.render(painter, QRectF(0, 0, 4, 60));
    painter->restore();
}

void ImageClockWidget::drawDot(QPainter *painter)
{
    painter->save();
    painter->translate(centre());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(QColor(QStringLiteral("#FF8000")));
    painter->setPen(Qt::NoPen);
    painter->drawEllipse(QRect(QPoint(-2, -2), QPoint(1, 1)));
    painter->restore();
}
