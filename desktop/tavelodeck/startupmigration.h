#pragma once

#include <QMutex>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class QDialog;
class QThread;
class QWidget;
class TimedProgressDialog;

// The data migration at start-up: a first-generation profile store is converted once, for the
// first deck that reports its device information, behind a prompt that waits for a deck and a
// progress dialog, after which the application restarts. The dialogs belong to the window.
class StartupMigration
{
public:
    enum class State { Waiting, Running, Finished, Failed, Declined };

    // By default a finished migration hides the window and ends the event loop with the exit code
    // that relaunches the application.
    explicit StartupMigration(QWidget *window);

    // Marks a store without first-generation profiles as current, or shows the device prompt
    // shortly after start-up when there are some to migrate.
    void init();
    // Waits for a conversion under way: ending the process in its middle would leave the store
    // half-written.
    void shutdown();

    State state() const { return m_state; }
    QDialog *prompt() const { return m_prompt; }
    TimedProgressDialog *progressDialog() const;
    void setRestart(std::function<void()> restart) { m_restart = std::move(restart); }

    // Runs the prompt modally until a deck to migrate for accepts it, or the user dismisses it.
    void showPrompt();
    // False when nothing was started: a migration runs or ran, the store is migrated, or no deck
    // has reported to migrate for.
    bool start();
    // A deck reported while the store waits for a migration: it becomes the deck migrated for,
    // and an open prompt is accepted.
    void deckReported(const QString &serial, const QString &type);

private:
    void setPendingDevice(const QString &serial, const QString &type);
    std::pair<QString, QString> pendingDevice() const;
    void onWorkerFinished(bool success);
    void finish();

    QWidget *m_window = nullptr;
    State m_state = State::Waiting;
    QDialog *m_prompt = nullptr;
    QPointer<TimedProgressDialog> m_progress;
    QPointer<QThread> m_thread;
    std::function<void()> m_restart;
    mutable QMutex m_mutex;
    QString m_serial;
    QString m_type;
};
