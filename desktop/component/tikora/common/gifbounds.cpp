/*
 * Reads a GIF's records one by one through giflib and adds up what decoding would cost, without
 * decompressing a pixel. The variants for bytes and for a path open a device and hand it to the
 * device walk, which fills a Verdict as it goes and returns as soon as a bound is passed. The
 * accepting calls reduce that Verdict to a bool and log the reason of a refusal. No state outlives
 * a call.
 */
#include "gifbounds.h"

#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>

#include <gif_lib.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcGifBounds, "tavelo.tikora.gif")

namespace {

int readDevice(GifFileType* gif, GifByteType* buffer, int length)
{
    const qint64 count = static_cast<QIODevice*>(gif->UserData)->read(reinterpret_cast<char*>(buffer), length);
    // QIODevice reports an error as -1, while giflib expects a count and takes a short one as a
    // failed read, so an error becomes 0 bytes.
    return count < 0 ? 0 : int(count);
}

// Takes the verdict by value, so the screen, frame and pixel figures gathered so far stay in the
// refusal beside its reason.
GifBounds::Verdict refused(GifBounds::Verdict verdict, const QString& reason)
{
    verdict.ok = false;
    verdict.reason = reason;
    return verdict;
}

} // namespace

GifBounds::Verdict GifBounds::inspect(QIODevice* device)
{
    Verdict verdict;
    if (!device || !device->isReadable())
        return refused(verdict, QStringLiteral("unreadable"));
    int error = 0;
    GifFileType* gif = DGifOpen(device, readDevice, &error);
    if (!gif)
        return refused(verdict, QStringLiteral("not a GIF (%1)").arg(QString::fromLatin1(GifErrorString(error))));
    // Closes the giflib handle on every return below, refusals included. The device itself stays
    // open, as it belongs to the caller.
    struct Closer
    {
        GifFileType* gif;
        ~Closer()
        {
            int ignored = 0;
            DGifCloseFile(gif, &ignored);
        }
    } closer{gif};

    verdict.screen = QSize(gif->SWidth, gif->SHeight);
    if (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > kMaxSide || gif->SHeight > kMaxSide)
        return refused(verdict, QStringLiteral("screen of %1 x %2").arg(gif->SWidth).arg(gif->SHeight));
    const qint64 screenArea = qint64(gif->SWidth) * gif->SHeight;

    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        // A file cut short ends the walk: what was read is all a decoder can reach.
        if (DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
            break;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK)
                break;
            const GifImageDesc& desc = gif->Image;
            if (desc.Width > kMaxSide || desc.Height > kMaxSide)
                return refused(verdict, QStringLiteral("frame %1 of %2 x %3")
                                            .arg(verdict.frames + 1).arg(desc.Width).arg(desc.Height));
            // Counted from the descriptor, before the pixels are read, so a frame whose data is
            // cut short still counts.
            if (++verdict.frames > kMaxFrames)
                return refused(verdict, QStringLiteral("more than %1 frames").arg(kMaxFrames));
            // On a 100 x 100 screen a 10 x 10 frame adds 10000 and a 200 x 100 frame adds 20000.
            // One frame adds at most 2^24, so eight full 4096 x 4096 frames just reach the bound
            // and a ninth passes it.
            verdict.decodedPixels += std::max(screenArea, qint64(desc.Width) * desc.Height);
            if (verdict.decodedPixels > kMaxDecodedPixels)
                return refused(verdict, QStringLiteral("more than %1 pixels to decode in %2 frames of a %3 x %4 screen")
                                            .arg(kMaxDecodedPixels).arg(verdict.frames)
                                            .arg(gif->SWidth).arg(gif->SHeight));
            // Steps over the compressed blocks as they are. giflib sets block to null after the
            // last one, which leaves the device at the next record.
            int codeSize = 0;
            GifByteType* block = nullptr;
            if (DGifGetCode(gif, &codeSize, &block) != GIF_OK)
                break;
            while (block) {
                if (DGifGetCodeNext(gif, &block) != GIF_OK)
                    break;
            }
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                break;
            // Carries a failed read out of the inner loop, so that the outer walk ends too.
            bool cut = false;
            while (block && !cut)
                cut = DGifGetExtensionNext(gif, &block) != GIF_OK;
            if (cut)
                break;
        }
    }
    // Also the outcome for a file cut off before its first complete image descriptor.
    if (verdict.frames == 0)
        return refused(verdict, QStringLiteral("no frames"));
    verdict.ok = true;
    return verdict;
}

GifBounds::Verdict GifBounds::inspect(const QByteArray& gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    return inspect(&buffer);
}

GifBounds::Verdict GifBounds::inspectFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Verdict verdict;
        verdict.reason = QStringLiteral("cannot open the file");
        return verdict;
    }
    return inspect(&file);
}

bool GifBounds::accepts(const QByteArray& gif, const char* where)
{
    const Verdict verdict = inspect(gif);
    if (!verdict.ok)
        qCWarning(lcGifBounds).noquote() << QStringLiteral("GIF refused in %1: %2").arg(QLatin1String(where), verdict.reason);
    return verdict.ok;
}

bool GifBounds::acceptsFile(const QString& path, const char* where)
{
    const Verdict verdict = inspectFile(path);
    if (!verdict.ok)
        qCWarning(lcGifBounds).noquote() << QStringLiteral("GIF refused in %1: %2").arg(QLatin1String(where), verdict.reason);
    return verdict.ok;
}
