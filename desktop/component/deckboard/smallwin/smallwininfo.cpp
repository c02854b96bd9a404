/*
 * Samples processor, memory and graphics load through replaceable probe functions and publishes
 * them as texts together with the clock. A timer drives tick() while sampling is on, and refresh()
 * delivers fresh figures on demand. Both end in the updateValue signal and share the last texts,
 * so a reading that is skipped leaves the earlier one in place.
 */
#include "smallwininfo.h"

#include "player.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QTime>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcSmallWin, "tavelo.deckboard.smallwin")

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString clockText()
{
    const QTime now = QTime::currentTime();
    // Pads to two digits, so five past nine and three seconds reads "09:05:03".
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1:%2:%3").arg(two(now.hour()), two(now.minute()), two(now.second()));
}

QString shortestText(double value)
{
    return QStringLiteral("%1").arg(value, 0, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Builds probes that read below the given root, so another directory tree can take the place of
// the system's. Nothing is read until a probe is called.
SmallWinInfo::Probes SmallWinInfo::systemProbes(const QString& root)
{
    const QDir base(root);
    const QString statPath = base.filePath(QStringLiteral("proc/stat"));
    const QString meminfoPath = base.filePath(QStringLiteral("proc/meminfo"));
    const QString drmRoot = base.filePath(QStringLiteral("sys/class/drm"));

    struct Ticks
    {
        quint64 total = 0;
        quint64 idle = 0;
    };
    // Shared because the probe is copied as a function object: all copies must advance the same
    // earlier reading. It starts at zero, so the first call has no real earlier sample to compare
    // with.
    auto previous = std::make_shared<Ticks>();

    Probes probes;
    probes.cpu = [statPath, previous]() {
        quint64 total = 0;
        quint64 idle = 0;
        // On failure the earlier counters stay, and the next successful reading covers the whole
        // gap.
        if (!SystemLoad::parseCpuTicks(readFile(statPath), total, idle)) {
            qCWarning(lcSmallWin) << "Cannot read the processor counters from" << statPath;
            return -1.0;
        }
        const double usage = SystemLoad::cpuUsageBetween(previous->total, previous->idle, total, idle);
        previous->total = total;
        previous->idle = idle;
        return usage;
    };
    probes.memory = [meminfoPath]() {
        const double usage = SystemLoad::memoryUsageFromMeminfo(readFile(meminfoPath));
        if (usage < 0)
            qCWarning(lcSmallWin) << "Cannot read the memory figures from" << meminfoPath;
        return usage;
    };
    probes.gpu = [drmRoot]() { return SystemLoad::gpuUsageFromDrm(drmRoot); };
    return probes;
}

// Created on the first call, and the sampler and its timer belong to the thread that makes it.
SmallWinInfo* SmallWinInfo::instance()
{
    static SmallWinInfo sampler(systemProbes());
    return &sampler;
}

SmallWinInfo::SmallWinInfo(Probes probes, QObject* parent) : QObject(parent), m_probes(std::move(probes))
{
    m_timer = new QTimer(this);
    m_timer->setInterval(IntervalMs);
    connect(m_timer, &QTimer::timeout, this, &SmallWinInfo::tick);
}

SmallWinInfo::~SmallWinInfo()
{
    m_timer->stop();
}

// Cuts the fraction off instead of rounding: 37.96 becomes "37". The -1 of a failed processor
// reading comes out as "-1".
QString SmallWinInfo::wholePercentText(double value)
{
    const QString text = shortestText(value);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

void SmallWinInfo::cpuUsage()
{
    if (m_probes.cpu)
        m_cpu = wholePercentText(m_probes.cpu());
}

void SmallWinInfo::memoryUsage()
{
    if (m_probes.memory)
        m_memory = wholePercentText(m_probes.memory());
}

void SmallWinInfo::fetchGPUUsage()
{
    if (!m_probes.gpu)
        return;
    const double usage = m_probes.gpu();
    // Unlike the other two figures, a failed graphics reading keeps the last text. A good one also
    // keeps its fraction, as in "12.5".
    if (usage < 0) {
        qCDebug(lcSmallWin) << "Failed to get GPU usage" << usage;
        return;
    }
    m_gpu = shortestText(usage);
}

void SmallWinInfo::setSampling(bool on)
{
    // Starting a running timer again would restart its interval, so repeated calls could hold back
    // the tick.
    if (on == m_timer->isActive())
        return;
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

bool SmallWinInfo::isSampling() const
{
    return m_timer->isActive();
}

// Samples first and then emits, so receivers get current figures without waiting for the timer.
void SmallWinInfo::refresh()
{
    memoryUsage();
    cpuUsage();
    fetchGPUUsage();
    m_time = clockText();
    emit updateValue(m_cpu, m_memory, m_time, m_gpu);
}

// Emits before sampling: the clock is current, but the load figures are those of the previous
// sample, and what is read now goes out with the next tick or is replaced by refresh().
void SmallWinInfo::tick()
{
    m_time = clockText();
    emit updateValue(m_cpu, m_memory, m_time, m_gpu);
    memoryUsage();
    cpuUsage();
    fetchGPUUsage();
}
