// The default profile sets through the build: a small project that uses the build's own CMake
// helper (cmake/TaveloDefaultProfiles.cmake) and the real defprofilegen is configured with a list
// of sets, built, configured again with another list and built incrementally; each time its
// output folder holds the sets of the current list and nothing an earlier list made, while what
// else a type's folder holds (its firmware) stays.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "smallproject.h"

class tst_DefaultProfileSets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void incrementalBuildFollowsTheList_data();
    void incrementalBuildFollowsTheList();

private:
    bool configureAndBuild(const QStringList& types, QString* output);
    QStringList setsInOutput() const;

    QTemporaryDir m_dir;
};

void tst_DefaultProfileSets::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

bool tst_DefaultProfileSets::configureAndBuild(const QStringList& types, QString* output)
{
    QStringList sets;
    for (const QString& type : types)
        sets << QStringLiteral(TAVELO_DEFPROFILE_SETS_DIR "/%1.json").arg(type);
    return smallproject::configureAndBuild(m_dir.filePath(QStringLiteral("project")),
                                           m_dir.filePath(QStringLiteral("build")),
                                           {QStringLiteral("-DSETS=") + sets.join(QLatin1Char(';'))}, output);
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
    QVERIFY(smallproject::writeProject(
        m_dir.path(),
        QByteArrayLiteral("cmake_minimum_required(VERSION 3.16)\nproject(sets NONE)\n"
                          "list(APPEND CMAKE_MODULE_PATH \"" TAVELO_CMAKE_MODULES "\")\n"
                          "include(TaveloDefaultProfiles)\n"
                          "tavelo_default_profile_sets(sets TOOL \"" TAVELO_DEFPROFILEGEN "\"\n"
                          "  PLUGINS \"" TAVELO_BUNDLE_PLUGINS_DIR "\"\n"
                          "  OUT ${CMAKE_BINARY_DIR}/defProfile SETS ${SETS})\n")));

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
