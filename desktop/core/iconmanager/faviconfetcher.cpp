#include "faviconfetcher.h"

#include "iconmanager.h"
#include "iconslog.h"

#include <QIcon>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineSettings>

FaviconFetcher::FaviconFetcher(QObject* parent)
    : QObject(parent)
    , m_webEnginePage(new QWebEnginePage())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kTransferTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &FaviconFetcher::onTimeout, Qt::QueuedConnection);
    initWebPage();
}

FaviconFetcher::~FaviconFetcher()
{
    m_timer.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    delete m_webEnginePage;
}

void FaviconFetcher::initWebPage()
{
    if (!m_webEnginePage)
        return;
    QWebEngineSettings* settings = m_webEnginePage->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    settings->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, false);
    // Connected once: connecting on every fetch would deliver each page signal several times.
    connect(m_webEnginePage, &QWebEnginePage::loadFinished, this, &FaviconFetcher::onPageLoaded);
    connect(m_webEnginePage, &QWebEnginePage::urlChanged, this,
            [](const QUrl& url) { qCDebug(lcIcons) << "FaviconFetcher urlChanged" << url; });
    connect(m_webEnginePage, &QWebEnginePage::iconUrlChanged, this,
            [](const QUrl& url) { qCDebug(lcIcons) << "FaviconFetcher iconUrlChanged" << url; });
    connect(m_webEnginePage, &QWebEnginePage::iconChanged, this, &FaviconFetcher::onPageIcon);
}

QString FaviconFetcher::urlString() const
{
    return m_urlString;
}

void FaviconFetcher::stopTimer()
{
    if (m_timer.isActive())
        m_timer.stop();
}

void FaviconFetcher::beginFetch()
{
    // A new fetch drops whatever the previous one still had in flight.
    stopTimer();
    if (m_reply) {
        QNetworkReply* old = m_reply;
        m_reply = nullptr;
        old->disconnect(this);
        old->abort();
        old->deleteLater();
    }
    m_running = true;
    m_redirects = 0;
}

void FaviconFetcher::fetchFavicon(const QString& url)
{
    if (m_webEnginePage && m_webEnginePage->isLoading()) {
        // The page of an earlier fetch still loads; its late signals must not end this fetch.
        m_webEnginePage->disconnect(this);
        m_webEnginePage->deleteLater();
        m_webEnginePage = new QWebEnginePage();
        initWebPage();
    }
    beginFetch();
    m_pageRoute = true;
    m_currentUrl = QUrl(url, QUrl::TolerantMode);
    m_urlString = url;
    qCDebug(lcIcons) << "Fetching favicon for:" << url;
    if (!m_webEnginePage) {
        finishWithError(m_urlString, QStringLiteral(". m_webEnginePage is nullptr."));
        return;
    }
    m_timer.start(kPageTimeoutMs);
    m_webEnginePage->load(m_currentUrl);
}

void FaviconFetcher::fetchFavicon(const QUrl& url)
{
    beginFetch();
    m_pageRoute = false;
    startHtmlDownload(url);
}

void FaviconFetcher::startHtmlDownload(const QUrl& url)
{
    m_currentUrl = url;
    qCDebug(lcIcons) << "Fetching favicon for:" << url;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::finished, this, &FaviconFetcher::onHtmlDownloaded, Qt::QueuedConnection);
    armTimeout(reply, kTransferTimeoutMs);
}

void FaviconFetcher::armTimeout(QNetworkReply* reply, int timeoutMs)
{
    m_reply = reply;
    m_timer.start(timeoutMs);
}

QNetworkReply* FaviconFetcher::currentReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply && reply != m_reply) {
        // A transfer that was abandoned (time-out, new fetch) completes late: not ours any more.
        reply->deleteLater();
        return nullptr;
    }
    return reply;
}

void FaviconFetcher::onTimeout()
{
    if (!m_running)
        return;
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_pageRoute && m_webEnginePage)
        m_webEnginePage->triggerAction(QWebEnginePage::Stop);
    finishWithError(m_pageRoute ? m_urlString : m_currentUrl.toString(), QStringLiteral("reply is timeout"));
}

