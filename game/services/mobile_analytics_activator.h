// Activates the mobile-analytics service when the game starts and tells it whether this is the first
// launch (the "first_start" preference).
#pragma once

#include <string>

namespace game::services {

class MobileAnalyticsActivator {
public:
    static constexpr const char* FIRST_START_KEY = "first_start";
    static constexpr int IS_FIRST_START = 1;
    static constexpr int IS_NOT_FIRST_START = 0;
    // The environment setting that holds the service's API key (36 characters, 8-4-4-4-12 hexadecimal).
    static constexpr const char* API_KEY_SETTING = "SLIDEMAZE_MOBILE_ANALYTICS_KEY";

    // Once per start, before the first scene: decides the first launch (and records that it has run),
    // then activates the service, marked as an update of an existing installation on every later launch.
    // A key that is set but not of the UUID form is refused with an error line (the key is never logged).
    // True on the first launch.
    static bool Activate();
    // Reads and clears the flag: true when it was still 1 (or absent).
    static bool IsFirstStart();
    static bool IsValidApiKey(const std::string& key);
};

}  // namespace game::services
