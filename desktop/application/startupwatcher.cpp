#include "startupwatcher.h"

StartupWatcher::StartupWatcher(int timeoutMs, QObject *parent) : QThread(parent), m_timeoutMs(timeoutMs) {}

StartupWatcher::~StartupWatcher()
{
    wait();
}

void StartupWatcher::markStartupFinished()
{
    m_startupFinished = true;
}

bool StartupWatcher::startupFinished() const
{
    return m_startupFinished;
}

int StartupWatcher::timeoutMs() const
{
    return m_timeoutMs;
}

void StartupWatcher::run() {}
