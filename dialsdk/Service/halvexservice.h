#pragma once

#include "devicelist.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <optional>

namespace halvex {

class HLogger;

// Library-wide settings: the customer code and the debug switch, and the device lists they select.
class HalvexService
{
public:
    static HalvexService& instance();

    static QString version();
    static QString bulidTime();
    void setDebug(bool debug, const QString& code);
    void setCustomCode(const QString& code);
    QString customCode() const;

    std::optional<QList<HidMatch>> getHidDevices() const;
    std::optional<QList<quint16>> getServiceUuids() const;

private:
    HalvexService() = default;
    mutable std::mutex m_mutex;
    bool m_debug = false;
    std::optional<QString> m_customCode;
    // The loggers debug adds, kept so that a host that starts the library again adds none twice.
    std::shared_ptr<HLogger> m_consoleLogger;
    std::shared_ptr<HLogger> m_fileLogger;
    QString m_logPath;
};

namespace JsonUtils {
// The record as indented JSON text; empty when it cannot be written as JSON.
std::optional<QByteArray> toJson(const QVariantMap& record);
}

} // namespace halvex
