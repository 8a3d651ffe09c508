// The attribution service: named events with text parameters.
#pragma once

#include <string>

#include "game/services/analytics_extensions.h"

namespace game::services {

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void TrackEvent(const std::string& eventName, const AnalyticsStringParams& parameters) = 0;
};

}  // namespace game::services
