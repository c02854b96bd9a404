#include "appleappinfo.h"
#include "desktopentries.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>

#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <testpeer.h>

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
    void installedApplicationsFromDesktopEntries();
    void runningApplicationsByTheirEntries();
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

void tst_AppleAppInfo::installedApplicationsFromDesktopEntries()
{
    QTemporaryDir dir;
    const QByteArray user = (dir.path() + "/user").toUtf8();
    const QByteArray system = (dir.path() + "/system").toUtf8();
    const QByteArray vendor = (dir.path() + "/vendor").toUtf8();
    qputenv("XDG_DATA_HOME", user);
    qputenv("XDG_DATA_DIRS", system + ':' + vendor);
    qputenv("LC_ALL", "de_AT.UTF-8@euro");
    const QString tool = dir.path() + "/bin/tool";
    writeFile(tool, "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner));
    const QByteArray exec = "Exec=" + tool.toUtf8() + " %F\n";
    // A picture only the data folders' hicolor theme holds.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QDir().mkpath(system + "/icons/hicolor/32x32/apps");
    QVERIFY(picture.save(system + "/icons/hicolor/32x32/apps/tavelo-test-editor.png"));

    writeFile(system + "/applications/editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nName[de]=Bearbeiter\n"
              "Name[de_AT]=Editor AT\nName[de@euro]=Editor Euro\nIcon=tavelo-test-editor\n" + exec);
    // The user's entry of the same id shadows the system one, here to hide it.
    writeFile(system + "/applications/gone.desktop", "[Desktop Entry]\nType=Application\nName=Gone\n" + exec);
    writeFile(user + "/applications/gone.desktop", "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
    // A later folder's entry of an id met earlier is hidden; one of its own is listed.
    writeFile(vendor + "/applications/editor.desktop", "[Desktop Entry]\nType=Application\nName=Vendor Editor\n" + exec);
    writeFile(vendor + "/applications/kde/viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\n" + exec);
    writeFile(system + "/applications/helper.desktop",
              "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n" + exec);
    writeFile(system + "/applications/link.desktop", "[Desktop Entry]\nType=Link\nName=Link\nURL=x\n");
    writeFile(system + "/applications/missing.desktop",
              "[Desktop Entry]\nType=Application\nName=Missing\nTryExec=no-such-program-anywhere\n" + exec);
    writeFile(system + "/applications/noprogram.desktop",
              "[Desktop Entry]\nType=Application\nName=No Program\nExec=no-such-program-anywhere\n");

    const QList<DesktopEntry> entries = DesktopEntries::applications();
    QList<AppData> apps;
    AppInfo::getApplicationsInfo(apps);
    qunsetenv("LC_ALL");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");

    QStringList ids;
    for (const DesktopEntry &entry : entries)
        ids << entry.id + '=' + entry.name;
    QCOMPARE(ids, (QStringList{"editor.desktop=Editor AT", "kde-viewer.desktop=Viewer"}));
    QCOMPARE(entries.at(0).file, QString(system + "/applications/editor.desktop"));
    QCOMPARE(apps.size(), 2);
    QCOMPARE(apps.at(0).name, QString("Editor AT"));
    QCOMPARE(apps.at(0).path, tool);
    QVERIFY(!apps.at(0).icon.isNull());
    QCOMPARE(apps.at(0).icon.toImage().pixelColor(16, 16), QColor(Qt::red));
}

void tst_AppleAppInfo::runningApplicationsByTheirEntries()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        QSKIP("needs an X server");
    const Window root = DefaultRootWindow(display);
    const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const auto closeDisplay = qScopeGuard([&] {
        XDeleteProperty(display, root, clients);
        XCloseDisplay(display);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
        qunsetenv("LC_ALL");
    });
    // Two programs of their own: one the desktop lists, one it does not.
    QTemporaryDir dir;
    const QString listed = dir.filePath("listed");
    const QString unlisted = dir.filePath("unlisted");
    for (const QString &program : {listed, unlisted})
        QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), program));
    writeFile(dir.filePath("data/applications/listed.desktop"),
              "[Desktop Entry]\nType=Application\nName=Listed\nName[de]=Gelistet\nExec=" + listed.toUtf8() + " 60\n");
    // Two whose windows do not say their process: known by the class their entry names, or by
    // the entry's id; a third no entry names.
    const QString classed = dir.filePath("classed");
    const QString byId = dir.filePath("byid");
    for (const QString &program : {classed, byId})
        QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), program));
    writeFile(dir.filePath("data/applications/viewer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Ling Viewer\nStartupWMClass=LingView\nExec=" + classed.toUtf8() + "\n");
    writeFile(dir.filePath("data/applications/org.example.Notes.desktop"),
              "[Desktop Entry]\nType=Application\nName=Notes\nExec=" + byId.toUtf8() + "\n");
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    qputenv("XDG_DATA_DIRS", dir.filePath("none").toUtf8());
    qputenv("LC_ALL", "de_DE.UTF-8");

    // Their windows, as a window manager lists its clients.
    QList<std::shared_ptr<QProcess>> children;
    QList<unsigned long> windows;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    for (const QString &program : {listed, unlisted}) {
        auto child = std::make_shared<QProcess>();
        testpeer::endWithTest(*child);
        child->start(program, {"60"});
        QVERIFY(child->waitForStarted());
        children << child;
        const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
        const unsigned long pid = static_cast<unsigned long>(child->processId());
        XChangeProperty(display, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&pid), 1);
        windows << window;
    }
    for (const auto &[instance, windowClass] : {std::pair{"lingview", "LingView"}, std::pair{"notes", "org.example.notes"},
                                                std::pair{"stray", "Stray"}}) {
        const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
        XClassHint hint = {const_cast<char *>(instance), const_cast<char *>(windowClass)};
        XSetClassHint(display, window, &hint);
        windows << window;
    }
    XChangeProperty(display, root, clients, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(windows.constData()), int(windows.size()));
    XSync(display, False);

    // The names come from the entries as last read: read them first, as the program does ahead.
    DesktopEntries::all();
    const QHash<QString, QString> running = AppInfo::getRunningAppInfo();
    QCOMPARE(running.value(listed), QString("Gelistet"));
    QCOMPARE(running.value(unlisted), QString("unlisted"));
    QCOMPARE(running.value(classed), QString("Ling Viewer"));
    QCOMPARE(running.value(byId), QString("Notes"));
    QCOMPARE(running.size(), 4);
    QCOMPARE(AppInfo::getAppNameFromPath(listed), QString("Gelistet"));
    for (const auto &child : children) {
        child->kill();
        child->waitForFinished();
    }
}

