#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QLabel;
class QProgressBar;

// A window-sized progress dialog for a job of at least a few seconds: the bar climbs one point
// every 30 ms up to 99 by itself, follows the job's own progress when that is ahead, and ends
// once the job reported 100 and the minimum showing time has passed.
class TimedProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TimedProgressDialog(QWidget *parent = nullptr);

    // Starts the clock and the ticks; the minimum showing time counts from here.
    void start();
    // The job's own progress, kept within 0..100.
    void setRealProgress(int value);
    int realProgress() const { return m_realProgress; }

    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *percentLabel() const { return m_percentLabel; }

    static constexpr int kTickMs = 50;
    static constexpr int kMinimumShowMs = 3000;
    // The width of its title and bar where the dialog has room for it.
    static constexpr int kColumnWidth = 734;

signals:
    void migrationFinished();

private slots:
    void updateProgress();

private:
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_percentLabel = nullptr;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    int m_realProgress = 0;
};
