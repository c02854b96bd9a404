#pragma once

#include <QWidget>

// A translucent dark layer laid over a panel while its clock is offline; it swallows mouse presses
// so nothing below it can be used.
class OfflineMaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OfflineMaskWidget(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
