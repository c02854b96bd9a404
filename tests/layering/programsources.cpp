/*
 * Turns the build's list of programs and sources into text that checks can search, keyed by path
 * relative to the source tree. Reading the list depends on line order: a program line opens an
 * entry, and the source lines after it attach to that entry until the next one. A resource file is
 * not kept itself but leads to the QML it bundles. Files that fail to open are collected by name,
 * while an unreadable list ends the run. The include check then compares the texts read with what
 * is on disk.
 */
#include "programsources.h"

#include "sourcetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace programsources {

namespace {

// The QML files a resource file bundles, read as they are: the program loads them by name.
void readQmlOf(const QString &qrc, const QDir &root, ProgramSources &read)
{
    QFile file(qrc);
    if (!file.open(QIODevice::ReadOnly)) {
        read.unreadable << root.relativeFilePath(qrc);
        return;
    }
    static const QRegularExpression entry(QStringLiteral("<file(?:\\s[^>]*)?>\\s*([^<]+\\.qml)\\s*</file>"));
    const QDir dir = QFileInfo(qrc).dir();
    const QString text = QString::fromUtf8(file.readAll());
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        // Entries are relative to the resource file's own folder. Cleaning folds any "../", so one
        // file gets one key.
        const QString path = QDir::cleanPath(dir.filePath(it.next().captured(1)));
        const QString relative = root.relativeFilePath(path);
        if (read.code.contains(relative))
            continue;
        QFile qml(path);
        if (!qml.open(QIODevice::ReadOnly)) {
            read.unreadable << relative;
            continue;
        }
        if (!read.built.isEmpty())
            read.built.last().files << relative;
        read.code.insert(relative, QString::fromUtf8(qml.readAll()));
    }
}

} // namespace

ProgramSources readProgramSources()
{
    ProgramSources read;
    QFile list(QStringLiteral(TAVELO_PROGRAM_SOURCES));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", TAVELO_PROGRAM_SOURCES);
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    static const QRegularExpression readable(QStringLiteral("\\.(cpp|h|mm|ui)$"));
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.startsWith(QLatin1String("program "))) {
            // "program NAME TYPE DIR"
            programreach::Program program;
            program.name = line.section(QLatin1Char(' '), 1, 1);
            // Any type but EXECUTABLE counts as a library, a missing one too.
            program.library = line.section(QLatin1Char(' '), 2, 2) != QLatin1String("EXECUTABLE");
            read.programs << program.name;
            read.built << program;
            // Taking everything from the fourth field on keeps a directory with spaces whole. Only
            // the top folder is kept: src/app under the root gives src.
            const QString folder = root.relativeFilePath(line.section(QLatin1Char(' '), 3)).section(QLatin1Char('/'), 0, 0);
            if (!read.folders.contains(folder))
                read.folders << folder;
        }
        if (!line.startsWith(QLatin1String("source ")))
            continue;
        const QString path = line.mid(7);
        // Tested on the full path, since the build directory may lie inside the source tree. The
        // slash keeps a sibling such as build-notes from matching build.
        if (path.startsWith(QStringLiteral(TAVELO_BUILD_DIR "/")))
            continue;
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("..")))
            continue;
        if (path.endsWith(QLatin1String(".qrc"))) {
            readQmlOf(path, root, read);
            continue;
        }
        if (!readable.match(path).hasMatch())
            continue;
        // Done before the duplicate test below, so a source shared by two programs is listed under
        // both but read once.
        if (!read.built.isEmpty())
            read.built.last().files << relative;
        if (read.code.contains(relative))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            read.unreadable << relative;
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        // A form is XML and stays as written; the rest loses its comments, so commented-out code
        // can't match a search.
        read.code.insert(relative, relative.endsWith(QLatin1String(".ui")) ? text : sourcetext::withoutComments(text));
    }
    return read;
}

QStringList unlistedIncludes(const Sources &program, const QStringList &folders)
{
    QHash<QString, QStringList> byName; // file name -> the tree's files of that name
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    sourcetext::forEachSource(root, folders, [&byName](const QString &relative, const QString &) {
        byName[relative.section(QLatin1Char('/'), -1)] << relative;
    });
    static const QRegularExpression include(QStringLiteral("#\\s*include\\s*[\"<]([^\">]+)[\">]"));
    QStringList missing;
    for (auto it = program.cbegin(); it != program.cend(); ++it) {
        for (auto m = include.globalMatch(it.value()); m.hasNext();) {
            const QString written = m.next().captured(1);
            QStringList candidates;
            // The added slash makes whole path parts match: core/a.h fits src/core/a.h but not
            // src/score/a.h.
            for (const QString &file : byName.value(written.section(QLatin1Char('/'), -1)))
                if (file == written || file.endsWith(QLatin1Char('/') + written))
                    candidates << file;
            // No candidate means the header isn't in the searched folders, as with a library's.
            // With several, one that the program lists is enough.
            if (!candidates.isEmpty()
                && std::none_of(candidates.cbegin(), candidates.cend(), [&program](const QString &c) { return program.contains(c); }))
                missing << QStringLiteral("%1 (included by %2)").arg(candidates.join(QStringLiteral(" or ")), it.key());
        }
    }
    // Repeats arise when one file includes the same header twice.
    missing.removeDuplicates();
    missing.sort();
    return missing;
}

Sources readTests()
{
    Sources sources;
    const int count = sourcetext::forEachSource(QDir(QStringLiteral(TAVELO_SOURCE_DIR)), {QStringLiteral("tests")},
                                                [&sources](const QString &relative, const QString &text) {
                                                    sources.insert(relative, sourcetext::withoutComments(text));
                                                });
    if (count <= 0)
        qFatal("cannot read the tests");
    return sources;
}

} // namespace programsources
