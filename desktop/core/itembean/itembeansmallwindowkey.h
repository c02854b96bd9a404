#pragma once

#include "itembeanbutton.h"

// The wide status key ("small window") of the deck board: spans several cells and shows the
// status content over the background picture of its action. It has no title.
class ItemBeanSmallWindowKey : public ItemBeanButton
{
    Q_OBJECT

public:
    explicit ItemBeanSmallWindowKey(QWidget* parent = nullptr);

    void initSize() override;
    void updateState(int state) override;
    void updateText(int state) override { Q_UNUSED(state); }
    bool isSmallWindowKey() const override { return true; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
