// The app-analytics service: named events with text parameters.
#pragma once

#include <string>

#include "game/services/analytics_extensions.h"

namespace game::services {

class IAppServicesAnalytics {
public:
    virtual ~IAppServicesAnalytics() = default;
    virtual void LogEvent(const std::string& eventName, const AnalyticsStringParams& parameters) = 0;
};

}  // namespace game::services
