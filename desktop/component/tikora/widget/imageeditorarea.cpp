/*
 * Shows one picture through a fixed window, keeping the original in m_source and drawing a resized
 * copy, m_scaled, at m_imageRect. Loading a picture fits it to the area; zooming and dragging then
 * change m_zoom and m_offset, and the copy and its rectangle have to follow them. For a GIF the
 * first frame serves as m_source and sets the geometry, and later frames are scaled to match it.
 * scaledVisiblePixmap() renders the same geometry off screen, which is how the owner gets the
 * visible cut.
 */
#include "imageeditorarea.h"

#include <gifbounds.h>

#include <QBuffer>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAreaWidth = 208;
constexpr int kAreaHeight = 64;

QSize scaledSize(const QSize& source, double factor)
{
    return QSize(int(std::round(source.width() * factor)), int(std::round(source.height() * factor)));
}

} // namespace

ImageEditorArea::ImageEditorArea(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kAreaWidth, kAreaHeight);
    setCursor(Qt::OpenHandCursor);
    setMouseTracking(true);
}

ImageEditorArea::~ImageEditorArea()
{
    // Done here because the base class would delete the child objects only after m_gifData, the
    // array the buffer reads, is gone.
    releaseMovie();
}

void ImageEditorArea::releaseMovie()
{
    // The movie goes before the buffer it reads from. The setters call this first, so m_gifData is
    // not overwritten under an open buffer.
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

void ImageEditorArea::rescale()
{
    if (m_source.isNull()) {
        m_scaled = QPixmap();
        m_imageRect = QRectF();
        return;
    }
    m_scaled = m_source.scaled(scaledSize(m_source.size(), m_zoom), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The rectangle takes the size the copy really has: keeping the aspect ratio can give less
    // than was asked for. A 416 x 64 source at zoom 0.6 asks for 250 x 38 and gets 247 x 38.
    m_imageRect = QRectF(m_offset, QSizeF(m_scaled.size()));
}

void ImageEditorArea::setImage(const QPixmap& image)
{
    releaseMovie();
    m_source = image;
    if (image.isNull()) {
        m_scaled = QPixmap();
        m_imageRect = QRectF();
        m_zoom = 1.0;
        m_offset = QPointF();
        update();
        return;
    }
    fitToArea();
}

void ImageEditorArea::setAnimatedImage(const QByteArray& data)
{
    releaseMovie();
    m_source = QPixmap();
    if (data.isEmpty() || !GifBounds::accepts(data, "ImageEditorArea")) {
        m_scaled = QPixmap();
        m_imageRect = QRectF();
        m_zoom = 1.0;
        m_offset = QPointF();
        update();
        return;
    }
    m_gifData = data;
    m_buffer = new QBuffer(&m_gifData, this);
    m_buffer->open(QIODevice::ReadOnly);
    m_movie = new QMovie(m_buffer, QByteArrayLiteral("GIF"), this);
    connect(m_movie, &QMovie::frameChanged, this, &ImageEditorArea::onMovieFrameChanged);
    // jumpToFrame() emits frameChanged at once, while m_source is still null, so the slot ignores
    // it. The first frame is then taken and fitted before playing starts.
    m_movie->jumpToFrame(0);
    m_source = m_movie->currentPixmap();
    fitToArea();
    m_movie->start();
}

void ImageEditorArea::onMovieFrameChanged(int)
{
    if (!m_movie)
        return;
    const QPixmap frame = m_movie->currentPixmap();
    if (frame.isNull() || m_source.isNull())
        return;
    // Sized from m_source, so every frame fills the rectangle worked out for the first one.
    m_scaled = frame.scaled(scaledSize(m_source.size(), m_zoom), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_imageRect = QRectF(m_offset, QSizeF(m_scaled.size()));
    update();
    emit frameChanged();
}

void ImageEditorArea::clearImage()
{
    releaseMovie();
    m_source = QPixmap();
    m_scaled = QPixmap();
    m_imageRect = QRectF();
    m_zoom = 1.0;
    m_offset = QPointF();
    update();
}

void ImageEditorArea::fitToArea()
{
    if (m_source.isNull())
        return;
    // The smaller ratio makes the whole picture visible: 416 x 64 gives min(0.5, 1.0) = 0.5, a 208
    // x 32 copy and the offset (0, 16).
    m_zoom = std::min(double(kAreaWidth) / m_source.width(), double(kAreaHeight) / m_source.height());
    const QSize size = scaledSize(m_source.size(), m_zoom);
    m_offset = QPointF((kAreaWidth - size.width()) / 2.0, (kAreaHeight - size.height()) / 2.0);
    rescale();
    update();
}

void ImageEditorArea::zoomBy(double step, const QPointF& anchor)
{
    const double old = m_zoom;
    double zoom = old * step;
    if (zoom > kMaxZoom)
        zoom = kMaxZoom;
    if (zoom < kMinZoom)
        zoom = kMinZoom;
    // Taken after clamping, so at a limit the ratio is 1 and the offset stays put. The formula
    // keeps the picture point under the anchor in place: with anchor (104, 32), offset (0, 16) and
    // ratio 1.2, the new offset is (-20.8, 12.8).
    const double ratio = zoom / old;
    m_zoom = zoom;
    m_offset = anchor - ratio * (anchor - m_offset);
    rescale();
    update();
}

void ImageEditorArea::zoomIn()
{
    if (m_source.isNull() || !m_interaction)
        return;
    zoomBy(kZoomStep, QPointF(kAreaWidth / 2.0, kAreaHeight / 2.0));
}

void ImageEditorArea::zoomOut()
{
    if (m_source.isNull())
        return;
    zoomBy(1.0 / kZoomStep, QPointF(kAreaWidth / 2.0, kAreaHeight / 2.0));
}

void ImageEditorArea::setInteractionEnabled(bool enabled)
{
    m_interaction = enabled;
    setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

QPixmap ImageEditorArea::scaledVisiblePixmap() const
{
    if (m_scaled.isNull())
        return QPixmap();
    QPixmap result(kAreaWidth, kAreaHeight);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF target = QRectF(0, 0, kAreaWidth, kAreaHeight).intersected(m_imageRect);
    if (target.width() > 0 && target.height() > 0) {
        // The visible part in the copy's own coordinates: an offset of -20.8 across starts reading
        // 20.8 pixels into it.
        const QRectF source = target.translated(-m_offset).intersected(QRectF(m_scaled.rect()));
        if (!source.isEmpty())
            painter.drawPixmap(target, m_scaled, source);
    }
    return result;
}

void ImageEditorArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    if (!m_scaled.isNull())
        painter.drawPixmap(m_imageRect, m_scaled, QRectF(m_scaled.rect()));
}

void ImageEditorArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_source.isNull() && m_interaction) {
        m_dragging = true;
        m_lastPoint = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void ImageEditorArea::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking delivers moves with no button held too; only a press that began a drag may
    // move the picture.
    if (!m_dragging)
        return;
    const QPoint point = event->position().toPoint();
    m_offset += QPointF(point - m_lastPoint);
    m_lastPoint = point;
    // Panning leaves the size alone, so moving the rectangle is enough and the costly rescaling is
    // skipped.
    m_imageRect.moveTopLeft(m_offset);
    update();
}

void ImageEditorArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_interaction) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
    }
}

void ImageEditorArea::wheelEvent(QWheelEvent* event)
{
    // Accepted even when nothing is zoomed, so that the wheel does not scroll a parent widget.
    event->accept();
    if (m_source.isNull() || !m_interaction)
        return;
    const int delta = event->angleDelta().y();
    if (delta > 0)
        zoomBy(kZoomStep, event->position());
    else if (delta < 0)
        zoomBy(1.0 / kZoomStep, event->position());
}
