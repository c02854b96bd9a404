#pragma once

#include "svganalyzer.h"

#include <QSize>
#include <QSizeF>
#include <QSvgRenderer>
#include <QTime>
#include <QWidget>

// An analogue clock drawn from a face and three hand images; the owner gives it the time.
class ImageClockWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ImageClockWidget(QWidget *parent);

    void updateTime(QTime time);
    void calculateScale();
    QSizeF getSvgDefaultSize(const QSvgRenderer &renderer) const;

    void drawBg(QPainter *painter);
    void drawHour(QPainter *painter);
    void drawMin(QPainter *painter);
    void drawSec(QPainter *painter);
    void drawDot(QPainter *painter);

    double scale() const { return m_scale; }
    QSize designSize() const { return m_designSize; }
    double hourAngle() const;
    double minuteAngle() const;
    double secondAngle() const;
    // Where a hand turns, in widget pixels relative to its image's top-left corner.
    QPointF handPivot(const QString &hand) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initializeSvgDimensions();
    void loadSvgRotationInfo();
    void drawHand(QPainter *painter, QSvgRenderer &renderer, const QSizeF &size,
                  const SvgRotationInfo &info, const QString &hand, double angle);

    const QString m_facePath = QStringLiteral(":/TaveloDeck/resource/clock.svg");
    const QString m_hourPath = QStringLiteral(":/TaveloDeck/resource/HourHand90.svg");
    const QString m_minutePath = QStringLiteral(":/TaveloDeck/resource/MinuteHand.svg");
    const QString m_secondPath = QStringLiteral(":/TaveloDeck/resource/SecondHand.svg");
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_msec = 0;
    QSvgRenderer m_face;
    QSvgRenderer m_secondHand;
    QSvgRenderer m_minuteHand;
    QSvgRenderer m_hourHand;
    double m_scale = 1.0;
    QSize m_designSize{56, 56};
    QSizeF m_faceSize{-1, -1};
    QSizeF m_hourSize{-1, -1};
    QSizeF m_minuteSize{-1, -1};
    QSizeF m_secondSize{-1, -1};
    SvgRotationInfo m_hourInfo;
    SvgRotationInfo m_minuteInfo;
    SvgRotationInfo m_secondInfo;
};
