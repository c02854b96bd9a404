#pragma once

// A key's picture as the end-to-end tests give the deck: one colour, the size of a deck key, as
// PNG bytes; a grab of the deck's screen finds the key by its colour.

#include <solidpicture.h>

namespace e2e {

inline QByteArray solidPng(const QColor& color)
{
    return testpicture::solidPng(color, QSize(196, 196));
}

}  // namespace e2e
