#pragma once

#include <QLabel>

// A label whose text a left click offers to copy to the clipboard.
class CopyTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CopyTextLabel(QWidget *parent = nullptr);

    void showContextMenu(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void copyText();
};
