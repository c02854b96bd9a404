#include "screenfit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect ScreenFit::fitted(const QRect &frame, const QRect &available)
{
    if (!available.isValid())
        return frame;
    QRect fit(frame.topLeft(), frame.size().boundedTo(available.size()));
    if (fit.right() > available.right())
        fit.moveRight(available.right());
    if (fit.bottom() > available.bottom())
        fit.moveBottom(available.bottom());
    if (fit.left() < available.left())
        fit.moveLeft(available.left());
    if (fit.top() < available.top())
        fit.moveTop(available.top());
    return fit;
}

void ScreenFit::keepWithin(QWidget *window, QScreen *screen)
{
    if (!window || !window->isWindow())
        return;
    QScreen *target = screen ? screen : window->screen();
    if (!target)
        return;
    const QRect available = target->availableGeometry();
    // The frame's margins are known once the window manager has framed the window; before that
    // a title bar is assumed, so that a first placement leaves room for it.
    QMargins margins(0, 0, 0, 0);
    if (window->isVisible() && window->windowHandle())
        margins = window->windowHandle()->frameMargins();
    else if (!window->windowFlags().testFlag(Qt::FramelessWindowHint))
        margins = QMargins(0, 32, 0, 0);
    QRect frame(window->pos(), window->size().grownBy(margins));
    if (!window->isVisible())
        frame.moveCenter(available.center());
    const QRect fit = fitted(frame, available);
    const QSize inner = fit.size().shrunkBy(margins);
    if (window->minimumWidth() > inner.width() || window->minimumHeight() > inner.height())
        window->setMinimumSize(window->minimumSize().boundedTo(inner));
    if (window->size() != inner)
        window->resize(inner);
    // A window's position is that of its frame.
    window->move(fit.topLeft());
}

int ScreenFit::widthForTitle(const QWidget *window)
{
    if (!window)
        return 0;
    QString title = window->windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && title != program)
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = window->font();
    font.setBold(true);
    // The bar's icon, its three buttons and its margins.
    constexpr int kBarBeside = 160;
    return QFontMetrics(font).horizontalAdvance(title) + kBarBeside;
}
