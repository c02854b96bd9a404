#pragma once

#include <QWidget>

class Ui_DialBoard;

// The on-screen image of the dial: its body with the seven buttons and the knob, the labels of
// the controls around it and the indicator dots, stacked in that order. A press that no control
// takes clears the selected control.
class DialBoard : public QWidget
{
    Q_OBJECT

public:
    explicit DialBoard(QWidget* parent = nullptr);
    ~DialBoard() override;

    Ui_DialBoard* form() const { return m_ui; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Ui_DialBoard* m_ui = nullptr;
};
