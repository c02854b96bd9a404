#pragma once

#include <QDialog>

class QLabel;
class ProgressCompenent;
class QTimer;

// Modal overlay shown while a device's firmware updates: a title, a progress bar that either
// advances by itself over a number of seconds or is driven by the caller, and a description. A
// toast that is not closable holds the OTA gate for as long as it lives, so the application
// cannot quit meanwhile; owners set delete-on-close so that the gate goes with the toast.
class DialogToast : public QDialog
{
    Q_OBJECT
public:
    explicit DialogToast(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setDes(const QString &description);
    QString title() const;
    QString description() const;
    // Seconds until an automatic toast is full; at least 3.
    void setDuration(int seconds);
    int duration() const { return m_duration; }
    void setClosable(bool closable);
    void useManualProgress(bool on);
    void setProgress(int percent);
    int progress() const;
    void stopTimer();

public slots:
    int exec() override;
    void onTimerout();

signals:
    void progressFinished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title = nullptr;
    void setBarValue(int percent);
    ProgressCompenent *m_progress = nullptr;
    int m_value = 0;
    QLabel *m_description = nullptr;
    QTimer *m_timer = nullptr;
    int m_duration = 30;
    int m_count = 0;
    bool m_manual = false;
    bool m_closable = true;
};
