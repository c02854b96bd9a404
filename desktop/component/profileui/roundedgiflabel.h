#pragma once

#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>

// A label that shows a still picture or an animation, scaled into it at device resolution with
// its aspect ratio kept, centred and clipped to the label's rounded rectangle. With neither it
// paints as a plain label. A movie is shared with whoever supplied it: the label only holds a
// reference and never deletes or stops it.
class RoundedGifLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RoundedGifLabel(QWidget* parent = nullptr);
    ~RoundedGifLabel() override;

    void setCornerRadius(int radius);
    int cornerRadius() const { return m_radius; }

    // Drops the current animation, clears the label and shows the picture.
    void setPixmap(const QPixmap& pixmap);
    // Drops the current animation, keeps a share of the movie and starts it.
    void setMovie(QSharedPointer<QMovie> movie);
    QSharedPointer<QMovie> movie() const { return m_movie; }
    // Forgets the movie without repainting: its last frame stays until the next repaint.
    void deleteMovie();
    // Removes picture, movie and text.
    void clear();

    QPixmap stillPixmap() const { return pixmap(); }
    // The picture as shown now: the movie's current frame, or the still picture.
    QPixmap currentPixmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawRounded(const QPixmap& picture);

    QSharedPointer<QMovie> m_movie;
    int m_radius = 5;
};
