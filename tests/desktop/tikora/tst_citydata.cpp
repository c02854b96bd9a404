// The city data package format, the archive reader, the validator, and the store with its staged
// activation, recovery and readiness on real folders; the update transaction's reporting.

#include "citydataarchive.h"
#include "citydatabasepackageinfo.h"
#include "citydatamanager.h"
#include "citydatapackage.h"
#include "citydataupdatetransaction.h"
#include "citydatavalidator.h"
#include "cityfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

using namespace CityFixture;

// Tests the city data code layer by layer: version, manifest and package information texts first,
// then archives and installed folders, then the manager that installs, recovers and activates
// data, and last the transaction that wraps an update. Qt Test runs a slot once per row of the
// slot of the same name ending in _data, so a rule is mostly a row and the slot holds the shared
// check. initTestCase must run first, because later functions read the fixture archives and the
// manifest bytes it leaves in the members. Functions that install or recover data build a Layout
// in a temporary folder of their own, so one row's folders don't reach the next. Expected digests
// and unpacked bytes come from command-line tools, which keeps the checks independent of the code
// under test.
class tst_CityData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versions_data();
    void versions();
    void manifest_data();
    void manifest();
    void manifestWrittenForm();
    void digestAndDirectory();
    void packageInfo_data();
    void packageInfo();
    void archive_data();
    void archive();
    void extraction();
    void validator_data();
    void validator();
    void readiness_data();
    void readiness();
    void recovery_data();
    void recovery();
    void interruptedByProcessExit_data();
    void interruptedByProcessExit();
    void remotePreparation_data();
    void remotePreparation();
    void activationBelongsToItsInstaller();
    void sharedReadinessRun();
    void transaction_data();
    void transaction();

private:
    QString m_package;   // a package of version 1.0.0 made by the script
    QString m_fixtures;  // hostile archives made by cityfixtures.py
    // Holds the package, the fixtures and the folders that the digest and extraction functions
    // write. It lives as long as the test object, so those functions use distinct names or clear
    // their target before a further run.
    QTemporaryDir m_dir;
    // The exact bytes of the package's citydata.json. The manifest rows edit parsed copies of it,
    // while the written-form and directory checks compare against it byte for byte.
    QByteArray m_manifest;
};

// Builds the shared inputs in dependency order: the package, then the archives derived from it,
// then the manifest bytes. When a check here fails, Qt Test doesn't go on to the test functions,
// so they can't run on half-made fixtures.
void tst_CityData::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_package = m_dir.filePath(QStringLiteral("package"));
    m_fixtures = m_dir.filePath(QStringLiteral("fixtures"));
    QVERIFY(makePackage(m_package, QStringLiteral("1.0.0")));
    // The script takes the package folder as an argument, so the package has to exist before this
    // call.
    QVERIFY(run(QStringLiteral("python3"), {QStringLiteral(TAVELO_TEST_DATA_DIR "/cityfixtures.py"), m_package, m_fixtures}));
    m_manifest = readAll(m_package + QStringLiteral("/citydata.json"));
    // With empty bytes here, the manifest rows would be edits of an empty object and would fail
    // for reasons unrelated to the change they name.
    QVERIFY(!m_manifest.isEmpty());
}

// In rows that aren't valid, the last two columns are placeholders: versions() then compares with
// 1.0.0 and expects 0 whatever they hold.
void tst_CityData::versions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("order"); // sign of comparing text with other, when both are valid
    QTest::newRow("plain") << "1.2.3" << true << "1.2.3" << 0;
    // Segments are read as numbers: 01.002.3 becomes 1, 2 and 3, so it compares equal to 1.2.3
    // although the texts differ.
    QTest::newRow("leading zeros") << "01.002.3" << true << "1.2.3" << 0;
    QTest::newRow("zero") << "0.0.0" << true << "0.0.1" << -1;
    // Guards against comparing as text: 10 is greater than 9 as a number, while the text "1.10.0"
    // sorts before "1.9.9".
    QTest::newRow("numeric order") << "1.10.0" << true << "1.9.9" << 1;
    // The largest value of a signed 32-bit integer is still accepted as a segment. The "too large"
    // row below is one higher and has to be refused rather than wrap around.
    QTest::newRow("largest segment") << "2147483647.0.0" << true << "1.0.0" << 1;
    QTest::newRow("two segments") << "1.2" << false << "" << 0;
    QTest::newRow("four segments") << "1.2.3.4" << false << "" << 0;
    QTest::newRow("leading v") << "v1.2.3" << false << "" << 0;
    QTest::newRow("trailing blank") << "1.2.3 " << false << "" << 0;
    // A regular expression that ends in a plain dollar sign also matches before a final line feed,
    // so a pattern anchored that way would let this text through.
    QTest::newRow("trailing line feed") << "1.2.3\n" << false << "" << 0;
    QTest::newRow("negative") << "-1.2.3" << false << "" << 0;
    QTest::newRow("two dots") << "1..3" << false << "" << 0;
    QTest::newRow("too large") << "2147483648.0.0" << false << "" << 0;
}

// Sends the same text through the parser and through the comparison, so the two can't disagree
// about which versions are valid.
void tst_CityData::versions()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, other);
    QFETCH(int, order);
    // A preset value shows that the parser writes the message itself: cleared on success and
    // replaced on failure. Starting from an empty string, a success that left the message alone
    // would go unnoticed.
    QString error = QStringLiteral("stale");
    QVersionNumber number;
    QCOMPARE(parseCityDataVersion(text, &number, &error), valid);
    QCOMPARE(error, valid ? QString() : QStringLiteral("Invalid city data version: %1").arg(text));
    bool ok = true;
    // An invalid text is compared with a valid version, so that a false ok can come from the first
    // argument alone.
    const int compared = compareCityDataVersions(text, valid ? other : QStringLiteral("1.0.0"), &ok);
    QCOMPARE(ok, valid);
    if (valid) {
        QCOMPARE(number.segmentCount(), 3);
        // Reduces the result to its sign, because a comparison may return any positive or negative
        // number: 5 gives 1 - 0 = 1 and -5 gives 0 - 1 = -1.
        QCOMPARE((compared > 0) - (compared < 0), order);
    } else {
        // A failed comparison returns 0, the same as two equal versions. Callers have to look at
        // ok to tell the two cases apart.
        QCOMPARE(compared, 0);
    }
    // A valid first text with an invalid second one cannot be compared either.
    QCOMPARE(compareCityDataVersions(QStringLiteral("1.0.0"), QStringLiteral("1.0"), &ok), 0);
    QVERIFY(!ok);
}

