#pragma once

#include "dwidget.h"

#include <QPoint>

// A Q310X extra control (button or knob) on the deck board: registers with the element
// registry, shows the control's image for its state, selects the control on a press and shows
// the control's floating label while the pointer is over it. Drops, menus and moves are the
// labels' business and are not part of this widget yet.
class Q3XWidgetStub : public DWidget
{
    Q_OBJECT

public:
    explicit Q3XWidgetStub(QWidget* parent = nullptr);
    ~Q3XWidgetStub() override;

    void onCreate() override;
    void update(BaseInfo* info) override;
    bool setSelected(bool selected) override;
    bool setEnable(bool enabled) override;
    bool setVisiblity(bool visible) override;

    virtual void updateStyle();
    void updateVisibility(bool visible);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QPoint m_pressPos;

private:
    void setLabelsHover(qint32 hover, bool visible);
};
