/*
 * Shows either a movie or a still picture, a valid movie taking precedence. setPixmap and setMovie
 * drop the old movie first, which also cuts its frame signal; each frame of a new one asks for a
 * repaint, and drawRounded then scales the picture of that moment.
 */
#include "roundedgiflabel.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

RoundedGifLabel::RoundedGifLabel(QWidget* parent) : QLabel(parent) {}

RoundedGifLabel::~RoundedGifLabel()
{
    clear();
    m_movie.reset();
}

void RoundedGifLabel::setCornerRadius(int radius)
{
    m_radius = radius;
    update();
}

void RoundedGifLabel::deleteMovie()
{
    // Other holders may keep the movie running, so without this its frames would go on repainting
    // the label.
    if (m_movie)
        disconnect(m_movie.data(), nullptr, this, nullptr);
    m_movie.reset();
}

void RoundedGifLabel::setPixmap(const QPixmap& pixmap)
{
    deleteMovie();
    QLabel::clear();
    QLabel::setPixmap(pixmap);
}

void RoundedGifLabel::setMovie(QSharedPointer<QMovie> movie)
{
    // The argument is held by value, so passing the label's own movie again keeps it alive across
    // this call.
    deleteMovie();
    m_movie = std::move(movie);
    if (m_movie) {
        connect(m_movie.data(), &QMovie::frameChanged, this, [this] { update(); });
        m_movie->start();
    }
    update();
}

void RoundedGifLabel::clear()
{
    setPixmap(QPixmap());
    deleteMovie();
    QLabel::clear();
}

QPixmap RoundedGifLabel::currentPixmap() const
{
    if (m_movie && m_movie->isValid())
        return m_movie->currentPixmap();
    return pixmap();
}

void RoundedGifLabel::paintEvent(QPaintEvent* event)
{
    if (!m_movie) {
        const QPixmap still = pixmap();
        if (!still.isNull()) {
            drawRounded(still);
            return;
        }
    } else if (m_movie->isValid()) {
        const QPixmap frame = m_movie->currentPixmap();
        if (!frame.isNull()) {
            drawRounded(frame);
            return;
        }
    }
    // Also reached while a movie is invalid or has no frame yet.
    QLabel::paintEvent(event);
}

void RoundedGifLabel::drawRounded(const QPixmap& picture)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius, Qt::AbsoluteSize);
    painter.setClipPath(clip, Qt::ReplaceClip);

    // Scaled once to device pixels and drawn one to one, so it stays sharp on dense screens.
    const qreal ratio = devicePixelRatioF();
    // At ratio 1.5 a 100 by 60 label is 150 by 90 device pixels; a square picture becomes 90 by 90
    // with dx 30, which is 20 in label units.
    const QSize target(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    QPixmap scaled = picture.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int dx = (target.width() - scaled.width()) / 2;
    const int dy = (target.height() - scaled.height()) / 2;
    painter.drawPixmap(QPointF(dx / ratio, dy / ratio), scaled);
}
