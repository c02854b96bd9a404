#pragma once

#include "devicemanager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

// A device store of the current layout with no device in it (where each device's
// "hasLoadDefProfile" lives) in the folder `config`, read by the DeviceManager. It fails the
// running test when a file cannot be written.
inline void useEmptyDeviceStore(const QString& config)
{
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

// The data and configuration folders below `root`, and an empty device store there.
inline void prepareEmptyDeviceStore(const QTemporaryDir& root)
{
    QVERIFY(root.isValid());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    useEmptyDeviceStore(root.filePath(QStringLiteral("devices/")));
}
