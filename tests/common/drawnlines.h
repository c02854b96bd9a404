#pragma once

// Lines drawn across a part of a screen grab: a divider or a stray edge where none belongs.

#include <QImage>
#include <QList>
#include <QRect>

// Rows of the area that are black from one side to the other but a few pixels.
inline QList<int> blackRows(const QImage& image, const QRect& area)
{
    QList<int> rows;
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        int black = 0;
        for (int x = bounded.left(); x <= bounded.right(); ++x)
            black += qGray(image.pixel(x, y)) < 8 ? 1 : 0;
        if (black * 10 >= bounded.width() * 9)
            rows << y;
    }
    return rows;
}
