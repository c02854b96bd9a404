/*
 * Covers a host widget with a coloured layer that blocks its mouse and keyboard input. A filter on
 * the host, installed for good, keeps the layer's size in step; a second one on the application,
 * present between showOver and hideOver, catches keys before the host's widgets get them. Enabled
 * application-wide shortcuts of the host still work.
 */
#include "settingsmask.h"

#include "settingslog.h"
#include "settingstheme.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

SettingsMask::SettingsMask(QWidget *host)
    : QWidget(host)
    , m_host(host)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    // Hidden explicitly, so showing the host does not show the mask along with it.
    hide();
    if (host)
        host->installEventFilter(this);
}

void SettingsMask::sync()
{
    if (!m_host)
        return;
    setGeometry(0, 0, m_host->width(), m_host->height());
    if (isVisible())
        raise();
}

void SettingsMask::showOver()
{
    sync();
    show();
    raise();
    qCDebug(lcSettings) << "[SettingsMask] showOver";
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // Removing first keeps a second showOver from filtering every event twice.
        app->removeEventFilter(this);
        app->installEventFilter(this);
    }
}

void SettingsMask::hideOver()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    hide();
    qCDebug(lcSettings) << "[SettingsMask] hideOver";
}

// Looks only at actions added to the host itself. The match must be exact, so a shortcut of
// several key strokes is not recognised from a single press.
bool SettingsMask::isApplicationShortcut(const QKeyEvent *key) const
{
    if (!m_host)
        return false;
    const QKeySequence pressed(key->keyCombination());
    for (const QAction *action : m_host->actions()) {
        if (action->shortcutContext() != Qt::ApplicationShortcut || !action->isEnabled())
            continue;
        for (const QKeySequence &shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return true;
        }
    }
    return false;
}

// Accepting this event tells Qt to deliver the key as an ordinary press, which the mask swallows,
// instead of firing a shortcut.
bool SettingsMask::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// While the mask is shown, events of the host pass here twice, once through each filter; sync()
// gives the same result both times.
bool SettingsMask::eventFilter(QObject *watched, QEvent *event)
{
    if (m_host && watched == m_host) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            sync();
            break;
        default:
            break;
        }
    }
    if (isVisible() && m_host) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Not taken as a key of the host's widgets: the shortcut fires.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_host
                && isApplicationShortcut(static_cast<QKeyEvent *>(event))) {
                // Returning true keeps the event from the focused widget, while leaving it ignored
                // lets Qt go on to the shortcut.
                event->ignore();
                return true;
            }
            Q_FALLTHROUGH();
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            // Limited to widgets in the host's window, so a dialog opened in a window of its own
            // keeps its keyboard input.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_host) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsMask::mousePressEvent(QMouseEvent *event)
{
    // Takes the focus away from the covered widget that may still have it.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void SettingsMask::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void SettingsMask::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void SettingsMask::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void SettingsMask::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void SettingsMask::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void SettingsMask::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void SettingsMask::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void SettingsMask::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingsTheme::MaskColor);
}