// Derives the object rows from the good manifest by one change, so the expected message can be
// traced to that change. An empty error means the manifest must be accepted; other texts are
// matched as the beginning of the message.
void tst_CityData::manifest_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    const QJsonObject good = QJsonDocument::fromJson(m_manifest).object();
    // Replaces one top-level member, or removes it when the value is Undefined, which is how the
    // "schema missing" row is made. The edit goes to a copy, so rows don't build on one another.
    auto with = [&good](const QString& key, const QJsonValue& value) {
        QJsonObject o = good;
        if (value.isUndefined())
            o.remove(key);
        else
            o.insert(key, value);
        return QJsonDocument(o).toJson();
    };
    // Changes one member of one files entry. Qt's JSON accessors return copies, so the changed
    // entry has to be put back into the array and the array into the object; without those two
    // steps the edit would be lost. Index 0 is countries, 1 is states and 2 is cities, as the
    // expected messages show.
    auto withFile = [&good](int index, const QString& key, const QJsonValue& value) {
        QJsonObject o = good;
        QJsonArray files = o.value(QStringLiteral("files")).toArray();
        QJsonObject f = files.at(index).toObject();
        f.insert(key, value);
        files[index] = f;
        o.insert(QStringLiteral("files"), files);
        return QJsonDocument(o).toJson();
    };
    const QJsonArray files = good.value(QStringLiteral("files")).toArray();
    QTest::newRow("valid") << m_manifest << "";
    // JSON has one number type, so 1.0 counts as the integer 1, while 1.5 further down is refused.
    // The next row shows that a schema number other than the package's own is still read.
    QTest::newRow("schema 1.0") << with(QStringLiteral("schemaVersion"), 1.0) << "";
    QTest::newRow("schema 7") << with(QStringLiteral("schemaVersion"), 7) << "";
    QTest::newRow("not JSON") << QByteArray("{") << "Invalid manifest JSON";
    QTest::newRow("array root") << QByteArray("[]") << "Manifest root must be an object";
    const QString schema = QStringLiteral("schemaVersion must be a positive integer");
    QTest::newRow("schema 1.5") << with(QStringLiteral("schemaVersion"), 1.5) << schema;
    QTest::newRow("schema 0") << with(QStringLiteral("schemaVersion"), 0) << schema;
    QTest::newRow("schema text") << with(QStringLiteral("schemaVersion"), QStringLiteral("1")) << schema;
    // A whole number, but one above the signed 32-bit maximum. Converting it to an int without a
    // range check would change its value.
    QTest::newRow("schema too large") << with(QStringLiteral("schemaVersion"), 2147483648.0) << schema;
    QTest::newRow("schema missing") << with(QStringLiteral("schemaVersion"), QJsonValue::Undefined) << schema;
    QTest::newRow("version number") << with(QStringLiteral("dataVersion"), 1) << "dataVersion must be a string";
    // The message repeats the refused text unchanged, line feed included, so the expected text
    // ends in one as well.
    QTest::newRow("version with line feed") << with(QStringLiteral("dataVersion"), QStringLiteral("1.0.0\n"))
                                            << "Invalid city data version: 1.0.0\n";
    QTest::newRow("lower-case algorithm") << with(QStringLiteral("hashAlgorithm"), QStringLiteral("sha-256"))
                                          << "hashAlgorithm must be SHA-256";
    QTest::newRow("files object") << with(QStringLiteral("files"), QJsonObject()) << "files must be an array";
    // With two entries the shortage itself is reported, not the name of the missing database.
    QTest::newRow("two files") << with(QStringLiteral("files"), QJsonArray{files.at(0), files.at(1)})
                               << "Manifest must contain all three database files";
    QJsonObject notCities = files.at(2).toObject();
    notCities.insert(QStringLiteral("name"), QStringLiteral("extra.bin"));
    // Keeps three entries but renames the cities one, so the count is satisfied and the missing
    // database has to be found by name.
    QTest::newRow("cities missing") << with(QStringLiteral("files"), QJsonArray{files.at(0), files.at(1), notCities})
                                    << "Manifest entry is missing: cities.sqlite3";
    // The third element is a plain number. The array still has three elements, so the check of the
    // element's type is what has to refuse it.
    QTest::newRow("element not object") << with(QStringLiteral("files"), QJsonArray{files.at(0), files.at(1), 3})
                                        << "Each files entry must be an object";
    // The metadata files' own names are refused as data files, as are the empty name, the two dot
    // names, both kinds of path separator and a drive prefix. Renaming entry 2 also removes the
    // cities database, so these rows fix the order too: the unsafe name is reported before the
    // missing file.
    for (const QString& name : {QStringLiteral("citydata.json"), QStringLiteral("version.txt"), QString(),
                                QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                QStringLiteral("C:x")})
        QTest::addRow("unsafe name '%s'", qPrintable(name))
            << withFile(2, QStringLiteral("name"), name) << QStringLiteral("Unsafe manifest file name: %1").arg(name);
    // The three databases are complete here and the fourth entry repeats the first, so the
    // repetition is the one thing wrong.
    QTest::newRow("duplicate") << with(QStringLiteral("files"), QJsonArray{files.at(0), files.at(1), files.at(2), files.at(0)})
                               << "Duplicate manifest file: countries.sqlite3";
    // The value is wrapped in an array to get a JSON text for the row name. That keeps the quotes
    // of a text value, so the last row reads size ["12"] and can be told from a number.
    for (const QJsonValue& size : {QJsonValue(0), QJsonValue(-3), QJsonValue(1.5), QJsonValue(QStringLiteral("12"))})
        QTest::addRow("size %s", qPrintable(QJsonDocument(QJsonArray{size}).toJson(QJsonDocument::Compact)))
            << withFile(1, QStringLiteral("size"), size) << "File size must be a positive integer: states.sqlite3";
    // 1e3 is the whole number 1000 and therefore a valid size. It isn't the real size of the file,
    // which shows that reading a manifest doesn't look at the databases.
    QTest::newRow("size 1e3") << withFile(1, QStringLiteral("size"), 1e3) << "";
    // The same digest value in capitals. The manifest allows one spelling, lowercase, so digests
    // can be compared as bytes.
    const QString upper = files.at(0).toObject().value(QStringLiteral("sha256")).toString().toUpper();
    QTest::newRow("upper-case digest") << withFile(0, QStringLiteral("sha256"), upper)
                                       << "File sha256 must be 64 lowercase hexadecimal characters: countries.sqlite3";
    const QString lineFeed = files.at(0).toObject().value(QStringLiteral("sha256")).toString() + QLatin1Char('\n');
    QTest::newRow("digest with line feed") << withFile(0, QStringLiteral("sha256"), lineFeed)
                                           << "File sha256 must be 64 lowercase hexadecimal characters: countries.sqlite3";
}

// Reads one manifest and checks both sides of the contract: a cleared message and three files on
// success, a message and an unchanged output object on failure.
void tst_CityData::manifest()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    CityDataManifest manifest;
    // A value no row contains, set so that a failed read which had already filled part of the
    // output would show.
    manifest.dataVersion = QStringLiteral("untouched");
    QString message = QStringLiteral("stale");
    QCOMPARE(CityDataManifest::fromJson(json, &manifest, &message), error.isEmpty());
    if (error.isEmpty()) {
        QVERIFY(message.isEmpty());
        QCOMPARE(manifest.files.size(), 3);
        // The reader gives the databases in a fixed order with cities last, and withFile's index 2
        // relies on the same order in the package's manifest.
        QCOMPARE(manifest.files.at(2).name, CityDataFileNames::Cities);
    } else {
        // Matched by its beginning, which leaves room for detail after the fixed part of a
        // message.
        QVERIFY2(message.startsWith(error), qPrintable(message));
        QCOMPARE(manifest.dataVersion, QStringLiteral("untouched"));
    }
}

void tst_CityData::manifestWrittenForm()
{
    // The script writes the manifest as the system does: reading and writing gives the same bytes.
    CityDataManifest manifest;
    // The error pointer may be null here and in the other calls of this function; the result alone
    // then tells success.
    QVERIFY(CityDataManifest::fromJson(m_manifest, &manifest, nullptr));
    QCOMPARE(manifest.toJson(), m_manifest);

    // A further file ahead of the databases is kept, but written last.
    QJsonObject doc = QJsonDocument::fromJson(m_manifest).object();
    QJsonArray files = doc.value(QStringLiteral("files")).toArray();
    // The entry is well formed but describes no real file: 64 times "a" as digest and a size of 5.
    // That is enough, because reading checks the form of an entry, not the file behind it.
    files.prepend(QJsonObject{{QStringLiteral("name"), QStringLiteral("notes.txt")},
                              {QStringLiteral("sha256"), QString(64, QLatin1Char('a'))},
                              {QStringLiteral("size"), 5}});
    doc.insert(QStringLiteral("files"), files);
    doc.insert(QStringLiteral("unknown"), true);
    QVERIFY(CityDataManifest::fromJson(QJsonDocument(doc).toJson(QJsonDocument::Compact), &manifest, nullptr));
    // The entry stood first in the JSON and is last after reading, so the order is already settled
    // in the object before anything is written.
    QCOMPARE(manifest.files.last().name, QStringLiteral("notes.txt"));
    const QByteArray written = manifest.toJson();
    // Exactly one line feed ends the text. The byte comparison with the script's manifest depends
    // on such details.
    QVERIFY(written.endsWith("}\n") && !written.endsWith("\n\n"));
    // A member the reader doesn't know is accepted but not carried over, so it is gone after one
    // read and write.
    QVERIFY(!written.contains("unknown"));
    QVERIFY(written.indexOf("notes.txt") > written.indexOf("cities.sqlite3"));
    CityDataManifest again;
    QVERIFY(CityDataManifest::fromJson(written, &again, nullptr));
    // The written form is stable: reading it and writing it again changes no byte, even with the
    // additional file.
    QCOMPARE(again.toJson(), written);
}

// Checks file digests against an independent tool, then rebuilds a manifest from an installed
// folder and expects the same bytes as the package's own.
void tst_CityData::digestAndDirectory()
{
    const QString folder = m_dir.filePath(QStringLiteral("digest"));
    QVERIFY(makeInstalled(folder, QStringLiteral("1.0.0")));
    QByteArray oracle;
    QVERIFY(run(QStringLiteral("sha256sum"), {folder + QStringLiteral("/cities.sqlite3")}, &oracle));
    // sha256sum prints the digest, then the file name. The first 64 characters are the digest in
    // hexadecimal, two characters for each of its 32 bytes.
    QCOMPARE(sha256ForFile(folder + QStringLiteral("/cities.sqlite3"), nullptr), oracle.left(64));
    QString error;
    // An unreadable file gives an empty digest together with a message, so an empty result can't
    // be taken for the digest of an empty file, which also has 64 characters.
    QVERIFY(sha256ForFile(folder + QStringLiteral("/none"), &error).isEmpty());
    QVERIFY(error.startsWith(QStringLiteral("Failed to open ")));

    CityDataManifest built;
    QVERIFY(CityDataManifest::fromDirectory(folder, QStringLiteral("1.0.0"), &built, &error));
    // Equal bytes mean that names, sizes, digests, order and layout agree at once.
    QCOMPARE(built.toJson(), m_manifest);
    // Cuts the file to zero bytes while it stays in place. An empty database is reported with the
    // same message as a missing one.
    QVERIFY(writeAll(folder + QStringLiteral("/states.sqlite3"), QByteArray()));
    QVERIFY(!CityDataManifest::fromDirectory(folder, QStringLiteral("1.0.0"), &built, &error));
    QCOMPARE(error, QStringLiteral("Database file is missing or empty: %1/states.sqlite3").arg(folder));
}

