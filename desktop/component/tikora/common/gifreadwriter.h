#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

// Turns a GIF into a new GIF of a given size and, when asked, drops frames until it fits a byte
// limit while keeping the total play time. Frames are composed into full pictures (transparency
// and disposal methods honoured), scaled, and encoded again with one palette each. Static and
// reentrant: callers run it on the thread pool.
class GifReadWriter
{
public:
    GifReadWriter() = delete;

    // Decodes every frame into an ARGB32 picture, of the GIF's screen size or, when the target
    // is smaller, of exactly the target size; delays in hundredths of a second, never below 1.
    static bool decodeGifFrames(const QByteArray& gifData, QList<QImage>& frames, QList<int>& delays,
                                const QSize& targetSize);
    // An endlessly looping GIF89a of width x height; empty on failure.
    static QByteArray encodeGifFrames(const QList<QImage>& frames, const QList<int>& delays, int width, int height);
    // Decode, fit and encode; with maxBytes above 0, frames are dropped until the result fits.
    // Empty when the data is no GIF. A single frame above the limit is returned anyway.
    static QByteArray resizeWithGiflib(const QByteArray& gifData, int width, int height, int maxBytes);
};
