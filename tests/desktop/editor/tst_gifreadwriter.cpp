/*
 * Builds small GIFs in memory with the fixture helpers, passes them through GifReadWriter's
 * decoder, encoder and resizer, and checks size, pixels and delays. What the resizer writes is
 * read back through Qt's GIF plugin instead of the project's decoder, so a mistake shared by both
 * halves of GifReadWriter cannot hide itself. A second group of tests feeds headers that claim far
 * more than their raster holds and expects refusal, both from the decoder and from
 * GifBounds::inspect. GifReadWriter and GifBounds count delays in hundredths of a second or
 * pixels, while the read-back delays are in milliseconds.
 */
#include "giffixtures.h"
#include "gifbounds.h"
#include "gifreadwriter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QImageReader>
#include <QTest>

using namespace GifFixture;

namespace {

// What Qt's own GIF reader sees in a file: frames and their delays in milliseconds.
struct ReadBack
{
    // Parallel lists: delaysMs[i] belongs to frames[i].
    QList<QImage> frames;
    QList<int> delaysMs;
    int totalMs() const { return std::accumulate(delaysMs.cbegin(), delaysMs.cend(), 0); }
};

// Reads until the plugin returns a null image. A decoding error ends the loop just as the end of
// the file does, so callers compare the frame count before they trust the pixels.
ReadBack readBack(const QByteArray& gif)
{
    ReadBack result;
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        // One fixed format makes alpha tests and whole-image comparisons independent of the format
        // the plugin picks.
        result.frames << image.convertToFormat(QImage::Format_ARGB32);
        // Asked after read(), so the delay is that of the frame just appended.
        result.delaysMs << reader.nextImageDelay();
    }
    return result;
}

// The coordinates must lie inside the image, as QImage::pixel() requires.
bool opaque(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 255;
}

}  // namespace

// Resizing GIFs into a picture size and a byte budget, read back with Qt's own GIF reader.
class tst_GifReadWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot of the same name ending in _data, so the
    // two names must change together.
    void fitsIntoTarget_data();
    void fitsIntoTarget();
    void missingDelaysBecomeTenth();
    void dropsFramesKeepingPlayTime();
    void singleFrameAboveLimitIsReturned();
    void notAGif();
    void disposalClearsOnlyInsideCanvas();
    void longDelayIsHeldNotWrapped();
    void hostileSizesGiveNothing_data();
    void hostileSizesGiveNothing();
    void claimsRefusedBeforeDecoding_data();
    void claimsRefusedBeforeDecoding();
};

// The picture column is where the visible part must land in the 300 x 300 result. 600 x 400 is
// halved to 300 x 200, and the 100 spare rows split into 50 above and 50 below; 100 x 50 is
// tripled to 300 x 150, leaving 75 on either side.
void tst_GifReadWriter::fitsIntoTarget_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("picture");

    // Larger than the target: scaled down while decoding, centred on transparency.
    QTest::newRow("600x400") << 600 << 400 << QRect(0, 50, 300, 200);
    // Smaller: never enlarged while decoding, the encoder fits it into the target.
    QTest::newRow("100x50") << 100 << 50 << QRect(0, 75, 300, 150);
    QTest::newRow("300x300") << 300 << 300 << QRect(0, 0, 300, 300);
}

void tst_GifReadWriter::fitsIntoTarget()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, picture);

    const QByteArray gif = write(width, height, {solid(width, height, Red)});
    QList<QImage> frames;
    QList<int> delays;
    QVERIFY(GifReadWriter::decodeGifFrames(gif, frames, delays, QSize(300, 300)));
    QCOMPARE(frames.size(), 1);
    // One side above 300 is enough for the decoder to return a frame of the full target size,
    // margins included. 100 x 50 comes back unchanged and is scaled later.
    QCOMPARE(frames.first().size(), width > 300 || height > 300 ? QSize(300, 300) : QSize(width, height));

    const QByteArray resized = GifReadWriter::resizeWithGiflib(gif, 300, 300, 0);
    const ReadBack back = readBack(resized);
    QCOMPARE(back.frames.size(), 1);
    const QImage image = back.frames.first();
    QCOMPARE(image.size(), QSize(300, 300));
    // QRect::bottom() is the last row inside the rectangle: for QRect(0, 50, 300, 200) it is 249,
    // so row 250 is the first that must be transparent again.
    const int x = picture.center().x();
    QVERIFY(opaque(image, x, picture.top()));
    QVERIFY(opaque(image, x, picture.bottom()));
    QCOMPARE(QColor(image.pixel(x, picture.center().y())).red(), 255);
    // Without a margin, rows -1 and 300 would lie outside the image.
    if (picture.top() > 0) {
        QVERIFY(!opaque(image, x, picture.top() - 1));
        QVERIFY(!opaque(image, x, picture.bottom() + 1));
    }
}

