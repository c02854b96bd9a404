// The search levels of CitySearcher: cities by name, else the cities of matching states, else
// those of matching countries.
#include "citysearcher.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Q_DECLARE_LOGGING_CATEGORY(lcCitySearch)

namespace {

// The part of a state row that a city needs. countryId is the key into the country lookup, so a
// city reaches its country through its state.
struct StateLookup
{
    QString displayName;
    int countryId = 0;
};

// Column positions, looked up once per statement: a lookup by name on every row costs more than
// the row itself on a large result.
struct Columns
{
    // Needs an executed SELECT, because the record of an inactive query is empty. A column the
    // statement did not select gets position -1: the states query leaves latitude at -1, for
    // instance. Callers must therefore read only the positions their own SELECT provides.
    explicit Columns(const QSqlQuery& query)
    {
        const QSqlRecord record = query.record();
        id = record.indexOf(QStringLiteral("id"));
        name = record.indexOf(QStringLiteral("name"));
        native = record.indexOf(QStringLiteral("native"));
        latitude = record.indexOf(QStringLiteral("latitude"));
        longitude = record.indexOf(QStringLiteral("longitude"));
        stateId = record.indexOf(QStringLiteral("state_id"));
        countryId = record.indexOf(QStringLiteral("country_id"));
    }
    int id, name, native, latitude, longitude, stateId, countryId;
};

// A NULL native name reads as an empty string and so falls back to name as well.
QString displayName(const QSqlQuery& query, const Columns& columns)
{
    const QString native = query.value(columns.native).toString();
    return native.isEmpty() ? query.value(columns.name).toString() : native;
}

// Looks the columns up again on each call, so it suits the outer loops over states and countries,
// not the loops over cities.
QString displayName(const QSqlQuery& query)
{
    return displayName(query, Columns(query));
}

// Reads the whole table into memory because states and cities sit in separate databases on
// separate connections, where one SQL join cannot reach both. False means that the query failed;
// an empty table is still a success.
bool loadStateLookup(const QSqlDatabase& db, QHash<int, StateLookup>& lookup)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT id, name, native, country_id FROM states"))) {
        qCDebug(lcCitySearch) << "State lookup error:" << query.lastError().text();
        return false;
    }
    const Columns columns(query);
    while (query.next())
        lookup.insert(query.value(columns.id).toInt(), {displayName(query, columns), query.value(columns.countryId).toInt()});
    return true;
}

bool loadCountryLookup(const QSqlDatabase& db, QHash<int, QString>& lookup)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT id, name, native FROM countries"))) {
        qCDebug(lcCitySearch) << "Country lookup error:" << query.lastError().text();
        return false;
    }
    const Columns columns(query);
    while (query.next())
        lookup.insert(query.value(columns.id).toInt(), displayName(query, columns));
    return true;
}

// Finds text anywhere in a column: "york" becomes "%york%" and matches "New York", as SQLite's
// LIKE ignores the case of ASCII letters. The pattern is bound twice, so sql must hold exactly two
// placeholders. After false, the caller reads the reason from query.lastError().
bool prepareLike(QSqlQuery& query, const QString& sql, const QString& text)
{
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    if (!query.prepare(sql))
        return false;
    query.addBindValue(pattern);
    query.addBindValue(pattern);
    return query.exec();
}

CityData cityRecord(const QSqlQuery& city, const Columns& columns, const QString& province, const QString& country)
{
    CityData record;
    record.city = displayName(city, columns);
    record.province = province;
    record.country = country;
    record.latitude = city.value(columns.latitude).toString();
    record.longitude = city.value(columns.longitude).toString();
    return record;
}

// The cities of one state, appended to results; false when the cancel check fired.
bool appendStateCities(const QSqlDatabase& cities, int stateId, const QString& province, const QString& country,
                       QList<CityData>& results, const CitySearcher::CancelCheck& cancel, const char* message)
{
    QSqlQuery query(cities);
    query.prepare(QStringLiteral("SELECT name, native, latitude, longitude FROM cities WHERE state_id = ?"));
    query.addBindValue(stateId);
    // A failed query also returns true: the state contributes no cities, but the caller goes on
    // with the next one. Only a cancel may return false, since callers then drop all results.
    if (!query.exec()) {
        qCDebug(lcCitySearch) << "City search error:" << query.lastError().text();
        return true;
    }
    const Columns columns(query);
    while (query.next()) {
        results.append(cityRecord(query, columns, province, country));
        // results is shared by all states of the search, so the check follows the running total.
        // With 3 cities from earlier states, the second city added here makes 5 and triggers it.
        if (cancel && results.size() % 5 == 0 && cancel()) {
            qCDebug(lcCitySearch).noquote() << message << results.size() << "total results";
            return false;
        }
    }
    return true;
}

} // namespace

