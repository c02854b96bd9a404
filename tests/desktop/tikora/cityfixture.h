#pragma once

// City data packages for tests, made by the same script that makes the bundle's sample package
// (scripts/make-city-package.py), and unpacked with unzip: neither goes through the code tested.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace CityFixture {

inline QString scriptPath()
{
    return QStringLiteral(TAVELO_TEST_DATA_DIR "/../../../scripts/make-city-package.py");
}

inline bool run(const QString& program, const QStringList& arguments, QByteArray* out = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}

// The script's package of one version, made once per test run.
inline QString cachedPackage(const QString& version)
{
    static QTemporaryDir cache;
    const QString dir = cache.filePath(QStringLiteral("pkg-") + version);
    if (!QFileInfo::exists(dir + QStringLiteral("/citydata.zip"))
        && !run(QStringLiteral("python3"), QStringList{scriptPath(), dir, QStringLiteral("--version"), version}))
        return {};
    return dir;
}

// Writes citydata.zip, citydata.json and version.txt into dir.
inline bool makePackage(const QString& dir, const QString& version)
{
    const QString source = cachedPackage(version);
    if (source.isEmpty() || !QDir().mkpath(dir))
        return false;
    for (const QString& name : {QStringLiteral("citydata.zip"), QStringLiteral("citydata.json"), QStringLiteral("version.txt")}) {
        QFile::remove(dir + QLatin1Char('/') + name);
        if (!QFile::copy(source + QLatin1Char('/') + name, dir + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

// An installed data folder of that version: the package's five files, unpacked by unzip.
inline bool makeInstalled(const QString& folder, const QString& version)
{
    const QString source = cachedPackage(version);
    return !source.isEmpty()
        && run(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), source + QStringLiteral("/citydata.zip"),
                                         QStringLiteral("-d"), folder});
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace CityFixture
