/*
 * Asks the web service for product notices, filters the answer by its notice id, downloads the
 * pictures and emits the notices as one list. queryProduct() starts the request and onReceived()
 * takes the answer; m_notices and m_downloads then share one key per notice. Each finished
 * download leaves m_downloads, and handOnWhenComplete() emits once that map is empty.
 */
#include "productcard.h"

#include "downloadfilehttp.h"
#include "httpdoor.h"
#include "logredaction.h"
#include "networkaccessmanager.h"
#include "shellcontext.h"
#include "common.h"
#include "widgetkitlog.h"

#include <QFile>
#include <QJsonArray>
#include <QSettings>

namespace {
const char kNoticeIdKey[] = "PRODUCT_NOTICE_ID";
}

ProductCard::ProductCard(QObject *parent)
    : QObject(parent), m_network(new NetworkAccessManager(this))
{
    // A queued connection to another thread can only carry the list if its type is registered.
    qRegisterMetaType<QList<QSharedPointer<CardProductInfo>>>();
    m_readId = [] { return QSettings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck")).value(kNoticeIdKey, 0).toInt(); };
    m_writeId = [](int id) { QSettings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck")).setValue(kNoticeIdKey, id); };
    connect(m_network, &NetworkAccessManager::responseReceived, this, &ProductCard::onReceived);
}

ProductCard::~ProductCard()
{
    clearDownloadTask();
}

// Both functions are called without a check for empty, so both must be callable. Set them before
// queryProduct(), which reads the id.
void ProductCard::setNoticeIdStore(std::function<int()> read, std::function<void(int)> write)
{
    m_readId = std::move(read);
    m_writeId = std::move(write);
}

// Reads the stored id afresh for every request; the answer arrives later in onReceived(). Without
// a shell context the language falls back to en_US.
void ProductCard::queryProduct()
{
    m_lastNoticeId = m_readId();
    ShellContext *context = Common::getShellContext();
    const QString language = context ? context->getLanguageCode() : QStringLiteral("en_US");
    m_network->queryProduct(-1, language);
}

void ProductCard::onReceived(const QJsonObject &response, int)
{
    if (response.isEmpty())
        return;
    // Cut before it is masked: the mask's cost grows with the text.
    qCDebug(lcWidgetKit).noquote()
        << "ProductCard::onReceived:"
        << LogRedaction::redact(HttpDoor::logPrefix(QJsonDocument(response).toJson(QJsonDocument::Compact), 2048));
    if (!response.contains(QStringLiteral("code")) || !response.contains(QStringLiteral("succ")))
        return;
    if (!response.value(QStringLiteral("succ")).toBool(false) || response.value(QStringLiteral("code")).toInt(0) != 200)
        return;
    const QJsonValue dataValue = response.value(QStringLiteral("data"));
    if (dataValue.isUndefined() || dataValue.isNull())
        return;
    const QJsonObject data = dataValue.toObject();

    const QJsonValue idValue = data.value(QStringLiteral("notice_id"));
    m_hasPendingId = false;
    // With 7 as the last id, an answer with 7 ends here and one with 8 goes on. An answer without
    // a numeric id is not compared, and no id is stored for it.
    if (idValue.isDouble()) {
        const int id = idValue.toInt(0);
        if (id == m_lastNoticeId)
            return;
        // Remembered in memory at once, so a second answer with the same id is dropped; stored
        // only once the list has been handed on, so a set that never reached the user is offered
        // again on the next start.
        m_lastNoticeId = id;
        m_hasPendingId = true;
        m_pendingNoticeId = id;
    }

    const QJsonValue noticesValue = data.value(QStringLiteral("notices"));
    if (noticesValue.isUndefined() || noticesValue.isNull())
        return;
    const QJsonArray notices = noticesValue.toArray();
    for (int i = 0; i < notices.size(); ++i) {
        // Keys run from 1 without gaps, as every element gets an entry, even an incomplete one.
        // handOnWhenComplete() relies on this.
        const int key = i + 1;
        const QJsonObject element = notices.at(i).toObject();
        auto info = QSharedPointer<CardProductInfo>::create();
        m_notices.insert(key, info);
        // Copies a field only if it is a JSON string; otherwise the target stays empty. The result
        // tells whether there is a picture address to load.
        auto copy = [&element](const char *name, QString &target) {
            const QJsonValue value = element.value(QLatin1String(name));
            if (value.isString())
                target = value.toString();
            return value.isString();
        };
        copy("title", info->title);
        copy("desc", info->desc);
        copy("redirectUrl", info->redirectUrl);
        if (!copy("iconUrl", info->iconUrl))
            continue;
        auto download = QSharedPointer<DownloadFileHttp>::create();
        m_downloads.insert(key, download);
        // Captures the key rather than the shared pointer, which would make the download keep
        // itself alive.
        connect(download.data(), &DownloadFileHttp::downloadFinished, this,
                [this, key](const QString &path, bool ok) { onDownloadFinished(key, path, ok); });
        if (!download->startDownload(info->iconUrl, QString())) {
            // A refused address sends no signal: count it as a finished download without a picture.
            qCWarning(lcWidgetKit) << "Product notice picture refused:" << info->iconUrl;
            m_downloads.remove(key);
        }
    }
    // Needed when no picture is loading, since no download signal would then come to complete the
    // set.
    handOnWhenComplete();
}

void ProductCard::onDownloadFinished(int key, const QString &path, bool ok)
{
    // A failed picture leaves the notice without an icon; the notice is still shown.
    if (ok) {
        if (const QSharedPointer<CardProductInfo> info = m_notices.value(key))
            info->icon.load(path);
    } else {
        qCWarning(lcWidgetKit) << "Product notice picture failed for notice" << key;
    }
    m_downloads.remove(key);
    // The file only carries the picture to the pixmap, so it is deleted after icon.load() has read
    // it.
    if (ok)
        QFile::remove(path);
    handOnWhenComplete();
}

// Runs after each change and does nothing while a download is open or no notice is held. With
// notices 1 to 3 and pictures for 1 and 3, the list goes out when the second of those downloads
// ends.
void ProductCard::handOnWhenComplete()
{
    if (!m_downloads.isEmpty() || m_notices.isEmpty())
        return;
    QList<QSharedPointer<CardProductInfo>> list;
    // QHash has no order, so counting the keys up restores the order of the answer.
    for (int key = 1; m_notices.contains(key); ++key)
        list.append(m_notices.value(key));
    // Emptied before the signal, so a repeated call finds nothing and cannot emit the same list
    // twice.
    m_notices.clear();
    emit updateCardProductInfo(list);
    if (m_hasPendingId) {
        m_writeId(m_pendingNoticeId);
        m_hasPendingId = false;
    }
}

// Stops the open downloads and forgets the notices, so a half-loaded set is never emitted.
void ProductCard::clearDownloadTask()
{
    for (const auto &download : std::as_const(m_downloads))
        download->stop();
    m_downloads.clear();
    m_notices.clear();
}