QList<CityData> CitySearcher::searchDatabaseDirectory(const QString& folder, const QString& text,
                                                      const CancelCheck& cancel)
{
    QReadWriteLock& lock = databaseAccessLock();
    // An update can hold the lock for writing for a long time. With a cancel check the wait is cut
    // into tries of 10 ms, so that a search nobody needs any more can give up before it gets the
    // lock; without one it simply blocks.
    if (cancel) {
        for (;;) {
            if (cancel())
                return {};
            if (lock.tryLockForRead(10))
                break;
        }
    } else {
        lock.lockForRead();
    }
    // Releases the lock on every return below. It is declared before searcher and thus destroyed
    // after it, so the connections are closed before an update may get the write lock.
    struct DatabaseReadLock
    {
        QReadWriteLock& lock;
        ~DatabaseReadLock() { lock.unlock(); }
    } held{lock};

    if (folder.isEmpty())
        return {};
    // The bool argument picks the constructor that stays out of the registry. The connections
    // belong to this call alone, and an update need not close them, since it waits for the read
    // lock instead.
    CitySearcher searcher(false);
    if (!searcher.initializeDatabasesAtPath(folder))
        return {};
    if (cancel && cancel())
        return {};
    QList<CityData> results = searcher.searchCityWithCancelCheck(text, cancel);
    // A broader level runs only when the narrower one gave nothing. If "Georgia" matches a city
    // name, the cities of the state and the country of that name are not added.
    if (results.isEmpty())
        results = searcher.searchStateWithCancelCheck(text, cancel);
    if (results.isEmpty())
        results = searcher.searchCountryWithCancelCheck(text, cancel);
    return results;
}

QList<CityData> CitySearcher::searchByName(const QString& text)
{
    return searchByNameWithCancelCheck(text, {});
}

QList<CityData> CitySearcher::searchByNameWithCancelCheck(const QString& text, const CancelCheck& cancel)
{
    // The search runs on a private searcher, not on this object's own connections; only m_dataPath
    // is taken from here. Before a folder has been set the path is empty, and searchResult is
    // still emitted, with an empty list.
    const QList<CityData> results = searchDatabaseDirectory(m_dataPath, text, cancel);
    emit searchResult(results);
    return results;
}

QList<CityData> CitySearcher::searchCityWithCancelCheck(const QString& text, const CancelCheck& cancel)
{
    QHash<int, StateLookup> states;
    QHash<int, QString> countries;
    // Both lookups are filled before the city query, so each row below costs two hash lookups
    // instead of two further queries.
    if (!loadStateLookup(m_statesDatabase, states) || !loadCountryLookup(m_countriesDatabase, countries))
        return {};
    QSqlQuery query(m_citiesDatabase);
    // Rows are read once and in order; forward-only mode spares Qt from caching them.
    query.setForwardOnly(true);
    if (!prepareLike(query,
                     QStringLiteral("SELECT name, native, latitude, longitude, state_id FROM cities "
                                    "WHERE name LIKE ? OR native LIKE ?"),
                     text)) {
        qCDebug(lcCitySearch) << "City search error:" << query.lastError().text();
        return {};
    }
    QList<CityData> results;
    qint64 row = 0;
    const Columns columns(query);
    while (query.next()) {
        ++row;
        // Asked on rows 10, 20, 30 and so on, so a search with 9 matches ends without asking. A
        // cancel discards the rows gathered so far.
        if (cancel && row % 10 == 0 && cancel()) {
            qCDebug(lcCitySearch) << "City search canceled after processing" << row << "results";
            return {};
        }
        const auto state = states.constFind(query.value(columns.stateId).toInt());
        // A city whose state is unknown is kept, with an empty province. Its country is looked up
        // under id 0, the default of StateLookup, and stays empty unless a country has that id.
        if (state == states.cend())
            results.append(cityRecord(query, columns, QString(), countries.value(0)));
        else
            results.append(cityRecord(query, columns, state->displayName, countries.value(state->countryId)));
    }
    return results;
}

