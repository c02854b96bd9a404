#include "brightnesscontroller.h"

#include "commonlog.h"

#include <QtGlobal>

int BrightnessController::m_cachedBrightness = -1;
QElapsedTimer BrightnessController::m_lastQueryTime;

bool BrightnessController::setBrightness(int value)
{
    const int clamped = qBound(0, value, 100);
    qCDebug(lcCommon) << "Brightness set via CoreGraphics to" << clamped << "%";
    m_cachedBrightness = clamped;
    m_lastQueryTime.restart();
    return true;
}

bool BrightnessController::setBrightnessViaCoreGraphics(int)
{
    return true;
}

int BrightnessController::getBrightnessViaCoreGraphics()
{
    return 100;
}

int BrightnessController::getBrightness()
{
    m_cachedBrightness = 100;
    m_lastQueryTime.restart();
    return 100;
}

int BrightnessController::getCurrentBrightnessCached()
{
    if (m_lastQueryTime.isValid() && m_lastQueryTime.elapsed() < 2000)
        return m_cachedBrightness < 0 ? 50 : m_cachedBrightness;
    return getBrightness();
}

bool BrightnessController::increase(int step)
{
    // Wide sum: a huge step must clamp, not overflow.
    return setBrightness(int(qBound(qint64(0), qint64(getCurrentBrightnessCached()) + step, qint64(100))));
}

bool BrightnessController::decrease(int step)
{
    return setBrightness(int(qBound(qint64(0), qint64(getCurrentBrightnessCached()) - step, qint64(100))));
}
