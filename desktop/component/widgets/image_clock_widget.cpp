/*
 * Paints an analogue clock from four SVG images: a face and three hands. The constructor loads
 * them and reads their sizes and rotation points, updateTime() stores a time and requests a
 * repaint, and paintEvent() draws everything from that state. All hands share m_scale, which
 * resizeEvent() derives from the face's design size, so hands and pivots grow together.
 */
#include "image_clock_widget.h"

#include "widgetkitlog.h"

#include <QPainter>

ImageClockWidget::ImageClockWidget(QWidget *parent)
    : QWidget(parent)
{
    ensureWidgetKitResources();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_face.load(m_facePath);
    m_secondHand.load(m_secondPath);
    m_minuteHand.load(m_minutePath);
    m_hourHand.load(m_hourPath);
    // Must follow the loads, since the sizes are read from the renderers.
    initializeSvgDimensions();
    loadSvgRotationInfo();
    if (m_faceSize.width() >= 0 && m_faceSize.height() >= 0)
        m_designSize = m_faceSize.toSize();
}

QSizeF ImageClockWidget::getSvgDefaultSize(const QSvgRenderer &renderer) const
{
    // The negative size marks an image that failed to load; drawHand() then skips that hand, and
    // the constructor keeps the existing m_designSize.
    return renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF(-1, -1);
}

void ImageClockWidget::initializeSvgDimensions()
{
    m_faceSize = getSvgDefaultSize(m_face);
    m_hourSize = getSvgDefaultSize(m_hourHand);
    m_minuteSize = getSvgDefaultSize(m_minuteHand);
    m_secondSize = getSvgDefaultSize(m_secondHand);
}

void ImageClockWidget::loadSvgRotationInfo()
{
    m_hourInfo = SvgAnalyzer::parseRotationInfo(m_hourPath);
    m_minuteInfo = SvgAnalyzer::parseRotationInfo(m_minutePath);
    m_secondInfo = SvgAnalyzer::parseRotationInfo(m_secondPath);
    qCDebug(lcWidgetKit) << "=== SVG Rotation Info ===";
    qCDebug(lcWidgetKit) << "Hour hand rotation:" << m_hourInfo.rotationPoint;
    qCDebug(lcWidgetKit) << "Minute hand rotation:" << m_minuteInfo.rotationPoint;
    qCDebug(lcWidgetKit) << "Second hand rotation:" << m_secondInfo.rotationPoint;
}

void ImageClockWidget::updateTime(QTime time)
{
    m_hour = time.hour();
    m_minute = time.minute();
    m_second = time.second();
    m_msec = time.msec();
    update();
}

void ImageClockWidget::calculateScale()
{
    // Avoids dividing by zero; m_scale keeps its last value.
    if (m_designSize.width() <= 0 || m_designSize.height() <= 0)
        return;
    // The smaller ratio keeps the clock inside the widget: a 100 x 100 design in a 300 x 200
    // widget gets min(3, 2) = 2.
    m_scale = qMin(double(width()) / m_designSize.width(), double(height()) / m_designSize.height());
}

void ImageClockWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    calculateScale();
}

double ImageClockWidget::hourAngle() const
{
    // 30 degrees per hour plus half a degree per minute: 15:30 gives 3 * 30 + 15 = 105.
    return (m_hour % 12) * 30 + m_minute / 2;
}

double ImageClockWidget::minuteAngle() const
{
    // The seconds move the hand between minute marks: 15 min 30 s gives 15.5 * 6 = 93 degrees.
    return (m_minute + m_second / 60.0) * 6;
}

double ImageClockWidget::secondAngle() const
{
    return m_second * 6;
}

QPointF ImageClockWidget::handPivot(const QString &hand) const
{
    const SvgRotationInfo &info = hand == QLatin1String("hour") ? m_hourInfo
        : hand == QLatin1String("minute")                       ? m_minuteInfo
                                                                : m_secondInfo;
    const QSizeF &size = hand == QLatin1String("hour") ? m_hourSize
        : hand == QLatin1String("minute")              ? m_minuteSize
                                                       : m_secondSize;
    // A rotation point of (0, 0) counts as absent, like an invalid one, and the recommended point
    // for the hand's size is used. Both are in SVG units, hence the scaling.
    if (info.isValid && !info.rotationPoint.isNull())
        return info.rotationPoint * m_scale;
    return SvgAnalyzer::recommendRotationPoint(size, hand) * m_scale;
}

void ImageClockWidget::drawBg(QPainter *painter)
{
    const int side = qMin(width(), height());
    // Centres the square. At an even width of 200 with side 200 the sum is 99 - 100 = -1, which
    // qMax() lifts to 0.
    const int x = qMax(0, (width() - 1) / 2 - side / 2);
    const int y = qMax(0, (height() - 1) / 2 - side / 2);
    m_face.render(painter, QRectF(x, y, side, side));
}

void ImageClockWidget::drawHand(QPainter *painter, QSvgRenderer &renderer, const QSizeF &size,
                                const SvgRotationInfo &, const QString &hand, double angle)
{
    if (size.width() < 0 || size.height() < 0)
        return;
    painter->save();
    // The order matters: the origin moves to the widget's centre, the axes turn, and the last
    // shift puts the hand's pivot on that centre. With the shift before the rotation, the hand
    // would swing around its image corner.
    painter->translate((width() - 1) / 2, (height() - 1) / 2);
    painter->rotate(angle);
    painter->translate(-handPivot(hand));
    renderer.render(painter, QRectF(0, 0, int(size.width() * m_scale), int(size.height() * m_scale)));
    painter->restore();
}

void ImageClockWidget::drawHour(QPainter *painter)
{
    drawHand(painter, m_hourHand, m_hourSize, m_hourInfo, QStringLiteral("hour"), hourAngle());
}

void ImageClockWidget::drawMin(QPainter *painter)
{
    drawHand(painter, m_minuteHand, m_minuteSize, m_minuteInfo, QStringLiteral("minute"), minuteAngle());
}

void ImageClockWidget::drawSec(QPainter *painter)
{
    drawHand(painter, m_secondHand, m_secondSize, m_secondInfo, QStringLiteral("second"), secondAngle());
}

void ImageClockWidget::drawDot(QPainter *painter)
{
    const double d = 1.8 * m_scale;
    painter->save();
    painter->translate((width() - 1) / 2, (height() - 1) / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xFF, 0x80, 0x00));
    // The casts cut towards zero: at scale 2, d is 3.6 and the rectangle starts at -1 with a side
    // of 3, centred on the origin pixel.
    painter->drawEllipse(QRect(int(-0.5 * d), int(-0.5 * d), int(d), int(d)));
    painter->restore();
}

void ImageClockWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    // Later items cover earlier ones, so the dot comes last to lie over the point where the hands
    // meet.
    drawBg(&painter);
    drawHour(&painter);
    drawMin(&painter);
    drawSec(&painter);
    drawDot(&painter);
}
