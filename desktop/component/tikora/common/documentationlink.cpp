#include "documentationlink.h"

#include <settingsstore.h>

#include <QLoggingCategory>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcDocumentationLink, "tavelo.tikora.docs")

namespace {

const QString kDefaultBase = QStringLiteral("https://docs.tavelo.com");

} // namespace

QString TikoraNameSpace::documentationBaseUrl()
{
    const auto store = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    QString value = store->value(QStringLiteral("DocsOrigin")).toString().trimmed();
    if (value.isEmpty())
        return kDefaultBase;
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        || url.hasQuery() || url.hasFragment()) {
        qCWarning(lcDocumentationLink) << "ignoring documentation base that is not an http(s) address:" << value;
        return kDefaultBase;
    }
    return value;
}

QString TikoraNameSpace::makeDocumentationLink(const QString& path, const QString& language)
{
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    QUrl url(documentationBaseUrl() + QStringLiteral("/wm415/") + relative);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), language.isEmpty() ? QStringLiteral("en_US") : language);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}
