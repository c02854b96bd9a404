#pragma once

// GIF files written for the tests straight through giflib, apart from the code under test, so
// that a shared mistake cannot pass both sides.

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

#include <gif_lib.h>

#include <functional>

namespace GifFixture {

// Colour indexes of the fixtures' global palette.
enum : int { Black = 0, Red = 1, Green = 2, Blue = 3, White = 4 };

struct Frame
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The colour index of each pixel; a plain fill when empty.
    std::function<int(int x, int y)> pixel;
    int fill = Red;
    bool control = true;  // write a graphics control block
    int delay = 10;
    int disposal = 1;
    int transparent = -1;
};

inline int appendBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

inline QByteArray write(int width, int height, const QList<Frame>& frames)
{
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &error);
    if (!gif)
        return {};
    GifColorType colours[256] = {};
    const GifColorType named[] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i < 256; ++i)
        colours[i] = i < 5 ? named[i] : GifColorType{GifByteType(i), GifByteType(255 - i), GifByteType((i * 7) & 0xFF)};
    ColorMapObject* map = GifMakeMapObject(256, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    for (const Frame& frame : frames) {
        if (frame.control) {
            GraphicsControlBlock gcb;
            gcb.DisposalMode = frame.disposal;
            gcb.UserInputFlag = false;
            gcb.DelayTime = frame.delay;
            gcb.TransparentColor = frame.transparent;
            GifByteType block[4];
            EGifGCBToExtension(&gcb, block);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
        }
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr);
        QList<GifPixelType> line(frame.width);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x)
                line[x] = GifPixelType(frame.pixel ? frame.pixel(x, y) : frame.fill);
            EGifPutLine(gif, line.data(), frame.width);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// A frame of random colour indexes, which compresses badly.
inline Frame noise(int width, int height, quint32 seed, int delay = 10)
{
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.delay = delay;
    auto generator = std::make_shared<QRandomGenerator>(seed);
    auto values = std::make_shared<QList<int>>();
    for (int i = 0; i < width * height; ++i)
        values->append(int(generator->bounded(256)));
    frame.pixel = [values, width](int x, int y) { return values->at(y * width + x); };
    return frame;
}

inline Frame solid(int width, int height, int colour, int delay = 10)
{
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.fill = colour;
    frame.delay = delay;
    return frame;
}

}  // namespace GifFixture
