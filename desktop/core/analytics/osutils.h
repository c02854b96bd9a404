#pragma once

#include <string>

// Platform facts that analytics reports.
class OSUtils
{
public:
    static std::string getDeviceId();
    static std::string getOSVersion();
    static std::string getDeviceType();
    static std::string getScreenResolution();

    // The stable id built from the system facts when the machine has no platform id.
    static std::string fallbackDeviceId();
};
