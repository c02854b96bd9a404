#include "valuewheelguard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace {

const char kGuardName[] = "tavelo-value-wheel-guard";

// A control the rule holds: a combo box, spin box or slider (a scroll bar is the page's own).
bool holds(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object)
        || (qobject_cast<const QAbstractSlider *>(object) && !qobject_cast<const QScrollBar *>(object));
}

// Whether `widget` stands on the page of a scroll area.
bool onScrollingPage(const QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget())) {
            if (area->viewport() == parent)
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
    if (!onScrollingPage(widget))
        return false;
    // Left unaccepted, the wheel goes on to the parents, up to the page's viewport, which
    // scrolls it (or, at its end, hands it to a page around it).
    event->ignore();
    return true;
}
