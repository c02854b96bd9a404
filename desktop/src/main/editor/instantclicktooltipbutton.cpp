/*
 * Shows a tooltip on click and keeps it at the cursor. A left press sets m_shownByClick and starts
 * the timer, whose ticks redraw the tooltip; leaving the button clears both.
 */
#include "instantclicktooltipbutton.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

InstantClickToolTipButton::InstantClickToolTipButton(QWidget* parent) : QToolButton(parent)
{
    setAttribute(Qt::WA_Hover);
    m_timer = new QTimer(this);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &InstantClickToolTipButton::refreshToolTip);
}

void InstantClickToolTipButton::mousePressEvent(QMouseEvent* event)
{
    // The button only shows its tooltip: it never looks pressed and never emits clicked().
    if (event->button() == Qt::LeftButton && !toolTip().isEmpty()) {
        m_shownByClick = true;
        showCurrentToolTip();
        m_timer->start();
    }
    event->accept();
}

void InstantClickToolTipButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    if (m_shownByClick)
        showCurrentToolTip();
}

void InstantClickToolTipButton::leaveEvent(QEvent* event)
{
    m_shownByClick = false;
    m_timer->stop();
    // An empty text makes QToolTip hide the tooltip that is showing.
    QToolTip::showText(QCursor::pos(), QString());
    QToolButton::leaveEvent(event);
}

void InstantClickToolTipButton::refreshToolTip()
{
    if (m_shownByClick && underMouse() && !toolTip().isEmpty()) {
        showCurrentToolTip();
        return;
    }
    // Also reached when the tooltip text has become empty under the mouse: then only the timer
    // stops, while m_shownByClick stays set until the mouse leaves.
    m_timer->stop();
    if (!underMouse()) {
        QToolTip::showText(QCursor::pos(), QString());
        m_shownByClick = false;
    }
}

void InstantClickToolTipButton::showCurrentToolTip()
{
    QToolTip::showText(QCursor::pos(), toolTip(), this);
}
