#include <cliversionmanager.h>
#include <datapaths.h>
#include <settingsstore.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeFile(const QString &path, const QByteArray &content, const QDateTime &time = QDateTime())
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.flush();
    if (time.isValid())
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeManifest(const QString &root, const QByteArray &json)
{
    writeFile(root + "/manifest.json", json);
}
// Runs the wrapper under /bin/sh; gives exit code and both outputs.
int runWrapper(const QString &wrapper, bool strict, QByteArray *out, QByteArray *err, const QStringList &args = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TSTUDIO_CLI_HOOK_STRICT");
    if (strict)
        env.insert("TSTUDIO_CLI_HOOK_STRICT", "1");
    p.setProcessEnvironment(env);
    p.start("/bin/sh", QStringList{wrapper} + args);
    p.waitForFinished(10000);
    *out = p.readAllStandardOutput();
    *err = p.readAllStandardError();
    return p.exitCode();
}
} // namespace

class tst_CliVersionManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sharedLocations();
    void versionLookups_data();
    void versionLookups();
    void copyRefreshesAndKeepsLinkedTargets();
    void userInstall();
    void hookWrapper();
    void frameworkLinks();
    void cleanup();
    void cleanupRecency_data();
    void cleanupRecency();
    void cleanupSkips();

private:
    QTemporaryDir m_home;
};

void tst_CliVersionManager::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
    QCoreApplication::setApplicationName("TaveloDeck");
}

void tst_CliVersionManager::sharedLocations()
{
    QString root = DataPaths::dataRoot();
    root.chop(1);
    QCOMPARE(CliVersionManager::appUserDataRootPath(), root);
    QCOMPARE(CliVersionManager::userCliRootPath(), root + "/tstudio-cli");
    QCOMPARE(CliVersionManager::settingsFilePath(), SettingsStore::filePath("Tavelo", "TaveloDeck"));
    CliVersionManager::setRegisteredAppRootPath(m_home.path() + "/x/../");
    QCOMPARE(SettingsStore::open("Tavelo", "TaveloDeck")->value("tstudio-cli/appRootPath").toString(), m_home.path());
    QCOMPARE(CliVersionManager::registeredAppRootPath(), m_home.path());
    CliVersionManager::setRegisteredAppRootPath(QString());
    QCOMPARE(CliVersionManager::registeredAppRootPath(), m_home.path());
    CliVersionManager::setRegisteredAppRootPath(m_home.filePath("gone"));
    QCOMPARE(CliVersionManager::registeredAppRootPath(), QString());
}

void tst_CliVersionManager::versionLookups_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QString>("executable"); // relative to the tree
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("latestExecutable");
    QTest::addColumn<bool>("isLatest");
    QTest::newRow("current as fallback") << QByteArray(R"({"latest":"","current":"1.2.0"})") << "bin/1.1.0/tstudio-cli"
                                         << "1.2.0" << "bin/1.2.0/tstudio-cli" << false;
    QTest::newRow("wrapper maps to executable") << QByteArray(R"({"latest":"1.1.0"})")
                                                << "bin/1.1.0/tstudio-cli-hook" << "1.1.0" << "bin/1.1.0/tstudio-cli"
                                                << true;
    QTest::newRow("array manifest") << QByteArray("[1]") << "bin/1.1.0/tstudio-cli" << QString()
                                    << "bin/1.1.0/tstudio-cli" << true;
    QTest::newRow("climbing version") << QByteArray(R"({"latest":"../../x"})") << "bin/1.1.0/tstudio-cli" << QString()
                                      << "bin/1.1.0/tstudio-cli" << true;
    QTest::newRow("dot dot version") << QByteArray(R"({"latest":".."})") << "bin/1.1.0/tstudio-cli" << QString()
                                     << "bin/1.1.0/tstudio-cli" << true;
    QTest::newRow("outside a version tree") << QByteArray(R"({"latest":"1.2.0"})") << "tools/tstudio-cli"
                                            << "1.2.0" << "tools/tstudio-cli" << true;
}

