#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QSlider>

class QMovie;

// The cropping view of the icon editor: one picture (or the frames of a GIF) fitted into the
// label, zoomed 1x..10x by wheel or slider and moved by dragging. After every change it renders
// what it shows, clipped to a rounded rectangle, and emits that as the current icon.
class TvImageLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TvImageLabel(QWidget* parent = nullptr);

    void setImage(const QString& path);
    void setImage(const QPixmap& pixmap);
    void setAnimatedImage(const QString& path);
    void clearAnimatedImage();
    void setInteractionEnabled(bool enabled);
    bool interactionEnabled() const { return m_interactionEnabled; }
    void setCornerRadius(unsigned int radius) { m_cornerRadius = int(radius); }
    int cornerRadius() const { return m_cornerRadius; }
    void setZoomValue(double zoom);
    double zoom() const { return m_zoom; }
    QPoint offset() const { return m_offset; }
    QSize fitSize() const { return m_fitSize; }
    bool hasImage() const { return !m_pixmap.isNull(); }
    QMovie* movie() const { return m_movie; }

    void grabCurrentView();
    void grabCurrentViewAsync();
    void ensureImageRectContainsImageLabelRect();

public slots:
    void setZoom(int value);

signals:
    void sigCurrentImage(const QPixmap& pixmap);
    void sigCurrentZoomValue(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void initParam();
    void stopMovie();

    QMovie* m_movie = nullptr;
    QPixmap m_pixmap;
    double m_zoom = 1.0;
    QPoint m_offset;
    bool m_dragging = false;
    bool m_interactionEnabled = true;
    QPoint m_lastMousePos;
    QSize m_fitSize;
    int m_cornerRadius = 30;
};

// A slider that jumps to the clicked position instead of paging.
class TvSlider : public QSlider
{
    Q_OBJECT

public:
    explicit TvSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    void adjustHandleToStartPosition();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
