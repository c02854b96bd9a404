#pragma once

#include <QLineEdit>

// A line edit that announces losing focus, after its own focus handling has run.
class QLineEditEx : public QLineEdit
{
    Q_OBJECT

public:
    explicit QLineEditEx(QWidget* parent = nullptr);

signals:
    void singFocusOut();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
