#pragma once

#include "tikoraappdata.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QReadWriteLock>
#include <QSqlDatabase>
#include <QString>

#include <functional>

Q_DECLARE_METATYPE(CityData)

// Finds cities in the installed city database. Every search opens three read-only connections
// of its own and holds the process-wide database access lock for reading; an update of the
// files holds it for writing, after closing the connections of every registered searcher.
class CitySearcher : public QObject
{
    Q_OBJECT
public:
    using CancelCheck = std::function<bool()>;

    // A registered searcher: entered in the registry whose connections an update closes and reopens.
    explicit CitySearcher(QObject* parent = nullptr);
    // A searcher outside the registry (the private searchers of searchDatabaseDirectory).
    explicit CitySearcher(bool registered);
    ~CitySearcher() override;

    bool initializeDatabases();
    bool initializeDatabasesAtPath(const QString& folder);
    bool openDatabase(const QString& filePath, const QString& role);
    void closeDatabases();

    static QReadWriteLock& databaseAccessLock();
    // The update hand-shake; every call must come from one thread, the one all registered
    // searchers live on.
    static bool closeAllForUpdate();
    static bool reopenAllAfterUpdate();
    static bool closeAllWhileUpdateLocked();
    static bool finishAllAfterUpdate();
    static bool canRunUpdateInBackground();
    static QString currentVersion();
    static QString cityDataPath();

    // Searches the databases of folder: cities by name, else the cities of matching states, else
    // those of matching countries. Empty when cancelled before it got under way.
    static QList<CityData> searchDatabaseDirectory(const QString& folder, const QString& text,
                                                   const CancelCheck& cancel);
    QList<CityData> searchByName(const QString& text);
    QList<CityData> searchByNameWithCancelCheck(const QString& text, const CancelCheck& cancel);

    QList<CityData> searchCity(const QString& text) { return searchCityWithCancelCheck(text, {}); }
    QList<CityData> searchCityWithCancelCheck(const QString& text, const CancelCheck& cancel);
    QList<CityData> searchStateWithCancelCheck(const QString& text, const CancelCheck& cancel);
    QList<CityData> searchCountryWithCancelCheck(const QString& text, const CancelCheck& cancel);

    QString getDisplayName(const QString& name, const QString& nativeName, const QString& translations,
                           const QString& language) const;
    bool checkTranslationMatch(const QString& translations, const QString& text, QString* language) const;

signals:
    void searchResult(const QList<CityData>& results);

private:
    void closeAll();
    static void closeConnection(QSqlDatabase& db);

    QSqlDatabase m_countriesDatabase;
    QSqlDatabase m_statesDatabase;
    QSqlDatabase m_citiesDatabase;
    QString m_dataPath;
    bool m_registered = false;
};
