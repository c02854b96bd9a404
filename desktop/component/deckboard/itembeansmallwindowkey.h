#pragma once

#include "itembeanbutton.h"

class SmallWindowView;

// The wide status key ("small window") of the deck board: spans several cells and shows the
// status-screen preview (clock, usage gauges, background or knob layouts) over the background
// picture of its action. It has no title.
class ItemBeanSmallWindowKey : public ItemBeanButton
{
    Q_OBJECT

public:
    explicit ItemBeanSmallWindowKey(QWidget* parent = nullptr);
    ~ItemBeanSmallWindowKey() override;

    void initSize() override;
    void updateState(int state) override;
    void updateText(int state) override { Q_UNUSED(state); }
    void updateIcon(int state) override;
    void updateActionParam() override;
    void updateUsage(int cpu, int gpu, int ram) override;
    void setupLayoutProcessor(LayoutProcessor* processor) override;
    bool isSmallWindowKey() const override { return true; }
    void updateStyleSheetEx(bool selected) override;

    SmallWindowView* smallWindow() const { return m_smallWindow; }

public slots:
    void onEncoderItemSelected(bool selected) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    SmallWindowView* m_smallWindow = nullptr;
};
