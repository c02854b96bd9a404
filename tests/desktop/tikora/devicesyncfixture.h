/*
 * Supplies a simulated clock's canned answers and turns module lists into sets for comparison. A
 * test calls fill() on its clock before the code under test loads from it, then compares the
 * modules reported with those expected. The store is reached through its singleton, so it is
 * shared state and not a fresh object for each test.
 */
#pragma once

// What the desk clock synchronisation tests share: a clock with content in every module, the
// module sets of a load, and the program's one store.
#include "privatehome.h"
#include "clocksimulator.h"
#include "storedpictures.h"
#include "logcapture.h"

#include <deviceprotocolservice.h>
#include <deviceprotocolconverter.h>
#include <devicesyncservice.h>
#include <tikoradatamanagercontroller.h>

#include <tikoralocale.h>
#include <logredaction.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <cstdio>

namespace devicesync {


inline const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACwAAAAAAQABAAACAkQBADs=");

// A clock with content in every module.
inline void fill(ClockSimulator& clock, const QString& sn)
{
    // The serial number replaces %1 as plain text without JSON escaping, so it must not contain
    // quotes or backslashes.
    clock.setAnswer("GET /getBase", 200, QString(R"({"devSn":"%1","mac":"AA","appVer":"1.0","mcuVer":"2.0"})").arg(sn).toUtf8());
    clock.setAnswer("GET /getConfig", 200, R"({"volume":5,"brightness":{"level":"low","low":10,"mid":50,"high":90}})");
    clock.setAnswer("GET /getSocial", 200, R"({"socialInfos":{"weibo":{"uid":"w1","token":"t","enable":true}},"socialOrder":[4,1]})");
    clock.setAnswer("GET /getCalendar", 200, R"({"calendarInfos":{"google":{"url":"https://g.example/c.ics","enable":true}}})");
    clock.setAnswer("GET /getToolsConfig", 200, R"({"toolsInfos":{"busy":{"focusTime":"25","relaxTime":"5","enable":true}}})");
    clock.setAnswer("GET /getMqttConfig", 200, R"({"isMqtt":true,"ip":"broker","port":"1883"})");
    // Index 3 is listed twice, the second time without a format, while imageOrder names 3 and 1
    // once each. Tidying this list would change the input the tests load.
    clock.setAnswer("GET /getDiyImages", 200,
                    R"({"images":[{"index":3,"format":"gif"},{"index":1,"format":"png"},{"index":3}],"imageOrder":[3,1],"enable":true})");
    clock.setAnswer("GET /diyFile", 200, kGif, "image/gif");
    for (const char* path : {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setMqttConfig",
                             "POST /setConfig", "POST /switchApp", "POST /setDiyImages"})
        clock.setAnswer(path, 200, R"({"code":200})");
}

inline QSet<SyncModule> set(const QVariant& modules)
{
    // The variant must hold exactly a QList<SyncModule>; another type without a registered
    // conversion yields an empty list. Order and repeats vanish in the set, so {A, B, A} equals
    // {B, A}.
    const auto list = modules.value<QList<SyncModule>>();
    return QSet<SyncModule>(list.cbegin(), list.cend());
}

inline QSet<SyncModule> allModules()
{
    // Held in a local so that both iterators come from the same list.
    const auto list = DeviceSyncService::allLoadModules();
    return QSet<SyncModule>(list.cbegin(), list.cend());
}

inline TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}


} // namespace devicesync
