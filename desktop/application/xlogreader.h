#pragma once

#include <QByteArray>
#include <QString>

// Reads the files written by XlogWriter back into their plain text.
class XlogReader
{
public:
    // The plain text of every block, in file order; ok is false when a block is damaged (the text
    // of the blocks before it is still returned).
    static QByteArray decode(const QByteArray &fileBytes, bool *ok = nullptr);
    static QByteArray readFile(const QString &path, bool *ok = nullptr);
};
