#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

// Reading the program sources as code, for the tests that hold a rule over all of them.
namespace sourcetext {

// Comments out, string and character literals kept whole (an address's "//" starts no comment),
// line breaks kept so that line numbers hold.
inline QString withoutComments(const QString &text)
{
    static const QRegularExpression token(QStringLiteral(
        "\"(?:\\\\.|[^\"\\\\\\n])*\"|'(?:\\\\.|[^'\\\\\\n])*'|//[^\\n]*|/\\*.*?\\*/"),
        QRegularExpression::DotMatchesEverythingOption);
    QString code;
    qsizetype at = 0;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        code += QStringView(text).mid(at, match.capturedStart() - at);
        const QString found = match.captured();
        code += found.startsWith(QLatin1Char('/')) ? QString(found.count(QLatin1Char('\n')), QLatin1Char('\n')) : found;
        at = match.capturedEnd();
    }
    code += QStringView(text).mid(at);
    return code;
}

// Each C++ source and header under the folders of root (its path relative to root), with its text.
// Returns how many files were read, -1 when one could not be.
inline int forEachSource(const QDir &root, const QStringList &folders,
                         const std::function<void(const QString &relative, const QString &text)> &visit)
{
    int files = 0;
    for (const QString &folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.mm")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return -1;
            visit(root.relativeFilePath(path), QString::fromUtf8(file.readAll()));
            ++files;
        }
    }
    return files;
}

} // namespace sourcetext
