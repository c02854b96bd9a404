#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

class QBuffer;
class QMovie;

// The image editor's preview at twice the clock's display size: a still picture or a playing GIF,
// fitted and centred on black.
class ImagePreviewArea : public QWidget
{
    Q_OBJECT

public:
    explicit ImagePreviewArea(QWidget* parent = nullptr);
    ~ImagePreviewArea() override;

    void setPreviewPixmap(const QPixmap& pixmap);
    void setAnimatedPreview(const QByteArray& data);
    void clearPreview();

    bool isAnimating() const { return m_movie != nullptr; }
    // What is drawn now: the current GIF frame, else the still picture.
    QPixmap currentPixmap() const { return m_framePixmap.isNull() ? m_pixmap : m_framePixmap; }

public slots:
    void onMovieFrameChanged(int frameNumber);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void releaseMovie();

    QPixmap m_pixmap;
    QPixmap m_framePixmap;
    QByteArray m_gifData;
    QBuffer* m_buffer = nullptr;
    QMovie* m_movie = nullptr;
};
