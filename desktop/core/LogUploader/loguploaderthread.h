#pragma once

#include <QJsonObject>
#include <QThread>

// Packs today's log file (mode 0) or the first-generation profile folder (mode 1) into a zip
// archive and uploads it from its own event loop; one upload per run.
class LogUploaderThread : public QThread
{
    Q_OBJECT

public:
    explicit LogUploaderThread(QObject *parent = nullptr);
    ~LogUploaderThread() override;

    // Call only while the thread is not running; start() begins the upload.
    void startUpload(const QJsonObject &req, const QString &url, int mode);

    // The data root the archives are built from; the application's own by default.
    void setDataRoot(const QString &dataRoot);
    // How long the upload may move no byte before it fails (LogUploader::kStallTimeoutMs).
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }

    QString getRecentlyLogFile();
    QString getProfile();

    static void DeleteFileEx(const QString &path);
    static void DeleteFolder(const QString &path);
    static bool CreateFolder(const QString &path);

signals:
    void uploadFinished(bool success);

protected:
    void run() override;

private:
    QJsonObject m_req;
    QString m_url;
    int m_mode = 0;
    QString m_dataRoot;
    int m_stallTimeoutMs;
};
