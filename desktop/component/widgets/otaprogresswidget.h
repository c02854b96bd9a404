#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// The 152 x 152 progress ring with its percentage, over an optional SVG background.
class OtaProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OtaProgressWidget(QWidget *parent = nullptr);
    // An SVG that cannot be read changes nothing.
    void setBackgroundImage(const QString &svgPath);
    void setValue(int percent);
    int value() const { return m_value; }
    bool hasBackground() const { return m_backgroundLoaded; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
    QPixmap m_background;
    bool m_backgroundLoaded = false;
};

// A filled circle of one colour.
class CircleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CircleWidget(QWidget *parent = nullptr);
    // Repaints only when the colour changes.
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// A ring progress indicator with a small centred icon.
class CircularProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CircularProgressWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_progressColor{QStringLiteral("#11B826")};
    QColor m_trackColor{QStringLiteral("#e6e6e6")};
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    double m_penWidth = 3.0;
    QString m_iconPath;
};