void tst_GifReadWriter::missingDelaysBecomeTenth()
{
    Frame withoutControl = solid(20, 20, Red);
    withoutControl.control = false;
    const QByteArray gif = write(20, 20, {withoutControl, solid(20, 20, Green, 0), solid(20, 20, Blue, 35)});
    QList<QImage> frames;
    QList<int> delays;
    QVERIFY(GifReadWriter::decodeGifFrames(gif, frames, delays, QSize(-1, -1)));
    // The frame without control data and the frame with delay 0 both become 10 hundredths; the
    // explicit 35 passes through.
    QCOMPARE(delays, (QList<int>{10, 10, 35}));
    const ReadBack back = readBack(GifReadWriter::resizeWithGiflib(gif, 20, 20, 0));
    QCOMPARE(back.delaysMs, (QList<int>{100, 100, 350}));
}

void tst_GifReadWriter::dropsFramesKeepingPlayTime()
{
    // Twenty frames with delays 5 to 24, all different, so a delay lost with a dropped frame
    // changes the total of 290 hundredths.
    QList<Frame> frames;
    for (int i = 0; i < 20; ++i)
        frames << noise(60, 60, quint32(i + 1), 5 + i);
    const QByteArray gif = write(60, 60, frames);
    const QByteArray full = GifReadWriter::resizeWithGiflib(gif, 60, 60, 0);
    // Derived from the unlimited result, so the limit stays out of reach for the full set whatever
    // the encoder's compression yields.
    const int limit = int(full.size() / 3);
    const QByteArray reduced = GifReadWriter::resizeWithGiflib(gif, 60, 60, limit);
    QVERIFY(!reduced.isEmpty());
    QVERIFY2(reduced.size() <= limit, qPrintable(QStringLiteral("%1 > %2").arg(reduced.size()).arg(limit)));
    const ReadBack before = readBack(full);
    const ReadBack after = readBack(reduced);
    QCOMPARE(before.frames.size(), 20);
    QVERIFY(after.frames.size() >= 2 && after.frames.size() < 20);
    // Equal totals mean that the time of each dropped frame has to be carried by a frame that
    // remains.
    QCOMPARE(after.totalMs(), before.totalMs());
    // The first and the last frame stay.
    QCOMPARE(after.frames.first(), before.frames.first());
    QCOMPARE(after.frames.last(), before.frames.last());
}

// With one frame there is nothing to drop, so the byte limit gives way and the oversized result is
// returned instead of an empty one.
void tst_GifReadWriter::singleFrameAboveLimitIsReturned()
{
    const QByteArray gif = write(100, 100, {noise(100, 100, 7)});
    const QByteArray result = GifReadWriter::resizeWithGiflib(gif, 100, 100, 1000);
    QVERIFY(result.size() > 1000);
    QCOMPARE(readBack(result).frames.size(), 1);
}

void tst_GifReadWriter::notAGif()
{
    // Has to be registered before the call that logs it, and the test fails if the message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^DGifOpen failed:"));
    QVERIFY(GifReadWriter::resizeWithGiflib("\x89PNG not a gif at all", 50, 50, 0).isEmpty());
    // Filled beforehand, so that finding them empty shows the decoder clears its outputs on
    // failure too.
    QList<QImage> frames{QImage(1, 1, QImage::Format_ARGB32)};
    QList<int> delays{3};
    QVERIFY(!GifReadWriter::decodeGifFrames(QByteArray(), frames, delays, QSize()));
    QVERIFY(frames.isEmpty() && delays.isEmpty());
    QVERIFY(GifReadWriter::encodeGifFrames({}, {}, 10, 10).isEmpty());
    // One frame with no delay: lists of unequal length are refused.
    QVERIFY(GifReadWriter::encodeGifFrames({QImage(2, 2, QImage::Format_ARGB32)}, {}, 10, 10).isEmpty());
}

void tst_GifReadWriter::disposalClearsOnlyInsideCanvas()
{
    // A frame whose rectangle runs past the canvas, cleared to the background after it.
    Frame beyond = solid(20, 20, Green);
    // On the 40 x 40 canvas this frame spans 30 to 49 both ways, so only 30 to 39 can be drawn or
    // cleared.
    beyond.left = 30;
    beyond.top = 30;
    beyond.disposal = 2;
    Frame base = solid(40, 40, Red);
    Frame dot = solid(2, 2, Blue);
    const QByteArray gif = write(40, 40, {base, beyond, dot});
    QList<QImage> frames;
    QList<int> delays;
    QVERIFY(GifReadWriter::decodeGifFrames(gif, frames, delays, QSize(-1, -1)));
    QCOMPARE(frames.size(), 3);
    QCOMPARE(QColor(frames[1].pixel(35, 35)), QColor(Qt::green));
    QCOMPARE(QColor(frames[1].pixel(10, 10)), QColor(Qt::red));
    // Disposal 2 takes effect before the third frame is composed: the green corner turns
    // transparent, not back to the red below it.
    QCOMPARE(qAlpha(frames[2].pixel(35, 35)), 0);
    QCOMPARE(qAlpha(frames[2].pixel(39, 39)), 0);
    // (29, 29) lies one pixel outside the cleared rectangle and must keep its red.
    QCOMPARE(QColor(frames[2].pixel(29, 29)), QColor(Qt::red));
    QCOMPARE(QColor(frames[2].pixel(0, 0)), QColor(Qt::blue));
}

