#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

// The key grid of every device type, parsed from the device-type file.
class DeviceTypeSource
{
public:
    struct DeviceTypeLayout
    {
        // -1 stands for "not given": lookups then answer the caller's fallback.
        qint32 columns = -1;
        qint32 rows = -1;
        QString fixedItem = QStringLiteral("3_2");
        QJsonObject largeItem;

        static DeviceTypeLayout fromJson(const QJsonObject& layout);
    };

    struct DeviceTypeInfo
    {
        DeviceTypeLayout layout;

        static DeviceTypeInfo fromJson(const QJsonObject& record);
    };

    static DeviceTypeSource fromJson(const QJsonObject& file);

    QString toString() const;
    int getRows(const QString& type, int fallback) const;
    int getColumns(const QString& type, int fallback) const;

    bool contains(const QString& type) const { return m_types.contains(type); }
    // The type's record, or a default record when the type is not listed.
    DeviceTypeInfo info(const QString& type) const { return m_types.value(type); }
    bool isEmpty() const { return m_types.isEmpty(); }

private:
    QMap<QString, DeviceTypeInfo> m_types;
};
