// For the tests that configure and build a small project with the build's own CMake helpers:
// the build's cmake, generator and make program (TAVELO_CMAKE_COMMAND, TAVELO_CMAKE_GENERATOR,
// TAVELO_MAKE_PROGRAM).
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace smallproject {

// Empties root and writes root/project/CMakeLists.txt with the given text.
inline bool writeProject(const QString& root, const QByteArray& listsFile)
{
    QDir(root).removeRecursively();
    if (!QDir().mkpath(root + QStringLiteral("/project")))
        return false;
    QFile project(root + QStringLiteral("/project/CMakeLists.txt"));
    return project.open(QIODevice::WriteOnly) && project.write(listsFile) == listsFile.size();
}

// Runs cmake with the arguments; its output is appended to output.
inline bool runCMake(const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TAVELO_CMAKE_COMMAND), arguments);
    const bool done = process.waitForFinished(120000);
    *output += QString::fromLocal8Bit(process.readAll());
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Configures source into build with the build's generator, then builds it.
inline bool configureAndBuild(const QString& source, const QString& build, const QStringList& definitions,
                              QString* output)
{
    return runCMake(QStringList{QStringLiteral("-S"), source, QStringLiteral("-B"), build, QStringLiteral("-G"),
                                QStringLiteral(TAVELO_CMAKE_GENERATOR),
                                QStringLiteral("-DCMAKE_MAKE_PROGRAM=" TAVELO_MAKE_PROGRAM)}
                        + definitions,
                    output)
        && runCMake({QStringLiteral("--build"), build}, output);
}

}
