#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// The icon an action item shows: a still picture, or an animation shared with the item's own
// image record.
struct PopKeyResolvedIcon
{
    QPixmap pixmap;                // the still image or the animation's current frame
    QSharedPointer<QMovie> movie;  // null for a still image
    QString sourcePath;            // the file the icon came from; may be empty
};

enum class PopKeyRuntimeIconType : quint8 {
    None = 0,
    Image = 1,
    Gif = 2,
};

// The icon of one ring slot as the ring carries it, without touching the item again: a first
// frame, and for an animation the whole GIF with its raw SHA-256 digest.
struct PopKeyRuntimeIconData
{
    PopKeyRuntimeIconType type = PopKeyRuntimeIconType::None;
    QImage image;
    QByteArray gifBytes;
    QByteArray gifHash;
};

Q_DECLARE_METATYPE(PopKeyRuntimeIconType)
Q_DECLARE_METATYPE(PopKeyRuntimeIconData)

// Which image of the item is shown (its state's, else the state's default icon).
PopKeyResolvedIcon resolvePopKeyIcon(const QSharedPointer<ItemBeanProfile>& item);
// The GIF file behind a movie: the path's file, else the movie's buffer or file.
QByteArray readPopKeyGifBytes(const QSharedPointer<QMovie>& movie, const QString& path);
// Packs a resolved icon; with empty gifBytes the bytes are read from the icon's movie or path.
PopKeyRuntimeIconData makePopKeyRuntimeIconData(const PopKeyResolvedIcon& icon, const QByteArray& gifBytes);
