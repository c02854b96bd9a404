/*
 * Checks the CommonUtils helpers for weekday and date text, folder creation, counting and copying,
 * GIF probing and resetting a line edit. The date tests compare fixed days of January 2024 with
 * literal strings for each locale. The file tests build small trees in a QTemporaryDir, call the
 * helper and then look at what is on disk. They share only the constant picture and writeFile(),
 * so no test depends on another having run.
 */
#include "commonutils.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A 1x1 GIF89a picture.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// True only if the whole array was accepted, since write() returns the number of bytes or -1.
// Existing content is truncated, and a missing parent folder makes the open fail, so callers
// create the folder first.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}
}

class tst_CommonUtils : public QObject
{
    Q_OBJECT

private slots:
    void week_data();
    void week();
    void dates_data();
    void dates();
    void localizedWeekday();
    void formatDateTime();
    void folders();
    void copyFolder();
    void gif();
    void placeholder();
};

void tst_CommonUtils::week_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("week");

    // 1 January 2024 was a Monday, which makes the 3rd a Wednesday, the 6th a Saturday and the 7th
    // a Sunday.
    QTest::newRow("zh_CN monday") << QDate(2024, 1, 1) << "zh_CN" << "周一";
    QTest::newRow("ja_JP sunday") << QDate(2024, 1, 7) << "ja_JP" << "(日)";
    QTest::newRow("ko_KR saturday") << QDate(2024, 1, 6) << "ko_KR" << "(토)";
    QTest::newRow("es_ES wednesday") << QDate(2024, 1, 3) << "es_ES" << "mié.";
    // A locale without a weekday table, an empty locale and an invalid date all give an empty
    // string; there is no fallback to another language.
    QTest::newRow("fr_FR not a table") << QDate(2024, 1, 1) << "fr_FR" << "";
    QTest::newRow("empty locale") << QDate(2024, 1, 1) << "" << "";
    QTest::newRow("invalid date") << QDate() << "en_US" << "";
}

void tst_CommonUtils::week()
{
    QFETCH(QDate, date);
    QFETCH(QString, locale);
    QFETCH(QString, week);
    QCOMPARE(CommonUtils::getWeek(date, locale), week);
}

void tst_CommonUtils::dates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("localized");
    QTest::addColumn<QString>("plain");

    // getLocalizedDate tests prefixes, getDate tests whole names.
    QTest::newRow("zh_HK") << "zh_HK" << "2024/01/07" << "2024/01/07";
    QTest::newRow("ja_JP") << "ja_JP" << "2024/01/07" << "2024/01/07";
    QTest::newRow("en_US") << "en_US" << "2024/01/07" << "2024/01/07";
    QTest::newRow("fr_FR") << "fr_FR" << "2024/01/07" << "2024/01/07";
    QTest::newRow("de_DE") << "de_DE" << "07.01.2024" << "07.01.2024";
    // Here the two functions part. For pt_BR and es_MX the language prefix is enough for
    // getLocalizedDate to put the day first, while getDate does not know the whole name and falls
    // back to year first. pt_PT is known to both.
    QTest::newRow("pt_BR") << "pt_BR" << "07/01/2024" << "2024/01/07";
    QTest::newRow("es_MX") << "es_MX" << "07/01/2024" << "2024/01/07";
    QTest::newRow("pt_PT") << "pt_PT" << "07/01/2024" << "07/01/2024";
}

void tst_CommonUtils::dates()
{
    QFETCH(QString, locale);
    QFETCH(QString, localized);
    QFETCH(QString, plain);
    const QDate date(2024, 1, 7);
    QCOMPARE(CommonUtils::getLocalizedDate(QLocale(locale), date), localized);
    QCOMPARE(CommonUtils::getDate(date, locale), plain);
}

void tst_CommonUtils::localizedWeekday()
{
    // The last argument chooses the short day name, as the two en_US lines show. The Japanese and
    // Korean forms stand in full-width brackets, unlike the ASCII brackets that getWeek returns
    // for the same languages.
    QCOMPARE(CommonUtils::getLocalizedWeekday(QLocale("ja_JP"), QDate(2024, 1, 7), true), "（日）");
    QCOMPARE(CommonUtils::getLocalizedWeekday(QLocale("ko_KR"), QDate(2024, 1, 1), false), "（월）");
    QCOMPARE(CommonUtils::getLocalizedWeekday(QLocale("en_US"), QDate(2024, 1, 1), false), "Monday");
    QCOMPARE(CommonUtils::getLocalizedWeekday(QLocale("en_US"), QDate(2024, 1, 1), true), "Mon");
}

