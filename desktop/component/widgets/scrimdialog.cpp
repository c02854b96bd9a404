/*
 * Keeps a dimming window aligned with its host and draws a spinner. Showing the scrim finds the
 * topmost parent, installs an event filter on it and copies its geometry; each later move or
 * resize of the host repeats the copy, and hiding removes the filter. The spinner is independent
 * of this: a timer turns its angle and repaints it.
 */
#include "scrimdialog.h"

#include <desktopcompositing.h>

#include <QConicalGradient>
#include <QEvent>
#include <QPainter>
#include <QTimer>

ScrimDialog::ScrimDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ScrimDialog::setHost(QWidget *host)
{
    if (host == m_host)
        return;
    // The old host is released first, so only one host at a time drives the geometry.
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    if (m_host)
        m_host->installEventFilter(this);
}

void ScrimDialog::syncToHost()
{
    if (!m_host)
        return;
    // The scrim is a window of its own, so it needs the host's origin in screen coordinates.
    setGeometry(QRect(m_host->mapToGlobal(QPoint(0, 0)), m_host->size()));
    // Where nothing blends, the dimmed host is drawn as a picture of it: the scrim's half
    // transparency would come out as a black window.
    m_backdrop = DesktopCompositing::isActive() ? QPixmap() : m_host->grab();
}

bool ScrimDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        syncToHost();
    return QDialog::eventFilter(watched, event);
}

void ScrimDialog::paintEvent(QPaintEvent *)
{
    if (!parentWidget())
        return;
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
    // Alpha 128 of 255 darkens what lies beneath by about half.
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void ScrimDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QWidget *host = parentWidget();
    while (host && host->parentWidget())
        host = host->parentWidget();
    setHost(host);
    syncToHost();
}

void ScrimDialog::hideEvent(QHideEvent *event)
{
    setHost(nullptr);
    QWidget::hideEvent(event);
}

SpinnerWidget::SpinnerWidget(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setFixedSize(20, 20);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Adding 355 modulo 360 steps back 5 degrees without going negative: 0, 355, 350. A turn
        // takes 72 ticks of 16 ms, about 1.15 s.
        m_angle = (m_angle + 355) % 360;
        update();
    });
}

void SpinnerWidget::start()
{
    if (!m_timer->isActive())
        m_timer->start();
}

void SpinnerWidget::stop()
{
    m_timer->stop();
}

bool SpinnerWidget::isRunning() const
{
    return m_timer->isActive();
}

void SpinnerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((width() - 16) / 2, (height() - 16) / 2);
    QConicalGradient gradient(QPointF(8, 8), m_angle);
    const QColor cyan(QStringLiteral("#00FFE6"));
    QColor clear = cyan;
    clear.setAlpha(0);
    gradient.setColorAt(0, cyan);
    gradient.setColorAt(0.75, clear);
    // Cyan again at 1 keeps the round cap, which reaches slightly behind the arc's start, from
    // fading.
    gradient.setColorAt(1, cyan);
    painter.setPen(QPen(QBrush(gradient), 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, hence the factor 16.
    painter.drawArc(QRect(1, 1, 14, 14), m_angle * 16, 270 * 16);
}
