/*
 * Runs BundleSync against a made-up application bundle and a user data folder, both in temporary
 * folders, and compares the files, settings and return codes it leaves. Before each test init()
 * rebuilds the bundle and seeds the settings store; the test then alters one side, calls run() and
 * reads back the result, and tests of a later start call run() a second time. The configuration
 * home is shared by the whole run, so an installed OBS module outlives the test that put it there.
 * The last tests call the OBS module scan directly, with files that carry its mark at chosen
 * offsets and with a file that shrinks while it is read.
 */
#include <appcontext.h>
#include <bundlesync.h>
#include <settingsstore.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// What the start says follows from a second copy, after the copy's path; %1 is the installed module.
const QString kObsCopyConsequence =
    QStringLiteral(" - OBS loads it beside %1 and only the copy it loads first serves the deck; remove that copy");

// The name of the module's local socket, which every build of the module carries.
const QByteArray kObsModuleMark = QByteArrayLiteral("OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}");

// Whether this process has the file open, told from /proc so that the scan needs no hook.
bool fileIsOpen(const QByteArray &path)
{
    // /proc/self/fd covers the whole process, so a descriptor that another thread opened is seen
    // here too.
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool open = false;
    char target[4096];
    while (const dirent *entry = ::readdir(fds)) {
        const QByteArray link = QByteArray("/proc/self/fd/") + entry->d_name;
        const ssize_t length = ::readlink(link.constData(), target, sizeof target);
        // readlink() writes no terminating zero, so the target is built from the returned length.
        // It gives -1 for the "." and ".." entries, which the length check skips. The comparison
        // is byte for byte with the absolute path the kernel reports, so a relative path would not
        // match.
        if (length > 0 && QByteArray(target, int(length)) == path) {
            open = true;
            break;
        }
    }
    ::closedir(fds);
    return open;
}
} // namespace

// A fixture bundle (Contents/MacOS, Contents/Resources) and a data location in a temporary folder.
class tst_BundleSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstStart();
    void sameVersion();
    void versionChange();
    void missingLocalVersionIsAChange();
    void configFileInPlaceOfFolder();
    void missingObsPluginKeepsInstalledCopy();
    void badDataLocation();
    void renewedCopiesKeepBytesAndModes();
    void obsPluginFolderFollowsConfigHome_data();
    void obsPluginFolderFollowsConfigHome();
    void obsPluginInstalledUnderTemporaryHome();
    void obsModuleCopiesAreKnownByWhatTheyAre();
    void obsModuleMarkIsFoundAnywhere_data();
    void obsModuleMarkIsFoundAnywhere();
    void obsModuleScanSurvivesATruncatedFile();

private:
    QString resources() const { return m_dir.filePath("TaveloDeck.app/Contents/Resources"); }
    QString appDir() const { return m_dir.filePath("TaveloDeck.app/Contents/MacOS"); }
    QString location() const { return m_dir.filePath("home/Application Support/TaveloDeck"); }
    // Not below location(): BundleSync puts the data in the maker folder beside it. The path ends
    // in a slash, so the tests append names to it directly.
    QString root() const { return m_dir.filePath("home/Application Support/Tavelo/TaveloDeck/"); }
    static void write(const QString &path, const QByteArray &bytes);
    static QByteArray read(const QString &path);
    static void place(const QString &from, const QString &to);
    BundleSync sync() const;
    QString installedObsModule() const
    {
        return m_config.filePath("obs-studio/plugins/tavelodeckplugin/bin/64bit/tavelodeckplugin.so");
    }

    // Holds the bundle and the data folder; init() empties it before each test.
    QTemporaryDir m_dir;
    // The configuration home for the whole run. init() does not empty it, so a test that adds
    // folders here has to remove them itself.
    QTemporaryDir m_config;
};

