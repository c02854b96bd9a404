#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

// A title label that paints its text as a bold, black-outlined shape filled with the title
// colour, so it stays readable over any key picture.
class OutlineLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OutlineLabel(QWidget *parent = nullptr);

    void setColor(unsigned int rgb);
    QColor color() const { return m_textColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_paintFont;
    QColor m_textColor;
    QColor m_outlineColor;
};
