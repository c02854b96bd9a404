#pragma once

// System load readings for the deck's status screen (each a percentage, -1 when it cannot be
// read), a start-up screen-state probe, a GPU property dump, and sound-file playback.

#include <QByteArray>
#include <QString>

#include <string>

double getCpuUsage();
double getMemoryUsage();
double getGpuUsage();
std::string getCpuType();
void CheckScreenState();
void printGpuProperties(unsigned int entry);
void playAudioFile(const char *path);
void stopAudioFile(const char *path);

namespace SystemLoad {
// The busy and total tick counts of the summary "cpu" line of /proc/stat.
bool parseCpuTicks(const QByteArray &procStat, quint64 &totalTicks, quint64 &idleTicks);
// Load in percent between two tick readings; 0 without a previous reading or elapsed ticks.
double cpuUsageBetween(quint64 prevTotal, quint64 prevIdle, quint64 total, quint64 idle);
// Used physical memory in percent from /proc/meminfo; -1 when the total is missing.
double memoryUsageFromMeminfo(const QByteArray &meminfo);
// Utilisation of the first GPU below a DRM class folder ("cardN/device/gpu_busy_percent");
// -1 when no GPU reports it.
double gpuUsageFromDrm(const QString &drmRoot);
} // namespace SystemLoad
