/*
 * Walks the program trees on disk, records the path by which an include can reach each source or
 * form, then checks the sources' #include lines against the rules. collect() has to fill the
 * lookup tables before checkFile() reads the first source, because a name may resolve to a file
 * found late in the walk. Each include goes from checkFile() through resolve() to checkInclude(),
 * and all three add their findings to one Result. Exceptions are marked as they are used, so the
 * unused ones can be listed only after the last file.
 */
#include "includegraph.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace IncludeGraph {

QString layerName(Layer layer)
{
    switch (layer) {
    case Ground: return QStringLiteral("ground");
    case Core: return QStringLiteral("core");
    case Components: return QStringLiteral("components");
    case MainWindow: return QStringLiteral("main window");
    case Shell: return QStringLiteral("shell");
    case NoLayer: break;
    }
    return QStringLiteral("no layer");
}

namespace {

// The first path component: "app/core/x.h" gives "app". The result is compared with the first
// entry of Rules::programs, which therefore has to be a single folder name without a slash.
QString programOf(const QString &path)
{
    return path.section(QLatin1Char('/'), 0, 0);
}

// A prefix ending in "/" covers everything below that folder; one without it matches only that
// exact path, so "app/a.h" does not cover "app/a.hpp".
bool underAny(const QString &path, const QStringList &prefixes)
{
    for (const QString &prefix : prefixes) {
        if (prefix.endsWith(QLatin1Char('/')) ? path.startsWith(prefix) : path == prefix)
            return true;
    }
    return false;
}

class Checker
{
public:
    Checker(const QString &root, const Rules &rules) : m_root(root), m_rules(rules) {}

    Result run()
    {
        collect();
        for (const QString &file : std::as_const(m_sources))
            checkFile(file);
        // checkInclude() stops at the first exception that fits, so one whose includes are all
        // covered by earlier entries is listed here as unused. The key leaves out the reason, so
        // entries alike in both paths count as used together.
        for (const Exception &exception : m_rules.exceptions) {
            if (!m_usedExceptions.contains(exception.to + QLatin1Char('|') + exception.from.join(QLatin1Char(','))))
                m_result.unusedExceptions << exception;
        }
        m_result.violations.removeDuplicates();
        return m_result;
    }

private:
    // Every file a name can resolve to. A form "x.ui" stands for the generated "ui_x.h" beside it
    // and a template "x.h.in" for the configured "x.h".
    void collect()
    {
        static const QStringList sourceSuffixes{QStringLiteral(".h"),   QStringLiteral(".hpp"), QStringLiteral(".hh"),
                                                QStringLiteral(".cpp"), QStringLiteral(".cc"),  QStringLiteral(".cxx"),
                                                QStringLiteral(".c"),   QStringLiteral(".mm"),  QStringLiteral(".h.in")};
        const QDir root(m_root);
        for (const QString &program : m_rules.programs) {
            QDirIterator it(root.filePath(program), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = root.relativeFilePath(it.next());
                const QString name = path.section(QLatin1Char('/'), -1);
                QString provides;
                // A form is known only by its generated header and is not read for includes
                // itself: "app/about.ui" provides "app/ui_about.h".
                if (name.endsWith(QLatin1String(".ui"))) {
                    provides = path.left(path.size() - name.size()) + QStringLiteral("ui_") + name.chopped(3)
                        + QStringLiteral(".h");
                } else if (std::any_of(sourceSuffixes.cbegin(), sourceSuffixes.cend(),
                                       [&name](const QString &suffix) { return name.endsWith(suffix); })) {
                    m_sources << path;
                    provides = name.endsWith(QLatin1String(".h.in")) ? path.chopped(3) : path;
                } else {
                    continue;
                }
                m_known.insert(provides);
                m_byName[provides.section(QLatin1Char('/'), -1).toLower()] << provides;
            }
        }
        // The directory walk promises no order; sorting keeps the report the same from run to run.
        m_sources.sort();
    }

    QString desktop() const { return m_rules.programs.value(0); }

    // The longest matching prefix wins, whatever the table's order: with "app/" as Shell and
    // "app/core/" as Core, "app/core/x.h" is Core. Between equal prefixes the earlier entry stays,
    // since only a longer one replaces it.
    Layer layerOf(const QString &path) const
    {
        Layer layer = NoLayer;
        int longest = -1;
        for (const FolderLayer &entry : m_rules.desktopLayers) {
            if (path.startsWith(entry.prefix) && entry.prefix.size() > longest) {
                longest = int(entry.prefix.size());
                layer = entry.layer;
            }
        }
        return layer;
    }

    // The program and, in the desktop tree, the layer: what decides whether an include may be made.
    QString placeOf(const QString &path) const
    {
        const QString program = programOf(path);
        return program == desktop() ? program + QLatin1Char(':') + layerName(layerOf(path)) : program;
    }

