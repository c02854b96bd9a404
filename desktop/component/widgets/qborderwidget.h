#pragma once

#include <QColor>
#include <QWidget>

// A translucent widget that paints one antialiased rounded rectangle with a border: the panel
// behind the dialogs and cards of the application.
class QBorderWidget : public QWidget
{
    Q_OBJECT
public:
    QBorderWidget(QWidget *parent, int radius, const QColor &borderColor,
                  const QColor &backgroundColor, int borderWidth);

    void setBorderStyle(int radius, const QColor &borderColor, int borderWidth);
    void setBorderRadius(int radius);
    void setBorderColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    void setBorderWidth(int width);

    int borderRadius() const { return m_radius; }
    QColor borderColor() const { return m_borderColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    int borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius;
    QColor m_borderColor;
    QColor m_backgroundColor;
    int m_borderWidth;
};
