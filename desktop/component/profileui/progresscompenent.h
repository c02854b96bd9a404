#pragma once

#include <QFrame>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// A thin rounded bar filled with a turquoise gradient; values outside its bounds are ignored.
class TvProgressBar : public QFrame
{
    Q_OBJECT

public:
    explicit TvProgressBar(QWidget* parent = nullptr);

    void setValue(int value);
    int value() const { return m_value; }
    void setSize(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_value = 0;
    int m_maximum = 100;
    int m_minimum = 0;
};

// The bar with its percent text beside it.
class ProgressCompenent : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressCompenent(QWidget* parent = nullptr);

    void setProgress(int progress);
    TvProgressBar* bar() const { return m_bar; }
    QLabel* label() const { return m_label; }

private:
    QHBoxLayout* m_layout = nullptr;
    TvProgressBar* m_bar = nullptr;
    QLabel* m_label = nullptr;
};
