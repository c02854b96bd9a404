#pragma once

#include <QString>
#include <QVariant>

// Reads an XML property list: dictionaries become QVariantMap, arrays QVariantList, strings
// QString, integers qlonglong, reals double, booleans bool, data QByteArray and dates
// QDateTime. An unreadable, binary or malformed file gives an invalid QVariant and the reason
// in error.
QVariant readPropertyList(const QString &path, QString *error = nullptr);
QVariant parsePropertyList(const QByteArray &bytes, QString *error = nullptr);