void FaviconFetcher::onHtmlDownloaded()
{
    if (!m_running || m_pageRoute)
        return;
    auto* any = qobject_cast<QNetworkReply*>(sender());
    if (!any) {
        stopTimer();
        finishWithError(m_currentUrl.toString(), QStringLiteral("reply is nullptr"));
        return;
    }
    QNetworkReply* reply = currentReply();
    if (!reply)
        return;
    stopTimer();
    m_reply = nullptr;
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError) {
        finishWithError(m_currentUrl.toString(), reply->errorString());
        return;
    }
    const QVariant redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (redirect.isValid() && !redirect.toUrl().isEmpty()) {
        const QUrl next = m_currentUrl.resolved(redirect.toUrl());
        if (++m_redirects > kMaxRedirects) {
            finishWithError(m_currentUrl.toString(), QStringLiteral("Too many redirects"));
            return;
        }
        qCDebug(lcIcons) << "Redirecting url. Fetching favicon for:" << next;
        startHtmlDownload(next);
        return;
    }

    const QByteArray body = reply->readAll();
    QString candidate;
    if (body.isEmpty()) {
        qCDebug(lcIcons) << "html contents is empty.";
    } else {
        static const QRegularExpression link(
            QStringLiteral("<link\\s+rel=\"(icon|shortcut\\s+icon)\"\\s+href=(['\"]?)([^'\">\\s]+)\\2\\s*[^>]*>"));
        const QRegularExpressionMatch match = link.match(QString::fromUtf8(body));
        if (match.hasMatch())
            candidate = match.captured(3);
    }
    qCDebug(lcIcons) << "=========================== faviconUrl" << candidate;
    QUrl target;
    if (!candidate.isEmpty()) {
        const QUrl reference(candidate);
        target = reference.isRelative() ? m_currentUrl.resolved(reference) : reference;
    } else {
        target = m_currentUrl.resolved(QUrl(QStringLiteral("favicon.ico")));
    }
    downloadFavicon(target);
}

void FaviconFetcher::downloadFavicon(const QUrl& url)
{
    if (!m_running)
        m_running = true;  // called by name: a fetch of its own
    if (!url.isValid()) {
        finishWithError(url.toString(), QStringLiteral("Invalid favicon URL"));
        return;
    }
    qCDebug(lcIcons) << "Downloading favicon:" << url;
    QNetworkReply* reply = m_network.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, &FaviconFetcher::onFaviconDownloaded, Qt::QueuedConnection);
    armTimeout(reply, kTransferTimeoutMs);
}

void FaviconFetcher::onFaviconDownloaded()
{
    if (!m_running)
        return;
    auto* any = qobject_cast<QNetworkReply*>(sender());
    if (!any) {
        stopTimer();
        finishWithError(m_currentUrl.toString(), QStringLiteral("reply is nullptr"));
        return;
    }
    QNetworkReply* reply = currentReply();
    if (!reply)
        return;
    stopTimer();
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        finishWithError(m_urlString, reply->errorString());
        return;
    }
    const QImage image = QImage::fromData(reply->readAll());
    if (image.isNull()) {
        finishWithError(m_urlString, QStringLiteral("Could not decode image data"));
        return;
    }
    finishWithImage(m_urlString, image);
}

void FaviconFetcher::onPageLoaded(bool ok)
{
    if (!m_running || !m_pageRoute)
        return;
    if (!ok) {
        stopTimer();
        finishWithError(m_urlString, QStringLiteral(". Failed to load the page."));
    }
    // A successful load ends with the page's icon, or with the time-out when none comes.
}

void FaviconFetcher::onPageIcon(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    qCDebug(lcIcons) << "======================== icon availableSizes" << sizes;
    if (!m_running || !m_pageRoute || sizes.isEmpty())
        return;
    QSize chosen(-1, -1);
    for (const QSize& size : sizes) {
        if (size.width() > chosen.width() && size.height() > chosen.height())
            chosen = size;
    }
    const QImage image = IconManager::adjustWebsiteIcon(icon.pixmap(chosen).toImage(), QSize(92, 92),
                                                        QSize(196, 196));
    stopTimer();
    finishWithImage(m_urlString, image);
}

void FaviconFetcher::finishWithImage(const QString& url, const QImage& image)
{
    if (!m_running)
        return;
    m_running = false;
    emit faviconFetched(url, image);
}

void FaviconFetcher::finishWithError(const QString& url, const QString& message)
{
    if (!m_running)
        return;
    m_running = false;
    qCDebug(lcIcons) << "Favicon fetch failed:" << url << message;
    emit faviconError(url, message);
}
