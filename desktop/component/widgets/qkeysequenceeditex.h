#pragma once

#include <QKeySequenceEdit>

// A key-sequence field that announces focus changes, after its own focus handling has run.
class QKeySequenceEditEx : public QKeySequenceEdit
{
    Q_OBJECT

public:
    explicit QKeySequenceEditEx(QWidget* parent = nullptr);

signals:
    void singFocusIn();
    void singFocusOut();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
