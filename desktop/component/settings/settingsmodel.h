#pragma once

#include "settingslayout.h"
#include "settingstab.h"
#include "settingstypes.h"

// The declarative layout of the device page; the page rebuilds its cards only when id changes.
struct DevicePageLayout
{
    QString id;
    QList<CardSpec> cards;
};

// The device page's half of a settings spec.
struct DeviceProfile
{
    DevicePageLayout layout;
    DeviceParams params;
};

// What the settings window shows for one device model. Empty generalCards keep the general
// page's default cards.
struct DeviceSettingsSpec
{
    QList<SettingsTab> tabs;
    QList<CardSpec> generalCards;
    DeviceProfile profile;
};
