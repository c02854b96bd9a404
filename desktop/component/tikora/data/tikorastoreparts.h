#pragma once

// What the parts of the desk clock's store share: its records' copies, the
// units and tokens its held changes are named by, and its log category.

#include "tikoradatamanager.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTikoraStore)

namespace tikorastore {

inline TikoraAppFactory& factory()
{
    return TikoraAppFactory::instance();
}

inline const char* const kCategoryKeys[4] = {"socialMediaApps", "scheduleApps", "diyApps", "toolApps"};

inline std::shared_ptr<TikoraAppData> copyOf(const std::shared_ptr<TikoraAppData>& app)
{
    return app ? TikoraAppFactory::copy(*app) : nullptr;
}

inline QList<std::shared_ptr<TikoraAppData>> copiesOf(const TikoraDataManager::AppMap& map)
{
    QList<std::shared_ptr<TikoraAppData>> list;
    for (const auto& app : map) {
        if (auto copy = copyOf(app))
            list << copy;
    }
    return list;
}

// The stored record itself (not a copy) of a clock's app, or null.
inline std::shared_ptr<TikoraAppData> storedRecord(QMap<QString, TikoraDataManager::DeviceData>& devices, const QString& sn,
                                            TikoraAppCategory category, TikoraAppType type)
{
    const auto it = devices.find(sn);
    if (it == devices.end())
        return nullptr;
    const TikoraDataManager::AppMap* map = it->map(category);
    return map ? map->value(type) : nullptr;
}

// The unit of a held change: what it changes, in parts no serial or field name can run into
// each other. Changes of different units never touch each other's values.
inline QString changeUnit(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QChar(0x1f));
}

inline QString recordUnit(const QString& sn, int category, int type)
{
    return changeUnit({QStringLiteral("record"), sn, QString::number(category), QString::number(type)});
}

// The tokens of what held changes touch: all of a record's (or settings part's) values, whether
// the record is there, one field of its JSON form, what an edit's part names.
inline const QString kAllValues = QStringLiteral("*");
inline const QString kPresence = QStringLiteral("presence");

inline QString fieldToken(const QString& field)
{
    return QStringLiteral("field:") + field;
}

inline QString partToken(const QString& part)
{
    return QStringLiteral("part:") + part;
}

} // namespace tikorastore
