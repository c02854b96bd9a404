#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// Usage sampler of the deck's status screen. While sampling, every 2000 ms it emits the
// processor, memory and graphics usage measured at the previous tick (percent as text) with the
// current time ("HH:MM:SS"), then measures again. It samples only while told to, so an idle
// program is not woken for figures nobody looks at; refresh() measures once on demand.
class SmallWinInfo : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 2000;

    // One measurement each, in percent of the whole machine; negative when it failed.
    struct Probes
    {
        std::function<double()> cpu;
        std::function<double()> memory;
        std::function<double()> gpu;
    };

    // Measurements from the /proc and DRM files below root ("/" for this machine). The
    // processor figure covers the time since the previous call; the first call reads 0.
    static Probes systemProbes(const QString& root = QStringLiteral("/"));

    // The sampler of this machine, created on first use; not sampling until told.
    static SmallWinInfo* instance();

    explicit SmallWinInfo(Probes probes, QObject* parent = nullptr);
    ~SmallWinInfo() override;

    // The shortest decimal form of a measurement, cut before the first "." (37.52 gives "37").
    static QString wholePercentText(double value);


    // Starts or stops the periodic sampling.
    void setSampling(bool on);
    bool isSampling() const;
    // Measures now and emits the figures with the current time at once.
    void refresh();

signals:
    void updateValue(const QString& cpu, const QString& memory, const QString& time, const QString& gpu);

public slots:
    void cpuUsage();
    void memoryUsage();
    void fetchGPUUsage();

private:
    void tick();

    Probes m_probes;
    QTimer* m_timer = nullptr;
    QString m_cpu;
    QString m_memory;
    QString m_time;
    QString m_gpu;
};
