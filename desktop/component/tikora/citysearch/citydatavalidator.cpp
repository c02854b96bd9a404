/*
 * Checks that a directory holds the three SQLite databases in a usable state, stopping at the
 * first problem and passing its message back through error. validateDirectory walks a fixed table
 * that pairs each file name with the table expected inside it. For each pair it runs the cheap
 * file checks first, then size and digest if a manifest applies, and has checkDatabase open the
 * file last.
 */
#include "citydatavalidator.h"
#include "citydataresult.h"

#include "citydatapackage.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

struct ExpectedDatabase
{
    QString fileName;
    QString tableName;
};

const QList<ExpectedDatabase>& databases()
{
    static const QList<ExpectedDatabase> table{
        {CityDataFileNames::Countries, QStringLiteral("countries")},
        {CityDataFileNames::States, QStringLiteral("states")},
        {CityDataFileNames::Cities, QStringLiteral("cities")},
    };
    return table;
}

using CityDataResult::fail;

// Opens one database on a connection of its own and runs the table (and quick) checks; the
// connection is gone again before this returns.
bool checkDatabase(const QString& path, const QString& table, bool full, QString* error)
{
    // A random name per call keeps checks running at the same time apart: addDatabase replaces an
    // existing connection of the same name.
    const QString connection = QStringLiteral("citydata_validate_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QString message;
    {
        // db and the queries live in this inner block so that they are destroyed before
        // removeDatabase, which otherwise finds the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Without this option SQLite would create a missing file instead of failing to open it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            message = QStringLiteral("Failed to open database %1: %2").arg(path, db.lastError().text());
        } else {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
            query.addBindValue(table);
            // SQLite reads the file header only at the first query, so a file that is no database
            // can pass open() and end here.
            if (!query.exec() || !query.next()) {
                message = QStringLiteral("Expected table is missing in %1: %2").arg(path, table);
            } else if (full) {
                QSqlQuery check(db);
                if (!check.exec(QStringLiteral("PRAGMA quick_check"))) {
                    message = QStringLiteral("SQLite quick_check failed for %1: %2").arg(path, check.lastError().text());
                } else {
                    QStringList rows;
                    while (check.next())
                        rows.append(check.value(0).toString());
                    // quick_check answers a sound file with the single row "ok" and a damaged one
                    // with a row per problem, so no rows at all also counts as damage.
                    if (rows != QStringList{QStringLiteral("ok")})
                        message = QStringLiteral("SQLite quick_check reported corruption: %1").arg(path);
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!message.isEmpty())
        return fail(error, message);
    return true;
}

} // namespace

namespace CityDataValidator {

bool validateDirectory(const QString& root, const CityDataManifest* manifest, CityDataValidationMode mode,
                       QString* error)
{
    const QFileInfo rootInfo(root);
    // isDir() follows links, hence the separate test that refuses a link to a directory.
    if (!rootInfo.isDir() || rootInfo.isSymLink())
        return fail(error, QStringLiteral("City data root is missing, not a directory, or symbolic: %1").arg(root));
    const bool full = mode == CityDataValidationMode::Full;
    for (const ExpectedDatabase& expected : databases()) {
        const QString path = QDir(root).filePath(expected.fileName);
        const QFileInfo info(path);
        if (!info.exists() || info.isSymLink() || !info.isFile() || info.size() < 1)
            return fail(error, QStringLiteral("Database is missing, empty, or not a regular file: %1").arg(path));
        if (full && manifest) {
            const auto entry = manifest->findFile(expected.fileName);
            if (!entry)
                return fail(error, QStringLiteral("Manifest entry is missing: %1").arg(expected.fileName));
            // Comparing sizes first avoids hashing a file whose length already rules it out.
            if (entry->size != info.size())
                return fail(error, QStringLiteral("Database size does not match manifest: %1").arg(expected.fileName));
            QString hashError;
            const QByteArray digest = sha256ForFile(path, &hashError);
            // An empty digest means the file could not be hashed; the reason is in hashError.
            if (digest.isEmpty())
                return fail(error, hashError);
            if (digest != entry->sha256)
                return fail(error, QStringLiteral("Database hash does not match manifest: %1").arg(expected.fileName));
        }
        if (!checkDatabase(path, expected.tableName, full, error))
            return false;
    }
    if (error)
        error->clear();
    return true;
}

} // namespace CityDataValidator
