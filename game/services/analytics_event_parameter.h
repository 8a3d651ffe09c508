// One named value of an analytics event.
#pragma once

#include <string>

#include "game/services/analytics_value.h"

namespace game::services {

struct AnalyticsEventParameter {
    std::string Name;
    AnalyticsValue Value;

    AnalyticsEventParameter(std::string name, AnalyticsValue value)
        : Name(std::move(name)), Value(std::move(value)) {}
    bool operator==(const AnalyticsEventParameter&) const = default;
};

}  // namespace game::services
