#pragma once

#include "scrimdialog.h"

class QLabel;
class QPushButton;
class QTimer;

// The card that follows one operation: a spinner while it runs, then success or failure with a
// confirm button. It cannot be dismissed while in progress, and turns to failure by itself when no
// answer comes within 15 seconds.
class StatusCardDialog : public ScrimDialog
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
    QLabel* detailLabel() const { return m_detail; }
    SpinnerWidget* spinner() const { return m_spinner; }
    QPushButton* confirmButton() const { return m_confirm; }
    QTimer* timeoutTimer() const { return m_timeout; }

signals:
    void confirmed();
    void timedOut();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void applyState();

    State m_state = InProgress;
    QLabel* m_title = nullptr;
    QLabel* m_detail = nullptr;
    SpinnerWidget* m_spinner = nullptr;
    QPushButton* m_confirm = nullptr;
    QTimer* m_timeout = nullptr;
};
