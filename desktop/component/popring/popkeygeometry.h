#pragma once

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The shape of the pop-key editor's ring: eight sectors round a centre, the bars between them,
// and where icons, labels and gradients go. Angles are mathematical degrees (0 right, 90 up);
// sector 0 is at the top and the numbers run clockwise on screen. A new centre is a new object.
class PopKeyGeometry
{
public:
    explicit PopKeyGeometry(const QPointF& center = QPointF());

    QPointF pointAt(double radius, double angle) const;
    double centerAngle(int index) const;
    QPointF sectorCenter(int index) const;
    QPointF labelAnchor(int index) const;
    QRectF labelRect(int index, const QSizeF& size, double offset) const;
    QRectF iconRect(int index) const;
    QLineF gradientAxis(int index) const;
    int hitTest(const QPointF& point) const;
    QPainterPath separatorAt(double angle) const;
    QPainterPath buildSector(int index) const;

    QPointF center;
    QList<QPainterPath> sectorPaths;
    QList<QPainterPath> separatorPaths;
};
