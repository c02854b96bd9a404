#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// How the texts the log's mask reads are written: JSON strings and values, percent-escapes,
// credentials, addresses, UTF-8 bytes (logtextforms.cpp tells each); shared by the mask's own
// files only.
namespace LogRedaction::Forms {

// JSON and quoted strings.
qsizetype quotedEnd(QStringView s, qsizetype open, QChar quote, bool *closed);
qsizetype valueEnd(QStringView s, qsizetype at);
QString decoded(QStringView raw, QList<qsizetype> *at = nullptr);
QString encoded(QStringView text);
bool isEscapedJson(QStringView s);

// Names and percent-escapes. A combining mark is a name's as the letter it follows is
// ("contrasen\u0303a", written decomposed), and so are the full-width forms of "_", "-" and "."
// ("ａｐｉ＿ｋｅｙ").
inline bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'%' || c == u'.' || c == u'-' || (c.unicode() >= 0x300 && c.isMark())
        || c == u'\uFF3F' || c == u'\uFF0D' || c == u'\uFF0E';
}
int escapedAscii(QChar high, QChar low);
bool spellsStructure(QStringView word);
QString percentSpelt(const QString &mask);

// Credentials and addresses.
bool isTokenChar(QChar c);
bool isBasicCredential(QStringView token);
bool isAddress(QStringView s);

// UTF-8 bytes as text, with where each character begins.
QString decodedBytes(QByteArrayView utf8, std::vector<qsizetype> *at);

} // namespace LogRedaction::Forms
