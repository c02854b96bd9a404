#pragma once

#include <QWidget>

// A flat slider with its value written at the right end. valueChanged is emitted for every change,
// continuously while dragging. A click or Tab gives it focus; the wheel moves it a step a notch
// where the page's wheel rule lets the wheel through (see ValueWheelGuard).
class SettingsSlider : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsSlider(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    void setValue(int value);
    // Stores the value without clamping it into the range.
    void applyValue(int value);
    void setValueVisible(bool visible);
    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    QRect trackRect() const;
    int valueFromX(int x) const;

signals:
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int trackWidth() const;
    void takeFromPointer(int x);

    int m_minimum = 0;
    int m_maximum = 20;
    int m_value = 20;
    bool m_valueVisible = true;
    int m_wheelRest = 0;
};
