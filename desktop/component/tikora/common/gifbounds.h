#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

// What decoding a GIF would cost, read from its logical screen and every image descriptor
// before any frame is decoded: a header may claim frames of up to 65535 x 65535 behind a few
// bytes of compressed pixels, and every decoder here (giflib, QMovie) allocates what the
// descriptors say. Every place that decodes a GIF chosen by the user or sent by a clock asks
// this first. The bounds are far above what a key (299 x 299) or the clock (52 x 16) can show.
class GifBounds
{
public:
    GifBounds() = delete;

    // Screen and frame sides; a frame of 4096 x 4096 is 64 MiB as a decoded picture.
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxFrames = 5000;
    // Pixels decoded over the whole animation: each frame costs its screen (it is composed on
    // it) or its own area when larger. 128 Mi pixels take e.g. 1920 x 1080 x 64 frames or
    // 480 x 270 x 1035 frames.
    static constexpr qint64 kMaxDecodedPixels = qint64(1) << 27;

    struct Verdict
    {
        bool ok = false;
        QSize screen;
        int frames = 0;
        qint64 decodedPixels = 0;
        QString reason;  // why it was refused, for the log
    };

    // Walks the records from the device's current position, skipping the compressed pixels,
    // and stops at the first bound passed. Holds no more than one record at a time.
    static Verdict inspect(QIODevice* device);
    static Verdict inspect(const QByteArray& gif);
    static Verdict inspectFile(const QString& path);

    // inspect() with the warning line "GIF refused in <where>: <reason>" when it fails.
    static bool accepts(const QByteArray& gif, const char* where);
    static bool acceptsFile(const QString& path, const char* where);
};
