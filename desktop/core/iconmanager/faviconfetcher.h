#pragma once

#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;
class QWebEnginePage;

// Finds a website's icon. The page route loads the site into an invisible web page and takes
// the icon the engine picks; the download route fetches the HTML, then its first icon link or
// "favicon.ico". Every fetch ends with exactly one faviconFetched or faviconError, and every
// route is bounded by a time-out.
class FaviconFetcher : public QObject
{
    Q_OBJECT

public:
    explicit FaviconFetcher(QObject* parent = nullptr);
    ~FaviconFetcher() override;

    void fetchFavicon(const QString& url);
    void fetchFavicon(const QUrl& url);
    QString urlString() const;
    void stopTimer();

    // Limits of one fetch; the transfer limit is per HTTP transfer, the page limit covers the
    // whole page route.
    static constexpr int kTransferTimeoutMs = 2000;
    static constexpr int kPageTimeoutMs = 15000;
    static constexpr int kMaxRedirects = 8;
    // An icon link sits in the page's head; only this much of the HTML is read and scanned.
    static constexpr qint64 kMaxHtmlBytes = qint64(1) << 20;

    // The address of the first <link rel="icon"> or <link rel="shortcut icon"> whose rel comes
    // before its href, as written; empty when there is none. One pass over the text.
    static QString findIconLink(QStringView html);

signals:
    void faviconFetched(QString url, const QImage& image);
    void faviconError(QString url, const QString& message);

public slots:
    void onHtmlDownloaded();
    void downloadFavicon(const QUrl& url);
    void onFaviconDownloaded();
    void onPageLoaded(bool ok);

private:
    void initWebPage();
    void beginFetch();
    void startHtmlDownload(const QUrl& url);
    void onHtmlReadyRead();
    // Follows the reply's redirect, or takes the icon link from the HTML it carried.
    void handleHtml(QNetworkReply* reply, const QByteArray& html);
    void armTimeout(QNetworkReply* reply, int timeoutMs);
    void onTimeout();
    void onPageIcon(const QIcon& icon);
    void finishWithImage(const QString& url, const QImage& image);
    void finishWithError(const QString& url, const QString& message);
    // The reply behind the current completion slot, when it belongs to the running transfer.
    QNetworkReply* currentReply();

    QWebEnginePage* m_webEnginePage = nullptr;
    QNetworkAccessManager m_network;
    QUrl m_currentUrl;
    QString m_urlString;
    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;  // the transfer the time-out is armed for
    bool m_pageRoute = false;
    bool m_running = false;           // a fetch has started and not yet ended
    int m_redirects = 0;
};
