#include "appleappinfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An application bundle with the given Info.plist keys.
QString makeBundle(const QString &path, const QList<QPair<QByteArray, QByteArray>> &keys)
{
    QByteArray plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const auto &key : keys)
        plist += "<key>" + key.first + "</key><string>" + key.second + "</string>";
    plist += "</dict></plist>";
    writeFile(path + "/Contents/Info.plist", plist);
    return path;
}
} // namespace

class tst_AppleAppInfo : public QObject
{
    Q_OBJECT

private slots:
    void appName_data();
    void appName();
    void executableName();
    void scanFindsBundlesLinksAndStopsOnCycles();
    void scanOfMissingFolderAddsNothing();
    void browsersFromDesktopEntries();
    void bundleOfExecutable_data();
    void bundleOfExecutable();

private:
    QTemporaryDir m_dir;
};

void tst_AppleAppInfo::appName_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("name");
    const QString root = m_dir.path();
    QTest::newRow("display name first")
        << makeBundle(root + "/A.app", {{"CFBundleDisplayName", "Alpha Display"},
                                        {"CFBundleName", "Alpha"},
                                        {"CFBundleIdentifier", "com.example.alpha"}})
        << "Alpha Display";
    QTest::newRow("bundle name")
        << makeBundle(root + "/B.app", {{"CFBundleName", "Beta"}, {"CFBundleDisplayName", ""}})
        << "Beta";
    QTest::newRow("identifier")
        << makeBundle(root + "/C.app", {{"CFBundleIdentifier", "com.example.gamma"}})
        << "com.example.gamma";
    QTest::newRow("complete base name")
        << makeBundle(root + "/Photo.Editor.app", {{"CFBundleExecutable", "photo"}})
        << "Photo.Editor";
    QTest::newRow("missing") << root + "/Nowhere.app" << QString();
}

void tst_AppleAppInfo::appName()
{
    QFETCH(QString, bundle);
    QFETCH(QString, name);
    const QString result = AppInfo::getAppNameFromPath(bundle);
    QCOMPARE(result, name);
    QCOMPARE(result.isNull(), name.isNull());
}

void tst_AppleAppInfo::executableName()
{
    const QString with = makeBundle(m_dir.path() + "/Exe.app", {{"CFBundleExecutable", "exe"}});
    const QString without = makeBundle(m_dir.path() + "/NoExe.app", {{"CFBundleName", "N"}});
    QCOMPARE(AppInfo::getAppExeNameFromPath(with), QString("exe"));
    QVERIFY(AppInfo::getAppExeNameFromPath(without).isNull());
    QVERIFY(AppInfo::getAppExeNameFromPath(m_dir.path() + "/Gone.app").isNull());
}

void tst_AppleAppInfo::scanFindsBundlesLinksAndStopsOnCycles()
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/Applications";
    const QString elsewhere = dir.path() + "/elsewhere";
    makeBundle(root + "/Top.app", {{"CFBundleName", "Top"}});
    makeBundle(root + "/Vendor/Inner.app", {{"CFBundleName", "Inner"}});
    makeBundle(root + "/Suite.APP/Nested.app", {{"CFBundleName", "Nested"}});
    makeBundle(elsewhere + "/Linked.app", {{"CFBundleName", "Linked"}});
    writeFile(elsewhere + "/tool", "#!/bin/sh\n");
    QVERIFY(QFile::link(elsewhere + "/Linked.app", root + "/Shortcut.app"));
    QVERIFY(QFile::link(elsewhere + "/tool", root + "/tool-link"));
    QVERIFY(QFile::link(root, root + "/Vendor/loop"));

    QHash<QString, AppData> apps;
    AppInfo::getApplicationsInfo(root, apps);
    QStringList keys = apps.keys();
    keys.sort();
    QStringList expected = {root + "/Shortcut.app", root + "/Suite.APP/Nested.app",
                            root + "/Top.app", root + "/Vendor/Inner.app",
                            QFileInfo(elsewhere + "/tool").absoluteFilePath()};
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(apps.value(root + "/Shortcut.app").name, QString("Linked"));
    QCOMPARE(apps.value(root + "/Top.app").path, root + "/Top.app");
}

void tst_AppleAppInfo::scanOfMissingFolderAddsNothing()
{
    QHash<QString, AppData> apps;
    apps.insert("/kept", AppData{"Kept", "/kept", QPixmap()});
    AppInfo::getApplicationsInfo(m_dir.path() + "/no-such-folder", apps);
    QCOMPARE(apps.size(), 1);
}

void tst_AppleAppInfo::browsersFromDesktopEntries()
{
    QTemporaryDir dir;
    const QByteArray user = (dir.path() + "/user").toUtf8();
    const QByteArray system = (dir.path() + "/system").toUtf8();
    qputenv("XDG_DATA_HOME", user);
    qputenv("XDG_DATA_DIRS", system);
    writeFile(system + "/applications/web.desktop",
              "[Desktop Entry]\nName=System Web\nExec=/bin/sh %u\n"
              "MimeType=text/html;x-scheme-handler/http;\n");
    // The user's entry of the same id hides the system one.
    writeFile(user + "/applications/web.desktop",
              "[Desktop Entry]\nName=My Web\nName[de]=Mein Web\nExec=sh %u\n"
              "MimeType=x-scheme-handler/http;\n[Desktop Action new]\nName=Other\n");
    writeFile(system + "/applications/broken.desktop",
              "[Desktop Entry]\nName=Broken\nExec=no-such-program-anywhere %u\n"
              "MimeType=x-scheme-handler/http;\n");
    writeFile(system + "/applications/editor.desktop",
              "[Desktop Entry]\nName=Editor\nExec=/bin/sh\nMimeType=text/plain;\n");

    // A program in a folder with a blank in its name is quoted in Exec.
    const QString spaced = dir.path() + "/My Browser/browser";
    writeFile(spaced.toUtf8(), "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(spaced, QFile::permissions(spaced) | QFileDevice::ExeOwner));
    writeFile(system + "/applications/spaced.desktop",
              "[Desktop Entry]\nName=Spaced\nExec=\"" + spaced.toUtf8() + "\" %u\n"
              "MimeType=x-scheme-handler/http;\n");

    const QList<BrowserInfo> browsers = AppInfo::getBrowsers();
    QCOMPARE(browsers.size(), 2);
    QCOMPARE(browsers.at(0).name, QString("My Web"));
    QVERIFY(QFileInfo(browsers.at(0).path).isExecutable());
    QCOMPARE(browsers.at(1).name, QString("Spaced"));
    QCOMPARE(browsers.at(1).path, spaced);
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
}

void tst_AppleAppInfo::bundleOfExecutable_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("bundle");
    QTest::newRow("inside a bundle") << "/opt/TaveloDeck.app/Contents/MacOS/TaveloDeck"
                                     << "/opt/TaveloDeck.app";
    QTest::newRow("plain program") << "/usr/bin/firefox-esr" << "/usr/bin/firefox-esr";
    QTest::newRow("empty") << "" << "";
}

void tst_AppleAppInfo::bundleOfExecutable()
{
    QFETCH(QString, executable);
    QFETCH(QString, bundle);
    QCOMPARE(AppInfo::bundlePathForExecutable(executable), bundle);
}

QTEST_MAIN(tst_AppleAppInfo)
#include "tst_appleappinfo.moc"
