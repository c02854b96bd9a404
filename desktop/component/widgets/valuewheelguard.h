#pragma once

#include <QObject>

class QApplication;
class QWheelEvent;
class QWidget;

// On a page that scrolls, the wheel scrolls the page: a combo box, spin box or slider on it
// takes the wheel only once the user has given it focus (a click, Tab). Without this, a page
// scrolled by the wheel brings a control under the pointer, which takes the next notches and
// changes a stored choice the user never made. Where no page around the control can scroll the
// wheel's way, there is nothing to scroll and the control takes the wheel as it would anywhere.
//
// Qt gives a wheel's focus before the wheel is delivered, to a widget whose policy takes focus
// by the wheel (the default of combo and spin boxes), so the rule takes the wheel's share out
// of their policy as they are polished: a focus test then means what the user did.
class ValueWheelGuard : public QObject
{
public:
    // Puts the rule on the application: every such control polished from then on, in any
    // window, follows it. Installing again does nothing.
    static void install(QApplication &app);
    static bool isInstalled(const QApplication &app);
    // Puts a value control the program draws itself (a slider or a choice box that is neither of
    // Qt's) under the rule too; it takes focus by click and Tab and handles the wheel itself.
    static void holdOwnControl(QWidget &control);
    // The whole notches a wheel event makes (a notch is 120 eighths of a degree), with what a
    // touchpad's smaller deltas leave over kept in `rest` for the next event.
    static int notches(const QWheelEvent &event, int &rest);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ValueWheelGuard(QApplication &app);
};
