/*
 * Keeps the current picture of one icon, either a still image or the running frame of a GIF played
 * from memory. apply() chooses between the two, and currentImage() falls back to the still
 * whenever the movie has no frame to give.
 */
#include "popkeyruntimeiconplayer.h"

#include <QBuffer>

PopKeyRuntimeIconPlayer::PopKeyRuntimeIconPlayer(QObject* parent)
    : QObject(parent)
{
}

PopKeyRuntimeIconPlayer::~PopKeyRuntimeIconPlayer()
{
    clear();
}

void PopKeyRuntimeIconPlayer::apply(const PopKeyRuntimeIconData& data)
{
    const bool animated = data.type == PopKeyRuntimeIconType::Gif && !data.gifBytes.isEmpty() && !data.gifHash.isEmpty();
    // An equal hash means the same GIF, so only the fallback still is replaced and playback goes
    // on.
    if (animated && m_movie && data.gifHash == m_gifHash) {
        m_image = data.image;
        return;
    }
    clear();
    m_image = data.image;
    if (!animated)
        return;
    QSharedPointer<QMovie> movie(new QMovie);
    // The movie is the buffer's parent, so the two are freed together.
    auto* buffer = new QBuffer(movie.data());
    buffer->setData(data.gifBytes);
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    if (!movie->isValid() || !movie->jumpToFrame(0))
        return;  // an unreadable GIF leaves the still image
    connect(movie.data(), &QMovie::frameChanged, this, &PopKeyRuntimeIconPlayer::sigFrameChanged);
    m_gifHash = data.gifHash;
    m_movie = movie;
    m_movie->start();
}

void PopKeyRuntimeIconPlayer::clear()
{
    if (m_movie) {
        disconnect(m_movie.data(), nullptr, this, nullptr);
        m_movie->stop();
        m_movie.reset();
    }
    m_image = QImage();
    m_gifHash.clear();
}

bool PopKeyRuntimeIconPlayer::isAnimated() const
{
    return m_movie && m_movie->isValid();
}

QImage PopKeyRuntimeIconPlayer::currentImage() const
{
    if (m_movie) {
        const QImage frame = m_movie->currentImage();
        if (!frame.isNull())
            return frame;
    }
    return m_image;
}
