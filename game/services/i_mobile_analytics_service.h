// The mobile-analytics service: named events with their parameters as one JSON text.
#pragma once

#include <string>

namespace game::services {

class IMobileAnalyticsService {
public:
    virtual ~IMobileAnalyticsService() = default;
    virtual void ReportEvent(const std::string& eventName, const std::string& json) = 0;
};

}  // namespace game::services
