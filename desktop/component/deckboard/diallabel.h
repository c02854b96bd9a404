#pragma once

#include "maskwidget.h"

class Ui_diallabel;

// A layer of the dial board: the labels of the dial's controls around the body.
// It shows and takes the mouse only on its children, so the layers below stay reachable
// between them.
class diallabel : public MaskWidget
{
    Q_OBJECT

public:
    explicit diallabel(QWidget* parent = nullptr);
    ~diallabel() override;

    Ui_diallabel* form() const { return m_ui; }

private:
    Ui_diallabel* m_ui = nullptr;
};
