#include "roundedgiflabel.h"

#include <QPainter>
#include <QPainterPath>

RoundedGifLabel::RoundedGifLabel(QWidget* parent) : QLabel(parent) {}

void RoundedGifLabel::setCornerRadius(int radius)
{
    m_radius = radius;
    update();
}

void RoundedGifLabel::dropMovie()
{
    if (m_movie)
        disconnect(m_movie.data(), nullptr, this, nullptr);
    m_movie.reset();
}

void RoundedGifLabel::setPixmap(const QPixmap& pixmap)
{
    dropMovie();
    QLabel::clear();
    m_pixmap = pixmap;
    update();
}

void RoundedGifLabel::setMovie(QSharedPointer<QMovie> movie)
{
    dropMovie();
    m_pixmap = QPixmap();
    m_movie = std::move(movie);
    if (m_movie) {
        connect(m_movie.data(), &QMovie::frameChanged, this, [this] { update(); });
        m_movie->start();
    }
    update();
}

QPixmap RoundedGifLabel::currentPixmap() const
{
    return m_movie ? m_movie->currentPixmap() : m_pixmap;
}

void RoundedGifLabel::paintEvent(QPaintEvent* event)
{
    const QPixmap picture = currentPixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QSize size = picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    painter.setClipPath(clip);
    painter.drawPixmap(target, picture);
}
