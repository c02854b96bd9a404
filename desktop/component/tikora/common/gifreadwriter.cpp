/*
 * Turns a GIF into full pictures with their delays, and such pictures back into a GIF, so that an
 * animation can be resized and held under a byte limit. Decoding checks GifBounds first, then
 * composes each frame on one canvas as a player would and stores a finished copy. Because these
 * pictures don't depend on each other, the resizer can encode all of them, or fewer and fewer of
 * them, until the result fits. Frames and delays are parallel lists, with delays in hundredths of
 * a second. Failure is reported as false or as an empty byte array.
 */
#include "gifreadwriter.h"

#include "gifbounds.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The same category name as in gifbounds.cpp, so one logging rule governs the messages of both.
Q_LOGGING_CATEGORY(lcGif, "tavelo.tikora.gif")

namespace {

// Hundredths of a second, used for a frame that states no delay or a delay of 0.
constexpr int kDefaultDelay = 10;
// Size doesn't fall in exact proportion to the frame count, so estimates aim 15 percent below the
// limit to save further encoding rounds.
constexpr double kFrameSafety = 0.85;
// Decoding keeps every frame as a picture of the target (or the smaller screen) size: their sum
// is bounded as well as what GifBounds bounds before decoding.
constexpr int kMaxScreenSide = GifBounds::kMaxSide;
// For pictures of 480 x 270, at 518400 bytes each, this allows 517 frames.
constexpr qint64 kMaxFrameBytes = qint64(256) << 20;

// The read position of one decode. giflib keeps a pointer to it, so it must live until the handle
// is closed.
struct ReadContext
{
    const QByteArray* data = nullptr;
    int position = 0;
};

// Near the end it hands over what is left, then 0. giflib takes a count below the requested length
// as a failed read, so truncated data surfaces as an error in the decoder.
int gifReadFunc(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* context = static_cast<ReadContext*>(gif->UserData);
    const int count = std::min(length, int(context->data->size()) - context->position);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, context->data->constData() + context->position, size_t(count));
    context->position += count;
    return count;
}

int gifWriteFunc(GifFileType* gif, const GifByteType* buffer, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(buffer), length);
    // giflib compares this count with the one it asked for, and any other value would be a write
    // error.
    return length;
}

// The picture scaled to fit inside size (aspect kept), centred on transparency.
QImage fitted(const QImage& picture, const QSize& size)
{
    // A 480 x 270 picture put into 52 x 16 is scaled to 28 x 16 and drawn at x = 12, leaving 12
    // transparent columns on either side.
    QImage out(size, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    painter.end();
    return out;
}

// Makes the rectangle fully transparent, the state the canvas started in. The rectangle is clipped
// first, since a frame may lie partly or wholly outside the screen, and an empty remainder is left
// alone.
void clearRect(QImage& canvas, int left, int top, int width, int height)
{
    const int x0 = std::max(0, left);
    const int y0 = std::max(0, top);
    const int x1 = std::min(canvas.width(), left + width);
    const int y1 = std::min(canvas.height(), top + height);
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        std::fill(line + x0, line + x1, QRgb(0));
    }
}

// Estimates how many frames fit into maxBytes, from the size that the given number of frames took.
// 40 frames in 400000 bytes are 10000 each, so a limit of 100000 gives 10 x 0.85 = 8.5, cut to 8.
// Both size and frames must be above 0; the result is at least 1.
int frameTarget(qint64 maxBytes, qint64 size, int frames)
{
    const double perFrame = double(size) / frames;
    const int target = int(double(maxBytes) / perFrame * kFrameSafety);
    return target < 2 ? 1 : target;
}

