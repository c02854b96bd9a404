#pragma once

// The peers every editor test saves through: the store in a home of its own, the loopback cloud
// it checks with, and a loopback clock on an address of its own that takes the pushes named.
#include "privatehome.h"
#include "clocksimulator.h"
#include "cloudserver.h"

#include <devicesyncservice.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>

#include <QHostAddress>
#include <QTest>

#include <initializer_list>

inline void startEditorClockAndCloud(ClockSimulator& clock, CloudServer& cloud, const QString& serial,
                                     const char* address, std::initializer_list<const char*> taken)
{
    // The store writes its data file; keep it out of the user's folders.
    usePrivateHome();
    QVERIFY(cloud.start());
    QVERIFY(TikoraLocale::instance()->m_apiService.setBaseUrl(cloud.apiBase()));
    TikoraDataManagerController::instance()->start();
    QVERIFY(clock.listen(QHostAddress(QString::fromLatin1(address)), 0));
    for (const char* path : taken)
        clock.setAnswer(path, 200, R"({"code":200})");
    DeviceSyncService::instance()->connectDevice(serial, clock.host(), clock.port());
}
