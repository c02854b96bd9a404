#pragma once

#include <QString>
#include <QStringList>

// Which Python interpreter runs a script plug-in, which import folders it needs, and how a
// started Python process is recorded so that the next start of the application can find and stop
// it if it outlived the run. Every call looks at the file system anew.
class PythonPluginHelper
{
public:
    struct Runtime
    {
        QString executable;      // absolute path, or "python3" when the bundle holds none
        QString root;            // the runtime folder the interpreter was found in
        QStringList importPaths; // its "site-packages" folders
        bool found = false;      // true when the interpreter comes from the bundle
    };

    // The bundle's resources folder: the program folder followed by "/../Resources", cleaned.
    static QString macResourcesPath();
    static QString macResourcesPath(const QString& applicationDir);
    // "python" in the resources folder, then "python" in the program folder.
    static QStringList runtimeRoots();
    static QStringList runtimeRoots(const QString& applicationDir);
    // bin/python3, bin/python, bin/python3.14 ... bin/python3.10 under the root.
    static QStringList executableCandidates(const QString& root);
    // lib/python*/site-packages, then site-packages of the root, those that exist.
    static QStringList importPathsForRoot(const QString& root);
    static Runtime resolveRuntime();
    static Runtime resolveRuntime(const QString& applicationDir);

    // "pid|executable|script\n".
    static QString processRecord(qint64 pid, const QString& executable, const QString& script);
    // Field index of a record, trimmed; empty when the record has fewer fields.
    static QString processRecordField(const QString& record, int index);
    static QString processRecordPid(const QString& record);
    // Whether a process command line belongs to the record; the caller compares the pid.
    static bool commandMatchesProcessRecord(const QString& command, const QString& record);
};
