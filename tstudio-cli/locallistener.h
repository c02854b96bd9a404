#pragma once

#include <QObject>
#include <QString>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

// A listening Unix-domain socket that stays up when accepting fails. QLocalServer closes itself
// and removes its socket file on the first failed accept (out of descriptors, say), which would
// leave the relay alive, holding its lock, yet unreachable; this one backs off and keeps the name.
class LocalListener : public QObject
{
    Q_OBJECT
public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;

    // Listens on path, reachable by this user only. A socket file that nobody answers on is a
    // leftover and is replaced; one that answers belongs to a live server and is left alone.
    bool listen(const QString& path);
    // Stops listening and removes the socket file.
    void close();
    bool isListening() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    static constexpr int kProbeTimeoutMs = 100;
    static constexpr int kFirstBackoffMs = 50;
    static constexpr int kMaxBackoffMs = 1000;

signals:
    // A new connection; the receiver owns the socket.
    void connectionAccepted(QLocalSocket* socket);

private:
    bool bindAndListen();
    void acceptPending();

    int m_fd = -1;
    QString m_path;
    QString m_error;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_backoff = nullptr;
    int m_backoffMs = kFirstBackoffMs;
};