// The rule behind these rows: over https the digest may be left out, over http it is required, and
// wherever it is present it must be 64 lowercase hexadecimal characters.
void tst_CityData::packageInfo_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    const QString digest(64, QLatin1Char('a'));
    auto object = [](const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
    QTest::newRow("https without digest") << object({{"version", "1.2.3"}, {"fileUrl", "https://cdn.example/c.zip"}}) << "";
    // URL schemes aren't case-sensitive, so capitals must still be recognised as https; otherwise
    // this row would fail for its missing digest or its scheme.
    QTest::newRow("capital scheme") << object({{"version", "1.2.3"}, {"fileUrl", "HTTPS://cdn.example/c.zip"}}) << "";
    QTest::newRow("http with digest") << object({{"version", "1.2.3"}, {"fileUrl", "http://cdn.example/c.zip"}, {"sha256", digest}}) << "";
    QTest::newRow("http without digest") << object({{"version", "1.2.3"}, {"fileUrl", "http://cdn.example/c.zip"}})
                                         << "Package over http must carry a sha256";
    QTest::newRow("version number") << object({{"version", 1}, {"fileUrl", "https://a/c.zip"}}) << "Package version must be a string";
    QTest::newRow("version with line feed") << object({{"version", "1.2.3\n"}, {"fileUrl", "https://a/c.zip"}})
                                            << "Invalid city data version: 1.2.3\n";
    QTest::newRow("no url") << object({{"version", "1.2.3"}}) << "Package fileUrl must be a string";
    // These rows carry a valid digest, so the URL alone can be refused: a scheme other than
    // HTTP(S), a path without scheme and host, and an http URL without a host.
    for (const char* url : {"ftp://a/c.zip", "/c.zip", "http:///c.zip"})
        QTest::addRow("url %s", url) << object({{"version", "1.2.3"}, {"fileUrl", url}, {"sha256", digest}})
                                     << "Package fileUrl must be an absolute HTTP(S) URL";
    // A null member isn't the same as an absent one. The first row without the member is accepted,
    // while an explicit null is refused for its type.
    QTest::newRow("null digest") << object({{"version", "1.2.3"}, {"fileUrl", "https://a/c.zip"}, {"sha256", QJsonValue::Null}})
                                 << "Package sha256 must be a string";
    QTest::newRow("upper digest") << object({{"version", "1.2.3"}, {"fileUrl", "https://a/c.zip"}, {"sha256", digest.toUpper()}})
                                  << "Package sha256 must be 64 lowercase hex characters";
    QTest::newRow("digest with line feed")
        << object({{"version", "1.2.3"}, {"fileUrl", "https://a/c.zip"}, {"sha256", digest + QLatin1Char('\n')}})
        << "Package sha256 must be 64 lowercase hex characters";
}

// Here the whole message is compared, and it has to be empty when the information is accepted.
void tst_CityData::packageInfo()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    CityDatabasePackageInfo info;
    QString message;
    QCOMPARE(CityDatabasePackageInfo::fromJson(QJsonDocument::fromJson(json).object(), &info, &message), error.isEmpty());
    QCOMPARE(message, error);
    if (error.isEmpty())
        QCOMPARE(info.version, QStringLiteral("1.2.3"));
}

// The first column is the base name of a fixture archive. The last one matters in rows that
// unpack, since archive() doesn't look at it for refused ones.
void tst_CityData::archive_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("hasManifest");
    QTest::newRow("good") << "good" << "" << true;
    QTest::newRow("databases only") << "databases-only" << "" << false;
    // version.txt on its own is allowed and doesn't count as a manifest. The reverse isn't
    // allowed: the "manifest without version" row needs version.txt as soon as citydata.json is
    // there.
    QTest::newRow("version without manifest") << "version-only" << "" << false;
    // An entry the manifest doesn't list is accepted, but an entry it lists must exist, as the
    // "declared file missing" row shows.
    QTest::newRow("undeclared extra entry") << "extra-entry" << "" << true;
    // The reader lets it pass (no Unix type on that host); the extractor still sees a folder mode
    // and refuses to unpack it, which the extraction row checks.
    QTest::newRow("MS-DOS host, directory mode") << "dos-dir-mode" << "" << false;
    QTest::newRow("../") << "dotdot" << "Unsafe ZIP entry name: ../evil" << false;
    QTest::newRow("d/") << "folder" << "Unsafe ZIP entry name: d/" << false;
    // Entries must lie at the top level of the archive. A folder prefix is refused even when the
    // file name behind it is a known database.
    QTest::newRow("in a folder") << "nested" << "Unsafe ZIP entry name: pkg/countries.sqlite3" << false;
    QTest::newRow("C:x") << "drive" << "Unsafe ZIP entry name: C:x" << false;
    QTest::newRow("backslash") << "backslash" << "Unsafe ZIP entry name: a\\b" << false;
    // Recovery takes a staging folder for complete when it holds this marker. An archive that
    // brought the marker along could make a half-finished folder look ready.
    QTest::newRow("ready marker") << "ready-marker" << "Unsafe ZIP entry name: .citydata-install-ready" << false;
    QTest::newRow("Unix link") << "unix-link" << "Symbolic links are not allowed: link" << false;
    QTest::newRow("MS-DOS host, link mode") << "dos-link" << "Symbolic links are not allowed: link" << false;
    QTest::newRow("Unix directory mode") << "unix-dir-mode" << "Unix ZIP entry is not a regular file: odd" << false;
    QTest::newRow("Unix without type") << "unix-no-type" << "Unix ZIP entry is not a regular file: odd" << false;
    QTest::newRow("DOS directory bit") << "dos-dir-bit" << "ZIP entry has the DOS directory attribute: odd" << false;
    QTest::newRow("duplicate") << "duplicate" << "Duplicate ZIP entry: cities.sqlite3" << false;
    // On a file system that ignores case the two names are one file, and the second entry would
    // overwrite the first.
    QTest::newRow("names equal but for case") << "case-twins" << "Duplicate ZIP entry: Cities.sqlite3" << false;
    QTest::newRow("empty version") << "empty-version" << "ZIP entry is empty: version.txt" << false;
    QTest::newRow("missing database") << "missing-cities" << "ZIP archive is missing required database: cities.sqlite3" << false;
    QTest::newRow("manifest without version") << "manifest-no-version" << "Manifest ZIP archive is missing version.txt" << false;
    QTest::newRow("manifest too large") << "big-manifest" << "ZIP entry exceeds size limit: citydata.json" << false;
    QTest::newRow("declared file missing") << "declared-missing"
                                           << "ZIP archive is missing citydata.json-declared file: extra.bin" << false;
}

// Runs inspection and extraction on the same archive and expects the same verdict and message from
// both, apart from the one row whose entry type shows up at unpacking.
void tst_CityData::archive()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(bool, hasManifest);
    const QString zip = m_fixtures + QLatin1Char('/') + name + QStringLiteral(".zip");
    CityDataArchiveContents contents;
    QString message = QStringLiteral("stale");
    QCOMPARE(CityDataArchive::inspect(zip, &contents, &message), error.isEmpty());
    QCOMPARE(message, error);
    // Extraction applies the same rules before writing anything.
    const QString target = m_dir.filePath(QStringLiteral("extract-") + name);
    // Unpacked by an earlier run of this row: the destination must not exist yet.
    QDir(target).removeRecursively();
    // dos-dir-mode passes the inspection and fails the extraction, so success of the two steps has
    // to be expected separately.
    const bool extracts = error.isEmpty() && name != QLatin1String("dos-dir-mode");
    QCOMPARE(CityDataArchive::extractChecked(zip, target, &contents, &message), extracts);
    // The folder exists exactly when extraction succeeded, so a refused archive doesn't leave a
    // partly filled target behind.
    QCOMPARE(QFileInfo::exists(target), extracts);
    if (name == QLatin1String("dos-dir-mode"))
        QVERIFY(message.startsWith(QStringLiteral("Failed to extract ZIP entry safely: ")));
    else if (extracts)
        QCOMPARE(contents.hasManifest, hasManifest);
    else
        QCOMPARE(message, error);
}