void tst_GifReadWriter::longDelayIsHeldNotWrapped()
{
    QImage frame(4, 4, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    const QByteArray gif = GifReadWriter::encodeGifFrames({frame}, {70000}, 4, 4);
    QList<QImage> frames;
    QList<int> delays;
    QVERIFY(GifReadWriter::decodeGifFrames(gif, frames, delays, QSize(-1, -1)));
    // The file stores a delay in 16 bits. Wrapping would turn 70000 into 4464, so the largest
    // value is written instead.
    QCOMPARE(delays, QList<int>{65535});
}

void tst_GifReadWriter::hostileSizesGiveNothing_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frames");
    // A header may claim a screen of up to 65535 x 65535 behind a few bytes of raster.
    QTest::newRow("screen 65535x65535") << 65535 << 65535 << 1;
    // Refused for its width alone, one past 4096, although the area is tiny.
    QTest::newRow("screen 4097x10") << 4097 << 10 << 1;
    // 4096 x 4096 x 4 bytes is 64 MiB a frame: five frames are above 256 MiB.
    QTest::newRow("five full-size frames") << 4096 << 4096 << 5;
}

void tst_GifReadWriter::hostileSizesGiveNothing()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frames);
    QList<GifFixture::Frame> list;
    for (int i = 0; i < frames; ++i)
        list << GifFixture::Frame{0, 0, 2, 2, {}};
    const QByteArray gif = GifFixture::write(width, height, list);
    QVERIFY(!gif.isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GifReadWriter: refusing a GIF"));
    QList<QImage> decoded;
    QList<int> delays;
    // QSize() is invalid and equals the QSize(-1, -1) used above: decode without shrinking.
    QVERIFY(!GifReadWriter::decodeGifFrames(gif, decoded, delays, QSize()));
    QVERIFY(decoded.isEmpty());
    // Shrunk while decoding, many frames of a large screen fit; an oversized screen never does.
    if (width > 4096) {
        // An ignored message is used up by one match, so the second refusal needs its own entry.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GifReadWriter: refusing a GIF"));
        QVERIFY(GifReadWriter::resizeWithGiflib(gif, 50, 50, 0).isEmpty());
    }
    QVERIFY(GifReadWriter::encodeGifFrames({QImage(2, 2, QImage::Format_ARGB32)}, {10}, 5000, 10).isEmpty());
    QVERIFY(GifReadWriter::encodeGifFrames({QImage()}, {10}, 10, 10).isEmpty());
}

void tst_GifReadWriter::claimsRefusedBeforeDecoding_data()
{
    QTest::addColumn<QByteArray>("gif");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("reason");
    // Frames default to 1 x 1, so it is the number of frames and the screen that make a claim
    // large, not the raster data.
    const auto frames = [](int count, int width = 1, int height = 1) {
        QList<GifFixture::Frame> list;
        for (int i = 0; i < count; ++i)
            list << GifFixture::Frame{0, 0, width, height, {}};
        return list;
    };
    // Within a clock-sized screen, a frame may claim more than the screen; decoders allocate it.
    QTest::newRow("frame wider than any screen") << GifFixture::write(52, 16, frames(1, 4097, 2)) << false
                                                 << "frame 1 of 4097 x 2";
    // The reason spells out 5000, so a change of kMaxFrames needs this text changed with it.
    QTest::newRow("too many frames") << GifFixture::write(1, 1, frames(GifBounds::kMaxFrames + 1)) << false
                                     << "more than 5000 frames";
    // Each frame is composed on the whole screen: nine of 4096 x 4096 pass 128 Mi pixels.
    QTest::newRow("pixels past the budget") << GifFixture::write(4096, 4096, frames(9)) << false
                                            << "more than 134217728 pixels";
    // 8 x 4096 x 4096 is exactly 134217728 pixels: reaching the budget is allowed, only passing it
    // is refused.
    QTest::newRow("eight full screens fit") << GifFixture::write(4096, 4096, frames(8)) << true << "";
    QTest::newRow("5000 clock frames fit") << GifFixture::write(52, 16, frames(GifBounds::kMaxFrames)) << true << "";
}

void tst_GifReadWriter::claimsRefusedBeforeDecoding()
{
    QFETCH(QByteArray, gif);
    QFETCH(bool, accepted);
    QFETCH(QString, reason);
    QVERIFY(!gif.isEmpty());
    const GifBounds::Verdict verdict = GifBounds::inspect(gif);
    QCOMPARE(verdict.ok, accepted);
    if (accepted)
        return;
    // The rows give only the start of the reason, so the text after it may vary.
    QVERIFY2(verdict.reason.startsWith(reason), qPrintable(verdict.reason));
    // The resizer of the clock's pictures asks the same question before it decodes anything.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GifReadWriter: refusing a GIF: " + QRegularExpression::escape(reason)));
    QVERIFY(GifReadWriter::resizeWithGiflib(gif, 52, 16, 51200).isEmpty());
}

// The test class is declared in this .cpp, so moc's output has to be included here for Q_OBJECT to
// link.
QTEST_MAIN(tst_GifReadWriter)
#include "tst_gifreadwriter.moc"
