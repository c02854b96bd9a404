// The default profile sets through the build: a small project that uses the build's own CMake
// helper (cmake/TaveloDefaultProfiles.cmake) and the real defprofilegen is configured with a list
// of sets, built, configured again with another list and built incrementally; each time its
// output folder holds the sets of the current list and nothing an earlier list made, while what
// else a type's folder holds (its firmware) stays.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_DefaultProfileSets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void incrementalBuildFollowsTheList_data();
    void incrementalBuildFollowsTheList();

private:
    bool run(const QStringList& arguments, QString* output);
    bool configureAndBuild(const QStringList& types, QString* output);
    QStringList setsInOutput() const;

    QTemporaryDir m_dir;
};

void tst_DefaultProfileSets::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

bool tst_DefaultProfileSets::run(const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TAVELO_CMAKE_COMMAND), arguments);
    const bool done = process.waitForFinished(120000);
    *output += QString::fromLocal8Bit(process.readAll());
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool tst_DefaultProfileSets::configureAndBuild(const QStringList& types, QString* output)
{
    QStringList sets;
    for (const QString& type : types)
        sets << QStringLiteral(TAVELO_DEFPROFILE_SETS_DIR "/%1.json").arg(type);
    const QString build = m_dir.filePath(QStringLiteral("build"));
    return run({QStringLiteral("-S"), m_dir.filePath(QStringLiteral("project")), QStringLiteral("-B"), build,
                QStringLiteral("-G"), QStringLiteral(TAVELO_CMAKE_GENERATOR),
                QStringLiteral("-DCMAKE_MAKE_PROGRAM=" TAVELO_MAKE_PROGRAM),
                QStringLiteral("-DSETS=") + sets.join(QLatin1Char(';'))},
               output)
        && run({QStringLiteral("--build"), build}, output);
}

QStringList tst_DefaultProfileSets::setsInOutput() const
{
    QStringList sets;
    const QDir root(m_dir.filePath(QStringLiteral("build/defProfile")));
    for (const QString& type : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (QFile::exists(root.filePath(type + QStringLiteral("/Default_Profile/manifest.json"))))
            sets << type;
        else if (root.exists(type + QStringLiteral("/Default_Profile")))
            sets << type + QStringLiteral(" (without its manifest)");
    }
    return sets;
}

void tst_DefaultProfileSets::incrementalBuildFollowsTheList_data()
{
    // One list after another in the same build folder; the sets in the output after each.
    QTest::addColumn<QList<QStringList>>("lists");
    QTest::newRow("a set dropped") << QList<QStringList>{{"NQ703", "Q150N"}, {"Q150N"}};
    QTest::newRow("all but one dropped, then added back")
        << QList<QStringList>{{"NQ703", "NQ704", "Q150N"}, {"NQ704"}, {"NQ703", "NQ704"}};
}

void tst_DefaultProfileSets::incrementalBuildFollowsTheList()
{
    QFETCH(QList<QStringList>, lists);
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("project"))));
    QFile project(m_dir.filePath(QStringLiteral("project/CMakeLists.txt")));
    QVERIFY(project.open(QIODevice::WriteOnly));
    project.write(QByteArrayLiteral("cmake_minimum_required(VERSION 3.16)\nproject(sets NONE)\n"
                                    "list(APPEND CMAKE_MODULE_PATH \"" TAVELO_CMAKE_MODULES "\")\n"
                                    "include(TaveloDefaultProfiles)\n"
                                    "tavelo_default_profile_sets(sets TOOL \"" TAVELO_DEFPROFILEGEN "\"\n"
                                    "  PLUGINS \"" TAVELO_BUNDLE_PLUGINS_DIR "\"\n"
                                    "  OUT ${CMAKE_BINARY_DIR}/defProfile SETS ${SETS})\n"));
    project.close();

    const QString firmware = m_dir.filePath(QStringLiteral("build/defProfile/NQ703/bin/01/binversion"));
    for (int step = 0; step < lists.size(); ++step) {
        QString output;
        QVERIFY2(configureAndBuild(lists.at(step), &output), qPrintable(output));
        QStringList expected = lists.at(step);
        expected.sort();
        QCOMPARE(setsInOutput(), expected);
        if (step == 0) {
            // Beside a set, a type's folder may hold files the sets do not own.
            QVERIFY(QDir().mkpath(QFileInfo(firmware).absolutePath()));
            QFile file(firmware);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1.0.0\n");
        }
        QVERIFY2(QFile::exists(firmware), qPrintable(QStringLiteral("step %1").arg(step)));
    }
}

QTEST_MAIN(tst_DefaultProfileSets)
#include "tst_defaultprofilesets.moc"