void tst_CityData::extraction()
{
    // Every byte unpacked equals what unzip reads from the archive.
    const QString zip = m_fixtures + QStringLiteral("/extra-entry.zip");
    const QString target = m_dir.filePath(QStringLiteral("unpacked"));
    // Unpacked by an earlier run of this function: the destination must not exist yet.
    QDir(target).removeRecursively();
    CityDataArchiveContents contents;
    QString error;
    QVERIFY2(CityDataArchive::extractChecked(zip, target, &contents, &error), qPrintable(error));
    // Three databases, citydata.json, version.txt and the undeclared additional file make six
    // entries.
    QCOMPARE(contents.entryNames.size(), 6);
    for (const QString& name : contents.entryNames) {
        QByteArray oracle;
        // With -p, unzip writes the entry's bytes to standard output and nothing else, so the
        // output can be compared directly with the unpacked file.
        QVERIFY(run(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name}, &oracle));
        QCOMPARE(readAll(target + QLatin1Char('/') + name), oracle);
    }
    // Hidden files are counted too, so a marker or temporary file left by the extractor would make
    // this more than six.
    QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden).size(), 6);

    // An existing (empty) destination is refused and left as it was; a damaged entry leaves nothing.
    const QString existing = m_dir.filePath(QStringLiteral("existing"));
    QVERIFY(QDir().mkpath(existing));
    QVERIFY(!CityDataArchive::extractChecked(zip, existing, nullptr, &error));
    QCOMPARE(error, QStringLiteral("Extraction destination must not already exist"));
    QVERIFY(QFileInfo(existing).isDir());
    // The folder "none" doesn't exist. The extractor refuses this instead of creating the missing
    // parents.
    QVERIFY(!CityDataArchive::extractChecked(zip, m_dir.filePath(QStringLiteral("none/deeper")), nullptr, &error));
    QCOMPARE(error, QStringLiteral("Extraction destination parent must be an existing directory"));
    for (const QString& name : {QStringLiteral("flipped"), QStringLiteral("understated")}) {
        const QString damaged = m_dir.filePath(QStringLiteral("damaged-") + name);
        // Inspection passes because it judges the entries' descriptions, not their data. The
        // damage must therefore be caught while the data is being unpacked.
        QVERIFY(CityDataArchive::inspect(m_fixtures + QLatin1Char('/') + name + QStringLiteral(".zip"), nullptr, &error));
        QVERIFY(!CityDataArchive::extractChecked(m_fixtures + QLatin1Char('/') + name + QStringLiteral(".zip"), damaged,
                                                 nullptr, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Failed to extract ZIP entry safely: ")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(damaged));
        // The extractor works in a hidden folder beside the target, named after it. That folder
        // must be gone as well, or failed attempts would pile up in the parent.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral(".damaged-*")}, QDir::AllEntries | QDir::Hidden).size(), 0);
    }
}

// The mode is the number behind CityDataValidationMode: 0 is the basic check and 1 the full one
// that also compares files with the manifest.
void tst_CityData::validator_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withManifest");
    QTest::addColumn<QString>("error"); // %1 is the folder
    QTest::newRow("valid, full") << "" << 1 << true << "";
    QTest::newRow("valid, basic") << "" << 0 << false << "";
    QTest::newRow("root is a link") << "root-link" << 1 << false << "City data root is missing, not a directory, or symbolic: %1";
    QTest::newRow("database is a link") << "db-link" << 0 << false << "Database is missing, empty, or not a regular file: %1/countries.sqlite3";
    QTest::newRow("database empty") << "db-empty" << 0 << false << "Database is missing, empty, or not a regular file: %1/countries.sqlite3";
    // The same longer file appears twice. The full check sees that its size differs from the
    // manifest, while the basic check passes although it is given the same manifest, since the
    // databases still open and have their tables.
    QTest::newRow("one byte longer, full") << "db-longer" << 1 << true << "Database size does not match manifest: countries.sqlite3";
    QTest::newRow("one byte longer, basic ignores manifest") << "db-longer" << 0 << true << "";
    // The expected digest is changed in the manifest and the file is left alone, so the size still
    // matches and the digest comparison is what fails.
    QTest::newRow("other digest") << "db-digest" << 1 << true << "Database hash does not match manifest: states.sqlite3";
    QTest::newRow("table renamed") << "no-table" << 0 << false << "Expected table is missing in %1/cities.sqlite3: cities";
    // The empty error doesn't mean success in this row: validator() treats it separately and
    // expects a refusal with one of two messages.
    QTest::newRow("not SQLite") << "not-sqlite" << 0 << false << "";
}

// Installs a good folder, makes the one change the row names and validates the result. The folder
// is new for each row, since the changes damage the files.
void tst_CityData::validator()
{
    QFETCH(QString, change);
    QFETCH(int, mode);
    QFETCH(bool, withManifest);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(makeInstalled(folder, QStringLiteral("1.0.0")));
    CityDataManifest manifest;
    QVERIFY(CityDataManifest::fromJson(m_manifest, &manifest, nullptr));
    const QString countries = folder + QStringLiteral("/countries.sqlite3");
    if (change == QLatin1String("root-link")) {
        // The link leads to a complete, valid folder, so the refusal is for the link itself and
        // not for what lies behind it.
        QVERIFY(QFile::link(folder, dir.filePath(QStringLiteral("link"))));
        folder = dir.filePath(QStringLiteral("link"));
    } else if (change == QLatin1String("db-link")) {
        // The database stays intact under another name and the link resolves to it. A check that
        // follows links would accept this.
        QVERIFY(QFile::rename(countries, dir.filePath(QStringLiteral("real.sqlite3"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real.sqlite3")), countries));
    } else if (change == QLatin1String("db-empty")) {
        QVERIFY(writeAll(countries, QByteArray()));
    } else if (change == QLatin1String("db-longer")) {
        QFile f(countries);
        QVERIFY(f.open(QIODevice::Append));
        f.write("x");
    } else if (change == QLatin1String("db-digest")) {
        manifest.files[1].sha256 = QByteArray(64, 'b');
    } else if (change == QLatin1String("no-table")) {
        const QString connection = QStringLiteral("validator-fixture");
        {
            // The connection objects live in a scope of their own, because Qt requires that no
            // QSqlDatabase or query still uses a connection when removeDatabase() is called for
            // it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(folder + QStringLiteral("/cities.sqlite3"));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("ALTER TABLE cities RENAME TO city")));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    } else if (change == QLatin1String("not-sqlite")) {
        // Not empty and a regular file, so the plain file checks pass and the content has to be
        // refused by SQLite.
        QVERIFY(writeAll(countries, QByteArray(4096, 'x')));
    }
    QString message = QStringLiteral("stale");
    const bool ok = CityDataValidator::validateDirectory(folder, withManifest ? &manifest : nullptr,
                                                         CityDataValidationMode(mode), &message);
    // SQLite may not read a file's header until the first statement. The failure can thus appear
    // when the database is opened or when its table is looked up, and both messages are accepted.
    if (change == QLatin1String("not-sqlite")) {
        QVERIFY(!ok);
        QVERIFY2(message.startsWith(QStringLiteral("Failed to open database")) || message.startsWith(QStringLiteral("Expected table")),
                 qPrintable(message));
    } else {
        QCOMPARE(ok, error.isEmpty());
        // The folder is filled in after the change, so in the "root-link" row the message must
        // name the link. Calling arg() on a text without a placeholder would print a warning,
        // hence the test for one.
        QCOMPARE(message, error.contains(QLatin1String("%1")) ? error.arg(folder) : error);
    }
    // Validation opens databases under connection names with this prefix. A name left in Qt's
    // process-wide list would show that a connection wasn't removed, in failing rows as well.
    for (const QString& name : QSqlDatabase::connectionNames())
        QVERIFY2(!name.startsWith(QStringLiteral("citydata_validate_")), qPrintable(name));
}

namespace {

// Folder tree for one test: the data root with its staging, backup and failed folders in one
// parent, and the bundle elsewhere. It is deleted with its temporary folder when the test function
// ends.
struct Layout
{
    QTemporaryDir dir;
    QString parent() const { return dir.filePath(QStringLiteral("Tavelo/Tikora")); }
    QString root() const { return parent() + QStringLiteral("/citydata"); }
    // Lies outside parent(), so the bundle doesn't turn up in the lists that siblings() returns.
    QString bundle() const { return dir.filePath(QStringLiteral("Resources/citydata")); }
    QString staging(const QString& uuid) const { return parent() + QStringLiteral("/citydata.staging.") + uuid; }
    bool installed(const QString& folder, const QString& version) const
    {
        return QDir().mkpath(QFileInfo(folder).absolutePath()) && makeInstalled(folder, version);
    }
    // Writes the marker after the files, in the order an installation does, with the version and a
    // line feed as content. A test may also pass the data root itself, to show a root whose marker
    // was not yet removed.
    bool readyStaging(const QString& folder, const QString& version) const
    {
        return installed(folder, version)
            && writeAll(folder + QStringLiteral("/.citydata-install-ready"), version.toUtf8() + '\n');
    }
    // Lists everything beside and including the data root, sorted by name. Hidden entries cover
    // the extractor's folders, and System covers links that lead nowhere, so leftovers of those
    // kinds can't be missed. A parent that doesn't exist gives an empty list.
    QStringList siblings() const
    {
        return QDir(parent()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Written in lowercase with letters in them, so that toUpper() gives a different name. The
// recovery tests use that to make folders whose names are almost, but not exactly, staging names.
const QString kUuidA = QStringLiteral("0b8f6d7e-1c2a-4e5f-9a6b-7c8d9e0f1a2b");
const QString kUuidB = QStringLiteral("1c9a7e8f-2d3b-4f60-8b7c-8d9e0f1a2b3c");

} // namespace

// The bundle offers 1.0.0 unless a row changes it. "kept" tells whether the old data root
// survived, which separates a repair in place from a replacement; it is also false where there was
// no root to begin with.
void tst_CityData::readiness_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("version"); // installed afterwards; "-" for none
    QTest::addColumn<bool>("kept");       // the old data root's own file is still there
    QTest::newRow("first start") << "none" << true << "" << "1.0.0" << false;
    // The installed data already has the bundle's version, so the missing version.txt is written
    // again and the folder isn't replaced.
    QTest::newRow("same version, version.txt missing") << "same" << true << "" << "1.0.0" << true;
    // A bundle older than the installed data must not take its place, so 2.0.0 stays.
    QTest::newRow("newer installed") << "newer" << true << "" << "2.0.0" << true;
    QTest::newRow("older installed") << "older" << true << "" << "1.0.0" << false;
    // Databases without a manifest and version text count as usable. Their version is unknown, so
    // they are left as they are and no version is checked.
    QTest::newRow("databases without metadata") << "bare" << true << "" << "-" << true;
    QTest::newRow("invalid installed") << "broken" << true << "" << "1.0.0" << false;
    QTest::newRow("version.txt a link") << "version-link" << false << "City data version.txt is not a regular file: " << "-" << true;
    // A bundle without metadata can't be installed, but that is no failure while valid data is in
    // place. The next row has the same bundle and nothing installed, and there readiness must
    // fail.
    QTest::newRow("bundle of databases only, older installed") << "bundle-bare-older" << true << "" << "0.9.0" << true;
    QTest::newRow("bundle of databases only, none installed") << "bundle-bare-none" << false
                                                               << "Built-in city data archive is not a five-file package" << "-" << false;
    QTest::newRow("bundle versions disagree") << "bundle-disagree" << false
                                              << "Built-in city data metadata versions do not match" << "-" << false;
}

// Puts the data root and the bundle into the state the row names, runs the readiness check once
// and looks at the message, the version and what is left on disk.
void tst_CityData::readiness()
{
    QFETCH(QString, start);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(QString, version);
    QFETCH(bool, kept);
    Layout l;
    QVERIFY(makePackage(l.bundle(), QStringLiteral("1.0.0")));
    // A file that belongs to no package. It survives when the data root is kept and disappears
    // when the folder is replaced, which the version alone couldn't show for equal versions.
    const QString own = l.root() + QStringLiteral("/own.txt");
    if (start == QLatin1String("same")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("1.0.0")));
        QVERIFY(QFile::remove(l.root() + QStringLiteral("/version.txt")));
    } else if (start == QLatin1String("newer")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("2.0.0")));
    } else if (start == QLatin1String("older") || start == QLatin1String("bundle-bare-older")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("0.9.0")));
    } else if (start == QLatin1String("bare")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("0.9.0")));
        QVERIFY(QFile::remove(l.root() + QStringLiteral("/citydata.json")));
        QVERIFY(QFile::remove(l.root() + QStringLiteral("/version.txt")));
    } else if (start == QLatin1String("broken")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("0.9.0")));
        QVERIFY(writeAll(l.root() + QStringLiteral("/cities.sqlite3"), "junk"));
    } else if (start == QLatin1String("version-link")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("1.0.0")));
        QVERIFY(QFile::remove(l.root() + QStringLiteral("/version.txt")));
        // The link's target doesn't exist. A plain existence test would report the file as missing
        // and might write through the link, while the expected result is a refusal that leaves the
        // root alone.
        QVERIFY(QFile::link(l.dir.filePath(QStringLiteral("nowhere")), l.root() + QStringLiteral("/version.txt")));
    }
    if (start.startsWith(QLatin1String("bundle-bare")))
        QVERIFY(QFile::remove(l.bundle() + QStringLiteral("/citydata.zip"))
                && QFile::copy(m_fixtures + QStringLiteral("/databases-only.zip"), l.bundle() + QStringLiteral("/citydata.zip")));
    // The archive in the bundle still says 1.0.0 and the text file beside it 1.0.1, so the two
    // can't both be right and nothing is installed.
    if (start == QLatin1String("bundle-disagree"))
        QVERIFY(writeAll(l.bundle() + QStringLiteral("/version.txt"), "1.0.1\n"));
    // Written when there is a data root to mark. In the "first start" row creating it would need a
    // folder that has to be absent.
    if (QFileInfo(l.root()).isDir())
        QVERIFY(writeAll(own, "mine"));

    CityDataManager manager(l.root(), l.bundle());
    QString message = QStringLiteral("stale");
    QCOMPARE(manager.ensureReady(&message), ok);
    QVERIFY2(error.isEmpty() ? message.isEmpty() : message.startsWith(error), qPrintable(message));
    QCOMPARE(QFileInfo::exists(own), kept);
    if (version != QLatin1String("-")) {
        QCOMPARE(manager.currentVersion(), version);
        QCOMPARE(readAll(l.root() + QStringLiteral("/version.txt")), version.toUtf8() + '\n');
    }
    // Readiness must not invent a version for data whose version it doesn't know.
    if (start == QLatin1String("bare"))
        QVERIFY(!QFileInfo::exists(l.root() + QStringLiteral("/version.txt")));
    // Nothing but the data root is left beside it: no staging, backup or failed folder.
    const QStringList left = l.siblings();
    // The empty list is for failed rows without installed data; otherwise the data root has to be
    // the one entry.
    QVERIFY2(left.isEmpty() || left == QStringList{QStringLiteral("citydata")}, qPrintable(left.join(u',')));
    QVERIFY(!QFileInfo::exists(l.root() + QStringLiteral("/.citydata-install-ready")));
}

