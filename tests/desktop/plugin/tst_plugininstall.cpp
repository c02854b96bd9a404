#include "plugininstall.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Tree = QList<QPair<QString, QByteArray>>; // relative file path, content

void writeTree(const QString& root, const Tree& tree)
{
    for (const auto& [path, content] : tree) {
        const QString file = root + QLatin1Char('/') + path;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
}

// A real zip archive made by the zip tool; top-level entries are added in the order given.
QString makeZip(const QString& workDir, const QString& name, const Tree& tree, const QStringList& order)
{
    const QString source = workDir + QStringLiteral("/src-") + name;
    writeTree(source, tree);
    const QString archive = workDir + QLatin1Char('/') + name;
    QProcess zip;
    zip.setWorkingDirectory(source);
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-r"), archive} + order);
    if (!zip.waitForFinished(60000) || zip.exitCode() != 0)
        return {};
    return archive;
}

QStringList entries(const QString& folder)
{
    QStringList list = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    list.sort();
    return list;
}

QByteArray contentOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

class TstPluginInstall : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_plugins = m_dir->filePath(QStringLiteral("data/Plugins"));
        m_installer.reset(new PluginInstall(m_plugins));
    }

    void createsThePluginsFolder()
    {
        QVERIFY(QFileInfo(m_plugins).isDir());
        QCOMPARE(m_installer->pluginsFolder(), m_plugins + QLatin1Char('/'));
    }

    void refusesWhatItCannotStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("result");
        QTest::newRow("capital ZIP") << "p.ZIP" << true << 1;
        QTest::newRow("tar") << "p.tar" << true << 1;
        QTest::newRow("no suffix") << "pzip" << true << 1;
        QTest::newRow("missing file") << "gone.zip" << false << 1;
    }
    void refusesWhatItCannotStart()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(int, result);
        const QString archive = makeZip(m_dir->path(), QStringLiteral("x.zip"),
                                        {{QStringLiteral("a.taveloPlugin/manifest.json"), "{}"}},
                                        {QStringLiteral("a.taveloPlugin")});
        const QString path = m_dir->filePath(name);
        if (exists)
            QVERIFY(QFile::copy(archive, path));
        QCOMPARE(m_installer->install(path, 7), result);
        QVERIFY(entries(m_plugins).isEmpty());
    }

    // Archives that yield no plug-in: the load is asked with an empty path and the plug-ins
    // folder keeps nothing of them, not even files the archive carried beside a folder.
    void failedArchivesLeaveNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("7z suffix") << "7z";
        QTest::newRow("unreadable zip") << "garbage";
        QTest::newRow("plug-in one level deeper") << "nested";
        QTest::newRow("no plug-in folder") << "plain";
    }
    void failedArchivesLeaveNothing()
    {
        QFETCH(QString, kind);
        QString archive;
        if (kind == QLatin1String("7z")) {
            // The suffix is accepted, but only zip archives are read: it fails after the start.
            writeTree(m_dir->path(), {{QStringLiteral("p.7z"), "7z\xbc\xaf\x27\x1c not read"}});
            archive = m_dir->filePath(QStringLiteral("p.7z"));
        } else if (kind == QLatin1String("garbage")) {
            writeTree(m_dir->path(), {{QStringLiteral("bad.zip"), "PK\x03\x04 truncated"}});
            archive = m_dir->filePath(QStringLiteral("bad.zip"));
        } else if (kind == QLatin1String("nested")) {
            archive = makeZip(m_dir->path(), QStringLiteral("n.zip"),
                              {{QStringLiteral("dist/a.taveloPlugin/manifest.json"), "{}"}},
                              {QStringLiteral("dist")});
        } else {
            archive = makeZip(m_dir->path(), QStringLiteral("t.zip"),
                              {{QStringLiteral("readme.txt"), "hi"}, {QStringLiteral("lib/x.js"), "x"}},
                              {QStringLiteral("readme.txt"), QStringLiteral("lib")});
        }
        QVERIFY(!archive.isEmpty());
        QCOMPARE(installAndWait(archive, 42), QString());
        QCOMPARE(entries(m_plugins), QStringList());
    }

    // Only top-level plug-in folders are moved in, whatever the case of their suffix; the first
    // one in the archive's order is the one to load; loose files stay out.
    void installsTopLevelPluginFolders()
    {
        const QString archive = makeZip(
            m_dir->path(), QStringLiteral("two.zip"),
            {{QStringLiteral("readme.txt"), "hi"},
             {QStringLiteral("Caps.TAVELOPLUGIN/manifest.json"), "{\"UUID\":\"caps\"}"},
             {QStringLiteral("demo.taveloPlugin/manifest.json"), "{\"UUID\":\"demo\"}"},
             {QStringLiteral("demo.taveloPlugin/bin/main.js"), "run()"}},
            {QStringLiteral("readme.txt"), QStringLiteral("Caps.TAVELOPLUGIN"), QStringLiteral("demo.taveloPlugin")});
        QVERIFY(!archive.isEmpty());
        QCOMPARE(installAndWait(archive, 5), m_plugins + QStringLiteral("/Caps.TAVELOPLUGIN/"));
        QCOMPARE(entries(m_plugins), (QStringList{QStringLiteral("Caps.TAVELOPLUGIN"), QStringLiteral("demo.taveloPlugin")}));
        QCOMPARE(contentOf(m_plugins + QStringLiteral("/demo.taveloPlugin/bin/main.js")), QByteArray("run()"));
    }

    // An update replaces an unloaded plug-in folder whole: files the new version dropped go too.
    // A loaded plug-in's folder is never replaced; that install fails and leaves nothing.
    void replacesOnlyUnloadedFolders()
    {
        writeTree(m_plugins, {{QStringLiteral("demo.taveloPlugin/manifest.json"), "old"},
                              {QStringLiteral("demo.taveloPlugin/stale.js"), "old"}});
        const QString archive = makeZip(m_dir->path(), QStringLiteral("v2.zip"),
                                        {{QStringLiteral("demo.taveloPlugin/manifest.json"), "new"}},
                                        {QStringLiteral("demo.taveloPlugin")});
        QVERIFY(!archive.isEmpty());

        QStringList asked;
        m_installer->setLoadedFolderCheck([&](const QString& folder) {
            asked << folder;
            return true;
        });
        QCOMPARE(installAndWait(archive, 1), QString());
        QCOMPARE(asked, QStringList{m_plugins + QStringLiteral("/demo.taveloPlugin/")});
        QCOMPARE(entries(m_plugins), QStringList{QStringLiteral("demo.taveloPlugin")});
        QCOMPARE(entries(m_plugins + QStringLiteral("/demo.taveloPlugin")),
                 (QStringList{QStringLiteral("manifest.json"), QStringLiteral("stale.js")}));
        QCOMPARE(contentOf(m_plugins + QStringLiteral("/demo.taveloPlugin/manifest.json")), QByteArray("old"));

        m_installer->setLoadedFolderCheck([](const QString&) { return false; });
        QCOMPARE(installAndWait(archive, 2), m_plugins + QStringLiteral("/demo.taveloPlugin/"));
        QCOMPARE(entries(m_plugins), QStringList{QStringLiteral("demo.taveloPlugin")});
        QCOMPARE(entries(m_plugins + QStringLiteral("/demo.taveloPlugin")), QStringList{QStringLiteral("manifest.json")});
        QCOMPARE(contentOf(m_plugins + QStringLiteral("/demo.taveloPlugin/manifest.json")), QByteArray("new"));
    }

    // Entries that climb out of the archive, name an absolute path or are links never land
    // outside the plug-ins folder, and no link is made.
    void hostileEntriesStayOut_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("climbing out") << "../escaped.txt";
        QTest::newRow("climbing out of the plug-in") << "demo.taveloPlugin/../../escaped.txt";
        QTest::newRow("absolute") << "/tmp/escaped-by-plugin-install.txt";
        QTest::newRow("link") << "link:demo.taveloPlugin/escape";
    }
    void hostileEntriesStayOut()
    {
        QFETCH(QString, entry);
        // The zip tool refuses such names, so the archive is written by Python's zipfile.
        const QString archive = m_dir->filePath(QStringLiteral("hostile.zip"));
        const QString script = QStringLiteral(
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
            "z.writestr('demo.taveloPlugin/manifest.json', '{}')\n"
            "e = sys.argv[2]\n"
            "if e.startswith('link:'):\n"
            "    i = zipfile.ZipInfo(e[5:]); i.external_attr = (0o120777 << 16); z.writestr(i, sys.argv[3])\n"
            "else:\n"
            "    z.writestr(e, 'escaped')\n"
            "z.close()\n");
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, archive, entry, m_dir->path()});
        QVERIFY(python.waitForFinished(60000));
        QCOMPARE(python.exitCode(), 0);

        installAndWait(archive, 9);
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("escaped.txt"))));
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("data/escaped.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped-by-plugin-install.txt")));
        QVERIFY(!QFileInfo(m_plugins + QStringLiteral("/demo.taveloPlugin/escape")).isSymLink());
        // The work folders of the install are gone as well.
        for (const QString& name : entries(m_plugins))
            QVERIFY2(name == QLatin1String("demo.taveloPlugin"), qPrintable(name));
    }

    // Installs of the same plug-in started together never mix their files: the folder ends as
    // exactly one of the versions, and each install reports on its own id.
    void concurrentInstallsOfOneFolderDoNotMix()
    {
        QStringList archives;
        for (const char* v : {"1", "2", "3", "4"}) {
            Tree tree;
            for (int i = 0; i < 20; ++i)
                tree.append({QStringLiteral("demo.taveloPlugin/f%1.txt").arg(i), QByteArray(v).repeated(4096)});
            archives << makeZip(m_dir->path(), QStringLiteral("v%1.zip").arg(QLatin1String(v)), tree,
                                {QStringLiteral("demo.taveloPlugin")});
            QVERIFY(!archives.last().isEmpty());
        }
        QSignalSpy spy(m_installer.get(), &PluginInstall::loadPluginAction);
        for (int i = 0; i < archives.size(); ++i)
            QCOMPARE(m_installer->install(archives.at(i), i), 0);
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), archives.size(), 60000);
        QSet<qint64> ids;
        for (const auto& call : spy) {
            QCOMPARE(call.at(0).toString(), m_plugins + QStringLiteral("/demo.taveloPlugin/"));
            ids.insert(call.at(1).toLongLong());
        }
        QCOMPARE(ids.size(), archives.size());
        QCOMPARE(entries(m_plugins), QStringList{QStringLiteral("demo.taveloPlugin")});
        const QByteArray first = contentOf(m_plugins + QStringLiteral("/demo.taveloPlugin/f0.txt"));
        QCOMPARE(first.size(), 4096);
        for (int i = 1; i < 20; ++i)
            QCOMPARE(contentOf(m_plugins + QStringLiteral("/demo.taveloPlugin/f%1.txt").arg(i)), first);
    }

    void installLocalCopiesOnce()
    {
        const QString source = m_dir->filePath(QStringLiteral("elsewhere/local.taveloPlugin"));
        writeTree(source, {{QStringLiteral("manifest.json"), "{}"}, {QStringLiteral("ui/pi.html"), "<p>"}});
        QSignalSpy spy(m_installer.get(), &PluginInstall::loadPluginAction);

        m_installer->installLocal(source + QLatin1Char('/'));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), m_plugins + QStringLiteral("/local.taveloPlugin/"));
        QCOMPARE(spy.first().at(1).toLongLong(), qint64(-1));
        QCOMPARE(contentOf(m_plugins + QStringLiteral("/local.taveloPlugin/ui/pi.html")), QByteArray("<p>"));

        // Already there: left alone, nothing emitted.
        writeTree(source, {{QStringLiteral("manifest.json"), "changed"}});
        m_installer->installLocal(source);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(contentOf(m_plugins + QStringLiteral("/local.taveloPlugin/manifest.json")), QByteArray("{}"));

        // Not a folder: nothing copied, nothing emitted, no leftovers.
        m_installer->installLocal(m_dir->filePath(QStringLiteral("missing.taveloPlugin")));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(entries(m_plugins), QStringList{QStringLiteral("local.taveloPlugin")});
    }

    // A loaded plug-in's folder is known however its path is written: with or without the
    // trailing "/", through "..", or through a link to it.
    void knowsLoadedFolders()
    {
        writeTree(m_plugins, {{QStringLiteral("demo.taveloPlugin/manifest.json"), "{}"},
                              {QStringLiteral("other.taveloPlugin/manifest.json"), "{}"}});
        QVERIFY(QFile::link(m_plugins + QStringLiteral("/demo.taveloPlugin"), m_dir->filePath(QStringLiteral("link"))));
        QMap<QString, PluginData> plugins;
        plugins[QStringLiteral("demo")].path = m_plugins + QStringLiteral("/demo.taveloPlugin/");
        QVERIFY(PluginInstall::isFolderOf(plugins, m_plugins + QStringLiteral("/demo.taveloPlugin")));
        QVERIFY(PluginInstall::isFolderOf(plugins, m_plugins + QStringLiteral("/other.taveloPlugin/../demo.taveloPlugin/")));
        QVERIFY(PluginInstall::isFolderOf(plugins, m_dir->filePath(QStringLiteral("link"))));
        QVERIFY(!PluginInstall::isFolderOf(plugins, m_plugins + QStringLiteral("/other.taveloPlugin/")));
        QVERIFY(!PluginInstall::isFolderOf(plugins, QString()));
    }

    void recognisesPluginFolderNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("plugin");
        QTest::newRow("plain") << "/x/demo.taveloPlugin" << true;
        QTest::newRow("capitals, trailing slash") << "/x/DEMO.TAVELOPLUGIN/" << true;
        QTest::newRow("inner component only") << "/x/a.taveloPlugin/bin" << false;
        QTest::newRow("other suffix") << "demo.taveloPlugins" << false;
    }
    void recognisesPluginFolderNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, plugin);
        QCOMPARE(PluginInstall::isPluginFolderName(path), plugin);
    }

private:
    // Waits for the one loadPluginAction of an install and gives its path.
    QString installAndWait(const QString& archive, qint64 id)
    {
        QSignalSpy spy(m_installer.get(), &PluginInstall::loadPluginAction);
        if (m_installer->install(archive, id) != 0)
            return QStringLiteral("<not started>");
        if (!spy.wait(30000) && spy.isEmpty())
            return QStringLiteral("<no signal>");
        if (spy.first().at(1).toLongLong() != id)
            return QStringLiteral("<wrong id>");
        return spy.first().at(0).toString();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PluginInstall> m_installer;
    QString m_plugins;
};

QTEST_GUILESS_MAIN(TstPluginInstall)
#include "tst_plugininstall.moc"
