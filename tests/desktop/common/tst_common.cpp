/*
 * Tests the shared helpers for version text, file digests, JSON merging and regular expressions,
 * then the lookup of the application context, the brightness cache and the list of installed
 * browsers. The helper tests feed fixed input and compare the result. The later ones work on
 * process-wide state: a property of the application object, the cached brightness level and an
 * environment variable. Steps inside those tests build on one another, so their order matters, and
 * the property and the variable are put back for whatever runs next.
 */
#include "brightnesscontroller.h"
#include "browserutils.h"
#include "desktopentries.h"
#include "common.h"
#include "shellcontext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// This test does not link the application library; a QObject of the context's class name
// stands in for it.
class AppContext : public QObject
{
    Q_OBJECT
};
// Lets a QVariant carry the pointer under its own type, which appContextAbsent needs besides the
// plain QObject pointer.
Q_DECLARE_METATYPE(AppContext *)

class FakeShellContext : public QObject, public ShellContext
{
public:
    // Fixed answers are enough, as the test compares only the address of this object.
    QString getLanguageCode() override { return QStringLiteral("fr"); }
    int getKnobTriggerSmallWindowOpenStatus(const QString &) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
};

// QTest runs the private slots in the order declared. A slot ending in _data fills a table first,
// and its namesake then runs once for each row.
class tst_Common : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the tests, so that writable standard locations lead to test directories and not
    // to the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void compareVersionString_data();
    void compareVersionString();
    void extractVersion_data();
    void extractVersion();
    void headerMd5();
    void mergeJsonObjectIsShallow();
    void regularExpressions();
    void appContextAbsent();
    void brightnessCache();
    void browsers();

private:
    // A member, so it outlives each property value that points to it.
    AppContext m_context;
};

// The result is 1 when a is at least b, 0 when it is lower and -1 when either text is invalid.
// Equal versions therefore give 1 in both directions.
void tst_Common::compareVersionString_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("result");

    QTest::newRow("missing part is zero") << "1.2" << "1.2.0" << 1;
    QTest::newRow("missing part is zero, reversed") << "1.2.0" << "1.2" << 1;
    QTest::newRow("lower patch") << "1.2" << "1.2.1" << 0;
    QTest::newRow("equal") << "3.4.5" << "3.4.5" << 1;
    QTest::newRow("higher major") << "2.0.0" << "1.9.9" << 1;
    // Parts are compared as numbers, not carried into the part before them.
    QTest::newRow("large minor does not carry") << "1.1000" << "2.0" << 0;
    // With a weight of 1000 for each part, 1.2.1000 and 1.3.0 would both come to 1003000 and
    // wrongly count as equal.
    QTest::newRow("large patch") << "1.2.1000" << "1.3.0" << 0;
    QTest::newRow("string order is not numeric order") << "1.10.0" << "1.9.0" << 1;
    // Any number of parts.
    QTest::newRow("four parts higher") << "1.2.3.4" << "1.0" << 1;
    QTest::newRow("four parts lower") << "1.0" << "1.2.3.4" << 0;
    QTest::newRow("fourth part decides") << "6.1.0.9" << "6.1.0.10" << 0;
    QTest::newRow("trailing zeros") << "2.1.0.0.0" << "2.1" << 1;
    QTest::newRow("empty is zero, lower") << "" << "0.0.1" << 0;
    QTest::newRow("empty is zero, higher") << "0.0.1" << "" << 1;
    // Read as 1, 0, 2. extractVersion treats the same text differently: it skips the empty part
    // and fails.
    QTest::newRow("empty part counts as zero") << "1..2" << "1.0.2" << 1;
    // Unparsable input is an error, never a pass.
    QTest::newRow("letters in a") << "abc" << "1.0" << -1;
    QTest::newRow("suffix in b") << "1.0" << "1.2.3-beta" << -1;
    QTest::newRow("negative part") << "1.-2" << "1.0" << -1;
    // The first part exceeds a 64-bit integer, and must not wrap or be cut to a number that
    // compares as valid.
    QTest::newRow("too large") << "99999999999999999999999.0" << "1.0" << -1;
}

void tst_Common::compareVersionString()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    // Has to be registered before the call. QTest fails the row if the warning does not come, so
    // this also checks that invalid text is logged.
    if (result == -1)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Invalid version text:"));
    QCOMPARE(Common::compareVersionString(a, b), result);
}

