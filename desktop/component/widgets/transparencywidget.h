#pragma once

#include "screensaverparam.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

// The transparent layer over the screen-saver picture: the crop frame with the screen's
// proportions and, on request, the outlines of the keys inside it.
class TransparencyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransparencyWidget(QWidget *parent);

    void setScreenSaverParam(const ScreenSaverParam &param);
    void setDisplayKey(bool display);
    QSize getDrawRectSize() const { return m_drawRectSize; }
    // The key outlines in widget coordinates (the wide key last); empty without a key grid.
    QList<QRect> keyRects() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ScreenSaverParam m_param;
    QSize m_drawRectSize{-1, -1};
    bool m_displayKey = false;
};