void tst_BundleSync::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failure here marks the running test as failed but returns from this helper only; the test
    // itself goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void tst_BundleSync::place(const QString &from, const QString &to)
{
    QVERIFY(QDir().mkpath(QFileInfo(to).absolutePath()));
    // QFile::copy() refuses to overwrite, so an earlier file has to go first.
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
}

QByteArray tst_BundleSync::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

BundleSync tst_BundleSync::sync() const
{
    BundleSync sync(appDir(), location());
    // A first start clears the settings store, and these values are written back afterwards. The
    // id differs from the "{old}" that init() stores, so firstStart() can tell that the value
    // given here wins over the stored one.
    sync.setPreservedContextValues({{"APP_ID", "{id}"}, {"USE_COUNTLY", false}});
    return sync;
}

void tst_BundleSync::initTestCase()
{
    // Set before the first init(), which opens the settings store. BundleSync takes the OBS
    // plug-in folder from the same variable, which keeps the modules the tests install out of the
    // user's own OBS.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_BundleSync::init()
{
    // Also removes the data folder of the previous test, so the first run() of a test finds no
    // data and counts as a first start.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(appDir());
    const QString data = resources() + "/Tavelo/TaveloDeck/";
    write(data + "version.txt", "[General]\nversion=2.0\n");
    write(data + "System/Plugins/a.taveloPlugin/manifest.json", "plugin-v2");
    write(data + "defProfile/Default Profile.zip", "profile-v2");
    // Each factory file holds its own name, so a file copied to the wrong place fails the
    // comparison.
    for (const char *name : {"device_type_source.json", "device_source.json", "setting_source.json"})
        write(resources() + "/Config/" + name, QByteArray("factory ") + name);
    write(resources() + "/tavelodeckplugin/tavelodeckplugin.plugin/bin/64bit/tavelodeckplugin.so", "obs-v2");

    const auto store = SettingsStore::open("TaveloWorks", "TaveloDeck");
    store->clear();
    // Values to be lost or replaced: firstStart() expects the language to be gone and the id to be
    // the one sync() passes.
    store->setValue("Language", "de_DE");
    store->setValue("APP_ID", "{old}");
}

void tst_BundleSync::firstStart()
{
    // cleanPath() takes out the ".." by text, so the file lands in the maker folder without the
    // data folder having to exist. A first start is thus told by the data folder and not by the
    // folder above it.
    write(QDir::cleanPath(root() + "../stray.txt"), "x"); // the maker folder may exist already
    QDir(root()).removeRecursively();
    BundleSync s = sync();
    QCOMPARE(s.run(), int(BundleSync::FirstStart));
    QVERIFY(s.completed());
    QCOMPARE(read(root() + "version.txt"), QByteArray("[General]\nversion=2.0\n"));
    QCOMPARE(read(root() + "System/Plugins/a.taveloPlugin/manifest.json"), QByteArray("plugin-v2"));
    QCOMPARE(read(root() + "defProfile/Default Profile.zip"), QByteArray("profile-v2"));
    QCOMPARE(read(root() + "Config/device_source.json"), QByteArray("factory device_source.json"));
    QCOMPARE(read(installedObsModule()),
             QByteArray("obs-v2"));

    // The store was cleared, but the settled id and analytics choice survive.
    const auto store = SettingsStore::open("TaveloWorks", "TaveloDeck");
    QVERIFY(!store->contains("Language"));
    QCOMPARE(store->value("APP_ID").toString(), QStringLiteral("{id}"));
    QCOMPARE(store->value("USE_COUNTLY").toBool(), false);
}

void tst_BundleSync::sameVersion()
{
    QCOMPARE(sync().run(), int(BundleSync::FirstStart));
    // From here the user's side differs from the bundle in each area, while both version files
    // still say 2.0.
    SettingsStore::open("TaveloWorks", "TaveloDeck")->setValue("Language", "ja_JP");
    write(root() + "Config/device_source.json", "user devices");
    QFile::remove(root() + "Config/setting_source.json");
    write(root() + "defProfile/Default Profile.zip", "user changed");
    write(root() + "System/Plugins/stale.taveloPlugin/manifest.json", "stale");
    write(root() + "ui.txt", "ui");
    write(resources() + "/tavelodeckplugin/tavelodeckplugin.plugin/bin/64bit/tavelodeckplugin.so", "obs-v2b");

    QCOMPARE(sync().run(), int(BundleSync::SameVersion));
    QCOMPARE(SettingsStore::open("TaveloWorks", "TaveloDeck")->value("Language").toString(), QStringLiteral("ja_JP"));
    // With an unchanged version an existing configuration file is kept and a deleted one comes
    // back from the bundle. The default profiles are left alone, but the plug-in folder is made
    // anew, which drops the stale plug-in.
    QCOMPARE(read(root() + "Config/device_source.json"), QByteArray("user devices"));
    QCOMPARE(read(root() + "Config/setting_source.json"), QByteArray("factory setting_source.json"));
    QCOMPARE(read(root() + "defProfile/Default Profile.zip"), QByteArray("user changed"));
    QVERIFY(!QFile::exists(root() + "System/Plugins/stale.taveloPlugin"));
    QVERIFY(QFile::exists(root() + "ui.txt"));
    // The OBS module is renewed even though the version is the same.
    QCOMPARE(read(installedObsModule()),
             QByteArray("obs-v2b"));
}

void tst_BundleSync::versionChange()
{
    QCOMPARE(sync().run(), int(BundleSync::FirstStart));
    write(root() + "Config/device_source.json", "user devices");
    write(root() + "Config/setting_source.json", "user settings");
    write(root() + "Config/device_type_source.json", "old types");
    write(root() + "defProfile/extra.zip", "old");
    write(root() + "ui.txt", "ui");
    // Downgrades are handled like upgrades: only the text differs.
    write(resources() + "/Tavelo/TaveloDeck/version.txt", "[General]\nversion=1.9\n");

    QCOMPARE(sync().run(), int(BundleSync::VersionChanged));
    // Of the three configuration files, the device types are the one a version change overwrites;
    // the user's devices and settings stay.
    QCOMPARE(read(root() + "Config/device_source.json"), QByteArray("user devices"));
    QCOMPARE(read(root() + "Config/setting_source.json"), QByteArray("user settings"));
    QCOMPARE(read(root() + "Config/device_type_source.json"), QByteArray("factory device_type_source.json"));
    // The default profiles are replaced as a folder, not merged, so a file the bundle lacks
    // disappears.
    QVERIFY(!QFile::exists(root() + "defProfile/extra.zip"));
    QVERIFY(!QFile::exists(root() + "ui.txt"));
    QCOMPARE(BundleSync::readVersion(root() + "version.txt"), QStringLiteral("1.9"));
}

void tst_BundleSync::missingLocalVersionIsAChange()
{
    QCOMPARE(sync().run(), int(BundleSync::FirstStart));
    QFile::remove(root() + "version.txt");
    // An absent version file reads as empty, which differs from the bundle's 2.0. The data folder
    // still exists, so this is a change and not a first start.
    QCOMPARE(sync().run(), int(BundleSync::VersionChanged));
    QFile::remove(root() + "version.txt");
    QFile::remove(resources() + "/Tavelo/TaveloDeck/version.txt");
    QCOMPARE(sync().run(), int(BundleSync::SameVersion)); // both read as empty
}

void tst_BundleSync::configFileInPlaceOfFolder()
{
    QCOMPARE(sync().run(), int(BundleSync::FirstStart));
    QDir(root() + "Config").removeRecursively();
    write(root() + "Config", "not a folder");
    QCOMPARE(sync().run(), int(BundleSync::SameVersion));
    QVERIFY(QFileInfo(root() + "Config").isDir());
    QCOMPARE(read(root() + "Config/setting_source.json"), QByteArray("factory setting_source.json"));
}

void tst_BundleSync::missingObsPluginKeepsInstalledCopy()
{
    QCOMPARE(sync().run(), int(BundleSync::FirstStart));
    QDir(resources() + "/tavelodeckplugin").removeRecursively();
    // Has to be registered before run(); the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^OBS plugin does not exist:"));
    BundleSync s = sync();
    s.run();
    // The missing module leaves the start incomplete, but the copy already installed is not
    // removed.
    QVERIFY(!s.completed());
    QCOMPARE(read(installedObsModule()),
             QByteArray("obs-v2"));
}

// The built-in plug-ins are written straight to their place at every start: a file larger than
// one read, an executable and a copy left read-only by the last start all come out whole.
void tst_BundleSync::renewedCopiesKeepBytesAndModes()
{
    // 204807 bytes, so a copy in blocks of a power of two ends with a partial block.
    QByteArray large(200 * 1024 + 7, '\0');
    // The pattern repeats after 251 bytes, a prime, so blocks of the usual sizes do not line up
    // with it. A 4096-byte block written twice would be 80 places out of step (4096 = 16 * 251 +
    // 80) and fail the comparison.
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 31 % 251);
    const QString bundlePlugin = resources() + "/Tavelo/TaveloDeck/System/Plugins/a.taveloPlugin/";
    write(bundlePlugin + "large.bin", large);
    write(bundlePlugin + "bin/run.sh", "#!/bin/sh\n");
    QFile::setPermissions(bundlePlugin + "bin/run.sh", QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup);
    QCOMPARE(sync().run(), int(BundleSync::FirstStart));
    // Done between the two starts, so that the second one finds a copy it may not open for writing
    // as it stands.
    QFile::setPermissions(root() + "System/Plugins/a.taveloPlugin/large.bin", QFile::ReadOwner);

    QCOMPARE(sync().run(), int(BundleSync::SameVersion));
    QCOMPARE(read(root() + "System/Plugins/a.taveloPlugin/large.bin"), large);
    const QFile::Permissions mode = QFile::permissions(root() + "System/Plugins/a.taveloPlugin/bin/run.sh");
    QVERIFY(mode & QFile::ExeOwner);
    // The bundle's script has no write permission for its owner; the copy keeps the execute bit
    // and gains the write bit.
    QVERIFY(mode & QFile::WriteOwner);
}

