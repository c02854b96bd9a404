#pragma once

#include "accessorypanel.h"

class Ui_KevraTalkWidget;

// The talk device (NQ704): two buttons.
class KevraTalkWidget : public AccessoryPanel
{
    Q_OBJECT

public:
    explicit KevraTalkWidget(QWidget* parent = nullptr);
    ~KevraTalkWidget() override;

    void setIndicatorAndSlotVisible(bool visible) override;
    const Ui_KevraTalkWidget* form() const { return ui; }

private:
    Ui_KevraTalkWidget* ui;
};
