/*
 * Holds the latest figures and one repeating timer for resending them. update() tells its caller
 * when to send for the first time; runTimer() does nothing until makeTimer() has run.
 */
#include "statusscreenfigures.h"

#include <commonutils.h>

#include <QLocale>
#include <QTimer>

bool StatusScreenFigures::update(const QString &cpu, const QString &memory, const QString &time, const QString &gpu)
{
    m_cpu = cpu;
    m_memory = memory;
    m_time = time;
    m_gpu = gpu;
    m_24Hour = CommonUtils::is24HourFormatQt(QLocale::system());
    bool ok = false;
    const int load = cpu.toInt(&ok);
    if (m_synchronized || !ok || load < 1)
        return false;
    m_synchronized = true;
    return true;
}

void StatusScreenFigures::makeTimer(QObject *context, std::function<void()> tick)
{
    if (m_timer)
        return;
    m_timer = new QTimer(context);
    m_timer->setInterval(5000);
    QObject::connect(m_timer, &QTimer::timeout, context, std::move(tick));
}

void StatusScreenFigures::runTimer(bool deckOpen)
{
    if (!m_timer)
        return;
    // Starting an active QTimer restarts its interval, so repeated calls would keep delaying the
    // tick.
    if (deckOpen && !m_timer->isActive())
        m_timer->start();
    else if (!deckOpen)
        m_timer->stop();
}

void StatusScreenFigures::dropTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    delete m_timer;
    // Cleared so that hasTimer() is false and makeTimer() can work again.
    m_timer = nullptr;
}