void tst_BundleSync::badDataLocation()
{
    QTest::ignoreMessage(QtWarningMsg, "AppDataLocation is empty");
    QCOMPARE(BundleSync(appDir(), QString()).run(), -1);
    QTest::ignoreMessage(QtWarningMsg, "Invalid AppDataLocation: \"nofolder\"");
    // A location without a folder separator has no parent to put the maker folder in; like the
    // empty one it gives -1.
    QCOMPARE(BundleSync(appDir(), "nofolder").run(), -1);
}

void tst_BundleSync::obsPluginFolderFollowsConfigHome_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("config home set") << QByteArray("/tmp/cfg") << QStringLiteral("/tmp/cfg/obs-studio/plugins/");
    QTest::newRow("config home empty") << QByteArray() << QStringLiteral("/home/u/.config/obs-studio/plugins/");
    // A relative value is not a valid configuration home; OBS falls back to ~/.config as well.
    QTest::newRow("config home relative") << QByteArray("cfg") << QStringLiteral("/home/u/.config/obs-studio/plugins/");
}

void tst_BundleSync::obsPluginFolderFollowsConfigHome()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", "/home/u");
    qputenv("XDG_CONFIG_HOME", configHome);
    const QString folder = BundleSync::obsPluginFolder();
    // The environment is put back before the comparison: a failing QCOMPARE returns at once and
    // would leave /home/u as the home of the tests that follow.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    QCOMPARE(folder, expected);
}

