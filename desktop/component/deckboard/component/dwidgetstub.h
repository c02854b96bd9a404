#pragma once

#include "dwidget.h"

#include <QPoint>

class QMimeData;

// A dial control on the dial board: the button or knob widget and the indicator dot. It registers
// with the element registry, shows the control's image for its state, selects the control on a
// press and hands drops and drags to the control's label, which does the editing. Indicators
// hide while their control is selected, whose selected look marks it instead.
class DWidgetStub : public DWidget
{
    Q_OBJECT

public:
    explicit DWidgetStub(QWidget* parent = nullptr);
    ~DWidgetStub() override;

    void onCreate() override;
    void update(BaseInfo* info) override;
    bool setSelected(bool selected) override;
    bool setEnable(bool enabled) override;
    bool setVisiblity(bool visible) override;

    virtual void updateStyle();
    void updateVisibility(bool visible);

    // The control's record as the registry holds it; empty without one.
    QString getAction();
    QString getActionID();
    QString getActionType();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPoint m_pressPos;
};
