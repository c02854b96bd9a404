#pragma once

#include <QWidget>

class QTimer;

// A short message in a small dark window near the bottom edge of its parent. It shows itself at
// once and deletes itself after the given time; the caller neither keeps nor deletes it.
class Toast : public QWidget
{
    Q_OBJECT
public:
    Toast(const QString& text, QWidget* parent, int durationMs);
    ~Toast() override;

private:
    QTimer* m_timer = nullptr;
};