void tst_BundleSync::obsPluginInstalledUnderTemporaryHome()
{
    // A stale copy (file in place of the module folder) is replaced by the bundle's module.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // With the variable unset, the plug-in folder has to come from HOME.
    qunsetenv("XDG_CONFIG_HOME");
    const QString installed = home.filePath(".config/obs-studio/plugins/tavelodeckplugin");
    write(installed, "stale file");
    const QString settings = m_config.path();
    BundleSync s(appDir(), location());
    s.run();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", settings.toUtf8());
    QVERIFY(s.completed());
    QCOMPARE(read(installed + "/bin/64bit/tavelodeckplugin.so"), QByteArray("obs-v2"));
}

void tst_BundleSync::obsModuleCopiesAreKnownByWhatTheyAre()
{
    // Beside the installed module: a build of it that a user kept under another folder and file
    // name, which OBS loads too; an unrelated library where OBS looks for modules; and a pipe,
    // which must not hold up the start. The same in a system folder.
    const QString plugins = m_config.filePath("obs-studio/plugins/");
    // A user module lies at name/bin/64bit/name.so, while the system folder below holds its
    // modules directly.
    const QString copy = plugins + "tavelodeck-old/bin/64bit/tavelodeck-old.so";
    place(QStringLiteral(TAVELO_OBS_MODULE_FILE), copy);
    place(QStringLiteral(TAVELO_UNRELATED_LIBRARY), plugins + "other-module/bin/64bit/other-module.so");
    QDir().mkpath(plugins + "pipe/bin/64bit");
    // Opening a pipe for reading normally blocks until a writer comes, so a scan that opened it
    // that way would hang here.
    QCOMPARE(::mkfifo(QFile::encodeName(plugins + "pipe/bin/64bit/pipe.so").constData(), 0600), 0);
    QTemporaryDir system;
    place(QStringLiteral(TAVELO_OBS_MODULE_FILE), system.filePath("tavelodeck-old.so"));
    place(QStringLiteral(TAVELO_UNRELATED_LIBRARY), system.filePath("image-source.so"));

    // The order counts: copies from the user's folder come before those from the system folders.
    QCOMPARE(BundleSync::otherObsModuleCopies(plugins, {system.path()}),
             (QStringList{copy, system.filePath("tavelodeck-old.so")}));

    // The start names the copy, and nothing else, once the bundle's module is installed.
    const QString installed = QFileInfo(m_config.filePath("obs-studio/plugins/tavelodeckplugin")).absoluteFilePath();
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("Another copy of the OBS module is installed: " + QFileInfo(copy).absoluteFilePath()
                                    + kObsCopyConsequence.arg(installed)));
    // Turns a warning that names the unrelated library or the pipe into a failure.
    QTest::failOnWarning(QRegularExpression("other-module|pipe"));
    BundleSync s = sync();
    s.run();
    QVERIFY(s.completed());
    QCOMPARE(read(installedObsModule()), QByteArray("obs-v2"));
    QVERIFY(QFileInfo(copy).isFile()); // the user's copy stays
    // The configuration home outlives this test, and a copy left in it would be reported at later
    // starts.
    for (const char *folder : {"tavelodeck-old", "other-module", "pipe"})
        QDir(plugins + folder).removeRecursively();
}

