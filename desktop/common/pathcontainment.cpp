#include "pathcontainment.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace PathContainment {

namespace {
QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString& path, const QString& root)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < root.size() ? root : path.left(slash);
}

QString absoluteOf(const QString& input)
{
    const QString path = QDir::fromNativeSeparators(input);
    return QDir::isRelativePath(path) ? joined(QDir::currentPath(), path) : path;
}

// "/" here; a drive root such as "C:/" elsewhere.
QString rootOf(const QString& absolute)
{
    return absolute.startsWith(QLatin1Char('/')) ? QStringLiteral("/")
                                                 : absolute.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
}
}

QString resolvedPath(const QString& input)
{
    if (input.isEmpty())
        return {};
    const QString path = absoluteOf(input);
    const QString root = rootOf(path);
    const QStringList parts = path.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);

    // Component by component rather than a textual clean: "link/.." is the parent of the
    // link's target, not the folder that holds the link.
    QString current = root;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current = parentOf(current, root);
            continue;
        }
        const QString next = joined(current, part);
        const QFileInfo info(next);
        if (info.exists()) {
            const QString real = info.canonicalFilePath();
            if (real.isEmpty())
                return {};
            current = real;
        } else if (info.isSymbolicLink()) {
            return {}; // dangling or looping
        } else {
            current = next;
        }
    }
    return current;
}

std::optional<QString> relativePathInside(const QString& path, const QString& folder)
{
    const QString real = resolvedPath(path);
    const QString base = resolvedPath(folder);
    if (real.isEmpty() || base.isEmpty())
        return std::nullopt;
    if (real == base)
        return QString(QLatin1String(""));
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (!real.startsWith(prefix))
        return std::nullopt;
    return real.mid(prefix.size());
}

bool isPathInside(const QString& path, const QString& folder)
{
    const std::optional<QString> relative = relativePathInside(path, folder);
    return relative && !relative->isEmpty();
}

bool isPathInsideWithoutLinks(const QString& input, const QString& folder)
{
    const QString base = resolvedPath(folder);
    if (input.isEmpty() || base.isEmpty())
        return false;
    const QString path = absoluteOf(input);
    const QString root = rootOf(path);
    const QStringList parts = path.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // From the root down to the first place where the path is the folder; everything below it
    // is taken as written. Judged from below, "folder/self/x.png" with self a link back to the
    // folder would pass, though the write goes through that link.
    QString prefix = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        prefix = joined(prefix, parts.at(i));
        if (resolvedPath(prefix) != base)
            continue;
        if (i + 1 == parts.size())
            return false; // the folder itself
        QString current = prefix;
        for (qsizetype k = i + 1; k < parts.size(); ++k) {
            const QString& part = parts.at(k);
            // "link/.." is where the link's target is; "." and ".." have no place below the folder.
            if (part == QLatin1String(".") || part == QLatin1String(".."))
                return false;
            current = joined(current, part);
            const QFileInfo info(current);
            if (info.isSymLink() || info.isJunction())
                return false;
        }
        return true;
    }
    return false;
}

} // namespace PathContainment
