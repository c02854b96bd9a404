#pragma once

#include <QSvgRenderer>
#include <QTime>
#include <QWidget>

class QPainter;

// Analogue clock drawn from four vector images: face and three hands.
class ImageClockWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ImageClockWidget(QWidget *parent = nullptr);

    void updateTime(QTime time);

    // Rotations of the hands in degrees clockwise from 12 o'clock.
    double hourAngle() const;
    double minuteAngle() const;
    double secondAngle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawBg(QPainter *painter);
    void drawHour(QPainter *painter);
    void drawMin(QPainter *painter);
    void drawSec(QPainter *painter);
    void drawDot(QPainter *painter);
    QPoint centre() const;

    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    QSvgRenderer m_face;
    QSvgRenderer m_secondHand;
    QSvgRenderer m_minuteHand;
    QSvgRenderer m_hourHand;
};