void tst_BundleSync::obsModuleMarkIsFoundAnywhere_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<bool>("found");

    // The mark is 41 bytes long. For the boundary 4096, "across" starts at 4076 and puts 20 bytes
    // before it and 21 after; "ending at" fills 4055 to 4095.
    const qint64 mark = kObsModuleMark.size();
    QTest::newRow("at the start") << qint64(4096) << qint64(0) << true;
    QTest::newRow("at the end") << qint64(3 << 20) << qint64((3 << 20) - mark) << true;
    // Likely block sizes of a reader: a scan that does not carry the tail of one block into the
    // next misses a mark lying across the boundary.
    for (const qint64 boundary : {qint64(4096), qint64(64 * 1024), qint64(1 << 20)}) {
        QTest::addRow("across %lld", boundary) << qint64(3 << 20) << boundary - mark / 2 << true;
        QTest::addRow("ending at %lld", boundary) << qint64(3 << 20) << boundary - mark << true;
        QTest::addRow("starting at %lld", boundary) << qint64(3 << 20) << boundary << true;
        // The least a mark can cross a boundary by, at either end: one byte after it, one before.
        QTest::addRow("all but its last byte before %lld", boundary) << qint64(3 << 20) << boundary - mark + 1 << true;
        QTest::addRow("only its first byte before %lld", boundary) << qint64(3 << 20) << boundary - 1 << true;
    }
    // Starts one byte too late to fit, so the file ends after 40 of the 41 bytes and must not
    // count as a match.
    QTest::newRow("cut off by the end") << qint64(3 << 20) << qint64((3 << 20) - mark + 1) << false;
    QTest::newRow("none") << qint64(3 << 20) << qint64(-1) << false;
}

