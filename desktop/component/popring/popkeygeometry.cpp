/*
 * Computes the outlines of a ring of eight rounded sectors and the bars between them, and the
 * places for icons and labels. The constructor builds all the paths once from the centre, and
 * hitTest() then only asks those stored paths. Angles run counter-clockwise while screen y grows
 * downwards, so each conversion to a point negates the sine. The sector outline rests on small
 * helpers that intersect lines with circles and find where a corner arc touches its neighbours.
 */
#include "popkeygeometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSectors = 8;
constexpr double kInner = 80;
constexpr double kOuter = 144;
constexpr double kGap = 4;        // a sector's side lies this far from its boundary ray
constexpr double kCorner = 2.5;
// The bars run 2 past the ring at both ends, 78 to 146 against 80 to 144. Their half width equals
// kGap, so a bar fills the channel between two sector sides.
constexpr double kBarFrom = 78;
constexpr double kBarTo = 146;
constexpr double kBarHalf = 4;
// Midway between the inner and outer radius: (80 + 144) / 2.
constexpr double kIconRadius = 112;
constexpr double kIcon = 32;
constexpr double kLabelRadius = 144;

bool validIndex(int index)
{
    return index >= 0 && index < kSectors;
}

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double length(const QPointF& p)
{
    return std::hypot(p.x(), p.y());
}

// Painter-path angle of p seen from c.
double pathAngle(const QPointF& c, const QPointF& p)
{
    return qRadiansToDegrees(std::atan2(-(p.y() - c.y()), p.x() - c.x()));
}

// Brings the difference into -180 to 180, so an arc takes the short way round: from 170 to -170 is
// -340, which becomes 20.
double sweepBetween(double from, double to)
{
    double sweep = to - from;
    while (sweep > 180)
        sweep -= 360;
    while (sweep < -180)
        sweep += 360;
    return sweep;
}

// Only the directions of from and to count, so both should lie at distance r from c. If the path's
// current point is not the arc's start, arcTo() joins them with a straight line.
void arc(QPainterPath& path, const QPointF& c, double r, const QPointF& from, const QPointF& to)
{
    const double start = pathAngle(c, from);
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, sweepBetween(start, pathAngle(c, to)));
}

// Forward intersection of the line base + t u with the circle of radius r about c.
QPointF onCircle(const QPointF& c, const QPointF& base, const QPointF& u, double r)
{
    const QPointF rel = base - c;
    const double b = dot(rel, u);
    // Solves |base + t u - c| = r for the larger t, which needs u to be a unit vector. With base
    // 6.5 off the centre at right angles to u and r 141.5, t is about 141.35. The max() keeps the
    // root real when the line misses the circle.
    const double t = std::sqrt(std::max(0.0, b * b - dot(rel, rel) + r * r)) - b;
    return base + t * u;
}

// Perpendicular projection of p onto the line through base; u must have length 1.
QPointF footOn(const QPointF& p, const QPointF& base, const QPointF& u)
{
    return base + dot(p - base, u) * u;
}

QPointF radial(const QPointF& c, const QPointF& p, double r)
{
    const QPointF d = p - c;
    const double l = length(d);
    // A point equal to c has no direction, so c itself is returned rather than dividing by zero.
    return l > 0 ? c + d * (r / l) : c;
}
}

PopKeyGeometry::PopKeyGeometry(const QPointF& c)
    : center(c)
{
    // Bar i lies on the boundary between sectors i and i + 1: bar 0 at 67.5 is midway between the
    // centres at 90 and 45, and bar 7 closes the ring between sectors 7 and 0.
    for (int i = 0; i < kSectors; ++i)
        separatorPaths.append(separatorAt(67.5 - 45.0 * i));
    for (int i = 0; i < kSectors; ++i)
        sectorPaths.append(buildSector(i));
}

QPointF PopKeyGeometry::pointAt(double radius, double angle) const
{
    const double a = qDegreesToRadians(angle);
    return QPointF(center.x() + radius * std::cos(a), center.y() - radius * std::sin(a));
}

double PopKeyGeometry::centerAngle(int index) const
{
    return 90.0 - 45.0 * index;
}

QPointF PopKeyGeometry::sectorCenter(int index) const
{
    // An invalid index gives the point (0, 0), not the centre of the ring.
    return validIndex(index) ? pointAt(kIconRadius, centerAngle(index)) : QPointF();
}

QPointF PopKeyGeometry::labelAnchor(int index) const
{
    return validIndex(index) ? pointAt(kLabelRadius, centerAngle(index)) : QPointF();
}

