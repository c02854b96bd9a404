#pragma once

#include <QColor>
#include <QWidget>

// Paints only the corners outside a rounded rectangle of its own size, in one colour: laid over
// another widget it gives that widget rounded corners in the surrounding background's colour.
class RoundWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius NOTIFY borderRadiusChanged)

public:
    explicit RoundWidget(QWidget* parent = nullptr, const QColor& color = QColor(Qt::transparent));

    int borderRadius() const { return m_borderRadius; }
    void setBorderRadius(int radius);
    QColor color() const { return m_color; }

signals:
    void borderRadiusChanged();
    void colorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    int m_borderRadius = 8;
};