// Order of preference seen in these rows: a valid root, then a valid backup, then the ready
// staging folder with the highest version. "left" is the complete content of the parent
// afterwards, in name order.
void tst_CityData::recovery_data()
{
    // Each layout is what an installation or update leaves when the process ends at one step.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("ok");      // strict recovery
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("left");
    const QStringList root{QStringLiteral("citydata")};
    QTest::newRow("root and backup valid (before commit ended)") << "both" << true << "1.0.0" << root;
    QTest::newRow("root invalid, backup valid (during activation)") << "backup-only-valid" << true << "0.9.0" << root;
    // The backup wins although the ready staging folder is newer. The update was never committed,
    // so recovery goes back to the data that was in use.
    QTest::newRow("no root, backup and ready staging (activation moved the root)") << "moved-root" << true << "0.9.0" << root;
    // Versions are compared by number here as well: 1.10.0 beats 1.2.0, whereas a text comparison
    // would pick the other one.
    QTest::newRow("no root, two ready stagings") << "two-stagings" << true << "1.10.0" << root;
    // The files are complete but the marker isn't there, so recovery can't know that and removes
    // the folder instead of using it.
    QTest::newRow("staging without marker (during extraction)") << "unmarked" << false << "-" << QStringList();
    QTest::newRow("failed folder and backup (during rollback)") << "rollback" << true << "0.9.0" << root;
    // Cleaning goes by exact name and kind. The failed folder with a lowercase UUID and the
    // rollback folder go; the .tmp name, the uppercase UUID and the plain file under a staging
    // name stay.
    QTest::newRow("leftovers beside a valid root")
        << "leftovers" << true << "1.0.0"
        << QStringList{QStringLiteral("citydata"), QStringLiteral("citydata.failed.tmp"),
                       QStringLiteral("citydata.staging.") + kUuidA.toUpper(), QStringLiteral("citydata.staging.") + kUuidB};
    // The extractor's hidden folder of a staging folder goes, unless that staging folder is still
    // being prepared here (registered) or is not named exactly.
    QTest::newRow("unpack folders beside a valid root")
        << "unpack-leftovers" << true << "1.0.0"
        << QStringList{QStringLiteral(".citydata.staging.") + kUuidA.toUpper() + QStringLiteral(".unpack-x1Y2z3"),
                       QStringLiteral(".citydata.staging.") + kUuidB + QStringLiteral(".unpack-x1Y2z3"), QStringLiteral("citydata")};
    // The link is removed and its target isn't touched, which the last check of recovery()
    // confirms.
    QTest::newRow("root is a link") << "root-link" << false << "-" << QStringList();
}