// Indexes of t frames out of n, spread evenly, first and last kept for t of 2 or more.
QList<int> keptIndexes(int n, int t)
{
    QList<int> kept;
    if (t >= n) {
        for (int i = 0; i < n; ++i)
            kept << i;
        return kept;
    }
    kept << 0;
    if (t == 1)
        return kept;
    for (int k = 1; k <= t - 2; ++k) {
        // For n = 10 and t = 4 this gives 3 and 6, hence 0, 3, 6, 9. The lower clamp keeps the
        // indexes strictly rising, the upper one leaves n - 1 free for the last frame.
        const int even = int(double(k) * (n - 1) / (t - 1) + 0.5);
        kept << std::max(kept.last() + 1, std::min(n - 2, even));
    }
    kept << n - 1;
    return kept;
}

}  // namespace

// On success each picture shows the whole screen as it stands after its frame was drawn, not just
// the changed part. On failure both lists are left empty, even when earlier frames were read
// without trouble.
bool GifReadWriter::decodeGifFrames(const QByteArray& gifData, QList<QImage>& frames, QList<int>& delays,
                                    const QSize& targetSize)
{
    frames.clear();
    delays.clear();
    ReadContext context{&gifData, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&context, gifReadFunc, &error);
    if (!gif) {
        qCWarning(lcGif) << "DGifOpen failed:" << GifErrorString(error);
        return false;
    }
    // The descriptors are checked before any frame is allocated; frames are then read one at a
    // time into one raster, never all at once.
    const GifBounds::Verdict verdict = GifBounds::inspect(gifData);
    // The check reads through a device of its own, so the position in context is untouched and
    // decoding goes on right after the header.
    if (!verdict.ok) {
        qCWarning(lcGif).noquote() << "GifReadWriter: refusing a GIF:" << verdict.reason;
        DGifCloseFile(gif, &error);
        return false;
    }
    const int screenWidth = verdict.screen.width();
    const int screenHeight = verdict.screen.height();
    // A negative side, as in a default QSize, asks for no scaling. One target side below the
    // screen's is enough to scale; a target at least as large both ways keeps the screen size
    // here, and encodeGifFrames does the enlarging.
    const bool scale = targetSize.width() >= 0 && targetSize.height() >= 0
        && (targetSize.width() < screenWidth || targetSize.height() < screenHeight);
    const QSize frameSize = scale ? targetSize : verdict.screen;
    const qint64 frameBytes = qint64(frameSize.width()) * frameSize.height() * 4;
    // Checked with the number of frames the walk counted. Four pictures of 4096 x 4096 at 64 MiB
    // each just reach the limit, a fifth is refused.
    if (frameBytes * verdict.frames > kMaxFrameBytes) {
        qCWarning(lcGif) << "GifReadWriter: refusing a GIF of" << screenWidth << "x" << screenHeight << "with"
                         << verdict.frames << "frames";
        DGifCloseFile(gif, &error);
        return false;
    }
    // Logs before closing, because the error code lives in the handle that closing frees.
    auto fail = [&](const char* what) {
        qCWarning(lcGif) << "GifReadWriter:" << what << GifErrorString(gif->Error);
        frames.clear();
        delays.clear();
        DGifCloseFile(gif, &error);
        return false;
    };
    QImage canvas(screenWidth, screenHeight, QImage::Format_ARGB32);
    if (canvas.isNull())
        return fail("no memory for the screen");
    canvas.fill(Qt::transparent);
    QImage saved;
    // A frame's disposal is carried out only when the next one arrives, so its mode and rectangle
    // are remembered until then.
    int previousDisposal = 0;
    QRect previousRect;
    QByteArray raster;

    // A control block applies only to the image that follows it. These defaults stand in for a
    // missing or malformed block and are restored after each frame, so that delay and transparency
    // don't leak into the next.
    const auto noControl = [] {
        GraphicsControlBlock gcb;
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.DelayTime = 0;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        gcb.UserInputFlag = false;
        return gcb;
    };
    GraphicsControlBlock gcb = noControl();

    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        // Stricter than the walk in GifBounds: a file that ends without its terminator fails here,
        // and the frames already decoded are dropped.
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return fail("damaged GIF:");
        if (type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return fail("damaged extension:");
            // The first byte of a block is its length, and its data starts at block + 1. Fewer
            // than 4 bytes can't hold the control fields, so such a block is passed over.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4
                && DGifExtensionToGCB(block[0], block + 1, &gcb) != GIF_OK)
                gcb = noControl();
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return fail("damaged extension:");
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) != GIF_OK)
            return fail("damaged image descriptor:");
        const GifImageDesc desc = gif->Image;
        // A frame's own colour table takes precedence over the screen's. With neither, nothing is
        // painted and the frame repeats the canvas.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        const qsizetype pixels = qsizetype(desc.Width) * desc.Height;
        if (pixels > 0) {
            raster.resize(pixels);
            auto* bits = reinterpret_cast<GifPixelType*>(raster.data());
            // Interlaced rows come in four passes.
            static const int kOffsets[] = {0, 4, 2, 1};
            // For a height of 10 the passes deliver rows 0 and 8, then 4, then 2 and 6, then 1, 3,
            // 5, 7 and 9. Each is stored at its final place, so the raster is in normal order
            // afterwards.
            static const int kJumps[] = {8, 8, 4, 2};
            const int passes = desc.Interlace ? 4 : 1;
            for (int pass = 0; pass < passes; ++pass) {
                const int first = desc.Interlace ? kOffsets[pass] : 0;
                const int jump = desc.Interlace ? kJumps[pass] : 1;
                for (int r = first; r < desc.Height; r += jump) {
                    if (DGifGetLine(gif, bits + qsizetype(r) * desc.Width, desc.Width) != GIF_OK)
                        return fail("damaged image data:");
                }
            }
        } else {
            // An image without area still carries data blocks, which must be consumed for the next
            // record to be found.
            int codeSize = 0;
            GifByteType* block = nullptr;
            if (DGifGetCode(gif, &codeSize, &block) != GIF_OK)
                return fail("damaged image data:");
            while (block) {
                if (DGifGetCodeNext(gif, &block) != GIF_OK)
                    return fail("damaged image data:");
            }
        }

        // The order matters here: undo the previous frame, take the snapshot if this frame is to
        // be undone later, and only then draw. A snapshot taken earlier would bring back remains
        // of the previous frame.
        if (previousDisposal == DISPOSE_BACKGROUND)
            clearRect(canvas, previousRect.x(), previousRect.y(), previousRect.width(), previousRect.height());
        else if (previousDisposal == DISPOSE_PREVIOUS && !saved.isNull())
            canvas = saved;
        if (gcb.DisposalMode == DISPOSE_PREVIOUS)
            saved = canvas.copy();

        if (map && pixels > 0) {
            const auto* bits = reinterpret_cast<const GifByteType*>(raster.constData());
            for (int r = 0; r < desc.Height; ++r) {
                const int y = desc.Top + r;
                if (y < 0 || y >= screenHeight)
                    continue;
                auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
                const GifByteType* row = bits + qsizetype(r) * desc.Width;
                for (int c = 0; c < desc.Width; ++c) {
                    const int index = row[c];
                    const int x = desc.Left + c;
                    // A transparent pixel leaves what the canvas already shows. The other tests
                    // keep columns outside the screen and indexes beyond the colour table from
                    // reaching memory that isn't theirs. Without transparency the stored value is
                    // -1, which no pixel index equals.
                    if (index == gcb.TransparentColor || x < 0 || x >= screenWidth || index >= map->ColorCount)
                        continue;
                    const GifColorType& color = map->Colors[index];
                    line[x] = qRgba(color.Red, color.Green, color.Blue, 255);
                }
            }
        }

        // A separate picture is needed, as the canvas goes on changing with later frames. It also
        // lets the resizer drop any frame without damaging those after it.
        const QImage picture = scale ? fitted(canvas, targetSize) : canvas.copy();
        if (picture.isNull())
            return fail("no memory for a frame");
        frames << picture;
        delays << (gcb.DelayTime > 0 ? gcb.DelayTime : kDefaultDelay);
        previousDisposal = gcb.DisposalMode;
        previousRect = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
        gcb = noControl();
    }
    DGifCloseFile(gif, &error);
    if (frames.isEmpty())
        return false;
    return true;
}

