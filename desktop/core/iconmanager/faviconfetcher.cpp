#include "faviconfetcher.h"

#include "httpdoor.h"
#include "iconmanager.h"
#include "iconslog.h"

#include <QIcon>
#include <QNetworkReply>
#include <QNetworkRequest>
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

namespace {

// A site the user typed, and the icon it names: any web address, each redirect checked.
// It ends, whatever its pace, by the time the whole page route may take.
HttpDoor::Limits siteLimits(qint64 maxBytes)
{
    return HttpDoor::anySite(maxBytes, HttpDoor::Times()
                                           .withStall(FaviconFetcher::kTransferTimeoutMs)
                                           .withDeadline(FaviconFetcher::kPageTimeoutMs));
}

} // namespace

void FaviconFetcher::startHtmlDownload(const QUrl& url)
{
    m_currentUrl = url;
    qCDebug(lcIcons) << "Fetching favicon for:" << url;
    QNetworkReply* reply = HttpDoor::get(&m_network, QNetworkRequest(url), siteLimits(kMaxPageBytes));
    connect(reply, &QNetworkReply::readyRead, this, &FaviconFetcher::onHtmlReadyRead);
    // Each hop of a redirect chain is one transfer, with a time-out of its own.
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& next) {
        if (reply != m_reply)
            return;
        qCDebug(lcIcons) << "Redirecting url. Fetching favicon for:" << next;
        timeOnceUnderway(reply, kTransferTimeoutMs);
    });
    connect(reply, &QNetworkReply::finished, this, &FaviconFetcher::onHtmlDownloaded, Qt::QueuedConnection);
    armTimeout(reply, kTransferTimeoutMs);
}

void FaviconFetcher::onHtmlReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!m_running || m_pageRoute || !reply || reply != m_reply || reply->bytesAvailable() < kMaxHtmlBytes)
        return;
    // Enough of the page: the rest is neither read nor kept.
    stopTimer();
    m_reply = nullptr;
    reply->disconnect(this);
    m_currentUrl = reply->url();  // the page the chain of redirects reached
    const QByteArray head = reply->read(kMaxHtmlBytes);
    reply->abort();
    reply->deleteLater();
    handleHtml(head);
}

void FaviconFetcher::armTimeout(QNetworkReply* reply, int timeoutMs)
{
    m_reply = reply;
    timeOnceUnderway(reply, timeoutMs);
}

// A transfer's time is the site's: it runs once the door has the request under way, not while it
// waits for a connection of its host. The door's deadline bounds the wait.
void FaviconFetcher::timeOnceUnderway(QNetworkReply* reply, int timeoutMs)
{
    m_timer.stop();
    HttpDoor::whenUnderway(reply, this, [this, reply, timeoutMs] {
        if (reply == m_reply && m_running)
            m_timer.start(timeoutMs);
    });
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

    // A page that announced more than is ever read has no head to scan: the site's own
    // "favicon.ico" may still be there.
    if (reply->error() != QNetworkReply::NoError && !HttpDoor::isOverLimit(reply)) {
        finishWithError(m_currentUrl.toString(), failureText(reply));
        return;
    }
    m_currentUrl = reply->url();
    handleHtml(reply->error() == QNetworkReply::NoError ? reply->read(kMaxHtmlBytes) : QByteArray());
}

QString FaviconFetcher::failureText(QNetworkReply* reply) const
{
    const QUrl refused = HttpDoor::refusedAddress(reply);
    if (!refused.isEmpty() && refused != reply->request().url()) {
        // A web server may send us elsewhere on the web, never to local files.
        qCWarning(lcIcons) << "Favicon redirect refused:" << refused.toDisplayString();
        return QStringLiteral("Redirect refused");
    }
    if (reply->error() == QNetworkReply::TooManyRedirectsError)
        return QStringLiteral("Too many redirects");
    if (HttpDoor::isStalled(reply) || HttpDoor::isPastDeadline(reply))
        return QStringLiteral("reply is timeout");
    return reply->errorString();
}

