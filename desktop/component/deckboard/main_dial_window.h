#pragma once

#include <QMainWindow>

class Ui_main_dial_window;

// A stand-alone window with the dial board's three layers; a press that no control takes clears
// the selected control.
class main_dial_window : public QMainWindow
{
    Q_OBJECT

public:
    explicit main_dial_window(QWidget* parent = nullptr);
    ~main_dial_window() override;

    Ui_main_dial_window* form() const { return m_ui; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Ui_main_dial_window* m_ui = nullptr;
};
