/*
 * Declares functions that each return a SettingsItemFactory, the building block that
 * devicesettingslayouts.cpp lists in a card's item order.
 */
#pragma once

#include "settingslayout.h"

// Items of the device page's first card: name, model, serial numbers, firmware, hardware version
// and deletion.
SettingsItemFactory deviceNameItem();
SettingsItemFactory deviceModelItem();
SettingsItemFactory makeSerialItem(const QString &title, SerialSource source);
SettingsItemFactory serialNumberItem();
SettingsItemFactory txSerialNumberItem();
SettingsItemFactory tx1SerialNumberItem();
SettingsItemFactory tx2SerialNumberItem();
SettingsItemFactory rxSerialNumberItem();
// The target tells the firmware rows apart, so one card can hold a TX and an RX row and an update
// request can name the one it is for.
SettingsItemFactory makeFirmwareItem(FirmwareTarget target, const QString &title, const QString &buttonText,
                                     const QString &buttonVariant, bool withButton);
SettingsItemFactory firmwareItem(FirmwareTarget target);
SettingsItemFactory txFirmwareItem();
SettingsItemFactory rxFirmwareItem();
SettingsItemFactory firmwareVersionDisplayItem();
SettingsItemFactory hardwareVersionItem();
SettingsItemFactory deleteDeviceItem();
