#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;

// Single-instance application: the first process with an id holds a lock file and serves a local
// socket; later processes see it running and can send it a text message.
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(const QString &id, int &argc, char **argv);
    ~QtSingleApplication() override;

    QString id() const;
    // True while another process holds the instance lock. Once the lock is free this process
    // takes it and starts serving, and the result stays false.
    bool isRunning();
    bool sendMessage(const QString &message, int timeout = 5000);

    // Folder of the lock file and the socket ($XDG_RUNTIME_DIR, else a private folder of the
    // user's own in the temporary folder; empty when there is none).
    static QString runtimeFolder();
    static QString serverName(const QString &id);

signals:
    // A message that comes before anything is connected here is held and delivered, once, to
    // the first connection made.
    void messageReceived(const QString &message);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    // Each launch while this instance starts sends one message, and a start takes seconds: a user
    // launches a few times at most. The bound keeps a flood of launches from growing the list.
    static constexpr int kMaxHeldMessages = 16;

    void startServing();
    void deliverHeldMessages();
    void onNewConnection();

    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_primary = false;
    QStringList m_held;
};
