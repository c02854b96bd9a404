#pragma once

// Stand-ins for the board's programs: small scripts put at board paths that append their name and
// arguments to one record file, print a given text and exit with a given code.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace standins {

// One line per call in the record: the program's file name and its arguments, separated by tabs.
inline bool install(const QString &path, const QString &record, const QByteArray &output = {}, int exitCode = 0)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray script = "#!/bin/sh\n"
                              "{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf '\\t%s' \"$a\"; done; printf '\\n'; } >> '"
        + QFile::encodeName(record) + "'\n"
        + "printf '%s' '" + output + "'\n"
        + "exit " + QByteArray::number(exitCode) + "\n";
    if (file.write(script) != script.size())
        return false;
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

inline QStringList calls(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace standins
