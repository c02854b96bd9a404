/*
 * Turns an XML property list into nested QVariant values: maps for dictionaries, lists for arrays
 * and plain values for the rest. readPropertyList loads the file and parsePropertyList checks the
 * root, then readValue descends through readDict and readArray, which call it again for each
 * child. Errors are raised on the shared XML reader, which ends the loops at every level, and the
 * caller gets an invalid QVariant.
 */
#include "plistreader.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// Far deeper than any real property list; a file nested deeper is refused instead of
// exhausting the stack.
constexpr int kMaxDepth = 256;
// Property lists read here (bundle information, Bluetooth preferences) are small.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

QVariant readValue(QXmlStreamReader &xml, int depth);

QVariant readDict(QXmlStreamReader &xml, int depth)
{
    QVariantMap map;
    QString key;
    bool haveKey = false;
    // The loop ends at the dictionary's closing tag, which works only because each value reader
    // consumes its own element completely. A repeated key keeps its last value, and a key with no
    // value after it is dropped.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("key")) {
            key = xml.readElementText();
            haveKey = true;
            continue;
        }
        const QVariant value = readValue(xml, depth + 1);
        if (xml.hasError())
            return QVariant();
        if (!haveKey) {
            xml.raiseError(QStringLiteral("dictionary value without a key"));
            return QVariant();
        }
        map.insert(key, value);
        // Each key serves one value; clearing the flag makes a second value in a row an error
        // instead of overwriting the first.
        haveKey = false;
    }
    return map;
}

QVariant readArray(QXmlStreamReader &xml, int depth)
{
    QVariantList list;
    while (xml.readNextStartElement()) {
        list.append(readValue(xml, depth + 1));
        if (xml.hasError())
            return QVariant();
    }
    return list;
}

// Reads the element the reader stands on, up to and including its end.
QVariant readValue(QXmlStreamReader &xml, int depth)
{
    const QStringView name = xml.name();
    // The root value has depth 1 and every nested level adds one, so the check stops the recursion
    // at depth 257.
    if (depth > kMaxDepth) {
        xml.raiseError(QStringLiteral("property list nested too deeply"));
        return QVariant();
    }
    if (name == QLatin1String("dict"))
        return readDict(xml, depth);
    if (name == QLatin1String("array"))
        return readArray(xml, depth);
    if (name == QLatin1String("string"))
        return xml.readElementText();
    if (name == QLatin1String("integer")) {
        bool ok = false;
        const qlonglong value = xml.readElementText().trimmed().toLongLong(&ok);
        if (!ok)
            xml.raiseError(QStringLiteral("bad integer"));
        return value;
    }
    if (name == QLatin1String("real"))
        return xml.readElementText().trimmed().toDouble();
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        const bool value = name == QLatin1String("true");
        // Moves past the closing tag, which the text-reading branches do through readElementText.
        xml.skipCurrentElement();
        return value;
    }
    if (name == QLatin1String("data"))
        return QByteArray::fromBase64(xml.readElementText().toLatin1());
    if (name == QLatin1String("date"))
        return QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
    xml.raiseError(QStringLiteral("unknown element %1").arg(name.toString()));
    return QVariant();
}

} // namespace

QVariant parsePropertyList(const QByteArray &bytes, QString *error)
{
    // The binary format starts with these bytes and is not XML, so it gets its own message instead
    // of a confusing parse error.
    if (bytes.startsWith("bplist")) {
        if (error)
            *error = QStringLiteral("binary property lists are not supported");
        return QVariant();
    }
    QXmlStreamReader xml(bytes);
    QVariant result;
    if (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("plist")) {
            xml.raiseError(QStringLiteral("not a property list"));
        } else if (xml.readNextStartElement()) {
            result = readValue(xml, 1);
        }
    }
    // The reader's error is checked before the result is used, so a partly read list is never
    // returned.
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return QVariant();
    }
    // A root element without a value inside is no XML error, so it is reported separately. The
    // error text is left unchanged on success.
    if (!result.isValid() && error)
        *error = QStringLiteral("empty property list");
    return result;
}

QVariant readPropertyList(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return QVariant();
    }
    // Checked before readAll, so an oversized file is not loaded into memory.
    if (file.size() > kMaxFileSize) {
        if (error)
            *error = QStringLiteral("property list too large");
        return QVariant();
    }
    return parsePropertyList(file.readAll(), error);
}
