#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A progress ring with a small vector icon in its middle.
class CircularProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CircularProgressWidget(QWidget *parent = nullptr);

    // The gauge that owns the ring sets these directly.
    QColor progressColor{QStringLiteral("#28bf3b")};
    QColor trackColor{QStringLiteral("#191919")};
    int maximum = 100;
    int value = 0;
    double penWidth = 8.762755102040815;
    QString iconPath;

    // Span of the progress arc in sixteenths of a degree (negative: clockwise).
    int progressSpan() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
