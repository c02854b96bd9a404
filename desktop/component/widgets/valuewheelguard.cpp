#include "valuewheelguard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const char kGuardName[] = "tavelo-value-wheel-guard";
const char kOwnControl[] = "taveloValueWheelControl";

// A control the rule holds: a combo box, spin box or slider (a scroll bar is the page's own), or
// a value control of the program's own drawing that asked for the rule.
bool holds(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object)
        || (qobject_cast<const QAbstractSlider *>(object) && !qobject_cast<const QScrollBar *>(object))
        || object->property(kOwnControl).toBool();
}

// Whether `widget` stands on the page of a scroll area that can scroll the wheel's way now: a
// page whose content fits has nothing to scroll, and the wheel is the control's there.
bool onScrollingPage(const QWidget *widget, const QWheelEvent &wheel)
{
    const QPoint delta = wheel.angleDelta();
    const bool vertical = qAbs(delta.y()) >= qAbs(delta.x());
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget())) {
            const QScrollBar *bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
            if (area->viewport() == parent && bar->maximum() > bar->minimum())
                return true;
        }
        if (parent->isWindow())
            break;
    }
    return false;
}

}  // namespace

ValueWheelGuard::ValueWheelGuard(QApplication &app) : QObject(&app)
{
    setObjectName(QLatin1String(kGuardName));
}

void ValueWheelGuard::install(QApplication &app)
{
    if (isInstalled(app))
        return;
    app.installEventFilter(new ValueWheelGuard(app));
}

void ValueWheelGuard::holdOwnControl(QWidget &control)
{
    control.setProperty(kOwnControl, true);
    control.setFocusPolicy(Qt::StrongFocus);
}

int ValueWheelGuard::notches(const QWheelEvent &event, int &rest)
{
    const QPoint delta = event.angleDelta();
    rest += qAbs(delta.y()) >= qAbs(delta.x()) ? delta.y() : delta.x();
    const int whole = rest / 120;
    rest -= whole * 120;
    return whole;
}

bool ValueWheelGuard::isInstalled(const QApplication &app)
{
    return app.findChild<QObject *>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly) != nullptr;
}

bool ValueWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        if (holds(watched)) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (event->type() != QEvent::Wheel || !holds(watched))
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->hasFocus())
        return false;
    if (!onScrollingPage(widget, *static_cast<QWheelEvent *>(event)))
        return false;
    // Left unaccepted, the wheel goes on to the parents, up to the page's viewport, which
    // scrolls it (or, at its end, hands it to a page around it).
    event->ignore();
    return true;
}
