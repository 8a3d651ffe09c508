// The mobile-analytics activation.
#include "game/services/mobile_analytics_activator.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "game/services/analytics.h"

namespace game::services {

// Settles the first-launch question from a stored preference before the API key is looked at, then
// passes the key and the negated answer to the mobile analytics if such a service exists. The
// first read spends the flag and saves it at once, so a second call in the same run answers false.
bool MobileAnalyticsActivator::IsFirstStart() {
    auto& prefs = engine::Engine::Current().Service<engine::platform::PlayerPrefs>();
    if (prefs.GetInt(FIRST_START_KEY, IS_FIRST_START) == IS_FIRST_START) {
        prefs.SetInt(FIRST_START_KEY, IS_NOT_FIRST_START);
        prefs.Save();
        engine::Debug::Log("It is FIRST APP START!");
        return true;
    }
    engine::Debug::Log("It is NOT first app start!");
    return false;
}

bool MobileAnalyticsActivator::IsValidApiKey(const std::string& key) {
    if (key.size() != 36) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast keeps a negative char away from isxdigit, where it would be undefined
        // behaviour.
        if (dash ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

bool MobileAnalyticsActivator::Activate() {
    const bool first = IsFirstStart();
    const char* setting = std::getenv(API_KEY_SETTING);
    std::string key = setting ? setting : "";
    // An unset or empty key goes through without an error line; only a malformed one is reported
    // and blanked.
    if (!key.empty() && !IsValidApiKey(key)) {
        engine::Debug::LogErrorFormat(
            "[ANALYTICS]: {} is not a key of the form 8-4-4-4-12 hexadecimal digits; "
            "the mobile analytics start without it",
            API_KEY_SETTING);
        key.clear();
    }
    if (auto& mobile = Analytics::GetServices().Mobile) mobile->Activate(key, !first);
    return first;
}

}  // namespace game::services
