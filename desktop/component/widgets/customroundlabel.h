#pragma once

#include <QLabel>

class QPainterPath;

// A picture label whose four corners each have their own rounding; the pixmap is stretched over
// the whole label.
class CustomRoundLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustomRoundLabel(QWidget *parent = nullptr);

    // Takes effect at the next paint.
    void setCornerRadius(int topLeft, int topRight, int bottomRight, int bottomLeft);
    void createClipPath(QPainterPath &path) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_topLeftRadius = 0;
    int m_bottomLeftRadius = 0;
    int m_topRightRadius = 0;
    int m_bottomRightRadius = 0;
};
