// The bundle steps through the build: a small project that uses the build's own CMake helper
// (cmake/TaveloBundleFiles.cmake) is configured and built, its sources or lists are changed, and
// it is configured and built again in the same folder. After each build its bundle holds what
// that build makes: a file deleted from a data folder, a name dropped from a list and a program
// of an earlier version are gone, with the folders they leave empty, while what another step
// wrote into the same folder stays.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "smallproject.h"

namespace {

// One build: the files of the data folder, the version the "program" is built under, and
// whether the version file is on the list.
struct BuildState
{
    QStringList sources;
    QString version;
    bool versioned = true;
};

}

Q_DECLARE_METATYPE(BuildState)

class tst_BundleFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void incrementalBuildHoldsWhatItMakes_data();
    void incrementalBuildHoldsWhatItMakes();

private:
    bool writeSources(const BuildState& state);
    bool configureAndBuild(const BuildState& state, QString* output);
    QStringList bundleContents() const;

    QTemporaryDir m_dir;
};

void tst_BundleFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

bool tst_BundleFiles::writeSources(const BuildState& state)
{
    QDir data(m_dir.filePath(QStringLiteral("project/data")));
    if (!data.removeRecursively() || !QDir().mkpath(data.path()))
        return false;
    for (const QString& name : state.sources) {
        if (!QDir().mkpath(QFileInfo(data.filePath(name)).absolutePath()))
            return false;
        QFile file(data.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8()) < 0)
            return false;
    }
    return true;
}

bool tst_BundleFiles::configureAndBuild(const BuildState& state, QString* output)
{
    return writeSources(state)
        && smallproject::configureAndBuild(m_dir.filePath(QStringLiteral("project")),
                                           m_dir.filePath(QStringLiteral("build")),
                                           {QStringLiteral("-DVERSION=") + state.version,
                                            QStringLiteral("-DVERSIONED=") + (state.versioned ? "ON" : "OFF")},
                                           output);
}

// Every file of the bundle by its path in Contents/Resources, and every empty folder with a "/".
QStringList tst_BundleFiles::bundleContents() const
{
    const QDir root(m_dir.filePath(QStringLiteral("build/App.app/Contents/Resources")));
    QStringList contents;
    QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (!entry.isDir())
            contents << root.relativeFilePath(entry.filePath());
        else if (QDir(entry.filePath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            contents << root.relativeFilePath(entry.filePath()) + QLatin1Char('/');
    }
    contents.sort();
    return contents;
}

void tst_BundleFiles::incrementalBuildHoldsWhatItMakes_data()
{
    // One build after another in the same build folder.
    QTest::addColumn<QList<BuildState>>("builds");
    const QStringList all{"Config/a.json", "Config/b.json", "Plugins/x/manifest.json", "Plugins/x/.keep"};
    QTest::newRow("a data file deleted, then added back")
        << QList<BuildState>{{all, "1"}, {{"Config/a.json", "Plugins/x/manifest.json", "Plugins/x/.keep"}, "1"},
                             {all, "1"}};
    QTest::newRow("a data folder deleted") << QList<BuildState>{{all, "1"}, {{"Config/a.json", "Config/b.json"}, "1"}};
    QTest::newRow("every data file deleted") << QList<BuildState>{{all, "1"}, {{}, "1"}};
    QTest::newRow("a program of another version") << QList<BuildState>{{all, "1"}, {all, "2"}};
    QTest::newRow("a name dropped from the list, then listed again")
        << QList<BuildState>{{all, "1", true}, {all, "1", false}, {all, "1", true}};
}

void tst_BundleFiles::incrementalBuildHoldsWhatItMakes()
{
    QFETCH(QList<BuildState>, builds);
    // The data step copies a folder and names a generated file; beside it, in the same folders,
    // another step copies a file of its own and lists a program a command writes, as a linker
    // writes one.
    QVERIFY(smallproject::writeProject(
        m_dir.path(),
        QByteArrayLiteral("cmake_minimum_required(VERSION 3.21)\nproject(bundle NONE)\n"
                          "list(APPEND CMAKE_MODULE_PATH \"" TAVELO_CMAKE_MODULES "\")\n"
                          "include(TaveloBundleFiles)\n"
                          "set(out ${CMAKE_BINARY_DIR}/App.app/Contents/Resources)\n"
                          "file(WRITE ${CMAKE_BINARY_DIR}/version.txt ${VERSION})\n"
                          "file(WRITE ${CMAKE_BINARY_DIR}/other.json other)\n"
                          "set(named)\n"
                          "if(VERSIONED)\n  set(named Tavelo/version.txt ${CMAKE_BINARY_DIR}/version.txt)\nendif()\n"
                          "tavelo_bundle_files(data DEST ${out} FROM ${CMAKE_SOURCE_DIR}/data FILES ${named})\n"
                          "add_custom_target(program ALL COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/bin/${VERSION}\n"
                          "  COMMAND ${CMAKE_COMMAND} -E touch ${out}/bin/${VERSION}/program)\n"
                          "tavelo_bundle_files(other DEST ${out} FILES Config/other.json ${CMAKE_BINARY_DIR}/other.json\n"
                          "  BUILT ${out}/bin/${VERSION}/program)\n")));

    for (int step = 0; step < builds.size(); ++step) {
        const BuildState& state = builds.at(step);
        QString output;
        QVERIFY2(configureAndBuild(state, &output), qPrintable(output));
        QStringList expected = state.sources;
        expected << QStringLiteral("Config/other.json") << QStringLiteral("bin/%1/program").arg(state.version);
        if (state.versioned)
            expected << QStringLiteral("Tavelo/version.txt");
        expected.sort();
        QCOMPARE(bundleContents(), expected);
    }
}

QTEST_MAIN(tst_BundleFiles)
#include "tst_bundlefiles.moc"
