#pragma once

#include "maskwidget.h"

class Ui_DialDevice;

// A layer of the dial board: the dial's body picture with a widget for each button and the knob
// over it.
// It shows and takes the mouse only on its children, so the layers below stay reachable
// between them.
class DialDevice : public MaskWidget
{
    Q_OBJECT

public:
    explicit DialDevice(QWidget* parent = nullptr);
    ~DialDevice() override;

    Ui_DialDevice* form() const { return m_ui; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_DialDevice* m_ui = nullptr;
};
