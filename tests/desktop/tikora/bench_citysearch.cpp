// Times CitySearcher::searchDatabaseDirectory on a full-size package (250 countries, 5000 states,
// 150000 cities with native names) beside one bare SQLite statement over the same files, with
// the same pattern and the same rows, for prefixes typed letter by letter, a mid-word fragment,
// a "_" wildcard, a state name and a country name.
//
//   bench_citysearch [PACKAGE_FOLDER]   (made with scripts/make-city-package.py when absent)

#include "citysearcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>

namespace {

qint64 g_sink = 0; // keeps the column reads from being optimised away

// The bare statement of each level: the same LIKE pattern, joined across the attached files so
// that one statement yields the rows (and the order) the level yields.
const char* const kLevels[] = {
    "SELECT c.name, c.native, c.latitude, c.longitude, s.name, s.native, k.name, k.native FROM cities c LEFT JOIN st.states s ON s.id = c.state_id "
    "LEFT JOIN co.countries k ON k.id = s.country_id WHERE c.name LIKE ?1 OR c.native LIKE ?1",
    "SELECT c.name, c.native, c.latitude, c.longitude, s.name, s.native, k.name, k.native FROM st.states s LEFT JOIN co.countries k ON k.id = s.country_id "
    "JOIN cities c ON c.state_id = s.id WHERE s.name LIKE ?1 OR s.native LIKE ?1",
    "SELECT c.name, c.native, c.latitude, c.longitude, s.name, s.native, k.name, k.native FROM co.countries k JOIN st.states s ON s.country_id = k.id "
    "JOIN cities c ON c.state_id = s.id WHERE k.name LIKE ?1 OR k.native LIKE ?1",
};

int bareSearch(const QString& folder, const QString& text)
{
    sqlite3* db = nullptr;
    const QByteArray cities = (folder + QStringLiteral("/cities.sqlite3")).toUtf8();
    sqlite3_open_v2(cities.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray attach = QStringLiteral("ATTACH DATABASE 'file:%1/states.sqlite3?mode=ro' AS st; "
                                             "ATTACH DATABASE 'file:%1/countries.sqlite3?mode=ro' AS co;")
                                  .arg(folder)
                                  .toUtf8();
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    const QByteArray pattern = (QLatin1Char('%') + text + QLatin1Char('%')).toUtf8();
    int rows = 0;
    for (const char* sql : kLevels) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, pattern.constData(), pattern.size(), SQLITE_TRANSIENT);
        // Each row's texts are read, as the search reads them into its records.
        qint64 bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < 8; ++column)
                bytes += sqlite3_column_bytes(statement, column) + (sqlite3_column_text(statement, column) ? 1 : 0);
            ++rows;
        }
        g_sink += bytes;
        sqlite3_finalize(statement);
        if (rows > 0)
            break;
    }
    sqlite3_close(db);
    return rows;
}

QString firstValue(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    QString value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

template <typename F>
double bestOf(int runs, F&& f)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir work;
    QString folder = app.arguments().value(1);
    if (folder.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("/cities.sqlite3"))) {
        const QString package = folder.isEmpty() ? work.filePath(QStringLiteral("package")) : folder;
        out << "Writing the full-size package into " << package << " ..." << Qt::endl;
        QProcess make;
        make.setProcessChannelMode(QProcess::ForwardedChannels);
        make.start(QStringLiteral("python3"), {QStringLiteral(TAVELO_SOURCE_DIR "/scripts/make-city-package.py"), package,
                                               QStringLiteral("--synthetic"), QStringLiteral("250"), QStringLiteral("5000"),
                                               QStringLiteral("150000")});
        make.waitForFinished(-1);
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), package + QStringLiteral("/citydata.zip"),
                                              QStringLiteral("-d"), package});
        unzip.waitForFinished(-1);
        folder = package;
    }
    folder = QDir(folder).absolutePath();

    const QString city = firstValue(folder + QStringLiteral("/cities.sqlite3"), "SELECT name FROM cities WHERE rowid = 75000");
    const QString state = firstValue(folder + QStringLiteral("/states.sqlite3"), "SELECT name FROM states WHERE id = 2500");
    const QString country = firstValue(folder + QStringLiteral("/countries.sqlite3"), "SELECT name FROM countries WHERE id = 125");
    QList<QPair<QString, QString>> queries;
    for (int n = 1; n <= std::min<int>(6, city.size()); ++n)
        queries.append({QStringLiteral("prefix"), city.left(n)});
    queries.append({QStringLiteral("mid-word"), city.mid(2, 4)});
    queries.append({QStringLiteral("wildcard"), city.left(1) + QLatin1Char('_') + city.mid(2, 3)});
    queries.append({QStringLiteral("state"), state});
    queries.append({QStringLiteral("country"), country});

    out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(QStringLiteral("kind"), -9).arg(QStringLiteral("text"), -16)
               .arg(QStringLiteral("rows"), 7).arg(QStringLiteral("search ms"), 10).arg(QStringLiteral("bare ms"), 9)
               .arg(QStringLiteral("ratio"), 6)
        << Qt::endl;
    for (const auto& [kind, text] : queries) {
        int ours = 0;
        int bare = 0;
        const double oursMs = bestOf(3, [&] { ours = CitySearcher::searchDatabaseDirectory(folder, text, [] { return false; }).size(); });
        const double bareMs = bestOf(3, [&] { bare = bareSearch(folder, text); });
        out << QStringLiteral("%1 %2 %3 %4 %5 %6%7").arg(kind, -9).arg(text, -16).arg(ours, 7).arg(oursMs, 10, 'f', 1)
                   .arg(bareMs, 9, 'f', 1).arg(oursMs / std::max(bareMs, 0.001), 6, 'f', 2)
                   .arg(ours == bare ? QString() : QStringLiteral("  ROWS DIFFER (bare %1)").arg(bare))
            << Qt::endl;
    }
    return g_sink < 0 ? 1 : 0;
}