namespace {

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The bytes of "data:[type][;base64],payload".
QByteArray inlineBytes(const QUrl& url)
{
    const QByteArray text = url.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return {};
    const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1));
    return text.left(comma).endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

} // namespace

void FaviconFetcher::handleHtml(const QByteArray& html)
{
    QString candidate;
    if (html.isEmpty())
        qCDebug(lcIcons) << "html contents is empty.";
    else
        candidate = findIconLink(QString::fromUtf8(html));
    qCDebug(lcIcons) << "=========================== faviconUrl" << candidate;
    QUrl target;
    if (!candidate.isEmpty()) {
        const QUrl reference(candidate);
        target = reference.isRelative() ? m_currentUrl.resolved(reference) : reference;
    }
    // A page names web or inline icons; any other scheme (file:, qrc:) would read this machine.
    if (!isWebScheme(target) && target.scheme().toLower() != QLatin1String("data")) {
        if (!target.isEmpty())
            qCWarning(lcIcons) << "Favicon link refused:" << target.toDisplayString();
        target = m_currentUrl.resolved(QUrl(QStringLiteral("favicon.ico")));
    }
    downloadFavicon(target);
}

QString FaviconFetcher::findIconLink(QStringView html)
{
    // Equivalent to <link\s+rel="(icon|shortcut\s+icon)"\s+href=(['"]?)([^'">\s]+)\2\s*[^>]*>
    // without backtracking: every step moves forward, and an attempt ends at the first character
    // that cannot follow, so the whole text is read a bounded number of times.
    const qsizetype size = html.size();
    const qsizetype lastClose = html.lastIndexOf(QLatin1Char('>'));
    const auto skipSpaces = [&](qsizetype i) {
        while (i < size && html.at(i).isSpace())
            ++i;
        return i;
    };
    const auto startsAt = [&](qsizetype i, QLatin1String text) {
        return i <= size && html.sliced(i).startsWith(text);
    };
    for (qsizetype at = html.indexOf(u"<link"); at >= 0; at = html.indexOf(u"<link", at + 1)) {
        qsizetype i = at + 5;
        qsizetype next = skipSpaces(i);
        if (next == i || !startsAt(next, QLatin1String("rel=\"")))
            continue;
        i = next + 5;
        if (startsAt(i, QLatin1String("shortcut"))) {
            next = skipSpaces(i + 8);
            if (next == i + 8)
                continue;
            i = next;
        }
        if (!startsAt(i, QLatin1String("icon\"")))
            continue;
        i += 5;
        next = skipSpaces(i);
        if (next == i || !startsAt(next, QLatin1String("href=")))
            continue;
        i = next + 5;
        QChar quote;
        if (i < size && (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\'')))
            quote = html.at(i++);
        const qsizetype valueStart = i;
        while (i < size) {
            const QChar c = html.at(i);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('>') || c.isSpace())
                break;
            ++i;
        }
        if (i == valueStart)
            continue;
        const qsizetype valueEnd = i;
        if (!quote.isNull()) {
            if (i >= size || html.at(i) != quote)
                continue;
            ++i;
        }
        // The tag closes somewhere after the address.
        if (lastClose < i)
            continue;
        return html.mid(valueStart, valueEnd - valueStart).toString();
    }
    return QString();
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
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        // An inline icon is in the page already; nothing is asked of any network.
        const QImage image = QImage::fromData(inlineBytes(url));
        if (image.isNull())
            finishWithError(m_urlString, QStringLiteral("Could not decode image data"));
        else
            finishWithImage(m_urlString, image);
        return;
    }
    QNetworkReply* reply = HttpDoor::get(&m_network, QNetworkRequest(url), siteLimits(kMaxIconBytes));
    connect(reply, &QNetworkReply::redirected, this, [this, reply] {
        if (reply == m_reply)
            timeOnceUnderway(reply, kTransferTimeoutMs);
    });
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
        finishWithError(m_urlString, failureText(reply));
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
