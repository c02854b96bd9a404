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

    // Limits of one fetch; the transfer limit is per HTTP transfer, counted once it is under way,
    // the page limit covers the whole page route (and a transfer's wait for a connection).
    static constexpr int kTransferTimeoutMs = 2000;
    static constexpr int kPageTimeoutMs = 15000;
    // An icon link sits in the page's head; only this much of the HTML is read and scanned.
    static constexpr qint64 kMaxHtmlBytes = qint64(1) << 20;
    // A page may be longer than what is scanned, and its head is read all the same; a page that
    // announces more than this is not read at all (the site's "favicon.ico" is asked instead).
    static constexpr qint64 kMaxPageBytes = qint64(16) << 20;
    // An icon file, an .ico with every size up to 256 x 256 included, is far smaller.
    static constexpr qint64 kMaxIconBytes = qint64(2) << 20;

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
    // Takes the icon link from the HTML of the page at the current URL.
    void handleHtml(const QByteArray& html);
    // The fetch's words for a transfer that ended with an error.
    QString failureText(QNetworkReply* reply) const;
    void armTimeout(QNetworkReply* reply, int timeoutMs);
    void timeOnceUnderway(QNetworkReply* reply, int timeoutMs);
    void onTimeout();
    void onPageIcon(const QIcon& icon);
    void finishWithImage(const QString& url, const QImage& image);
    void finishWithError(const QString& url, const QString& message);
    // The reply behind the current completion slot, when it belongs to the running transfer.
    QNetworkReply* currentReply();

    QWebEnginePage* m_webEnginePage = nullptr;
    QNetworkAccessManager m_network{this};  // a child: it moves with the fetcher
    QUrl m_currentUrl;
    QString m_urlString;
    QTimer m_timer;
    QPointer<QNetworkReply> m_reply;  // the transfer the time-out is armed for
    bool m_pageRoute = false;
    bool m_running = false;           // a fetch has started and not yet ended
};
