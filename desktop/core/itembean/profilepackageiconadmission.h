#pragma once

#include <QString>

class QIODevice;

// How one key image enters a page package. The deck unpacks and decodes whatever a package
// holds, so an image file is copied as it is only when it decodes and is of a size a key can
// use; a larger still image is re-encoded at the deck's key size, and an image that does not
// decode, or cannot be made small, stays out of the package.
class ProfilePackageIconAdmission
{
public:
    enum class Decision { Copy, Reencode, Skip };

    struct Verdict
    {
        Decision decision = Decision::Skip;
        QString reason;  // why it is re-encoded or skipped; empty for Copy
    };

    static constexpr int kKeyImageSize = 196;
    // A key image is 196 px square; icons drawn at 256 or 512 px with their metadata stay far
    // below 1 MiB and 1024 px, and such files are copied unread.
    static constexpr qint64 kMaxCopiedBytes = qint64(1) << 20;
    static constexpr int kMaxCopiedSide = 1024;
    // An animation cannot be re-encoded here (Qt writes no GIF): a key GIF of a few hundred
    // frames at key size stays below 8 MiB; a larger or wider one is left out.
    static constexpr qint64 kMaxAnimationBytes = qint64(8) << 20;
    // Re-encoding decodes the picture first: 64 megapixels (256 MiB at 32 bits, Qt's own
    // allocation limit) is the most decoded.
    static constexpr qint64 kMaxDecodedPixels = qint64(64) << 20;
    // Everything the images of one package may add up to: fifteen keys of 2 MiB GIFs. The deck
    // receives the package over its 1024-byte reports and unpacks it into memory-backed storage.
    static constexpr qint64 kMaxPackageImageBytes = qint64(32) << 20;

    // Judges the image in the device (open, at its start; it is read from where it is) that is
    // to be stored under archivePath, whose suffix says whether it stays an animation (".gif").
    // Reads only the image header.
    static Verdict judge(QIODevice* image, const QString& archivePath);

    // Decodes the image at most at the key size (keeping its aspect ratio) and writes it to
    // target in the format target's suffix names. False, with the reason in error, when it does
    // not decode or cannot be written.
    static bool reencode(QIODevice* image, const QString& target, QString* error);
};