void tst_CliVersionManager::versionLookups()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QString, executable);
    QFETCH(QString, latest);
    QFETCH(QString, latestExecutable);
    QFETCH(bool, isLatest);
    QTemporaryDir tree;
    writeManifest(tree.path(), manifest);
    const QString exe = tree.filePath(executable);
    QCOMPARE(CliVersionManager::latestVersion(tree.path()), latest);
    QCOMPARE(CliVersionManager::latestExecutablePath(exe), tree.filePath(latestExecutable));
    QCOMPARE(CliVersionManager::isLatestExecutable(exe), isLatest);
    const CliVersionInfo info = CliVersionManager::fromExecutablePath(exe);
    if (executable.startsWith("bin/")) {
        QCOMPARE(info.rootPath, tree.path());
        QCOMPARE(info.binPath, tree.filePath("bin"));
        QCOMPARE(info.version, QStringLiteral("1.1.0"));
        QCOMPARE(info.executablePath, tree.filePath("bin/1.1.0/tstudio-cli"));
        QVERIFY(info.valid);
    } else {
        QVERIFY(!info.valid);
        QVERIFY(info.version.isEmpty());
    }
}

void tst_CliVersionManager::copyRefreshesAndKeepsLinkedTargets()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("app/tstudio-cli");
    const QString target = dir.filePath("user/tstudio-cli");
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    writeFile(source + "/bin/1.0.0/tstudio-cli", "new-exe", old);
    writeFile(source + "/bin/1.0.0/data.txt", "abc", old);
    writeManifest(source, R"({"latest":"1.0.0","nested":{"a":1}})");
    // The user's tree: a newer file of equal size, a link into a folder of the user's, and a
    // manifest key the package does not carry.
    writeFile(target + "/bin/1.0.0/tstudio-cli", "old-exe", QDateTime::currentDateTime());
    writeFile(dir.filePath("precious/notes.txt"), "keep me");
    QVERIFY(QFile::link(dir.filePath("precious/notes.txt"), target + "/bin/1.0.0/data.txt"));
    writeManifest(target, R"({"latest":"0.9.0","userKey":true,"nested":{"b":2}})");

    QString error;
    QVERIFY2(CliVersionManager::syncRuntimeRoot(source, target, &error), qPrintable(error));
    QCOMPARE(readFile(target + "/bin/1.0.0/tstudio-cli"), QByteArray("new-exe"));
    QCOMPARE(QFileInfo(target + "/bin/1.0.0/tstudio-cli").lastModified(), QFileInfo(source + "/bin/1.0.0/tstudio-cli").lastModified());
    QVERIFY(!QFileInfo(target + "/bin/1.0.0/data.txt").isSymLink());
    QCOMPARE(readFile(target + "/bin/1.0.0/data.txt"), QByteArray("abc"));
    QCOMPARE(readFile(dir.filePath("precious/notes.txt")), QByteArray("keep me"));
    const QJsonObject merged = QJsonDocument::fromJson(readFile(target + "/manifest.json")).object();
    QCOMPARE(merged.value("latest").toString(), QStringLiteral("1.0.0"));
    QVERIFY(merged.value("userKey").toBool());
    QCOMPARE(merged.value("nested").toObject().keys(), (QStringList{"a", "b"}));

    // Unchanged: nothing is written again.
    const QDateTime before = QFileInfo(target + "/bin/1.0.0/tstudio-cli").lastModified();
    // A little time passes, so that a copy written again would carry a later time; the check
    // below asserts that nothing changed, which no amount of waiting can make fail.
    QTest::qWait(20);
    QVERIFY(CliVersionManager::syncRuntimeRoot(source, target, &error));
    QCOMPARE(QFileInfo(target + "/bin/1.0.0/tstudio-cli").lastModified(), before);
    QVERIFY(CliVersionManager::syncRuntimeRoot(source, source, &error));
    QVERIFY(CliVersionManager::syncRuntimeRoot(QString(), target, &error));

    // A file that cannot be replaced fails the copy with its message.
    writeFile(source + "/bin/1.0.0/blocked", "x");
    QDir().mkpath(target + "/bin/1.0.0/blocked/inner");
    QVERIFY(!CliVersionManager::syncRuntimeRoot(source, target, &error));
    QVERIFY2(error.startsWith("Failed to copy "), qPrintable(error));
    QVERIFY(!CliVersionManager::syncRuntimeRoot(dir.filePath("none"), target, &error));
    QCOMPARE(error, QStringLiteral("Source directory does not exist: %1.").arg(dir.filePath("none")));
}