void tst_Common::extractVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("version");

    QTest::newRow("three parts") << "1.2.3" << true << "1.2.3";
    QTest::newRow("extra parts dropped") << "2.1.7.9" << true << "2.1.7";
    // Skipping the empty part leaves 1 and 2, one short of the three needed.
    QTest::newRow("empty parts skipped") << "1..2" << false << "";
    QTest::newRow("two parts") << "1.2" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void tst_Common::extractVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, version);
    // A value no row expects, so the rows that fail also prove that the output is cleared and not
    // left as it was.
    QString out = QStringLiteral("stale");
    QCOMPARE(Common::extractVersion(text, out), ok);
    QCOMPARE(out, version);
}

// Gives lower-case hex, the form the helper under test has to return.
static QString md5(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

void tst_Common::headerMd5()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString full = dir.filePath(QStringLiteral("image.png"));
    // 160 bytes, so a limit of 16 cuts the content while 1 << 20 takes in the whole file.
    const QByteArray content = QByteArray("0123456789abcdef").repeated(10);
    {
        QFile f(full);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QCOMPARE(Common::calculateHeaderMD5(full, 16), md5(content.left(16)));
    QCOMPARE(Common::calculateHeaderMD5(full, 1 << 20), md5(content));

    // Missing and empty files fall back to the digest of the path, so the result is never empty.
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    {
        // Opening for writing creates the file, and nothing is written to it.
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(Common::calculateHeaderMD5(empty, 16), md5(empty.toUtf8()));
    // The é has different bytes in UTF-8 and Latin-1, so the digest also fixes the encoding of the
    // path.
    const QString missing = dir.filePath(QStringLiteral("missing é.png"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^File not found:"));
    QCOMPARE(Common::calculateHeaderMD5(missing, 16), md5(missing.toUtf8()));
}

void tst_Common::mergeJsonObjectIsShallow()
{
    const QJsonObject base = QJsonDocument::fromJson(R"({"a":{"x":1},"b":1})").object();
    const QJsonObject overlay = QJsonDocument::fromJson(R"({"a":{"y":2},"c":[1]})").object();
    const QJsonObject merged = Common::mergeJsonObject(base, overlay);
    // The overlay's "a" replaces the whole base value. A deep merge would have kept "x" beside
    // "y".
    QCOMPARE(merged, QJsonDocument::fromJson(R"({"a":{"y":2},"b":1,"c":[1]})").object());
}

void tst_Common::regularExpressions()
{
    const QStringList list = {"alpha", "beta", "gamma", "alphabet"};
    // The pattern may match anywhere in an entry, and the matches keep the order of the list.
    QCOMPARE(Common::filterRegExp(list, QStringLiteral("ph")), (QStringList{"alpha", "alphabet"}));
    // An invalid pattern selects nothing and does not let the list through unfiltered.
    QCOMPARE(Common::filterRegExp(list, QStringLiteral("(")), QStringList());
    QVERIFY(Common::hasRegExpMatch(QStringLiteral("^[0-9]{6}$"), QStringLiteral("123456")));
    QVERIFY(!Common::hasRegExpMatch(QStringLiteral("^[0-9]{6}$"), QStringLiteral("12345")));
    QVERIFY(!Common::hasRegExpMatch(QStringLiteral("[a-"), QStringLiteral("a")));
}

void tst_Common::appContextAbsent()
{
    // No property yet, or one of another type: no context.
    QCOMPARE(Common::getAppContext(), nullptr);
    QCOMPARE(Common::getShellContext(), nullptr);
    // The application object is a QObject but neither kind of context, so both lookups must reject
    // it.
    qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(qApp));
    QCOMPARE(Common::getAppContext(), nullptr);
    QCOMPARE(Common::getShellContext(), nullptr);

    // The subsystems below the shell reach the published object through its interface.
    FakeShellContext shell;
    qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(&shell));
    // The cast matters: ShellContext is the second base, so its address may differ from that of
    // the QObject published.
    QCOMPARE(Common::getShellContext(), static_cast<ShellContext *>(&shell));

    // Published as the application object does it: a value of the meta-type "AppContext*".
    qApp->setProperty("AppContext", QVariant::fromValue(&m_context));
    QCOMPARE(Common::getAppContext(), &m_context);
    // A plain QObject pointer converts when, and only when, its object is the context.
    qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(&m_context));
    QCOMPARE(Common::getAppContext(), &m_context);
    qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(qApp));
    QCOMPARE(Common::getAppContext(), nullptr);
    qApp->setProperty("AppContext", QVariant::fromValue(QStringLiteral("AppContext")));
    QCOMPARE(Common::getAppContext(), nullptr);
    // This stand-in does not implement the shell's interface.
    qApp->setProperty("AppContext", QVariant::fromValue(&m_context));
    QCOMPARE(Common::getShellContext(), nullptr);
    // An invalid QVariant removes the dynamic property, so no pointer to the context stays behind.
    qApp->setProperty("AppContext", QVariant());
    QCOMPARE(Common::getAppContext(), nullptr);
}

