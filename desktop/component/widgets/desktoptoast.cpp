/*
 * Shows short messages as frameless windows stacked down the top-right of a screen. The manager
 * creates up to a maximum number of toasts and queues the rest. Each toast fades in, is told to
 * fade out by the manager's timer, and then emits hidden(), on which the manager drops it, moves
 * the others and shows the next waiting message. Screen changes, and window moves when following
 * is on, go through one delayed timer.
 */
#include "desktoptoast.h"

#include "widgetkitlog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QWindow>

// Shared by all managers, so ids do not repeat between them. It is incremented before use, which
// makes the first id 2.
qint64 ToastMessage::nextId = 1;

namespace {
constexpr int kMargin = 20;
}

DesktopToast::DesktopToast(const QString &text, const QPixmap &pixmap, QWidget *parent)
    : QWidget(parent), m_pixmap(pixmap), m_text(text)
{
    // Keeps the area outside the rounded corners see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Never steal the focus or raise the application: the toast must stay out of the way.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setupUI();
    m_animation = new QPropertyAnimation(this, "opacity", this);
    m_animation->setDuration(300);
    connect(m_animation, &QPropertyAnimation::finished, this, &DesktopToast::onFadeOutFinished);
}

void DesktopToast::setupUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);

    m_iconLabel = new QLabel(this);
    // Fixed even when there is no pixmap, so the text starts at the same indent with or without a
    // picture.
    m_iconLabel->setFixedSize(48, 48);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    if (!m_pixmap.isNull())
        m_iconLabel->setPixmap(m_pixmap.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    m_textLabel = new QLabel(m_text, this);
    m_textLabel->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: normal;"));
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    layout->addWidget(m_iconLabel, 0);
    layout->addWidget(m_textLabel, 1);
    setFixedWidth(350);
    adjustSize();
}

// The duration is not used here; showToastInternal() runs the timer that ends the toast. The
// widget is shown before it is placed because windowHandle() is null until the native window
// exists.
void DesktopToast::show(int)
{
    QWidget::show();
    // On X11 the tool-tip window type together with WA_ShowWithoutActivating already keeps the
    // toast from taking the focus, so there is no further native panel to configure here.
    if (pos() == QPoint(0, 0)) {
        // A position of (0, 0) is taken as not placed yet. On an area whose right edge is 1919, a
        // toast 350 wide goes to x = 1919 - 350 - 20 = 1549.
        QScreen *screen = windowHandle() && windowHandle()->screen() ? windowHandle()->screen()
                                                                     : QGuiApplication::primaryScreen();
        if (screen && screen->availableGeometry().isValid()) {
            const QRect area = screen->availableGeometry();
            move(area.right() - width() - kMargin, area.top() + kMargin);
        }
    }
    fadeIn();
}

// Shares one animation with fadeOut(), so it is stopped first; start() would not restart a running
// animation.
void DesktopToast::fadeIn()
{
    m_animation->stop();
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->start();
}

void DesktopToast::fadeOut()
{
    m_animation->stop();
    m_animation->setStartValue(1.0);
    m_animation->setEndValue(0.0);
    m_animation->start();
}

void DesktopToast::setOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void DesktopToast::onFadeOutFinished()
{
    // The animation finishes after fading in as well. Opacity is then 1.0 and the toast stays;
    // only at 0.0 is it taken down.
    if (m_opacity > 0.0)
        return;
    hide();
    emit hidden();
    // Deferred, because this still runs inside a signal of the toast's own animation.
    deleteLater();
}

void DesktopToast::onTimeout()
{
    fadeOut();
}

void DesktopToast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 66, 73));
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 8, 8);
}

DesktopToastManager::DesktopToastManager(QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
    m_repositionTimer = new QTimer(this);
    m_repositionTimer->setSingleShot(true);
    m_repositionTimer->setInterval(300);
    connect(m_repositionTimer, &QTimer::timeout, this, &DesktopToastManager::updatePositions);

    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app) {
        connect(app, &QGuiApplication::screenAdded, this, [this] { scheduleReposition(); });
        connect(app, &QGuiApplication::screenRemoved, this, [this] { scheduleReposition(); });
        connect(app, &QGuiApplication::primaryScreenChanged, this, [this] { scheduleReposition(); });
    }
}

DesktopToastManager::~DesktopToastManager()
{
    if (m_follow && m_mainWindow)
        m_mainWindow->removeEventFilter(this);
    // The toasts have no parent widget, so nothing else would delete them along with the manager.
    clearAll();
}

void DesktopToastManager::scheduleReposition()
{
    // Started only when idle: a burst of changes re-places the toasts once, 300 ms after its start.
    if (!m_repositionTimer->isActive())
        m_repositionTimer->start();
}

// Returns the id even when the message only went into the waiting queue and has no window yet.
qint64 DesktopToastManager::showToast(const QPixmap &pixmap, const QString &text, int duration)
{
    ToastMessage message{pixmap, text, duration, ++ToastMessage::nextId};
    showToastInternal(message);
    return message.id;
}

qint64 DesktopToastManager::showToast(const QString &text, int duration)
{
    return showToast(QPixmap(), text, duration);
}

