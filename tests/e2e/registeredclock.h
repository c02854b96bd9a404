#pragma once

// A desk clock added in an earlier run and kept as the current device, as the application
// stores it: a start then shows the clock's module.

#include "deckappfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace e2e {

// `serial` is a desk clock's (its product code, index 5..8, the clock's); `mac` as "AA:BB:...".
inline bool registerCurrentClock(const DeckAppFixture& fixture, const QString& serial, const QString& mac)
{
    const QString config = fixture.dataRoot() + QStringLiteral("Config/");
    const QJsonObject device{{"Model", "WM415"}, {"Name", "Desk"}, {"Type", "WM415"}, {"UUID", serial}, {"MacAddress", mac}};
    const QJsonObject settings{{"Brightness", 86},
                               {"CurrentDevice", serial},
                               {"CurrentProfile", "Default Profile"},
                               {"DeviceType", "WM415"},
                               {"hasLoadDefProfile", 1}};
    return DeckAppFixture::writeFile(config + QStringLiteral("device_source.json"),
                                     QJsonDocument(QJsonObject{{"Devices", QJsonArray{device}}}).toJson())
        && DeckAppFixture::writeFile(
               config + QStringLiteral("setting_source.json"),
               QJsonDocument(QJsonObject{{"CurrentDeviceType", serial}, {"Devices", QJsonArray{settings}}}).toJson());
}

}  // namespace e2e
