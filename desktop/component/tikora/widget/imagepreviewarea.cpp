/*
 * Draws either a still picture or the current frame of its own movie, scaled to the widget when
 * painting. The two sources exclude each other: each setter releases the movie and empties both
 * pixmaps before filling one, because currentPixmap() prefers a frame over the still picture.
 */
#include "imagepreviewarea.h"

#include <gifbounds.h>

#include <QBuffer>
#include <QMovie>
#include <QPainter>

ImagePreviewArea::ImagePreviewArea(QWidget* parent) : QWidget(parent)
{
    setFixedSize(104, 32);
}

ImagePreviewArea::~ImagePreviewArea()
{
    // Must happen while m_gifData still exists, since the buffer reads from it.
    releaseMovie();
}

void ImagePreviewArea::releaseMovie()
{
    if (m_movie) {
        m_movie->stop();
        delete m_movie;
        m_movie = nullptr;
    }
    if (m_buffer) {
        m_buffer->close();
        delete m_buffer;
        m_buffer = nullptr;
    }
}

void ImagePreviewArea::setPreviewPixmap(const QPixmap& pixmap)
{
    releaseMovie();
    m_pixmap = pixmap;
    // A frame left over here would hide the new still picture.
    m_framePixmap = QPixmap();
    update();
}

void ImagePreviewArea::setAnimatedPreview(const QByteArray& data)
{
    releaseMovie();
    m_pixmap = QPixmap();
    m_framePixmap = QPixmap();
    if (data.isEmpty() || !GifBounds::accepts(data, "ImagePreviewArea")) {
        update();
        return;
    }
    // Assigned only after releaseMovie() has closed the buffer that pointed at the old bytes.
    m_gifData = data;
    m_buffer = new QBuffer(&m_gifData, this);
    m_buffer->open(QIODevice::ReadOnly);
    m_movie = new QMovie(m_buffer, QByteArrayLiteral("GIF"), this);
    connect(m_movie, &QMovie::frameChanged, this, &ImagePreviewArea::onMovieFrameChanged);
    m_movie->start();
}

void ImagePreviewArea::onMovieFrameChanged(int)
{
    if (!m_movie)
        return;
    m_framePixmap = m_movie->currentPixmap();
    update();
}

void ImagePreviewArea::clearPreview()
{
    releaseMovie();
    m_pixmap = QPixmap();
    m_framePixmap = QPixmap();
    update();
}

void ImagePreviewArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    const QPixmap shown = currentPixmap();
    if (shown.isNull())
        return;
    const QPixmap scaled = shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centres what the aspect ratio leaves free: a 416 x 64 picture becomes 104 x 16 and is drawn
    // 8 pixels down.
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}
