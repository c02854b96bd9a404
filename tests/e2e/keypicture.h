#pragma once

// A key's picture as the end-to-end tests give the deck: one colour, the size of a deck key, as
// PNG bytes; a grab of the deck's screen finds the key by its colour.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace e2e {

inline QByteArray solidPng(const QColor& color)
{
    QImage image(196, 196, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace e2e