void tst_CommonUtils::formatDateTime()
{
    const QDate date(2024, 1, 1);
    // 13:05 turns up in none of the expected strings: the modes tried here show a date, a weekday,
    // both or nothing.
    const QTime time(13, 5);
    const QLocale de("de_DE");
    QCOMPARE(CommonUtils::formatDateTime(de, date, time, RADIO_CLOCK_DATE_WEEK), "01.01.2024 Mo");
    QCOMPARE(CommonUtils::formatDateTime(de, date, time, RADIO_CLOCK_WEEK), "Mo");
    QCOMPARE(CommonUtils::formatDateTime(de, date, time, RADIO_CLOCK_DATE), "01.01.2024");
    // This mode yields an empty string, so callers can't count on getting text for every mode.
    QCOMPARE(CommonUtils::formatDateTime(de, date, time, RADIO_CLOCK_203), QString());
    // Outside the weekday table: the date, one space and nothing else.
    QCOMPARE(CommonUtils::formatDateTime(QLocale("fr_FR"), date, time, RADIO_CLOCK_DATE_WEEK),
             "2024/01/01 ");
}

void tst_CommonUtils::folders()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = tmp.path();

    QVERIFY(CommonUtils::creatPath(root + "/a/b/c"));
    QVERIFY(CommonUtils::existsPath(root + "/a/b/c"));
    // Creating a path that already exists counts as success.
    QVERIFY(CommonUtils::creatPath(root + "/a/b/c"));
    QVERIFY(!CommonUtils::existsPath(QString()));

    // Plain concatenation: a sibling whose name runs the two together.
    QVERIFY(CommonUtils::creatDir(root + "/a", "Profiles"));
    QVERIFY(QFileInfo(root + "/aProfiles").isDir());
    // creatDir makes a single level only: the parent "missing" does not exist, so the call fails
    // where creatPath would have built the whole chain.
    QVERIFY(!CommonUtils::creatDir(root + "/missing/", "x"));

    const QString counted = root + "/count";
    for (const char *name : {"one", "two", ".hidden"})
        QVERIFY(QDir().mkpath(counted + "/" + name));
    for (const char *name : {"f1", "f2", ".f3"})
        QVERIFY(writeFile(counted + "/" + name, "x"));
    // Of three folders and three files only "one" and "two" count: files are left out, and so is
    // the hidden folder.
    QCOMPARE(CommonUtils::countSubfolders(counted), 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Directory does not exist:"));
    // A missing folder counts as 0, the same result as an empty one; only the warning tells them
    // apart.
    QCOMPARE(CommonUtils::countSubfolders(root + "/nowhere"), 0);
}