QRectF PopKeyGeometry::labelRect(int index, const QSizeF& size, double offset) const
{
    if (!validIndex(index))
        return QRectF(0, 0, 0, 0);
    const QPointF a = pointAt(kLabelRadius + offset, centerAngle(index));
    const double w = size.width();
    const double h = size.height();
    // The anchor touches the side of the label that faces the ring, so text grows outwards: the
    // bottom edge for the top sector, the top edge for the bottom one, the left edge on the right
    // half and the right edge on the left. Sector 2 with centre (200, 200), offset 10 and size 60
    // x 20 gives a rectangle at (354, 190).
    if (index == 0)
        return QRectF(a.x() - w / 2, a.y() - h, w, h);
    if (index == 4)
        return QRectF(a.x() - w / 2, a.y(), w, h);
    if (index <= 3)
        return QRectF(a.x(), a.y() - h / 2, w, h);
    return QRectF(a.x() - w, a.y() - h / 2, w, h);
}

QRectF PopKeyGeometry::iconRect(int index) const
{
    const QPointF c = sectorCenter(index);
    return QRectF(c.x() - kIcon / 2, c.y() - kIcon / 2, kIcon, kIcon);
}

QLineF PopKeyGeometry::gradientAxis(int index) const
{
    // Runs from the outer rim inwards, so position 0 of a gradient laid along it is at the
    // outside.
    return QLineF(pointAt(kOuter, centerAngle(index)), pointAt(kInner, centerAngle(index)));
}

int PopKeyGeometry::hitTest(const QPointF& point) const
{
    for (int i = 0; i < sectorPaths.size(); ++i)
        if (sectorPaths.at(i).contains(point))
            return i;
    // The hub, the channels between sectors and everything outside the ring count as no hit.
    return -1;
}

QPainterPath PopKeyGeometry::separatorAt(double angle) const
{
    const double a = qDegreesToRadians(angle);
    const QPointF d(std::cos(a), -std::sin(a));
    // At right angles to d and 4 long, so p and q widen into the bar's four corners.
    const QPointF n(kBarHalf * std::sin(a), kBarHalf * std::cos(a));
    const QPointF p = center + kBarFrom * d;
    const QPointF q = center + kBarTo * d;
    QPainterPath path;
    path.moveTo(p - n);
    path.lineTo(q - n);
    path.lineTo(q + n);
    path.lineTo(p + n);
    path.closeSubpath();
    return path;
}

QPainterPath PopKeyGeometry::buildSector(int index) const
{
    // The sector's two boundary rays: 67.5 and 112.5 degrees for index 0.
    const double a0 = qDegreesToRadians(90.0 - 45.0 * index - 22.5);
    const double a1 = a0 + qDegreesToRadians(45.0);
    const QPointF u0(std::cos(a0), -std::sin(a0));
    const QPointF u1(std::cos(a1), -std::sin(a1));
    // w0 and w1 are the normals of the rays, both pointing into the sector. Moving along them by 4
    // gives the straight sides, by 6.5 the lines that hold the centres of the corner circles.
    const QPointF w0(-std::sin(a0), -std::cos(a0));
    const QPointF w1(std::sin(a1), std::cos(a1));
    const QPointF s0 = center + kGap * w0;
    const QPointF s1 = center + kGap * w1;
    const QPointF l0 = center + (kGap + kCorner) * w0;
    const QPointF l1 = center + (kGap + kCorner) * w1;
    const double outerCorner = kOuter - kCorner;
    const double innerCorner = kInner + kCorner;
    // Centres at radius 141.5 and 82.5 on those lines make each corner circle of radius 2.5 touch
    // both its rim and its side, so the curves join without a kink.
    const QPointF pa = onCircle(center, l0, u0, outerCorner);
    const QPointF pb = onCircle(center, l0, u0, innerCorner);
    const QPointF pc = onCircle(center, l1, u1, innerCorner);
    const QPointF pd = onCircle(center, l1, u1, outerCorner);
    const QPointF aOut = radial(center, pa, kOuter);
    const QPointF dOut = radial(center, pd, kOuter);
    const QPointF bIn = radial(center, pb, kInner);
    const QPointF cIn = radial(center, pc, kInner);
    const QPointF aSide = footOn(pa, s0, u0);
    const QPointF bSide = footOn(pb, s0, u0);
    const QPointF cSide = footOn(pc, s1, u1);
    const QPointF dSide = footOn(pd, s1, u1);

    QPainterPath path;
    // Each piece starts where the one before ended: outer rim, second side, inner rim backwards,
    // first side, with a corner arc at each turn. Changing the order would add stray joining
    // lines.
    path.moveTo(aOut);
    arc(path, center, kOuter, aOut, dOut);
    arc(path, pd, kCorner, dOut, dSide);
    path.lineTo(cSide);
    arc(path, pc, kCorner, cSide, cIn);
    arc(path, center, kInner, cIn, bIn);
    arc(path, pb, kCorner, bIn, bSide);
    path.lineTo(aSide);
    arc(path, pa, kCorner, aSide, aOut);
    path.closeSubpath();
    return path;
}
