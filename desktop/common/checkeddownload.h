#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QSaveFile;

// The one way a file fetched from the network reaches disk before it is used: the body is
// written to a staging file and kept under its final name only when its size and MD5 match what
// the server announced. Without an announced MD5 nothing is downloaded. A mismatch leaves no file
// behind and an earlier file of that name untouched.
class CheckedDownload : public QObject
{
    Q_OBJECT
public:
    struct Expected
    {
        qint64 size = -1;   // bytes; -1 when the server gave no size (the MD5 still decides)
        QString md5;        // hexadecimal, any case; required
    };

    CheckedDownload(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~CheckedDownload() override;

    // Starts fetching url into targetPath. False (with a log line and no request) when another
    // download runs, the URL is not http(s), or the MD5 is missing or malformed.
    bool start(const QUrl &url, const QString &targetPath, const Expected &expected);
    bool isRunning() const { return m_reply != nullptr; }
    QString errorString() const { return m_error; }

    // Parses a "size" value of a JSON reply (number or decimal text); -1 when it is neither.
    static qint64 sizeFromJson(const QVariant &value);

signals:
    // ok: the file is at path, complete and verified; otherwise error tells why.
    void finished(bool ok, const QString &path, const QString &error);
    // Bytes received so far; total is the expected size, else the announced length, else -1.
    void progress(qint64 received, qint64 total);

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString &error);

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QSaveFile *m_file = nullptr;
    QString m_targetPath;
    Expected m_expected;
    QByteArray m_expectedMd5;
    qint64 m_received = 0;
    QString m_error;
    class Hasher;
    Hasher *m_hasher = nullptr;
};
