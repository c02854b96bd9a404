/*
 * Picks the Python interpreter by trying the runtime roots and file names in a fixed order, and
 * collects the import folders beside it. Separately, it writes and reads the one-line text record
 * of a started process and matches command lines against it. No state is kept between calls.
 */
#include "pythonpluginhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString PythonPluginHelper::macResourcesPath()
{
    return macResourcesPath(QCoreApplication::applicationDirPath());
}

QString PythonPluginHelper::macResourcesPath(const QString& applicationDir)
{
    // Purely textual, so the folder need not exist: "/A.app/Contents/MacOS" becomes
    // "/A.app/Contents/Resources".
    return QDir::cleanPath(applicationDir + QStringLiteral("/../Resources"));
}

QStringList PythonPluginHelper::runtimeRoots()
{
    return runtimeRoots(QCoreApplication::applicationDirPath());
}

QStringList PythonPluginHelper::runtimeRoots(const QString& applicationDir)
{
    return {macResourcesPath(applicationDir) + QStringLiteral("/python"),
            QDir::cleanPath(applicationDir) + QStringLiteral("/python")};
}

QStringList PythonPluginHelper::executableCandidates(const QString& root)
{
    // The order is the preference: a versioned name counts only when neither unversioned one is
    // present.
    static const char* const names[] = {"python3", "python", "python3.14", "python3.13",
                                        "python3.12", "python3.11", "python3.10"};
    QStringList candidates;
    for (const char* name : names)
        candidates << root + QStringLiteral("/bin/") + QLatin1String(name);
    return candidates;
}

QStringList PythonPluginHelper::importPathsForRoot(const QString& root)
{
    QStringList paths;
    // With an empty root the paths below would start at "/lib", outside the bundle.
    if (root.isEmpty())
        return paths;
    const QDir lib(root + QStringLiteral("/lib"));
    // Sorting by name keeps the import order stable, but compares text: python3.10 comes before
    // python3.9.
    const QStringList versions = lib.entryList({QStringLiteral("python*")},
                                               QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& version : versions) {
        const QString sitePackages = lib.filePath(version) + QStringLiteral("/site-packages");
        if (QFileInfo(sitePackages).isDir())
            paths << sitePackages;
    }
    const QString own = root + QStringLiteral("/site-packages");
    if (QFileInfo(own).isDir())
        paths << own;
    return paths;
}

PythonPluginHelper::Runtime PythonPluginHelper::resolveRuntime()
{
    return resolveRuntime(QCoreApplication::applicationDirPath());
}

PythonPluginHelper::Runtime PythonPluginHelper::resolveRuntime(const QString& applicationDir)
{
    // A root is searched through all its names before the next one, so python3.10 in the resources
    // folder wins over python3 in the program folder.
    for (const QString& root : runtimeRoots(applicationDir)) {
        for (const QString& candidate : executableCandidates(root)) {
            // Presence decides; whether the entry is executable shows when it is started.
            if (QFileInfo::exists(candidate))
                return {candidate, root, importPathsForRoot(root), true};
        }
    }
    return {QStringLiteral("python3"), QString(), {}, false};
}

QString PythonPluginHelper::processRecord(qint64 pid, const QString& executable, const QString& script)
{
    // One call fills all three places, so a "%3" inside the executable path is left as it is.
    return QStringLiteral("%1|%2|%3\n").arg(QString::number(pid), executable, script);
}

QString PythonPluginHelper::processRecordField(const QString& record, int index)
{
    const QStringList fields = record.split(QLatin1Char('|'));
    if (index < 0 || index >= fields.size())
        return QString();
    // Trimming drops the newline after the last field: index 2 of "42|/a/python3|/b/main.py\n"
    // gives "/b/main.py".
    return fields.at(index).trimmed();
}

QString PythonPluginHelper::processRecordPid(const QString& record)
{
    return processRecordField(record, 0);
}

bool PythonPluginHelper::commandMatchesProcessRecord(const QString& command, const QString& record)
{
    const QString script = processRecordField(record, 2);
    // The empty check matters because every string contains the empty one, so a record without a
    // script would match any command.
    if (!script.isEmpty() && command.contains(script, Qt::CaseInsensitive))
        return true;
    const QString executable = processRecordField(record, 1);
    // The bare "python3" of the fallback runtime is left out here, as it would match unrelated
    // Python processes.
    if (!executable.isEmpty() && QDir::isAbsolutePath(executable)
        && command.contains(executable, Qt::CaseInsensitive))
        return true;
    // Does not consult the record: an interpreter path inside an app bundle is enough, and the
    // text ending in "python" covers python3.12 as well.
    return command.contains(QLatin1String(".app/Contents/Resources/python/bin/python"), Qt::CaseInsensitive)
        || command.contains(QLatin1String(".app/Contents/MacOS/python/bin/python"), Qt::CaseInsensitive);
}
