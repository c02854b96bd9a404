/*
 * Turns the device-type JSON into a lookup table from type name to key grid. Parsing goes from the
 * file to each type's record and on to its layout, and a missing or malformed part becomes a
 * default instead of an error. A size that could not be read is kept as -1, which getRows and
 * getColumns replace with the caller's fallback.
 */
#include "devicetypesource.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// A grid size is a whole, positive 32-bit number; anything else is "not given"
// so that lookups fall back instead of yielding an empty or negative grid.
qint32 gridSize(const QJsonValue& value)
{
    if (!value.isDouble())
        return -1;
    const double number = value.toDouble();
    // 5 and 5.0 pass; 0, 2.5 and 2147483648 give -1. The upper bound has to be tested before the
    // cast, since converting a double outside the qint32 range is undefined.
    if (std::floor(number) != number || number < 1
        || number > double(std::numeric_limits<qint32>::max()))
        return -1;
    return qint32(number);
}

} // namespace

DeviceTypeSource::DeviceTypeLayout DeviceTypeSource::DeviceTypeLayout::fromJson(const QJsonObject& layout)
{
    DeviceTypeLayout result;
    result.columns = gridSize(layout.value(QStringLiteral("Columns")));
    result.rows = gridSize(layout.value(QStringLiteral("Rows")));
    // The order of the keys is by text, not by number: with "3_2" and "10_1" the first is "10_1".
    const QJsonObject fixed = layout.value(QStringLiteral("FixedItem")).toObject();
    // QJsonObject keeps its keys sorted, so the first key is the smallest one.
    result.fixedItem = fixed.isEmpty() ? QStringLiteral("3_2") : fixed.keys().constFirst();
    result.largeItem = layout.value(QStringLiteral("LargeItem")).toObject();
    return result;
}

DeviceTypeSource::DeviceTypeInfo DeviceTypeSource::DeviceTypeInfo::fromJson(const QJsonObject& record)
{
    DeviceTypeInfo info;
    info.layout = DeviceTypeLayout::fromJson(record.value(QStringLiteral("Layout")).toObject());
    return info;
}

DeviceTypeSource DeviceTypeSource::fromJson(const QJsonObject& file)
{
    DeviceTypeSource source;
    const QJsonObject types = file.value(QStringLiteral("DeviceType")).toObject();
    for (auto it = types.constBegin(); it != types.constEnd(); ++it)
        source.m_types.insert(it.key(), DeviceTypeInfo::fromJson(it.value().toObject()));
    return source;
}

QString DeviceTypeSource::toString() const
{
    QString text;
    for (auto it = m_types.constBegin(); it != m_types.constEnd(); ++it) {
        // Rows come before columns, so a type A with 3 rows and 5 columns adds "A 3 5|". The
        // three-argument arg fills all places in one pass, so a % sequence inside a type name is
        // not expanded.
        text += QStringLiteral("%1 %2 %3|").arg(it.key(), QString::number(it.value().layout.rows),
                                                 QString::number(it.value().layout.columns));
    }
    return text;
}

int DeviceTypeSource::getRows(const QString& type, int fallback) const
{
    const auto it = m_types.constFind(type);
    if (it == m_types.constEnd() || it->layout.rows < 1)
        return fallback;
    return it->layout.rows;
}

int DeviceTypeSource::getColumns(const QString& type, int fallback) const
{
    const auto it = m_types.constFind(type);
    if (it == m_types.constEnd() || it->layout.columns < 1)
        return fallback;
    return it->layout.columns;
}