// Builds the folders of one layout, runs strict recovery and compares the whole parent folder with
// the expected list. No bundle is made, so recovery has to manage with what lies beside the data
// root.
void tst_CityData::recovery()
{
    QFETCH(QString, layout);
    QFETCH(bool, ok);
    QFETCH(QString, version);
    QFETCH(QStringList, left);
    Layout l;
    const QString backup = l.root() + QStringLiteral(".backup");
    QVERIFY(QDir().mkpath(l.parent()));
    if (layout == QLatin1String("both")) {
        // This root still carries the ready marker, as after an activation that was cut short. The
        // root is valid and stays, but the marker must be gone afterwards.
        QVERIFY(l.readyStaging(l.root(), QStringLiteral("1.0.0")));
        QVERIFY(l.installed(backup, QStringLiteral("0.9.0")));
    } else if (layout == QLatin1String("backup-only-valid")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("1.0.0")));
        // Damages one database after the installation. The metadata still claims 1.0.0, so
        // recovery has to look at the databases to find the root unusable.
        QVERIFY(writeAll(l.root() + QStringLiteral("/states.sqlite3"), "junk"));
        QVERIFY(l.installed(backup, QStringLiteral("0.9.0")));
    } else if (layout == QLatin1String("moved-root")) {
        QVERIFY(l.installed(backup, QStringLiteral("0.9.0")));
        QVERIFY(l.readyStaging(l.staging(kUuidA), QStringLiteral("1.0.0")));
    } else if (layout == QLatin1String("two-stagings")) {
        QVERIFY(l.readyStaging(l.staging(kUuidA), QStringLiteral("1.10.0")));
        QVERIFY(l.readyStaging(l.staging(kUuidB), QStringLiteral("1.2.0")));
    } else if (layout == QLatin1String("unmarked")) {
        QVERIFY(l.installed(l.staging(kUuidA), QStringLiteral("1.0.0")));
    } else if (layout == QLatin1String("rollback")) {
        // A rollback had renamed the new root to a failed folder and not yet put the backup back.
        // Recovery finishes that step: the backup becomes the root and the failed folder is
        // removed, even though its files are complete.
        QVERIFY(l.installed(l.root() + QStringLiteral(".failed.") + kUuidA, QStringLiteral("1.0.0")));
        QVERIFY(l.installed(backup, QStringLiteral("0.9.0")));
    } else if (layout == QLatin1String("leftovers")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("1.0.0")));
        for (const QString& name : {QStringLiteral("citydata.failed.") + kUuidA, QStringLiteral("citydata.rollback.") + kUuidB,
                                    QStringLiteral("citydata.failed.tmp"), QStringLiteral("citydata.staging.") + kUuidA.toUpper()})
            QVERIFY(QDir().mkpath(l.parent() + QLatin1Char('/') + name));
        // A file where a staging folder would be. It isn't something an installation creates, so
        // recovery leaves it.
        QVERIFY(writeAll(l.staging(kUuidB), "a file, not a staging folder"));
    } else if (layout == QLatin1String("unpack-leftovers")) {
        QVERIFY(l.installed(l.root(), QStringLiteral("1.0.0")));
        for (const QString& uuid : {kUuidA, kUuidB, kUuidA.toUpper()})
            QVERIFY(l.installed(l.parent() + QStringLiteral("/.citydata.staging.") + uuid + QStringLiteral(".unpack-x1Y2z3"),
                                QStringLiteral("1.0.0")));
    } else if (layout == QLatin1String("root-link")) {
        QVERIFY(l.installed(l.dir.filePath(QStringLiteral("elsewhere")), QStringLiteral("1.0.0")));
        QVERIFY(QFile::link(l.dir.filePath(QStringLiteral("elsewhere")), l.root()));
    }
    CityDataManager manager(l.root(), l.bundle());
    // Must come before recover(): registration is what tells the manager that this staging folder
    // is still in use, so that its hidden folder is spared.
    if (layout == QLatin1String("unpack-leftovers"))
        manager.registerPrepared(l.staging(kUuidB));
    QString error;
    QCOMPARE(manager.recover(&error), ok);
    if (!ok)
        QCOMPARE(error, QStringLiteral("No usable city data source was found during recovery"));
    if (version != QLatin1String("-"))
        QCOMPARE(manager.currentVersion(), version);
    QCOMPARE(l.siblings(), left);
    QVERIFY(!QFileInfo::exists(l.root() + QStringLiteral("/.citydata-install-ready")));
    if (layout == QLatin1String("root-link"))
        QVERIFY(QFileInfo::exists(l.dir.filePath(QStringLiteral("elsewhere/cities.sqlite3"))));
}

// The point counts the calls that put something in place. In an update, 1 is the staging folder, 2
// the ready marker, 3 the old root moved to the backup and 4 the staging folder moved to the root;
// in a rollback, 5 turns that root into a failed folder. "before" stops ahead of the call, "after"
// right behind it.
void tst_CityData::interruptedByProcessExit_data()
{
    // A helper process runs the real operation and dies at one step (the Nth call that puts a
    // folder or file in place, see citydatainterrupt.cpp); a fresh manager then finds the folders.
    // Updates and rollbacks go from 0.9.0 to 1.0.0 beside a bundle of 0.9.0, so the readiness run
    // keeps whatever recovery chose; installs start with no data root and a bundle of 1.0.0.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("point");     // CITYDATA_INTERRUPT; empty: runs to its end
    QTest::addColumn<QString>("step");      // file name the interrupted call puts in place
    QTest::addColumn<QStringList>("left");  // what the parent holds afterwards, by name
    QTest::addColumn<QString>("recovered"); // strict recovery's data version; "-": nothing usable
    QTest::addColumn<QString>("ready");     // the data version once the readiness run is done
    const QString root = QStringLiteral("citydata");
    const QString backup = QStringLiteral("citydata.backup");
    const QString staging = QStringLiteral("citydata.staging.*");
    // The data is still in the extractor's hidden folder, so strict recovery finds nothing usable.
    // The readiness run then installs 1.0.0 from the bundle.
    QTest::newRow("install: during extraction")
        << "install" << "before:1" << staging << QStringList{QStringLiteral(".citydata.staging.*.unpack-*")} << "-" << "1.0.0";
    QTest::newRow("install: after extraction, before the ready marker")
        << "install" << "after:1" << staging << QStringList{staging} << "-" << "1.0.0";
    QTest::newRow("install: after the ready marker, before activation")
        << "install" << "after:2" << ".citydata-install-ready" << QStringList{staging} << "1.0.0" << "1.0.0";
    // Unlike the install row above, there is a valid root here, and it is preferred to the ready
    // staging folder. The update is dropped, not completed.
    QTest::newRow("update: after the ready marker, before activation")
        << "update" << "after:2" << ".citydata-install-ready" << QStringList{root, staging} << "0.9.0" << "0.9.0";
    QTest::newRow("update: the old root became the backup")
        << "update" << "after:3" << backup << QStringList{backup, staging} << "0.9.0" << "0.9.0";
    // The new root is valid, so it stays and the backup is removed, although the commit didn't
    // run. The bundle's 0.9.0 is older and doesn't replace it.
    QTest::newRow("update: after activation, before commit")
        << "update" << "after:4" << root << QStringList{root, backup} << "1.0.0" << "1.0.0";
    QTest::newRow("rollback: the root became a failed folder")
        << "rollback" << "after:5" << "citydata.failed.*" << QStringList{backup, QStringLiteral("citydata.failed.*")} << "0.9.0"
        << "0.9.0";
    // The control row: without an interruption the helper has to finish the update by itself and
    // exit with 0.
    QTest::newRow("update: not interrupted") << "update" << "" << "" << QStringList{root} << "1.0.0" << "1.0.0";
}

// Runs the helper, confirms that it stopped at the intended step, compares the folders it left and
// then lets a new manager in this process repair them.
void tst_CityData::interruptedByProcessExit()
{
    QFETCH(QString, operation);
    QFETCH(QString, point);
    QFETCH(QString, step);
    QFETCH(QStringList, left);
    QFETCH(QString, recovered);
    QFETCH(QString, ready);
    // A pattern made by fromWildcard() has to match the whole name, so "citydata" doesn't match
    // "citydata.backup".
    auto matches = [](const QString& pattern, const QString& name) {
        return QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch();
    };
    Layout l;
    QStringList arguments{operation, l.root(), l.bundle()};
    if (operation == QLatin1String("install")) {
        QVERIFY(makePackage(l.bundle(), QStringLiteral("1.0.0")));
    } else {
        QVERIFY(makePackage(l.bundle(), QStringLiteral("0.9.0")));
        QVERIFY(l.installed(l.root(), QStringLiteral("0.9.0")));
        // An update or rollback also needs the archive to install from and its version. An install
        // takes its data from the bundle and needs neither.
        arguments << cachedPackage(QStringLiteral("1.0.0")) + QStringLiteral("/citydata.zip") << QStringLiteral("1.0.0");
    }

    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The helper starts from this process's environment. Variables set for the test run itself
    // must not switch on tracing or an interruption that the row didn't ask for.
    environment.remove(QStringLiteral("CITYDATA_INTERRUPT_TRACE"));
    if (point.isEmpty())
        environment.remove(QStringLiteral("CITYDATA_INTERRUPT"));
    else
        environment.insert(QStringLiteral("CITYDATA_INTERRUPT"), point);
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(CITYDATA_INTERRUPT_HELPER), arguments);
    QVERIFY(helper.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(helper.readAllStandardError());
    // The helper ends itself with an exit code even when interrupted. A crash would also leave
    // folders behind, but not those of the chosen step.
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    // 86: the helper reached the chosen call and died there.
    QVERIFY2(helper.exitCode() == (point.isEmpty() ? 0 : 86), qPrintable(output));
    if (!point.isEmpty()) {
        // Captures when the helper stopped, the number of the call and the path it puts in place.
        // The first two joined by a colon must equal the point, such as "after:3", and the file
        // name must fit the row's step.
        static const QRegularExpression line(QStringLiteral("interrupted (before|after) call (\\d+): \\S+ \\S+ -> (\\S+)"));
        const QRegularExpressionMatch m = line.match(output);
        QVERIFY2(m.hasMatch(), qPrintable(output));
        QCOMPARE(m.captured(1) + QLatin1Char(':') + m.captured(2), point);
        QVERIFY2(matches(step, QFileInfo(m.captured(3)).fileName()), qPrintable(m.captured(3)));
    }
    const QStringList found = l.siblings();
    // Both lists are in name order, so the entries can be matched pair by pair. The size is
    // compared first, which keeps the index inside the shorter list.
    bool same = found.size() == left.size();
    for (int i = 0; same && i < found.size(); ++i)
        same = matches(left.at(i), found.at(i));
    QVERIFY2(same, qPrintable(found.join(u',')));

    // A fresh manager: strict recovery alone, then the readiness run the program starts with.
    CityDataManager manager(l.root(), l.bundle());
    QString error;
    QCOMPARE(manager.recover(&error), recovered != QLatin1String("-"));
    if (recovered != QLatin1String("-"))
        QCOMPARE(manager.currentVersion(), recovered);
    // Runs on the same manager after strict recovery, also where that found nothing, so a failed
    // recovery must not prevent a later installation from the bundle.
    QVERIFY2(manager.ensureReady(&error), qPrintable(error));
    QCOMPARE(manager.currentVersion(), ready);
    QCOMPARE(l.siblings(), QStringList{QStringLiteral("citydata")});
    QVERIFY(!QFileInfo::exists(l.root() + QStringLiteral("/.citydata-install-ready")));
    // The data root is that version's package, and its files match its manifest.
    const QByteArray manifestBytes = readAll(l.root() + QStringLiteral("/citydata.json"));
    // Compares with the package of the expected version, which shows that the root is that version
    // as a whole and not a mixture of old and new files.
    QCOMPARE(manifestBytes, readAll(cachedPackage(ready) + QStringLiteral("/citydata.json")));
    QCOMPARE(readAll(l.root() + QStringLiteral("/version.txt")), ready.toUtf8() + '\n');
    CityDataManifest manifest;
    QVERIFY2(CityDataManifest::fromJson(manifestBytes, &manifest, &error), qPrintable(error));
    // The full check reads the databases' sizes and digests, so a file cut short by the
    // interruption would be found here.
    QVERIFY2(CityDataValidator::validateDirectory(l.root(), &manifest, CityDataValidationMode::Full, &error), qPrintable(error));
}

