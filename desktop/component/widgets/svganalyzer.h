#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

// Where a drawing is meant to turn: the first circle of an SVG marks the rotation point.
struct SvgRotationInfo
{
    QPointF rotationPoint;
    QSizeF viewBoxSize{-1, -1};
    QSizeF defaultSize{-1, -1};
    bool isValid = false;
};

class SvgAnalyzer
{
public:
    static SvgRotationInfo parseRotationInfo(const QString &path);
    // (0.5 × width, k × height), k by hand: 0.8 hour, 0.85 minute, 0.9 second, 0.8 otherwise.
    static QPointF recommendRotationPoint(const QSizeF &size, const QString &hand);
};
