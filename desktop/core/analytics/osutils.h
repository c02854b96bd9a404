#pragma once

#include <string>

// Platform facts that analytics reports.
class OSUtils
{
public:
    static std::string getDeviceId();
    // The system's own name and version ("macOS" and its version on a Mac, the distribution's
    // name and version elsewhere).
    static std::string getOSName();
    static std::string getOSVersion();
    static std::string getDeviceType();
    // The primary screen as "<width>x<height>"; empty without a screen, and on the platforms
    // that only pretend to have one (offscreen, minimal).
    static std::string getScreenResolution();

    // The stable id built from the system facts when the machine has no platform id.
    static std::string fallbackDeviceId();
};
