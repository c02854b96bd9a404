/*
 * Builds help page links from a base address, a page path and a language. The base is the built-in
 * one unless the settings hold an acceptable replacement; it is looked up for each link, so
 * nothing is cached here. The one-argument form takes the language from the shell context and
 * passes it to the two-argument form.
 */
#include "documentationlink.h"

#include <common.h>
#include <serviceorigin.h>
#include <settingsstore.h>
#include <shellcontext.h>

#include <QLoggingCategory>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcDocumentationLink, "tavelo.tikora.docs")

#ifndef TAVELO_DOCS_ORIGIN
#define TAVELO_DOCS_ORIGIN "https://docs.tavelo.com"
#endif

const QString TikoraNameSpace::linkUrl = QStringLiteral(TAVELO_DOCS_ORIGIN);

QString TikoraNameSpace::documentationBaseUrl()
{
    const auto store = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    QString value = store->value(QStringLiteral("DocsOrigin")).toString().trimmed();
    if (value.isEmpty())
        return linkUrl;
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    const QUrl url(value, QUrl::StrictMode);
    QString refused = ServiceOrigin::refusal(url);
    // A query or fragment in the base would swallow the path appended to it.
    if (refused.isEmpty() && (url.hasQuery() || url.hasFragment()))
        refused = QStringLiteral("the address carries a query or fragment");
    if (!refused.isEmpty()) {
        qCWarning(lcDocumentationLink).noquote() << "ignoring documentation base," << refused + QLatin1Char(':')
                                                 << ServiceOrigin::shown(url);
        return linkUrl;
    }
    return value;
}

QString TikoraNameSpace::makeDocumentationLink(const QString& path, const QString& language)
{
    // With leading slashes gone, "/setup#time" and "setup#time" both give
    // <base>/wm415/setup?lang=en_US#time for an empty language.
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    QUrl url(documentationBaseUrl() + QStringLiteral("/wm415/") + relative);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), language.isEmpty() ? QStringLiteral("en_US") : language);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString TikoraNameSpace::interfaceLanguage()
{
    ShellContext* context = Common::getShellContext();
    return context ? context->getLanguageCode() : QString();
}

QString TikoraNameSpace::makeDocumentationLink(const QString& path)
{
    return makeDocumentationLink(path, interfaceLanguage());
}
