#pragma once

#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>

// A label that shows a still picture or an animation, scaled into it with its aspect ratio
// kept, centred and clipped to a rounded rectangle. With neither it paints as a plain label.
class RoundedGifLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RoundedGifLabel(QWidget* parent = nullptr);

    void setCornerRadius(int radius);
    int cornerRadius() const { return m_radius; }

    // Drops the current animation and shows the picture.
    void setPixmap(const QPixmap& pixmap);
    // Drops the current animation, keeps a share of the movie and starts it; null shows nothing.
    void setMovie(QSharedPointer<QMovie> movie);
    QSharedPointer<QMovie> movie() const { return m_movie; }
    QPixmap stillPixmap() const { return m_pixmap; }
    // The picture as shown now: the still picture or the movie's current frame.
    QPixmap currentPixmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void dropMovie();

    int m_radius = 5;
    QPixmap m_pixmap;
    QSharedPointer<QMovie> m_movie;
};
