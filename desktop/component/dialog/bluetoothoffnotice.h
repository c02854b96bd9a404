#pragma once

class QWidget;

// The notice that Bluetooth is off (a confirmation dialog of type DialogBluetoothOff), centred on
// parentWidget when that is visible. Modal: runs it application-modal without parent, deletes it
// when it closes and returns null. Modeless: shows it as a child of parentWidget without taking
// the focus, deleted when closed, and returns it. The window hands this to the Bluetooth host
// controller, which decides when a notice is due.
QWidget *showBluetoothOffNotice(QWidget *parentWidget, bool modal);
