#pragma once

#include <QElapsedTimer>

// Display brightness helper; the platform path does not change the display.
class BrightnessController
{
public:
    static bool setBrightness(int value);
    static bool setBrightnessViaCoreGraphics(int value);
    static int getBrightnessViaCoreGraphics();
    static int getBrightness();
    // The cached value while it is younger than two seconds, else a fresh read.
    static int getCurrentBrightnessCached();
    static bool increase(int step);
    static bool decrease(int step);

private:
    static int m_cachedBrightness;
    static QElapsedTimer m_lastQueryTime;
};
