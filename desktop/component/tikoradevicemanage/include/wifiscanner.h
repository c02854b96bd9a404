#pragma once

#include <macwifiscanner.h>

#include <functional>

// The one Wi-Fi scan of the desk clock's provisioning: the platform scan with both name lists
// without duplicates and sorted (case-sensitively, by UTF-16 code units), and a summary in the
// log. Blocks for the scan: run it on the thread pool.
WifiScanResult scanWifiNetworks();

namespace WifiScanner {

using Source = std::function<WifiScanResult()>;

// Where scanWifiNetworks takes its raw result from; an empty function restores the platform's
// scan. May be called while scans run: a running scan keeps the source it started with.
void setScanSource(Source source);

// The ordering step alone.
WifiScanResult ordered(WifiScanResult raw);

} // namespace WifiScanner
