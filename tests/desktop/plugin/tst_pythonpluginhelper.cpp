#include "pythonpluginhelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}
} // namespace

// The lookup of the Python interpreter in the bundle and the records of started Python processes.
class tst_PythonPluginHelper : public QObject
{
    Q_OBJECT

private slots:
    void rootsAndCandidates();
    void resolvesFromBundle_data();
    void resolvesFromBundle();
    void importPaths();
    void records();
    void commandMatching_data();
    void commandMatching();
};

void tst_PythonPluginHelper::rootsAndCandidates()
{
    const QString macos = QStringLiteral("/x/TaveloDeck.app/Contents/MacOS");
    QCOMPARE(PythonPluginHelper::macResourcesPath(macos), QStringLiteral("/x/TaveloDeck.app/Contents/Resources"));
    QCOMPARE(PythonPluginHelper::runtimeRoots(macos),
             QStringList({QStringLiteral("/x/TaveloDeck.app/Contents/Resources/python"), macos + "/python"}));
    const QStringList candidates = PythonPluginHelper::executableCandidates(QStringLiteral("/r"));
    QCOMPARE(candidates, QStringList({"/r/bin/python3", "/r/bin/python", "/r/bin/python3.14", "/r/bin/python3.13",
                                      "/r/bin/python3.12", "/r/bin/python3.11", "/r/bin/python3.10"}));
}

void tst_PythonPluginHelper::resolvesFromBundle_data()
{
    QTest::addColumn<QStringList>("files");      // relative to Contents
    QTest::addColumn<QString>("executable");     // relative to Contents; empty: the fallback
    QTest::addColumn<QString>("root");

    QTest::newRow("nothing") << QStringList() << QString() << QString();
    QTest::newRow("program folder, late candidate")
        << QStringList{"MacOS/python/bin/python3.12"} << "MacOS/python/bin/python3.12" << "MacOS/python";
    QTest::newRow("resources first, even with a later name")
        << QStringList{"MacOS/python/bin/python3", "Resources/python/bin/python3.10"}
        << "Resources/python/bin/python3.10" << "Resources/python";
    QTest::newRow("first candidate within a root")
        << QStringList{"Resources/python/bin/python", "Resources/python/bin/python3"}
        << "Resources/python/bin/python3" << "Resources/python";
}

void tst_PythonPluginHelper::resolvesFromBundle()
{
    QFETCH(QStringList, files);
    QFETCH(QString, executable);
    QFETCH(QString, root);
    QTemporaryDir dir;
    const QString contents = dir.path() + "/TaveloDeck.app/Contents";
    QDir().mkpath(contents + "/MacOS");
    for (const QString& file : files)
        touch(contents + '/' + file);

    const PythonPluginHelper::Runtime runtime = PythonPluginHelper::resolveRuntime(contents + "/MacOS");
    if (executable.isEmpty()) {
        QCOMPARE(runtime.executable, QStringLiteral("python3"));
        QVERIFY(runtime.root.isEmpty());
        QVERIFY(runtime.importPaths.isEmpty());
        QVERIFY(!runtime.found);
    } else {
        QCOMPARE(runtime.executable, contents + '/' + executable);
        QCOMPARE(runtime.root, contents + '/' + root);
        QVERIFY(runtime.found);
    }
}

void tst_PythonPluginHelper::importPaths()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(PythonPluginHelper::importPathsForRoot(QString()).isEmpty());
    QVERIFY(PythonPluginHelper::importPathsForRoot(root).isEmpty());

    QDir().mkpath(root + "/lib/python3.12/site-packages");
    QDir().mkpath(root + "/lib/python3.11");          // no site-packages: nothing
    touch(root + "/lib/python-file");                  // a file, not a folder
    QDir().mkpath(root + "/lib/other/site-packages");  // not "python*"
    QDir().mkpath(root + "/site-packages");
    QCOMPARE(PythonPluginHelper::importPathsForRoot(root),
             QStringList({root + "/lib/python3.12/site-packages", root + "/site-packages"}));
}

void tst_PythonPluginHelper::records()
{
    const QString record = PythonPluginHelper::processRecord(4321, "/A/python3", "/P/main.py");
    QCOMPARE(record, QStringLiteral("4321|/A/python3|/P/main.py\n"));
    QCOMPARE(PythonPluginHelper::processRecordPid(record), QStringLiteral("4321"));
    QCOMPARE(PythonPluginHelper::processRecordField(record, 2), QStringLiteral("/P/main.py"));
    // A "%1" inside a path stays as written.
    QCOMPARE(PythonPluginHelper::processRecord(7, "python3", "/p/%1/%2.py"), QStringLiteral("7|python3|/p/%1/%2.py\n"));

    QCOMPARE(PythonPluginHelper::processRecordPid(QStringLiteral(" 12 |x")), QStringLiteral("12"));
    QCOMPARE(PythonPluginHelper::processRecordField(QStringLiteral("a|b"), 5), QString());
    QCOMPARE(PythonPluginHelper::processRecordField(QStringLiteral("a||c"), 1), QString());
}

void tst_PythonPluginHelper::commandMatching_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("matches");

    QTest::newRow("script, case ignored")
        << "python3 /users/a/plugin/MAIN.PY" << "1|python3|/Users/a/Plugin/main.py" << true;
    QTest::newRow("absolute executable")
        << "/opt/py/bin/python3 -u other.py" << "1|/opt/py/bin/python3|/P/main.py" << true;
    QTest::newRow("fallback executable alone does not match")
        << "python3 /other/script.py" << "1|python3|/P/main.py" << false;
    QTest::newRow("bundle resources interpreter")
        << "/x/TaveloDeck.app/Contents/Resources/python/bin/python3 a.py" << "1|python3|/P/main.py" << true;
    QTest::newRow("bundle program-folder interpreter")
        << "/x/TaveloDeck.app/Contents/MacOS/python/bin/python3.12 a.py" << "1||" << true;
    QTest::newRow("an unrelated program") << "sleep 1000" << "1|python3|/P/main.py" << false;
    QTest::newRow("malformed record") << "python3 /P/main.py" << "garbage" << false;
}

void tst_PythonPluginHelper::commandMatching()
{
    QFETCH(QString, command);
    QFETCH(QString, record);
    QFETCH(bool, matches);
    QCOMPARE(PythonPluginHelper::commandMatchesProcessRecord(command, record), matches);
}

QTEST_GUILESS_MAIN(tst_PythonPluginHelper)
#include "tst_pythonpluginhelper.moc"