// Writes each picture as a full frame with its own colour table, in an endlessly looping GIF.
// Returns an empty array for unequal list lengths, a null picture, a size outside 1 to
// kMaxScreenSide, or a failure reported by a checked giflib call.
QByteArray GifReadWriter::encodeGifFrames(const QList<QImage>& frames, const QList<int>& delays, int width,
                                          int height)
{
    if (frames.isEmpty() || delays.size() != frames.size() || width <= 0 || height <= 0
        || width > kMaxScreenSide || height > kMaxScreenSide)
        return {};
    for (const QImage& frame : frames) {
        if (frame.isNull())
            return {};
    }
    QByteArray output;
    int error = 0;
    GifFileType* gif = EGifOpen(&output, gifWriteFunc, &error);
    if (!gif)
        return {};
    // Selects the 89a format, which the extensions below belong to. It must come before the screen
    // descriptor, because that call writes the version into the header.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) != GIF_OK) {
        EGifCloseFile(gif, &error);
        return {};
    }
    static const char kNetscape[] = "NETSCAPE2.0";
    // Sub-block number 1 followed by a 16-bit repeat count, where 0 means without end.
    static const unsigned char kLoop[] = {0x01, 0x00, 0x00};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, kNetscape);
    EGifPutExtensionBlock(gif, 3, kLoop);
    EGifPutExtensionTrailer(gif);

    const QSize size(width, height);
    for (int i = 0; i < frames.size(); ++i) {
        const QImage& frame = frames.at(i);
        // Pictures of another size are fitted here, including those decoded at a screen size
        // smaller than the requested one.
        const QImage canvas = frame.size() == size ? frame.convertToFormat(QImage::Format_ARGB32) : fitted(frame, size);
        const QImage indexed = canvas.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        const QList<QRgb> table = indexed.colorTable();
        const int n = std::max<int>(1, int(table.size()));
        // giflib accepts only powers of two as table sizes: 5 colours need 3 bits and take 8
        // entries, 200 take 256.
        const int mapSize = 1 << GifBitSize(n);
        QList<GifColorType> colors(mapSize);
        int transparent = -1;
        // Entries past the picture's own colours are filled with black. They are left out of the
        // search for a transparent index, which takes the first colour with an alpha of 0.
        for (int c = 0; c < mapSize; ++c) {
            const QRgb rgb = c < table.size() ? table.at(c) : qRgb(0, 0, 0);
            colors[c] = GifColorType{GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)), GifByteType(qBlue(rgb))};
            if (transparent < 0 && c < table.size() && qAlpha(rgb) == 0)
                transparent = c;
        }
        ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
        if (!map) {
            EGifCloseFile(gif, &error);
            return {};
        }
        // A summed delay beyond the 16 bits of the field is held at its largest value, not wrapped
        // into a short one.
        const int delay = std::clamp(delays.at(i), 0, 0xFFFF);
        // The delay goes low byte first: 300 is 0x012C and becomes 0x2C, 0x01. Bit 0 of the first
        // byte tells whether the last byte names a transparent index; while it is clear, the 0
        // there has no effect and colour 0 is painted normally.
        const unsigned char control[4] = {
            static_cast<unsigned char>(0x04 | (transparent >= 0 ? 0x01 : 0x00)),
            static_cast<unsigned char>(delay & 0xFF), static_cast<unsigned char>((delay >> 8) & 0xFF),
            static_cast<unsigned char>(transparent >= 0 ? transparent : 0)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        // The map remains this function's to free, on each failure below as well as after the last
        // row.
        if (EGifPutImageDesc(gif, 0, 0, width, height, false, map) != GIF_OK) {
            GifFreeMapObject(map);
            EGifCloseFile(gif, &error);
            return {};
        }
        for (int y = 0; y < height; ++y) {
            // constScanLine avoids detaching the image, and the cast is there because giflib takes
            // a non-const pointer. Only width bytes are written, so the padding at the end of a
            // row stays out.
            auto* line = const_cast<GifPixelType*>(indexed.constScanLine(y));
            if (EGifPutLine(gif, line, width) != GIF_OK) {
                GifFreeMapObject(map);
                EGifCloseFile(gif, &error);
                return {};
            }
        }
        GifFreeMapObject(map);
    }
    // Closing writes the terminator, so output is complete only after this call succeeds.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        return {};
    return output;
}