void tst_AppleAppInfo::browsersFromDesktopEntries()
{
    QTemporaryDir dir;
    const QByteArray user = (dir.path() + "/user").toUtf8();
    const QByteArray system = (dir.path() + "/system").toUtf8();
    qputenv("XDG_DATA_HOME", user);
    qputenv("XDG_DATA_DIRS", system);
    writeFile(system + "/applications/web.desktop",
              "[Desktop Entry]\nType=Application\nName=System Web\nExec=/bin/sh %u\n"
              "MimeType=text/html;x-scheme-handler/http;\n");
    // The user's entry of the same id hides the system one.
    writeFile(user + "/applications/web.desktop",
              "[Desktop Entry]\nType=Application\nName=My Web\nName[de]=Mein Web\nExec=sh %u\n"
              "MimeType=x-scheme-handler/http;\n[Desktop Action new]\nName=Other\n");
    writeFile(system + "/applications/broken.desktop",
              "[Desktop Entry]\nType=Application\nName=Broken\nExec=no-such-program-anywhere %u\n"
              "MimeType=x-scheme-handler/http;\n");
    writeFile(system + "/applications/editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nExec=/bin/sh\nMimeType=text/plain;\n");

    // A program in a folder with a blank in its name is quoted in Exec.
    const QString spaced = dir.path() + "/My Browser/browser";
    writeFile(spaced.toUtf8(), "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(spaced, QFile::permissions(spaced) | QFileDevice::ExeOwner));
    writeFile(system + "/applications/spaced.desktop",
              "[Desktop Entry]\nType=Application\nName=Spaced\nExec=\"" + spaced.toUtf8() + "\" %u\n"
              "MimeType=x-scheme-handler/http;\n");

    DesktopEntries::all();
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
