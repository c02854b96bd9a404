#include "wifiscanner.h"

#include "onboardingpage.h"

#include <QMutex>
#include <algorithm>
#include <QMutexLocker>

namespace {

QMutex g_sourceMutex;
WifiScanner::Source g_source;

void dedupeAndSort(QStringList &names)
{
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
}

} // namespace

void WifiScanner::setScanSource(Source source)
{
    QMutexLocker locker(&g_sourceMutex);
    g_source = std::move(source);
}

WifiScanResult WifiScanner::ordered(WifiScanResult raw)
{
    dedupeAndSort(raw.availableSsids);
    dedupeAndSort(raw.unavailableSsids);
    return raw;
}

WifiScanResult scanWifiNetworks()
{
    WifiScanner::Source source;
    {
        QMutexLocker locker(&g_sourceMutex);
        source = g_source;
    }
    const WifiScanResult result = WifiScanner::ordered(source ? source() : scanWifiNetworksMac());
    qCDebug(lcTikoraOnboarding) << "========================================";
    qCDebug(lcTikoraOnboarding) << "扫描完成，共发现" << result.availableSsids.size() << "个可用的2.4GHz Wi-Fi网络:";
    for (const QString &name : result.availableSsids)
        qCDebug(lcTikoraOnboarding) << "  -" << name;
    qCDebug(lcTikoraOnboarding) << "不可用网络" << result.unavailableSsids.size() << "个:";
    for (const QString &name : result.unavailableSsids)
        qCDebug(lcTikoraOnboarding) << "  ✗" << name;
    qCDebug(lcTikoraOnboarding) << "========================================";
    return result;
}
