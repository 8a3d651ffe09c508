// The mobile-analytics service: named events with their parameters as one JSON text.
#pragma once

#include <string>

namespace game::services {

class IMobileAnalyticsService {
public:
    virtual ~IMobileAnalyticsService() = default;
    virtual void ReportEvent(const std::string& eventName, const std::string& json) = 0;
    // Once per start, before any event: the service's API key and whether this start updates an existing
    // installation (every start after the first).
    virtual void Activate(const std::string& /*apiKey*/, bool /*isUpdate*/) {}
};

}  // namespace game::services
