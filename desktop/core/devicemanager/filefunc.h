#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Atomic writes of stored files: the data goes to a temporary file beside the
// target, which replaces the target only when everything was written. On any
// failure the previous file stays as it was (or stays absent).
namespace FileFunc {

// Writes the bytes atomically; true when the new content is in place.
bool writeFile(const QString& path, const QByteArray& bytes);

// Writes the object as compact JSON (no blanks or line breaks, keys ascending).
bool writeFile(const QString& path, const QJsonObject& object);

} // namespace FileFunc