// The digest column says what is passed for the archive: its true digest, none, or one of three
// altered forms. All errors are expected word for word.
void tst_CityData::remotePreparation_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("digest"); // "good", "none", "upper", "line feed", "wrong"
    QTest::addColumn<QString>("error");
    QTest::newRow("package with metadata") << "good" << "1.0.0" << "good" << "";
    QTest::newRow("no outer digest") << "good" << "1.0.0" << "none" << "";
    // An archive without metadata takes the version it was offered under. Preparation then writes
    // version.txt and citydata.json itself, which the checks on the staging folder require.
    QTest::newRow("databases only") << "databases-only" << "1.0.0" << "good" << "";
    // The value is right and the spelling is not. The message shows that the format is judged
    // before the digest is compared.
    QTest::newRow("upper-case digest") << "good" << "1.0.0" << "upper" << "Remote city data package SHA-256 format is invalid";
    QTest::newRow("digest with line feed") << "good" << "1.0.0" << "line feed" << "Remote city data package SHA-256 format is invalid";
    QTest::newRow("wrong digest") << "good" << "1.0.0" << "wrong" << "Remote city data package SHA-256 does not match";
    QTest::newRow("empty archive") << "empty" << "1.0.0" << "none" << "Remote city data package is not a non-empty regular file";
    // The archive is intact and its digest matches, but it says 1.0.0 in both metadata files while
    // the offer said 1.0.1.
    QTest::newRow("other version") << "good" << "1.0.1" << "good" << "Remote version, citydata.json, and version.txt do not match";
    QTest::newRow("hostile archive") << "dotdot" << "1.0.0" << "none" << "Unsafe ZIP entry name: ../evil";
}

// Prepares one archive over an installed 0.9.0. A refused archive must leave no trace; an accepted
// one goes through activation, rollback, a second preparation and the commit.
void tst_CityData::remotePreparation()
{
    QFETCH(QString, archive);
    QFETCH(QString, version);
    QFETCH(QString, digest);
    QFETCH(QString, error);
    Layout l;
    QVERIFY(l.installed(l.root(), QStringLiteral("0.9.0")));
    QString zip = m_fixtures + QLatin1Char('/') + archive + QStringLiteral(".zip");
    if (archive == QLatin1String("empty")) {
        zip = l.dir.filePath(QStringLiteral("empty.zip"));
        QVERIFY(writeAll(zip, QByteArray()));
    }
    // An empty digest means that there is nothing to compare with, and preparation goes on without
    // that check.
    QByteArray sha = digest == QLatin1String("none") ? QByteArray() : sha256ForFile(zip, nullptr);
    if (digest == QLatin1String("upper"))
        sha = sha.toUpper();
    else if (digest == QLatin1String("line feed"))
        sha += '\n';
    else if (digest == QLatin1String("wrong"))
        sha = QByteArray(64, 'c');
    CityDataManager manager(l.root(), l.bundle());
    // Filled with old values to show that a failed preparation clears the staging path. A caller
    // can then not activate a path left over from before.
    CityDataManager::PreparedInstall install{QStringLiteral("old"), QStringLiteral("old")};
    QString message = QStringLiteral("stale");
    QCOMPARE(manager.prepareRemotePackage(zip, version, sha, &install, &message), error.isEmpty());
    QCOMPARE(message, error);
    if (!error.isEmpty()) {
        QVERIFY(install.stagingPath.isEmpty());
        // No staging folder, finished or hidden, is left beside the data root after a refusal.
        QCOMPARE(l.siblings(), QStringList{QStringLiteral("citydata")});
        return;
    }
    QCOMPARE(readAll(install.stagingPath + QStringLiteral("/.citydata-install-ready")), QByteArray("1.0.0\n"));
    QCOMPARE(readAll(install.stagingPath + QStringLiteral("/version.txt")), QByteArray("1.0.0\n"));
    QVERIFY(QFileInfo(install.stagingPath + QStringLiteral("/citydata.json")).isFile());

    // Activation moves the old root aside; a rollback puts it back; a second preparation commits.
    QVERIFY(manager.activatePrepared(install, &message));
    QCOMPARE(manager.currentVersion(), QStringLiteral("1.0.0"));
    // The backup has to stay until the commit, since a rollback has nothing else to restore.
    QVERIFY(QFileInfo(l.root() + QStringLiteral(".backup")).isDir());
    QVERIFY(!QFileInfo::exists(l.root() + QStringLiteral("/.citydata-install-ready")));
    // After the activation the staging folder has become the data root, so discarding it is
    // refused; otherwise the data in use would be deleted.
    QVERIFY(!manager.discardPrepared(&install, &message));
    QCOMPARE(message, QStringLiteral("City data staging was not prepared by this manager"));
    QVERIFY(manager.rollbackActivated(install, &message));
    QCOMPARE(manager.currentVersion(), QStringLiteral("0.9.0"));
    // The rollback ended the activation, so there is nothing left to commit.
    QVERIFY(!manager.commitActivated(install, &message));
    QCOMPARE(message, QStringLiteral("No city data activation is in progress"));
    // The first staging folder is used up by the activation and its rollback, which is why the
    // archive is prepared again before the next activation.
    QVERIFY(manager.prepareRemotePackage(zip, version, sha, &install, &message));
    QVERIFY(manager.activatePrepared(install, &message));
    QVERIFY(manager.commitActivated(install, &message));
    QCOMPARE(manager.currentVersion(), QStringLiteral("1.0.0"));
    QCOMPARE(l.siblings(), QStringList{QStringLiteral("citydata")});
}

// Two installers share one manager. Both may prepare, one at a time may activate, and only the
// installer that activated can commit or roll back.
void tst_CityData::activationBelongsToItsInstaller()
{
    Layout l;
    QVERIFY(l.installed(l.root(), QStringLiteral("0.9.0")));
    const QString zip = m_fixtures + QStringLiteral("/good.zip");
    CityDataManager manager(l.root(), l.bundle());
    CityDataManager::PreparedInstall first;
    CityDataManager::PreparedInstall second;
    QString error;
    QVERIFY(manager.prepareRemotePackage(zip, QStringLiteral("1.0.0"), QByteArray(), &first, &error));
    QVERIFY(manager.prepareRemotePackage(zip, QStringLiteral("1.0.0"), QByteArray(), &second, &error));
    QVERIFY(manager.activatePrepared(first, &error));
    // Activating a second time would move the new root into the backup's place and lose the data
    // that a rollback needs.
    QVERIFY(!manager.activatePrepared(second, &error));
    QCOMPARE(error, QStringLiteral("City data activation is already in progress"));
    // The second installer's failure handling cannot end or undo the first one's activation.
    QVERIFY(!manager.rollbackActivated(second, &error));
    QCOMPARE(error, QStringLiteral("City data activation belongs to another installation"));
    QVERIFY(!manager.commitActivated(second, &error));
    QCOMPARE(manager.currentVersion(), QStringLiteral("1.0.0"));
    // The refused activation left the second staging folder prepared, so its owner can still
    // discard it, even while the first activation is open.
    QVERIFY(manager.discardPrepared(&second, &error));
    QVERIFY(second.stagingPath.isEmpty());
    QVERIFY(manager.commitActivated(first, &error));
    QCOMPARE(l.siblings(), QStringList{QStringLiteral("citydata")});
    // Recovery refuses to run while an activation is in progress.
    QVERIFY(manager.prepareRemotePackage(zip, QStringLiteral("1.0.0"), QByteArray(), &second, &error));
    // Left uncommitted on purpose, so that the recovery and open requests below meet an activation
    // in progress.
    QVERIFY(manager.activatePrepared(second, &error));
    QVERIFY(!manager.recover(&error));
    QCOMPARE(error, QStringLiteral("City data activation is in progress"));
    QString folder;
    // Opening the data is allowed during an activation, unlike recovery. An update has to reopen
    // the databases before it can decide to commit.
    QVERIFY(manager.dataDirectoryForOpen(&folder, &error));
    QCOMPARE(folder, l.root());
    QVERIFY(manager.commitActivated(second, &error));
}