void tst_CliVersionManager::userInstall()
{
    QTemporaryDir app;
    QString error;
    const QString userRoot = CliVersionManager::userCliRootPath();
    QDir(userRoot).removeRecursively();
    QCOMPARE(CliVersionManager::ensureUserCliInstall(app.filePath("Resources/tstudio-cli"), &error),
             QStringLiteral("tstudio-cli"));
    writeFile(app.filePath("Resources/tstudio-cli/bin/2.0.0/tstudio-cli"), "#!/bin/sh\necho run \"$@\"\n");
    writeManifest(app.filePath("Resources/tstudio-cli"), R"({"latest":"2.0.0"})");
    QDir().mkpath(app.filePath("MacOS"));
    QCOMPARE(CliVersionManager::bundledCliRootPath(app.filePath("MacOS")), app.filePath("Resources/tstudio-cli"));
    const QString exe = CliVersionManager::ensureUserCliInstall(app.filePath("Resources/tstudio-cli"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(exe, userRoot + "/bin/2.0.0/tstudio-cli");
    QVERIFY(QFileInfo(userRoot + "/bin/2.0.0/tstudio-cli-hook").isExecutable());
    QCOMPARE(CliVersionManager::registeredAppRootPath(), app.filePath("Resources"));
    QCOMPARE(CliVersionManager::externalRuntimePath("../MacOS/NodeJS/node", exe), app.filePath("MacOS/NodeJS/node"));
}

void tst_CliVersionManager::hookWrapper()
{
    QTemporaryDir dir;
    const QString exe = dir.filePath("it's here/bin/1.0.0/tstudio-cli");
    QString error;
    QVERIFY(CliVersionManager::ensureCliHookWrapper(exe, &error));
    const QString wrapper = QFileInfo(exe).path() + "/tstudio-cli-hook";
    QVERIFY(readFile(wrapper).contains("CLI='" + dir.path().toUtf8() + "/it'\\''s here/bin/1.0.0/tstudio-cli'"));
    QByteArray out;
    QByteArray err;
    // Missing companion: agents' hooks get "{}" and 0; the application's own runs get a reason and 1.
    QCOMPARE(runWrapper(wrapper, false, &out, &err), 0);
    QCOMPARE(out, QByteArray("{}\n"));
    QCOMPARE(runWrapper(wrapper, true, &out, &err), 1);
    QVERIFY(out.isEmpty());
    QVERIFY2(err.contains("tstudio-cli is missing or not executable"), err.constData());
    writeFile(exe, "#!/bin/sh\necho \"args:$*\"\n");
    QCOMPARE(runWrapper(wrapper, true, &out, &err, {"a b", "c"}), 0);
    QCOMPARE(out, QByteArray("args:a b c\n"));
    // An unchanged wrapper is not written again, but gets its mode back.
    const QDateTime written = QFileInfo(wrapper).lastModified();
    QFile::setPermissions(wrapper, QFileDevice::ReadOwner);
    QTest::qWait(20);
    QVERIFY(CliVersionManager::ensureCliHookWrapper(wrapper, &error));
    QCOMPARE(QFileInfo(wrapper).lastModified(), written);
    QVERIFY(QFileInfo(wrapper).isExecutable());
    QVERIFY(!CliVersionManager::ensureCliHookWrapper(QString(), &error));
    QCOMPARE(error, QStringLiteral("tstudio-cli executable path is empty."));

    // The macOS package form also tests the two frameworks three levels up.
    const QString mac = CliVersionManager::hookWrapperScript("/U/d/tstudio-cli/bin/1.0.0/tstudio-cli", true);
    QCOMPARE(mac, QStringLiteral(
        "#!/bin/sh\n"
        "CLI='/U/d/tstudio-cli/bin/1.0.0/tstudio-cli'\n"
        "FRAMEWORKS='/U/d/Frameworks'\n"
        "skip() { if [ \"$TSTUDIO_CLI_HOOK_STRICT\" = \"1\" ]; then printf 'tstudio-cli-hook: %s\\n' \"$1\" >&2; exit 1; fi; printf '{}\\n'; exit 0; }\n"
        "[ -x \"$CLI\" ] || skip \"tstudio-cli is missing or not executable: $CLI\"\n"
        "[ -e \"$FRAMEWORKS/QtCore.framework/Versions/A/QtCore\" ] || skip \"QtCore framework is missing: $FRAMEWORKS\"\n"
        "[ -e \"$FRAMEWORKS/QtNetwork.framework/Versions/A/QtNetwork\" ] || skip \"QtNetwork framework is missing: $FRAMEWORKS\"\n"
        "exec \"$CLI\" \"$@\"\n"));
}

void tst_CliVersionManager::frameworkLinks()
{
    QTemporaryDir dir;
    const QString app = dir.filePath("pkg/Frameworks");
    QDir().mkpath(app + "/QtCore.framework");
    QDir().mkpath(app + "/QtNetwork.framework");
    const QString user = dir.filePath("data/Frameworks");
    writeFile(user, "a file where the folder belongs");
    QString error;
    QVERIFY2(CliVersionManager::linkFrameworks(app, user, &error), qPrintable(error));
    QCOMPARE(QFileInfo(user + "/QtCore.framework").symLinkTarget(), app + "/QtCore.framework");
    // A stray entry goes; a link into a moved package is renewed.
    QDir().mkpath(user + "/QtGui.framework");
    QFile::remove(user + "/QtNetwork.framework");
    QVERIFY(QFile::link(dir.filePath("old/QtNetwork.framework"), user + "/QtNetwork.framework"));
    QVERIFY(CliVersionManager::linkFrameworks(app, user, &error));
    QVERIFY(!QFileInfo::exists(user + "/QtGui.framework"));
    QCOMPARE(QFileInfo(user + "/QtNetwork.framework").symLinkTarget(), app + "/QtNetwork.framework");
    QDir(app + "/QtNetwork.framework").removeRecursively();
    QVERIFY(!CliVersionManager::linkFrameworks(app, user, &error));
    QCOMPARE(error, QStringLiteral("Required framework does not exist: %1.").arg(app + "/QtNetwork.framework"));
}

void tst_CliVersionManager::cleanup()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("tstudio-cli");
    const QDateTime old = QDateTime::currentDateTime().addDays(-10);
    for (const char *v : {"1.0.0", "1.1.0", "1.2.0", "1.3.0", "dev"})
        writeFile(root + "/bin/" + v + "/tstudio-cli", "x", old);
    writeManifest(root, R"({"latest":"1.2.0"})");
    // A link from a candidate into the user's files, and a version name that is a link.
    writeFile(dir.filePath("outside/keep.txt"), "keep", old);
    QVERIFY(QFile::link(dir.filePath("outside"), root + "/bin/1.0.0/linked"));
    QVERIFY(QFile::link(dir.filePath("outside"), root + "/bin/0.9.0"));

    CliVersionCleanupOptions options;
    options.dryRun = true;
    CliVersionCleanupResult r = CliVersionManager::cleanupOldVersions(root, options);
    QCOMPARE(r.candidates, QStringList{"1.0.0"});
    QVERIFY(r.removed.isEmpty());
    QVERIFY(QFileInfo::exists(root + "/bin/1.0.0"));

    options.dryRun = false;
    options.protectedVersions = {" 1.0.0 ", "dev", "10.0.0", "2.0.0", "beta", "1.0.0"};
    r = CliVersionManager::cleanupOldVersions(root, options);
    QVERIFY(r.candidates.isEmpty());
    // Version names by value, any other name after them by text, each once.
    QCOMPARE(r.protectedVersions, (QStringList{"1.0.0", "1.1.0", "1.2.0", "1.3.0", "2.0.0", "10.0.0", "beta", "dev"}));

    options.protectedVersions.clear();
    r = CliVersionManager::cleanupOldVersions(root, options);
    QVERIFY(r.ok);
    QCOMPARE(r.latestVersion, QStringLiteral("1.2.0"));
    QCOMPARE(r.protectedVersions, (QStringList{"1.1.0", "1.2.0", "1.3.0"}));
    QCOMPARE(r.candidates, QStringList{"1.0.0"});
    QCOMPARE(r.removed, QStringList{"1.0.0"});
    QVERIFY(!QFileInfo::exists(root + "/bin/1.0.0"));
    QCOMPARE(readFile(dir.filePath("outside/keep.txt")), QByteArray("keep"));
    QVERIFY(QFileInfo(root + "/bin/0.9.0").isSymLink());
    QVERIFY(QFileInfo::exists(root + "/bin/dev"));
    QVERIFY(QDir(root + "/bin").entryList({".trash-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    const QJsonObject json = r.toJson();
    QCOMPARE(json.value("mode").toString(), QStringLiteral("cleanup"));
    QCOMPARE(json.value("removed").toArray().size(), 1);

    // The executable in use protects its version; one in another tree does not.
    writeFile(root + "/bin/1.0.5/tstudio-cli", "x", old);
    options.currentExecutablePath = dir.filePath("elsewhere/bin/1.0.5/tstudio-cli");
    options.dryRun = true;
    QCOMPARE(CliVersionManager::cleanupOldVersions(root, options).candidates, QStringList{"1.0.5"});
    options.currentExecutablePath = root + "/bin/1.0.5/tstudio-cli-hook";
    QVERIFY(CliVersionManager::cleanupOldVersions(root, options).candidates.isEmpty());
}

void tst_CliVersionManager::cleanupRecency_data()
{
    QTest::addColumn<int>("hoursAgo");
    QTest::addColumn<int>("recentHours");
    QTest::addColumn<bool>("wrapperOnly");
    QTest::addColumn<bool>("candidate");
    QTest::newRow("23 h") << 23 << 24 << false << false;
    QTest::newRow("25 h") << 25 << 24 << false << true;
    QTest::newRow("future") << -5 << 24 << false << false;
    QTest::newRow("only the wrapper recent") << 1 << 24 << true << true;
    QTest::newRow("rule off") << 1 << 0 << false << true;
    QTest::newRow("negative rule") << 1 << -3 << false << true;
}

void tst_CliVersionManager::cleanupRecency()
{
    QFETCH(int, hoursAgo);
    QFETCH(int, recentHours);
    QFETCH(bool, wrapperOnly);
    QFETCH(bool, candidate);
    QTemporaryDir dir;
    const QString root = dir.filePath("tstudio-cli");
    const QDateTime reference = QDateTime::currentDateTimeUtc();
    const QDateTime old = reference.addDays(-10);
    writeFile(root + "/bin/2.0.0/tstudio-cli", "x", old);
    writeFile(root + "/bin/1.9.0/tstudio-cli", "x", old);
    writeFile(root + "/bin/1.0.0/tstudio-cli", "x", wrapperOnly ? old : reference.addSecs(-3600 * hoursAgo));
    if (wrapperOnly)
        writeFile(root + "/bin/1.0.0/tstudio-cli-hook", "x", reference.addSecs(-3600 * hoursAgo));
    writeManifest(root, R"({"latest":"2.0.0"})");
    CliVersionCleanupOptions options;
    options.referenceTime = reference;
    options.recentHours = recentHours;
    options.dryRun = true;
    QCOMPARE(CliVersionManager::cleanupOldVersions(root, options).candidates.contains("1.0.0"), candidate);
}

void tst_CliVersionManager::cleanupSkips()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("tstudio-cli");
    for (const QByteArray &manifest : {QByteArray(R"({"latest":"1.2"})"), QByteArray(R"({"latest":"v1.2.3"})"),
                                       QByteArray(R"({"latest":"../../x"})")}) {
        writeManifest(root, manifest);
        const CliVersionCleanupResult r = CliVersionManager::cleanupOldVersions(root, {});
        QCOMPARE(r.skippedReason, QStringLiteral("CLI manifest latest version is missing or invalid."));
        QVERIFY(r.ok);
    }
    writeManifest(root, R"({"latest":"1.2.0"})");
    CliVersionCleanupResult r = CliVersionManager::cleanupOldVersions(root, {});
    QCOMPARE(r.skippedReason,
             QStringLiteral("CLI manifest latest executable does not exist: %1.").arg(root + "/bin/1.2.0/tstudio-cli"));
    const QJsonObject json = r.toJson();
    QCOMPARE(json.value("candidates").toArray().size(), 0);
    QVERIFY(json.contains("skippedReason"));
}

QTEST_GUILESS_MAIN(tst_CliVersionManager)
#include "tst_cliversionmanager.moc"