void tst_CommonUtils::copyFolder()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString src = tmp.filePath("src");
    // Hidden entries are placed at the top and one level down, so a copy that listed only visible
    // names would lose .hidden and everything below .deep.
    QVERIFY(QDir().mkpath(src + "/sub/.deep"));
    QVERIFY(writeFile(src + "/top.json", "{}"));
    QVERIFY(writeFile(src + "/.hidden", "h"));
    QVERIFY(writeFile(src + "/sub/.deep/leaf.txt", "leaf"));

    // Neither "out" nor "nested" exists yet, so the copy has to create the whole destination path.
    const QString dst = tmp.filePath("out/nested/dst");
    QVERIFY(CommonUtils::copyFolder(src, dst));
    for (const char *rel : {"/top.json", "/.hidden", "/sub/.deep/leaf.txt"})
        QVERIFY2(QFileInfo::exists(dst + rel), rel);

    // An existing file is never replaced: the copy fails there and keeps it.
    const QString clash = tmp.filePath("clash");
    QVERIFY(QDir().mkpath(clash));
    QVERIFY(writeFile(clash + "/top.json", "mine"));
    // The source's top.json holds "{}"; had it been written over the existing file, the read below
    // would no longer give "mine".
    QVERIFY(!CommonUtils::copyFolder(src, clash));
    QFile kept(clash + "/top.json");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("mine"));

    // A missing source has no entries.
    QVERIFY(CommonUtils::copyFolder(tmp.filePath("none"), tmp.filePath("empty")));
    // The result is success, and the destination folder is still made although nothing was copied
    // into it.
    QVERIFY(QFileInfo(tmp.filePath("empty")).isDir());

    // A linked folder is copied with its contents; one that leads back into the copy is
    // skipped instead of being copied into itself; so is a destination inside the source.
    const QString linked = tmp.filePath("linked");
    QVERIFY(QDir().mkpath(linked + "/shared"));
    QVERIFY(writeFile(linked + "/shared/a.txt", "a"));
    // alias points at shared, and shared/loop points back up to linked. Followed blindly, the copy
    // would descend through shared/loop/shared/loop without end. The loop can be reached by two
    // routes, directly and through alias, so both outputs are checked for it.
    QVERIFY(QFile::link(linked + "/shared", linked + "/alias"));
    QVERIFY(QFile::link(linked, linked + "/shared/loop"));
    const QString linkedOut = tmp.filePath("linkedOut");
    QVERIFY(CommonUtils::copyFolder(linked, linkedOut));
    QVERIFY(QFileInfo::exists(linkedOut + "/alias/a.txt"));
    QVERIFY(QFileInfo::exists(linkedOut + "/shared/a.txt"));
    QVERIFY(!QFileInfo::exists(linkedOut + "/shared/loop"));
    QVERIFY(!QFileInfo::exists(linkedOut + "/alias/loop"));

    // The destination lies in sub, which is itself part of the source. Its own files must arrive,
    // but sub/inside must not show up again within the copy.
    QVERIFY(CommonUtils::copyFolder(src, src + "/sub/inside"));
    QVERIFY(QFileInfo::exists(src + "/sub/inside/top.json"));
    QVERIFY(!QFileInfo::exists(src + "/sub/inside/sub/inside"));
}

void tst_CommonUtils::gif()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString good = tmp.filePath("pic.gif");
    QVERIFY(writeFile(good, kGif));
    QVERIFY(CommonUtils::isGifFile(good));
    QCOMPARE(CommonUtils::getGifRectSize(good), QSize(1, 1));

    const QString shortFile = tmp.filePath("short.gif");
    // Nine bytes: the six-byte signature, both bytes of the width and only one of the two for the
    // height. The length is passed explicitly because the data contains a zero byte, at which a
    // plain C string would end.
    QVERIFY(writeFile(shortFile, QByteArray("GIF89a\x01\x00\x01", 9)));
    QCOMPARE(CommonUtils::getGifRectSize(shortFile), QSize(-1, -1));

    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString disguised = tmp.filePath("fake.gif");
    // The format is named explicitly, so the content is PNG despite the .gif suffix. Both helpers
    // have to judge by content and not by name.
    QVERIFY(png.save(disguised, "PNG"));
    QCOMPARE(CommonUtils::getGifRectSize(disguised), QSize(-1, -1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^file is not GIF file:"));
    QVERIFY(!CommonUtils::isGifFile(disguised));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^file is not exist or nromal file:"));
    // A folder exists but is not a regular file, so it is refused before its content matters.
    QVERIFY(!CommonUtils::isGifFile(tmp.path()));
    QCOMPARE(CommonUtils::getGifRectSize(tmp.filePath("absent.gif")), QSize(-1, -1));
}

void tst_CommonUtils::placeholder()
{
    QLineEdit edit;
    edit.setText("old");
    CommonUtils::clearAndSetPlaceholder(&edit, "Type here");
    // A line edit shows its placeholder only while it is empty, so the old text has to go as well.
    QVERIFY(edit.text().isEmpty());
    QCOMPARE(edit.placeholderText(), QStringLiteral("Type here"));
    // A null edit is ignored; the test passes here simply by returning.
    CommonUtils::clearAndSetPlaceholder(nullptr, "x");
}

// QLineEdit is a widget and needs a full application object, so the guiless main would not do
// here.
QTEST_MAIN(tst_CommonUtils)
#include "tst_commonutils.moc"