// Encodes all frames first and thins them out only if the result is too large. A maxBytes of 0 or
// less means no limit. The result can still exceed maxBytes when a single frame does, so a caller
// with a hard limit has to check the size.
QByteArray GifReadWriter::resizeWithGiflib(const QByteArray& gifData, int width, int height, int maxBytes)
{
    QElapsedTimer timer;
    timer.start();
    qCDebug(lcGif) << "GifReadWriter::resizeWithGiflib take time start";
    QList<QImage> frames;
    QList<int> delays;
    if (!decodeGifFrames(gifData, frames, delays, QSize(width, height)))
        return {};
    qCDebug(lcGif) << "GifReadWriter::resizeWithGiflib take time 1" << timer.elapsed();
    const int n = int(frames.size());
    QByteArray result = encodeGifFrames(frames, delays, width, height);
    qCDebug(lcGif) << "GifReadWriter::resizeWithGiflib take time 2" << timer.elapsed();
    // An empty array from a failed encoding leaves here too, and likewise through the size test in
    // the loop.
    if (maxBytes <= 0 || result.size() <= maxBytes)
        return result;

    qCDebug(lcGif) << "GifReadWriter: GIF size" << result.size() << "exceeds limit" << maxBytes << ", frame count" << n
                   << "-> starting frame reduction";
    int t = result.isEmpty() ? 1 : frameTarget(maxBytes, result.size(), n);
    for (;;) {
        if (t <= 0) {
            qCDebug(lcGif) << "GifReadWriter::resizeWithGiflib take time 43" << timer.elapsed();
            qCWarning(lcGif) << "GifReadWriter: even 1 frame exceeds" << maxBytes << "bytes, size:" << result.size();
            return result;
        }
        // Each round picks from the decoded originals, not from the previous round's choice, so
        // the spacing stays even.
        const QList<int> kept = keptIndexes(n, t);
        QList<QImage> keptFrames;
        QList<int> keptDelays;
        for (int k = 0; k < kept.size(); ++k) {
            // A kept frame also takes over the delays of the dropped ones up to the next kept
            // frame. Ten frames of 10 thinned to 0, 3, 6 and 9 get 30, 30, 30 and 10, so the
            // playing time stays 100 unless a sum hits the field's maximum.
            const int end = k + 1 < kept.size() ? kept.at(k + 1) : n;
            qint64 sum = 0;
            for (int j = kept.at(k); j < end; ++j)
                sum += delays.at(j);
            keptFrames << frames.at(kept.at(k));
            keptDelays << int(std::min<qint64>(sum, 0xFFFF));
        }
        result = encodeGifFrames(keptFrames, keptDelays, width, height);
        qCDebug(lcGif) << "GifReadWriter: trying" << t << "frames, size" << result.size();
        qCDebug(lcGif) << "GifReadWriter::resizeWithGiflib take time 3" << timer.elapsed();
        if (result.size() > maxBytes) {
            // Eight frames that took 110000 bytes against a limit of 100000 lead to 6. The count
            // falls with every round, which ends the loop: at one frame the estimate can't go
            // lower, so t becomes 0 and the branch at the top returns the oversized result.
            const int next = frameTarget(maxBytes, result.size(), t);
            t = next < t ? next : t - 1;
            continue;
        }
        qCDebug(lcGif) << "GifReadWriter: size" << result.size() << "<= limit" << maxBytes << "with" << t
                       << "frames (original:" << n << ")";
        return result;
    }
}
