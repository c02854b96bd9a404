#pragma once

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QString>

// The texts a program asked its translators for, as recorded while a window test ran
// (askedtextsrecorder.cpp): each with the context and source text it was asked under.
namespace AskedTexts {

struct Text
{
    QString context;
    QString source;
    QString disambiguation;
    // Asked with a count (a plural form), as tr(text, comment, n) asks it.
    bool counted = false;

    bool operator==(const Text& other) const
    {
        return context == other.context && source == other.source && disambiguation == other.disambiguation
            && counted == other.counted;
    }
};

inline size_t qHash(const Text& text, size_t seed = 0)
{
    return qHashMulti(seed, text.context, text.source, text.disambiguation, text.counted);
}

// The variable naming the file a test program records into.
inline const char* recordVariable()
{
    return "TAVELO_ASKED_TEXTS";
}

// A record: one JSON array of [context, source, disambiguation, counted]; an absent or broken
// file reads as none, and `ok` says which.
inline QSet<Text> read(const QString& path, bool* ok = nullptr)
{
    QSet<Text> texts;
    QFile file(path);
    QJsonParseError error{};
    const QJsonDocument document =
        file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    if (ok)
        *ok = document.isArray() && error.error == QJsonParseError::NoError;
    for (const QJsonValue& entry : document.array()) {
        const QJsonArray fields = entry.toArray();
        texts.insert(Text{fields.at(0).toString(), fields.at(1).toString(), fields.at(2).toString(), fields.at(3).toBool()});
    }
    return texts;
}

inline bool write(const QString& path, const QSet<Text>& texts)
{
    QJsonArray entries;
    for (const Text& text : texts)
        entries.append(QJsonArray{text.context, text.source, text.disambiguation, text.counted});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(entries).toJson(QJsonDocument::Compact));
    return file.commit();
}

}  // namespace AskedTexts
