#pragma once

// A picture of one colour as PNG bytes, as the tests hand one to the program (a key's picture, an
// item's icon): a grab or a decode finds it again by its colour.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace testpicture {

inline QByteArray solidPng(const QColor& color, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace testpicture