void DesktopToastManager::showToastInternal(const ToastMessage &message)
{
    if (m_toasts.size() >= m_maxToasts) {
        m_waiting.enqueue(message);
        return;
    }
    auto *toast = new DesktopToast(message.text, message.pixmap, nullptr);
    toast->setFixedWidth(m_toastWidth);
    toast->adjustSize();
    const qint64 id = message.id;
    connect(toast, &DesktopToast::hidden, this, [this, id] { onToastHidden(id); });
    // Shown before updatePositions() runs below, since that skips toasts that are not visible.
    toast->show(message.duration);
    m_toasts.insert(id, toast);
    // With the toast as context, the timer's call is dropped if the toast has been deleted
    // earlier.
    QTimer::singleShot(message.duration, toast, [toast] {
        if (toast->isVisible())
            toast->onTimeout();
    });
    updatePositions();
}

void DesktopToastManager::onToastHidden(qint64 id)
{
    // Taken out of the map first, so the remaining toasts close the gap. A null result means the
    // toast was already removed; deleteLater() may be called twice without harm.
    if (DesktopToast *toast = m_toasts.take(id))
        toast->deleteLater();
    updatePositions();
    // One toast has gone, so at most one waiting message moves up.
    if (!m_waiting.isEmpty() && m_toasts.size() < m_maxToasts)
        showToastInternal(m_waiting.dequeue());
}

void DesktopToastManager::removeToast(qint64 id)
{
    DesktopToast *toast = m_toasts.take(id);
    if (!toast)
        return;
    // Closing does not emit hidden(), so onToastHidden() is not run for this toast.
    toast->close();
    toast->deleteLater();
    updatePositions();
}

void DesktopToastManager::clearAll()
{
    const auto toasts = m_toasts.values();
    // Emptied before the deletion, so the map never holds pointers to deleted toasts.
    m_toasts.clear();
    m_waiting.clear();
    qDeleteAll(toasts);
}

// Prefers the screen of the main window's native window. Before that window exists, the screen
// under the widget's centre is used, and the primary screen as the last resort; the result can be
// null when there is no screen.
QScreen *DesktopToastManager::getTargetScreen() const
{
    if (!m_mainWindow)
        return QGuiApplication::primaryScreen();
    if (QWindow *window = m_mainWindow->windowHandle(); window && window->screen())
        return window->screen();
    const QPoint centre = m_mainWindow->mapToGlobal(
        QPoint((m_mainWindow->width() - 1) / 2, (m_mainWindow->height() - 1) / 2));
    if (QScreen *screen = QGuiApplication::screenAt(centre))
        return screen;
    return QGuiApplication::primaryScreen();
}

void DesktopToastManager::updatePositions()
{
    if (m_toasts.isEmpty())
        return;
    QScreen *screen = getTargetScreen();
    if (!screen) {
        qCWarning(lcWidgetKit) << "[Toast] No valid screen, deferring update.";
        // Tries again in 300 ms. The retries end once a usable screen appears or no toasts are
        // left.
        m_repositionTimer->start();
        return;
    }
    const QRect area = screen->availableGeometry();
    if (!area.isValid()) {
        qCWarning(lcWidgetKit) << "[Toast] Invalid screen geometry, retrying.";
        m_repositionTimer->start();
        return;
    }
    int y = area.top() + kMargin;
    // Stacks downwards from the margin. With an area top of 0, toasts 72 high and a spacing of 10,
    // they land at y = 20, 102 and 184.
    for (DesktopToast *toast : std::as_const(m_toasts)) {
        if (!toast->isVisible())
            continue;
        toast->move(area.right() - kMargin - toast->width(), y);
        y += toast->height() + m_spacing;
    }
}

void DesktopToastManager::setFollowMainWindow(bool follow)
{
    if (follow == m_follow)
        return;
    m_follow = follow;
    if (!m_mainWindow)
        return;
    if (follow) {
        m_mainWindow->installEventFilter(this);
        if (!m_toasts.isEmpty())
            updatePositions();
    } else {
        m_mainWindow->removeEventFilter(this);
    }
}

bool DesktopToastManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWindow && m_follow
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        scheduleReposition();
    // The event is only observed and passed on, so the main window still handles its own moves and
    // resizes.
    return QObject::eventFilter(watched, event);
}

void DesktopToastManager::onMainWindowMoved()
{
    if (m_follow && !m_toasts.isEmpty() && !m_repositionTimer->isActive())
        m_repositionTimer->start();
}

void DesktopToastManager::setMaxToasts(int n)
{
    // At least one: with a limit of 0 each message would be queued, and no toast would ever hide
    // to release it.
    m_maxToasts = qMax(1, n);
}

void DesktopToastManager::setSpacing(int s)
{
    // A negative spacing would make toasts overlap.
    m_spacing = qMax(0, s);
    updatePositions();
}

void DesktopToastManager::setToastWidth(int w)
{
    // Read when a toast is created, so those already on screen keep their width while waiting
    // messages get the new one.
    m_toastWidth = qMax(200, w);
}
