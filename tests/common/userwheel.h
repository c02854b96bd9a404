#pragma once

// Turns of the mouse wheel as the window system delivers them to the widget under the pointer:
// spontaneous events, so that Qt gives focus by the wheel where a widget's policy asks for it and
// hands a wheel left unaccepted on to the parents, as it does for a real wheel. (An event sent
// with QCoreApplication::sendEvent() is the program's own: Qt does neither for it.)

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace userwheel {

// The pointer rests at `pos` of `over`. One notch is 120 eighths of a degree; a negative count
// turns the wheel towards the user, which scrolls a page down.
inline void turn(QWidget* over, const QPoint& pos, int notches)
{
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(QPointF(pos), QPointF(over->mapToGlobal(pos)), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As Qt Test delivers its keys and clicks.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(over, &wheel);
    }
}

// Over the middle of a widget.
inline void turn(QWidget* over, int notches)
{
    turn(over, over->rect().center(), notches);
}

}  // namespace userwheel
