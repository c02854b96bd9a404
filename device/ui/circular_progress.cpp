#include "circular_progress.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
constexpr int kStartAngle = 90 * 16;
constexpr int kFullCircle = 360 * 16;
constexpr int kIconSide = 35;
constexpr double kIconHalf = 17.52551020408163;
}

CircularProgressWidget::CircularProgressWidget(QWidget *parent)
    : QWidget(parent)
{
}

int CircularProgressWidget::progressSpan() const
{
    if (maximum == 0)
        return 0;
    return -16 * int(double(value) / double(maximum) * 360);
}

void CircularProgressWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QRectF ring(10, 10, width() - 20, height() - 20);
    QPen pen(QBrush(trackColor), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawArc(ring, kStartAngle, kFullCircle);

    pen.setColor(progressColor);
    painter.setPen(pen);
    painter.drawArc(ring, kStartAngle, progressSpan());

    QPixmap icon(kIconSide, kIconSide);
    icon.fill(Qt::transparent);
    if (!iconPath.isEmpty()) {
        QSvgRenderer renderer(iconPath);
        if (renderer.isValid()) {
            QPainter iconPainter(&icon);
            renderer.render(&iconPainter, QRectF(0, 0, kIconSide, kIconSide));
        }
    }
    painter.drawPixmap(int(width() / 2 - kIconHalf), int(height() / 2 - kIconHalf), icon);
}
