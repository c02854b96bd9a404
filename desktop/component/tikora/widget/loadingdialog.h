#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QTimer;

// A small frameless modal window that plays a waiting animation while a slow job runs. start()
// blocks the owner in a modal loop until stop() or the time-out ends it.
class LoadingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoadingDialog(QWidget *parent = nullptr);
    ~LoadingDialog() override;

    // Returns when the dialog is stopped; returns at once while it is already running.
    void start(int timeoutMs);
    // The same indicator without a loop of its own: shows the dialog window-modal and returns at
    // once; stop() or the time-out closes it. For owners that must not re-enter the event loop.
    void startNonBlocking(int timeoutMs);
    // Ends the modal loop. Emits timeout() on every stop, by the owner or by the time-out.
    void stop();

    bool isRunning() const;
    QMovie *movie() const { return m_movie; }
    QTimer *timer() const { return m_timer; }

signals:
    void timeout();

private:
    QLabel *m_label = nullptr;
    QMovie *m_movie = nullptr;
    QTimer *m_timer = nullptr;
};
