#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

// The icon label of a board label: shows its picture recoloured with a mask colour (the opaque
// pixels take the colour and keep their alpha); a transparent mask shows the picture unchanged.
class RoundPixLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RoundPixLabel(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    // Recolours only when the colour changes.
    void setMaskColor(const QColor& color);
    QColor maskColor() const { return m_maskColor; }
    void updatePixmapWithMask();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_maskColor = Qt::transparent;
    QPixmap m_source;
};
