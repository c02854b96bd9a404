#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

// Base of the card dialogs: a frameless window that lies exactly over its host (the top-level
// window of its parent), dims it and follows it when the host moves or is resized.
class ScrimDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ScrimDialog(QWidget *parent = nullptr);

    void setHost(QWidget *host);
    QWidget *host() const { return m_host; }
    void syncToHost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPointer<QWidget> m_host;
    QPixmap m_backdrop;  // the host as it looked, where no compositing manager blends
};

// The 20 x 20 rotating arc of the status card.
class SpinnerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SpinnerWidget(QWidget *parent = nullptr);
    void start();
    void stop();
    bool isRunning() const;
    int angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    int m_angle = 0;
};
