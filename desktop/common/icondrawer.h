#pragma once

#include <QString>

class QLabel;

// Shows the battery state of a wireless accessory as an icon in a label.
class IconDrawer
{
public:
    static void setIconForLabel(QLabel *label, int batteryLevel, bool isCharging);
    // Resource path of the icon for a level (clamped to 0..100) and charging state.
    static QString batteryIconPath(int batteryLevel, bool isCharging);
};