    std::optional<QString> resolve(const Include &include, bool quoted)
    {
        const QString &name = include.written;
        if (quoted) {
            // cleanPath() folds parent steps, so "../core/x.h" written in "app/ui/a.cpp" is looked
            // up as "app/core/x.h". This has to come first, because a name with ".." cannot be
            // matched by its ending further down.
            const QString beside = QDir::cleanPath(QFileInfo(include.file).path() + QLatin1Char('/') + name);
            if (m_known.contains(beside))
                return beside;
        }
        if (name.contains(QLatin1String("..")))
            return std::nullopt;
        const QString lowerName = name.toLower();
        QStringList candidates;
        for (const QString &path : m_byName.value(name.section(QLatin1Char('/'), -1).toLower())) {
            const QString lowerPath = path.toLower();
            // The leading slash makes whole folder names match: "re/x.h" does not find "core/x.h".
            // Equality covers a name written from the root. Both sides are lower-cased, unlike the
            // lookup beside the file, which is case-sensitive.
            if (lowerPath == lowerName || lowerPath.endsWith(QLatin1Char('/') + lowerName))
                candidates << path;
        }
        QStringList own;
        for (const QString &path : std::as_const(candidates)) {
            if (programOf(path) == programOf(include.file))
                own << path;
        }
        if (!own.isEmpty())
            candidates = own;
        if (candidates.isEmpty())
            return std::nullopt;
        candidates.sort();
        // Several files of one name are harmless while they sit in the same place; otherwise the
        // include may reach either, and the checker cannot tell which the compiler takes.
        QSet<QString> places;
        for (const QString &path : std::as_const(candidates))
            places.insert(placeOf(path));
        if (places.size() > 1) {
            m_result.violations << QStringLiteral("%1:%2 includes \"%3\", a name several files in different layers or "
                                                  "programs have (%4): include it by a path that names one")
                                       .arg(include.file)
                                       .arg(include.line)
                                       .arg(name, candidates.join(QStringLiteral(", ")));
            // Without a target the include is neither counted nor checked against the layers; the
            // ambiguity is its one finding.
            return std::nullopt;
        }
        return candidates.first();
    }

    void checkFile(const QString &file)
    {
        // Reported once here for the whole file; checkInclude() then leaves out the layer
        // comparison for includes to or from such a file.
        if (programOf(file) == desktop() && layerOf(file) == NoLayer) {
            m_result.violations << QStringLiteral("%1: its folder has no layer; give the folder one in the layer table")
                                       .arg(file);
        }
        QFile in(QDir(m_root).filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            return;
        // Conditionals are not evaluated, so an include under any #if counts. The anchor leaves
        // out lines where something other than space precedes the #, such as a // comment, and a
        // macro in place of the file name does not match.
        static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
        int lineNumber = 0;
        while (!in.atEnd()) {
            const QString line = QString::fromUtf8(in.readLine());
            ++lineNumber;
            const QRegularExpressionMatch match = includeLine.match(line);
            if (!match.hasMatch())
                continue;
            Include include{file, lineNumber, match.captured(2).trimmed(), QString()};
            const std::optional<QString> target = resolve(include, match.captured(1) == QLatin1String("\""));
            if (!target || *target == file)
                continue;
            include.target = *target;
            ++m_result.includesChecked;
            checkInclude(include);
        }
    }

    void checkInclude(const Include &include)
    {
        const QString from = programOf(include.file);
        const QString to = programOf(include.target);
        const QString where = QStringLiteral("%1:%2 includes %3").arg(include.file).arg(include.line).arg(include.target);
        if (from != to) {
            // A shared header is made to be built by every program that includes it.
            if (underAny(include.target, m_rules.sharedWithSiblings))
                return;
            m_result.violations << QStringLiteral("%1: the program %2/ includes from the program %3/; of %4/ the other "
                                                  "programs include only the headers made to be shared (%5)")
                                       .arg(where, from, to, desktop(),
                                            m_rules.sharedWithSiblings.join(QStringLiteral(", ")));
            return;
        }
        if (from != desktop())
            return;
        // This comes before the exceptions, so none of them can let a shared header reach an
        // unshared one.
        if (underAny(include.file, m_rules.sharedWithSiblings)
            && !underAny(include.target, m_rules.sharedWithSiblings)) {
            m_result.violations << QStringLiteral("%1: a header shared with the other programs includes one that is not "
                                                  "shared, so they could not build it")
                                       .arg(where);
            return;
        }
        const Layer fromLayer = layerOf(include.file);
        const Layer toLayer = layerOf(include.target);
        // NoLayer has the highest value in the enum, so it must be ruled out apart from the
        // comparison. Core (1) including Components (2) goes on to the exceptions; MainWindow (3)
        // including Core (1) returns here.
        if (fromLayer == NoLayer || toLayer == NoLayer || toLayer <= fromLayer)
            return;
        for (const Exception &exception : m_rules.exceptions) {
            if (underAny(include.file, exception.from) && underAny(include.target, {exception.to})) {
                m_usedExceptions.insert(exception.to + QLatin1Char('|') + exception.from.join(QLatin1Char(',')));
                return;
            }
        }
        m_result.violations << QStringLiteral("%1: %2 (%3) includes %4 (%5), a higher layer")
                                   .arg(where, include.file, layerName(fromLayer), include.target, layerName(toLayer));
    }

    QString m_root;
    // A reference, not a copy: the caller's rules must outlive the checker. In check() they do, as
    // the temporary Checker ends with the return expression.
    const Rules &m_rules;
    QStringList m_sources;
    QSet<QString> m_known;
    QHash<QString, QStringList> m_byName;
    QSet<QString> m_usedExceptions;
    Result m_result;
};

}  // namespace

Result check(const QString &root, const Rules &rules)
{
    return Checker(root, rules).run();
}

}  // namespace IncludeGraph