void tst_BundleSync::obsModuleMarkIsFoundAnywhere()
{
    QFETCH(qint64, size);
    QFETCH(qint64, offset);
    QFETCH(bool, found);
    // The filler letter does not occur in the mark, so it cannot complete a partial one.
    QByteArray bytes(size, 'm');
    if (offset >= 0) {
        // Cuts the mark to the room left, as replacing past the end would make the file grow.
        const QByteArray part = kObsModuleMark.left(size - offset);
        bytes.replace(offset, part.size(), part);
    }
    QTemporaryDir dir;
    write(dir.filePath("module.so"), bytes);
    QCOMPARE(BundleSync::isOurObsModule(dir.filePath("module.so")), found);
}

void tst_BundleSync::obsModuleScanSurvivesATruncatedFile()
{
    // OBS's plug-ins updated during the start: a candidate shrinks while it is scanned. A child
    // process scans a large file again and again while a thread cuts it to one page as soon as
    // the scan has it open; the child must come through, not die of SIGBUS.
    QTemporaryDir dir;
    const QString path = QFileInfo(dir.filePath("replaced.so")).absoluteFilePath();
    const QByteArray nativePath = QFile::encodeName(path);
    constexpr int kRounds = 20;
    // The scan runs in a child because SIGBUS, raised by touching a mapped page beyond a file's
    // new end, kills the whole process; the parent can then report the signal.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        int cutDuringScan = 0;
        for (int round = 0; round < kRounds; ++round) {
            // In the first round the file does not exist yet and the call may fail; later a
            // failure ends the child with 1.
            if (::truncate(nativePath.constData(), 0) != 0 && round > 0)
                ::_exit(1);
            QFile file(path);
            // 64 MiB of zeros hold no mark, so no match ends the scan early and the cut has time
            // to fall into it.
            if (!file.open(QIODevice::WriteOnly) || !file.resize(64 << 20))
                ::_exit(1);
            // Closed before the thread starts, or fileIsOpen() would find this descriptor and the
            // cut would come before the scan.
            file.close();
            std::atomic<bool> scanning{true};
            std::atomic<bool> cut{false};
            std::thread cutter([&] {
                // Spins without sleeping so as not to miss a short scan, and gives up once the
                // scan is over.
                while (scanning && !fileIsOpen(nativePath)) {
                }
                if (scanning && ::truncate(nativePath.constData(), 4096) == 0)
                    cut = true;
            });
            BundleSync::isOurObsModule(path);
            // Has to come before join(): if the thread never saw the file open, this is what ends
            // its loop.
            scanning = false;
            cutter.join();
            if (cut)
                ++cutDuringScan;
        }
        ::_exit(100 + cutDuringScan);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("the scan died of signal %1").arg(WTERMSIG(status))));
    QVERIFY(WIFEXITED(status));
    // The child ends with 100 plus the number of rounds with a cut, at most 120, which fits an
    // exit status. Exactly 100 means it survived without being put to the test, and 1 means a
    // round could not be set up; both fail here.
    QVERIFY2(WEXITSTATUS(status) > 100, "the file was never cut while it was scanned");
}

QTEST_GUILESS_MAIN(tst_BundleSync)
#include "tst_bundlesync.moc"
