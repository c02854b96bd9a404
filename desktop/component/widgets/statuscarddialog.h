#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The card that follows one agent-sync operation: a spinner while it runs, then success or
// failure with a confirm button. It cannot be dismissed while in progress, and turns to failure
// by itself when no answer comes in time.
class StatusCardDialog : public QDialog
{
    Q_OBJECT
public:
    enum State { InProgress = 0, Success = 1, Failure = 2 };

    StatusCardDialog(State state, const QString& title, QWidget* parent);

    void setTitle(const QString& title);
    void setDetail(const QString& detail);
    void setState(State state);
    State state() const { return m_state; }
    QString title() const;
    QTimer* timeoutTimer() const { return m_timeout; }

signals:
    void confirmed();
    void timedOut();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    State m_state = InProgress;
    QLabel* m_spinner = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_confirm = nullptr;
    QTimer* m_timeout = nullptr;
};
