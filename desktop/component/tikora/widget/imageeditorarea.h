#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QBuffer;
class QMovie;

// The image editor's working area at four times the clock's display (208 x 64): a still picture
// is panned by dragging and zoomed by wheel or buttons; a GIF plays fitted and is not moved.
class ImageEditorArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMinZoom = 0.01;
    static constexpr double kMaxZoom = 10.0;
    static constexpr double kZoomStep = 1.2;

    explicit ImageEditorArea(QWidget* parent = nullptr);
    ~ImageEditorArea() override;

    void setImage(const QPixmap& image);
    void setAnimatedImage(const QByteArray& data);
    void clearImage();
    void fitToArea();
    void zoomIn();
    void zoomOut();
    void setInteractionEnabled(bool enabled);

    bool hasImage() const { return !m_source.isNull(); }
    bool isPlayingGif() const { return m_movie != nullptr; }
    bool interactionEnabled() const { return m_interaction; }
    double zoomFactor() const { return m_zoom; }
    QPointF offset() const { return m_offset; }
    QRectF imageRect() const { return m_imageRect; }
    // What the area shows now, 208 x 64, transparent outside the picture.
    QPixmap scaledVisiblePixmap() const;

signals:
    void frameChanged();

public slots:
    void onMovieFrameChanged(int frameNumber);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void releaseMovie();
    void rescale();
    void zoomBy(double step, const QPointF& anchor);

    QPixmap m_source;
    QPixmap m_scaled;
    double m_zoom = 1.0;
    QPointF m_offset;
    QRectF m_imageRect;
    QByteArray m_gifData;
    QBuffer* m_buffer = nullptr;
    QMovie* m_movie = nullptr;
    bool m_dragging = false;
    QPoint m_lastPoint;
    bool m_interaction = true;
};