// Checks the default folders, then that callers share a readiness run: a failed run may be
// repeated, a successful one is kept.
void tst_CityData::sharedReadinessRun()
{
    // The default folders: beside the application's data, and in the bundle beside the program.
    const CityDataManager defaults;
    // cleanPath() resolves the ".." in the text of the path, so neither folder has to exist for
    // this comparison.
    QCOMPARE(defaults.dataDirectory(), QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                       + QStringLiteral("/../Tavelo/Tikora/citydata")));
    QCOMPARE(defaults.builtInDirectory(),
             QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/citydata")));

    Layout l;
    CityDataManager manager(l.root(), l.bundle());
    // No bundle yet: the run fails, and the next request starts a new one.
    QCOMPARE(manager.ensureReadyAsync().result(), false);
    // The bundle appears after the failed run. The next request can succeed only if that failure
    // wasn't kept as the final answer.
    QVERIFY(makePackage(l.bundle(), QStringLiteral("1.0.0")));
    QFuture<bool> mine = manager.ensureReadyAsync();
    // Asks from another thread while the first run may still be going. The outer result() waits
    // until that thread has its future; the inner one is the readiness run itself.
    QFuture<bool> theirs = QtConcurrent::run([&manager] { return manager.ensureReadyAsync(); }).result();
    QVERIFY(mine.result());
    QVERIFY(theirs.result());
    // A result is reported a moment before its run counts as finished.
    mine.waitForFinished();
    theirs.waitForFinished();
    // Success is final: later requests hand out the finished run.
    QFuture<bool> later = manager.ensureReadyAsync();
    // The run is over, so this future has to be finished at once, without waiting.
    QVERIFY(later.isFinished() && later.result());
    QString folder;
    QVERIFY(manager.dataDirectoryForOpen(&folder, nullptr));
    QCOMPARE(folder, l.root());
}

// "calls" is the exact order of the operations the transaction may use, and the error joins the
// messages in the order the steps failed. Names in "failing" select the operation that reports
// failure.
void tst_CityData::transaction_data()
{
    QTest::addColumn<QStringList>("failing");     // steps that fail; data steps give "<step> detail"
    QTest::addColumn<QStringList>("emptyDetail"); // failing data steps that give no detail
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("calls");
    QTest::newRow("all succeed") << QStringList() << QStringList() << true << ""
                                 << "close,activate,reopen,commit,finish";
    // Nothing has been activated yet, so the prepared data is discarded and neither the reopening
    // nor the finishing step is called.
    QTest::newRow("close fails") << QStringList{"close"} << QStringList() << false << "Failed to close city databases"
                                 << "close,discard";
    QTest::newRow("close and discard fail") << QStringList{"close", "discard"} << QStringList() << false
                                            << "Failed to close city databases; discard detail" << "close,discard";
    // The old data is still in place, so the staging folder is discarded, the old databases are
    // opened again and the update lock is released.
    QTest::newRow("activation fails") << QStringList{"activate"} << QStringList() << false
                                      << "Failed to activate city data: activate detail" << "close,activate,discard,reopen,finish";
    QTest::newRow("activation and cleanup fail")
        << QStringList{"activate", "discard", "reopen"} << QStringList() << false
        << "Failed to activate city data: activate detail; Prepared data cleanup failed: discard detail; "
           "Failed to reopen previous city data"
        << "close,activate,discard,reopen,finish";
    // "reopen" fails on both calls, first for the new data and again after the rollback, hence two
    // messages. There is no discard, because the activation has already used the staging folder.
    QTest::newRow("reopen fails") << QStringList{"reopen"} << QStringList() << false
                                  << "Failed to reopen activated city data; Failed to reopen previous city data"
                                  << "close,activate,reopen,rollback,reopen,finish";
    // The databases were opened again before the commit failed, so they must be closed once more
    // before the folders move back. The remaining steps still run when one fails, and finish comes
    // last so that the lock is released.
    QTest::newRow("commit, close, rollback and reopen fail")
        << QStringList{"commit", "relock", "rollback", "reopen-after-rollback"} << QStringList() << false
        << "Failed to commit activated city data: commit detail; Failed to close activated city data; "
           "Rollback failed: rollback detail; Failed to reopen previous city data"
        << "close,activate,reopen,commit,relock,rollback,reopen,finish";
    // The new data is already committed and stays, but the update is still reported as failed
    // because of the lock.
    QTest::newRow("only the release fails") << QStringList{"finish"} << QStringList() << false
                                            << "Failed to release city data update lock" << "close,activate,reopen,commit,finish";
    // Missing operations are noticed before the databases are closed, so the prepared data is
    // discarded and nothing else is touched.
    QTest::newRow("incomplete") << QStringList{"missing"} << QStringList() << false
                                << "City data update operations are incomplete" << "discard";
}

// Replaces the operations with functions that record their name and fail on request, so the order
// of the calls and the joined message can be compared without any files.
void tst_CityData::transaction()
{
    QFETCH(QStringList, failing);
    QFETCH(QStringList, emptyDetail);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(QString, calls);
    QStringList seen;
    int reopens = 0;
    // Makes an operation that reports just success or failure. The name is captured by value
    // because the argument is gone once this lambda returns; the lists and the counter are shared
    // by reference and outlive the operations.
    auto plain = [&](const QString& name) {
        return [&, name] {
            seen << name;
            // The counter goes up on "reopen" alone. This lets a row have the first reopening
            // succeed and the second one, after the rollback, fail.
            if (name == QLatin1String("reopen") && ++reopens == 2 && failing.contains(QStringLiteral("reopen-after-rollback")))
                return false;
            return !failing.contains(name);
        };
    };
    // Like the lambda above, but for operations that also give a text. The text is written on
    // failure only, so the message shows which steps failed.
    auto detailed = [&](const QString& name) {
        return [&, name](QString* detail) {
            seen << name;
            if (!failing.contains(name))
                return true;
            *detail = emptyDetail.contains(name) ? QString() : name + QStringLiteral(" detail");
            return false;
        };
    };
    CityDataUpdateOperations ops;
    ops.discardPrepared = detailed(QStringLiteral("discard"));
    // In the "incomplete" row the discard operation is the only one set; the others stay empty
    // functions, and calling one of them would throw.
    if (!failing.contains(QStringLiteral("missing"))) {
        ops.closeAllForUpdate = plain(QStringLiteral("close"));
        ops.activatePrepared = detailed(QStringLiteral("activate"));
        ops.reopenAllAfterUpdate = plain(QStringLiteral("reopen"));
        ops.commitActivated = detailed(QStringLiteral("commit"));
        ops.closeAllWhileUpdateLocked = plain(QStringLiteral("relock"));
        ops.rollbackActivated = detailed(QStringLiteral("rollback"));
        ops.finishAllAfterUpdate = plain(QStringLiteral("finish"));
    }
    QString message = QStringLiteral("stale");
    QCOMPARE(runCityDataUpdate(ops, &message), ok);
    QCOMPARE(message, error);
    QCOMPARE(seen.join(u','), calls);
    seen.clear();
    // Without the reset the counter would already stand at 1 or 2, and the second run wouldn't
    // fail at the same reopening as the first.
    reopens = 0;
    // The message may be null: the same failures have to give the same result without a place to
    // write the text.
    QCOMPARE(runCityDataUpdate(ops, nullptr), ok);

    // The version rule of a remote offer.
    QVERIFY(shouldDownloadCityDataPackage(QStringLiteral("1.2.4"), QStringLiteral("1.2.3")));
    // An empty installed version means that none is known, so a valid offer is taken. The last
    // check differs: an installed version that is present but malformed leads to no download.
    QVERIFY(shouldDownloadCityDataPackage(QStringLiteral("1.2.3"), QString()));
    QVERIFY(!shouldDownloadCityDataPackage(QStringLiteral("1.2.3"), QStringLiteral("1.2.3")));
    QVERIFY(!shouldDownloadCityDataPackage(QStringLiteral("1.2.2"), QStringLiteral("1.2.3")));
    QVERIFY(!shouldDownloadCityDataPackage(QStringLiteral("x"), QStringLiteral("1.2.3")));
    QVERIFY(!shouldDownloadCityDataPackage(QStringLiteral("1.2.4"), QStringLiteral("1.2")));
}

// Creates a QCoreApplication without a window system, which is enough here: the default folders
// need an application object, and no widget is used.
QTEST_GUILESS_MAIN(tst_CityData)
#include "tst_citydata.moc"
