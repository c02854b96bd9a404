#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

// How well text reads: WCAG contrast, and the ink and ground of text as really painted, from the
// pixels of a grab.
namespace Readability {

inline double luminance(const QColor& color)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The minimum WCAG asks of normal-sized text.
constexpr double kMinimumContrast = 4.5;

struct Ink
{
    QColor background;
    QColor text;
    double ratio = 1.0;
};

// Within an area of a grab: the background is the most common colour, the text the pixel that
// stands out most from it.
inline Ink inkIn(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Ink ink;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ink.background = QColor(it.key());
        }
    }
    ink.text = ink.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(ink.background, QColor(it.key()));
        if (ratio > ink.ratio) {
            ink.ratio = ratio;
            ink.text = QColor(it.key());
        }
    }
    return ink;
}

}  // namespace Readability