void tst_Common::brightnessCache()
{
    QVERIFY(BrightnessController::setBrightness(95));
    // 95 + 10 would be 105, and is held at 100.
    QVERIFY(BrightnessController::increase(10));
    QCOMPARE(BrightnessController::getCurrentBrightnessCached(), 100);
    QVERIFY(BrightnessController::setBrightness(-20));
    QCOMPARE(BrightnessController::getCurrentBrightnessCached(), 0);
    // Extreme steps clamp instead of wrapping round.
    QVERIFY(BrightnessController::setBrightness(50));
    // 50 plus the largest int does not fit in an int.
    QVERIFY(BrightnessController::increase(std::numeric_limits<int>::max()));
    QCOMPARE(BrightnessController::getCurrentBrightnessCached(), 100);
    // A negative decrease raises the level, but the smallest int has no positive counterpart in an
    // int, so plain negation would overflow.
    QVERIFY(BrightnessController::decrease(std::numeric_limits<int>::min()));
    QCOMPARE(BrightnessController::getCurrentBrightnessCached(), 100);
    // A stale cache is read back from the display, which reports 100.
    QTest::qWait(2100);
    // Counts down from the level read back: 100 - 10 = 90.
    QVERIFY(BrightnessController::decrease(10));
    QCOMPARE(BrightnessController::getCurrentBrightnessCached(), 90);
}

void tst_Common::browsers()
{
    QTemporaryDir data;
    QVERIFY(QDir().mkpath(data.filePath("applications")));
    // A QVERIFY in here returns from the lambda only. The failure is recorded, but the test goes
    // on.
    const auto write = [&](const char *name, const QByteArray &text) {
        QFile f(data.filePath(QStringLiteral("applications/") + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    const QString program = data.filePath(QStringLiteral("web"));
    {
        QFile exe(program);
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.write("#!/bin/sh\n");
        exe.close();
        QVERIFY(exe.setPermissions(exe.permissions() | QFile::ExeOwner));
    }
    // The action group has a Name of its own, which must not replace "Web Browser". The %U is a
    // placeholder for addresses and must not end up in the path.
    write("web.desktop", "[Desktop Entry]\nType=Application\nName=Web Browser\nExec=" + program.toUtf8() + " %U\n"
                         "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n"
                         "[Desktop Action new]\nName=New Window\n");
    // Handles plain text only, so it must not be listed as a browser.
    write("editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=/usr/bin/editor %F\nMimeType=text/plain;\n");
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    // No check stands between here and the restoring line, as a failed one would return with the
    // variable still changed.
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    // The lists come from the entries as last read: read them first, as the program does ahead.
    DesktopEntries::all();
    const QList<BrowserInfo> found = BrowserUtils::getInstalledBrowsers();
    const QList<BrowserInfo> mac = BrowserUtils::getMacBrowsers();
    const QList<BrowserInfo> platform = AppInfo::getBrowsers();
    qputenv("XDG_DATA_DIRS", saved);

    // The platform's list, unchanged, through both names.
    const auto names = [](const QList<BrowserInfo> &list) {
        // Joins name and path into one text, so that lists compare entry by entry, order included.
        QStringList out;
        for (const BrowserInfo &b : list)
            out << b.name + QLatin1Char('|') + b.path;
        return out;
    };
    QCOMPARE(names(found), names(platform));
    QCOMPARE(names(mac), names(platform));
    QVERIFY(names(found).contains(QStringLiteral("Web Browser|") + program));
    QVERIFY(!names(found).join(QLatin1Char(' ')).contains(QStringLiteral("Editor")));
}

// Creates a QCoreApplication, so the tests need no window system.
QTEST_GUILESS_MAIN(tst_Common)
#include "tst_common.moc"
