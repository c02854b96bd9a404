/*
 * Fits a picture or GIF frame into the label and lets the user zoom and drag it. Pictures, wheel,
 * slider and mouse all end in m_pixmap, m_fitSize, m_zoom and m_offset, from which paintEvent
 * draws. Such a change then queues grabCurrentView, which renders through that paintEvent, clips
 * the corners and emits sigCurrentImage. initParam has to follow a new picture, since it derives
 * the fitted size. The slider class turns a press beside its handle into a jump.
 */
#include "tvimagelabel.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>

TvImageLabel::TvImageLabel(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_fitSize = size();
}

void TvImageLabel::stopMovie()
{
    if (!m_movie)
        return;
    m_movie->stop();
    m_movie->disconnect(this);
    // Deferred, because a receiver of the signals sent during a frame may call back into here
    // while the movie is still emitting.
    m_movie->deleteLater();
    m_movie = nullptr;
}

void TvImageLabel::setImage(const QString& path)
{
    stopMovie();
    m_pixmap = QPixmap(path);
    initParam();
    update();
    grabCurrentViewAsync();
}

void TvImageLabel::setImage(const QPixmap& pixmap)
{
    stopMovie();
    m_pixmap = pixmap;
    initParam();
    update();
    grabCurrentViewAsync();
}

void TvImageLabel::setAnimatedImage(const QString& path)
{
    stopMovie();
    m_movie = new QMovie(path, QByteArray("GIF"), this);
    // A frame counts as a new picture, so zoom and offset start over with it.
    connect(m_movie, &QMovie::frameChanged, this, [this] {
        m_pixmap = m_movie->currentPixmap();
        initParam();
        update();
        grabCurrentViewAsync();
    });
    m_movie->start();
}

void TvImageLabel::clearAnimatedImage()
{
    stopMovie();
}

void TvImageLabel::setInteractionEnabled(bool enabled)
{
    m_interactionEnabled = enabled;
    // A release is ignored while disabled, so a drag under way has to end here.
    if (!enabled) {
        m_dragging = false;
        unsetCursor();
    }
}

void TvImageLabel::initParam()
{
    m_zoom = 1.0;
    m_offset = QPoint(0, 0);
    // The signal carries ten times the zoom, the scale that setZoom takes, and goes out even
    // without a picture.
    emit sigCurrentZoomValue(10.0);
    if (m_pixmap.isNull() || height() == 0 || m_pixmap.height() == 0) {
        m_fitSize = size();
        return;
    }
    const double picture = double(m_pixmap.width()) / m_pixmap.height();
    const double label = double(width()) / height();
    // An 800 by 400 picture in a 200 by 200 label has ratio 2 against 1 and becomes 200 by 100.
    if (picture > label)
        m_fitSize = QSize(width(), int(width() / picture));
    else if (label > picture)
        m_fitSize = QSize(int(picture * height()), height());
    else
        m_fitSize = size();
}

void TvImageLabel::setZoom(int value)
{
    setZoomValue(value / 10.0);
}

void TvImageLabel::setZoomValue(double zoom)
{
    zoom = std::max(std::min(zoom, 10.0), 1.0);
    // The test follows the clamping, so a step past 1x or 10x emits nothing once that end is
    // reached.
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    emit sigCurrentZoomValue(zoom * 10);
    if (!m_pixmap.isNull())
        ensureImageRectContainsImageLabelRect();
    update();
    grabCurrentViewAsync();
}

void TvImageLabel::ensureImageRectContainsImageLabelRect()
{
    if (m_pixmap.isNull())
        return;
    auto limit = [this](int offset, int fit) {
        const double scaled = m_zoom * fit;
        if (scaled > fit) {
            // Fitted 200 wide at zoom 2, the picture has 100 pixels to spare on each side, so an
            // offset of 130 becomes 100; at 1x the result is 0.
            const int half = int((scaled - fit) * 0.5);
            return std::max(std::min(offset, half), -half);
        }
        return 0;
    };
    m_offset.setX(limit(m_offset.x(), m_fitSize.width()));
    m_offset.setY(limit(m_offset.y(), m_fitSize.height()));
}

void TvImageLabel::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Moved before scaling, so the offset counts in label pixels whatever the zoom.
    painter.translate(width() / 2 + m_offset.x(), height() / 2 + m_offset.y());
    painter.scale(m_zoom, m_zoom);
    painter.drawPixmap(QRect(-m_fitSize.width() / 2, -m_fitSize.height() / 2, m_fitSize.width(), m_fitSize.height()),
                       m_pixmap);
}

void TvImageLabel::wheelEvent(QWheelEvent* event)
{
    if (!m_interactionEnabled) {
        event->ignore();
        return;
    }
    setZoomValue(event->angleDelta().y() > 0 ? m_zoom + 0.1 : m_zoom - 0.1);
    event->accept();
}

void TvImageLabel::mousePressEvent(QMouseEvent* event)
{
    if (!m_interactionEnabled) {
        event->ignore();
        return;
    }
    setCursor(Qt::OpenHandCursor);
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastMousePos = event->position().toPoint();
    }
}

void TvImageLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_interactionEnabled) {
        event->ignore();
        return;
    }
    if (!m_dragging) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_offset += pos - m_lastMousePos;
    // Advances even when the limit holds the offset back, so dragging the other way takes effect
    // at once.
    m_lastMousePos = pos;
    if (!m_pixmap.isNull())
        ensureImageRectContainsImageLabelRect();
    update();
    grabCurrentViewAsync();
}

void TvImageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_interactionEnabled) {
        event->ignore();
        return;
    }
    unsetCursor();
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void TvImageLabel::grabCurrentView()
{
    if (width() == 0 || height() == 0)
        return;
    QPixmap view(size());
    view.fill(Qt::transparent);
    render(&view, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPixmap clipped(size());
    clipped.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed out.
        QPainter painter(&clipped);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, width(), height()), m_cornerRadius, m_cornerRadius);
        painter.setClipPath(path);
        painter.drawPixmap(0, 0, view);
    }
    emit sigCurrentImage(clipped);
}

void TvImageLabel::grabCurrentViewAsync()
{
    // Queued, so the picture is taken after the current handler, with the state of that later
    // moment; several calls yield several signals.
    QMetaObject::invokeMethod(this, &TvImageLabel::grabCurrentView, Qt::QueuedConnection);
}

TvSlider::TvSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    setAttribute(Qt::WA_MouseTracking);
}

void TvSlider::adjustHandleToStartPosition()
{
    setValue(orientation() == Qt::Horizontal ? minimum() : maximum());
}

void TvSlider::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    QSlider::mouseMoveEvent(event);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QPoint pos = event->position().toPoint();
    // A press on the handle is left to the base class as the start of a drag.
    if (handle.contains(pos))
        return;
    int value = 0;
    // On 200 pixels with a range of 10 to 100, x = 50 gives 10 + 4500 / 200 = 32; vertical values
    // fall from the maximum at the top.
    if (orientation() == Qt::Horizontal)
        value = width() ? minimum() + pos.x() * (maximum() - minimum()) / width() : minimum();
    else
        value = height() ? maximum() - pos.y() * (maximum() - minimum()) / height() : maximum();
    setValue(value);
    emit sliderMoved(value);
    event->accept();
}

void TvSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
}
