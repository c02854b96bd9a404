#pragma once

#include <accessorypanel.h>

class Ui_TurnletWidget;

// The small dial (Q150N): one knob and one key.
class TurnletWidget : public AccessoryPanel
{
    Q_OBJECT

public:
    explicit TurnletWidget(QWidget* parent = nullptr);
    ~TurnletWidget() override;

    void setIndicatorAndSlotVisible(bool visible) override;
    const Ui_TurnletWidget* form() const { return ui; }

private:
    Ui_TurnletWidget* ui;
};
