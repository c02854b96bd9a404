#pragma once

#include "maskwidget.h"

class Ui_dailIndicator;

// A layer of the dial board: the indicator dots of the dial's controls.
// It shows and takes the mouse only on its children, so the layers below stay reachable
// between them.
class dailIndicator : public MaskWidget
{
    Q_OBJECT

public:
    explicit dailIndicator(QWidget* parent = nullptr);
    ~dailIndicator() override;

    Ui_dailIndicator* form() const { return m_ui; }

private:
    Ui_dailIndicator* m_ui = nullptr;
};
