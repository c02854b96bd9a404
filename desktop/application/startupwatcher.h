#pragma once

#include <QThread>

// Watches the start-up: holds the time-out and whether start-up finished.
class StartupWatcher : public QThread
{
    Q_OBJECT
public:
    explicit StartupWatcher(int timeoutMs, QObject *parent = nullptr);
    ~StartupWatcher() override;

    void markStartupFinished();
    bool startupFinished() const;
    int timeoutMs() const;

protected:
    void run() override;

private:
    int m_timeoutMs;
    bool m_startupFinished = false;
};
