#pragma once

#include <QString>

#include <functional>

class QObject;
class QTimer;

// The figures the decks' status screens show (processor, memory and graphics load, the time and
// the clock format) as the sampler last reported them, and the timer that sends them again every
// 5 s while a deck is open.
class StatusScreenFigures
{
public:
    // The sampler's new figures; true only the first time the processor load is known (1 or
    // more), when the decks get their first status text.
    bool update(const QString &cpu, const QString &memory, const QString &time, const QString &gpu);
    QString cpu() const { return m_cpu; }
    QString memory() const { return m_memory; }
    QString time() const { return m_time; }
    QString gpu() const { return m_gpu; }
    bool is24Hour() const { return m_24Hour; }

    // The resend timer, made once: every 5 s it runs tick; it belongs to context.
    bool hasTimer() const { return m_timer != nullptr; }
    void makeTimer(QObject *context, std::function<void()> tick);
    // Runs while a deck is open, stops otherwise.
    void runTimer(bool deckOpen);
    void dropTimer();

private:
    QString m_cpu;
    QString m_memory;
    QString m_time;
    QString m_gpu;
    bool m_24Hour = false;
    bool m_synchronized = false;
    QTimer *m_timer = nullptr;
};
