#include "screenfit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// The margins the window manager has put round a shown window, or none before it has framed it;
// with `lastFrame`, those of a hidden window's last frame.
// While it frames a window the window system may report the frame not yet sized round it
// (margins below zero, seen with openbox on busy cores): that is no frame yet either.
std::optional<QMargins> framedMargins(const QWidget *window, bool lastFrame = false)
{
    if ((!lastFrame && !window->isVisible()) || !window->windowHandle())
        return std::nullopt;
    const QMargins margins = window->windowHandle()->frameMargins();
    if (margins.isNull() || margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return std::nullopt;
    return margins;
}

} // namespace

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

QScrollArea *ScreenFit::scrolling(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    area->setWidget(content);
    content->setAutoFillBackground(false);
    return area;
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
    // A window shown before keeps the margins of its last frame while hidden: a window manager
    // frames it again with the same, and one centred with a border assumed away would open that
    // border's width past the screen's edge until it is placed again.
    QMargins margins(0, 0, 0, 0);
    if (const auto framed = framedMargins(window, !window->isVisible()))
        margins = *framed;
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

QSize ScreenFit::minimumWithin(const QSize &wanted, const QRect &available, const QMargins &frame)
{
    if (!available.isValid())
        return wanted;
    return wanted.boundedTo(available.size().shrunkBy(frame)).expandedTo(QSize(1, 1));
}

ScreenFit::MinimumKeeper::MinimumKeeper(QWidget *window, const QSize &wanted, std::function<void(const QSize &)> fitted)
    : QObject(window), m_window(window), m_wanted(wanted), m_fitted(std::move(fitted))
{
    if (!window)
        return;
    window->installEventFilter(this);
    apply(false);
}

QMargins ScreenFit::MinimumKeeper::frameMargins() const
{
    // Known once the window manager has framed the window; before that a title bar is assumed.
    if (const auto framed = framedMargins(m_window))
        return *framed;
    if (m_window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    return QMargins(0, 32, 0, 0);
}

void ScreenFit::MinimumKeeper::follow(QScreen *screen)
{
    if (screen == m_screen)
        return;
    disconnect(m_screenFree);
    m_screen = screen;
    if (screen)
        m_screenFree = connect(screen, &QScreen::availableGeometryChanged, this, [this] { apply(true); });
}

void ScreenFit::MinimumKeeper::apply(bool place)
{
    if (!m_window)
        return;
    QWindow *handle = m_window->windowHandle();
    if (handle && !m_windowWatched) {
        m_windowWatched = true;
        connect(handle, &QWindow::screenChanged, this, [this] { apply(true); });
        // A window the manager frames where it was asked to stand is not moved: its exposure
        // tells that it is framed.
        handle->installEventFilter(this);
    }
    QScreen *screen = m_window->screen();
    follow(screen);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = frameMargins();
    const QSize least = minimumWithin(m_wanted, available, margins);
    if (m_window->minimumSize() != least) {
        m_window->setMinimumSize(least);
        if (m_fitted)
            m_fitted(least);
    }
    const QSize room = available.size().shrunkBy(margins).expandedTo(least);
    const QSize size = m_window->size().boundedTo(room).expandedTo(least);
    if (size != m_window->size())
        m_window->resize(size);
    if (!place || !handle || !m_window->isVisible() || m_window->isMaximized() || m_window->isFullScreen())
        return;
    // A widget takes a move it asked for as made; where the window manager put the window
    // elsewhere and reported nothing new, the widget is told where it stands, so that what it maps
    // to the screen (pop-ups, the accessibility tree) stands where it is drawn.
    if (m_window->geometry() != handle->geometry())
        m_window->setGeometry(handle->geometry());
    // A window's position is that of its frame. The widget learns its frame's margins only with
    // the next move or resize the window system reports, and a window shown again is framed anew
    // after its first reports: its pos() may still be that of its inside, so the place is read
    // from, and set through, the window that knows the margins used here.
    const QRect frame(handle->framePosition(), size.grownBy(margins));
    const QRect fit = fitted(frame, available);
    if (fit.topLeft() != frame.topLeft())
        handle->setFramePosition(fit.topLeft());
}

void ScreenFit::MinimumKeeper::placeOnceFramed()
{
    if (m_placeWhenFramed && framedMargins(m_window)) {
        m_placeWhenFramed = false;
        QMetaObject::invokeMethod(this, [this] { apply(true); }, Qt::QueuedConnection);
    }
}

bool ScreenFit::MinimumKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (m_window && watched == m_window->windowHandle() && event->type() == QEvent::Expose)
        placeOnceFramed();
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // Sized before it is mapped; placed once the window manager has put its frame round it.
            apply(false);
            // A window shown again keeps the frame it had, and the window manager may map it
            // where it asks to be (a hidden window's place can drift by the frame's border)
            // without a move or resize to follow: its exposure places it then.
            m_placeWhenFramed = true;
            break;
        case QEvent::Move:
        case QEvent::Resize:
            placeOnceFramed();
            break;
        case QEvent::Hide:
            m_placeWhenFramed = false;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {

class WindowMoveTeller : public QObject
{
public:
    explicit WindowMoveTeller(QWidget *widget)
        : QObject(widget)
        , m_widget(widget)
    {
        widget->installEventFilter(this);
        watch();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
                watch();
        } else if (watched == m_window && event->type() == QEvent::Move) {
            QMoveEvent moved(m_widget->pos(), m_widget->pos());
            QCoreApplication::sendEvent(m_widget, &moved);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch()
    {
        QWidget *window = m_widget->window();
        if (window == m_widget || window == m_window)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        m_window->installEventFilter(this);
    }

    QWidget *m_widget;
    QPointer<QWidget> m_window;
};

} // namespace

void ScreenFit::tellWindowMoves(QWidget *widget)
{
    new WindowMoveTeller(widget);
}