QList<CityData> CitySearcher::searchStateWithCancelCheck(const QString& text, const CancelCheck& cancel)
{
    QSqlQuery states(m_statesDatabase);
    states.setForwardOnly(true);
    if (!prepareLike(states, QStringLiteral("SELECT id, name, native, country_id FROM states WHERE name LIKE ? OR native LIKE ?"),
                     text)) {
        qCDebug(lcCitySearch) << "State search error:" << states.lastError().text();
        return {};
    }
    QList<CityData> results;
    qint64 row = 0;
    while (states.next()) {
        ++row;
        if (cancel && row % 5 == 0 && cancel()) {
            qCDebug(lcCitySearch) << "State search canceled after processing" << row << "results";
            return {};
        }
        const int stateId = states.value(QStringLiteral("id")).toInt();
        const QString province = displayName(states);
        QString country;
        QSqlQuery countryQuery(m_countriesDatabase);
        countryQuery.prepare(QStringLiteral("SELECT name, native FROM countries WHERE id = ?"));
        countryQuery.addBindValue(states.value(QStringLiteral("country_id")).toInt());
        // If the country cannot be read its name stays empty, and the cities of the state are
        // still listed.
        if (countryQuery.exec() && countryQuery.next())
            country = displayName(countryQuery);
        // False means cancelled, so the cities of the states already finished are dropped too.
        if (!appendStateCities(m_citiesDatabase, stateId, province, country, results, cancel,
                               "State search canceled during city processing after"))
            return {};
    }
    return results;
}

QList<CityData> CitySearcher::searchCountryWithCancelCheck(const QString& text, const CancelCheck& cancel)
{
    QSqlQuery countries(m_countriesDatabase);
    countries.setForwardOnly(true);
    if (!prepareLike(countries, QStringLiteral("SELECT id, name, native FROM countries WHERE name LIKE ? OR native LIKE ?"),
                     text)) {
        qCDebug(lcCitySearch) << "Country search error:" << countries.lastError().text();
        return {};
    }
    QList<CityData> results;
    qint64 row = 0;
    while (countries.next()) {
        ++row;
        // Counts countries, not cities. Within a single large country, cancelling depends on the
        // check in appendStateCities.
        if (cancel && row % 10 == 0 && cancel()) {
            qCDebug(lcCitySearch) << "Country search canceled after processing" << row << "results";
            return {};
        }
        const QString country = displayName(countries);
        QSqlQuery states(m_statesDatabase);
        states.prepare(QStringLiteral("SELECT id, name, native FROM states WHERE country_id = ?"));
        states.addBindValue(countries.value(QStringLiteral("id")).toInt());
        if (!states.exec()) {
            qCDebug(lcCitySearch) << "State search error:" << states.lastError().text();
            // One country whose states cannot be read is skipped; the other matches still count.
            continue;
        }
        while (states.next()) {
            if (!appendStateCities(m_citiesDatabase, states.value(QStringLiteral("id")).toInt(), displayName(states),
                                   country, results, cancel, "Country search canceled during city processing after"))
                return {};
        }
    }
    return results;
}

// Prefers the translation, then the native name, then name. With {"de":"Mailand"}, language "de"
// gives "Mailand", while "fr" falls through to the native name. Text that is not a JSON object, or
// an empty translation, falls through in the same way.
QString CitySearcher::getDisplayName(const QString& name, const QString& nativeName, const QString& translations,
                                     const QString& language) const
{
    if (!language.isEmpty() && !translations.isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(translations.toUtf8());
        if (doc.isObject()) {
            const QJsonValue value = doc.object().value(language);
            if (value.isString() && !value.toString().isEmpty())
                return value.toString();
        }
    }
    return nativeName.isEmpty() ? name : nativeName;
}

// Reports the first match in key order: for {"de":"Mailand","it":"Milano"}, the text "mila" skips
// "de" and sets language to "it". language may be null and is left untouched when nothing matches.
bool CitySearcher::checkTranslationMatch(const QString& translations, const QString& text, QString* language) const
{
    if (translations.isEmpty())
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(translations.toUtf8());
    if (!doc.isObject())
        return false;
    const QJsonObject object = doc.object(); // keys come sorted
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().toString().contains(text, Qt::CaseInsensitive)) {
            if (language)
                *language = it.key();
            return true;
        }
    }
    return false;
}
