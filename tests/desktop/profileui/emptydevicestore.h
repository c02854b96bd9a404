#pragma once

#include "devicemanager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

// The data and configuration folders below `root`, and a device store of the current layout with
// no device in it (where each device's "hasLoadDefProfile" lives), read by the DeviceManager.
// Call it with QVERIFY-style checks: it fails the running test when a file cannot be written.
inline void prepareEmptyDeviceStore(const QTemporaryDir& root)
{
    QVERIFY(root.isValid());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    const QString config = root.filePath(QStringLiteral("devices/"));
    QVERIFY(QDir().mkpath(config));
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("device_source.json"), QByteArray(R"({"Devices":[]})")},
                                      std::pair{QStringLiteral("setting_source.json"),
                                                QByteArray(R"({"CurrentDeviceType":"","Devices":[]})")}}) {
        QFile file(config + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    DeviceManager::setInstanceConfigFolder(config);
    DeviceManager::instance().init();
}
