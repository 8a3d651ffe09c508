// An analytics event: a name and its parameters in order.
#pragma once

#include <string>
#include <vector>

#include "game/services/analytics_event_parameter.h"

namespace game::services {

class AnalyticsEvent {
public:
    AnalyticsEvent(std::string name, std::vector<AnalyticsEventParameter> parametrs)
        : _name(std::move(name)), _parametrs(std::move(parametrs)) {}

    const std::string& Name() const { return _name; }
    const std::vector<AnalyticsEventParameter>& Parametrs() const { return _parametrs; }

    // "name: a: 1, \nb: 2"
    std::string ToString() const;

private:
    std::string _name;
    std::vector<AnalyticsEventParameter> _parametrs;
};

}  // namespace game::services
