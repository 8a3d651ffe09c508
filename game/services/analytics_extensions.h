// An event's parameters in the forms the analytics services take.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/services/analytics_event.h"

namespace game::services {

// Name and value text, in the event's order (parameter names are unique within an event).
using AnalyticsStringParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsExtensions {
public:
    // Name -> typed value, in order.
    static nlohmann::ordered_json GetObjectParams(const AnalyticsEvent& evt);
    static AnalyticsStringParams GetStringParams(const AnalyticsEvent& evt);
    static AnalyticsStringParams GetAppServicesParams(const AnalyticsEvent& evt);
    // The object parameters as one JSON text.
    static std::string ToJsonText(const AnalyticsEvent& evt);
};

}  // namespace game::services
